// SPDX-License-Identifier: GPL-3.0-or-later
// What a long paste costs: a text pasted with Ctrl+V into the first field of
// the two-correlations window while every calculator window ticks. A text at
// the input field's bound (InputField::kMaxFieldText characters) is measured
// for the program's input field and, as the baseline, for Qt's plain line
// edit in the same place (read by a tick of its own the way fields were read
// before); then a ten-megabyte text, which the input field refuses. Each
// runs in a process of its own, so the memory figures do not mix. Run by
// scripts/long-paste.
//   quillmark_long_paste                             the table
//   quillmark_long_paste --field KIND CHARACTERS     one line of figures
//
// Under Xvfb on the 2-core development machine, loaded (December 2026):
//   field        characters  paste ms  RSS grew MB  CPU % idle   paint ms     key ms text
//   line-edit         65536        53          5.4        2.67         22         86 taken
//   input-field       65536       104          5.9        1.95         23         87 taken
//   input-field    10000000         2          0.1        0.14          0          0 refused
// (Refused by the line edit's validator alone, the ten megabytes took 8.5 s
// and 209 MB.)
#include <sys/resource.h>

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLineEdit>
#include <QProcess>
#include <QTimer>
#include <cstdio>
#include <fstream>
#include <limits>
#include <string>

#include "app/calculator_form.h"
#include "app/error_report.h"
#include "app/fields.h"
#include "app/input_field.h"
#include "app/program_windows.h"
#include "numtext/number_text.h"

namespace {

double CpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

long StatusKilobytes(const char* key) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(key, 0) == 0) return std::stol(line.substr(std::string(key).size()));
    return -1;
}

// Lets the event loop run: ticks, paints, the cursor's blink.
void Wait(int milliseconds) {
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

void PressKey(QWidget* widget, Qt::Key key, Qt::KeyboardModifiers modifiers, const QString& text = {}) {
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(widget, &press);
    QApplication::sendEvent(widget, &release);
}

int MeasureOne(const QString& kind, int characters) {
    quillmark::ApplyQuillmarkLook();
    int refusals = 0;
    quillmark::SetErrorReporter([&refusals](const QString&, const QString&) { ++refusals; });
    quillmark::ProgramWindows windows;
    windows.Form1->show();
    quillmark::TForm3* form = windows.Form3;
    form->ShowFromLauncher();
    QLineEdit* field = form->Edit1;
    QTimer oldTick;
    if (kind == "line-edit") {
        // Qt's line edit where the input field stood, read every second by
        // the text's UTF-8 copy as fields were read before.
        auto* plain = new QLineEdit(field->parentWidget());
        plain->setGeometry(field->geometry());
        plain->setMaxLength(std::numeric_limits<int>::max());
        field->hide();
        plain->show();
        field = plain;
        QObject::connect(&oldTick, &QTimer::timeout, plain, [plain] {
            try {
                (void)quillmark::ReadRealText(plain->text().toStdString());
            } catch (...) {
            }
        });
        oldTick.start(1000);
    }
    form->activateWindow();
    field->setFocus(Qt::MouseFocusReason);
    Wait(1500);

    const long rssBefore = StatusKilobytes("VmRSS:");
    QApplication::clipboard()->setText("0." + QString(characters - 2, '3'));
    QElapsedTimer clock;
    clock.start();
    PressKey(field, Qt::Key_V, Qt::ControlModifier);
    const qint64 pasteMs = clock.elapsed();
    QApplication::clipboard()->clear();  // the clipboard's copy is not the field's cost

    Wait(3000);
    const long rssAfter = StatusKilobytes("VmRSS:");
    const double cpuStart = CpuSeconds();
    clock.restart();
    Wait(10000);
    const double cpuShare = (CpuSeconds() - cpuStart) / (double(clock.elapsed()) / 1000.0);
    clock.restart();
    field->repaint();
    const qint64 paintMs = clock.elapsed();
    clock.restart();
    PressKey(field, Qt::Key_End, Qt::NoModifier);
    PressKey(field, Qt::Key_Backspace, Qt::NoModifier);
    field->repaint();
    const qint64 typeMs = clock.elapsed();
    const bool taken = field->text().size() == characters - 1;
    const bool refused = field->text().isEmpty() && refusals == 1;
    const bool expected = characters <= quillmark::InputField::kMaxFieldText || kind == "line-edit" ? taken : refused;
    if (!expected)
        std::fprintf(stderr, "%s holds %lld characters after %d refusals\n", qPrintable(kind),
                     (long long)field->text().size(), refusals);

    const double growthMb = double(rssAfter - rssBefore) / 1000.0;
    std::printf("%-12s %10d %9lld %12.1f %11.2f %10lld %10lld %s\n", qPrintable(kind), characters, pasteMs, growthMb,
                cpuShare * 100.0, paintMs, typeMs,
                taken     ? "taken"
                : refused ? "refused"
                          : "WRONG");
    return expected ? 0 : 1;
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    const QStringList args = QApplication::arguments();
    if (args.size() == 4 && args[1] == "--field") return MeasureOne(args[2], args[3].toInt());
    if (args.size() != 1) {
        std::fprintf(stderr, "usage: quillmark_long_paste\n");
        return 2;
    }
    std::printf("A text pasted into a focused field; figures a few seconds after the paste.\n");
    std::printf("%-12s %10s %9s %12s %11s %10s %10s %s\n", "field", "characters", "paste ms", "RSS grew MB",
                "CPU % idle", "paint ms", "key ms", "text");
    std::fflush(stdout);
    const int bound = quillmark::InputField::kMaxFieldText;
    const struct {
        const char* kind;
        int characters;
    } runs[] = {{"line-edit", bound}, {"input-field", bound}, {"input-field", 10'000'000}};
    int status = 0;
    for (const auto& run : runs) {
        QProcess one;
        one.setProcessChannelMode(QProcess::ForwardedChannels);
        one.start(QApplication::applicationFilePath(), {"--field", run.kind, QString::number(run.characters)});
        one.waitForFinished(-1);
        status |= one.exitCode();
    }
    return status;
}
