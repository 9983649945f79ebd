// SPDX-License-Identifier: GPL-3.0-or-later
#include <QLabel>

#include "app/risk_ratios_form.h"
#include "windows/window_test_support.h"

using namespace quillmark;

namespace {

QStringList Results(const TForm12& form) {
    return {form.Edit1->text(), form.Edit2->text(), form.Edit3->text(), form.Edit8->text()};
}

void TypeTable(TForm12& form, const QString& a, const QString& b, const QString& c, const QString& d) {
    Type(form.Edit4, a);
    Type(form.Edit5, b);
    Type(form.Edit6, c);
    Type(form.Edit7, d);
}

}  // namespace

class RiskRatiosFormTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { PrepareWindowTests(); }

    void aTableShowsAllFour() {
        TForm12 form;
        form.Tick();
        QCOMPARE(Results(form), (QStringList{"", "", "", ""}));
        TypeTable(form, "15", "35", "25", "25");
        form.Tick();
        QCOMPARE(Results(form),
                 (QStringList{"0.600000023841858", "0.428571432828903", "-0.400000005960464", "-0.200000002980232"}));
        TypeTable(form, "12.5", "37.5", "25", "25");  // fractional counts are read as they are
        form.Tick();
        QCOMPARE(Results(form), (QStringList{"0.5", "0.333333343267441", "-0.5", "-0.25"}));
    }

    // RD could be formed in each of these, yet it goes blank with the rest.
    void anyFailureBlanksAllFour_data() {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<QString>("c");
        QTest::addColumn<QString>("d");
        QTest::newRow("c = 0") << "15"
                               << "35"
                               << "0"
                               << "50";
        QTest::newRow("b = 0") << "15"
                               << "0"
                               << "25"
                               << "25";
        QTest::newRow("d empty") << "15"
                                 << "35"
                                 << "25"
                                 << "";
        QTest::newRow("a not a number") << "15a"
                                        << "35"
                                        << "25"
                                        << "25";
        QTest::newRow("a beyond single") << "1e39"
                                         << "35"
                                         << "25"
                                         << "25";
        QTest::newRow("OR = -1") << "1"
                                 << "2"
                                 << "-2"
                                 << "4";
    }

    void anyFailureBlanksAllFour() {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(QString, c);
        QFETCH(QString, d);
        ReportCapture reports;
        TForm12 form;
        TypeTable(form, "30", "10", "10", "30");
        form.Tick();
        QCOMPARE(Results(form), (QStringList{"3", "9", "0.800000011920929", "0.5"}));
        TypeTable(form, a, b, c, d);
        form.Tick();
        QCOMPARE(Results(form), (QStringList{"", "", "", ""}));
        QVERIFY(reports.messages.isEmpty());
    }

    void layoutTabOrderAndLook() {
        TForm12 form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QCOMPARE(form.Panel1->size(), QSize(446, 379));
        QCOMPARE(form.Edit4->geometry(), QRect(144, 96, 121, 21));
        QCOMPARE(form.Edit7->geometry(), QRect(280, 136, 121, 21));
        QCOMPARE(form.Edit8->geometry(), QRect(144, 324, 121, 19));
        for (QLineEdit* result : {form.Edit1, form.Edit2, form.Edit3, form.Edit8}) {
            QVERIFY(result->isReadOnly());
            QCOMPARE(result->palette().color(QPalette::Base), QColor(0, 255, 255));
        }
        for (QLabel* navy : {form.Label1, form.Label6, form.Label7, form.Label8, form.Label9})
            QCOMPARE(navy->palette().color(QPalette::WindowText), QColor(0, 0, 128));
        QCOMPARE(TabOrderFrom(form.Edit4, 8),
                 (QStringList{"Edit4", "Edit5", "Edit6", "Edit7", "Edit1", "Edit2", "Edit3", "Edit8"}));
        // Captions are whole and clear of the fields beside them.
        for (QLabel* label : {form.Label1, form.Label2, form.Label3, form.Label4, form.Label5, form.Label6, form.Label7,
                              form.Label8, form.Label9})
            QVERIFY2(label->width() >= label->sizeHint().width(), qPrintable(label->text()));
        for (QLabel* rowOrResult : {form.Label2, form.Label3, form.Label6, form.Label7, form.Label8, form.Label9})
            QVERIFY2(rowOrResult->geometry().right() < 144, qPrintable(rowOrResult->text()));
    }
};

QTEST_MAIN(RiskRatiosFormTest)
#include "risk_ratios_form_test.moc"
