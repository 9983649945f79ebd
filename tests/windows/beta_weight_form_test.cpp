// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/beta_weight_form.h"
#include "windows/window_test_support.h"

using namespace quillmark;

// Checks the r that a TForm10 window derives from a beta inside the range -0.5 to 0.5, bounds
// included. Each row first ticks with 0.2 and then with its own value in the same window, so the
// second result must replace the first, and no message may be reported on the way.
class BetaWeightFormTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { PrepareWindowTests(); }

    void betaInsideTheRangeGivesR_data() {
        QTest::addColumn<QString>("beta");
        QTest::addColumn<QString>("r");
        // A positive beta gains 0.05, so 0.3 gives 0.35; a negative one is passed on unchanged, as
        // the next row shows.
        QTest::newRow("positive") << "0.3"
                                  << "0.350000023841858";
        QTest::newRow("negative") << "-0.3"
                                  << "-0.300000011920929";
        QTest::newRow("upper bound") << "0.5"
                                     << "0.550000011920929";
        QTest::newRow("lower bound") << "-0.5"
                                     << "-0.5";
        // The spacing of single-precision values just above 0.5 is about 0.00000006, so this text
        // is read as exactly 0.5 and passes the range check.
        QTest::newRow("rounds to the bound") << "0.50000001"
                                             << "0.550000011920929";
    }

    void betaInsideTheRangeGivesR() {
        QFETCH(QString, beta);
        QFETCH(QString, r);
        ReportCapture reports;
        TForm10 form;
        Type(form.Edit1, "0.2");
        form.Tick();
        QCOMPARE(form.Edit2->text(), QString("0.25"));
        Type(form.Edit1, beta);
        form.Tick();
        QCOMPARE(form.Edit2->text(), r);
        QCOMPARE(reports.messages, QStringList());
    }
};

QTEST_MAIN(BetaWeightFormTest)
#include "beta_weight_form_test.moc"
