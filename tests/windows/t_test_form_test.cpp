// SPDX-License-Identifier: GPL-3.0-or-later
#include <QLabel>
#include <QRadioButton>

#include "app/t_test_form.h"
#include "windows/window_test_support.h"

using namespace quillmark;

class TTestFormTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { PrepareWindowTests(); }

    void startsInTheDependentModeWithTheDesignedControls() {
        TForm8 form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QCOMPARE(form.Panel1->size(), QSize(406, 397));
        QVERIFY(form.RadioButton1->isChecked());
        QCOMPARE(form.Label2->text(), QString("Sample size of  group 1 (n1):"));
        QCOMPARE(form.Label4->text(), QString("Between-group correlation (r):"));
        QVERIFY(!form.Label3->isEnabled());
        QVERIFY(!form.Edit3->isEnabled());
        QVERIFY(form.Edit4->isEnabled());
        QVERIFY(form.Edit5->isReadOnly());
        QCOMPARE(form.Edit1->geometry(), QRect(48, 176, 137, 21));
        QCOMPARE(form.Edit5->geometry(), QRect(48, 343, 137, 19));
        QCOMPARE(form.Label5->palette().color(QPalette::WindowText), QColor(0, 0, 128));
        QCOMPARE(FocusChainFrom(form.RadioButton1, 7),
                 (QStringList{"RadioButton1", "RadioButton2", "Edit1", "Edit2", "Edit3", "Edit4", "Edit5"}));
        for (QLabel* label : {form.Label1, form.Label2, form.Label3, form.Label4, form.Label5, form.Label6})
            QVERIFY2(label->width() >= label->sizeHint().width(), qPrintable(label->objectName()));
        QVERIFY(form.Label7->height() >= form.Label7->heightForWidth(form.Label7->width()));
    }

    void eachModeReadsOnlyItsOwnFields() {
        TForm8 form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        Type(form.Edit1, "2.5");
        Type(form.Edit2, "20");
        Type(form.Edit4, "0.5");
        form.Edit3->setText("abc");  // disabled and not read
        form.Tick();
        QCOMPARE(form.Edit5->text(), QString("0.55901700258255"));

        Click(form.RadioButton2);
        QVERIFY(form.RadioButton2->isChecked());
        Type(form.Edit1, "2.5");
        Type(form.Edit2, "20");
        Type(form.Edit3, "25");
        form.Edit4->setText("abc");  // disabled and not read
        form.Tick();
        QCOMPARE(form.Edit5->text(), QString("0.75"));

        // Sizes whose product leaves the 32-bit range still give the right d.
        Type(form.Edit2, "50000");
        Type(form.Edit3, "50000");
        form.Tick();
        QCOMPARE(form.Edit5->text(), QString("0.0158113874495029"));
    }

    void modeButtonsSwitchFieldsAndClearTheInputs() {
        TForm8 form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        const auto fill = [&] {
            form.Edit1->setText("2");
            form.Edit2->setText("10");
            form.Edit3->setText("10");
            form.Edit4->setText("0");
            form.Tick();
        };
        const auto inputsEmpty = [&] {
            for (QLineEdit* field : {form.Edit1, form.Edit2, form.Edit3, form.Edit4})
                if (!field->text().isEmpty()) return false;
            return true;
        };
        fill();
        QVERIFY(!form.Edit5->text().isEmpty());

        Click(form.RadioButton2);
        QVERIFY(inputsEmpty());
        QVERIFY(!form.Edit5->text().isEmpty());  // the handler leaves the result to the next tick
        form.Tick();
        QCOMPARE(form.Edit5->text(), QString());
        QVERIFY(form.Label3->isEnabled());
        QVERIFY(form.Edit3->isEnabled());
        QVERIFY(!form.Edit4->isEnabled());
        QVERIFY(form.Label4->isEnabled());  // stays enabled in both modes

        fill();
        Click(form.RadioButton2);  // already checked: nothing happens
        QCOMPARE(form.Edit1->text(), QString("2"));

        Click(form.RadioButton1);
        QVERIFY(inputsEmpty());
        QVERIFY(!form.Label3->isEnabled());
        QVERIFY(!form.Edit3->isEnabled());
        QVERIFY(form.Edit4->isEnabled());
        QVERIFY(form.Label4->isEnabled());
    }

    void everyFailureBlanksTheResultWithoutAReport_data() {
        QTest::addColumn<bool>("dependent");
        QTest::addColumn<QString>("t");
        QTest::addColumn<QString>("n1");
        QTest::addColumn<QString>("third");  // r or n2
        QTest::newRow("n1 zero") << true << "2.5"
                                 << "0"
                                 << "0.5";
        QTest::newRow("n1 zero, r one") << true << "2.5"
                                        << "0"
                                        << "1";
        QTest::newRow("r above one") << true << "2.5"
                                     << "20"
                                     << "1.5";
        QTest::newRow("n1 not whole") << true << "2.5"
                                      << "20.0"
                                      << "0.5";
        QTest::newRow("t beyond single") << true << "1e39"
                                         << "20"
                                         << "0.5";
        QTest::newRow("r missing") << true << "2.5"
                                   << "20"
                                   << "";
        QTest::newRow("n2 zero") << false << "2.5"
                                 << "20"
                                 << "0";
        QTest::newRow("negative quotient") << false << "2.5"
                                           << "-3"
                                           << "5";
        QTest::newRow("n2 not whole") << false << "2.5"
                                      << "20"
                                      << "20.5";
    }

    void everyFailureBlanksTheResultWithoutAReport() {
        QFETCH(bool, dependent);
        QFETCH(QString, t);
        QFETCH(QString, n1);
        QFETCH(QString, third);
        ReportCapture reports;
        TForm8 form;
        if (!dependent) form.RadioButton2->setChecked(true);
        QLineEdit* thirdField = dependent ? form.Edit4 : form.Edit3;
        form.Edit1->setText("2.5");
        form.Edit2->setText("20");
        thirdField->setText(dependent ? "0.5" : "25");
        form.Tick();
        QVERIFY(!form.Edit5->text().isEmpty());
        form.Edit1->setText(t);
        form.Edit2->setText(n1);
        thirdField->setText(third);
        form.Tick();
        QCOMPARE(form.Edit5->text(), QString());
        QCOMPARE(reports.messages, QStringList());
    }
};

QTEST_MAIN(TTestFormTest)
#include "t_test_form_test.moc"
