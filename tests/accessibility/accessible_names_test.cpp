// SPDX-License-Identifier: GPL-3.0-or-later
// Fields are announced by their captions, and the windows work from the
// keyboard. Checked through Qt's accessibility interface, which is what the
// platform bridge hands to a screen reader.
#include <QAccessible>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "app/program_windows.h"
#include "windows/window_test_support.h"

using namespace quillmark;

namespace {

// Searches only the direct children of Form1, where the calculators sit, and returns null for an
// unknown name.
TCalculatorForm* Calculator(ProgramWindows& windows, const QString& name) {
    return windows.Form1->findChild<TCalculatorForm*>(name, Qt::FindDirectChildrenOnly);
}

// Searches the form at any depth, so fields inside nested containers are found too; null when no
// field has the name.
QLineEdit* Field(TCalculatorForm* form, const char* name) { return form->findChild<QLineEdit*>(name); }

// What assistive technology reads as the widget's name.
QString AnnouncedName(QWidget* widget) {
    // Qt may have no accessible interface for a widget. The empty name returned then fails the
    // comparisons and non-empty checks below instead of crashing.
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
    return accessible ? accessible->text(QAccessible::Name) : QString();
}

QList<TCalculatorForm*> AllCalculators(ProgramWindows& windows) {
    return windows.Form1->findChildren<TCalculatorForm*>(Qt::FindDirectChildrenOnly);
}

}  // namespace

