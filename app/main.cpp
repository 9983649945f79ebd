// Quillmark: effect sizes from summary statistics.
#include <QApplication>

#include "app/calculator_form.h"
#include "app/error_report.h"
#include "app/program_windows.h"

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    // The title comes from the program file's name; the program sets none.
    QApplication::setApplicationName(quillmark::ApplicationTitleFromProgramPath(QString::fromLocal8Bit(argv[0])));
    quillmark::ApplyQuillmarkLook();
    quillmark::WatchDecimalSeparator();

    quillmark::ProgramWindows windows;
    quillmark::CentreOnScreen(windows.Form1.get());
    windows.Form1->show();
    return QApplication::exec();
}
