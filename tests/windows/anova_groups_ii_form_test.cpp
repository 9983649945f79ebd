// SPDX-License-Identifier: GPL-3.0-or-later
#include <QLabel>

#include "app/anova_groups_ii_form.h"
#include "windows/window_test_support.h"

using namespace quillmark;

namespace {

// Which of the window's captions and fields are enabled, in member order.
QString Enabled(const TForm13& form) {
    // One character per control, '+' for enabled and '-' for disabled, so a whole mode compares as
    // one string and a failure shows which position differs.
    QString map;
    for (const QWidget* w :
         {static_cast<QWidget*>(form.Label2), static_cast<QWidget*>(form.Edit1), static_cast<QWidget*>(form.Label3),
          static_cast<QWidget*>(form.Edit2), static_cast<QWidget*>(form.Label4), static_cast<QWidget*>(form.Edit3),
          static_cast<QWidget*>(form.Label5), static_cast<QWidget*>(form.Edit4), static_cast<QWidget*>(form.Label6),
          static_cast<QWidget*>(form.Edit5), static_cast<QWidget*>(form.Label7), static_cast<QWidget*>(form.Edit6)})
        map += w->isEnabled() ? '+' : '-';
    return map;
}

// The first six positions are Label2 to Edit3, the last six Label5 to Edit6; the two modes are
// exact opposites. A control added to the list in Enabled needs a character in both strings.
constexpr const char* kFromFValueFields = "++++++------";
constexpr const char* kFromVariationFields = "------++++++";

}  // namespace

// Tests the two modes of TForm13: Edit1 and Edit2 give Edit3, or, after a click on RadioButton2,
// Edit4 and Edit5 give Edit6. The two table tests first produce a known good result and then enter
// the row's values in the same window, so an expected blank proves that the old result was removed
// and not merely that none was written.
class AnovaGroupsIIFormTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { PrepareWindowTests(); }

    void fromFValue_data() {
        QTest::addColumn<QString>("f");
        QTest::addColumn<QString>("k");
        QTest::addColumn<QString>("cohensF");
        // The result is sqrt(F / k): sqrt(5.2 / 3) = 1.3166.
        QTest::newRow("worked example") << "5.2"
                                        << "3"
                                        << "1.31656110286713";
        QTest::newRow("one group") << "2"
                                   << "1"
                                   << "1.41421353816986";
        QTest::newRow("F zero") << "0"
                                << "4"
                                << "0";
        // A zero k would divide by zero; the field is blanked and nothing is reported, also when F
        // is zero as well.
        QTest::newRow("k zero") << "5.2"
                                << "0"
                                << "";
        QTest::newRow("k and F zero") << "0"
                                      << "0"
                                      << "";
        // The quotient would be negative and has no real root, which here also means a blank and
        // no report.
        QTest::newRow("F negative") << "-5.2"
                                    << "3"
                                    << "";
        // k is read as an integer, so even a whole number written with a decimal point counts as
        // unreadable.
        QTest::newRow("k not an integer") << "5.2"
                                          << "3.0"
                                          << "";
        // 1e39 is above the largest single-precision value, about 3.4e38, and is treated like
        // unreadable text.
        QTest::newRow("F beyond single") << "1e39"
                                         << "3"
                                         << "";
    }
    void fromFValue() {
        QFETCH(QString, f);
        QFETCH(QString, k);
        QFETCH(QString, cohensF);
        ReportCapture reports;
        TForm13 form;
        form.Edit6->setText("other mode");  // the tick must never touch it
        Type(form.Edit1, "4");
        Type(form.Edit2, "4");
        form.Tick();
        // sqrt(4 / 4) = 1, the earlier result that the row's own values must replace or blank.
        QCOMPARE(form.Edit3->text(), QString("1"));
        Type(form.Edit1, f);
        Type(form.Edit2, k);
        form.Tick();
        QCOMPARE(form.Edit3->text(), cohensF);
        QCOMPARE(form.Edit6->text(), QString("other mode"));
        QCOMPARE(reports.messages, QStringList());
    }

    void fromGroupVariation_data() {
        QTest::addColumn<QString>("ssa");
        QTest::addColumn<QString>("sse");
        QTest::addColumn<QString>("eta");
        // The result is SSA / (SSA + SSE): 40 / 200 = 0.2. The digits after it come from the
        // nearest single-precision value, 0.200000002980232.
        QTest::newRow("single digits") << "40"
                                       << "160"
                                       << "0.200000002980232";
        QTest::newRow("no effect") << "0"
                                   << "160"
                                   << "0";
        // A zero SSE is valid, as the divisor is the sum: 25 / 25 = 1. Only a sum of zero, as in
        // the next two rows, leaves no result.
        QTest::newRow("no error variation") << "25"
                                            << "0"
                                            << "1";
        QTest::newRow("both zero") << "0"
                                   << "0"
                                   << "";
        QTest::newRow("sum zero") << "5"
                                  << "-5"
                                  << "";
        QTest::newRow("SSE empty") << "40"
                                   << ""
                                   << "";
    }
    void fromGroupVariation() {
        QFETCH(QString, ssa);
        QFETCH(QString, sse);
        QFETCH(QString, eta);
        ReportCapture reports;
        TForm13 form;
        // The mode has to be chosen before Edit3 is filled, because the switch empties the fields
        // of the mode it leaves.
        Click(form.RadioButton2);
        form.Edit3->setText("other mode");
        Type(form.Edit4, "3.75");
        Type(form.Edit5, "11.25");
        form.Tick();
        // 3.75 / 15 = 0.25, the earlier result for this mode.
        QCOMPARE(form.Edit6->text(), QString("0.25"));
        Type(form.Edit4, ssa);
        Type(form.Edit5, sse);
        form.Tick();
        QCOMPARE(form.Edit6->text(), eta);
        QCOMPARE(form.Edit3->text(), QString("other mode"));
        QCOMPARE(reports.messages, QStringList());
    }

    void modesDisableAndEmptyTheFieldsTheyLeave() {
        TForm13 form;
        QVERIFY(form.RadioButton1->isChecked());
        QCOMPARE(Enabled(form), QString(kFromFValueFields));

        Type(form.Edit1, "10");
        Type(form.Edit2, "5");
        form.Tick();
        // sqrt(10 / 5) = 1.4142; a result must be showing for the next click to prove that it
        // clears nothing.
        QCOMPARE(form.Edit3->text(), QString("1.41421353816986"));
        Click(form.RadioButton1);  // already checked: nothing happens
        QCOMPARE(form.Edit3->text(), QString("1.41421353816986"));

        Click(form.RadioButton2);
        QCOMPARE(Enabled(form), QString(kFromVariationFields));
        // The results go together with the inputs, so no value stays visible in a disabled field.
        QCOMPARE((QStringList{form.Edit1->text(), form.Edit2->text(), form.Edit3->text()}), QStringList(3, QString()));
        Type(form.Edit4, "12.5");
        Type(form.Edit5, "87.3");
        form.Tick();
        // 12.5 / 99.8 = 0.12525, which shows that the mode works after a switch and gives the
        // click back something to empty.
        QCOMPARE(form.Edit6->text(), QString("0.12525050342083"));

        Click(form.RadioButton1);
        QCOMPARE(Enabled(form), QString(kFromFValueFields));
        QCOMPARE((QStringList{form.Edit4->text(), form.Edit5->text(), form.Edit6->text()}), QStringList(3, QString()));
    }
};

QTEST_MAIN(AnovaGroupsIIFormTest)
#include "anova_groups_ii_form_test.moc"
