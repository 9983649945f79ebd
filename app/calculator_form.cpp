#include "app/calculator_form.h"

#include <QApplication>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QStyleFactory>
#include <QTimer>
#include <algorithm>
#include <cstdlib>
#include <exception>
#include <limits>

#include "app/error_report.h"
#include "app/shell.h"

namespace quillmark {
namespace {

const QColor kNavy(0x00, 0x00, 0x80);
const QColor kAqua(0x00, 0xFF, 0xFF);

// A row caption is designed at its field's top, a pixel or two off at most;
// a word-wrapped caption starts there too and runs on below.
constexpr int kRowTolerance = 8;
// How far above its field a caption of a one-column layout may sit.
constexpr int kCaptionAboveGap = 30;

bool OnSameRow(const QRect& label, const QRect& field) { return std::abs(label.top() - field.top()) <= kRowTolerance; }

bool Above(const QRect& label, const QRect& field) { return label.top() + label.height() <= field.top() + 2; }

// The caption on the field's row, to its left: the nearest such label.
QLabel* RowCaption(const QRect& field, const QList<QLabel*>& labels) {
    QLabel* nearest = nullptr;
    for (QLabel* label : labels) {
        const QRect g = label->geometry();
        if (g.left() < field.left() && OnSameRow(g, field) && (!nearest || g.left() > nearest->x())) nearest = label;
    }
    return nearest;
}

// The caption just above the field, starting within its width.
QLabel* CaptionAbove(const QRect& field, const QList<QLabel*>& labels) {
    QLabel* nearest = nullptr;
    for (QLabel* label : labels) {
        const QRect g = label->geometry();
        const bool inColumn = g.left() >= field.left() - kRowTolerance && g.left() < field.right();
        const bool close = field.top() - (g.top() + g.height()) <= kCaptionAboveGap;
        if (Above(g, field) && inColumn && close && (!nearest || g.top() > nearest->y())) nearest = label;
    }
    return nearest;
}

bool OverlapsColumn(const QRect& a, const QRect& b) { return a.left() <= b.right() && b.left() <= a.right(); }

// Only the enabled groups take the colour: a caption disabled with its mode
// must grey like any other disabled control.
void SetTextColour(QWidget* widget, const QColor& colour) {
    QPalette palette = widget->palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::WindowText, colour);
        palette.setColor(group, QPalette::Text, colour);
    }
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
    MakeSecondaryWindow(this);
}

bool TCalculatorForm::event(QEvent* event) {
    if (event->type() == QEvent::Polish) PairCaptionsWithFields();
    if (event->type() == QEvent::Show) UpdateAccessibleNames();
    return QWidget::event(event);
}

void TCalculatorForm::PairCaptionsWithFields() {
    const QList<QLabel*> labels = Panel1->findChildren<QLabel*>(Qt::FindDirectChildrenOnly);
    const QList<QLineEdit*> fields = Panel1->findChildren<QLineEdit*>(Qt::FindDirectChildrenOnly);
    if (!title_ && !labels.isEmpty())
        title_ = *std::min_element(labels.begin(), labels.end(), [](QLabel* a, QLabel* b) { return a->y() < b->y(); });
    QList<QLabel*> captions = labels;
    captions.removeAll(title_);

    captionedFields_.clear();
    for (QLineEdit* field : fields) {
        QLabel* caption = RowCaption(field->geometry(), captions);
        if (!caption) caption = CaptionAbove(field->geometry(), captions);
        if (caption) captionedFields_.push_back({field, caption, nullptr, 1, 0});
    }

    for (CaptionedField& entry : captionedFields_) {
        for (const CaptionedField& other : captionedFields_) {
            if (other.caption != entry.caption) continue;
            ++entry.sharing;
            if (other.field->x() < entry.field->x()) ++entry.place;
        }
    }

    // Column heads: labels that caption no field. A head names the fields
    // of a table below it, that is, of shared rows reached from it without
    // passing a row that holds a single field in the same column.
    QList<QLabel*> heads = captions;
    for (const CaptionedField& entry : captionedFields_) heads.removeAll(entry.caption);
    for (CaptionedField& entry : captionedFields_) {
        if (entry.sharing < 2) continue;
        const QRect f = entry.field->geometry();
        for (QLabel* head : heads) {
            const QRect h = head->geometry();
            if (!Above(h, f) || h.center().x() < f.left() || h.center().x() > f.right()) continue;
            if (entry.columnHead && entry.columnHead->y() > h.y()) continue;
            entry.columnHead = head;
        }
        if (!entry.columnHead) continue;
        const int headBottom = entry.columnHead->y() + entry.columnHead->height();
        for (QLineEdit* field : fields) {
            const QRect g = field->geometry();
            if (g.top() <= headBottom || g.top() >= f.top() || !OverlapsColumn(g, f)) continue;
            const auto paired = std::find_if(captionedFields_.begin(), captionedFields_.end(),
                                             [field](const CaptionedField& e) { return e.field == field; });
            if (paired == captionedFields_.end() || paired->sharing < 2) {
                entry.columnHead = nullptr;
                break;
            }
        }
    }

    for (const CaptionedField& entry : captionedFields_)
        if (entry.place == 1) entry.caption->setBuddy(entry.field);
    UpdateAccessibleNames();
}

void TCalculatorForm::UpdateAccessibleNames() {
    for (const CaptionedField& entry : captionedFields_) {
        QString name = entry.caption->text().simplified();
        if (entry.columnHead)
            name += ' ' + entry.columnHead->text().simplified();
        else if (entry.sharing > 1)
            name += QString(" (%1 of %2)").arg(entry.place).arg(entry.sharing);
        if (entry.field->accessibleName() != name) entry.field->setAccessibleName(name);
    }
    // The window has no title of its own; a screen reader names it by its
    // title label instead.
    if (title_ && accessibleName() != title_->text().simplified()) setAccessibleName(title_->text().simplified());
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

void TCalculatorForm::ShowFromLauncher() { quillmark::ShowFromLauncher(this); }

QLabel* TCalculatorForm::AddTitle(const char* name, const QString& caption, int left, int top, int width,
                                  int height) {
    QLabel* label = AddCaption(name, caption, left, top, width, height, true);
    title_ = label;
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
    // A field takes text of any length: cut short at Qt's default limit, a
    // pasted text could read as another number.
    field->setMaxLength(std::numeric_limits<int>::max());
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
        if (!on) return;
        RunHandler(onClick);
        UpdateAccessibleNames();  // the handler may have changed captions
    });
    return button;
}

void TCalculatorForm::SetEnabled(std::initializer_list<QWidget*> widgets, bool enabled) {
    for (QWidget* widget : widgets) widget->setEnabled(enabled);
}

void TCalculatorForm::FitWidestCaption(QLabel* label, std::initializer_list<const char*> captions) {
    const QString stored = label->text();
    int width = label->width();
    for (const char* caption : captions) {
        label->setText(caption);
        width = std::max(width, label->sizeHint().width());
    }
    label->setText(stored);
    label->resize(width, label->height());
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
