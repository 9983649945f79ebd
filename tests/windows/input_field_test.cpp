// SPDX-License-Identifier: GPL-3.0-or-later
// The input field as a user drives it: keys, undo, mouse, right-to-left text,
// the bound on its text, the kept reading, and what a screen reader is told.
#include <QAccessible>
#include <QClipboard>
#include <QSignalSpy>

#include "app/input_field.h"
#include "app/two_correlations_form.h"
#include "numtext/faults.h"
#include "windows/window_test_support.h"

using namespace quillmark;

namespace {

// "text|more" puts the cursor at '|'; "te[xt]" selects "xt" with the cursor
// after it, "te]xt[" the same with the cursor before it.
void SetState(QLineEdit& field, const QString& marked) {
    // A marked text holds either one bar or both brackets, and the field's own text must not
    // contain these signs.
    QString text = marked;
    const int bar = text.indexOf('|');
    if (bar >= 0) {
        text.remove(bar, 1);
        field.setText(text);
        // Setting the text puts the cursor at the end, so the position has to come after it.
        field.setCursorPosition(bar);
        return;
    }
    const int open = text.indexOf('[');
    // The opening bracket goes first, so the position of the closing one is already counted
    // without it. For "0.[25]" this gives open 2 and close 4 in "0.25".
    text.remove(open, 1);
    const int close = text.indexOf(']');
    text.remove(close, 1);
    field.setText(text);
    // A negative length selects backwards and leaves the cursor in front. "te]xt[" gives open 5
    // and close 2; open still counts the closing bracket, so the selection starts at 4 with length
    // -2 and ends with the cursor at 2.
    if (open < close)
        field.setSelection(open, close - open);
    else
        field.setSelection(open - 1, close - open + 1);
}

// The reverse of SetState, so that a test can compare text, cursor and selection as one string.
QString State(const QLineEdit& field) {
    QString text = field.text();
    if (!field.hasSelectedText()) return text.insert(field.cursorPosition(), '|');
    const int start = field.selectionStart();
    const int end = field.selectionEnd();
    const bool cursorAtEnd = field.cursorPosition() == end;
    // The mark at the end goes in first; inserting at the start would shift the end by one.
    text.insert(end, cursorAtEnd ? ']' : '[');
    text.insert(start, cursorAtEnd ? '[' : ']');
    return text;
}

// A point just inside the character at `position`, right of where the cursor
// before it is drawn, in the field's coordinates.
QPoint CharacterPoint(QLineEdit& field, int position) {
    // The field is asked where it draws its cursor, which needs the cursor moved there for a
    // moment. Putting it back restores the position but drops any selection.
    const int cursor = field.cursorPosition();
    field.setCursorPosition(position);
    const QRect rect = field.inputMethodQuery(Qt::ImCursorRectangle).toRect();
    field.setCursorPosition(cursor);
    // One pixel to the right falls within the character in left-to-right text, nearer its left
    // edge than its right, so a click there puts the cursor before it.
    return {rect.center().x() + 1, rect.center().y()};
}

}  // namespace

class InputFieldTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { PrepareWindowTests(); }

    void keysEditAndMoveAsInALineEdit() {
        // The states before and after use the notation of SetState and State. Positions count
        // UTF-16 units, so a digit outside the basic plane takes two: Backspace after "a" and such
        // a digit goes from position 3 to 1, and stopping at 2 would leave half a character.
        struct Case {
            const char* name;
            const char* before;
            Qt::Key key;
            Qt::KeyboardModifiers modifiers;
            const char* after;
        } const cases[] = {
            {"typing inserts", "0.|5", Qt::Key_7, Qt::NoModifier, "0.7|5"},
            {"typing replaces the selection", "0.[25]", Qt::Key_9, Qt::NoModifier, "0.9|"},
            {"Backspace", "12|3", Qt::Key_Backspace, Qt::NoModifier, "1|3"},
            {"Backspace at the start", "|123", Qt::Key_Backspace, Qt::NoModifier, "|123"},
            {"Backspace takes a whole surrogate pair", "a\U0001D7D8|b", Qt::Key_Backspace, Qt::NoModifier, "a|b"},
            {"Delete", "1|23", Qt::Key_Delete, Qt::NoModifier, "1|3"},
            {"Delete the selection", "1[23]4", Qt::Key_Delete, Qt::NoModifier, "1|4"},
            {"Ctrl+Backspace deletes a word", "12 34|", Qt::Key_Backspace, Qt::ControlModifier, "12 |"},
            {"Ctrl+Delete deletes a word", "|12 34", Qt::Key_Delete, Qt::ControlModifier, "|34"},
            {"Left ends a selection one step left of the cursor", "1[23]4", Qt::Key_Left, Qt::NoModifier, "12|34"},
            {"Right steps over a surrogate pair", "a|\U0001D7D8b", Qt::Key_Right, Qt::NoModifier, "a\U0001D7D8|b"},
            {"Shift+Left selects", "123|", Qt::Key_Left, Qt::ShiftModifier, "12]3["},
            {"Ctrl+Right moves a word", "|12 34", Qt::Key_Right, Qt::ControlModifier, "12 |34"},
            {"Ctrl+Shift+Left selects a word", "12 34|", Qt::Key_Left, Qt::ControlModifier | Qt::ShiftModifier,
             "12 ]34["},
            {"Home", "12|34", Qt::Key_Home, Qt::NoModifier, "|1234"},
            {"Shift+End", "12|34", Qt::Key_End, Qt::ShiftModifier, "12[34]"},
            {"Ctrl+A", "12|34", Qt::Key_A, Qt::ControlModifier, "[1234]"},
            {"Ctrl with a letter types nothing", "12|", Qt::Key_B, Qt::ControlModifier, "12|"},
        };
        // One field serves all the cases, since SetState replaces text, cursor and selection each
        // time.
        InputField field;
        for (const Case& c : cases) {
            SetState(field, QString::fromUtf8(c.before));
            QTest::keyClick(&field, c.key, c.modifiers);
            QCOMPARE(State(field), QString::fromUtf8(c.after));
        }
    }

    void cutCopyAndPasteUseTheClipboard() {
        InputField field;
        SetState(field, "0.[25]");
        QTest::keyClick(&field, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QApplication::clipboard()->text(), QString("25"));
        // Copying left the selection in place, so the cut takes the same "25" without selecting it
        // again.
        QTest::keyClick(&field, Qt::Key_X, Qt::ControlModifier);
        QCOMPARE(State(field), QString("0.|"));
        QTest::keyClick(&field, Qt::Key_V, Qt::ControlModifier);
        // The second paste uses the other key for it; both together turn "0." into "0.2525".
        QTest::keyClick(&field, Qt::Key_Insert, Qt::ShiftModifier);
        QCOMPARE(State(field), QString("0.2525|"));
    }

    // Typing runs are one step; a program's text starts a new history.
    void undoAndRedo() {
        InputField field;
        // This signal reports edits made by the user, undo and redo among them, but not text set
        // by the program or moves of the cursor.
        QSignalSpy edits(&field, &QLineEdit::textEdited);
        QTest::keyClicks(&field, "0.25");
        // The move puts the cursor between 2 and 5, so Backspace takes the 2 and leaves "0.5" with
        // the cursor before the 5.
        QTest::keyClick(&field, Qt::Key_Left);
        QTest::keyClick(&field, Qt::Key_Backspace);
        QCOMPARE(State(field), QString("0.|5"));
        QVERIFY(field.isUndoAvailable());
        // The first undo brings back the deleted 2 along with the cursor; the second takes away
        // all four typed keys at once.
        QTest::keyClick(&field, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(State(field), QString("0.2|5"));
        QTest::keyClick(&field, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(State(field), QString("|"));
        QVERIFY(!field.isUndoAvailable());
        QTest::keyClick(&field, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(field.text(), QString("0.25"));
        QTest::keyClick(&field, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(State(field), QString("0.|5"));
        QCOMPARE(edits.count(), 9);  // four keys typed, a Backspace, two undos, two redos

        // This undo leaves a step that could be redone, so the check after the next key has
        // something to lose.
        QTest::keyClick(&field, Qt::Key_Z, Qt::ControlModifier);
        QTest::keyClick(&field, Qt::Key_9);  // a new edit drops what was undone
        QVERIFY(!field.isRedoAvailable());

        ClearField(&field);
        QVERIFY(!field.isUndoAvailable());
        // With the history gone, Ctrl+Z must not bring the cleared text back.
        QTest::keyClick(&field, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(field.text(), QString());
    }

    void theMousePlacesTheCursorAndSelectsWords() {
        TForm3 form;
        form.show();
        // The points clicked below are taken from where the field draws its cursor, so the window
        // has to be on screen first.
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QLineEdit* field = form.Edit1;
        field->setText("12 345");
        QTest::mouseClick(field, Qt::LeftButton, {}, CharacterPoint(*field, 3));
        QCOMPARE(State(*field), QString("12 |345"));
        // Shift keeps the cursor's place at 3 as the fixed end and moves the other to 1, so the
        // cursor stands in front of the selection.
        QTest::mouseClick(field, Qt::LeftButton, Qt::ShiftModifier, CharacterPoint(*field, 1));
        QCOMPARE(State(*field), QString("1]2 [345"));
        // The point lies in the middle of "345", and the double click selects the word to both
        // sides of it.
        QTest::mouseDClick(field, Qt::LeftButton, {}, CharacterPoint(*field, 4));
        QCOMPARE(State(*field), QString("12 [345]"));
    }

    // Right-to-left text in a right-to-left window: every key moves as in
    // Qt's plain line edit.
    void rightToLeftKeysMoveAsInAPlainLineEdit() {
        // Arabic letters, digits with an Arabic decimal separator and Latin letters make runs of
        // both directions, where a step on screen and a step in the text can differ.
        const QString text = QString::fromUtf8("\u0633\u0644\u0627\u0645 12\u066b5 ab");
        InputField field;
        // The plain edit supplies the expected states, so none are written down here.
        QLineEdit plain;
        for (QLineEdit* edit : {static_cast<QLineEdit*>(&field), &plain}) {
            edit->setLayoutDirection(Qt::RightToLeft);
            edit->setText(text);
            edit->setCursorPosition(0);
        }
        const struct {
            Qt::Key key;
            Qt::KeyboardModifiers modifiers;
        } keys[] = {{Qt::Key_Left, {}},
                    {Qt::Key_Left, {}},
                    {Qt::Key_Left, Qt::ControlModifier},
                    {Qt::Key_Left, {}},
                    {Qt::Key_Left, {}},
                    {Qt::Key_Right, {}},
                    {Qt::Key_End, {}},
                    {Qt::Key_Right, {}},
                    {Qt::Key_Right, Qt::ControlModifier},
                    {Qt::Key_Home, {}},
                    {Qt::Key_Left, Qt::ShiftModifier},
                    {Qt::Key_End, Qt::ShiftModifier}};
        // Comparing after each key shows the first one at which the two part, before later keys
        // could bring them together again.
        for (const auto& k : keys) {
            QTest::keyClick(&field, k.key, k.modifiers);
            QTest::keyClick(&plain, k.key, k.modifiers);
            QCOMPARE(State(field), State(plain));
        }
    }

    // A text at the bound is taken whole and read whole; one past it, pasted
    // or set by the program, is refused whole with a message, the field
    // keeping its text and its undo history.
    void aTextPastTheBoundIsRefusedWhole() {
        ReportCapture reports;
        TForm3 form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        auto* field = static_cast<InputField*>(form.Edit1);
        field->setFocus();
        // Two characters, the zeros and the closing 5 add up to exactly the bound: 2 + (bound - 3)
        // + 1.
        const QString atBound = "0." + QString(InputField::kMaxFieldText - 3, '0') + "5";
        QApplication::clipboard()->setText(atBound);
        QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(field->text().size(), InputField::kMaxFieldText);
        Type(form.Edit2, "0.3");
        form.Tick();
        // A second form with a plain 0 for r1 gives the result to expect, as the pasted number is
        // too small to change what is shown.
        TForm3 typed;
        Type(typed.Edit1, "0");
        Type(typed.Edit2, "0.3");
        typed.Tick();
        QCOMPARE(form.Edit3->text(), typed.Edit3->text());  // r1 read as 0, not cut short to "0.0…"
        // Two empty results would be equal as well, so the comparison alone proves nothing.
        QVERIFY(!form.Edit3->text().isEmpty());

        // Past the bound by one character, and by ten megabytes.
        QApplication::clipboard()->setText(QString(InputField::kMaxFieldText - 3, '7'));
        // The field holds four characters, "0.25", when the paste comes, so bound - 3 more make
        // one too many. The second pass finds the ten million characters put on the clipboard at
        // the end of the first.
        for (const QKeyCombination paste : {Qt::CTRL | Qt::Key_V, Qt::SHIFT | Qt::Key_Insert}) {
            field->setText("0.2");
            QTest::keyClick(field, Qt::Key_5);
            // With the cursor in mid-text, a paste that was partly taken or that moved the cursor
            // would show in the state.
            field->setCursorPosition(2);
            QTest::keyClick(field, paste.key(), paste.keyboardModifiers());
            QCOMPARE(State(*field), QString("0.|25"));
            QTest::keyClick(field, Qt::Key_Z, Qt::ControlModifier);
            QCOMPARE(field->text(), QString("0.2"));  // the key before, not a refused paste, is undone
            // The message may arrive after the key has been handled, so the check waits for it.
            // The count grows by one with each refused paste.
            QTRY_COMPARE(reports.messages.size(), paste.key() == Qt::Key_V ? 1 : 2);
            QApplication::clipboard()->setText(QString(10'000'000, '7'));
        }
        QCOMPARE(reports.messages[0], InputField::RefusalMessage() + ".");
        QVERIFY(reports.messages[0].contains("65536") && reports.messages[0].contains("quillmark-calc"));

        field->setText("0.5");
        field->setText(QString(10'000'000, '1'));
        QCOMPARE(field->text(), QString("0.5"));
        QTRY_COMPARE(reports.messages.size(), 3);
        // The refused text must not disturb the number read from the text that stayed.
        QCOMPARE(ToDouble(field->ReadReal()), 0.5);
    }

    // The kept reading follows the text and the separator.
    void theReadingFollowsTextAndSeparator() {
        InputField field;
        field.setText("0,5");
        // With a point as the separator, a comma does not make a number.
        QVERIFY_THROWS_EXCEPTION(EConvertError, field.ReadReal());
        SetDecimalSeparator(",");
        // The text has not changed since the failed reading, so a result kept by text alone would
        // still be the failure.
        QCOMPARE(ToDouble(field.ReadReal()), 0.5);
        // The way back must drop the kept 0.5 too. It also leaves the separator as the following
        // tests need it.
        SetDecimalSeparator(".");
        QVERIFY_THROWS_EXCEPTION(EConvertError, field.ReadReal());
        field.setText("0.5");
        QCOMPARE(ToDouble(field.ReadReal()), 0.5);
        // The cursor is at the end after setText, so the two keys turn "0.5" into "0." and then
        // "0.2".
        QTest::keyClick(&field, Qt::Key_Backspace);
        QTest::keyClick(&field, Qt::Key_2);
        QCOMPARE(ToDouble(field.ReadReal()), 0.2);
        // The same text was just read as a real number; that reading must not be passed off as an
        // integer.
        QVERIFY_THROWS_EXCEPTION(EConvertError, field.ReadInteger());
        field.setText("$FF");
        // The dollar sign marks a hexadecimal number: 15 * 16 + 15 = 255.
        QCOMPARE(field.ReadInteger(), 255);
    }

    void aScreenReaderSeesAnEditableTextWithItsCaption() {
        TForm3 form;
        form.ensurePolished();
        // Qt owns the interface, so the test does not delete it.
        QAccessibleInterface* field = QAccessible::queryAccessibleInterface(form.Edit1);
        QVERIFY(field);
        QCOMPARE(field->role(), QAccessible::EditableText);
        // The name comes from the caption beside the field, which is how a user who can't see it
        // tells one input from another.
        QCOMPARE(field->text(QAccessible::Name), QString("Correlation r1:"));
        QVERIFY(field->state().editable && !field->state().passwordEdit);
        QAccessibleEditableTextInterface* editing = field->editableTextInterface();
        QAccessibleTextInterface* reading = field->textInterface();
        QVERIFY(editing && reading);
        // From here on the field is changed the way an assistive program would do it, and each
        // change is checked in the text or selection.
        editing->insertText(0, "0.75");
        QCOMPARE(field->text(QAccessible::Value), QString("0.75"));
        // The end offset is exclusive: 2 to 4 in "0.75" covers the two characters "75".
        reading->setSelection(0, 2, 4);
        QCOMPARE(form.Edit1->selectedText(), QString("75"));
        editing->replaceText(2, 4, "5");
        QCOMPARE(form.Edit1->text(), QString("0.5"));
        // Replacing "75" by "5" leaves the three characters of "0.5".
        QCOMPARE(reading->characterCount(), 3);
    }
};

QTEST_MAIN(InputFieldTest)
#include "input_field_test.moc"
