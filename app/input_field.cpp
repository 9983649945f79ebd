// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/input_field.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QDateTime>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QStyle>
#include <QStyleHints>
#include <QStyleOptionFrame>
#include <QTextLine>
#include <algorithm>
#include <limits>

#include "app/input_field_accessible.h"
#include "numtext/number_text.h"

namespace quillmark {
namespace {

// Qt's line edit keeps its text this far from the frame's inner edge.
constexpr int kHorizontalMargin = 2;
constexpr int kVerticalMargin = 1;

// A character is at least a pixel wide, so no more than this many beyond the
// width in pixels can be visible at once.
constexpr int kSliceSlack = 16;

qint64 Now() {
    static QElapsedTimer clock = [] {
        QElapsedTimer started;
        started.start();
        return started;
    }();
    return clock.elapsed();
}

// Not inside a surrogate pair.
int OnCodePoint(const QString& text, int position) {
    if (position > 0 && position < text.size() && text.at(position).isLowSurrogate() &&
        text.at(position - 1).isHighSurrogate())
        return position + 1;
    return position;
}

// Text a user may type, as Qt's own editors judge a key's text.
bool IsTypedText(const QKeyEvent* event) {
    const QString text = event->text();
    if (text.isEmpty()) return false;
    const QChar c = text.at(0);
    if (c.category() == QChar::Other_Format) return true;
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (modifiers == Qt::ControlModifier || modifiers == (Qt::ShiftModifier | Qt::ControlModifier)) return false;
    if (c.isPrint() || c.category() == QChar::Other_PrivateUse) return true;
    return c.isHighSurrogate() && text.size() > 1 && text.at(1).isLowSurrogate();
}

// The whole text on one line, as a line edit shows it.
QTextLine LayOutOneLine(QTextLayout& layout) {
    layout.beginLayout();
    QTextLine line = layout.createLine();
    layout.endLayout();
    return line;
}

QString MenuText(const char* text, QKeySequence::StandardKey key) {
    QString label = QLineEdit::tr(text);
    const QString shortcut = QKeySequence(key).toString(QKeySequence::NativeText);
    if (!shortcut.isEmpty()) label += '\t' + shortcut;
    return label;
}

}  // namespace

InputField::InputField(QWidget* parent) : QLineEdit(parent) {
    InstallInputFieldAccessibility();
    // The line edit keeps the text, cursor and selection; it lays out none of it.
    setEchoMode(QLineEdit::NoEcho);
    setInputMethodHints(Qt::ImhNone);
    setAttribute(Qt::WA_InputMethodEnabled, true);
    setMaxLength(std::numeric_limits<int>::max());
    setAcceptDrops(false);
    // While an edit is applied the line edit's cursor passes through the
    // text's end; the view follows only where the edit leaves it.
    connect(this, &QLineEdit::textChanged, this, [this] {
        ++revision_;
        if (applying_) return;
        TextChangedElsewhere();
        KeepCursorVisible();
    });
    connect(this, &QLineEdit::cursorPositionChanged, this, [this] {
        if (applying_) return;
        KeepCursorVisible();
        RestartBlink();
        update();
    });
    connect(this, &QLineEdit::selectionChanged, this, qOverload<>(&QWidget::update));
    // The program stops every caret blinking while nothing is typed, through
    // the flash time; this caret is our own, so it follows that by hand.
    connect(QGuiApplication::styleHints(), &QStyleHints::cursorFlashTimeChanged, this, [this] {
        if (hasFocus()) RestartBlink();
    });
}

// ---- reading -------------------------------------------------------------

const InputField::Reading& InputField::Kept(std::optional<Reading>& kept, bool integer) const {
    if (kept && kept->revision == revision_ && kept->separator == DecimalSeparator()) return *kept;
    Reading reading{revision_, DecimalSeparator(), Extended{}, 0, nullptr};
    try {
        const std::string utf8 = text().toStdString();
        if (integer)
            reading.integer = ReadIntegerText(utf8);
        else
            reading.real = ReadRealText(utf8);
    } catch (...) {
        reading.fault = std::current_exception();
    }
    kept = std::move(reading);
    return *kept;
}

Extended InputField::ReadReal() const {
    const Reading& reading = Kept(realReading_, false);
    if (reading.fault) std::rethrow_exception(reading.fault);
    return reading.real;
}

std::int32_t InputField::ReadInteger() const {
    const Reading& reading = Kept(integerReading_, true);
    if (reading.fault) std::rethrow_exception(reading.fault);
    return reading.integer;
}

// ---- edits and their history -----------------------------------------------

int InputField::Anchor() const {
    if (!hasSelectedText()) return cursorPosition();
    const int start = selectionStart();
    return cursorPosition() == start ? selectionEnd() : start;
}

void InputField::Select(int anchor, int cursor) {
    if (anchor == cursor) {
        deselect();
        setCursorPosition(cursor);
    } else {
        setSelection(anchor, cursor - anchor);
    }
    KeepCursorVisible();
    update();
}

void InputField::SetTextKeepingHistory(const QString& text) {
    applying_ = true;
    setText(text);
    applying_ = false;
    emit textEdited(text);
}

void InputField::TextChangedElsewhere() {
    history_.clear();
    done_ = 0;
    preedit_.clear();
    update();
}

void InputField::Apply(EditKind kind, int from, int to, const QString& text, bool mergeable) {
    if (isReadOnly()) return;
    const QString current = this->text();
    from = std::clamp(from, 0, int(current.size()));
    to = std::clamp(to, from, int(current.size()));
    if (from == to && text.isEmpty()) return;
    const int anchorBefore = Anchor();
    const int cursorBefore = cursorPosition();
    const QString removed = current.mid(from, to - from);
    const int cursorAfter = from + int(text.size());

    history_.resize(done_);
    Edit* last = history_.empty() ? nullptr : &history_.back();
    const bool merges =
        mergeable && last && last->kind == kind && last->cursorAfter == cursorBefore &&
        last->anchorAfter == cursorBefore && anchorBefore == cursorBefore &&
        ((kind == EditKind::Typing && from == last->position + last->insertedLength && removed.isEmpty()) ||
         (kind == EditKind::Backspace && to == last->position && text.isEmpty()) ||
         (kind == EditKind::Delete && from == last->position && text.isEmpty()));
    if (merges) {
        if (kind == EditKind::Typing) last->insertedLength += int(text.size());
        if (kind == EditKind::Backspace) {
            last->position = from;
            last->removed.prepend(removed);
        }
        if (kind == EditKind::Delete) last->removed.append(removed);
        last->anchorAfter = last->cursorAfter = cursorAfter;
    } else {
        history_.push_back(
            {kind, from, removed, int(text.size()), QString(), anchorBefore, cursorBefore, cursorAfter, cursorAfter});
    }
    done_ = history_.size();

    QString next = current;
    next.replace(from, to - from, text);
    SetTextKeepingHistory(next);
    Select(cursorAfter, cursorAfter);
}

void InputField::ReplaceRange(int from, int to, const QString& text) { Apply(EditKind::Other, from, to, text, false); }

void InputField::ReplaceSelection(const QString& text) {
    const int anchor = Anchor();
    const int cursor = cursorPosition();
    Apply(EditKind::Other, std::min(anchor, cursor), std::max(anchor, cursor), text, false);
}

void InputField::Undo() {
    if (isReadOnly() || done_ == 0) return;
    Edit& edit = history_[--done_];
    QString next = text();
    edit.inserted = next.mid(edit.position, edit.insertedLength);
    next.replace(edit.position, edit.insertedLength, edit.removed);
    SetTextKeepingHistory(next);
    Select(edit.anchorBefore, edit.cursorBefore);
}

void InputField::Redo() {
    if (isReadOnly() || done_ == history_.size()) return;
    Edit& edit = history_[done_++];
    QString next = text();
    next.replace(edit.position, int(edit.removed.size()), edit.inserted);
    edit.inserted = QString();
    SetTextKeepingHistory(next);
    Select(edit.anchorAfter, edit.cursorAfter);
}

// ---- keys ------------------------------------------------------------------

int InputField::Step(int position, QTextLayout::CursorMode mode, bool forward) const {
    // Only a window around the position is looked at, widened until the step
    // ends inside it: a step costs the same in a long text as in a short one.
    const QString& all = text();
    const int size = int(all.size());
    for (int reach = 64;; reach *= 4) {
        const int low = OnCodePoint(all, std::max(0, position - reach));
        const int high = OnCodePoint(all, std::min(size, position + reach));
        QTextLayout layout(all.mid(low, high - low), font());
        const int local = position - low;
        const int stepped =
            low + (forward ? layout.nextCursorPosition(local, mode) : layout.previousCursorPosition(local, mode));
        const bool inside = forward ? (stepped < high || high == size) : (stepped > low || low == 0);
        if (inside) return stepped;
    }
}

void InputField::MoveTo(int position, bool extend) {
    Select(extend ? Anchor() : position, position);
    if (extend) OfferSelection();
}

void InputField::DeleteTo(int position, EditKind kind) {
    const int cursor = cursorPosition();
    if (hasSelectedText()) {
        ReplaceSelection(QString());
        return;
    }
    Apply(kind, std::min(cursor, position), std::max(cursor, position), QString(), true);
}

bool InputField::MoveKey(QKeyEvent* event) {
    const int cursor = cursorPosition();
    const int size = int(text().size());
    const auto is = [event](QKeySequence::StandardKey key) { return event->matches(key); };
    const bool selecting = hasSelectedText();
    if (is(QKeySequence::MoveToNextChar))
        MoveTo(selecting ? std::max(cursor, Anchor()) : Step(cursor, QTextLayout::SkipCharacters, true), false);
    else if (is(QKeySequence::MoveToPreviousChar))
        MoveTo(selecting ? std::min(cursor, Anchor()) : Step(cursor, QTextLayout::SkipCharacters, false), false);
    else if (is(QKeySequence::SelectNextChar))
        MoveTo(Step(cursor, QTextLayout::SkipCharacters, true), true);
    else if (is(QKeySequence::SelectPreviousChar))
        MoveTo(Step(cursor, QTextLayout::SkipCharacters, false), true);
    else if (is(QKeySequence::MoveToNextWord))
        MoveTo(Step(cursor, QTextLayout::SkipWords, true), false);
    else if (is(QKeySequence::MoveToPreviousWord))
        MoveTo(Step(cursor, QTextLayout::SkipWords, false), false);
    else if (is(QKeySequence::SelectNextWord))
        MoveTo(Step(cursor, QTextLayout::SkipWords, true), true);
    else if (is(QKeySequence::SelectPreviousWord))
        MoveTo(Step(cursor, QTextLayout::SkipWords, false), true);
    else if (is(QKeySequence::MoveToStartOfLine) || is(QKeySequence::MoveToStartOfBlock) ||
             is(QKeySequence::MoveToStartOfDocument))
        MoveTo(0, false);
    else if (is(QKeySequence::MoveToEndOfLine) || is(QKeySequence::MoveToEndOfBlock) ||
             is(QKeySequence::MoveToEndOfDocument))
        MoveTo(size, false);
    else if (is(QKeySequence::SelectStartOfLine) || is(QKeySequence::SelectStartOfBlock) ||
             is(QKeySequence::SelectStartOfDocument))
        MoveTo(0, true);
    else if (is(QKeySequence::SelectEndOfLine) || is(QKeySequence::SelectEndOfBlock) ||
             is(QKeySequence::SelectEndOfDocument))
        MoveTo(size, true);
    else if (is(QKeySequence::SelectAll)) {
        Select(0, size);
        OfferSelection();
    } else
        return false;
    return true;
}

bool InputField::EditKey(QKeyEvent* event) {
    const int cursor = cursorPosition();
    const int size = int(text().size());
    const auto is = [event](QKeySequence::StandardKey key) { return event->matches(key); };
    if (is(QKeySequence::Undo))
        Undo();
    else if (is(QKeySequence::Redo))
        Redo();
    else if (is(QKeySequence::Copy))
        Copy(QClipboard::Clipboard);
    else if (is(QKeySequence::Cut)) {
        Copy(QClipboard::Clipboard);
        if (hasSelectedText()) ReplaceSelection(QString());
    } else if (is(QKeySequence::Paste))
        Paste(QClipboard::Clipboard);
    else if (is(QKeySequence::DeleteStartOfWord))
        DeleteTo(Step(cursor, QTextLayout::SkipWords, false), EditKind::Other);
    else if (is(QKeySequence::DeleteEndOfWord))
        DeleteTo(Step(cursor, QTextLayout::SkipWords, true), EditKind::Other);
    else if (is(QKeySequence::DeleteEndOfLine)) {
        Select(cursor, size);
        Copy(QClipboard::Clipboard);
        DeleteTo(size, EditKind::Other);
    } else if (is(QKeySequence::DeleteCompleteLine)) {
        Select(0, size);
        Copy(QClipboard::Clipboard);
        DeleteTo(0, EditKind::Other);
    } else if (event->key() == Qt::Key_Backspace && !(event->modifiers() & ~Qt::ShiftModifier)) {
        // One code point back, as Qt's editors do, so a combining mark goes alone.
        int previous = cursor > 0 ? cursor - 1 : 0;
        if (previous > 0 && text().at(previous).isLowSurrogate() && text().at(previous - 1).isHighSurrogate())
            --previous;
        DeleteTo(previous, EditKind::Backspace);
    } else if (is(QKeySequence::Delete))
        DeleteTo(Step(cursor, QTextLayout::SkipCharacters, true), EditKind::Delete);
    else if (IsTypedText(event)) {
        if (hasSelectedText())
            ReplaceSelection(event->text());
        else
            Apply(EditKind::Typing, cursor, cursor, event->text(), true);
    } else
        return false;
    return true;
}

void InputField::keyPressEvent(QKeyEvent* event) {
    if (MoveKey(event) || EditKey(event)) {
        event->accept();
        RestartBlink();
        update();
        return;
    }
    // Return, Escape, Up, Down and the rest go to the window.
    QWidget::keyPressEvent(event);
}

void InputField::Copy(QClipboard::Mode mode) const {
    if (!hasSelectedText()) return;
    QGuiApplication::clipboard()->setText(selectedText(), mode);
}

void InputField::OfferSelection() const {
    if (QGuiApplication::clipboard()->supportsSelection()) Copy(QClipboard::Selection);
}

void InputField::Paste(QClipboard::Mode mode) {
    const QString pasted = QGuiApplication::clipboard()->text(mode);
    if (pasted.isEmpty() && !hasSelectedText()) return;
    ReplaceSelection(pasted);
}

// ---- input methods -----------------------------------------------------------

void InputField::inputMethodEvent(QInputMethodEvent* event) {
    if (isReadOnly()) {
        event->ignore();
        return;
    }
    const QString commit = event->commitString();
    if (!commit.isEmpty() || event->replacementLength() > 0) {
        const int cursor = cursorPosition();
        int from = hasSelectedText() ? std::min(cursor, Anchor()) : cursor + event->replacementStart();
        int to = hasSelectedText() ? std::max(cursor, Anchor()) : from + event->replacementLength();
        ReplaceRange(from, to, commit);
    }
    preedit_ = event->preeditString();
    preeditAttributes_ = event->attributes();
    event->accept();
    update();
}

QVariant InputField::inputMethodQuery(Qt::InputMethodQuery query) const {
    // The surrounding text is a window around the cursor, not the whole text.
    constexpr int kAround = 512;
    const int cursor = cursorPosition();
    const int from = OnCodePoint(text(), std::max(0, cursor - kAround));
    switch (query) {
    case Qt::ImEnabled:
        return !isReadOnly();
    case Qt::ImCursorRectangle: {
        const QRect rect = CharacterRect(cursor);
        return QRect(rect.topLeft(), QSize(1, rect.isEmpty() ? fontMetrics().height() : rect.height()));
    }
    case Qt::ImFont:
        return font();
    case Qt::ImCursorPosition:
        return cursor - from;
    case Qt::ImAnchorPosition:
        return Anchor() - from;
    case Qt::ImSurroundingText:
        return text().mid(from, OnCodePoint(text(), std::min(int(text().size()), cursor + kAround)) - from);
    case Qt::ImCurrentSelection:
        return selectedText();
    case Qt::ImMaximumTextLength:
        return maxLength();
    case Qt::ImHints:
        return int(inputMethodHints());
    default:
        return QWidget::inputMethodQuery(query);
    }
}

// ---- mouse -----------------------------------------------------------------

void InputField::mousePressEvent(QMouseEvent* event) {
    const int position = PositionAt(qRound(event->position().x()));
    if (event->button() == Qt::LeftButton) {
        const bool tripleClick = lastDoubleClick_ >= 0 &&
                                 Now() - lastDoubleClick_ < QGuiApplication::styleHints()->mouseDoubleClickInterval() &&
                                 (event->position().toPoint() - lastDoubleClickAt_).manhattanLength() <
                                     QGuiApplication::styleHints()->startDragDistance();
        lastDoubleClick_ = -1;
        if (tripleClick) {
            Select(0, int(text().size()));
            OfferSelection();
        } else {
            MoveTo(position, event->modifiers() & Qt::ShiftModifier);
            selectingWithMouse_ = true;
        }
    } else if (event->button() == Qt::MiddleButton && !isReadOnly() &&
               QGuiApplication::clipboard()->supportsSelection()) {
        Select(position, position);
    }
    event->accept();
}

void InputField::mouseMoveEvent(QMouseEvent* event) {
    if (!selectingWithMouse_ || !(event->buttons() & Qt::LeftButton)) return;
    const QRect area = TextArea();
    const int x = qRound(event->position().x());
    int position = PositionAt(x);
    // Dragging past either end scrolls the text a character at a time.
    if (x > area.right()) position = Step(VisibleSlice().end, QTextLayout::SkipCharacters, true);
    if (x < area.left() && scroll_ > 0) position = Step(scroll_, QTextLayout::SkipCharacters, false);
    Select(Anchor(), position);
    event->accept();
}

void InputField::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        selectingWithMouse_ = false;
        OfferSelection();
    } else if (event->button() == Qt::MiddleButton && !isReadOnly() &&
               QGuiApplication::clipboard()->supportsSelection()) {
        Paste(QClipboard::Selection);
    }
    event->accept();
}

