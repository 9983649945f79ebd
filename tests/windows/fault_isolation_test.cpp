// SPDX-License-Identifier: GPL-3.0-or-later
// A fault in one window while the whole program runs on its real timers:
// the real stop box opens once, and while it is open the other eleven
// calculators go on ticking and refreshing their results.
#include <QElapsedTimer>
#include <QHash>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include "app/program_windows.h"
#include "windows/window_test_support.h"

using namespace quillmark;

namespace {

constexpr int kBoxOpenMs = 2500;
const QString kStale = "stale";

}  // namespace

class FaultIsolationTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { PrepareWindowTests(); }

    void theOtherElevenTickWhileTheBoxIsOpen() {
        ProgramWindows windows;
        windows.Form1->show();
        const QList<TCalculatorForm*> calculators = windows.Form1->findChildren<TCalculatorForm*>();
        QCOMPARE(calculators.size(), 12);
        for (TCalculatorForm* form : calculators) form->show();

        TCalculatorForm* faulty = windows.Form3;
        windows.Form3->Edit1->setText("1");  // q = atanh(1) - ...: division by zero
        windows.Form3->Edit2->setText("0");

        QHash<TCalculatorForm*, int> ticksWhileOpen;
        bool boxOpen = false;
        for (TCalculatorForm* form : calculators)
            connect(form->Timer1, &QTimer::timeout, this, [&, form] {
                if (boxOpen) ++ticksWhileOpen[form];
            });

        // The box runs its own event loop inside the faulty window's tick, so
        // it is watched and closed from a timer, not from the test's code.
        QPointer<QMessageBox> current;
        QStringList boxes;
        QStringList titles;
        QHash<TCalculatorForm*, int> refreshed;  // fields no longer stale when the box closed
        QElapsedTimer openFor;
        QTimer watcher;
        connect(&watcher, &QTimer::timeout, this, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) return;
            if (box != current) {  // a box on the stack: the next may have the same address
                current = box;
                boxes << box->text();
                titles << box->windowTitle();
                // Every field of the other windows is marked: their next
                // tick fails to read and blanks their results.
                for (TCalculatorForm* form : calculators)
                    if (form != faulty)
                        for (QLineEdit* field : form->findChildren<QLineEdit*>()) field->setText(kStale);
                boxOpen = true;
                openFor.start();
                return;
            }
            if (openFor.elapsed() < kBoxOpenMs) return;
            for (TCalculatorForm* form : calculators)
                for (QLineEdit* field : form->findChildren<QLineEdit*>())
                    if (field->text() != kStale) ++refreshed[form];
            boxOpen = false;
            box->button(QMessageBox::Ok)->click();
        });
        watcher.start(20);

        QTRY_VERIFY_WITH_TIMEOUT(boxes.size() == 1 && !boxOpen, 10000);
        QCOMPARE(boxes, QStringList{"Floating point division by zero."});
        QCOMPARE(titles, QStringList{ApplicationTitle()});
        // The faulty window's own tick holds the box, and no tick of a window
        // starts inside another of its ticks; every other window ticked at
        // least twice in the 2.5 s and showed what it read.
        QCOMPARE(ticksWhileOpen.value(faulty), 0);
        for (TCalculatorForm* form : calculators) {
            if (form == faulty) continue;
            QVERIFY2(ticksWhileOpen.value(form) >= 2, qPrintable(form->objectName()));
            QVERIFY2(refreshed.value(form) > 0, qPrintable(form->objectName()));
        }

        // Closed, the same fault is not reported again; a different one is.
        QTest::qWait(1500);
        QCOMPARE(boxes.size(), 1);
        windows.Form3->Edit1->setText("1.5");  // atanh of more than 1
        QTRY_VERIFY_WITH_TIMEOUT(boxes.size() == 2 && !boxOpen, 10000);
        QCOMPARE(boxes.last(), QString("Invalid floating point operation."));
    }
};

QTEST_MAIN(FaultIsolationTest)
#include "fault_isolation_test.moc"
