// SPDX-License-Identifier: GPL-3.0-or-later
// The user manual's window: where the program finds the manual, F1 from any
// window, the contents' links and the search.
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
#include "windows/window_test_support.h"

using namespace quillmark;

namespace {

// Every "#name" link of the document, and every anchor name in it.
QStringList Links(const QTextDocument& document, bool targets) {
    // Anchors and links both live in the character format of text fragments, so one walk over
    // every fragment of every block serves both, and the names come out in document order.
    QStringList found;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            // The href is decoded before it is returned, because a link may write a character such
            // as the Greek beta percent-encoded while the anchor name holds it plainly; the two
            // lists could not be compared otherwise.
            if (targets)
                found << format.anchorNames();
            else if (format.anchorHref().startsWith('#'))
                found << QUrl(format.anchorHref()).fragment(QUrl::FullyDecoded);
        }
    }
    // One heading or link can span several fragments when its format changes midway, and would
    // then be listed once for each. The first occurrence stays, so the order is kept.
    found.removeDuplicates();
    return found;
}

// Null means either that no help window has been made yet or that it is hidden. A minimized window
// still counts as visible here.
HelpWindow* ShownHelp(const TForm1& launcher) {
    auto* help = launcher.findChild<HelpWindow*>();
    return help && help->isVisible() ? help : nullptr;
}

}  // namespace

class HelpWindowTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs this slot once, before the first test.
    void initTestCase() { PrepareWindowTests(); }

    void theLauncherNamesWhereTheManualIs() {
        // The tests run in a build folder, wherever it lies.
        const QString manual = FindManual();
        QVERIFY(manual.endsWith("/share/quillmark/manual.md"));
        // The ending alone would also match a path at which no file lies.
        QVERIFY(QFileInfo::exists(manual));
        ProgramWindows windows;
        QCOMPARE(windows.Form1->Label3->text(), manual);
        QCOMPARE(windows.Form1->Label3->textInteractionFlags(), Qt::NoTextInteraction);
    }

    void f1OpensTheManualFromAnyWindow() {
        ProgramWindows windows;
        windows.Form1->show();
        windows.Form1->Button2Click();
        // The window system activates a window in its own time, so the key has to wait for it.
        QVERIFY(QTest::qWaitForWindowActive(windows.Form3));
        QTest::keyClick(windows.Form3->Edit1, Qt::Key_F1);
        HelpWindow* help = ShownHelp(*windows.Form1);
        QVERIFY(help);
        // A heading from the manual's own text shows that the file was loaded, not just that an
        // empty window came up.
        QVERIFY(help->Browser->toPlainText().contains("Keyboard and screen readers"));

        // Again from the launcher, with the help window behind it: the same
        // window comes to the front.
        help->showMinimized();
        windows.Form1->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(windows.Form1.get()));
        QTest::keyClick(windows.Form1->Button1, Qt::Key_F1);
        // A second F1 that made another window would leave two children here.
        QCOMPARE(windows.Form1->findChildren<HelpWindow*>().size(), 1);
        // Visibility says nothing about this, since a minimized window is visible to Qt, so both
        // states are checked.
        QVERIFY(!help->isMinimized());
        QVERIFY(help->isVisible());
    }

    void headingAnchorsAsOnTheWeb() {
        struct Case {
            const char* heading;
            const char* anchor;
        };
        // Letters are lowered, spaces become hyphens, and dots, colons and parentheses vanish,
        // while hyphens, underscores and letters beyond ASCII stay. So "6.10" gives "610", and
        // "(I):" gives "i".
        const Case cases[] = {
            {"7. Keyboard and screen readers", "7-keyboard-and-screen-readers"},
            {"6.10 Standardized \u03B2 weights", "610-standardized-\u03B2-weights"},
            {"6.6 ANOVA with multiple groups (I): from the extreme means",
             "66-anova-with-multiple-groups-i-from-the-extreme-means"},
            {"Mann-Whitney U_test", "mann-whitney-u_test"},
        };
        for (const Case& c : cases) QCOMPARE(HeadingAnchor(QString::fromUtf8(c.heading)), QString::fromUtf8(c.anchor));

        QTextDocument document;
        document.setMarkdown("# Notes\n\ntext\n\n## Notes\n");
        AddHeadingAnchors(&document);
        // Two headings with the same text need different anchors even at different levels: the
        // first keeps the bare name and the next gets "-1".
        QCOMPARE(Links(document, true), (QStringList{"notes", "notes-1"}));
    }

    void everyContentsLinkReachesItsHeading() {
        HelpWindow help(FindManual());
        const QStringList links = Links(*help.Browser->document(), false);
        const QStringList anchors = Links(*help.Browser->document(), true);
        // With an empty list the loop below would pass without checking a single link.
        QVERIFY(links.size() >= 20);
        for (const QString& link : links) QVERIFY2(anchors.contains(link), qPrintable(link));

        help.show();
        QVERIFY(QTest::qWaitForWindowExposed(&help));
        // Emitting the signal stands for a click, without having to find where the link is drawn.
        emit help.Browser->anchorClicked(QUrl("#7-keyboard-and-screen-readers"));
        QVERIFY(help.Browser->verticalScrollBar()->value() > 0);
        // The point lies just inside the top left corner of the view, so the block under it is the
        // one the jump brought to the top.
        const QTextBlock top = help.Browser->cursorForPosition(QPoint(10, 10)).block();
        QCOMPARE(top.text(), QString("7. Keyboard and screen readers"));
    }

    void searchFindsGoesOnAndSaysWhenNothingIsThere() {
        HelpWindow help(FindManual());
        const QTextDocument* document = help.Browser->document();
        help.show();
        // A widget has the keyboard focus only while its window is active, which the check after
        // Ctrl+F relies on.
        QVERIFY(QTest::qWaitForWindowActive(&help));
        QTest::keyClick(&help, Qt::Key_F, Qt::ControlModifier);
        QVERIFY(help.Search->hasFocus());

        QTest::keyClicks(help.Search, "screen reader");
        const int first = help.Browser->textCursor().selectionStart();
        // The match is selected while typing, before Return is pressed. Its letters may differ in
        // case from what was typed, hence the lowering.
        QCOMPARE(help.Browser->textCursor().selectedText().toLower(), QString("screen reader"));
        QTest::keyClick(help.Search, Qt::Key_Return);
        const int second = help.Browser->textCursor().selectionStart();
        QVERIFY(second > first);

        // Past the last one it goes round to the first.
        int last = second;
        // Each pass notes the present match and moves on, until the selection starts before the
        // one just noted. With matches at 10, 50 and 90 it goes from 50 to 90 to 10 and stops. The
        // limit of 100 ends the loop if the search never goes round.
        for (int i = 0; i < 100 && help.Browser->textCursor().selectionStart() >= last; ++i) {
            last = help.Browser->textCursor().selectionStart();
            QVERIFY(help.FindNext());
        }
        // A search of the document from its start gives the first match, whatever the manual's
        // text is.
        QCOMPARE(help.Browser->textCursor().selectionStart(), document->find("screen reader").selectionStart());

        QTest::keyClicks(help.Search, "xyzzy");
        QCOMPARE(help.SearchResult->text(), QString("Not found"));
        // A search without a result leaves a selection in the text instead of clearing it.
        QVERIFY(help.Browser->textCursor().hasSelection());
    }
};

QTEST_MAIN(HelpWindowTest)
#include "help_window_test.moc"
