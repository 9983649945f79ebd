// Quillmark: effect sizes from summary statistics.
#include <QApplication>
#include <QIcon>

#include "app/calculator_form.h"
#include "app/error_report.h"
#include "app/program_windows.h"

namespace {

// Every window and the taskbar entry show it; the sizes are drawn from one
// picture so the window manager can pick the sharpest.
QIcon ProgramIcon() {
    QIcon icon;
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256})
        icon.addFile(QString(":/icons/quillmark-%1.png").arg(size), QSize(size, size));
    return icon;
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    // The title comes from the program file's name; the program sets none.
    QApplication::setApplicationName(quillmark::ApplicationTitleFromProgramPath(QString::fromLocal8Bit(argv[0])));
    // Ties the windows to the installed desktop entry (its name and icon) on
    // Wayland; X11 desktops match the entry's StartupWMClass instead.
    QGuiApplication::setDesktopFileName("org.quillmark.Quillmark");
    QApplication::setWindowIcon(ProgramIcon());
    quillmark::ApplyQuillmarkLook();
    quillmark::WatchDecimalSeparator();

    quillmark::ProgramWindows windows;
    quillmark::CentreOnScreen(windows.Form1.get());
    windows.Form1->show();
    return QApplication::exec();
}
