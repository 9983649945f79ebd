// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/shell.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#ifdef QUILLMARK_HAVE_XCB
#include <xcb/xcb.h>
#endif

namespace quillmark {
namespace {

// Runs `onEvent` for each event sent to the watched object; true consumes it.
class EventHook : public QObject {
public:
    EventHook(QObject* watched, std::function<bool(QEvent*)> onEvent) : QObject(watched), onEvent_(std::move(onEvent)) {
        watched->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override { return onEvent_(event); }

private:
    std::function<bool(QEvent*)> onEvent_;
};

#ifdef QUILLMARK_HAVE_XCB
xcb_connection_t* X11Connection() {
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

xcb_atom_t Atom(xcb_connection_t* connection, const char* name) {
    const xcb_intern_atom_cookie_t cookie =
        xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name);
    std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
        xcb_intern_atom_reply(connection, cookie, nullptr), &std::free);
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

// Adds the skip hints to the window's _NET_WM_STATE before it is mapped. Qt
// merges its own states into what it finds there when it maps the window,
// and a window manager drops the property when the window is withdrawn, so
// this is done at every show.
void AskForNoTaskbarEntry(QWidget* window) {
    xcb_connection_t* connection = X11Connection();
    if (!connection) return;
    const auto id = static_cast<xcb_window_t>(window->winId());
    const xcb_atom_t state = Atom(connection, "_NET_WM_STATE");
    std::vector<xcb_atom_t> states;
    const xcb_get_property_cookie_t cookie = xcb_get_property(connection, 0, id, state, XCB_ATOM_ATOM, 0, 64);
    std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
        xcb_get_property_reply(connection, cookie, nullptr), &std::free);
    if (reply && reply->type == XCB_ATOM_ATOM && reply->format == 32) {
        const auto* begin = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply.get()));
        states.assign(begin, begin + xcb_get_property_value_length(reply.get()) / sizeof(xcb_atom_t));
    }
    for (const char* hint : {"_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER"}) {
        const xcb_atom_t atom = Atom(connection, hint);
        if (std::find(states.begin(), states.end(), atom) == states.end()) states.push_back(atom);
    }
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, state, XCB_ATOM_ATOM, 32,
                        static_cast<std::uint32_t>(states.size()), states.data());
    xcb_flush(connection);
}

// Qt never leaves a title empty: it shows the application name instead. The
// window's own name properties are set empty again after Qt has set them.
void KeepTitleBarEmpty(QWidget* window) {
    if (!window->windowTitle().isEmpty()) return;
    xcb_connection_t* connection = X11Connection();
    if (!connection) return;
    const auto id = static_cast<xcb_window_t>(window->winId());
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8, 0, "");
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, Atom(connection, "_NET_WM_NAME"),
                        Atom(connection, "UTF8_STRING"), 8, 0, "");
    xcb_flush(connection);
}
#else
void AskForNoTaskbarEntry(QWidget*) {}
void KeepTitleBarEmpty(QWidget*) {}
#endif

// The marker of a secondary window, and what it does at each show.
class SecondaryWindow : public EventHook {
public:
    explicit SecondaryWindow(QWidget* window)
        : EventHook(window, [window](QEvent* event) {
              // Show comes before the window is mapped; a title change after
              // Qt has written its own.
              if (event->type() == QEvent::Show) AskForNoTaskbarEntry(window);
              if (event->type() == QEvent::Show || event->type() == QEvent::WindowTitleChange)
                  KeepTitleBarEmpty(window);
              return false;
          }) {
        setObjectName(kName);
    }

    // Found among the window's children by this name (the class has no
    // meta-object of its own to be found by).
    static constexpr const char* kName = "quillmark-secondary-window";
    bool shownOnce = false;
};

SecondaryWindow* SecondaryOf(QWidget* window) {
    return static_cast<SecondaryWindow*>(
        window->findChild<QObject*>(SecondaryWindow::kName, Qt::FindDirectChildrenOnly));
}

// The launcher's memory of the windows it hid when it was minimised.
class LauncherFollowers : public EventHook {
public:
    explicit LauncherFollowers(QWidget* launcher)
        : EventHook(launcher, [this, launcher](QEvent* event) {
              if (event->type() == QEvent::WindowStateChange) Follow(launcher->isMinimized());
              return false;
          }) {}

private:
    void Follow(bool launcherMinimised) {
        if (launcherMinimised) {
            if (!hidden_.empty()) return;
            for (QWidget* window : QApplication::topLevelWidgets()) {
                if (!SecondaryOf(window) || !window->isVisible() || window->isMinimized()) continue;
                hidden_.emplace_back(window);
                window->hide();
            }
            return;
        }
        // The launcher is activated as it comes back; they are not.
        for (const QPointer<QWidget>& window : hidden_) {
            if (!window) continue;
            const bool withoutActivating = window->testAttribute(Qt::WA_ShowWithoutActivating);
            window->setAttribute(Qt::WA_ShowWithoutActivating);
            window->show();
            window->setAttribute(Qt::WA_ShowWithoutActivating, withoutActivating);
        }
        hidden_.clear();
    }

