// SPDX-License-Identifier: GPL-3.0-or-later
#include <QLabel>
#include <QRadioButton>

#include "app/two_groups_form.h"
#include "windows/window_test_support.h"

using namespace quillmark;

namespace {

QStringList Results(const TForm2& form) {
    return {form.Edit6->text(),  form.Edit11->text(), form.Edit12->text(), form.Edit13->text(),
            form.Edit14->text(), form.Edit7->text(),  form.Edit8->text()};
}

const QStringList kNoResults{"", "", "", "", "", "", ""};

// m1 = 10, s1 = 2, m2 = 12, s2 = 2, n = 40.
const QStringList kEqualExample{"1", "0.342595993280411", "1.65740400671959", "0.446573157608509", "1.55342684239149",
                                "1", "0.760250091552734"};

void TypeGroups(TForm2& form, const char* m1, const char* s1, const char* m2, const char* s2) {
    Type(form.Edit1, m1);
    Type(form.Edit2, s1);
    Type(form.Edit3, m2);
    Type(form.Edit4, s2);
}

// The result fields one tick writes, in the order it writes them.
QStringList WrittenByATick(TForm2& form) {
    QStringList written;
    QObject connections;
    for (QLineEdit* field : {form.Edit6, form.Edit7, form.Edit8, form.Edit11, form.Edit12, form.Edit13, form.Edit14})
        QObject::connect(field, &QLineEdit::textChanged, &connections,
                         [&written, field] { written << field->objectName(); });
    form.Tick();
    return written;
}

}  // namespace

class TwoGroupsFormTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { PrepareWindowTests(); }

    void bothModesShowTheirResults() {
        TForm2 form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        TypeGroups(form, "10", "2", "12", "2");
        Type(form.Edit5, "40");
        form.Tick();
        QCOMPARE(Results(form), kEqualExample);

        Click(form.RadioButton2);
        Type(form.Edit9, "30");
        Type(form.Edit10, "20");
        TypeGroups(form, "5.2", "1.3", "6.1", "1.5");
        form.Tick();
        QCOMPARE(Results(form),
                 (QStringList{"0.641223549842834", "0.0616299688816071", "1.22081713080406", "0.153300382196903",
                              "1.12914671748877", "0.640709161758423", "0.674876093864441"}));
    }

    void switchingModesEnablesRelabelsAndClears() {
        TForm2 form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        // The stored state: equal sizes, n1 and n2 greyed.
        QVERIFY(form.RadioButton1->isChecked());
        QVERIFY(form.Edit5->isEnabled() && form.Label6->isEnabled());
        QVERIFY(!form.Edit9->isEnabled() && !form.Edit10->isEnabled());
        QVERIFY(!form.Label10->isEnabled() && !form.Label11->isEnabled());
        QCOMPARE(form.Label8->text(), QString("Glass effect size \u0394:"));

        TypeGroups(form, "10", "2", "12", "2");
        Type(form.Edit5, "40");
        form.Tick();
        // Texts left in n1 and n2 from earlier stay when their mode comes back.
        form.Edit9->setText("20");
        form.Edit10->setText("20");

        Click(form.RadioButton2);
        QVERIFY(form.RadioButton2->isChecked() && !form.RadioButton1->isChecked());
        QVERIFY(!form.Edit5->isEnabled() && !form.Label6->isEnabled());
        QVERIFY(form.Edit9->isEnabled() && form.Edit10->isEnabled());
        QVERIFY(form.Label10->isEnabled() && form.Label11->isEnabled());
        QCOMPARE(form.Label8->text(), QString("Hedges' effect size g:"));
        for (QLineEdit* cleared : {form.Edit1, form.Edit2, form.Edit3, form.Edit4, form.Edit5})
            QCOMPARE(cleared->text(), QString());
        QCOMPARE(form.Edit9->text(), QString("20"));
        QCOMPARE(form.Edit10->text(), QString("20"));
        QCOMPARE(Results(form), kEqualExample);  // the handler leaves results to the tick
        form.Tick();
        QCOMPARE(Results(form), kNoResults);

        // Clicking the checked button again runs nothing.
        TypeGroups(form, "10", "2", "12", "2");
        Click(form.RadioButton2);
        QCOMPARE(form.Edit1->text(), QString("10"));
        QCOMPARE(form.Label8->text(), QString("Hedges' effect size g:"));

        Click(form.RadioButton1);
        QVERIFY(form.Edit5->isEnabled() && !form.Edit9->isEnabled() && !form.Label10->isEnabled());
        QCOMPARE(form.Label8->text(), QString("Glass effect size \u0394:"));
        for (QLineEdit* cleared : {form.Edit1, form.Edit2, form.Edit3, form.Edit4, form.Edit9, form.Edit10})
            QCOMPARE(cleared->text(), QString());
        QCOMPARE(form.Edit5->text(), QString());  // cleared on the way out, not refilled
    }

    void onlyTheCurrentModesFieldsAreRead() {
        TForm2 form;
        TypeGroups(form, "10", "2", "12", "2");
        form.Edit9->setText("abc");
        form.Edit10->setText("abc");
        form.Tick();
        QCOMPARE(Results(form), kNoResults);  // n empty
        form.Edit5->setText("40");
        form.Tick();
        QCOMPARE(Results(form), kEqualExample);  // junk in n1 and n2 does not matter

        form.RadioButton2->setChecked(true);
        form.Edit5->setText("abc");
        form.Edit9->setText("20");
        form.Edit10->setText("20");
        TypeGroups(form, "10", "2", "12", "2");
        form.Tick();
        QCOMPARE(form.Edit7->text(), QString("0.980132460594177"));
    }

    // Results are shown d, the four bounds, e2, CLES, but cleared in field
    // order, which puts e2 and CLES before the bounds.
    void theTickShowsAndClearsInItsOwnOrders() {
        TForm2 form;
        TypeGroups(form, "10", "2", "12", "2");
        Type(form.Edit5, "40");
        QCOMPARE(WrittenByATick(form),
                 (QStringList{"Edit6", "Edit11", "Edit12", "Edit13", "Edit14", "Edit7", "Edit8"}));
        Type(form.Edit2, "x");
        QCOMPARE(WrittenByATick(form),
                 (QStringList{"Edit6", "Edit7", "Edit8", "Edit11", "Edit12", "Edit13", "Edit14"}));
    }

    // s2 = 0 faults in the equal mode (the failures table); the same inputs in
    // the other mode only make Hedges' g from sp, which is not 0.
    void aZeroS2InTheDifferentModeStillGivesD() {
        ReportCapture reports;
        TForm2 form;
        form.RadioButton2->setChecked(true);
        TypeGroups(form, "10", "2", "12", "0");
        Type(form.Edit9, "20");
        Type(form.Edit10, "20");
        form.Tick();
        QCOMPARE(form.Edit6->text(), QString("1.41421353816986"));
        QCOMPARE(reports.messages, QStringList());
    }
};

QTEST_MAIN(TwoGroupsFormTest)
#include "two_groups_form_test.moc"
