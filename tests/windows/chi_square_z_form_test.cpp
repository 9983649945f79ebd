// SPDX-License-Identifier: GPL-3.0-or-later
#include <QLabel>
#include <QRadioButton>

#include "app/chi_square_z_form.h"
#include "windows/window_test_support.h"

using namespace quillmark;

// Checks the three modes of a TForm9 window: which fields each enables, how it captions them,
// which inputs it reads and which results it writes. The table test enters every mode from another
// one with all fields filled, then looks at the emptied fields, the states and captions, and last
// at the results of one tick. Mode maps the table's number to a button, and EnabledStates packs
// the states into a string to compare with the row.
class ChiSquareZFormTest : public QObject {
    Q_OBJECT

private:
    static QRadioButton* Mode(TForm9& form, int mode) {
        return mode == 1 ? form.RadioButton1 : mode == 2 ? form.RadioButton2 : form.RadioButton3;
    }

    // Enabled (1) or disabled (0) for Label2, Edit1, Label3, Edit2, Label5, Edit4, Label6, Edit5.
    static QString EnabledStates(TForm9& form) {
        QString states;
        for (QWidget* w : std::initializer_list<QWidget*>{form.Label2, form.Edit1, form.Label3, form.Edit2, form.Label5,
                                                          form.Edit4, form.Label6, form.Edit5})
            states += w->isEnabled() ? '1' : '0';
        return states;
    }

private slots:
    void initTestCase() { PrepareWindowTests(); }

    void eachModeSetsItsFieldsAndReadsOnlyThem_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("enabled");
        QTest::addColumn<QStringList>("captions");  // Label3, Label5, Label4
        QTest::addColumn<QStringList>("inputs");    // Edit1, Edit2, Edit4; "abc" where not read
        QTest::addColumn<QString>("first");         // Edit3
        QTest::addColumn<QString>("etaSquared");    // Edit5
        // Eta squared is 3.84 / 100 = 0.0384 and d is 2 * sqrt(3.84 / (100 - 3.84)) = 0.3997.
        // Edit2 is disabled here, and its "abc" would make the tick fail if it were read.
        QTest::newRow("2x2") << 1 << "11001111" << QStringList{"z-value (z):", "Sample size (n):", "Effect size d:"}
                             << QStringList{"3.84", "abc", "100"} << "0.399667084217072"
                             << "0.0384000018239021";
        // sqrt(12 / 2) = 2.4495, where 2 is one less than the 3 in Edit2. Edit5 is disabled and
        // stays empty.
        QTest::newRow("RxC") << 2 << "11111100" << QStringList{"No. rows (R):", "No. columns (C):", "Effect size r:"}
                             << QStringList{"12", "3", "4"} << "2.44948983192444"
                             << "";
        // d keeps the sign of z: 2 * -2.5 / sqrt(50 - 6.25) = -0.7559, while eta squared is 6.25 /
        // 50 = 0.125.
        QTest::newRow("z") << 3 << "00111111" << QStringList{"z-value (z):", "Sample size (n):", "Effect size d:"}
                           << QStringList{"abc", "-2.5", "50"} << "-0.755928933620453"
                           << "0.125";
    }

    void eachModeSetsItsFieldsAndReadsOnlyThem() {
        QFETCH(int, mode);
        QFETCH(QString, enabled);
        QFETCH(QStringList, captions);
        QFETCH(QStringList, inputs);
        QFETCH(QString, first);
        QFETCH(QString, etaSquared);
        TForm9 form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        // Start from another mode, with every field holding text.
        Click(Mode(form, mode == 3 ? 1 : 3));
        // Modes 1 and 3 share their captions, so mode 1 is entered from mode 2; otherwise captions
        // that failed to change would go unnoticed.
        if (mode == 1) Click(form.RadioButton2);
        // Filled after the clicks above, since a change of mode would empty the fields again.
        for (QLineEdit* field : {form.Edit1, form.Edit2, form.Edit3, form.Edit4, form.Edit5}) field->setText("9");

        Click(Mode(form, mode));
        QVERIFY(Mode(form, mode)->isChecked());
        for (QLineEdit* field : {form.Edit1, form.Edit2, form.Edit3, form.Edit4, form.Edit5})
            QVERIFY2(field->text().isEmpty(), qPrintable(field->objectName()));
        QCOMPARE(EnabledStates(form), enabled);
        QCOMPARE((QStringList{form.Label3->text(), form.Label5->text(), form.Label4->text()}), captions);
        // The captions differ in length between modes, so each label must be at least as wide as
        // its present text needs, or the text would be cut off.
        for (QLabel* label : {form.Label3, form.Label5, form.Label4})
            QVERIFY2(label->width() >= label->sizeHint().width(), qPrintable(label->objectName()));

        // setText also reaches a disabled field, which is how "abc" gets into the one that must
        // not be read.
        form.Edit1->setText(inputs[0]);
        form.Edit2->setText(inputs[1]);
        form.Edit4->setText(inputs[2]);
        form.Tick();
        QCOMPARE(form.Edit3->text(), first);
        QCOMPARE(form.Edit5->text(), etaSquared);

        // The inputs are filled again so that a wrongly repeated mode change would show as an
        // emptied Edit1.
        for (QLineEdit* field : {form.Edit1, form.Edit2, form.Edit4}) field->setText("1");
        Click(Mode(form, mode));  // already checked: nothing happens
        QCOMPARE(form.Edit1->text(), QString("1"));
    }

    void theRowsByColumnsModeNeverWritesEtaSquared() {
        TForm9 form;
        form.RadioButton2->setChecked(true);
        form.Edit1->setText("0.5");
        form.Edit2->setText("3");
        form.Edit4->setText("4");
        // Placed after the mode change, which empties the field. The tick then writes Edit3,
        // sqrt(0.5 / 2) = 0.5, and has to leave this text alone.
        form.Edit5->setText("untouched");
        form.Tick();
        QCOMPARE(form.Edit3->text(), QString("0.5"));
        QCOMPARE(form.Edit5->text(), QString("untouched"));
    }
};

QTEST_MAIN(ChiSquareZFormTest)
#include "chi_square_z_form_test.moc"
