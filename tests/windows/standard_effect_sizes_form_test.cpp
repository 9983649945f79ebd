// SPDX-License-Identifier: GPL-3.0-or-later
#include <QAction>
#include <QClipboard>
#include <QMenu>
#include <QTableWidget>
#include <memory>

#include "app/beta_weight_form.h"
#include "app/chi_square_z_form.h"
#include "app/repeated_measures_form.h"
#include "app/standard_effect_sizes_form.h"
#include "app/two_correlations_form.h"
#include "app/two_groups_form.h"
#include "windows/window_test_support.h"

using namespace quillmark;

namespace {

QString Cell(const TStandardEffectSizesForm* form, int row, int column) {
    const QTableWidgetItem* item = form->Table->item(row, column);
    return item ? item->text() : QString("<none>");
}

// The tool tip holds the value in full where the cell shows it rounded.
QString Tip(const TStandardEffectSizesForm* form, int row, int column) {
    const QTableWidgetItem* item = form->Table->item(row, column);
    return item ? item->toolTip() : QString("<none>");
}

// Opens the companion as a user does from a result field's context menu.
TStandardEffectSizesForm* OpenFromMenu(TCalculatorForm& form, QLineEdit* resultField) {
    // The caller owns the menu, which is deleted on return; the companion stays reachable through
    // the form. The menu is never shown, as trigger() runs the action directly.
    std::unique_ptr<QMenu> menu(form.CreateResultFieldMenu(resultField));
    QAction* action = menu->findChild<QAction*>("StandardEffectSizesAction");
    // Null lets the calling test fail at its own QVERIFY instead of crashing here.
    if (!action) return nullptr;
    action->trigger();
    return form.StandardEffectSizes();
}

}  // namespace

class StandardEffectSizesFormTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { PrepareWindowTests(); }

    // The calculator's tick refreshes the companion from the calculator's
    // fields; its own fields supply what the calculator lacks.
    void refreshesOnTheCalculatorsTickWithItsOwnInputs() {
        TForm3 form;
        form.show();
        QCOMPARE(form.Edit3->contextMenuPolicy(), Qt::CustomContextMenu);  // the menu below is the field's
        Type(form.Edit1, "0.5");
        Type(form.Edit2, "0.3");
        TStandardEffectSizesForm* standard = OpenFromMenu(form, form.Edit3);
        QVERIFY(standard);
        QVERIFY(standard->isVisible());
        QCOMPARE(standard->Table->rowCount(), 1);
        // q is the difference of the Fisher z values: atanh(0.5) - atanh(0.3) = 0.5493 - 0.3095 =
        // 0.2398. The cell shows two decimals and the tool tip the full number.
        QCOMPARE(Cell(standard, 0, TStandardEffectSizesForm::ValueColumn), QString("0.24"));
        QCOMPARE(Tip(standard, 0, TStandardEffectSizesForm::ValueColumn), QString("0.23978654013094303"));
        // q needs only the two correlations, so it is there already, while the interval waits for
        // n1 and n2 and the note says so.
        QCOMPARE(Cell(standard, 0, TStandardEffectSizesForm::IntervalColumn), QString());
        QCOMPARE(standard->Note->text(), QString("The interval of q needs the sample sizes n1 and n2."));

        Type(standard->OptionalField("n1"), "50");
        Type(standard->OptionalField("n2"), "60");
        // Calling Tick() directly spares the test waiting for a timer.
        form.Tick();
        // The variance is 1/47 + 1/57 = 0.0388, its root 0.197, and 1.96 times that 0.386, so
        // 0.240 ± 0.386 gives -0.15 and 0.63.
        QCOMPARE(Cell(standard, 0, TStandardEffectSizesForm::IntervalColumn), QString("[-0.15, 0.63]"));
        QCOMPARE(standard->Note->text(), QString());

        Type(form.Edit2, "-0.3");  // the calculator's field, on its next tick
        // Typing alone changes nothing in the companion: the old value stays until the tick, and
        // then 0.5493 + 0.3095 gives 0.86.
        QCOMPARE(Cell(standard, 0, TStandardEffectSizesForm::ValueColumn), QString("0.24"));
        form.Tick();
        QCOMPARE(Cell(standard, 0, TStandardEffectSizesForm::ValueColumn), QString("0.86"));

        // A size that is typed but not valid: the note names the field and why.
        Type(standard->OptionalField("n2"), "x");
        form.Tick();
        // The interval from the earlier, valid size must not stay beside a field that can no
        // longer be read.
        QCOMPARE(Cell(standard, 0, TStandardEffectSizesForm::IntervalColumn), QString());
        QCOMPARE(standard->Note->text(), QString("n2: 'x' is not a valid integer value."));
        // Here 2 is a valid integer but too small: 1/(n - 3) is negative for 2 and has no value
        // for 3, so 4 is the least size.
        Type(standard->OptionalField("n2"), "2");
        form.Tick();
        QCOMPARE(standard->Note->text(), QString("n2: 2 is out of range; it must be at least 4: the variance of "
                                                 "Fisher's z is 1/(n - 3)."));
    }

    // A fault of the calculator is reported as ever; the standard values,
    // which do not share its cause, stay.
    void theCalculatorsFaultDoesNotBlankThem() {
        // Collects the reported messages, so the test can compare them.
        ReportCapture reports;
        TForm5 form;
        form.show();
        for (auto [field, text] : {std::pair{form.Edit1, "10"},
                                   {form.Edit2, "12"},
                                   {form.Edit3, "0"},
                                   {form.Edit4, "4"},
                                   {form.Edit5, "0.5"},
                                   {form.Edit6, "30"}})
            Type(field, text);
        // The companion is open before the tick, so the tick that reports the fault also has to
        // leave its values standing.
        form.ShowStandardEffectSizes();
        form.Tick();
        // Comparing the whole list also proves that the fault was reported once and that the
        // companion added no message of its own.
        QCOMPARE(reports.messages, QStringList{"Floating point division by zero."});
        TStandardEffectSizesForm* standard = form.StandardEffectSizes();
        QCOMPARE(Cell(standard, 0, TStandardEffectSizesForm::IndexColumn), QString("d_z"));
        QCOMPARE(Cell(standard, 0, TStandardEffectSizesForm::ValueColumn), QString("0.50"));
        QCOMPARE(Cell(standard, 0, TStandardEffectSizesForm::IntervalColumn), QString("[0.12, 0.88]"));
        QCOMPARE(Cell(standard, 0, TStandardEffectSizesForm::VarianceColumn), QString("0.04"));
        QCOMPARE(Cell(standard, 1, TStandardEffectSizesForm::ValueColumn), QString("0.50"));
    }

    void copiesATableAndAnApaSentence() {
        TForm2 form;
        form.show();
        // The mode is chosen before the fields are filled, as it decides how the input is read.
        QTest::mouseClick(form.RadioButton2, Qt::LeftButton);
        for (auto [field, text] : {std::pair{form.Edit1, "10"},
                                   {form.Edit2, "2"},
                                   {form.Edit3, "12"},
                                   {form.Edit4, "2"},
                                   {form.Edit9, "20"},
                                   {form.Edit10, "20"}})
            Type(field, text);
        form.ShowStandardEffectSizes();
        TStandardEffectSizesForm* standard = form.StandardEffectSizes();

        // The means differ by 2 and both SDs are 2, so d = 1; g is d times the small-sample
        // correction for 38 degrees of freedom, about 0.98. From d = 1 follow CLES = Φ(1/√2) =
        // .76, U3 = Φ(1) = .84 and OVL = 2Φ(-0.5) = .62. These last three cannot exceed 1 and are
        // written without a leading zero.
        QTest::mouseClick(standard->CopyTextButton, Qt::LeftButton);
        QCOMPARE(QApplication::clipboard()->text(),
                 QString("d = 1.00, 95% CI [0.34, 1.65]; g = 0.98, 95% CI [0.33, 1.62]; CLES = .76; U3 = .84; "
                         "OVL = .62"));

        QTest::mouseClick(standard->CopyButton, Qt::LeftButton);
        const QStringList lines = QApplication::clipboard()->text().split('\n');
        QCOMPARE(lines.size(), 7);  // header, five rows, the final line end
        QCOMPARE(lines[0], QString("Index\tValue\tLower 95%\tUpper 95%\tVariance\tReference"));
        QCOMPARE(lines[1].section('\t', 0, 1), QString("Cohen's d (pooled SD)\t1"));
        QCOMPARE(lines[1].section('\t', 5), QString("Cohen (1988)"));
        QCOMPARE(lines[2].section('\t', 4, 4), QString("0.11200770500456607"));  // g's variance, in full
        // An overlap has no interval or variance here, but its empty cells keep their tabs, so the
        // reference stays in the sixth column when pasted.
        QCOMPARE(lines[5], QString("overlap\t0.6170750774519738\t\t\t\tInman & Bradley (1989)"));

        // With a decimal comma the limits of an interval are parted by a semicolon, as "0,34,
        // 1,65" would be hard to read. The tick is needed to write the cells anew.
        SetDecimalSeparator(",");
        form.Tick();
        QCOMPARE(Cell(standard, 0, TStandardEffectSizesForm::IntervalColumn), QString("[0,34; 1,65]"));
        QCOMPARE(Cell(standard, 2, TStandardEffectSizesForm::ValueColumn), QString(",76"));
        // The separator is not a setting of this form, so it is set back for the tests that run
        // after this one.
        SetDecimalSeparator(".");
    }

    // The mode buttons choose the set and the optional fields; Ctrl+I opens.
    void followsTheModeAndOpensWithCtrlI() {
        TForm9 form;
        form.show();
        // The shortcut is typed into a field, and the window has to be active for it to be
        // recognised.
        QVERIFY(QTest::qWaitForWindowActive(&form));
        QTest::keyClick(form.Edit1, Qt::Key_I, Qt::ControlModifier);
        TStandardEffectSizesForm* standard = form.StandardEffectSizes();
        QVERIFY(standard);
        QVERIFY(standard->isVisible());
        QCOMPARE(Cell(standard, 0, TStandardEffectSizesForm::IndexColumn), QString("φ"));
        // isHidden() asks about the field itself, whereas isVisible() would also depend on the
        // windows around it.
        QVERIFY(standard->OptionalField("N")->isHidden());

        QTest::mouseClick(form.RadioButton2, Qt::LeftButton);
        Type(form.Edit1, "24.57");
        Type(form.Edit2, "2");
        Type(form.Edit4, "3");
        form.Tick();
        QCOMPARE(Cell(standard, 0, TStandardEffectSizesForm::IndexColumn), QString("Cramér's V"));
        QVERIFY(!standard->OptionalField("N")->isHidden());
        // The new mode needs N, which the calculator does not supply, so the row is named but its
        // value stays empty until N is typed.
        QCOMPARE(Cell(standard, 0, TStandardEffectSizesForm::ValueColumn), QString());
        QCOMPARE(standard->Note->text(), QString("These values need the total sample size N."));
        Type(standard->OptionalField("N"), "1000");
        form.Tick();
        // V = √(24.57 / 1000) = 0.157, shown as .16.
        QCOMPARE(Cell(standard, 0, TStandardEffectSizesForm::ValueColumn), QString(".16"));
        QCOMPARE(Cell(standard, 0, TStandardEffectSizesForm::IntervalColumn), QString("[.09, .22]"));
        // The name a screen reader speaks carries the full label, not just the letter.
        QCOMPARE(standard->OptionalField("N")->accessibleName(), QString("Total sample size N (N):"));
        // A V above 1 is no V: empty with its interval, the reason in the note.
        Type(standard->OptionalField("N"), "2");
        // With N = 2 the same formula gives √(24.57 / 2) = 3.50. The row is cleared, not cut down
        // to 1, and nothing is left over from the values for N = 1000.
        form.Tick();
        QCOMPARE(Cell(standard, 0, TStandardEffectSizesForm::ValueColumn), QString());
        QCOMPARE(Cell(standard, 0, TStandardEffectSizesForm::IntervalColumn), QString());
        QCOMPARE(standard->Note->text(), QString("V would be 3.50, but it cannot exceed 1 in size: the inputs cannot "
                                                 "come from one study, so V and its interval are left empty."));

        // A calculator without a set of its own still opens a companion: the table has no rows and
        // the note gives the reason.
        TForm10 beta;
        beta.ShowStandardEffectSizes();
        QCOMPARE(beta.StandardEffectSizes()->Table->rowCount(), 0);
        QCOMPARE(beta.StandardEffectSizes()->Note->text(), QString("This calculator has no standard effect sizes."));
    }
};

// Supplies main() with the application object the widgets need. The moc file is included below
// because the Q_OBJECT class is defined in this source and not in a header.
QTEST_MAIN(StandardEffectSizesFormTest)
#include "standard_effect_sizes_form_test.moc"