void InputField::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    SelectWordAt(PositionAt(qRound(event->position().x())));
    OfferSelection();
    lastDoubleClick_ = Now();
    lastDoubleClickAt_ = event->position().toPoint();
    selectingWithMouse_ = false;
    event->accept();
}

void InputField::SelectWordAt(int position) {
    const int size = int(text().size());
    const int next = std::min(position + 1, size);
    const int start = Step(next, QTextLayout::SkipWords, false);
    int end = Step(start, QTextLayout::SkipWords, true);
    while (end > position && end > start && text().at(end - 1).isSpace()) --end;
    Select(start, end);
}

void InputField::contextMenuEvent(QContextMenuEvent* event) {
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    const bool editable = !isReadOnly();
    const bool selection = hasSelectedText();
    const auto add = [menu](const QString& label, bool enabled, auto&& run) {
        QAction* action = menu->addAction(label);
        action->setEnabled(enabled);
        connect(action, &QAction::triggered, menu, run);
    };
    add(MenuText("&Undo", QKeySequence::Undo), editable && IsUndoAvailable(), [this] { Undo(); });
    add(MenuText("&Redo", QKeySequence::Redo), editable && IsRedoAvailable(), [this] { Redo(); });
    menu->addSeparator();
    add(MenuText("Cu&t", QKeySequence::Cut), editable && selection, [this] {
        Copy(QClipboard::Clipboard);
        ReplaceSelection(QString());
    });
    add(MenuText("&Copy", QKeySequence::Copy), selection, [this] { Copy(QClipboard::Clipboard); });
    add(MenuText("&Paste", QKeySequence::Paste), editable && !QGuiApplication::clipboard()->text().isEmpty(),
        [this] { Paste(QClipboard::Clipboard); });
    add(QLineEdit::tr("Delete"), editable && selection, [this] { ReplaceSelection(QString()); });
    menu->addSeparator();
    add(MenuText("Select All", QKeySequence::SelectAll), !text().isEmpty(), [this] {
        Select(0, int(text().size()));
        OfferSelection();
    });
    menu->popup(event->globalPos());
    event->accept();
}