// Qt Test runs each private slot as a test. Every test builds its own ProgramWindows, so text,
// modes and focus left by one do not reach the next.
class AccessibleNamesTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this once, before the first test function.
    void initTestCase() { PrepareWindowTests(); }

    // One row per way a window pairs captions with fields: a caption to the
    // left, a caption above, a row caption shared under column heads, and a
    // shared row caption without heads.
    void fieldsAreNamedByTheirCaptions_data() {
        // Column names and types must match the QFETCH calls in the test function, and each row
        // must stream its values in this order.
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("buddyOf");  // the caption whose buddy the field is, or empty

        QTest::newRow("caption left") << "Form3"
                                      << "Edit1"
                                      << "Correlation r1:"
                                      << "Label1";
        QTest::newRow("trailing blank dropped") << "Form3"
                                                << "Edit3"
                                                << "Cohen's effect size q:"
                                                << "Label3";
        QTest::newRow("under column head 1") << "Form2"
                                             << "Edit1"
                                             << "Mean (m): Group 1"
                                             << "Label2";
        // A QLabel has a single buddy, so a caption shared by several fields can point to just one
        // of them. Where buddyOf is empty, only the announced name is checked.
        QTest::newRow("under column head 2") << "Form2"
                                             << "Edit4"
                                             << "Standard deviation (s): Group 2"
                                             << "";
        QTest::newRow("alone in a headed column") << "Form2"
                                                  << "Edit5"
                                                  << "Total sample size of two groups (n):"
                                                  << "Label6";
        // With no column head to tell two fields under one caption apart, the name carries the
        // field's position, here "(2 of 2)".
        QTest::newRow("below the table: no head") << "Form2"
                                                  << "Edit12"
                                                  << "95% confidence interval of d: (2 of 2)"
                                                  << "";
        QTest::newRow("four headed columns") << "Form4"
                                             << "Edit10"
                                             << "Sample size (n): Intervention Post"
                                             << "";
        QTest::newRow("word-wrapped caption") << "Form5"
                                              << "Edit9"
                                              << "95% Confid. Interval of drm pooled: (1 of 2)"
                                              << "Label10";
        QTest::newRow("caption above") << "Form6"
                                       << "Edit2"
                                       << "Sample size of treatment group (n1):"
                                       << "Label2";
        QTest::newRow("caption above, second column") << "Form8"
                                                      << "Edit3"
                                                      << "Sample size of group 2 (n2):"
                                                      << "Label3";
        QTest::newRow("inner blanks collapsed") << "Form8"
                                                << "Edit2"
                                                << "Sample size of group 1 (n1):"
                                                << "Label2";
        QTest::newRow("Greek letters") << "Form9"
                                       << "Edit5"
                                       << "Effect size \u03B72:"
                                       << "Label6";
        QTest::newRow("row heads and column heads") << "Form12"
                                                    << "Edit5"
                                                    << "Treatment: Non incidence"
                                                    << "";
        // A field that the current mode disables must still have its name.
        QTest::newRow("disabled mode field") << "Form13"
                                             << "Edit4"
                                             << "Between-group variation (SSA):"
                                             << "Label5";
    }

    void fieldsAreNamedByTheirCaptions() {
        QFETCH(QString, window);
        QFETCH(QString, field);
        QFETCH(QString, name);
        QFETCH(QString, buddyOf);
        ProgramWindows windows;
        TCalculatorForm* form = Calculator(windows, window);
        QVERIFY(form);
        // The window is never shown in this test, so the polishing that Qt otherwise does just
        // before the first show is requested here, ahead of reading the names.
        form->ensurePolished();
        QLineEdit* edit = Field(form, field.toLatin1().constData());
        QVERIFY(edit);
        QCOMPARE(AnnouncedName(edit), name);
        // The result counts only when buddyOf is given. A missing label then compares as a null
        // buddy and fails the test rather than being dereferenced.
        QLabel* caption = form->findChild<QLabel*>(buddyOf);
        if (!buddyOf.isEmpty()) QCOMPARE(caption ? caption->buddy() : nullptr, static_cast<QWidget*>(edit));
    }

    void everyFieldOfEveryWindowIsNamedAndEveryWindowToo() {
        ProgramWindows windows;
        const QList<TCalculatorForm*> calculators = AllCalculators(windows);
        // Guards the loop, which would pass without checking anything if the search found no
        // windows. Adding or removing a calculator means changing this count.
        QCOMPARE(calculators.size(), 12);
        for (TCalculatorForm* form : calculators) {
            form->ensurePolished();
            QVERIFY2(!AnnouncedName(form).isEmpty(), qPrintable(form->objectName()));
            // The search covers every line edit in the form, including disabled and read-only
            // ones. The failure message gives form and field, such as "Form2.Edit5".
            for (QLineEdit* edit : form->findChildren<QLineEdit*>())
                QVERIFY2(!AnnouncedName(edit).isEmpty(), qPrintable(form->objectName() + "." + edit->objectName()));
        }
        QCOMPARE(AnnouncedName(windows.Form3), QString("Effect size for difference between two correlations"));
    }

    // A mode handler that recaptions a field renames it, whether the window
    // is shown or not yet.
    void aNewCaptionRenamesItsField() {
        ProgramWindows windows;
        TCalculatorForm* groups = Calculator(windows, "Form2");
        // This form is polished before its mode changes, so the caption has already named Edit7
        // once and the click must replace that name.
        groups->ensurePolished();
        QCOMPARE(AnnouncedName(Field(groups, "Edit7")), QString("Glass effect size \u0394:"));
        groups->findChild<QRadioButton*>("RadioButton2")->click();
        QCOMPARE(AnnouncedName(Field(groups, "Edit7")), QString("Hedges' effect size g:"));

        TCalculatorForm* nonParametric = Calculator(windows, "Form11");
        // Here the order is reversed: the mode changes before polishing, so the first naming must
        // already use the new captions. The later click on RadioButton2 then covers a change after
        // polishing.
        nonParametric->findChild<QRadioButton*>("RadioButton3")->click();
        nonParametric->ensurePolished();
        QCOMPARE(AnnouncedName(Field(nonParametric, "Edit1")), QString("Test statistic H value:"));
        QCOMPARE(AnnouncedName(Field(nonParametric, "Edit3")), QString("Number of groups (k):"));
        nonParametric->findChild<QRadioButton*>("RadioButton2")->click();
        QCOMPARE(AnnouncedName(Field(nonParametric, "Edit2")), QString("Total sample size (n):"));
    }

    // Tab and Backtab into an edit box select its text, so typing replaces
    // it; a mouse click places the cursor and selects nothing.
    void keyboardFocusSelectsTheText() {
        ProgramWindows windows;
        windows.Form1->show();
        windows.Form1->Button2->click();
        TCalculatorForm* form = Calculator(windows, "Form3");
        // Keyboard focus belongs to the active window, so the key events and focusWidget() checks
        // below depend on this wait.
        QVERIFY(QTest::qWaitForWindowActive(form));
        QLineEdit* r1 = Field(form, "Edit1");
        QLineEdit* r2 = Field(form, "Edit2");
        QLineEdit* q = Field(form, "Edit3");
        Type(r1, "0.5");
        Type(r2, "0.3");
        form->Tick();
        // q is the difference of the Fisher z values: atanh(0.5) - atanh(0.3) is about 0.5493 -
        // 0.3095 = 0.2398. The full text is compared, so a change in the calculator's precision or
        // rounding also fails here.
        QCOMPARE(q->text(), QString("0.239786520600319"));

        r1->setFocus(Qt::OtherFocusReason);
        // Clears any selection in r1, so that the one found after the Backtabs can only come from
        // keyboard focus.
        r1->deselect();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), r2);
        QCOMPARE(r2->selectedText(), QString("0.3"));
        QTest::keyClick(r2, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), q);
        QCOMPARE(q->selectedText(), QString("0.239786520600319"));  // read-only, ready to copy
        QTest::keyClick(q, Qt::Key_Backtab);
        // Sent to r2 because the first Backtab has moved the focus there from q.
        QTest::keyClick(r2, Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget(), r1);
        QCOMPARE(r1->selectedText(), QString("0.5"));
        // The "0.5" is still selected, so the first key replaces it; without the selection the old
        // characters would remain beside the new ones.
        QTest::keyClicks(r1, "0.8");
        QCOMPARE(r1->text(), QString("0.8"));

        // r2 was last entered by key, which selects its text, so an empty selection afterwards
        // shows that the click behaves differently.
        QTest::mouseClick(r2, Qt::LeftButton);
        QCOMPARE(QApplication::focusWidget(), r2);
        QCOMPARE(r2->selectedText(), QString());
    }

    // No mouse needed: Space on a focused launcher button opens its
    // calculator, an arrow key on the checked mode button chooses the next
    // mode and runs its handler, and Tab leaves the group for the first field.
    void launcherAndModesWorkFromTheKeyboard() {
        ProgramWindows windows;
        windows.Form1->show();
        QVERIFY(QTest::qWaitForWindowActive(windows.Form1.get()));
        windows.Form1->Button1->setFocus(Qt::TabFocusReason);
        QTest::keyClick(windows.Form1->Button1, Qt::Key_Space);
        TCalculatorForm* groups = Calculator(windows, "Form2");
        QVERIFY(groups->isVisible());
        // Activation is reported asynchronously by the window system, so this comparison is
        // retried for a while, whereas visibility can be checked at once.
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(groups));
        auto* equalSizes = groups->findChild<QRadioButton*>("RadioButton1");
        auto* differentSizes = groups->findChild<QRadioButton*>("RadioButton2");
        // Gives the mode handler something to clear: Edit1 being empty after the mode change is
        // part of the evidence that it ran.
        Type(Field(groups, "Edit1"), "10");
        equalSizes->setFocus(Qt::TabFocusReason);
        // An arrow key in an exclusive radio group moves both the focus and the check mark. The
        // checks that follow look for the handler's effects as well: Edit9 enabled, Edit1 emptied
        // and Edit7 renamed.
        QTest::keyClick(equalSizes, Qt::Key_Down);
        QVERIFY(differentSizes->isChecked());
        QCOMPARE(QApplication::focusWidget(), differentSizes);
        QVERIFY(Field(groups, "Edit9")->isEnabled());
        QCOMPARE(Field(groups, "Edit1")->text(), QString());
        QCOMPARE(AnnouncedName(Field(groups, "Edit7")), QString("Hedges' effect size g:"));
        // Tab leaves the radio group as a whole instead of stopping at another mode button, so the
        // next stop is the first field.
        QTest::keyClick(differentSizes, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), Field(groups, "Edit1"));
    }
};

// Supplies main() with a QApplication, which widgets need. The .moc include after it is required
// because a Q_OBJECT class is defined in this .cpp rather than in a header.
QTEST_MAIN(AccessibleNamesTest)
#include "accessible_names_test.moc"
