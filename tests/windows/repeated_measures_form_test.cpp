// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/repeated_measures_form.h"
#include "windows/window_test_support.h"

using namespace quillmark;

namespace {

// m1, m2, s1, s2, r, n of the first worked example.
void TypeFirstExample(TForm5& form) {
    Type(form.Edit1, "10");
    Type(form.Edit2, "12");
    Type(form.Edit3, "4");
    Type(form.Edit4, "5");
    Type(form.Edit5, "0.6");
    Type(form.Edit6, "30");
}

QStringList Results(const TForm5& form) {
    return {form.Edit7->text(),  form.Edit8->text(),  form.Edit9->text(), form.Edit10->text(),
            form.Edit11->text(), form.Edit12->text(), form.Edit13->text()};
}

// In the order of Results(), Edit7 to Edit13. The last one can be checked by hand: the mean
// difference 2 over the average deviation (4 + 5) / 2 = 4.5 gives 0.4444.
const QStringList kFirstResults{"0.55901700258255",  "0.542326152324677", "0.0264668571949005", "1.05818544745445",
                                "0.108056847751141", "0.976595456898212", "0.444444447755814"};

}  // namespace

class RepeatedMeasuresFormTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { PrepareWindowTests(); }

    void theExampleShowsAllSevenResults() {
        TForm5 form;
        TypeFirstExample(form);
        form.Tick();
        QCOMPARE(Results(form), kFirstResults);
    }

    // Edit8 is a result field that still accepts typing. Typed text lasts until the next tick,
    // which writes the computed value over it.
    void textTypedIntoPooledDrmIsReplacedAtTheNextTick() {
        TForm5 form;
        QVERIFY(!form.Edit8->isReadOnly());
        TypeFirstExample(form);
        form.Tick();
        Type(form.Edit8, "typed");
        QCOMPARE(form.Edit8->text(), QString("typed"));
        form.Tick();
        QCOMPARE(form.Edit8->text(), QString("0.542326152324677"));
        // Typed again so that the blank result is tested as well: with n empty there is no value
        // to show, yet the tick must still remove the typed text.
        Type(form.Edit8, "typed");
        Type(form.Edit6, "");
        form.Tick();
        QCOMPARE(form.Edit8->text(), QString());
    }
};

QTEST_MAIN(RepeatedMeasuresFormTest)
#include "repeated_measures_form_test.moc"