// ---- focus and the cursor's blink ------------------------------------------

void InputField::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);  // selects the whole text when Tab brought the focus
    RestartBlink();
}

void InputField::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    blink_.stop();
    selectingWithMouse_ = false;
    update();
}

void InputField::RestartBlink() {
    // Caught between blinks, the caret must be drawn again to show.
    if (!cursorShown_) {
        cursorShown_ = true;
        UpdateCaret();
    }
    blink_.stop();
    const int flash = QGuiApplication::styleHints()->cursorFlashTime();
    if (hasFocus() && !isReadOnly() && flash >= 2) blink_.start(flash / 2, this);
}

void InputField::UpdateCaret() { update(CharacterRect(cursorPosition()).adjusted(-2, 0, 2, 0)); }

void InputField::timerEvent(QTimerEvent* event) {
    if (event->timerId() != blink_.timerId()) {
        QLineEdit::timerEvent(event);
        return;
    }
    cursorShown_ = !cursorShown_;
    UpdateCaret();
}

// ---- painting ------------------------------------------------------------------

QRect InputField::TextArea() const {
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    QRect area = style()->subElementRect(QStyle::SE_LineEditContents, &panel, this);
    area = area.marginsRemoved(textMargins());
    return area.adjusted(kHorizontalMargin, kVerticalMargin, -kHorizontalMargin, -kVerticalMargin);
}