    std::vector<QPointer<QWidget>> hidden_;
};

QPoint CentredTopLeft(const QSize& size) {
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    return {std::max(0, (screen.width() - size.width()) / 2), std::max(0, (screen.height() - size.height()) / 2)};
}

// Places the frame once more at the first exposure after the next show: the
// platform window exists from the show on, and it is exposed only after the
// window manager has framed it, so the frame's size is known by then.
class FramePlacing : public QObject {
public:
    using TopLeftOf = std::function<QPoint(const QSize& frame)>;
    FramePlacing(QWidget* window, TopLeftOf topLeftOf)
        : QObject(window), window_(window), topLeftOf_(std::move(topLeftOf)) {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == window_ && event->type() == QEvent::Show && window_->windowHandle())
            window_->windowHandle()->installEventFilter(this);
        if (watched == window_->windowHandle() && event->type() == QEvent::Expose &&
            window_->windowHandle()->isExposed()) {
            const QRect frame = window_->frameGeometry();
            if (frame.size() != window_->size()) window_->move(topLeftOf_(frame.size()));
            deleteLater();
        }
        return false;
    }

private:
    QWidget* window_;
    TopLeftOf topLeftOf_;
};

void ShowHidden(QWidget* window) {
    SecondaryWindow* secondary = SecondaryOf(window);
    if (secondary && !secondary->shownOnce) {
        secondary->shownOnce = true;
        CentreOnScreen(window);
    }
    window->show();
}

void Restore(QWidget* window) { window->setWindowState(window->windowState() & ~Qt::WindowMinimized); }

void ToFront(QWidget* window) {
    window->raise();
    window->activateWindow();
}

}  // namespace

void MakeSecondaryWindow(QWidget* window) {
    if (!SecondaryOf(window)) new SecondaryWindow(window);
}

void FollowLauncher(QWidget* launcher) { new LauncherFollowers(launcher); }

void ShowFromLauncher(QWidget* window) {
    if (!window->isVisible())
        ShowHidden(window);  // minimised again if it was closed minimised
    else if (window->isMinimized())
        Restore(window);
    else
        return;
    ToFront(window);
}

void BringForward(QWidget* window) {
    if (!window->isVisible()) ShowHidden(window);
    if (window->isMinimized()) Restore(window);
    ToFront(window);
}

void CentreOnScreen(QWidget* window) {
    window->move(CentredTopLeft(window->size()));
    new FramePlacing(window, CentredTopLeft);
}

QPoint BesidePlace(const QRect& beside, const QSize& frame, const QRect& screen) {
    int left = beside.right() + 1;
    if (left + frame.width() > screen.right() + 1) left = beside.left() - frame.width();
    // Neither side has room: from the left side, moved right onto the screen.
    left = std::max(screen.left(), left);
    const int top = std::max(screen.top(), std::min(beside.top(), screen.bottom() + 1 - frame.height()));
    return {left, top};
}

void PlaceBeside(QWidget* window, const QWidget* beside) {
    if (SecondaryWindow* secondary = SecondaryOf(window)) secondary->shownOnce = true;
    const QScreen* screen = beside->screen();
    const QRect available = screen ? screen->availableGeometry() : QRect(0, 0, 1 << 14, 1 << 14);
    const QPointer<const QWidget> calculator(beside);
    const auto topLeftOf = [calculator, available](const QSize& frame) {
        return calculator ? BesidePlace(calculator->frameGeometry(), frame, available) : available.topLeft();
    };
    // Until the window manager frames it, its frame is taken to be as wide
    // as the other window's.
    const QSize margins = beside->frameGeometry().size() - beside->size();
    window->move(topLeftOf(window->size() + margins));
    new FramePlacing(window, topLeftOf);
}

void StopCaretBlinkingWhenIdle(int seconds) {
    QCoreApplication* application = QCoreApplication::instance();
    auto* idle = new QTimer(application);
    idle->setSingleShot(true);
    idle->setInterval(seconds * 1000);
    const int flashTime = QApplication::cursorFlashTime();
    // A changed flash time reaches the text cursors shown at once.
    QObject::connect(idle, &QTimer::timeout, application, [] { QApplication::setCursorFlashTime(0); });
    new EventHook(application, [idle, flashTime](QEvent* event) {
        const QEvent::Type type = event->type();
        if (type != QEvent::KeyPress && type != QEvent::MouseButtonPress && type != QEvent::FocusIn) return false;
        if (QApplication::cursorFlashTime() != flashTime) QApplication::setCursorFlashTime(flashTime);
        idle->start();
        return false;
    });
    idle->start();
}

void ClickOnReturn(QAbstractButton* button) {
    new EventHook(button, [button](QEvent* event) {
        if (event->type() != QEvent::KeyPress) return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        if (!enter || (key->modifiers() & ~Qt::KeypadModifier)) return false;
        button->click();
        return true;
    });
}

}  // namespace quillmark
