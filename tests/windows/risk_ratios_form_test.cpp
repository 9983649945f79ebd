// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/risk_ratios_form.h"
#include "windows/window_test_support.h"

using namespace quillmark;

namespace {

// Edit8 is the fourth result; Edit4 to Edit7, between the results, are the table's inputs.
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
        // A tick on an untouched form must leave the results blank.
        form.Tick();
        QCOMPARE(Results(form), (QStringList{"", "", "", ""}));
        TypeTable(form, "15", "35", "25", "25");
        form.Tick();
        // The risks are 15 / 50 = 0.3 and 25 / 50 = 0.5: ratio 0.6, odds ratio 15 / 35 = 0.4286,
        // ratio minus one -0.4, difference -0.2. The trailing digits are those of single-precision
        // values, so computing in double would break the comparison.
        QCOMPARE(Results(form),
                 (QStringList{"0.600000023841858", "0.428571432828903", "-0.400000005960464", "-0.200000002980232"}));
        TypeTable(form, "12.5", "37.5", "25", "25");  // fractional counts are read as they are
        form.Tick();
        QCOMPARE(Results(form), (QStringList{"0.5", "0.333333343267441", "-0.5", "-0.25"}));
    }
};

QTEST_MAIN(RiskRatiosFormTest)
#include "risk_ratios_form_test.moc"
