// SPDX-License-Identifier: GPL-3.0-or-later
#include <QLabel>
#include <QSignalSpy>

#include "app/anova_groups_i_form.h"
#include "windows/window_test_support.h"

using namespace quillmark;

namespace {

// Drives a TForm7 window through clicks and typed text and compares what its fields show after a
// tick. Enter fills the four inputs and calls Tick itself, so results are there at once without
// waiting for a timer; Texts then reads the whole window in one list. Each test builds its own
// form, so no state passes between tests or data rows.
void Enter(TForm7& form, const QString& mmax, const QString& mmin, const QString& s, const QString& k) {
    Type(form.Edit1, mmax);
    Type(form.Edit2, mmin);
    Type(form.Edit3, s);
    Type(form.Edit6, k);
    form.Tick();
}

// The four inputs come first, in the order Enter takes them, then the results Edit4 and Edit5.
QStringList Texts(const TForm7& form) {
    return {form.Edit1->text(), form.Edit2->text(), form.Edit3->text(),
            form.Edit6->text(), form.Edit4->text(), form.Edit5->text()};
}

}  // namespace

class AnovaGroupsIFormTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { PrepareWindowTests(); }

    void eachPatternShowsItsF_data() {
        QTest::addColumn<int>("button");
        QTest::addColumn<QString>("k");
        QTest::addColumn<QString>("f");
        // With d = (25.4 - 21.9) / 6.2 = 0.5645, this pattern gives d * sqrt(1 / (2k)): 0.5645 *
        // sqrt(1/8) = 0.1996.
        QTest::newRow("minimum") << 1 << "4"
                                 << "0.19958658516407";
        // d / 2 * sqrt((k + 1) / (3(k - 1))): 0.2823 * sqrt(5/9) = 0.2104.
        QTest::newRow("intermediate") << 2 << "4"
                                      << "0.210382744669914";
        // An even k gives d / 2 = 0.2823, whatever its size; an odd one needs the next row's
        // formula, d * sqrt(k * k - 1) / (2k) = 0.5645 * sqrt(24) / 10 = 0.2766.
        QTest::newRow("maximum, k even") << 3 << "4"
                                         << "0.282258063554764";
        QTest::newRow("maximum, k odd") << 3 << "5"
                                        << "0.276555299758911";
    }
    void eachPatternShowsItsF() {
        QFETCH(int, button);
        QFETCH(QString, k);
        QFETCH(QString, f);
        TForm7 form;
        QRadioButton* buttons[] = {form.RadioButton1, form.RadioButton2, form.RadioButton3};
        Click(buttons[button - 1]);
        QVERIFY(buttons[button - 1]->isChecked());
        Enter(form, "25.4", "21.9", "6.2", k);
        QCOMPARE(form.Edit4->text(), f);
        // Edit5 is d itself, so it is the same for every pattern and every k.
        QCOMPARE(form.Edit5->text(), QString("0.564516127109528"));
    }

    void anotherPatternEmptiesEveryFieldAndTheCheckedOneNothing() {
        TForm7 form;
        Enter(form, "12", "10", "4", "4");
        QCOMPARE(Texts(form), (QStringList{"12", "10", "4", "4", "0.176776692271233", "0.5"}));
        Click(form.RadioButton1);  // already checked
        QCOMPARE(Texts(form), (QStringList{"12", "10", "4", "4", "0.176776692271233", "0.5"}));

        // The spy starts after the typing, so it counts just the change made by the switch of
        // pattern.
        QSignalSpy cleared(form.Edit1, &QLineEdit::textChanged);
        Click(form.RadioButton3);
        QCOMPARE(Texts(form), QStringList(6, QString()));
        QCOMPARE(cleared.count(), 1);
        QVERIFY(!form.Edit1->isUndoAvailable());  // emptied by the program, not undone by Ctrl+Z
        QVERIFY(form.RadioButton3->isChecked() && !form.RadioButton1->isChecked());
        for (QWidget* control : form.Panel1->findChildren<QWidget*>()) QVERIFY(control->isEnabled());
        QCOMPARE(form.Label2->text(), QString("Dstribution of means:"));

        // The same means with an odd k under the new pattern: 0.5 * sqrt(24) / 10 = 0.2449.
        Enter(form, "12", "10", "4", "5");
        QCOMPARE(form.Edit4->text(), QString("0.244948968291283"));
        Click(form.RadioButton3);
        QCOMPARE(form.Edit4->text(), QString("0.244948968291283"));
    }

    void typedResultsAreReplacedAtTheNextTick() {
        TForm7 form;
        Enter(form, "12", "10", "4", "4");
        QVERIFY(!form.Edit4->isReadOnly() && !form.Edit5->isReadOnly());
        // The result fields accept typing, but what is typed there lasts only until Tick writes
        // both again from the unchanged inputs.
        Type(form.Edit4, "typed");
        Type(form.Edit5, "9");
        QCOMPARE(form.Edit4->text(), QString("typed"));
        form.Tick();
        QCOMPARE(form.Edit4->text(), QString("0.176776692271233"));
        QCOMPARE(form.Edit5->text(), QString("0.5"));
    }
};

QTEST_MAIN(AnovaGroupsIFormTest)
#include "anova_groups_i_form_test.moc"
