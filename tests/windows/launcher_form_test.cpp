// SPDX-License-Identifier: GPL-3.0-or-later
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>

#include "app/program_windows.h"
#include "windows/window_test_support.h"

using namespace quillmark;

class LauncherFormTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs this once, ahead of the tests below.
    void initTestCase() { PrepareWindowTests(); }

    void titleButtonsAndTabOrder() {
        ProgramWindows windows;
        TForm1& launcher = *windows.Form1;
        QCOMPARE(launcher.windowTitle(), QString("Quillmark 1.0"));
        QCOMPARE(launcher.Button4->text(), QString(" Effect sizes for repeated measures designs"));
        QCOMPARE(launcher.Button9->text(),
                 QString("Effect size from standardized \u03B2 weights in multiple regression analysis"));
        // Screen order puts Button12 seventh ...
        const QList<QPushButton*> onScreen{launcher.Button1, launcher.Button2, launcher.Button3,  launcher.Button4,
                                           launcher.Button5, launcher.Button6, launcher.Button12, launcher.Button7,
                                           launcher.Button8, launcher.Button9, launcher.Button10, launcher.Button11};
        // The rows are 32 pixels apart from 40 down, so Button12 at index 6 lies at 232 and
        // Button11 at index 11 at 392.
        for (int i = 0; i < onScreen.size(); ++i) QCOMPARE(onScreen[i]->y(), 40 + 32 * i);
        // ... but Tab reaches it last.
        QCOMPARE(TabOrderFrom(launcher.Button1, 12),
                 (QStringList{"Button1", "Button2", "Button3", "Button4", "Button5", "Button6", "Button7", "Button8",
                              "Button9", "Button10", "Button11", "Button12"}));
        // The calculators exist as children of the launcher from the start and stay hidden until
        // asked for.
        for (QWidget* calculator : launcher.findChildren<TCalculatorForm*>()) QVERIFY(!calculator->isVisible());
    }

    void buttonsStretchWithTheWindow() {
        ProgramWindows windows;
        windows.Form1->show();
        windows.Form1->resize(900, 514);
        // The left margin of 40 and the right one of 41 stay fixed while the width takes up the
        // rest: 900 - 81 = 819.
        QCOMPARE(windows.Form1->Button7->geometry(), QRect(40, 264, 900 - 40 - 41, 25));
        windows.Form1->resize(693, 514);
        // Shrinking must give the width that belongs to the window, 693 - 81 = 612, with nothing
        // left over from the larger size.
        QCOMPARE(windows.Form1->Button7->width(), 612);
    }

    void eachButtonShowsItsCalculator() {
        ProgramWindows windows;
        // The numbers are off by one, as Form1 is the launcher itself: Button1 opens Form2, and
        // Button12 opens Form13.
        const QList<QPair<QPushButton*, TCalculatorForm*>> pairs{
            {windows.Form1->Button1, windows.Form2},   {windows.Form1->Button2, windows.Form3},
            {windows.Form1->Button3, windows.Form4},   {windows.Form1->Button4, windows.Form5},
            {windows.Form1->Button5, windows.Form6},   {windows.Form1->Button6, windows.Form7},
            {windows.Form1->Button7, windows.Form8},   {windows.Form1->Button8, windows.Form9},
            {windows.Form1->Button9, windows.Form10},  {windows.Form1->Button10, windows.Form11},
            {windows.Form1->Button11, windows.Form12}, {windows.Form1->Button12, windows.Form13}};
        for (const auto& [button, form] : pairs) {
            // Checked just before each click, this also shows that no earlier button opened this
            // form.
            QVERIFY(!form->isVisible());
            QTest::mouseClick(button, Qt::LeftButton);
            QVERIFY2(form->isVisible(), qPrintable(button->objectName()));
        }
    }

    void centredFirstThenWhereItWasLeft() {
        ProgramWindows windows;
        TForm3* form = windows.Form3;
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        windows.Form1->Button2Click();
        // The centre is that of the whole primary screen, with halves rounded by integer division.
        QCOMPARE(form->pos(), QPoint((screen.width() - form->width()) / 2, (screen.height() - form->height()) / 2));

        form->move(10, 20);
        form->Edit1->setText("0.5");
        // Closing hides the form without destroying it, so the pointer, the position and the text
        // in Edit1 remain usable.
        form->close();
        QVERIFY(!form->isVisible());
        form->Edit2->setText("0.3");
        form->Tick();  // hidden windows keep refreshing
        windows.Form1->Button2Click();
        QCOMPARE(form->pos(), QPoint(10, 20));
        // The result needs both inputs, the 0.5 entered before closing and the 0.3 entered while
        // hidden.
        QCOMPARE(form->Edit3->text(), QString("0.239786520600319"));

        // Showing a shown window does nothing, not even a move to the front.
        form->move(30, 40);
        windows.Form1->Button2Click();
        // A second centring, or a return to the place of the last showing, would move the form
        // away from here.
        QCOMPARE(form->pos(), QPoint(30, 40));
    }

    void applicationTitleFromTheProgramFile() {
        // The first letter stays as the file has it.
        QCOMPARE(ApplicationTitleFromProgramPath("/usr/bin/quillmark"), QString("quillmark"));
        QCOMPARE(ApplicationTitleFromProgramPath("/opt/Quillmark"), QString("Quillmark"));
        // Folder and ending are dropped and the letters after the first are lowered, so the
        // capital C inside the name is lost.
        QCOMPARE(ApplicationTitleFromProgramPath("C:/Programs/MyCalc.exe"), QString("Mycalc"));
        // The name ends at its first dot, not its last: "QUILL.MARK.bin" is cut to "QUILL" and
        // then lowered after the Q.
        QCOMPARE(ApplicationTitleFromProgramPath("build/QUILL.MARK.bin"), QString("Quill"));
    }
};

QTEST_MAIN(LauncherFormTest)
#include "launcher_form_test.moc"
