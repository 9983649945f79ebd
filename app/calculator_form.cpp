#include "app/calculator_form.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QStyleFactory>
#include <QTimer>
#include <algorithm>
#include <exception>

#include "app/error_report.h"
#include "app/launcher_form.h"

namespace quillmark {
namespace {

const QColor kNavy(0x00, 0x00, 0x80);
const QColor kAqua(0x00, 0xFF, 0xFF);

void SetTextColour(QWidget* widget, const QColor& colour) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, colour);
    palette.setColor(QPalette::Text, colour);
    widget->setPalette(palette);
}

std::string MessageOf(std::exception_ptr fault) {
    try {
        std::rethrow_exception(fault);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "Unknown exception";
    }
}

}  // namespace

TCalculatorForm::TCalculatorForm(const char* componentName, int clientWidth, int clientHeight, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      Panel1(new QFrame(this)),
      Timer1(new QTimer(this)) {
    setObjectName(componentName);
    resize(clientWidth, clientHeight);
    Panel1->setObjectName("Panel1");
    Panel1->setFrameShape(QFrame::NoFrame);
    Panel1->setGeometry(0, 0, clientWidth, clientHeight);

    Timer1->setObjectName("Timer1");
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, &TCalculatorForm::Tick);
    Timer1->start();
}

void TCalculatorForm::Tick() {
    std::exception_ptr fault;
    try {
        Timer1Timer();
    } catch (...) {
        fault = std::current_exception();
    }
    if (!fault) {
        reportedFault_.reset();
        return;
    }
    const std::string message = MessageOf(fault);
    if (reportedFault_ == message) return;  // the same fault again: reported once is enough
    if (ErrorReportOpen()) {
        // Another box is up; report this one when it has closed.
        reportedFault_.reset();
        return;
    }
    // Marked before the box opens: ticks run on under the modal box.
    reportedFault_ = message;
    ShowErrorReport(QString::fromStdString(message));
}

void TCalculatorForm::ShowFromLauncher() {
    if (isVisible()) return;
    if (!shownOnce_) {
        shownOnce_ = true;
        CentreOnScreen(this);
    }
    show();
    raise();
    activateWindow();
}

QLabel* TCalculatorForm::AddTitle(const char* name, const QString& caption, int left, int top, int width,
                                  int height) {
    QLabel* label = AddCaption(name, caption, left, top, width, height, true);
    label->setWordWrap(true);
    label->setGeometry(left, top, width, std::max(height, label->heightForWidth(width)));
    return label;
}

QLabel* TCalculatorForm::AddCaption(const char* name, const QString& caption, int left, int top, int width,
                                    int height, bool navy) {
    auto* label = new QLabel(caption, Panel1);
    label->setObjectName(name);
    if (navy) SetTextColour(label, kNavy);
    // The designed size fits the designed font; grow where ours needs more,
    // so no caption is ever cut.
    const QSize hint = label->sizeHint();
    label->setGeometry(left, top, std::max(width, hint.width()), std::max(height, hint.height()));
    return label;
}

QLineEdit* TCalculatorForm::AddInputField(const char* name, int left, int top, int width, int height) {
    auto* field = new QLineEdit(Panel1);
    field->setObjectName(name);
    field->setGeometry(left, top, width, height);
    return field;
}

QLineEdit* TCalculatorForm::AddResultField(const char* name, int left, int top, int width, int height) {
    auto* field = new QLineEdit(Panel1);
    field->setObjectName(name);
    field->setGeometry(left, top, width, height);
    field->setReadOnly(true);
    field->setFrame(false);
    QPalette palette = field->palette();
    palette.setColor(QPalette::Base, kAqua);
    field->setPalette(palette);
    return field;
}

QRadioButton* TCalculatorForm::AddModeButton(const char* name, const QString& caption, int left, int top,
                                             int width, int height, bool checked, std::function<void()> onClick) {
    auto* button = new QRadioButton(caption, Panel1);
    button->setObjectName(name);
    button->setGeometry(left, top, std::max(width, button->sizeHint().width()), height);
    button->setChecked(checked);
    // Connected only after the stored state is set: creation runs no handler,
    // and toggled(true) never fires for a click on the checked button.
    connect(button, &QRadioButton::toggled, this, [this, onClick = std::move(onClick)](bool on) {
        if (on) RunHandler(onClick);
    });
    return button;
}

void TCalculatorForm::SetTabOrder(std::initializer_list<QWidget*> widgets) {
    const QWidget* previous = nullptr;
    for (QWidget* widget : widgets) {
        if (previous) QWidget::setTabOrder(const_cast<QWidget*>(previous), widget);
        previous = widget;
    }
}

void TCalculatorForm::RunHandler(const std::function<void()>& handler) {
    try {
        handler();
    } catch (...) {
        ShowErrorReport(QString::fromStdString(MessageOf(std::current_exception())));
    }
}

void ApplyQuillmarkLook() {
    QApplication::setStyle(QStyleFactory::create("Fusion"));
    QFont font("Liberation Sans");
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(11);
    QApplication::setFont(font);
}

}  // namespace quillmark
