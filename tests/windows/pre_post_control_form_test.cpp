// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/pre_post_control_form.h"
#include "windows/window_test_support.h"

using namespace quillmark;

namespace {

// Means, standard deviations and sample sizes, intervention pre, intervention
// post, control pre, control post: Klauer's d "0.714367866516113", Morris' d
// "0.831842184066772".
void TypeFirstExample(TForm4& form) {
    // Texts and fields are paired by index: Edit1 to Edit4 take the means, Edit5 to Edit8 the
    // standard deviations, Edit9 to Edit12 the sample sizes. The loop's 12 must match both lists.
    const QStringList texts{"50", "60", "51", "53", "10", "12", "9", "11", "30", "28", "32", "30"};
    QLineEdit* const inputs[] = {form.Edit1, form.Edit2, form.Edit3, form.Edit4,  form.Edit5,  form.Edit6,
                                 form.Edit7, form.Edit8, form.Edit9, form.Edit10, form.Edit11, form.Edit12};
    for (int i = 0; i < 12; ++i) Type(inputs[i], texts[i]);
}

}  // namespace

class PrePostControlFormTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { PrepareWindowTests(); }

    void theExampleShowsBothResults() {
        TForm4 form;
        TypeFirstExample(form);
        form.Tick();
        QCOMPARE(form.Edit13->text(), QString("0.714367866516113"));
        QCOMPARE(form.Edit14->text(), QString("0.831842184066772"));
    }

    // Changes only the post-test standard deviations and sample sizes. The post-test means stay,
    // because Morris' d uses them too: its numerator is (60 - 50) - (53 - 51) = 8, divided by the
    // pooled pre-test deviation.
    void postTestColumnsChangeKlauersDOnly() {
        TForm4 form;
        TypeFirstExample(form);
        form.Tick();
        Type(form.Edit6, "20");
        Type(form.Edit8, "5");
        Type(form.Edit10, "8");
        Type(form.Edit12, "90");
        form.Tick();
        QVERIFY(form.Edit13->text() != "0.714367866516113");
        QCOMPARE(form.Edit14->text(), QString("0.831842184066772"));
    }

    // The nIPre = 1, nCPre = 2 example: c is 0, so Morris' d is 0.
    void threePreTestSubjectsGiveMorrisZero() {
        TForm4 form;
        TypeFirstExample(form);
        // One and two subjects leave 1 degree of freedom, so c = 1 - 3 / (4 * 1 - 1) = 0. Klauer's
        // d has no such factor and stays finite: 7 / 11.493 + 1 / 9 = 0.7202.
        Type(form.Edit9, "1");
        Type(form.Edit11, "2");
        form.Tick();
        QCOMPARE(form.Edit13->text(), QString("0.720176935195923"));
        QCOMPARE(form.Edit14->text(), QString("0"));
    }
};

QTEST_MAIN(PrePostControlFormTest)
#include "pre_post_control_form_test.moc"
