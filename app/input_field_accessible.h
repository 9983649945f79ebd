// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader sees of an input field.
#pragma once

#include <QAccessibleWidget>

namespace quillmark {

class InputField;

// An editable text named by its caption (the accessible name or the buddy
// label), whose value is the field's whole text, with the text and editing
// interfaces of a line edit. Edits made through it are a user's edits (one
// undo step each). Qt's own interface for line edits would announce the
// field as a password box, since the field hides its text from the line
// edit's layout.
class InputFieldAccessible : public QAccessibleWidget,
                             public QAccessibleTextInterface,
                             public QAccessibleEditableTextInterface {
public:
    explicit InputFieldAccessible(InputField* field);

    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text t, const QString& text) override;
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    // QAccessibleTextInterface
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QString text(int startOffset, int endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

    // QAccessibleEditableTextInterface
    void deleteText(int startOffset, int endOffset) override;
    void insertText(int offset, const QString& text) override;
    void replaceText(int startOffset, int endOffset, const QString& text) override;

private:
    InputField* field() const;
};

// Makes Qt ask for InputFieldAccessible for every input field; once is enough.
void InstallInputFieldAccessibility();

}  // namespace quillmark
