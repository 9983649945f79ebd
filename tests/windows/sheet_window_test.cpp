// SPDX-License-Identifier: GPL-3.0-or-later
// The study sheet window through its real widgets and the calculators'. The
// tests that need a process of their own (a killed program, a save under a
// file-size limit or as another user) run this binary again with an
// argument: see main() at the end.
#include <sys/resource.h>
#include <unistd.h>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QScrollBar>
#include <QSvgRenderer>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <QtMath>
#include <csignal>
#include <cstdio>
#include <optional>

#include "app/forest_plot_view.h"
#include "app/program_windows.h"
#include "app/sheet_commands.h"
#include "app/sheet_recovery.h"
#include "app/sheet_table_model.h"
#include "app/sheet_window.h"
#include "catalogue/catalogue.h"
#include "forms/form_bindings.h"
#include "sheet/sheet_forms.h"
#include "windows/window_test_support.h"

using namespace quillmark;

namespace {

QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

bool WriteAll(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

TCalculatorForm* CalculatorOf(const ProgramWindows& windows, std::string_view component) {
    return windows.Form1->findChild<TCalculatorForm*>(QString::fromUtf8(component.data(), component.size()));
}

// Types `texts` (name, text) into the calculator's fields of the checked mode.
void TypeInputs(TCalculatorForm* form, const CalculatorEntry& calculator, const ModeEntry& mode,
                const std::vector<std::pair<QString, QString>>& texts) {
    const ModeControls& controls = ControlsOf(calculator, mode);
    if (!controls.button.empty()) {
        auto* button =
            form->findChild<QRadioButton*>(QString::fromUtf8(controls.button.data(), controls.button.size()));
        if (!button->isChecked()) Click(button);
    }
    for (const auto& [name, text] : texts) {
        const int input = InputIndex(mode, name.toStdString());
        const std::string_view control = controls.inputs[static_cast<std::size_t>(input)];
        Type(form->findChild<QLineEdit*>(QString::fromUtf8(control.data(), control.size())), text);
    }
}

// A few plain rows, as the sheet's own commands add them.
void AddRows(SheetWindow& sheet, int count) {
    std::vector<NamedTexts> rows;
    for (int i = 0; i < count; ++i)
        rows.push_back({{"study", "Study " + std::to_string(i + 1)},
                        {"calculator", "two-groups"},
                        {"mode", "different"},
                        {"m1", "5." + std::to_string(i % 10)},
                        {"s1", "1.3"},
                        {"m2", "6.1"},
                        {"s2", "1.5"},
                        {"n1", "30"},
                        {"n2", "20"}});
    sheet.Undo->push(new InsertRowsCommand(sheet.Model(), sheet.Model()->rowCount(), std::move(rows), "Add rows"));
}

// Answers the next modal message box with `button` once it is up.
void AnswerNextBox(QMessageBox::StandardButton button) {
    QTimer::singleShot(0, [button] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box) box->button(button)->click();
    });
}

// The editor the view has open on its current cell, or nullptr.
QLineEdit* OpenEditor(const QTableView* table) {
    return qobject_cast<QLineEdit*>(table->indexWidget(table->currentIndex()));
}

// What Qt's SVG module says while one lives, the rest passed on.
struct SvgMessages {
    static inline QStringList seen;
    static inline QtMessageHandler previous = nullptr;
    SvgMessages() {
        seen.clear();
        previous = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext& context, const QString& text) {
            if (QByteArray(context.category).startsWith("qt.svg"))
                seen << text;
            else if (previous)
                previous(type, context, text);
        });
    }
    ~SvgMessages() { qInstallMessageHandler(previous); }
};

}  // namespace

class SheetWindowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        PrepareWindowTests();
        QVERIFY(dataHome_.isValid());
        qputenv("XDG_DATA_HOME", dataHome_.path().toUtf8());
    }
    void init() { SetDecimalSeparator("."); }

    // Every calculator mode with a common metric becomes a row with the
    // calculator's names and the typed texts, "." whatever the locale; the
    // study cell opens for editing with the row selected.
    void addsFromEveryModeWithAMetric() {
        ProgramWindows windows;
        SheetWindow& sheet = *windows.Sheet();
        int added = 0;
        for (const char* separator : {".", ","}) {
            SetDecimalSeparator(separator);
            for (const CalculatorEntry& calculator : Calculators()) {
                for (const ModeEntry& mode : calculator.modes) {
                    if (!NoCommonMetricReason(calculator.name, mode.name).empty()) continue;
                    const QString caseName = QString::fromUtf8(calculator.name.data(), calculator.name.size()) + " " +
                                             QString::fromUtf8(mode.name.data(), mode.name.size()) + " " + separator;
                    TCalculatorForm* form = CalculatorOf(windows, ControlsOf(calculator).component);
                    form->show();
                    // At once: an activation asked for through the platform
                    // may arrive after the keys.
                    QApplication::setActiveWindow(form);
                    QVERIFY(form->isActiveWindow());
                    std::vector<std::pair<QString, QString>> typed;
                    for (const InputEntry& input : mode.inputs)
                        typed.emplace_back(QString::fromUtf8(input.name.data(), input.name.size()),
                                           input.kind == InputKind::Integer ? "30" : "0" + QString(separator) + "12");
                    TypeInputs(form, calculator, mode, typed);
                    QTest::keyClick(form, Qt::Key_Return, Qt::ControlModifier);
                    ++added;
                    QVERIFY2(sheet.Model()->rowCount() == added, qPrintable(caseName + ": " + form->StatusLine()));
                    const int row = added - 1;
                    QVERIFY2(sheet.Model()->Cell(row, "calculator") == calculator.name,
                             qPrintable(caseName + " added " +
                                        QString::fromStdString(sheet.Model()->Cell(row, "calculator"))));
                    QCOMPARE(sheet.Model()->Cell(row, "mode"), std::string(mode.name));
                    for (const InputEntry& input : mode.inputs) {
                        const std::string cell = sheet.Model()->Cell(row, input.name);
                        QVERIFY2(cell == (input.kind == InputKind::Integer ? "30" : "0.12"),
                                 qPrintable(caseName + " " + QString::fromStdString(std::string(input.name)) + "=" +
                                            QString::fromStdString(cell)));
                    }
                    QVERIFY(sheet.isVisible());
                    QCOMPARE(sheet.SelectedRows(), std::vector<int>{row});
                    QCOMPARE(sheet.Table->currentIndex().column(), int(SheetTableModel::Study));
                    QVERIFY(OpenEditor(sheet.Table));
                    QVERIFY2(form->StatusLine().contains(QString("row %1").arg(added)), qPrintable(caseName));
                }
            }
        }
        QVERIFY(added > 4);
    }

    // The program starts without the sheet window; whichever way the user
    // first reaches the sheet makes it, once, and the first case is added
    // once.
    void isMadeOnFirstUse_data() {
        QTest::addColumn<bool>("fromCalculator");
        QTest::newRow("Ctrl+Return in a calculator") << true;
        QTest::newRow("Ctrl+Shift+L in the launcher") << false;
    }
    void isMadeOnFirstUse() {
        QFETCH(bool, fromCalculator);
        ProgramWindows windows;
        QVERIFY(!windows.Form1->findChild<SheetWindow*>());
        QWidget* window = windows.Form1.get();
        if (fromCalculator) {
            const CalculatorEntry& twoGroups = *FindCalculator("two-groups");
            window = windows.Form2;
            TypeInputs(windows.Form2, twoGroups, *FindMode(twoGroups, "different"),
                       {{"m1", "5.2"}, {"s1", "1.3"}, {"m2", "6.1"}, {"s2", "1.5"}, {"n1", "30"}, {"n2", "20"}});
        }
        window->show();
        QApplication::setActiveWindow(window);
        QTest::keyClick(window, fromCalculator ? Qt::Key_Return : Qt::Key_L,
                        fromCalculator ? Qt::ControlModifier : Qt::ControlModifier | Qt::ShiftModifier);
        const QList<SheetWindow*> made = windows.Form1->findChildren<SheetWindow*>();
        QCOMPARE(made.size(), 1);
        QCOMPARE(windows.Sheet(), made.front());
        QVERIFY(made.front()->isVisible());
        QCOMPARE(made.front()->Model()->rowCount(), fromCalculator ? 1 : 0);
    }

    // A mode without a common metric, or a field that is not a number, adds
    // nothing and says why in the calculator's status line.
    void refusesWithTheReason() {
        ProgramWindows windows;
        TForm3& correlations = *windows.Form3;  // two-correlations: no common metric
        correlations.show();
        Type(correlations.findChild<QLineEdit*>("Edit1"), "0.5");
        Type(correlations.findChild<QLineEdit*>("Edit2"), "0.3");
        QVERIFY(!windows.Sheet()->AddCase(&correlations));
        QVERIFY2(correlations.StatusLine().contains("no common metric"), qPrintable(correlations.StatusLine()));

        const CalculatorEntry& twoGroups = *FindCalculator("two-groups");
        TCalculatorForm* form = CalculatorOf(windows, ControlsOf(twoGroups).component);
        TypeInputs(form, twoGroups, *FindMode(twoGroups, "different"),
                   {{"m1", "5.2"}, {"s1", "x"}, {"m2", "6.1"}, {"s2", "1.5"}, {"n1", "30"}, {"n2", "20"}});
        QVERIFY(!windows.Sheet()->AddCase(form));
        QVERIFY2(form->StatusLine().contains("'x' is not a valid floating point value"),
                 qPrintable(form->StatusLine()));
        QCOMPARE(windows.Sheet()->Model()->rowCount(), 0);
        QCOMPARE(windows.Sheet()->Undo->count(), 0);
    }

    // A row opened with Enter goes into its calculator; the calculator's
    // ticks update it, its status line names the row, and all the edits made
    // there are one undo step.
    void editsARowThroughItsCalculator() {
        ProgramWindows windows;
        SheetWindow& sheet = *windows.Sheet();
        AddRows(sheet, 2);
        sheet.show();
        sheet.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&sheet));
        sheet.Table->setFocus();
        sheet.Table->setCurrentIndex(sheet.Model()->index(1, SheetTableModel::Form));
        QTest::keyClick(sheet.Table, Qt::Key_Return);
        TForm2& form = *windows.Form2;
        QCOMPARE(sheet.LinkedCalculator(), &form);
        QCOMPARE(form.findChild<QLineEdit*>("Edit1")->text(), QString("5.1"));
        QVERIFY2(form.StatusLine().contains("row 2"), qPrintable(form.StatusLine()));
        const std::string before = sheet.Model()->FileText();

        form.Tick();  // nothing changed: no undo step
        QCOMPARE(sheet.Undo->count(), 1);
        const CalculatorEntry& twoGroups = *FindCalculator("two-groups");
        TypeInputs(&form, twoGroups, *FindMode(twoGroups, "different"), {{"m1", "4.5"}});
        form.Tick();
        TypeInputs(&form, twoGroups, *FindMode(twoGroups, "different"), {{"s1", "1.1"}});
        form.Tick();
        QCOMPARE(sheet.Model()->Cell(1, "m1"), std::string("4.5"));
        QCOMPARE(sheet.Model()->Cell(1, "s1"), std::string("1.1"));
        QCOMPARE(sheet.Model()->Cell(0, "m1"), std::string("5.0"));
        QCOMPARE(sheet.Undo->count(), 2);
        sheet.Undo->undo();
        QCOMPARE(sheet.Model()->FileText(), before);

        // Moving the row keeps the link on it; adding another case ends it.
        sheet.Undo->redo();
        sheet.Table->selectRow(1);
        sheet.MoveSelectedRow(-1);
        QVERIFY2(form.StatusLine().contains("row 1"), qPrintable(form.StatusLine()));
        QVERIFY(sheet.AddCase(&form));
        QCOMPARE(sheet.LinkedCalculator(), nullptr);
        QVERIFY(!form.StatusLine().contains("Editing"));
    }

    // Each kind of edit undoes to the sheet's exact texts and redoes to its own.
    void undoesAndRedoesEveryKindOfEdit() {
        ProgramWindows windows;
        SheetWindow& sheet = *windows.Sheet();
        sheet.show();
        sheet.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&sheet));
        AddRows(sheet, 3);
        SheetTableModel& model = *sheet.Model();
        const struct {
            const char* name;
            std::function<void()> edit;
        } edits[] = {
            {"add from a calculator",
             [&] {
                 TypeInputs(windows.Form2, *FindCalculator("two-groups"),
                            *FindMode(*FindCalculator("two-groups"), "equal"),
                            {{"m1", "1"}, {"s1", "2"}, {"m2", "3"}, {"s2", "2"}, {"n", "40"}});
                 QVERIFY(sheet.AddCase(windows.Form2));
                 QVERIFY(QTest::qWaitForWindowActive(&sheet));
             }},
            {"study cell typed",
             [&] {
                 sheet.Table->setFocus();
                 sheet.Table->setCurrentIndex(model.index(0, SheetTableModel::Study));
                 QTest::keyClick(sheet.Table, Qt::Key_F2);
                 QLineEdit* editor = OpenEditor(sheet.Table);
                 QVERIFY(editor);
                 editor->selectAll();
                 QTest::keyClicks(editor, "Ames 2019, \"pilot\"");
                 QTest::keyClick(editor, Qt::Key_Return);
                 QCoreApplication::processEvents();  // the view commits an editor's text queued
                 QCOMPARE(QString::fromStdString(model.Cell(0, "study")), QString("Ames 2019, \"pilot\""));
             }},
            {"sign", [&] { QVERIFY(model.setData(model.index(1, SheetTableModel::Sign), "-")); }},
            {"inputs with a new column",
             [&] {
                 QVERIFY(model.setData(model.index(2, SheetTableModel::Inputs), "m1=1 s1=2 m2=3 s2=2 n1=9 n2=9 x=1"));
             }},
            {"delete two rows",
             [&] {
                 sheet.Table->selectionModel()->clearSelection();
                 sheet.Table->selectionModel()->select(model.index(0, 0),
                                                       QItemSelectionModel::Select | QItemSelectionModel::Rows);
                 sheet.Table->selectionModel()->select(model.index(2, 0),
                                                       QItemSelectionModel::Select | QItemSelectionModel::Rows);
                 sheet.DeleteSelectedRows();
             }},
            {"move down",
             [&] {
                 sheet.Table->selectRow(0);
                 QTest::keyClick(sheet.Table, Qt::Key_Down, Qt::AltModifier);
             }},
        };
        for (const auto& e : edits) {
            const std::string before = model.FileText();
            const int steps = sheet.Undo->count();
            e.edit();
            const std::string after = model.FileText();
            QVERIFY2(after != before, e.name);
            QVERIFY2(sheet.Undo->count() == steps + 1, e.name);
            sheet.Undo->undo();
            QVERIFY2(model.FileText() == before, e.name);
            sheet.Undo->redo();
            QVERIFY2(model.FileText() == after, e.name);
        }
    }

    // A file the program wrote opens and saves to the same bytes; another
    // comes back as canonical CSV with its rows and other columns in order.
    void savesAndOpensByteForByte() {
        QTemporaryDir dir;
        ProgramWindows windows;
        SheetWindow& sheet = *windows.Sheet();
        const QString foreign = dir.filePath("foreign.csv");
        QVERIFY(WriteAll(foreign,
                         "\xEF\xBB\xBFstudy,calculator,mode,m1,s1,m2,s2,n1,n2,coder\n"
                         "\"Berg, 2021\",two-groups,different,10,2,12,2.5,20,20,AB\n"
                         "Ames,correlation,,,,,,,,\"said \"\"hi\"\"\"\n"));
        QVERIFY(sheet.OpenFile(foreign));
        QCOMPARE(sheet.Model()->rowCount(), 2);
        QVERIFY(!sheet.HasUnsavedChanges());
        const QString first = dir.filePath("first.csv"), second = dir.filePath("second.csv");
        QVERIFY(sheet.SaveTo(first));
        QCOMPARE(ReadAll(first), QByteArray("study,calculator,mode,m1,s1,m2,s2,n1,n2,coder\r\n"
                                            "\"Berg, 2021\",two-groups,different,10,2,12,2.5,20,20,AB\r\n"
                                            "Ames,correlation,,,,,,,,\"said \"\"hi\"\"\"\r\n"));
        AddRows(sheet, 2);
        QVERIFY(sheet.HasUnsavedChanges());
        QVERIFY(sheet.windowTitle().contains("first.csv"));
        QVERIFY(sheet.isWindowModified());
        QVERIFY(sheet.Save());
        QVERIFY(!sheet.isWindowModified());
        QVERIFY(sheet.OpenFile(first));
        QVERIFY(sheet.SaveTo(second));
        QCOMPARE(ReadAll(second), ReadAll(first));
    }

    // The export is the command line's, byte for byte, on the same file.
    void exportsWhatTheCommandLineExports() {
        QTemporaryDir dir;
        ProgramWindows windows;
        SheetWindow& sheet = *windows.Sheet();
        AddRows(sheet, 3);
        sheet.Undo->push(new InsertRowsCommand(sheet.Model(), 3,
                                               {{{"study", "Cole"},
                                                 {"calculator", "t-test"},
                                                 {"mode", "independent"},
                                                 {"t", "2.2"},
                                                 {"n1", "15"},
                                                 {"n2", "15"},
                                                 {"sign", "-"}}},
                                               "Add row"));
        sheet.MetricBox->setCurrentIndex(sheet.MetricBox->findText("log-or", Qt::MatchStartsWith));
        const QString saved = dir.filePath("sheet.csv"), exported = dir.filePath("metafor.csv");
        QVERIFY(sheet.SaveTo(saved));
        QVERIFY(sheet.ExportTo(exported, SheetExport::Metafor));
        QProcess cli;
        cli.start(QUILLMARK_CALC,
                  {"sheet", "--metric", "log-or", "--or-method", "logit", "--export", "metafor", "--csv", saved});
        QVERIFY(cli.waitForFinished(30000));
        QCOMPARE(cli.exitCode(), 0);
        QCOMPARE(ReadAll(exported), cli.readAllStandardOutput());
    }

    // Saving where the file cannot be written (another user's folder, a
    // file-size limit reached) reports it and leaves the old file whole.
    void aFailedSaveKeepsTheOldFile_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("read-only folder") << "read-only";
        QTest::newRow("disk full") << "full";
    }
    void aFailedSaveKeepsTheOldFile() {
        QFETCH(QString, how);
        QTemporaryDir dir;
        QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther |
                                              QFile::ReadGroup | QFile::ExeGroup);
        const QString path = dir.filePath("kept.csv");
        const QByteArray old = "study,calculator\r\nOld,correlation\r\n";
        QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther |
                                              QFile::ExeOther | QFile::ReadGroup | QFile::ExeGroup);
        QVERIFY(WriteAll(path, old));
        if (how == "read-only")
            QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther |
                                                  QFile::ReadGroup | QFile::ExeGroup);
        QProcess child;
        child.setChildProcessModifier([how] {
            if (how == "full") {
                // The write fails with EFBIG instead of killing the child.
                std::signal(SIGXFSZ, SIG_IGN);
                const rlimit limit{4096, 4096};
                setrlimit(RLIMIT_FSIZE, &limit);
            }
        });
        QStringList arguments{"--save-child", path};
        // Root writes anywhere; nobody cannot write the folder. The child
        // becomes nobody only once it runs: nobody may not reach this
        // program's own folder (a clone in root's home).
        if (how == "read-only" && geteuid() == 0) arguments << "--as-nobody";
        child.start(QCoreApplication::applicationFilePath(), arguments);
        QVERIFY2(child.waitForFinished(30000), qPrintable(child.errorString()));
        const QByteArray said = child.readAllStandardOutput();
        QVERIFY2(child.exitCode() == 0, said.constData());
        QVERIFY2(said.contains("Cannot save"), said.constData());
        QCOMPARE(ReadAll(path), old);
        QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    // A killed program's sheet is on disk within a second and is offered at
    // the next start; restored, it is marked unsaved and its file goes. With
    // nothing kept, the start offers nothing and makes no sheet window.
    void restoresTheSheetOfAKilledProgram() {
        // The sheets the tests before this one left behind are not its.
        QDir(SheetRecovery::Folder()).removeRecursively();
        {
            ProgramWindows nothingKept;
            QVERIFY(!nothingKept.OfferSheetRecovery([](const QString&) { return true; }));
            QVERIFY(!nothingKept.Form1->findChild<SheetWindow*>());
        }
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(), {"--recovery-child"});
        QVERIFY(child.waitForReadyRead(30000));
        const QByteArray said = child.readAllStandardOutput();
        QVERIFY2(said.startsWith("ready "), said.constData());
        child.kill();
        QVERIFY(child.waitForFinished(10000));
        const QByteArray expected = ReadAll(QString::fromUtf8(said.mid(6).trimmed()));

        ProgramWindows windows;
        QString offered;
        QVERIFY(windows.OfferSheetRecovery([&offered](const QString& description) {
            offered = description;
            return true;
        }));
        SheetWindow& sheet = *windows.Sheet();
        QVERIFY2(offered.contains("7 rows"), qPrintable(offered));
        QCOMPARE(sheet.Model()->rowCount(), 7);
        QCOMPARE(QByteArray::fromStdString(sheet.Model()->FileText()), expected);
        QVERIFY(sheet.HasUnsavedChanges());
        // Offered once: the restored file is ours now, not an orphan.
        QVERIFY(!ProgramWindows().Sheet()->OfferRecovery([](const QString&) { return true; }));
        sheet.NewSheet();
    }

    // Ending the program, New and Open ask about unsaved changes; Cancel
    // keeps everything, Save saves, Discard drops the rows.
    void asksAboutUnsavedChanges() {
        QTemporaryDir dir;
        ProgramWindows windows;
        SheetWindow& sheet = *windows.Sheet();
        windows.Form1->show();
        AddRows(sheet, 2);
        AnswerNextBox(QMessageBox::Cancel);
        QVERIFY(!windows.Form1->close());
        QVERIFY(windows.Form1->isVisible());
        QCOMPARE(sheet.Model()->rowCount(), 2);

        sheet.SaveTo(dir.filePath("a.csv"));
        AddRows(sheet, 1);
        AnswerNextBox(QMessageBox::Save);
        QVERIFY(sheet.ConfirmDiscard());
        QCOMPARE(ReadAll(dir.filePath("a.csv")).count("\r\n"), 4);

        AddRows(sheet, 1);
        AnswerNextBox(QMessageBox::Discard);
        QVERIFY(sheet.ConfirmDiscard());
        QVERIFY(!QFile::exists(sheet.Recovery()->Path()));
    }

    // With 200 rows and a row open in its calculator, a tick that changes
    // nothing paints nothing and adds no undo step.
    void aQuietTickPaintsNothing() {
        ProgramWindows windows;
        SheetWindow& sheet = *windows.Sheet();
        AddRows(sheet, 200);
        sheet.show();
        QVERIFY(QTest::qWaitForWindowExposed(&sheet));
        QVERIFY(sheet.OpenRowInCalculator(150));
        windows.Form2->Tick();
        int paints = 0;
        struct Counter : QObject {
            int& count;
            explicit Counter(int& c) : count(c) {}
            bool eventFilter(QObject*, QEvent* event) override {
                count += event->type() == QEvent::Paint || event->type() == QEvent::UpdateRequest;
                return false;
            }
        } counter(paints);
        sheet.installEventFilter(&counter);
        sheet.Table->viewport()->installEventFilter(&counter);
        sheet.ForestView->Drawing()->installEventFilter(&counter);
        // Opening the row scrolls the table and moves the focus to the
        // calculator; those repaints may come late on a slow (sanitized)
        // build, so wait for a quiet spell before counting.
        for (int waited = 0; waited < 5000; waited += 200) {
            paints = 0;
            QTest::qWait(200);
            if (paints == 0) break;
        }
        QCOMPARE(paints, 0);
        const int steps = sheet.Undo->count();
        const int drawings = sheet.ForestDrawings();
        for (int i = 0; i < 3; ++i) windows.Form2->Tick();
        QTest::qWait(50);
        QCOMPARE(paints, 0);
        QCOMPARE(sheet.Undo->count(), steps);
        QCOMPARE(sheet.ForestDrawings(), drawings);
    }

    // The panel draws the core's SVG itself, the bytes Copy and Save write,
    // at the panel's width in its own proportions, described by its
    // sentence; a changed yi draws it again, once.
    void drawsTheCoresForestPlot() {
        const SvgMessages svgMessages;
        ProgramWindows windows;
        SheetWindow& sheet = *windows.Sheet();
        AddRows(sheet, 3);
        sheet.show();
        QVERIFY(QTest::qWaitForWindowExposed(&sheet));
        QCoreApplication::processEvents();
        const auto showsTheFigure = [&sheet](int studies) {
            QWidget* drawing = sheet.ForestView->Drawing();
            QVERIFY(!sheet.Forest().svg.empty());
            QCOMPARE(sheet.ForestView->Svg(), QByteArray::fromStdString(sheet.Forest().svg));
            QVERIFY(sheet.ForestView->Renderer()->isValid());
            QCOMPARE(drawing->accessibleDescription(), sheet.ForestSentence->text());
            QVERIFY(drawing->accessibleDescription().startsWith(QString("Forest plot of %1 studies").arg(studies)));
            const QSizeF box = sheet.ForestView->Renderer()->viewBoxF().size();
            QCOMPARE(drawing->height(), qCeil(drawing->width() * box.height() / box.width()));
            // Something other than the white ground was drawn.
            const QImage image = drawing->grab().toImage();
            bool inked = false;
            for (int y = 0; y < image.height() && !inked; y += 2)
                for (int x = 0; x < image.width() && !inked; x += 2) inked = qGray(image.pixel(x, y)) < 64;
            QVERIFY(inked);
        };
        showsTheFigure(3);
        if (QTest::currentTestFailed()) return;
        const QByteArray before = sheet.ForestView->Svg();
        const int drawings = sheet.ForestDrawings();
        sheet.Undo->push(new SetCellsCommand(sheet.Model(), 1, {{"m1", "3.9"}}, "Edit inputs"));
        QCoreApplication::processEvents();
        QCOMPARE(sheet.ForestDrawings(), drawings + 1);
        QVERIFY(sheet.ForestView->Svg() != before);
        showsTheFigure(3);
        if (QTest::currentTestFailed()) return;
        // Taller than the window: scrolled, not squeezed.
        AddRows(sheet, 60);
        // Once the panel has laid itself out again.
        QTRY_VERIFY(sheet.ForestView->Drawing()->height() > sheet.ForestView->viewport()->height());
        showsTheFigure(63);
        QVERIFY(sheet.ForestView->verticalScrollBar()->isVisible());
        QVERIFY2(SvgMessages::seen.isEmpty(), qPrintable(SvgMessages::seen.join('\n')));
    }

    // At the size it opens with, the table shows every column up to yi, the
    // value the sheet is for, with row numbers of three digits too.
    void showsYiAtItsOpeningSize() {
        ProgramWindows windows;
        SheetWindow& sheet = *windows.Sheet();
        AddRows(sheet, 120);
        sheet.show();
        QVERIFY(QTest::qWaitForWindowExposed(&sheet));
        QCoreApplication::processEvents();
        const QHeaderView* header = sheet.Table->horizontalHeader();
        const int yiEnd =
            header->sectionViewportPosition(SheetTableModel::Yi) + header->sectionSize(SheetTableModel::Yi);
        const int shown = sheet.Table->viewport()->width();
        QVERIFY2(yiEnd <= shown, qPrintable(QString("yi ends at %1 of the %2 shown").arg(yiEnd).arg(shown)));
    }

    // Copy gives the selected rows as tab-separated text under a header line;
    // the forest plot follows the rows and copies as SVG.
    void copiesRowsAndTheForestPlot() {
        ProgramWindows windows;
        SheetWindow& sheet = *windows.Sheet();
        AddRows(sheet, 3);
        sheet.show();
        sheet.Table->selectRow(1);
        sheet.CopySelectedRows();
        const QStringList lines = QApplication::clipboard()->text().split('\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 2);
        QVERIFY(lines[0].startsWith("Study\tOutcome\tForm\tInputs"));
        QVERIFY(lines[1].startsWith("Study 2\t\ttwo-groups different\tm1=5.1 s1=1.3"));

        QCoreApplication::processEvents();
        QVERIFY2(sheet.ForestSentence->text().startsWith("Forest plot of 3 studies"),
                 qPrintable(sheet.ForestSentence->text()));
        QTest::mouseClick(sheet.CopyForestButton, Qt::LeftButton);
        QVERIFY(QApplication::clipboard()->text().startsWith("<?xml"));
        sheet.DeleteSelectedRows();
        sheet.DeleteSelectedRows();
        QCoreApplication::processEvents();
        QVERIFY2(sheet.ForestSentence->text().startsWith("No forest plot"), qPrintable(sheet.ForestSentence->text()));
        QVERIFY(!sheet.CopyForestButton->isEnabled());
        // No figure of the sheet as it was stays in the panel.
        QVERIFY(sheet.ForestView->isHidden());
        QVERIFY(sheet.ForestView->Svg().isEmpty());
    }

private:
    QTemporaryDir dataHome_;
};

