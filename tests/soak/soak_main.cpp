// SPDX-License-Identifier: GPL-3.0-or-later
// A long run of the whole program: all twelve calculator windows ticking on
// their real timers while a script changes their inputs and modes at random,
// shows and hides them. A fault opens the real stop box, which is left open
// for up to three seconds, as a user reading it would, while the other
// windows must go on ticking. Prints the resident memory and the live heap
// every 30 seconds and fails when the heap grew after the first minute.
//
//   quillmark_soak [minutes]        (default 10; run under scripts/soak)
#include <unistd.h>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <random>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QUILLMARK_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(QUILLMARK_ASAN)
// From the sanitizer runtime (GCC ships no header declaring it).
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#else
#include <malloc.h>
#endif

#include "app/calculator_form.h"
#include "app/program_windows.h"

namespace {

long ResidentKilobytes() {
    QFile statm("/proc/self/statm");
    if (!statm.open(QIODevice::ReadOnly)) return -1;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toLong() * (sysconf(_SC_PAGESIZE) / 1024) : -1;
}

// The bytes the program holds in live allocations. Under AddressSanitizer
// the resident size also counts freed memory in quarantine and the
// allocator's size-class regions, which go on creeping up for many minutes
// as chunks are recycled in random order, so it cannot show a leak; the
// allocator's own count of live bytes can.
long HeapKilobytes() {
#if defined(__SANITIZE_ADDRESS__) || defined(QUILLMARK_ASAN)
    return static_cast<long>(__sanitizer_get_current_allocated_bytes() / 1024);
#else
    return static_cast<long>(mallinfo2().uordblks / 1024);
#endif
}

// A quantity sampled after the first minute: its first value and its peak.
struct AfterFirstMinute {
    long first = -1;
    long peak = 0;
    void Add(long value) {
        if (first < 0) first = value;
        peak = std::max(peak, value);
    }
    long Growth() const { return first < 0 ? 0 : peak - first; }
};

const QStringList kTexts{
    "0.5",     "-0.3",  "0.3",        "1",      "0",
    "",        "abc",   "1e39",       "2.5e-2", "$1F",
    "12",      "100",   "-1",         "1e4000", "0.99999999",
    "3",       "50000", "2147483647", "\t7 ",   "\u0661\u0662",
    "\u22121", "1.5",   "20",         "0.1",    QString(1000, u'9'),
    "-.",      "1e",    "4",          "30",     "0.05",
    "NAN",
};

}  // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QApplication::setApplicationName("quillmark");
    quillmark::ApplyQuillmarkLook();
    const double minutes = argc > 1 ? std::atof(argv[1]) : 10.0;

    quillmark::ProgramWindows windows;
    windows.Form1->show();
    const QList<quillmark::TCalculatorForm*> calculators = windows.Form1->findChildren<quillmark::TCalculatorForm*>();
    if (calculators.size() != 12) {
        std::printf("%lld calculator windows, not 12\n", static_cast<long long>(calculators.size()));
        return 1;
    }

    std::mt19937 random(20261215);
    QHash<quillmark::TCalculatorForm*, long> ticksOf;
    long ticks = 0;
    for (auto* form : calculators)
        QObject::connect(form->Timer1, &QTimer::timeout, [&, form] {
            ++ticks;
            ++ticksOf[form];
        });

    // Each stop box stays open for a random time of up to three seconds and
    // is then closed with its OK button. Over a box held long enough for a
    // tick of every window, at most one window may not tick: the one whose
    // tick holds the box.
    long boxes = 0;
    long boxesHeld = 0;
    long boxesWithStalledWindows = 0;
    QPointer<QMessageBox> current;
    QHash<quillmark::TCalculatorForm*, long> ticksAtOpen;
    QElapsedTimer openFor;
    qint64 keepOpenMs = 0;
    QTimer reader;
    QObject::connect(&reader, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        if (box != current) {
            current = box;
            ++boxes;
            ticksAtOpen = ticksOf;
            openFor.start();
            keepOpenMs = static_cast<qint64>(random() % 3000);
            return;
        }
        if (openFor.elapsed() < keepOpenMs) return;
        if (openFor.elapsed() >= 1500) {
            ++boxesHeld;
            int stalled = 0;
            for (auto* form : calculators) stalled += ticksOf.value(form) == ticksAtOpen.value(form) ? 1 : 0;
            if (stalled > 1) ++boxesWithStalledWindows;
        }
        box->button(QMessageBox::Ok)->click();
    });
    reader.start(20);

    long shows = 0;
    long hides = 0;
    QTimer script;
    QObject::connect(&script, &QTimer::timeout, [&] {
        auto* form = calculators[static_cast<int>(random() % calculators.size())];
        switch (random() % 6) {
        case 0:
            if (form->isVisible()) {
                form->hide();
                ++hides;
            } else {
                form->ShowFromLauncher();
                ++shows;
            }
            break;
        case 1: {
            const QList<QRadioButton*> modes = form->findChildren<QRadioButton*>();
            if (!modes.isEmpty()) modes[static_cast<int>(random() % modes.size())]->click();
            break;
        }
        default: {
            QList<QLineEdit*> inputs;
            for (QLineEdit* field : form->findChildren<QLineEdit*>())
                if (!field->isReadOnly() && field->isEnabled()) inputs << field;
            if (!inputs.isEmpty())
                inputs[static_cast<int>(random() % inputs.size())]->setText(
                    kTexts[static_cast<int>(random() % kTexts.size())]);
        }
        }
    });
    script.start(100);

    // Memory every 30 s, counted by samples so the first-minute mark and the
    // end do not drift with the timer.
    const int samples = static_cast<int>(minutes * 2 + 0.5);
    int sample = 0;
    AfterFirstMinute resident;
    AfterFirstMinute heap;
    QTimer reporter;
    reporter.setTimerType(Qt::PreciseTimer);
    QObject::connect(&reporter, &QTimer::timeout, [&] {
        ++sample;
        const long rss = ResidentKilobytes();
        const long live = HeapKilobytes();
        std::printf("%6.1f min  RSS %7ld kB  heap %7ld kB  ticks %7ld  boxes %4ld  shown %5ld  hidden %5ld\n",
                    sample / 2.0, rss, live, ticks, boxes, shows, hides);
        std::fflush(stdout);
        if (sample >= 2) {
            resident.Add(rss);
            heap.Add(live);
        }
        if (sample >= samples) QApplication::quit();
    });
    reporter.start(30000);

    QApplication::exec();
    std::printf("ticks %ld, stop boxes %ld\n", ticks, boxes);
    if (heap.first >= 0)
        std::printf("after the first minute: RSS %ld kB, peak %ld kB (+%ld kB); heap %ld kB, peak %ld kB (+%ld kB)\n",
                    resident.first, resident.peak, resident.Growth(), heap.first, heap.peak, heap.Growth());
    std::printf("stop boxes held 1.5 s or more: %ld, over which a window other than the faulty one stalled: %ld\n",
                boxesHeld, boxesWithStalledWindows);
    bool failed = boxesHeld == 0 || boxesWithStalledWindows > 0;
    // Slack for what a sample may catch in flight (a tick's texts, a box) and
    // for caches that fill once (glyphs); the samples swing by about 150 kB.
    // A leak of even a hundred bytes a tick would pass it within ten minutes
    // of twelve ticks a second.
    if (heap.Growth() > 512) failed = true;
    std::printf("%s\n", failed ? "FAILED" : "passed");
    return failed ? 1 : 0;
}
