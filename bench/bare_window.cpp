// SPDX-License-Identifier: GPL-3.0-or-later
// The baseline of bench/desktop_cost.py: a bare Qt Widgets program that shows
// one empty window, measured beside Quillmark.
#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QWidget window;
    window.show();
    return QApplication::exec();
}
