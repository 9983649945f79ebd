// SPDX-License-Identifier: GPL-3.0-or-later
#include <QLabel>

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

const QStringList kFirstResults{"0.55901700258255",  "0.542326152324677", "0.0264668571949005", "1.05818544745445",
                                "0.108056847751141", "0.976595456898212", "0.444444447755814"};
const QStringList kBlank(7);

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

    void anyUnreadableFieldBlanksAllResultsSilently() {
        ReportCapture reports;
        TForm5 form;
        const QPair<QLineEdit*, const char*> unreadable[] = {
            {form.Edit1, ""}, {form.Edit2, "abc"}, {form.Edit3, ""},     {form.Edit4, "1e39"},
            {form.Edit5, ""}, {form.Edit6, ""},    {form.Edit6, "30.0"},
        };
        for (const auto& [field, text] : unreadable) {
            TypeFirstExample(form);
            form.Tick();
            QCOMPARE(Results(form), kFirstResults);
            Type(field, text);
            form.Tick();
            QVERIFY2(Results(form) == kBlank, qPrintable(field->objectName() + " = '" + text + "'"));
        }
        QVERIFY(reports.messages.isEmpty());
    }

    // The results are all computed before the first is shown: with n = 0 the
    // new drm and pooled drm exist before se faults, yet neither is written.
    void aFaultIsReportedAndEveryResultKeepsItsText() {
        struct Case {
            const char* name;
            QLineEdit* TForm5::*field;
            const char* text;
            const char* message;
        };
        const Case cases[] = {
            {"r = 1", &TForm5::Edit5, "1", "Floating point division by zero."},
            {"r above 1", &TForm5::Edit5, "1.01", "Invalid floating point operation."},
            {"s1 = 0", &TForm5::Edit3, "0", "Floating point division by zero."},
            {"n = 0", &TForm5::Edit6, "0", "Floating point division by zero."},
            {"n negative", &TForm5::Edit6, "-5", "Invalid floating point operation."},
        };
        for (const Case& c : cases) {
            ReportCapture reports;
            TForm5 form;
            TypeFirstExample(form);
            form.Tick();
            Type(form.Edit2, "14");  // would change every result
            Type(form.*c.field, c.text);
            form.Tick();
            QVERIFY2(reports.messages == QStringList{c.message}, c.name);
            QVERIFY2(Results(form) == kFirstResults, c.name);
        }
    }

    void textTypedIntoPooledDrmIsReplacedAtTheNextTick() {
        TForm5 form;
        QVERIFY(!form.Edit8->isReadOnly());
        TypeFirstExample(form);
        form.Tick();
        Type(form.Edit8, "typed");
        QCOMPARE(form.Edit8->text(), QString("typed"));
        form.Tick();
        QCOMPARE(form.Edit8->text(), QString("0.542326152324677"));
        Type(form.Edit8, "typed");
        Type(form.Edit6, "");
        form.Tick();
        QCOMPARE(form.Edit8->text(), QString());
    }

    void layoutAndLook() {
        TForm5 form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QCOMPARE(form.Panel1->geometry(), QRect(0, 0, 482, 494));
        QCOMPARE(form.Edit6->geometry(), QRect(176, 216, 121, 21));
        QCOMPARE(form.Edit8->geometry(), QRect(176, 304, 121, 19));
        QCOMPARE(form.Edit12->geometry(), QRect(320, 400, 121, 19));
        for (QLineEdit* result : {form.Edit7, form.Edit9, form.Edit10, form.Edit11, form.Edit12, form.Edit13})
            QVERIFY(result->isReadOnly());
        // Edit8 keeps the look of a result field although it takes typing.
        QCOMPARE(form.Edit8->palette().color(QPalette::Base), QColor(0, 255, 255));
        QVERIFY(!form.Edit8->hasFrame());
        // Edit6's font is its own: it no longer follows the window's.
        QVERIFY(form.Edit6->testAttribute(Qt::WA_SetFont));
        QCOMPARE(form.Edit6->font().pixelSize(), 11);
        QCOMPARE(form.Edit6->palette().color(QPalette::Text), QColor(Qt::black));
        const QColor navy(0, 0, 128);
        for (QLabel* label : {form.Label1, form.Label7, form.Label8, form.Label10, form.Label12, form.Label9})
            QVERIFY2(label->palette().color(QPalette::WindowText) == navy, qPrintable(label->objectName()));
        QVERIFY(form.Label4->palette().color(QPalette::WindowText) != navy);
        // Three stored captions end in a blank.
        QCOMPARE(form.Label7->text(), QString("Effect size drm: "));
        QCOMPARE(form.Label10->text(), QString("95% Confid. Interval of drm pooled: "));
        QCOMPARE(form.Label12->text(), QString("90% Confid. Interval of drm pooled: "));
        QCOMPARE(TabOrderFrom(form.Edit1, 13),
                 (QStringList{"Edit1", "Edit2", "Edit3", "Edit4", "Edit5", "Edit6", "Edit7", "Edit8", "Edit9", "Edit10",
                              "Edit11", "Edit12", "Edit13"}));
        // Every caption is whole (a wrapped one in all its lines) and clear of
        // every field.
        const auto labels = form.Panel1->findChildren<QLabel*>();
        const auto fields = form.Panel1->findChildren<QLineEdit*>();
        QCOMPARE(labels.size(), 12);
        for (QLabel* label : labels) {
            if (label->wordWrap())
                QVERIFY2(label->height() >= label->heightForWidth(label->width()), qPrintable(label->objectName()));
            else
                QVERIFY2(label->width() >= label->sizeHint().width(), qPrintable(label->objectName()));
            for (QLineEdit* field : fields)
                QVERIFY2(!label->geometry().intersects(field->geometry()),
                         qPrintable(label->objectName() + " " + field->objectName()));
        }
    }
};

QTEST_MAIN(RepeatedMeasuresFormTest)
#include "repeated_measures_form_test.moc"
