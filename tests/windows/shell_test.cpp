// SPDX-License-Identifier: GPL-3.0-or-later
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTextFragment>

#include "app/help_window.h"
#include "app/program_windows.h"
#include "app/shell.h"
#include "app/standard_effect_sizes_form.h"
#include "windows/window_test_support.h"

using namespace quillmark;

namespace {

// Every "#name" link of the document, and every anchor name in it.
QStringList Links(const QTextDocument& document, bool targets) {
    // The format belongs to each fragment, so the walk goes through the blocks and then the
    // fragments of each one. A link target is percent-decoded, so it can be compared as plain text
    // with an anchor name that holds a letter such as β.
    QStringList found;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            if (targets)
                found << format.anchorNames();
            else if (format.anchorHref().startsWith('#'))
                found << QUrl(format.anchorHref()).fragment(QUrl::FullyDecoded);
        }
    }
    // One link may be split over several fragments and would then be listed more than once. The
    // first of each name stays in place, so the list keeps document order, which
    // headingAnchorsAsOnTheWeb compares.
    found.removeDuplicates();
    return found;
}

// Searches the launcher's children, so it finds the help window whichever window F1 was pressed
// in. Null means either that there is none or that it is hidden; a minimised one still counts as
// visible to Qt and is returned.
HelpWindow* ShownHelp(const TForm1& launcher) {
    auto* help = launcher.findChild<HelpWindow*>();
    return help && help->isVisible() ? help : nullptr;
}

// Counts the paint events of the object it is installed on. Returning false passes every event on,
// so the watched widget behaves as usual; a test sets count back to 0 when its measuring time
// starts.
struct PaintCounter : QObject {
    int count = 0;
    bool eventFilter(QObject*, QEvent* event) override {
        count += event->type() == QEvent::Paint;
        return false;
    }
};

}  // namespace

class ShellTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { PrepareWindowTests(); }

    void calculatorsAreUntitledOrdinaryWindows() {
        ProgramWindows windows;
        // A dialog or tool window would be made a transient of the launcher
        // on X11, kept above it; a title would show in the title bar.
        for (TCalculatorForm* form : windows.Form1->findChildren<TCalculatorForm*>()) {
            // The object name is the failure message, as it tells which form of the loop broke the
            // rule.
            QVERIFY2(form->windowTitle().isEmpty(), qPrintable(form->objectName()));
            // windowType() leaves only the type bits of the flags. Qt::Dialog and Qt::Tool contain
            // the Window bit as well, so only an exact comparison tells them from an ordinary
            // window.
            QCOMPARE(form->windowType(), Qt::Window);
        }
    }

    void returnAndEnterClickAFocusedLauncherButton_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::newRow("Return") << int(Qt::Key_Return) << int(Qt::NoModifier);
        // Qt marks keys of the number pad with KeypadModifier, so a check for "no modifier" that
        // counted it would ignore this Enter.
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
    }

    void returnAndEnterClickAFocusedLauncherButton() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        ProgramWindows windows;
        windows.Form1->show();
        QVERIFY(QTest::qWaitForWindowActive(windows.Form1.get()));
        // The numbers are shifted by one: Button1 opens Form2 and Button2 opens Form3.
        windows.Form1->Button2->setFocus();
        QTest::keyClick(windows.Form1->Button2, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QVERIFY(windows.Form3->isVisible());
        QVERIFY(!windows.Form2->isVisible());
        // With a modifier it is another key.
        windows.Form1->Button1->setFocus();
        // Button1 is used here because Form3 is already open and could not show a second click;
        // Form2 is still hidden, so a click would be seen.
        QTest::keyClick(windows.Form1->Button1, Qt::Key(key), Qt::ControlModifier);
        QVERIFY(!windows.Form2->isVisible());
    }

    void aButtonRestoresACalculatorMinimisedAlone() {
        ProgramWindows windows;
        windows.Form1->show();
        windows.Form1->Button2Click();
        windows.Form3->showMinimized();
        // Makes sure that the window really was minimised, or the checks after the second click
        // would prove nothing. A minimised window is still visible to Qt, so isMinimized() is the
        // check that decides.
        QVERIFY(windows.Form3->isMinimized());
        windows.Form1->Button2Click();
        QVERIFY(windows.Form3->isVisible());
        QVERIFY(!windows.Form3->isMinimized());
    }

    void minimisingTheLauncherTakesExactlyTheShownCalculators() {
        ProgramWindows windows;
        windows.Form1->show();
        windows.Form1->Button1Click();
        windows.Form1->Button2Click();
        // A place of its own, so that the comparison after restoring shows that hiding and showing
        // did not move the window.
        windows.Form3->move(17, 23);
        // The three calculators now stand for three states: Form3 is shown, Form2 is minimised by
        // itself and Form4 was never shown. Only Form3 may change with the launcher.
        windows.Form2->showMinimized();

        windows.Form1->showMinimized();
        QVERIFY(!windows.Form3->isVisible());
        QVERIFY(windows.Form2->isMinimized());
        QVERIFY(!windows.Form4->isVisible());

        windows.Form1->showNormal();
        QVERIFY(windows.Form3->isVisible());
        QCOMPARE(windows.Form3->pos(), QPoint(17, 23));
        QVERIFY(windows.Form2->isMinimized());
        QVERIFY(!windows.Form4->isVisible());  // never shown, not brought up
    }

    // A calculator's companion goes and comes back with the launcher, and
    // says whose it is in its title.
    void theStandardEffectSizesWindowFollowsTheLauncher() {
        ProgramWindows windows;
        windows.Form1->show();
        windows.Form1->Button2Click();
        windows.Form3->ShowStandardEffectSizes();
        TStandardEffectSizesForm* standard = windows.Form3->StandardEffectSizes();
        QCOMPARE(standard->windowTitle(), QString("Standard effect sizes: difference between two correlations"));
        QVERIFY(standard->isVisible());

        windows.Form1->showMinimized();
        QVERIFY(!standard->isVisible());
        windows.Form1->showNormal();
        QVERIFY(standard->isVisible());
    }

    void besideACalculatorAndWhollyOnTheScreen() {
        // Each expected place follows from the 640 x 640 window and the 1280 x 1024 screen. Beside
        // {100, 100, 400, 300} the right edge is 500, and 500 + 640 = 1140 fits. From 800 the
        // right side would end at 1840, so it goes left to 800 - 640 = 160. From 400 with width
        // 500 neither side fits, and the left place, -240, becomes 0. At the bottom, 1024 - 640 =
        // 384 is the lowest top edge.
        struct Case {
            const char* name;
            QRect beside;
            QPoint expected;
        } const cases[] = {
            {"right where it fits", {100, 100, 400, 300}, {500, 100}},
            {"else left", {800, 100, 400, 300}, {160, 100}},
            {"else moved onto the screen", {400, 100, 500, 300}, {0, 100}},
            {"up from the bottom edge", {0, 900, 400, 124}, {400, 384}},
            {"down from above the top", {0, -50, 400, 300}, {400, 0}},
        };
        for (const Case& c : cases)
            QVERIFY2(BesidePlace(c.beside, QSize(640, 640), QRect(0, 0, 1280, 1024)) == c.expected, c.name);
        // On a screen right of the primary one.
        QCOMPARE(BesidePlace({1500, 100, 400, 300}, QSize(640, 640), QRect(1280, 0, 1280, 1024)), QPoint(1900, 100));
    }

    void theLauncherNamesWhereTheManualIs() {
        // The tests run in a build folder inside the sources.
        const QString manual = FindManual();
        QVERIFY(manual.endsWith("/docs/manual.md"));
        QVERIFY(QFileInfo::exists(manual));
        ProgramWindows windows;
        QCOMPARE(windows.Form1->Label3->text(), manual);
        // The path can be neither selected nor focused as text, with mouse or keyboard.
        QCOMPARE(windows.Form1->Label3->textInteractionFlags(), Qt::NoTextInteraction);
    }

    void f1OpensTheManualFromAnyWindow() {
        ProgramWindows windows;
        windows.Form1->show();
        windows.Form1->Button2Click();
        QVERIFY(QTest::qWaitForWindowActive(windows.Form3));
        // The key goes to an input field, not to the window, so F1 has to work while a field has
        // the focus.
        QTest::keyClick(windows.Form3->Edit1, Qt::Key_F1);
        HelpWindow* help = ShownHelp(*windows.Form1);
        QVERIFY(help);
        QVERIFY(help->Browser->toPlainText().contains("Keyboard and screen readers"));

        // Again from the launcher, with the help window behind it: the same
        // window comes to the front.
        help->showMinimized();
        windows.Form1->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(windows.Form1.get()));
        QTest::keyClick(windows.Form1->Button1, Qt::Key_F1);
        // A second F1 must reuse the window; a new one for each press would make this 2.
        QCOMPARE(windows.Form1->findChildren<HelpWindow*>().size(), 1);
        QVERIFY(!help->isMinimized());
        QVERIFY(help->isVisible());
    }

    void headingAnchorsAsOnTheWeb() {
        // The rule the cases show: lower case, spaces to hyphens, other punctuation dropped, while
        // hyphens, underscores and letters outside ASCII stay. So "6.10 Standardized" loses its
        // dot and becomes "610-standardized".
        struct Case {
            const char* heading;
            const char* anchor;
        };
        const Case cases[] = {
            {"7. Keyboard and screen readers", "7-keyboard-and-screen-readers"},
            {"6.10 Standardized \u03B2 weights", "610-standardized-\u03B2-weights"},
            {"6.6 ANOVA with multiple groups (I): from the extreme means",
             "66-anova-with-multiple-groups-i-from-the-extreme-means"},
            {"Mann-Whitney U_test", "mann-whitney-u_test"},
        };
        for (const Case& c : cases) QCOMPARE(HeadingAnchor(QString::fromUtf8(c.heading)), QString::fromUtf8(c.anchor));

        QTextDocument document;
        // Two headings with the same text, on different levels, must still get different anchors:
        // the second takes "-1".
        document.setMarkdown("# Notes\n\ntext\n\n## Notes\n");
        AddHeadingAnchors(&document);
        QCOMPARE(Links(document, true), (QStringList{"notes", "notes-1"}));
    }

    void everyContentsLinkReachesItsHeading() {
        HelpWindow help(FindManual());
        const QStringList links = Links(*help.Browser->document(), false);
        const QStringList anchors = Links(*help.Browser->document(), true);
        // Without a least number, a manual whose links were not recognised would give an empty
        // list and the loop below would pass.
        QVERIFY(links.size() >= 20);
        for (const QString& link : links) QVERIFY2(anchors.contains(link), qPrintable(link));

        help.show();
        QVERIFY(QTest::qWaitForWindowExposed(&help));
        // Emitting the signal stands in for a mouse click on the link, so no position in the text
        // has to be worked out. The window is shown first, as scrolling needs a laid-out document.
        emit help.Browser->anchorClicked(QUrl("#7-keyboard-and-screen-readers"));
        QVERIFY(help.Browser->verticalScrollBar()->value() > 0);
        // The point lies just inside the top left corner of the view, so its block is the one
        // scrolled to the top.
        const QTextBlock top = help.Browser->cursorForPosition(QPoint(10, 10)).block();
        QCOMPARE(top.text(), QString("7. Keyboard and screen readers"));
    }

    void searchFindsGoesOnAndSaysWhenNothingIsThere() {
        HelpWindow help(FindManual());
        const QTextDocument* document = help.Browser->document();
        help.show();
        QVERIFY(QTest::qWaitForWindowActive(&help));
        QTest::keyClick(&help, Qt::Key_F, Qt::ControlModifier);
        QVERIFY(help.Search->hasFocus());

        // No Return is pressed here: typing alone must already select the first match. The
        // comparison is in lower case because a match may be written otherwise in the manual.
        QTest::keyClicks(help.Search, "screen reader");
        const int first = help.Browser->textCursor().selectionStart();
        QCOMPARE(help.Browser->textCursor().selectedText().toLower(), QString("screen reader"));
        QTest::keyClick(help.Search, Qt::Key_Return);
        const int second = help.Browser->textCursor().selectionStart();
        QVERIFY(second > first);

        // Past the last one it goes round to the first.
        int last = second;
        // Ends when a match starts before the last one, which means the search went round. With
        // matches at 10, 50 and 90 and the second selected, it goes 50, 90, 10 and stops, as 10 <
        // 90. The limit of 100 ends the loop if the position never falls.
        for (int i = 0; i < 100 && help.Browser->textCursor().selectionStart() >= last; ++i) {
            last = help.Browser->textCursor().selectionStart();
            QVERIFY(help.FindNext());
        }
        QCOMPARE(help.Browser->textCursor().selectionStart(), document->find("screen reader").selectionStart());

        QTest::keyClicks(help.Search, "xyzzy");
        QCOMPARE(help.SearchResult->text(), QString("Not found"));
        // A failed search leaves the earlier match selected, so the reader keeps the place.
        QVERIFY(help.Browser->textCursor().hasSelection());
    }

    // A blinking caret repaints twice a second in a window nobody types in.
    // The input fields draw their own caret, so the field's paints are counted.
    void caretsStopBlinkingWhileNothingIsTyped() {
        const int flashTime = QApplication::cursorFlashTime();
        // At 0 the caret would not blink to begin with, and both halves of the test would lose
        // their meaning.
        QVERIFY(flashTime > 0);
        ProgramWindows windows;
        windows.Form1->Button2Click();
        windows.Form3->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(windows.Form3));
        windows.Form3->Edit1->setFocus();
        // Declared after the windows and so destroyed before them; Qt takes a destroyed filter off
        // the objects it watched.
        PaintCounter paints;
        windows.Form3->Edit1->installEventFilter(&paints);
        StopCaretBlinkingWhenIdle(1);
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::cursorFlashTime(), 0, 3000);
        // Lets repaints still under way finish before counting starts. The 1200 ms that follow are
        // long enough for a caret blinking twice a second to show itself.
        QTest::qWait(100);
        paints.count = 0;
        QTest::qWait(1200);
        QCOMPARE(paints.count, 0);

        // One key press must bring back the very flash time read at the start, at once and without
        // a wait.
        QTest::keyClick(windows.Form3->Edit1, Qt::Key_5);
        QCOMPARE(QApplication::cursorFlashTime(), flashTime);
        QTest::qWait(100);
        paints.count = 0;
        // The flash time covers the caret both shown and hidden, so one whole period includes a
        // repaint. The 100 ms before it keep the paint of the typed digit out of the count.
        QTest::qWait(flashTime);
        QVERIFY(paints.count > 0);
    }
};

QTEST_MAIN(ShellTest)
#include "shell_test.moc"
