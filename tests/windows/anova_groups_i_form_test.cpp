// SPDX-License-Identifier: GPL-3.0-or-later
#include <QLabel>
#include <QSignalSpy>

#include "app/anova_groups_i_form.h"
#include "windows/window_test_support.h"

using namespace quillmark;

namespace {

void Enter(TForm7& form, const QString& mmax, const QString& mmin, const QString& s, const QString& k) {
    Type(form.Edit1, mmax);
    Type(form.Edit2, mmin);
    Type(form.Edit3, s);
    Type(form.Edit6, k);
    form.Tick();
}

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
        QTest::newRow("minimum") << 1 << "4"
                                 << "0.19958658516407";
        QTest::newRow("intermediate") << 2 << "4"
                                      << "0.210382744669914";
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
        QCOMPARE(form.Edit5->text(), QString("0.564516127109528"));
    }

    void anotherPatternEmptiesEveryFieldAndTheCheckedOneNothing() {
        TForm7 form;
        Enter(form, "12", "10", "4", "4");
        QCOMPARE(Texts(form), (QStringList{"12", "10", "4", "4", "0.176776692271233", "0.5"}));
        Click(form.RadioButton1);  // already checked
        QCOMPARE(Texts(form), (QStringList{"12", "10", "4", "4", "0.176776692271233", "0.5"}));

        QSignalSpy cleared(form.Edit1, &QLineEdit::textChanged);
        Click(form.RadioButton3);
        QCOMPARE(Texts(form), QStringList(6, QString()));
        QCOMPARE(cleared.count(), 1);
        QVERIFY(!form.Edit1->isUndoAvailable());  // emptied by the program, not undone by Ctrl+Z
        QVERIFY(form.RadioButton3->isChecked() && !form.RadioButton1->isChecked());
        for (QWidget* control : form.Panel1->findChildren<QWidget*>()) QVERIFY(control->isEnabled());
        QCOMPARE(form.Label2->text(), QString("Dstribution of means:"));

        Enter(form, "12", "10", "4", "5");
        QCOMPARE(form.Edit4->text(), QString("0.244948968291283"));
        Click(form.RadioButton3);
        QCOMPARE(form.Edit4->text(), QString("0.244948968291283"));
    }

    void aReadingFailureBlanksBothResults_data() {
        QTest::addColumn<QString>("mmax");
        QTest::addColumn<QString>("s");
        QTest::addColumn<QString>("k");
        QTest::newRow("mmax empty") << ""
                                    << "4"
                                    << "4";
        QTest::newRow("s not a number") << "12"
                                        << "four"
                                        << "4";
        QTest::newRow("mmax beyond single") << "4e38"
                                            << "4"
                                            << "4";
        QTest::newRow("k with a fraction") << "12"
                                           << "4"
                                           << "4.0";
    }
    void aReadingFailureBlanksBothResults() {
        QFETCH(QString, mmax);
        QFETCH(QString, s);
        QFETCH(QString, k);
        ReportCapture reports;
        TForm7 form;
        Enter(form, "12", "10", "4", "4");
        QCOMPARE(form.Edit5->text(), QString("0.5"));
        Enter(form, mmax, "10", s, k);
        QCOMPARE(form.Edit4->text(), QString());
        QCOMPARE(form.Edit5->text(), QString());
        QCOMPARE(reports.messages, QStringList());
    }

    void aFaultIsReportedAndBothResultsKeepTheirText() {
        ReportCapture reports;
        TForm7 form;
        Click(form.RadioButton2);
        Enter(form, "12", "10", "4", "4");
        QCOMPARE(form.Edit4->text(), QString("0.186338990926743"));
        // d is computable here, yet neither result is written: f fails first.
        Enter(form, "14", "10", "4", "1");
        QCOMPARE(reports.messages, QStringList{"Floating point division by zero."});
        QCOMPARE(form.Edit4->text(), QString("0.186338990926743"));
        QCOMPARE(form.Edit5->text(), QString("0.5"));
        Enter(form, "12", "12", "0", "4");
        QCOMPARE(reports.messages.last(), QString("Invalid floating point operation."));
        QCOMPARE(form.Edit5->text(), QString("0.5"));
    }

    void typedResultsAreReplacedAtTheNextTick() {
        TForm7 form;
        Enter(form, "12", "10", "4", "4");
        QVERIFY(!form.Edit4->isReadOnly() && !form.Edit5->isReadOnly());
        Type(form.Edit4, "typed");
        Type(form.Edit5, "9");
        QCOMPARE(form.Edit4->text(), QString("typed"));
        form.Tick();
        QCOMPARE(form.Edit4->text(), QString("0.176776692271233"));
        QCOMPARE(form.Edit5->text(), QString("0.5"));
    }

    void layoutAndTabOrder() {
        TForm7 form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QCOMPARE(form.size(), QSize(461, 409));
        QVERIFY(form.RadioButton1->isChecked());
        QCOMPARE(form.Edit6->geometry(), QRect(184, 272, 121, 21));
        QCOMPARE(form.Edit4->geometry(), QRect(184, 312, 121, 19));
        QCOMPARE(form.Edit4->palette().color(QPalette::Base), QColor(0, 255, 255));
        for (QLabel* label : {form.Label1, form.Label6, form.Label7})
            QCOMPARE(label->palette().color(QPalette::WindowText), QColor(0, 0, 128));
        // Tab reaches only the checked mode button, then the fields: k, an
        // input, after both results.
        QCOMPARE(form.RadioButton1->nextInFocusChain(), form.RadioButton2);
        QCOMPARE(form.RadioButton2->nextInFocusChain(), form.RadioButton3);
        QCOMPARE(TabOrderFrom(form.RadioButton1, 7),
                 (QStringList{"RadioButton1", "Edit1", "Edit2", "Edit3", "Edit4", "Edit5", "Edit6"}));
        QCOMPARE(OverlappingControls(form.Panel1), QStringList());
        for (QLabel* label :
             {form.Label1, form.Label2, form.Label3, form.Label4, form.Label8, form.Label6, form.Label7})
            QVERIFY2(label->width() >= label->sizeHint().width(), qPrintable(label->objectName()));
        // The title is designed on one line: it widens instead of wrapping.
        QVERIFY(form.Label1->height() < 2 * form.Label1->fontMetrics().height());
        QVERIFY(form.Label5->height() >= form.Label5->heightForWidth(form.Label5->width()));
    }
};

QTEST_MAIN(AnovaGroupsIFormTest)
#include "anova_groups_i_form_test.moc"
