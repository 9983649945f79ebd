// SPDX-License-Identifier: GPL-3.0-or-later
#include <QLabel>
#include <QRadioButton>

#include "app/t_test_form.h"
#include "windows/window_test_support.h"

using namespace quillmark;

// Drives TForm8 through its widgets and compares Edit5 with exact texts. Both tests show the form
// and wait until it is exposed, because Click aims a mouse event at a point inside the button. A
// change of mode swaps the enabled fields and empties the inputs, but the result moves only in
// Tick, so a new value in Edit5 is checked after a tick.
class TTestFormTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { PrepareWindowTests(); }

    void eachModeReadsOnlyItsOwnFields() {
        TForm8 form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        Type(form.Edit1, "2.5");
        Type(form.Edit2, "20");
        Type(form.Edit4, "0.5");
        // Typed keys would not reach a disabled field, so setText plants the junk.
        form.Edit3->setText("abc");  // disabled and not read
        form.Tick();
        // 2.5 * sqrt(2 * (1 - 0.5) / 20) = 0.559017; the later digits carry single-precision
        // rounding.
        QCOMPARE(form.Edit5->text(), QString("0.55901700258255"));

        Click(form.RadioButton2);
        QVERIFY(form.RadioButton2->isChecked());
        Type(form.Edit1, "2.5");
        Type(form.Edit2, "20");
        Type(form.Edit3, "25");
        form.Edit4->setText("abc");  // disabled and not read
        form.Tick();
        // 2.5 * sqrt((20 + 25) / (20 * 25)) = 2.5 * 0.3.
        QCOMPARE(form.Edit5->text(), QString("0.75"));

        // Sizes whose product leaves the 32-bit range still give the right d.
        Type(form.Edit2, "50000");
        // 50000 * 50000 = 2,500,000,000, above the signed limit of 2,147,483,647.
        Type(form.Edit3, "50000");
        form.Tick();
        QCOMPARE(form.Edit5->text(), QString("0.0158113874495029"));
    }

    void modeButtonsSwitchFieldsAndClearTheInputs() {
        TForm8 form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        // Sets all four inputs, the disabled one too, to values that compute in either mode.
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
        // Edit1 would be empty if the second click had run the handler again.
        QCOMPARE(form.Edit1->text(), QString("2"));

        Click(form.RadioButton1);
        QVERIFY(inputsEmpty());
        QVERIFY(!form.Label3->isEnabled());
        QVERIFY(!form.Edit3->isEnabled());
        QVERIFY(form.Edit4->isEnabled());
        QVERIFY(form.Label4->isEnabled());
    }
};

QTEST_MAIN(TTestFormTest)
#include "t_test_form_test.moc"
