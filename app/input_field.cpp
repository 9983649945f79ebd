// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/input_field.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QTimer>
#include <QValidator>
#include <limits>
#include <memory>

#include "app/error_report.h"
#include "numtext/number_text.h"

namespace quillmark {
namespace {

// Invalid past the bound, so the line edit refuses such an edit whole and
// says so by inputRejected; everything else is for the number rules to judge.
class BoundValidator final : public QValidator {
public:
    using QValidator::QValidator;
    // Intermediate is not returned, so a half-typed number such as "-" counts as acceptable here.
    // The bound itself is allowed: 65,536 units pass, 65,537 do not.
    State validate(QString& input, int&) const override {
        return input.size() > InputField::kMaxFieldText ? Invalid : Acceptable;
    }
};

}  // namespace

InputField::InputField(QWidget* parent) : QLineEdit(parent) {
    // The line edit's own limit (32767 by default) would cut a paste short
    // before the validator sees it.
    setMaxLength(std::numeric_limits<int>::max());
    // The field is the validator's parent, so Qt deletes it with the field.
    setValidator(new BoundValidator(this));
    // textChanged fires for a user's edits and for setText alike, so the saved text and the
    // revision follow both.
    connect(this, &QLineEdit::textChanged, this, &InputField::TextChanged);
    connect(this, &QLineEdit::inputRejected, this, &InputField::ReportRefusal);
}

QString InputField::RefusalMessage() {
    return QString(
               "A field takes at most %1 characters, so this text was not taken. quillmark-calc reads a number "
               "text of any length")
        .arg(kMaxFieldText);
}

bool InputField::Takes(const QString& incoming) {
    // A paste or drop replaces the selection, so its length is taken off first. A full field with
    // 10 units selected takes 10 new ones but not 11.
    if (text().size() - selectedText().size() + incoming.size() <= kMaxFieldText) return true;
    ReportRefusal();
    return false;
}

void InputField::keyPressEvent(QKeyEvent* event) {
    // Shift+Insert is tested by itself because the platform's Paste bindings need not include it.
    const bool paste = event->matches(QKeySequence::Paste) ||
                       (event->key() == Qt::Key_Insert && event->modifiers() == Qt::ShiftModifier);
    // A read-only field goes straight to the line edit, so no refusal is reported for a paste it
    // would not make.
    if (paste && !isReadOnly() && !Takes(QApplication::clipboard()->text())) {
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void InputField::mouseReleaseEvent(QMouseEvent* event) {
    const QClipboard* clipboard = QApplication::clipboard();
    // On X11 a middle click pastes the primary selection, not the clipboard, so that is the text
    // measured here.
    if (event->button() == Qt::MiddleButton && clipboard->supportsSelection() && !isReadOnly() &&
        !Takes(clipboard->text(QClipboard::Selection))) {
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

void InputField::contextMenuEvent(QContextMenuEvent* event) {
    const std::unique_ptr<QMenu> menu(createStandardContextMenu());
    if (QAction* paste = menu->findChild<QAction*>("edit-paste")) {
        // The line edit's own paste connection has to go first; otherwise it would run beside the
        // measured one and insert the text unchecked.
        disconnect(paste, &QAction::triggered, nullptr, nullptr);
        connect(paste, &QAction::triggered, this, [this] {
            if (Takes(QApplication::clipboard()->text())) QLineEdit::paste();
        });
    }
    menu->exec(event->globalPos());
}

void InputField::dropEvent(QDropEvent* event) {
    if (event->mimeData()->hasText() && !Takes(event->mimeData()->text())) {
        event->ignore();
        return;
    }
    QLineEdit::dropEvent(event);
}

void InputField::TextChanged(const QString& text) {
    if (text.size() > kMaxFieldText) {
        ReportRefusal();
        setText(accepted_);  // comes back here with a text within the bound
        return;
    }
    accepted_ = text;
    // Restoring the accepted text also passes here, so a refusal by TextChanged costs one extra
    // reading but cannot leave a stale one.
    ++revision_;
}

void InputField::ReportRefusal() {
    // After the event that brought the text: a modal box must not open
    // inside the line edit's own handling of the edit.
    if (refusalPending_) return;
    // Several refusals before the timer runs share one report. The flag is cleared before the box
    // opens, so a later refusal can queue its own.
    refusalPending_ = true;
    QTimer::singleShot(0, this, [this] {
        refusalPending_ = false;
        ShowErrorReport(RefusalMessage());
    });
}

const InputField::Reading& InputField::Kept(std::optional<Reading>& kept, bool integer) const {
    if (kept && kept->revision == revision_ && kept->separator == DecimalSeparator()) return *kept;
    // Both values start at zero and only the one asked for is filled in, so a reading must stay in
    // the cache of its own kind.
    Reading reading{revision_, DecimalSeparator(), Extended{}, 0, nullptr};
    try {
        const std::string utf8 = text().toStdString();
        if (integer)
            reading.integer = ReadIntegerText(utf8);
        else
            reading.real = ReadRealText(utf8);
    } catch (...) {
        // The fault is kept like a value, so a bad text is parsed once and later calls only
        // rethrow.
        reading.fault = std::current_exception();
    }
    kept = std::move(reading);
    return *kept;
}

Extended InputField::ReadReal() const {
    const Reading& reading = Kept(realReading_, false);
    // The fault comes first: after a failed reading the value is still the initial zero.
    if (reading.fault) std::rethrow_exception(reading.fault);
    return reading.real;
}

std::int32_t InputField::ReadInteger() const {
    const Reading& reading = Kept(integerReading_, true);
    if (reading.fault) std::rethrow_exception(reading.fault);
    return reading.integer;
}

}  // namespace quillmark