QString InputField::Shown(int from, int to) const {
    QString shown = text().mid(from, to - from);
    // Line breaks, tabs and other controls would draw as boxes or break the
    // line: each shows as one blank, so positions stay where they are.
    for (QChar& c : shown) {
        const char16_t u = c.unicode();
        if (u < 0x20 || (u >= 0x7F && u <= 0x9F) || u == 0x2028 || u == 0x2029 || u == 0xFFFC) c = u' ';
    }
    return shown;
}

bool InputField::Fits(int from, int to, int width) const {
    if (to - from > width + kSliceSlack) return false;
    return fontMetrics().horizontalAdvance(Shown(from, to)) <= width;
}

int InputField::FirstFitting(int end, int width) const {
    const int from = OnCodePoint(text(), std::max(0, end - width - kSliceSlack));
    QTextLayout layout(Shown(from, end), font());
    const QTextLine line = LayOutOneLine(layout);
    const qreal excess = line.naturalTextWidth() - width;
    if (excess <= 0) return from;
    int first = line.xToCursor(excess, QTextLine::CursorOnCharacter);
    while (first < end - from && line.cursorToX(first) < excess) first = layout.nextCursorPosition(first);
    return from + first;
}

void InputField::KeepCursorVisible() {
    const int width = TextArea().width();
    const int size = int(text().size());
    const int cursor = cursorPosition();
    scroll_ = std::min(scroll_, size);
    if (cursor < scroll_)
        scroll_ = cursor;
    else if (!Fits(scroll_, cursor, width))
        scroll_ = FirstFitting(cursor, width);
    // No empty room at the right while text is hidden at the left.
    if (scroll_ > 0 && Fits(scroll_, size, width)) scroll_ = std::min(scroll_, FirstFitting(size, width));
}

