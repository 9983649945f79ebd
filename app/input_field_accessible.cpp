// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/input_field_accessible.h"

#include "app/input_field.h"

namespace quillmark {
namespace {

// Presents an input field to assistive technology by translating accessibility calls into calls on
// the field. Once the factory is installed, Qt gets an InputFieldAccessible for an InputField, and
// interface_cast then hands out its text and editing sides. The object keeps no text, cursor or
// selection of its own; it asks the field each time, so its answers follow the field's current
// state. Changes to the text go through the field's ReplaceRange, and offsets are positions in the
// field's QString, with the end of a range exclusive.
QAccessibleInterface* InputFieldFactory(const QString& className, QObject* object) {
    // Qt offers an object's class names from the most derived upwards, so a subclass is also
    // matched when its InputField base comes round. Null lets Qt try other factories.
    if (className != QLatin1String(InputField::staticMetaObject.className())) return nullptr;
    auto* field = qobject_cast<InputField*>(object);
    return field ? new InputFieldAccessible(field) : nullptr;
}

}  // namespace

void InstallInputFieldAccessibility() {
    // The static's initializer runs once, so repeated calls do not install the factory again.
    static const bool installed = [] {
        QAccessible::installFactory(InputFieldFactory);
        return true;
    }();
    (void)installed;
}

InputFieldAccessible::InputFieldAccessible(InputField* field) : QAccessibleWidget(field, QAccessible::EditableText) {}

// The cast holds because the constructor accepts nothing but an InputField.
InputField* InputFieldAccessible::field() const { return static_cast<InputField*>(widget()); }

QString InputFieldAccessible::text(QAccessible::Text t) const {
    if (t == QAccessible::Value) return field()->text();
    return QAccessibleWidget::text(t);
}

void InputFieldAccessible::setText(QAccessible::Text t, const QString& text) {
    if (t != QAccessible::Value) {
        QAccessibleWidget::setText(t, text);
        return;
    }
    // Setting the value replaces the range from 0 to the current length instead of calling the
    // field's setText.
    field()->ReplaceRange(0, int(field()->text().size()), text);
}

QAccessible::State InputFieldAccessible::state() const {
    QAccessible::State state = QAccessibleWidget::state();
    state.editable = !field()->isReadOnly();
    state.readOnly = field()->isReadOnly();
    state.selectableText = true;
    state.multiLine = false;
    state.passwordEdit = false;
    return state;
}

void* InputFieldAccessible::interface_cast(QAccessible::InterfaceType type) {
    // With several base classes, each interface has its own address within the object. The cast
    // must come before the conversion to void*, or the caller would use the wrong one.
    if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    if (type == QAccessible::EditableTextInterface) return static_cast<QAccessibleEditableTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

void InputFieldAccessible::selection(int selectionIndex, int* startOffset, int* endOffset) const {
    *startOffset = *endOffset = 0;
    // A line edit has at most one selection, so only index 0 exists; otherwise both offsets stay
    // 0.
    if (selectionIndex != 0 || !field()->hasSelectedText()) return;
    *startOffset = field()->selectionStart();
    *endOffset = field()->selectionEnd();
}

int InputFieldAccessible::selectionCount() const { return field()->hasSelectedText() ? 1 : 0; }

// This replaces an existing selection, as the field cannot hold two.
void InputFieldAccessible::addSelection(int startOffset, int endOffset) { setSelection(0, startOffset, endOffset); }

void InputFieldAccessible::removeSelection(int selectionIndex) {
    if (selectionIndex == 0) field()->deselect();
}

void InputFieldAccessible::setSelection(int selectionIndex, int startOffset, int endOffset) {
    if (selectionIndex != 0) return;
    // The line edit wants a start and a length: offsets 2 and 5 become start 2, length 3.
    field()->setSelection(startOffset, endOffset - startOffset);
}

int InputFieldAccessible::cursorPosition() const { return field()->cursorPosition(); }

void InputFieldAccessible::setCursorPosition(int position) { field()->setCursorPosition(position); }

QString InputFieldAccessible::text(int startOffset, int endOffset) const {
    // Without this check a reversed range could give mid a length of -1, which means the whole
    // rest of the text.
    if (startOffset > endOffset) return QString();
    return field()->text().mid(startOffset, endOffset - startOffset);
}

int InputFieldAccessible::characterCount() const { return int(field()->text().size()); }

QRect InputFieldAccessible::characterRect(int offset) const {
    const QRect rect = field()->CharacterRect(offset);
    // An empty rectangle is returned as a null one, not moved to a screen position that would look
    // real.
    return rect.isEmpty() ? QRect() : QRect(field()->mapToGlobal(rect.topLeft()), rect.size());
}

int InputFieldAccessible::offsetAtPoint(const QPoint& point) const {
    const QPoint local = field()->mapFromGlobal(point);
    // The point arrives in screen coordinates; outside the field the answer is -1.
    if (!field()->rect().contains(local)) return -1;
    return field()->PositionAt(local.x());
}

void InputFieldAccessible::scrollToSubstring(int startIndex, int endIndex) {
    // The end is visited first so that the cursor finishes at the start of the range, which is
    // then the part sure to be in view.
    field()->setCursorPosition(endIndex);
    field()->setCursorPosition(startIndex);
}

QString InputFieldAccessible::attributes(int offset, int* startOffset, int* endOffset) const {
    // One run of plain text, without attributes of its own.
    *startOffset = 0;
    *endOffset = characterCount();
    (void)offset;
    return QString();
}

void InputFieldAccessible::deleteText(int startOffset, int endOffset) {
    field()->ReplaceRange(startOffset, endOffset, QString());
}

void InputFieldAccessible::insertText(int offset, const QString& text) { field()->ReplaceRange(offset, offset, text); }

void InputFieldAccessible::replaceText(int startOffset, int endOffset, const QString& text) {
    field()->ReplaceRange(startOffset, endOffset, text);
}

}  // namespace quillmark
