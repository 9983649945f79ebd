// SPDX-License-Identifier: GPL-3.0-or-later
// The input field of the calculator windows: a line edit that takes text of
// any length and costs no more for a ten-megabyte text than for "0.5" while
// nothing changes.
#pragma once

#include <QBasicTimer>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QString>
#include <QTextLayout>
#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "numtext/extended.h"

namespace quillmark {

// Qt's own line edit lays out and shapes its whole text on every change and
// again on paints, and keeps an undo step per pasted character: a ten-megabyte
// paste grew the program by 600 MB and held a core busy while the field had
// the focus. This field keeps the text in the line edit, so text(), setText(),
// textChanged and the selection calls behave as they always have, but hides it
// from the line edit's own layout (echo mode NoEcho) and does the rest itself,
// looking only at the part of the text around the cursor:
// - painting, scrolling and the blinking cursor (only the visible characters
//   are laid out);
// - the keys of a line edit: typing, Backspace, Delete, the word and line
//   moves and deletions, selecting with Shift, Select All, Cut, Copy, Paste
//   (also Shift+Insert, Ctrl+Insert, Shift+Delete), Undo and Redo;
// - the mouse: click, Shift+click, drag, double click (a word), triple click
//   (all), the middle button's paste of the selection, the context menu with
//   the usual entries;
// - input methods, and an accessible interface of its own (an editable text
//   with its caption as its name, its text as its value, and the text and
//   editing interfaces of a line edit).
// Focus by Tab selects the whole text, as the line edit does. Undo steps hold
// positions and removed text only; typing, Backspace and Delete each merge
// into one step while they run on. A text set by the program (setText, as
// ClearField does) starts a new history: Ctrl+Z never brings back what the
// program replaced. Text dropped by dragging is not taken.
//
// The reading of the text is kept with it: the tick reads a changed text
// whole, and an unchanged text under the same decimal separator gives the
// kept value or fault without reading ten megabytes again every second.
//   field.setText("0.5"); field.ReadReal() -> 0.5
//   field.setText("x");   field.ReadReal() -> throws EConvertError "'x' is not a valid floating point value"
class InputField : public QLineEdit {
    Q_OBJECT

public:
    explicit InputField(QWidget* parent = nullptr);

    // The text by the real-text and integer-text rules (ReadRealText,
    // ReadIntegerText); throw EConvertError as those do.
    Extended ReadReal() const;
    std::int32_t ReadInteger() const;

    bool IsUndoAvailable() const { return done_ > 0; }
    bool IsRedoAvailable() const { return done_ < history_.size(); }
    void Undo();
    void Redo();
    // Replaces the selection (or inserts at the cursor) as a user's edit,
    // one undo step; the cursor ends after the new text.
    void ReplaceSelection(const QString& text);
    // A user's edit of the characters [from, to), one undo step.
    void ReplaceRange(int from, int to, const QString& text);

    // Where the character at `position` is drawn, in the field's
    // coordinates; an empty rectangle when it is scrolled out of sight.
    QRect CharacterRect(int position) const;
    // The cursor position nearest to `x` in the field's coordinates.
    int PositionAt(int x) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    enum class EditKind { Typing, Backspace, Delete, Other };
    struct Edit {
        EditKind kind;
        int position;
        QString removed;
        int insertedLength;
        QString inserted;  // kept only while the edit is undone, for Redo
        int anchorBefore, cursorBefore;
        int anchorAfter, cursorAfter;
    };
    struct Reading {
        std::uint64_t revision;
        std::string separator;
        Extended real;
        std::int32_t integer;
        std::exception_ptr fault;
    };
    // The visible part of the text, laid out from `start` on.
    struct Slice {
        int start = 0;
        int end = 0;
        QRect area;      // where text is drawn
        QPointF origin;  // where the layout's line starts
    };

    // The reading kept for the current text and separator, made if stale.
    const Reading& Kept(std::optional<Reading>& kept, bool integer) const;
    int Anchor() const;
    void Select(int anchor, int cursor);
    void Apply(EditKind kind, int from, int to, const QString& text, bool mergeable);
    void SetTextKeepingHistory(const QString& text);
    void TextChangedElsewhere();

    bool EditKey(QKeyEvent* event);
    bool MoveKey(QKeyEvent* event);
    void MoveTo(int position, bool extend);
    void DeleteTo(int position, EditKind kind);
    void Copy(QClipboard::Mode mode) const;
    void Paste(QClipboard::Mode mode);
    void OfferSelection() const;
    void SelectWordAt(int position);
    int Step(int position, QTextLayout::CursorMode mode, bool forward) const;

    QRect TextArea() const;
    Slice VisibleSlice() const;
    void KeepCursorVisible();
    int FirstFitting(int end, int width) const;
    bool Fits(int from, int to, int width) const;
    QString Shown(int from, int to) const;
    void RestartBlink();
    void UpdateCaret();

    std::vector<Edit> history_;
    std::size_t done_ = 0;  // history_[0, done_) are in effect, the rest undone
    bool applying_ = false;
    std::uint64_t revision_ = 0;
    mutable std::optional<Reading> realReading_;
    mutable std::optional<Reading> integerReading_;

    int scroll_ = 0;  // the first character shown
    QString preedit_;
    QList<QInputMethodEvent::Attribute> preeditAttributes_;
    QBasicTimer blink_;
    bool cursorShown_ = true;
    bool selectingWithMouse_ = false;
    qint64 lastDoubleClick_ = -1;
    QPoint lastDoubleClickAt_;
};

}  // namespace quillmark
