// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/anova_two_groups_form.h"
#include "windows/window_test_support.h"

using namespace quillmark;

namespace {

// Checks the d that a TForm6 window shows for an F value and two group sizes, and how it behaves
// when a calculation faults or an input cannot be read. Enter types the three inputs and ticks
// once, so Edit4 and the captured reports can be compared right after it. Repeated Enter calls on
// one form matter: the tests look at what a tick does to the result left by the one before.
void Enter(TForm6& form, const QString& f, const QString& n1, const QString& n2) {
    Type(form.Edit1, f);
    Type(form.Edit2, n1);
    Type(form.Edit3, n2);
    form.Tick();
}

}  // namespace

class AnovaTwoGroupsFormTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { PrepareWindowTests(); }

    void inputsShowD_data() {
        QTest::addColumn<QString>("f");
        QTest::addColumn<QString>("n1");
        QTest::addColumn<QString>("n2");
        QTest::addColumn<QString>("d");
        // d = sqrt(F * (n1 + n2) / (n1 * n2) * (n1 + n2) / (n1 + n2 - 2)): 2.37 * 45 / 500 * 45 /
        // 43 = 0.2232, and its root is 0.4725.
        QTest::newRow("worked example") << "2.37"
                                        << "20"
                                        << "25"
                                        << "0.472462624311447";
        QTest::newRow("F zero") << "0"
                                << "10"
                                << "10"
                                << "0";
        // 50000 * 50000 is 2,500,000,000, above the signed 32-bit limit of 2,147,483,647; an
        // overflowing product would turn negative and spoil the root.
        QTest::newRow("product beyond 32 bits") << "4"
                                                << "50000"
                                                << "50000"
                                                << "0.012649237178266";
        // A leading $ marks a hexadecimal number, so $A is 10 and d equals that of two groups of
        // 10.
        QTest::newRow("hexadecimal size") << "4"
                                          << "$A"
                                          << "10"
                                          << "0.942809045314789";
    }
    void inputsShowD() {
        QFETCH(QString, f);
        QFETCH(QString, n1);
        QFETCH(QString, n2);
        QFETCH(QString, d);
        ReportCapture reports;
        TForm6 form;
        Enter(form, "4", "10", "10");
        QCOMPARE(form.Edit4->text(), QString("0.942809045314789"));
        Enter(form, f, n1, n2);
        QCOMPARE(form.Edit4->text(), d);
        QCOMPARE(reports.messages, QStringList());
    }

    // A fault keeps d (the failures table); a reading failure after it still
    // blanks d, and reports nothing more.
    void aReadingFailureAfterAFaultBlanksD() {
        ReportCapture reports;
        TForm6 form;
        Enter(form, "6.5", "12", "15");
        QCOMPARE(form.Edit4->text(), QString("1.02615785598755"));
        // The value under the root becomes -1.053, the negative of the one before; that is a
        // fault, which is reported and leaves Edit4 as it was.
        Enter(form, "-6.5", "12", "15");
        QCOMPARE(reports.messages, QStringList{"Invalid floating point operation."});
        QCOMPARE(form.Edit4->text(), QString("1.02615785598755"));
        // F is still negative, but the empty size stops the tick at reading, before the root is
        // reached.
        Enter(form, "-6.5", "", "15");
        QCOMPARE(form.Edit4->text(), QString());
        QCOMPARE(reports.messages.size(), 1);
    }
};

QTEST_MAIN(AnovaTwoGroupsFormTest)
#include "anova_two_groups_form_test.moc"