namespace {

// A child that fills a sheet past 4 KB and saves it over `path`, as nobody
// if asked, with a home of its own that nobody can write.
int SaveChild(const QString& path, bool asNobody) {
    std::optional<QTemporaryDir> home;
    if (asNobody) {
        if (setgid(65534) != 0 || setuid(65534) != 0) return 3;
        home.emplace();
        qputenv("HOME", home->path().toLocal8Bit());
    }
    PrepareWindowTests();
    SheetWindow sheet;
    AddRows(sheet, 200);
    QString reported;
    SetErrorReporter([&reported](const QString&, const QString& message) { reported = message; });
    const bool saved = sheet.SaveTo(path);
    std::printf("%s\n", qPrintable(reported));
    return !saved && !reported.isEmpty() ? 0 : 1;
}

// A child whose sheet reaches its recovery file, then waits to be killed.
int RecoveryChild() {
    PrepareWindowTests();
    SheetWindow sheet;
    AddRows(sheet, 7);
    QElapsedTimer since;
    since.start();
    const QString path = sheet.Recovery()->Path();
    while (since.elapsed() < 1000 && ReadAll(path) != QByteArray::fromStdString(sheet.Model()->FileText()))
        QTest::qWait(20);
    if (since.elapsed() >= 1000) return 1;
    std::printf("ready %s\n", qPrintable(path));
    std::fflush(stdout);
    for (;;) QTest::qWait(1000);
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    if (argc >= 3 && QByteArray(argv[1]) == "--save-child")
        return SaveChild(QString::fromLocal8Bit(argv[2]), argc >= 4 && QByteArray(argv[3]) == "--as-nobody");
    if (argc >= 2 && QByteArray(argv[1]) == "--recovery-child") return RecoveryChild();
    SheetWindowTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "sheet_window_test.moc"
