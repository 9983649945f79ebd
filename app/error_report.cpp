// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/error_report.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QMessageBox>

#include "numtext/faults.h"

namespace quillmark {
namespace {

// The reporter is a seam for tests; the flag mirrors the one modal box.
ErrorReporter g_reporter;
bool g_reportOpen = false;

void ShowStopBox(const QString& title, const QString& message) {
    QMessageBox box(QMessageBox::Critical, title, message, QMessageBox::Ok);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}

}  // namespace

QString ApplicationTitleFromProgramPath(const QString& path) {
    QString name = QFileInfo(path).fileName();
    // A name without a full stop is kept whole; one that begins with a full stop gives an empty
    // title.
    name = name.left(name.indexOf(u'.') < 0 ? name.size() : name.indexOf(u'.'));
    return name.left(1) + name.mid(1).toLower();
}

QString ApplicationTitle() { return QCoreApplication::applicationName(); }

void SetErrorReporter(ErrorReporter reporter) { g_reporter = std::move(reporter); }

bool ErrorReportOpen() { return g_reportOpen; }

void ShowErrorReport(const QString& message) {
    // A report arriving while another is open is dropped, not queued. The flag goes up before the
    // reporter runs, because exec() spins an event loop from which a tick can call this function
    // again.
    if (g_reportOpen) return;
    g_reportOpen = true;
    const QString text = QString::fromStdString(WithFullStop(message.toStdString()));
    try {
        if (g_reporter) {
            g_reporter(ApplicationTitle(), text);
        } else {
            ShowStopBox(ApplicationTitle(), text);
        }
    } catch (...) {
        // Without this reset, a reporter that throws would leave the flag up and silence the
        // reports that follow.
        g_reportOpen = false;
        throw;
    }
    g_reportOpen = false;
}

}  // namespace quillmark
