// SPDX-License-Identifier: GPL-3.0-or-later
#include <QLabel>

#include "app/anova_two_groups_form.h"
#include "windows/window_test_support.h"

using namespace quillmark;

namespace {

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

    void inputsShowDOrBlankIt_data() {
        QTest::addColumn<QString>("f");
        QTest::addColumn<QString>("n1");
        QTest::addColumn<QString>("n2");
        QTest::addColumn<QString>("d");
        QTest::newRow("worked example") << "2.37"
                                        << "20"
                                        << "25"
                                        << "0.472462624311447";
        QTest::newRow("F zero") << "0"
                                << "10"
                                << "10"
                                << "0";
        QTest::newRow("product beyond 32 bits") << "4"
                                                << "50000"
                                                << "50000"
                                                << "0.012649237178266";
        QTest::newRow("hexadecimal size") << "4"
                                          << "$A"
                                          << "10"
                                          << "0.942809045314789";
        QTest::newRow("F empty") << ""
                                 << "10"
                                 << "10"
                                 << "";
        QTest::newRow("F not a number") << "4,5"
                                        << "10"
                                        << "10"
                                        << "";
        QTest::newRow("F beyond single") << "1e39"
                                         << "10"
                                         << "10"
                                         << "";
        QTest::newRow("size with a fraction") << "4"
                                              << "10.0"
                                              << "10"
                                              << "";
        QTest::newRow("size beyond 32 bits") << "4"
                                             << "10"
                                             << "2147483648"
                                             << "";
    }
    void inputsShowDOrBlankIt() {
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

    void aFaultIsReportedAndDKeepsItsText() {
        ReportCapture reports;
        TForm6 form;
        Enter(form, "6.5", "12", "15");
        QCOMPARE(form.Edit4->text(), QString("1.02615785598755"));
        Enter(form, "6.5", "1", "1");
        QCOMPARE(reports.messages, QStringList{"Floating point division by zero."});
        QCOMPARE(form.Edit4->text(), QString("1.02615785598755"));
        Enter(form, "-6.5", "12", "15");
        QCOMPARE(reports.messages.last(), QString("Invalid floating point operation."));
        QCOMPARE(form.Edit4->text(), QString("1.02615785598755"));
        // A reading failure after a fault still blanks d.
        Enter(form, "-6.5", "", "15");
        QCOMPARE(form.Edit4->text(), QString());
        QCOMPARE(reports.messages.size(), 2);
    }

    void layoutAndTabOrder() {
        TForm6 form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QCOMPARE(form.size(), QSize(263, 325));
        QCOMPARE(form.Edit1->geometry(), QRect(48, 96, 169, 21));
        QCOMPARE(form.Edit4->geometry(), QRect(48, 268, 169, 19));
        QVERIFY(form.Edit4->isReadOnly());
        QCOMPARE(form.Label4->palette().color(QPalette::WindowText), QColor(0, 0, 128));
        QCOMPARE(form.Label5->palette().color(QPalette::WindowText), QColor(0, 0, 128));
        // The result comes right after F.
        QCOMPARE(TabOrderFrom(form.Edit1, 4), (QStringList{"Edit1", "Edit4", "Edit2", "Edit3"}));
        QCOMPARE(OverlappingControls(form.Panel1), QStringList());
        for (QLabel* label : {form.Label1, form.Label2, form.Label3, form.Label4})
            QVERIFY2(label->width() >= label->sizeHint().width(), qPrintable(label->objectName()));
    }
};

QTEST_MAIN(AnovaTwoGroupsFormTest)
#include "anova_two_groups_form_test.moc"
