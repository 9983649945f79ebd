// SPDX-License-Identifier: GPL-3.0-or-later
#include <QLabel>

#include "app/pre_post_control_form.h"
#include "windows/window_test_support.h"

using namespace quillmark;

namespace {

// Means, standard deviations and sample sizes, intervention pre, intervention
// post, control pre, control post: Klauer's d "0.714367866516113", Morris' d
// "0.831842184066772".
void TypeFirstExample(TForm4& form) {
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

    // Every one of the twelve inputs is needed by the tick: a field that does
    // not read blanks both results, and nothing is reported.
    void anyUnreadableFieldBlanksBothSilently() {
        ReportCapture reports;
        TForm4 form;
        QLineEdit* const inputs[] = {form.Edit1, form.Edit2, form.Edit3, form.Edit4,  form.Edit5,  form.Edit6,
                                     form.Edit7, form.Edit8, form.Edit9, form.Edit10, form.Edit11, form.Edit12};
        for (QLineEdit* field : inputs) {
            TypeFirstExample(form);
            form.Tick();
            QVERIFY(!form.Edit13->text().isEmpty());
            Type(field, "");
            form.Tick();
            QVERIFY2(form.Edit13->text().isEmpty() && form.Edit14->text().isEmpty(), qPrintable(field->objectName()));
        }
        // Beyond single precision, and a real where a sample size belongs.
        const QPair<QLineEdit*, const char*> unreadable[] = {
            {form.Edit4, "1e39"}, {form.Edit8, "abc"}, {form.Edit11, "30.5"}};
        for (const auto& [field, text] : unreadable) {
            TypeFirstExample(form);
            form.Tick();
            Type(field, text);
            form.Tick();
            QVERIFY2(form.Edit13->text().isEmpty() && form.Edit14->text().isEmpty(), text);
        }
        QVERIFY(reports.messages.isEmpty());
    }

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

    void aFaultIsReportedAndBothResultsKeepTheirText() {
        struct Case {
            const char* name;
            QList<QPair<int, const char*>> edits;  // (field number, text)
            const char* message;
        };
        const Case cases[] = {
            {"pre sizes 1 and 1", {{9, "1"}, {11, "1"}}, "Invalid floating point operation."},
            {"pre SDs 0", {{5, "0"}, {7, "0"}}, "Floating point division by zero."},
            {"pre SDs 0, equal pre means", {{5, "0"}, {7, "0"}, {3, "50"}}, "Invalid floating point operation."},
            {"post sizes 1 and 1", {{10, "1"}, {12, "1"}}, "Invalid floating point operation."},
            // Klauer's d alone would be new and valid, but it is not shown
            // when Morris' d overflows.
            {"Morris' d alone overflows",
             {{1, "0"}, {2, "3e38"}, {3, "0"}, {4, "-3e38"}, {5, "1"}, {7, "1"}, {6, "10"}, {8, "10"}},
             "Floating point overflow."},
        };
        for (const Case& c : cases) {
            ReportCapture reports;
            TForm4 form;
            QLineEdit* const inputs[] = {nullptr,     form.Edit1,  form.Edit2, form.Edit3, form.Edit4,
                                         form.Edit5,  form.Edit6,  form.Edit7, form.Edit8, form.Edit9,
                                         form.Edit10, form.Edit11, form.Edit12};
            TypeFirstExample(form);
            form.Tick();
            for (const auto& [number, text] : c.edits) Type(inputs[number], text);
            form.Tick();
            QVERIFY2(reports.messages == QStringList{c.message}, c.name);
            QCOMPARE(form.Edit13->text(), QString("0.714367866516113"));
            QCOMPARE(form.Edit14->text(), QString("0.831842184066772"));
        }
    }

    // The nIPre = 1, nCPre = 2 example: c is 0, so Morris' d is 0.
    void threePreTestSubjectsGiveMorrisZero() {
        TForm4 form;
        TypeFirstExample(form);
        Type(form.Edit9, "1");
        Type(form.Edit11, "2");
        form.Tick();
        QCOMPARE(form.Edit13->text(), QString("0.720176935195923"));
        QCOMPARE(form.Edit14->text(), QString("0"));
    }

    void layoutAndLook() {
        TForm4 form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QCOMPARE(form.Panel1->geometry(), QRect(0, 0, 583, 335));
        QCOMPARE(form.Edit1->geometry(), QRect(144, 104, 89, 21));
        QCOMPARE(form.Edit12->geometry(), QRect(456, 184, 89, 21));
        QCOMPARE(form.Edit13->geometry(), QRect(144, 232, 193, 19));
        QCOMPARE(form.Edit14->geometry(), QRect(144, 272, 193, 19));
        QVERIFY(form.Edit13->isReadOnly() && form.Edit14->isReadOnly());
        QVERIFY(!form.Edit1->isReadOnly());
        QCOMPARE(form.Edit14->palette().color(QPalette::Base), QColor(0, 255, 255));
        // Only the title is navy; the result captions keep the window's colour.
        const QColor navy(0, 0, 128);
        QCOMPARE(form.Label1->palette().color(QPalette::WindowText), navy);
        QVERIFY(form.Label9->palette().color(QPalette::WindowText) != navy);
        QVERIFY(form.Label10->palette().color(QPalette::WindowText) != navy);
        QCOMPARE(TabOrderFrom(form.Edit1, 14),
                 (QStringList{"Edit1", "Edit2", "Edit3", "Edit4", "Edit5", "Edit6", "Edit7", "Edit8", "Edit9", "Edit10",
                              "Edit11", "Edit12", "Edit13", "Edit14"}));
        // Every caption is whole and clear of every field.
        const auto labels = form.Panel1->findChildren<QLabel*>();
        const auto fields = form.Panel1->findChildren<QLineEdit*>();
        QCOMPARE(labels.size(), 10);
        for (QLabel* label : labels) {
            QVERIFY2(label->width() >= label->sizeHint().width(), qPrintable(label->objectName()));
            for (QLineEdit* field : fields)
                QVERIFY2(!label->geometry().intersects(field->geometry()),
                         qPrintable(label->objectName() + " " + field->objectName()));
        }
    }
};

QTEST_MAIN(PrePostControlFormTest)
#include "pre_post_control_form_test.moc"