InputField::Slice InputField::VisibleSlice() const {
    Slice slice;
    slice.area = TextArea();
    slice.start = scroll_;
    slice.end = OnCodePoint(text(), std::min(int(text().size()), scroll_ + slice.area.width() + kSliceSlack));
    const QFontMetrics metrics = fontMetrics();
    const int top = slice.area.y() + (slice.area.height() - metrics.height() + 1) / 2;
    slice.origin = QPointF(slice.area.x(), top);
    return slice;
}

QRect InputField::CharacterRect(int position) const {
    const Slice slice = VisibleSlice();
    if (position < slice.start || position > slice.end) return {};
    QTextLayout layout(Shown(slice.start, slice.end), font());
    const QTextLine line = LayOutOneLine(layout);
    const qreal x = line.cursorToX(position - slice.start);
    const qreal next = position < slice.end ? line.cursorToX(position - slice.start + 1) : x;
    const QRect rect(qRound(slice.origin.x() + x), qRound(slice.origin.y()), std::max(1, qRound(next - x)),
                     qRound(line.height()));
    return rect.left() <= slice.area.right() + 1 ? rect : QRect();
}

int InputField::PositionAt(int x) const {
    const Slice slice = VisibleSlice();
    QTextLayout layout(Shown(slice.start, slice.end), font());
    const QTextLine line = LayOutOneLine(layout);
    return slice.start + line.xToCursor(x - slice.origin.x());
}

