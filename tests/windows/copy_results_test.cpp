// SPDX-License-Identifier: GPL-3.0-or-later
#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTimer>

#include "app/program_windows.h"
#include "windows/window_test_support.h"

using namespace quillmark;

namespace {

// Checks that the results of a window can be copied as text, by Ctrl+Shift+C or from a result
// field's context menu. The tests fill a form, tick it so that results exist, clear the clipboard
// and then compare its whole text after the copy. The clipboard is shared by the entire program,
// so without the clearing an earlier copy could pass for a new one.
QString Clipboard() { return QGuiApplication::clipboard()->text(); }

// The texts of the context menu opened on `field`, after running `onMenu`
// on it while it is open.
QStringList ContextMenuOf(QLineEdit* field, const std::function<void(QMenu*)>& onMenu) {
    QStringList texts;
    // Queued before the event is sent, so that it can run from the event loop while the menu is
    // open. It holds texts and onMenu by reference and therefore has to run before this function
    // returns.
    QTimer::singleShot(0, field, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        // Without an open menu the list stays empty and onMenu is not called.
        if (!menu) return;
        for (QAction* action : menu->actions())
            if (!action->isSeparator()) texts << action->text();
        // The texts are collected first, so whatever onMenu does to the menu cannot change the
        // list.
        onMenu(menu);
        menu->close();
    });
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), field->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(field, &event);
    return texts;
}

}  // namespace

class CopyResultsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { PrepareWindowTests(); }

    void ctrlShiftCCopiesEveryResultInShowingOrder() {
        ProgramWindows windows;
        TForm2& form = *windows.Form2;
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        QTest::mouseClick(form.RadioButton2, Qt::LeftButton);
        // The means differ by 0.9 and the mean of the two variances is (1.69 + 2.25) / 2 = 1.97,
        // so d = 0.9 / sqrt(1.97) = 0.6412.
        const QList<QPair<QLineEdit*, QString>> inputs{{form.Edit1, "5.2"}, {form.Edit2, "1.3"}, {form.Edit3, "6.1"},
                                                       {form.Edit4, "1.5"}, {form.Edit9, "30"},  {form.Edit10, "20"}};
        for (const auto& [field, text] : inputs) Type(field, text);
        form.Tick();
        QGuiApplication::clipboard()->clear();
        // From an input field, whose own shortcuts must not take the key.
        QTest::keyClick(form.Edit10, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
        // One line per result: the caption, a tab and the value. An interval has its lower and
        // upper limit on one line with a tab between them, so pasted text falls into columns.
        QCOMPARE(Clipboard(), QString("Cohen's effect size d\t0.641223549842834\n"
                                      "95% confidence interval of d\t0.0616299688816071\t1.22081713080406\n"
                                      "90% confidence interval of d\t0.153300382196903\t1.12914671748877\n"
                                      "Hedges' effect size g\t0.640709161758423\n"
                                      "Effect size CLES\t0.674876093864441\n"));

        // Blank results are empty values, under the other mode's captions.
        QTest::mouseClick(form.RadioButton1, Qt::LeftButton);
        form.Tick();
        QTest::keyClick(form.Edit1, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
        // An empty interval keeps both tabs, so the number of columns does not depend on whether
        // there are values. The fourth line has changed from Hedges to Glass along with the mode.
        QCOMPARE(Clipboard(), QString("Cohen's effect size d\t\n"
                                      "95% confidence interval of d\t\t\n"
                                      "90% confidence interval of d\t\t\n"
                                      "Glass effect size \u0394\t\n"
                                      "Effect size CLES\t\n"));
    }

    void theContextMenuKeepsQtsEntriesAndCopiesAll() {
        ProgramWindows windows;
        TForm3& form = *windows.Form3;
        form.show();
        Type(form.Edit1, "0.5");
        Type(form.Edit2, "0.3");
        form.Tick();
        QGuiApplication::clipboard()->clear();
        // The entry is found by its object name, so this step does not depend on the displayed
        // text, which is checked separately below.
        const QStringList texts = ContextMenuOf(form.Edit3, [](QMenu* menu) {
            for (QAction* action : menu->actions())
                if (action->objectName() == "CopyAllResults") action->trigger();
        });
        // More than two entries means that the copy entry was added to Qt's own menu and did not
        // replace it.
        QVERIFY2(texts.size() > 2, qPrintable(texts.join('|')));
        QVERIFY(texts.contains(QString("Copy all results")));
        // Only the beginning is compared, because the text of a standard entry can go on with its
        // shortcut.
        QVERIFY(std::any_of(texts.begin(), texts.end(), [](const QString& t) { return t.startsWith("&Copy"); }));
        QVERIFY(std::any_of(texts.begin(), texts.end(), [](const QString& t) { return t.startsWith("Select All"); }));
        // atanh(0.5) - atanh(0.3) = 0.5493 - 0.3095 = 0.2398.
        QCOMPARE(Clipboard(), QString("Cohen's effect size q\t0.239786520600319\n"));

        // Input fields keep Qt's menu alone.
        const QStringList inputMenu = ContextMenuOf(form.Edit1, [](QMenu*) {});
        QVERIFY(!inputMenu.contains(QString("Copy all results")));
    }
};

QTEST_MAIN(CopyResultsTest)
#include "copy_results_test.moc"
