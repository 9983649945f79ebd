// SPDX-License-Identifier: GPL-3.0-or-later
#include <QLabel>

#include "app/beta_weight_form.h"
#include "windows/window_test_support.h"

using namespace quillmark;

class BetaWeightFormTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { PrepareWindowTests(); }

    void designedControls() {
        TForm10 form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QCOMPARE(form.Panel1->size(), QSize(330, 162));
        QCOMPARE(form.Label1->text(),
                 QString::fromUtf8("Effect size from standardized  \u03B2 weights in multiple regression analysis"));
        QCOMPARE(form.Label2->text(), QString::fromUtf8("Standardized  \u03B2 weights:"));
        QCOMPARE(form.Edit1->geometry(), QRect(160, 64, 121, 21));
        QCOMPARE(form.Edit2->geometry(), QRect(160, 112, 121, 19));
        QVERIFY(form.Edit2->isReadOnly());
        QCOMPARE(TabOrderFrom(form.Edit1, 2), (QStringList{"Edit1", "Edit2"}));
        for (QLabel* label : {form.Label2, form.Label3}) QVERIFY(label->width() >= label->sizeHint().width());
        QVERIFY(form.Label1->height() >= form.Label1->heightForWidth(form.Label1->width()));
    }

    void betaInsideTheRangeGivesRAndAnythingElseBlanks_data() {
        QTest::addColumn<QString>("beta");
        QTest::addColumn<QString>("r");
        QTest::newRow("positive") << "0.3"
                                  << "0.350000023841858";
        QTest::newRow("negative") << "-0.3"
                                  << "-0.300000011920929";
        QTest::newRow("upper bound") << "0.5"
                                     << "0.550000011920929";
        QTest::newRow("lower bound") << "-0.5"
                                     << "-0.5";
        QTest::newRow("rounds to the bound") << "0.50000001"
                                             << "0.550000011920929";
        QTest::newRow("above the range") << "0.5001"
                                         << "";
        QTest::newRow("below the range") << "-0.6"
                                         << "";
        QTest::newRow("beyond single") << "1e39"
                                       << "";
        QTest::newRow("not a number") << "abc"
                                      << "";
        QTest::newRow("empty") << ""
                               << "";
    }

    void betaInsideTheRangeGivesRAndAnythingElseBlanks() {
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
