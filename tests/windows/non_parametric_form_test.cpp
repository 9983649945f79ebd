// SPDX-License-Identifier: GPL-3.0-or-later
#include <QLabel>
#include <QRadioButton>

#include "app/non_parametric_form.h"
#include "windows/window_test_support.h"

using namespace quillmark;

namespace {

// Every mode other than 1 or 2 falls through to RadioButton3, so a new mode needs a branch of its
// own here.
QRadioButton* ModeButton(TForm11& form, int mode) {
    return mode == 1 ? form.RadioButton1 : mode == 2 ? form.RadioButton2 : form.RadioButton3;
}

QStringList Texts(std::initializer_list<const QLineEdit*> fields) {
    QStringList texts;
    for (const QLineEdit* field : fields) texts << field->text();
    return texts;
}

}  // namespace

// Drives the form in a fixed order: choose the mode, fill the fields, call Tick(), compare the
// displayed texts. The mode has to come first, because switching it empties all five fields.
class NonParametricFormTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { PrepareWindowTests(); }

    // Qt Test runs the test of the same name once for each row; the column names and types here
    // must match its QFETCH calls.
    void eachModeShowsEtaSquaredAndD_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("statistic");
        QTest::addColumn<QString>("size");
        QTest::addColumn<QString>("second");
        QTest::addColumn<QString>("etaSquared");
        QTest::addColumn<QString>("d");
        // For U = 20 with groups of 10 and 12, the mean is 60 and the variance 10 * 12 * 23 / 12 =
        // 230, so z² = 1600 / 230 = 6.957 and η² = 6.957 / 22 = 0.3162. Then d = 2 * sqrt(η² / (1
        // - η²)) = 1.36.
        QTest::newRow("Mann-Whitney") << 1 << "20"
                                      << "10"
                                      << "12"
                                      << "0.316205561161041"
                                      << "1.36004090309143";
        // Edit3 is not read in the Wilcoxon mode, whatever it holds.
        QTest::newRow("Wilcoxon") << 2 << "50"
                                  << "20"
                                  << "abc"
                                  << "0.210801392793655"
                                  << "1.03365015983582";
        // The variance needs n(n + 1)(2n + 1) = 1024 * 1025 * 2049 = 2150630400, just above the
        // signed 32-bit limit of 2147483647; a wrapped product would change η².
        QTest::newRow("Wilcoxon, n past 32-bit products") << 2 << "200000"
                                                          << "1024"
                                                          << ""
                                                          << "0.042434073984623"
                                                          << "0.421020269393921";
        // Blanks around a number are accepted and "$1E" is read as hexadecimal 30, so η² = (8.5 -
        // 3 + 1) / (30 - 3) = 0.2407.
        QTest::newRow("Kruskal-Wallis") << 3 << " 8.5 "
                                        << "$1E"
                                        << "3"
                                        << "0.240740746259689"
                                        << "1.12618505954742";
    }

    void eachModeShowsEtaSquaredAndD() {
        QFETCH(int, mode);
        QFETCH(QString, statistic);
        QFETCH(QString, size);
        QFETCH(QString, second);
        QFETCH(QString, etaSquared);
        QFETCH(QString, d);
        ReportCapture reports;
        TForm11 form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        if (mode != 1) Click(ModeButton(form, mode));
        QVERIFY(ModeButton(form, mode)->isChecked());
        Type(form.Edit1, statistic);
        Type(form.Edit2, size);
        form.Edit3->setText(second);  // disabled in the Wilcoxon mode: set, not typed
        form.Tick();
        QCOMPARE(form.Edit4->text(), etaSquared);
        QCOMPARE(form.Edit5->text(), d);
        // Not even the "abc" of the Wilcoxon row may raise a message.
        QVERIFY(reports.messages.isEmpty());
    }

    void modeButtonsRecaptionEnableAndClear() {
        TForm11 form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        // Fills the two result fields as well, so that a mode switch which cleared only the inputs
        // would be caught.
        auto fillAll = [&] {
            for (QLineEdit* field : {form.Edit1, form.Edit2, form.Edit3, form.Edit4, form.Edit5}) field->setText("7");
        };
        auto captions = [&] { return QStringList{form.Label2->text(), form.Label3->text(), form.Label4->text()}; };
        const QStringList allEmpty{"", "", "", "", ""};
        const auto allFields = [&] { return Texts({form.Edit1, form.Edit2, form.Edit3, form.Edit4, form.Edit5}); };

        fillAll();
        Click(form.RadioButton1);  // already checked: nothing happens
        QCOMPARE(allFields(), (QStringList{"7", "7", "7", "7", "7"}));

        Click(form.RadioButton2);
        QCOMPARE(allFields(), allEmpty);
        QCOMPARE(captions(),
                 (QStringList{"Test statistic W value:", "Total sample size (n):", "Sample size for group 2 (n2):"}));
        QVERIFY(!form.Label4->isEnabled());
        QVERIFY(!form.Edit3->isEnabled());

        fillAll();
        Click(form.RadioButton3);
        QCOMPARE(allFields(), allEmpty);
        QCOMPARE(captions(),
                 (QStringList{"Test statistic H value:", "Total sample size (n):", "Number of groups (k):"}));
        QVERIFY(form.Label4->isEnabled());
        QVERIFY(form.Edit3->isEnabled());

        Click(form.RadioButton2);  // Label4 keeps the caption of the mode before
        QCOMPARE(form.Label4->text(), QString("Number of groups (k):"));

        // Without this refill the fields would still be empty from the last switch, and the check
        // for clearing would prove nothing.
        fillAll();
        Click(form.RadioButton1);
        QCOMPARE(allFields(), allEmpty);
        QCOMPARE(
            captions(),
            (QStringList{"Test statistic U value:", "Sample size for group 1 (n1):", "Sample size for group 2 (n2):"}));
        QVERIFY(form.Label4->isEnabled());
        QVERIFY(form.Edit3->isEnabled());
    }

    // η2 stands even when d cannot be formed from it; a d of earlier inputs
    // must not stay beside it.
    void dFailsAloneAndIsBlanked() {
        ReportCapture reports;
        TForm11 form;
        Click(form.RadioButton3);
        Type(form.Edit1, "12");
        Type(form.Edit2, "40");
        Type(form.Edit3, "4");
        // η² = (12 - 4 + 1) / (40 - 4) = 0.25 and d = 2 * sqrt(0.25 / 0.75) = 1.1547. This d has
        // to be on show first, or the next tick would have nothing to blank.
        form.Tick();
        QCOMPARE(Texts({form.Edit4, form.Edit5}), (QStringList{"0.25", "1.15470051765442"}));

        // Now η² = (29 - 3 + 1) / (30 - 3) = 1, so 1 - η² is 0 and d would divide by zero.
        Type(form.Edit2, "30");
        Type(form.Edit3, "3");
        Type(form.Edit1, "29");
        form.Tick();
        QCOMPARE(Texts({form.Edit4, form.Edit5}), (QStringList{"1", ""}));
        // η² = 38 / 27 = 1.407 is shown without being capped at 1; 1 - η² is negative, so d has no
        // real square root.
        Type(form.Edit1, "40");
        form.Tick();
        QCOMPARE(Texts({form.Edit4, form.Edit5}), (QStringList{"1.40740740299225", ""}));
        QVERIFY(reports.messages.isEmpty());
    }
};

QTEST_MAIN(NonParametricFormTest)
#include "non_parametric_form_test.moc"
