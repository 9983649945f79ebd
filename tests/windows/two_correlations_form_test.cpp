// SPDX-License-Identifier: GPL-3.0-or-later
#include <QClipboard>
#include <QSignalSpy>

#include "app/two_correlations_form.h"
#include "windows/window_test_support.h"

using namespace quillmark;

// Checks the refresh cycle of TForm3: what a tick writes to Edit3, when it leaves the field alone
// and when it reports a fault. The tests fill Edit1 and Edit2 and call Tick themselves, except the
// last, which leaves the tick to Timer1. Text that does not read blanks Edit3, while a fault keeps
// the old text and goes to the error reporter, which the fault tests replace so that they can
// collect the messages.
class TwoCorrelationsFormTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { PrepareWindowTests(); }

    void typedCoefficientsShowQ() {
        TForm3 form;
        QCOMPARE(form.Edit3->text(), QString());
        Type(form.Edit1, "0.5");
        form.Tick();
        QCOMPARE(form.Edit3->text(), QString());  // r2 still empty
        Type(form.Edit2, "0.3");
        form.Tick();
        // q is the distance between the two Fisher z values: atanh(0.5) - atanh(0.3) = 0.549306 -
        // 0.309520.
        QCOMPARE(form.Edit3->text(), QString("0.239786520600319"));
        Type(form.Edit2, "abc");
        form.Tick();
        QCOMPARE(form.Edit3->text(), QString());
    }

    void anEqualTextLeavesTheFieldAndItsSelectionAlone() {
        TForm3 form;
        Type(form.Edit1, "0.8");
        Type(form.Edit2, "0.2");
        form.Tick();
        QCOMPARE(form.Edit3->text(), QString("0.895879745483398"));
        // Setting the text again, even to the same digits, would drop the user's selection, so the
        // tick must compare before it writes.
        QSignalSpy changes(form.Edit3, &QLineEdit::textChanged);
        form.Edit3->setSelection(2, 5);
        form.Tick();
        QCOMPARE(changes.count(), 0);
        QCOMPARE(form.Edit3->selectedText(), QString("89587"));
    }

    void aFaultIsReportedOnceAndTheResultKeepsItsText() {
        ReportCapture reports;
        TForm3 form;
        Type(form.Edit1, "0.5");
        Type(form.Edit2, "0.3");
        form.Tick();
        // atanh(1) is infinite, so this faults; the three ticks that follow stand for a window
        // left in that state and must give one message.
        Type(form.Edit1, "1");
        form.Tick();
        form.Tick();
        form.Tick();
        QCOMPARE(reports.messages, QStringList{"Floating point division by zero."});
        QCOMPARE(reports.titles, QStringList{"quillmark"});
        QCOMPARE(form.Edit3->text(), QString("0.239786520600319"));

        Type(form.Edit1, "1.5");  // a different fault is reported at once
        form.Tick();
        QCOMPARE(reports.messages.last(), QString("Invalid floating point operation."));

        Type(form.Edit1, "");  // a tick without the fault re-arms the report
        form.Tick();
        Type(form.Edit1, "1.5");
        form.Tick();
        QCOMPARE(reports.messages.size(), 3);
        Type(form.Edit1, "-1");
        form.Tick();
        QCOMPARE(reports.messages.last(), QString("Floating point division by zero."));
    }

    void aFaultUnderAnOpenReportWaitsForItToClose() {
        TForm3 first;
        TForm3 second;
        Type(first.Edit1, "1");
        Type(first.Edit2, "0");
        Type(second.Edit1, "1.5");
        Type(second.Edit2, "0");
        QStringList messages;
        // While the first report is "open", the other window ticks too.
        SetErrorReporter([&](const QString&, const QString& message) {
            messages << message;
            // Only the first message ticks the windows again; both nested ticks fault but must
            // stay silent, and the second window's fault must not count as reported.
            if (messages.size() == 1) {
                second.Tick();
                first.Tick();
            }
        });
        first.Tick();
        QCOMPARE(messages, QStringList{"Floating point division by zero."});
        second.Tick();  // the box has closed: now the second window reports
        QCOMPARE(messages.size(), 2);
        QCOMPARE(messages.last(), QString("Invalid floating point operation."));
        // The reporter refers to local variables, so it has to go before they do.
        SetErrorReporter({});
    }

    void aLongResultShowsItsLeadingDigits() {
        TForm3 form;
        // Too narrow for the whole result: a cursor left at the end would scroll the leading
        // digits out of sight.
        form.Edit3->resize(30, 19);
        Type(form.Edit1, "0.5");
        Type(form.Edit2, "0.3");
        form.Tick();
        QCOMPARE(form.Edit3->cursorPosition(), 0);
    }

    // Cut short at a length limit, 40,000 zeros and "0.5" would read as 0.
    void aPastedTextOfAnyLengthIsReadWhole() {
        TForm3 form;
        // QLineEdit stops at 32,767 characters by default, which would keep zeros alone and make q
        // 0.3095.
        QApplication::clipboard()->setText(QString(40000, '0') + "0.5");
        form.Edit1->paste();
        Type(form.Edit2, "0.3");
        form.Tick();
        QCOMPARE(form.Edit3->text(), QString("0.239786520600319"));
    }

    void theTimerTicksEverySecond() {
        TForm3 form;  // never shown: hidden windows refresh too
        QCOMPARE(form.Timer1->interval(), 1000);
        form.Edit1->setText("0.9");
        form.Edit2->setText("-0.9");
        // The wait runs the event loop, which the timer needs, and leaves room for two intervals.
        QTRY_COMPARE_WITH_TIMEOUT(form.Edit3->text(), QString("2.94443869590759"), 2500);
    }
};

QTEST_MAIN(TwoCorrelationsFormTest)
#include "two_correlations_form_test.moc"