void InputField::paintEvent(QPaintEvent*) {
    KeepCursorVisible();
    QPainter painter(this);
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &painter, this);

    const Slice slice = VisibleSlice();
    painter.setClipRect(slice.area);
    const int cursor = cursorPosition();
    QString shown = Shown(slice.start, slice.end);
    const int preeditAt = cursor - slice.start;
    QList<QTextLayout::FormatRange> formats;
    if (!preedit_.isEmpty()) {
        shown.insert(preeditAt, preedit_);
        QTextCharFormat underlined;
        underlined.setFontUnderline(true);
        formats.append({preeditAt, int(preedit_.size()), underlined});
    }
    QTextLayout layout(shown, font());
    layout.setFormats(formats);
    LayOutOneLine(layout);

    QList<QTextLayout::FormatRange> selections;
    if (hasSelectedText()) {
        const int from = std::max(selectionStart(), slice.start) - slice.start;
        const int to = std::min(selectionEnd(), slice.end) - slice.start;
        if (to > from) {
            QTextCharFormat selected;
            selected.setBackground(palette().brush(QPalette::Highlight));
            selected.setForeground(palette().brush(QPalette::HighlightedText));
            selections.append({from, to - from, selected});
        }
    }
    painter.setPen(palette().color(QPalette::Text));
    layout.draw(&painter, slice.origin, selections, slice.area);
    if (hasFocus() && cursorShown_ && !isReadOnly() && cursor >= slice.start && cursor <= slice.end) {
        const int width = style()->pixelMetric(QStyle::PM_TextCursorWidth, &panel, this);
        int at = preeditAt;
        for (const QInputMethodEvent::Attribute& attribute : preeditAttributes_)
            if (attribute.type == QInputMethodEvent::Cursor) at += attribute.start;
        layout.drawCursor(&painter, slice.origin, at, width);
    }
}

}  // namespace quillmark
