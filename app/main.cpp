// SPDX-License-Identifier: GPL-3.0-or-later
// Quillmark: effect sizes from summary statistics.
#include <QApplication>
#include <QIcon>
#include <QImageReader>
#include <QPixmap>
#include <QPixmapCache>
#include <QTimer>

#include "app/calculator_form.h"
#include "app/error_report.h"
#include "app/program_windows.h"
#include "app/shell.h"
#include "app/window_system_start.h"

namespace {

// Every window and the taskbar entry show it; the sizes are drawn from one
// picture so the window manager can pick the sharpest (up to 64 pixels: each
// size is sent to the X server with every window, which keeps them all).
QIcon ProgramIcon() {
    QIcon icon;
    for (int size : {16, 22, 24, 32, 48, 64}) {
        // Read as PNG and nothing else: a reader allowed to detect formats
        // loads every image plugin installed to ask each one, for a few
        // hundred kilobytes that stay mapped.
        QImageReader reader(QString(":/icons/quillmark-%1.png").arg(size), "png");
        reader.setAutoDetectImageFormat(false);
        icon.addPixmap(QPixmap::fromImage(reader.read()));
    }
    return icon;
}

}  // namespace

int main(int argc, char* argv[]) {
    quillmark::WindowSystemStart windowSystem(argv[0]);
    QApplication application(argc, argv);
    windowSystem.Opened();
    // The title comes from the program file's name; the program sets none.
    QApplication::setApplicationName(quillmark::ApplicationTitleFromProgramPath(QString::fromLocal8Bit(argv[0])));
    // Ties the windows to the installed desktop entry (its name and icon) on
    // Wayland; X11 desktops match the entry's StartupWMClass instead.
    QGuiApplication::setDesktopFileName("org.quillmark.Quillmark");
    QApplication::setWindowIcon(ProgramIcon());
    quillmark::ApplyQuillmarkLook();
    // The style keeps drawn frames and bevels of every size it meets, up to
    // 10 MB by default; a window redraws only when its texts change, so a
    // small cache costs nothing noticeable and saves most of a megabyte.
    QPixmapCache::setCacheLimit(256);
    quillmark::WatchDecimalSeparator();
    quillmark::StopCaretBlinkingWhenIdle();

    quillmark::ProgramWindows windows;
    quillmark::CentreOnScreen(windows.Form1.get());
    windows.Form1->show();
    // Asked once the launcher is up, so the question has a window to stand on.
    QTimer::singleShot(0, windows.Form1.get(), [&windows] { windows.OfferSheetRecovery(); });
    return QApplication::exec();
}
