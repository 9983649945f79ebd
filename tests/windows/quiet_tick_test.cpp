// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/program_windows.h"
#include "windows/window_test_support.h"

using namespace quillmark;

namespace {

// Counts what a tick may cost beyond its reading and computing: paints and
// layout requests of a window's widgets, and text changes of its fields (each
// of which a screen reader is told about).
class RedrawCounter : public QObject {
public:
    explicit RedrawCounter(QWidget* window) {
        window->installEventFilter(this);
        for (QWidget* widget : window->findChildren<QWidget*>()) widget->installEventFilter(this);
        for (QLineEdit* field : window->findChildren<QLineEdit*>())
            connect(field, &QLineEdit::textChanged, this, [this] { ++textChanges; });
    }

    int paints = 0;
    int layouts = 0;
    int textChanges = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint || event->type() == QEvent::UpdateRequest) ++paints;
        if (event->type() == QEvent::LayoutRequest) ++layouts;
        return false;
    }
};

}  // namespace

class QuietTickTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { PrepareWindowTests(); }

    // Ticks that produce the texts already shown, computed or blank, leave
    // the window alone: an idle program costs next to nothing.
    void aTickThatChangesNoTextRedrawsNothing_data() {
        QTest::addColumn<QString>("r1");
        QTest::addColumn<QString>("r2");
        QTest::newRow("computed") << "0.5"
                                  << "0.3";
        QTest::newRow("blank") << "0.5"
                               << "";
        QTest::newRow("not a number") << "x"
                                      << "0.3";
    }

    void aTickThatChangesNoTextRedrawsNothing() {
        QFETCH(QString, r1);
        QFETCH(QString, r2);
        ProgramWindows windows;
        TForm3& form = *windows.Form3;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        Type(form.Edit1, r1);
        Type(form.Edit2, r2);
        form.Tick();
        QTest::qWait(50);  // the first tick's paints are done

        RedrawCounter counter(&form);
        form.Tick();
        form.Tick();
        QTest::qWait(50);
        QCOMPARE(counter.paints, 0);
        QCOMPARE(counter.layouts, 0);
        QCOMPARE(counter.textChanges, 0);

        // The counters do see a change of the result.
        form.Edit1->setText("0.5");
        form.Edit2->setText("0.4");
        const int typed = counter.textChanges;
        form.Tick();
        QTest::qWait(50);
        QVERIFY(counter.paints > 0);
        QCOMPARE(counter.textChanges, typed + 1);
    }
};

QTEST_MAIN(QuietTickTest)
#include "quiet_tick_test.moc"
