// SPDX-License-Identifier: GPL-3.0-or-later
// The application's error report and the title it carries.
#pragma once

#include <QString>
#include <functional>

namespace quillmark {

// The title derived from the program file's name: no directory, nothing from
// the first full stop on, every letter after the first in lower case.
//   ApplicationTitleFromProgramPath("/usr/bin/MyCalc.exe") -> "Mycalc"
QString ApplicationTitleFromProgramPath(const QString& path);
// The application title, kept as the application's name so the taskbar entry
// (window class) and the error box show the same text.
QString ApplicationTitle();

// Receives every report with the title and the final message text. The
// default opens a modal stop-icon box with one OK button; tests replace it.
using ErrorReporter = std::function<void(const QString& title, const QString& message)>;
// Installs `reporter`; an empty function restores the box.
void SetErrorReporter(ErrorReporter reporter);

// True while a report is being shown. Ticks keep running under a modal box,
// so callers use this to keep a second box from opening over the first.
bool ErrorReportOpen();

// Reports `message` (full stop added). Does nothing while a report is open.
void ShowErrorReport(const QString& message);

}  // namespace quillmark
