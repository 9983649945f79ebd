// A long run of the whole program: all twelve calculator windows ticking on
// their real timers while a script changes their inputs and modes at random,
// shows and hides them, and now and then holds an error report open for a
// few seconds, as a user reading a box would. Prints the resident memory
// every 30 seconds and fails when it grew after the first minute.
//
//   quillmark_soak [minutes]        (default 10; run under scripts/soak)
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QLineEdit>
#include <QRadioButton>
#include <QTimer>
#include <cstdio>
#include <random>
#include <unistd.h>

#include "app/calculator_form.h"
#include "app/error_report.h"
#include "app/program_windows.h"

namespace {

long ResidentKilobytes() {
    QFile statm("/proc/self/statm");
    if (!statm.open(QIODevice::ReadOnly)) return -1;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toLong() * (sysconf(_SC_PAGESIZE) / 1024) : -1;
}

const QStringList kTexts{
    "0.5", "-0.3", "0.3", "1", "0", "", "abc", "1e39", "2.5e-2", "$1F", "12", "100", "-1", "1e4000",
    "0.99999999", "3", "50000", "2147483647", "\t7 ", "\u0661\u0662", "\u22121", "1.5", "20", "0.1",
    QString(1000, u'9'), "-.", "1e", "4", "30", "0.05", "NAN",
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

    long ticks = 0;
    for (auto* form : calculators) QObject::connect(form->Timer1, &QTimer::timeout, [&ticks] { ++ticks; });

    std::mt19937 random(20261215);
    long reports = 0;
    long ticksDuringOpenReports = 0;
    quillmark::SetErrorReporter([&](const QString&, const QString&) {
        ++reports;
        if (reports % 5 != 1) return;
        // A box left open for three seconds: the other windows keep ticking.
        const long before = ticks;
        QEventLoop loop;
        QTimer::singleShot(3000, &loop, &QEventLoop::quit);
        loop.exec();
        ticksDuringOpenReports += ticks - before;
    });

    QTimer script;
    QObject::connect(&script, &QTimer::timeout, [&] {
        auto* form = calculators[static_cast<int>(random() % calculators.size())];
        switch (random() % 6) {
            case 0:
                form->isVisible() ? form->hide() : form->ShowFromLauncher();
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

    QElapsedTimer clock;
    clock.start();
    long residentAfterOneMinute = -1;
    long peakAfterOneMinute = 0;
    QTimer reporter;
    QObject::connect(&reporter, &QTimer::timeout, [&] {
        const long rss = ResidentKilobytes();
        const double elapsed = static_cast<double>(clock.elapsed()) / 60000.0;
        std::printf("%6.2f min  RSS %7ld kB  ticks %8ld  reports %5ld\n", elapsed, rss, ticks, reports);
        std::fflush(stdout);
        if (elapsed >= 1.0) {
            if (residentAfterOneMinute < 0) residentAfterOneMinute = rss;
            peakAfterOneMinute = std::max(peakAfterOneMinute, rss);
        }
        if (elapsed >= minutes) QApplication::quit();
    });
    reporter.start(30000);

    QApplication::exec();
    const long growth = peakAfterOneMinute - residentAfterOneMinute;
    std::printf("ticks %ld, reports %ld, ticks while a report was open %ld, RSS growth after the first minute %ld kB\n",
                ticks, reports, ticksDuringOpenReports, growth);
    // A little slack for allocator pages settling; a leak per tick would be
    // far above it after ten minutes of 12 ticks a second.
    return growth > 2048 ? 1 : 0;
}
