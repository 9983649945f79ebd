// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/sheet_window.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDateTime>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QSplitter>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

#include "app/calculator_form.h"
#include "app/error_report.h"
#include "app/forest_plot_view.h"
#include "app/sheet_commands.h"
#include "app/sheet_recovery.h"
#include "app/sheet_table_model.h"
#include "app/shell.h"
#include "catalogue/catalogue.h"
#include "forms/form_bindings.h"
#include "sheet/csv.h"
#include "sheet/pooling.h"
#include "sheet/sheet_forms.h"
#include "sheet/sheet_options.h"

namespace quillmark {
namespace {

// Runs the study sheet window: a table of study rows with files, undo, crash recovery, linked
// calculators and a forest plot. User changes to rows become commands on the undo stack, whose
// index change calls Changed to refresh the title, the linked calculator and the recovery copy.
// The model's own signals mark the plot stale, and it is redrawn once per turn of the event loop.
// New, open and restore bypass the stack: they reset the model and then clear the stack, because
// its commands refer to the old rows. Reading fills separate objects before anything is replaced,
// and a save counts as done once the write has succeeded.
QString FromUtf8(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// The columns a new sheet starts with; a form's inputs are added as the
// first row that needs them arrives.
std::vector<std::string> NewSheetColumns() { return {"study", "outcome", "calculator", "mode", "sign", "note"}; }

const char* const kSheetFilter = "Study sheets (*.csv);;All files (*)";

}  // namespace

// Creates the widgets, lays them out and connects the signals last, so that filling the controls
// does not call half-ready slots. recovery_ gets a function rather than a text: it fetches the
// same FileText that SaveTo writes, at the moment it is needed, so ReadSheet can read a kept copy
// like any other sheet.
SheetWindow::SheetWindow(QWidget* parent)
    : QWidget(parent, Qt::Window),
      MetricBox(new QComboBox(this)),
      OrMethodBox(new QComboBox(this)),
      MetricNote(new QLabel(this)),
      Table(new QTableView(this)),
      StatusLine(new QLabel(this)),
      Undo(new QUndoStack(this)),
      Body(new QSplitter(Qt::Horizontal, this)),
      ForestView(new ForestPlotView(this)),
      ForestSentence(new QLabel(this)),
      CopyForestButton(new QPushButton("&Copy as SVG", this)),
      SaveForestButton(new QPushButton("Sa&ve as SVG\u2026", this)),
      model_(new SheetTableModel(this)),
      recovery_(new SheetRecovery([this] { return QByteArray::fromStdString(model_->FileText()); }, this)) {
    setObjectName("SheetWindow");
    resize(1240, 600);  // within a 1280 × 1024 screen
    MakeSecondaryWindow(this);
    // No signal is connected yet, so this reset does not schedule a plot; the direct DrawForest
    // call below makes the first one.
    model_->Reset(SheetHeader(NewSheetColumns()), {});

    auto* metricCaption = new QLabel("&Metric:", this);
    metricCaption->setBuddy(MetricBox);
    MetricBox->setObjectName("MetricBox");
    MetricBox->setAccessibleName("Metric");
    // Each item carries its enum value as data, which ApplyOptions casts back, so the order in the
    // box need not match the enum.
    for (Metric metric : Metrics())
        MetricBox->addItem(FromUtf8(MetricName(metric)) + " \u2013 " + FromUtf8(MetricCaption(metric)),
                           static_cast<int>(metric));
    auto* orCaption = new QLabel("&d to odds ratio:", this);
    orCaption->setBuddy(OrMethodBox);
    OrMethodBox->setObjectName("OrMethodBox");
    OrMethodBox->setAccessibleName("d to odds ratio");
    for (OrMethod method : OrMethods()) OrMethodBox->addItem(FromUtf8(OrMethodName(method)), static_cast<int>(method));
    MetricNote->setObjectName("MetricNote");
    MetricNote->setWordWrap(true);
    MetricNote->setText(
        "yi is the sheet's own value on this metric, computed in double precision from the texts of each row "
        "(on smd, Hedges' g with the exact correction), not the d a calculator shows.");

    Table->setObjectName("SheetTable");
    Table->setAccessibleName("Study sheet rows");
    Table->setModel(model_);
    // SelectedRows relies on whole-row selection: selectedRows() reports a row when all its
    // columns are selected, so selecting single cells would leave copy, delete and move with
    // nothing to act on.
    Table->setSelectionBehavior(QAbstractItemView::SelectRows);
    Table->setSelectionMode(QAbstractItemView::ExtendedSelection);
    Table->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                           QAbstractItemView::AnyKeyPressed);
    Table->setTabKeyNavigation(false);  // Tab leaves the table for the next control
    Table->horizontalHeader()->setStretchLastSection(true);
    // Fixed widths that fit the usual texts: sizing to the contents would
    // measure every row of a long sheet. The columns up to yi fit the
    // table's first share of the window, so the value the sheet is for shows
    // without scrolling; a long inputs text is elided (its cell edits whole).
    constexpr int widths[SheetTableModel::ColumnCount] = {100, 70, 140, 150, 34, 64, 124, 64, 150, 80, 200, 120};
    // The array has one width per model column, in column order; an added column without a width
    // here would get 0. The first six add up to 558, inside the 620 the splitter gives the table
    // at the start.
    for (int column = 0; column < SheetTableModel::ColumnCount; ++column)
        Table->horizontalHeader()->resizeSection(column, widths[column]);
    Table->verticalHeader()->setDefaultSectionSize(20);
    StatusLine->setObjectName("StatusLine");
    StatusLine->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto* options = new QHBoxLayout;
    options->addWidget(metricCaption);
    options->addWidget(MetricBox);
    options->addSpacing(16);
    options->addWidget(orCaption);
    options->addWidget(OrMethodBox);
    options->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 4, 8, 4);
    // Must follow the creation of the window's layout, because BuildMenus hangs the menu bar on
    // layout().
    BuildMenus();
    layout->addLayout(options);
    layout->addWidget(MetricNote);
    auto* forest = new QGroupBox("Forest plot", this);
    forest->setObjectName("ForestPanel");
    ForestSentence->setObjectName("ForestSentence");
    ForestSentence->setWordWrap(true);
    ForestSentence->setTextInteractionFlags(Qt::TextSelectableByMouse);
    ForestSentence->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    ForestSentence->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    CopyForestButton->setObjectName("CopyForestButton");
    SaveForestButton->setObjectName("SaveForestButton");
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(CopyForestButton);
    buttons->addWidget(SaveForestButton);
    buttons->addStretch();
    auto* forestLayout = new QVBoxLayout(forest);
    // The figure takes the spare height while it is visible. When DrawForest hides it, the stretch
    // at the end takes that room instead and the sentence stays at the top.
    forestLayout->addWidget(ForestView, 1);
    forestLayout->addWidget(ForestSentence);
    forestLayout->addLayout(buttons);
    forestLayout->addStretch();
    Body->setObjectName("SheetBody");
    Body->setChildrenCollapsible(false);
    Body->addWidget(Table);
    Body->addWidget(forest);
    Body->setStretchFactor(0, 1);
    Body->setStretchFactor(1, 1);
    // The figure near its printed size, where its text reads as in print;
    // the table's later columns scroll.
    Body->setSizes({620, 620});
    layout->addWidget(Body, 1);
    layout->addWidget(StatusLine);
    setTabOrder(MetricBox, OrMethodBox);
    setTabOrder(OrMethodBox, Table);

    // Connected after both boxes are filled: the first addItem moves the current index from -1 to
    // 0, which would run ApplyOptions while the other box might still be empty.
    connect(MetricBox, &QComboBox::currentIndexChanged, this, &SheetWindow::ApplyOptions);
    connect(OrMethodBox, &QComboBox::currentIndexChanged, this, &SheetWindow::ApplyOptions);
    // An edit typed into the table arrives here as a request, and ApplyEdit turns it into an
    // undoable command.
    connect(model_, &SheetTableModel::EditRequested, this, &SheetWindow::ApplyEdit);
    connect(Table, &QAbstractItemView::activated, this, [this](const QModelIndex& index) {
        if (!OpenRowInCalculator(index.row()))
            SetStatus("This row's form has no calculator; edit its inputs in the table.");
    });
    // The stack emits this for a push, an undo and a redo alike, so Changed needs no separate call
    // where commands are pushed.
    connect(Undo, &QUndoStack::indexChanged, this, &SheetWindow::Changed);
    // Every change of a row's values comes through these, a new metric too.
    connect(model_, &QAbstractItemModel::dataChanged, this, &SheetWindow::ForestStale);
    connect(model_, &QAbstractItemModel::rowsInserted, this, &SheetWindow::ForestStale);
    connect(model_, &QAbstractItemModel::rowsRemoved, this, &SheetWindow::ForestStale);
    connect(model_, &QAbstractItemModel::rowsMoved, this, &SheetWindow::ForestStale);
    connect(model_, &QAbstractItemModel::modelReset, this, &SheetWindow::ForestStale);
    // Takes the figure from the last DrawForest. The button is disabled when that drawing gave no
    // figure, so an empty text does not replace the clipboard.
    connect(CopyForestButton, &QPushButton::clicked, this, [this] {
        QApplication::clipboard()->setText(QString::fromStdString(forest_.svg));
        SetStatus("Copied the forest plot as SVG.");
    });
    connect(SaveForestButton, &QPushButton::clicked, this, [this] {
        const QString path = QFileDialog::getSaveFileName(this, "Save forest plot", QString(), "SVG figures (*.svg)");
        if (!path.isEmpty()) SaveForestTo(path);
    });
    // Drawn at once instead of through ForestStale, so the panel has its sentence and button
    // states before the window is shown.
    DrawForest();
    connect(Undo, &QUndoStack::cleanChanged, this, &SheetWindow::UpdateTitle);
    UpdateTitle();
}

// The model, the undo stack and recovery_ are children of the window and still exist in this body,
// because QObject deletes children after it. Ending the link first clears the calculator's message
// about a row that is about to go.
SheetWindow::~SheetWindow() {
    EndLink();
    // A program ended without the question (the desktop's session ending)
    // leaves its last state for the next start to offer.
    if (HasUnsavedChanges()) recovery_->Flush();
    // The undo stack, a child, outlives this part of the window: clearing it
    // on its way out must not call back into a window that is gone.
    Undo->disconnect(this);
}

// Builds the menus from small handlers that call the window's methods. File dialogs are opened in
// the handlers, so OpenFile, SaveTo and ExportTo take a ready path and can be called without one;
// an empty path means the dialog was cancelled.
void SheetWindow::BuildMenus() {
    auto* bar = new QMenuBar(this);
    layout()->setMenuBar(bar);
    // Adds one action to a menu and to the window itself, which ties its shortcut to the whole
    // window and not just to the menu. An empty key leaves the action without a shortcut, as for
    // the exports.
    const auto add = [this](QMenu* menu, const char* name, const QString& text, const QKeySequence& key,
                            auto&& handler) {
        QAction* action = menu->addAction(text);
        action->setObjectName(name);
        if (!key.isEmpty()) action->setShortcut(key);
        action->setShortcutContext(Qt::WindowShortcut);
        connect(action, &QAction::triggered, this, handler);
        addAction(action);
        return action;
    };
    QMenu* file = bar->addMenu("&File");
    add(file, "NewAction", "&New", QKeySequence::New, [this] {
        if (ConfirmDiscard()) NewSheet();
    });
    add(file, "OpenAction", "&Open\u2026", QKeySequence::Open, [this] {
        if (!ConfirmDiscard()) return;
        const QString path = QFileDialog::getOpenFileName(this, "Open study sheet", QString(), kSheetFilter);
        if (!path.isEmpty()) OpenFile(path);
    });
    add(file, "SaveAction", "&Save", QKeySequence::Save, [this] { Save(); });
    add(file, "SaveAsAction", "Save &As\u2026", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), [this] {
        const QString path = QFileDialog::getSaveFileName(this, "Save study sheet", path_, kSheetFilter);
        if (!path.isEmpty()) SaveTo(path);
    });
    file->addSeparator();
    // The handlers outlive the loop, so kind and metafor are captured by value.
    for (SheetExport kind : {SheetExport::Metafor, SheetExport::RevMan}) {
        const bool metafor = kind == SheetExport::Metafor;
        add(file, metafor ? "ExportMetaforAction" : "ExportRevManAction",
            metafor ? "Export for &metafor\u2026" : "Export for &RevMan\u2026", QKeySequence(), [this, kind, metafor] {
                const QString path = QFileDialog::getSaveFileName(
                    this, metafor ? "Export for metafor" : "Export for RevMan", QString(), kSheetFilter);
                if (!path.isEmpty()) ExportTo(path, kind);
            });
    }
    QMenu* edit = bar->addMenu("&Edit");
    // The stack makes these two actions itself, so they are enabled and named by its state: after
    // adding a row the menu reads "Undo Add row". They need no triggered handler here.
    QAction* undo = Undo->createUndoAction(this, "&Undo");
    undo->setObjectName("UndoAction");
    undo->setShortcut(QKeySequence::Undo);
    QAction* redo = Undo->createRedoAction(this, "&Redo");
    redo->setObjectName("RedoAction");
    redo->setShortcut(QKeySequence::Redo);
    edit->addAction(undo);
    edit->addAction(redo);
    addAction(undo);
    addAction(redo);
    edit->addSeparator();
    add(edit, "CopyAction", "&Copy rows", QKeySequence::Copy, [this] { CopySelectedRows(); });
    add(edit, "DeleteAction", "&Delete rows", QKeySequence::Delete, [this] { DeleteSelectedRows(); });
    add(edit, "MoveUpAction", "Move row &up", QKeySequence(Qt::ALT | Qt::Key_Up), [this] { MoveSelectedRow(-1); });
    add(edit, "MoveDownAction", "Move row do&wn", QKeySequence(Qt::ALT | Qt::Key_Down), [this] { MoveSelectedRow(1); });
    add(edit, "OpenInCalculatorAction", "&Open row in its calculator", QKeySequence(), [this] {
        if (Table->currentIndex().isValid()) OpenRowInCalculator(Table->currentIndex().row());
    });
}

// Registers a calculator that rows may be opened in; CalculatorNamed searches this list and
// nothing else. Ticks from every attached calculator arrive here, but they are ignored unless that
// calculator is the linked one.
void SheetWindow::AttachCalculator(TCalculatorForm* calculator) {
    calculators_.push_back(calculator);
    connect(calculator, &TCalculatorForm::Ticked, this, [this, calculator] {
        if (link_.calculator == calculator) FollowLinkedCalculator();
    });
}

// Appends the calculator's present case as a new row and returns whether it was added. The earlier
// link ends first, so later ticks of a calculator do not go on changing the row it was opened
// from.
bool SheetWindow::AddCase(TCalculatorForm* calculator) {
    EndLink();
    const CalculatorEntry* entry = FindCalculatorByComponent(calculator->objectName().toStdString());
    std::string reason;
    std::optional<TCalculatorForm::SheetCase> sheetCase = calculator->CaseForSheet(reason);
    // A case can be complete and still be refused, when its calculator and mode have no common
    // metric. An empty reason means it is accepted.
    if (sheetCase) reason = NoCommonMetricReason(sheetCase->calculator, sheetCase->mode);
    if (!sheetCase || !reason.empty()) {
        // A form that the catalogue does not know is turned away without a message.
        if (!entry) return false;
        calculator->SetStatusLine("Not added to the study sheet: " + FromUtf8(reason));
        return false;
    }
    // The study name is left empty because the calculator does not supply it; the editor opened at
    // the end asks for it.
    NamedTexts row{{"study", ""}, {"calculator", sheetCase->calculator}, {"mode", sheetCase->mode}};
    for (auto& input : sheetCase->inputs) row.push_back(std::move(input));
    // Taken before the push, so it is the index the new row will have: with 3 rows it is 3, and
    // the message says row 4.
    const int at = model_->rowCount();
    // push runs the command at once, so the row already exists when it is selected and its editor
    // opened below.
    Undo->push(new InsertRowsCommand(model_, at, {std::move(row)}, "Add row"));
    calculator->SetStatusLine(QString("Added as row %1 of the study sheet (Ctrl+Shift+L shows it).").arg(at + 1));
    BringForward(this);
    SelectRow(at, SheetTableModel::Study);
    Table->edit(model_->index(at, SheetTableModel::Study));
    return true;
}

// Goes from the catalogue name stored in a row to the attached form, by way of the component name
// that forms carry as their object name. Returns null both for a name the catalogue lacks and for
// a calculator that was not attached.
TCalculatorForm* SheetWindow::CalculatorNamed(const std::string& name) const {
    const CalculatorEntry* entry = FindCalculator(name);
    if (!entry) return nullptr;
    for (TCalculatorForm* calculator : calculators_)
        if (calculator->objectName() == FromUtf8(ControlsOf(*entry).component)) return calculator;
    return nullptr;
}

// Fills the form from the row's cells, taking the inputs the catalogue lists for the row's mode;
// other columns of the row are not passed on. An unknown calculator or mode returns false before
// the form is touched. Serves both opening a row and showing an undo in the linked form.
bool SheetWindow::LoadRow(TCalculatorForm* calculator, int row) {
    const CalculatorEntry* entry = FindCalculator(model_->Cell(row, "calculator"));
    const std::string mode = model_->Cell(row, "mode");
    const ModeEntry* modeEntry = entry ? FindMode(*entry, mode) : nullptr;
    if (!modeEntry) return false;
    std::vector<std::pair<std::string, std::string>> inputs;
    for (const InputEntry& input : modeEntry->inputs)
        inputs.emplace_back(std::string(input.name), model_->Cell(row, input.name));
    return calculator->LoadCase(mode, inputs);
}

// Loads the row into its calculator and links the two, so that later changes there come back to
// the row. The old link ends before loading, so ticks raised by the load are not written to the
// earlier row. If loading fails, no link remains.
bool SheetWindow::OpenRowInCalculator(int row) {
    TCalculatorForm* calculator = CalculatorNamed(model_->Cell(row, "calculator"));
    if (!calculator) return false;
    EndLink();
    if (!LoadRow(calculator, row)) return false;
    // The persistent index follows the row when others are inserted, removed or moved, and turns
    // invalid when the row itself goes. Each opening takes a new session number, which goes with
    // every command this link pushes and tells its edits from those of another opening.
    link_ = {calculator, QPersistentModelIndex(model_->index(row, 0)), ++sessions_};
    UpdateLinkStatus();
    BringForward(calculator);
    return true;
}

// Also returns null when the row has been removed but the link has not been ended yet.
TCalculatorForm* SheetWindow::LinkedCalculator() const {
    return link_.row.isValid() ? link_.calculator.data() : nullptr;
}

// May be called with no link: the status line is then left alone and link_ is just reset.
void SheetWindow::EndLink() {
    if (link_.calculator) link_.calculator->SetStatusLine({});
    link_ = {};
}

// Runs after every change of the stack because the row's number may have shifted: if the linked
// row is at index 4 and row 1 is deleted, the index becomes 3 and the message says row 4. A
// removed row ends the link here.
void SheetWindow::UpdateLinkStatus() {
    if (!link_.calculator) return;
    if (!link_.row.isValid()) {
        EndLink();
        return;
    }
    link_.calculator->SetStatusLine(
        QString("Editing row %1 of the study sheet: changes here update that row.").arg(link_.row.row() + 1));
}

// Runs on each tick of the linked calculator and copies the texts that differ into the row as one
// command. The link ends if its row is gone.
void SheetWindow::FollowLinkedCalculator() {
    if (!link_.row.isValid()) {
        EndLink();
        return;
    }
    std::string reason;
    const std::optional<TCalculatorForm::SheetCase> sheetCase = link_.calculator->CaseForSheet(reason);
    // A field being typed that does not read yet leaves the row as it was.
    if (!sheetCase) return;
    const int row = link_.row.row();
    NamedTexts changed;
    // A column the header does not have yet counts as changed even if its text is empty, so the
    // command receives every input the form uses.
    const auto compare = [&](const std::string& name, const std::string& text) {
        if (model_->Cell(row, name) != text || !model_->Header().Column(name)) changed.emplace_back(name, text);
    };
    compare("calculator", sheetCase->calculator);
    compare("mode", sheetCase->mode);
    for (const auto& [name, text] : sheetCase->inputs) compare(name, text);
    // Most important after an undo: Changed has put the old texts back in the calculator, the next
    // tick finds no difference, and nothing is pushed. A push here would discard the redo steps.
    if (changed.empty()) return;
    Undo->push(new SetCellsCommand(model_, row, std::move(changed), "Edit row in its calculator", link_.session));
}

// Turns a typed cell into a command. The inputs cell stands for many columns and is parsed into
// them; the other editable cells map to one column each. A text that does not parse changes
// nothing and is explained in the status line.
void SheetWindow::ApplyEdit(int row, int column, const QString& text) {
    if (column == SheetTableModel::Inputs) {
        QString error;
        NamedTexts given = SheetTableModel::ParseInputsText(text, error);
        if (!error.isEmpty()) {
            SetStatus("Inputs not changed: " + error + "; write them as name=value, separated by blanks.");
            return;
        }
        // Every input of the row's form not written is emptied.
        NamedTexts cells;
        // With inputs a=1 b=2, typing "a=3" gives the changes a=3 and b empty. Inputs whose text
        // stays the same are left out.
        for (const std::string& name : model_->InputNames(row)) {
            const auto found =
                std::find_if(given.begin(), given.end(), [&name](const auto& p) { return p.first == name; });
            const std::string value = found == given.end() ? std::string() : found->second;
            if (model_->Cell(row, name) != value) cells.emplace_back(name, value);
        }
        // Picks up names written by the user that are not among the form's inputs; those handled
        // above are already in cells or equal to the row's text.
        for (const auto& pair : given)
            if (std::none_of(cells.begin(), cells.end(), [&pair](const auto& p) { return p.first == pair.first; }) &&
                model_->Cell(row, pair.first) != pair.second)
                cells.push_back(pair);
        // Confirming the editor without a change leaves no step on the undo stack.
        if (!cells.empty()) Undo->push(new SetCellsCommand(model_, row, std::move(cells), "Edit inputs"));
        return;
    }
    // Indexed by the model's column number, so it must keep the order of the table's columns: 0 is
    // study, 1 outcome, 4 sign and 11 note. A null entry is a column that is not edited through
    // this path.
    static const char* const names[] = {"study", "outcome", nullptr, nullptr, "sign",  nullptr,
                                        nullptr, nullptr,   nullptr, nullptr, nullptr, "note"};
    const char* name = names[column];
    if (!name) return;
    const QString caption = model_->headerData(column, Qt::Horizontal).toString();
    Undo->push(new SetCellsCommand(model_, row, {{name, text.toStdString()}}, "Edit " + caption.toLower()));
}

// Reads both boxes whichever one changed. The options go straight to the model and not onto the
// undo stack, so switching the metric neither marks the sheet as unsaved nor can be undone.
void SheetWindow::ApplyOptions() {
    SheetOptions options;
    options.metric = static_cast<Metric>(MetricBox->currentData().toInt());
    options.orMethod = static_cast<OrMethod>(OrMethodBox->currentData().toInt());
    model_->SetOptions(options);
}

// The stack alone cannot tell for a restored sheet: its stack is empty and therefore clean,
// although the rows are in no file the user chose. unsavedWithoutUndo_ covers that case.
bool SheetWindow::HasUnsavedChanges() const { return !Undo->isClean() || unsavedWithoutUndo_; }

// Qt shows the [*] mark as an asterisk while the window is modified and hides it otherwise.
void SheetWindow::UpdateTitle() {
    const QString name = path_.isEmpty() ? QString("untitled") : QFileInfo(path_).fileName();
    setWindowTitle("Study sheet \u2013 " + name + "[*]");
    setWindowModified(HasUnsavedChanges());
}

// Brings everything that depends on the rows up to date after a push, undo or redo.
// UpdateLinkStatus comes before the calculator is reloaded because it ends a link whose row has
// gone.
void SheetWindow::Changed() {
    UpdateTitle();
    UpdateLinkStatus();
    // An undo or redo of the open row shows in its calculator too, or the
    // next tick would put the calculator's texts back.
    if (link_.calculator && link_.row.isValid()) LoadRow(link_.calculator, link_.row.row());
    // Undoing back to the saved state makes the stack clean again, and the recovery copy is then
    // dropped instead of renewed.
    if (HasUnsavedChanges())
        recovery_->Changed();
    else
        recovery_->Clear();
}

void SheetWindow::SetStatus(const QString& text) {
    StatusLine->setText(text);
    StatusLine->setAccessibleName(text);
}

// Replaces the sheet without asking; the menu calls ConfirmDiscard first.
void SheetWindow::NewSheet() {
    EndLink();
    model_->Reset(SheetHeader(NewSheetColumns()), {});
    // Clearing a stack that holds commands emits indexChanged, so Changed runs here while
    // unsavedWithoutUndo_ may still be set. The recovery copy is therefore cleared and the title
    // updated after the flag is reset.
    Undo->clear();
    path_.clear();
    unsavedWithoutUndo_ = false;
    recovery_->Clear();
    UpdateTitle();
    SetStatus({});
}

// Reads a whole file into header and rows and leaves the window's own sheet alone, so a failed
// read costs nothing that is open. On failure error is set, and header and rows may be partly
// filled and should be dropped. Shared by OpenFile and OfferRecovery.
bool SheetWindow::ReadSheet(const QString& path, SheetHeader& header, std::vector<std::vector<std::string>>& rows,
                            QString& error) const {
    const std::unique_ptr<std::FILE, decltype(&std::fclose)> in(std::fopen(QFile::encodeName(path).constData(), "rb"),
                                                                &std::fclose);
    if (!in) {
        // Opened a second time through QFile just to get a readable error text for the message.
        QFile probe(path);
        probe.open(QIODevice::ReadOnly);
        error = QString("Cannot open %1: %2").arg(path, probe.errorString());
        return false;
    }
    CsvReader reader(in.get(), "'" + QFileInfo(path).fileName().toStdString() + "'");
    bool haveHeader = false;
    for (;;) {
        const CsvReader::Status status = reader.Next();
        if (status == CsvReader::Status::End) break;
        if (status == CsvReader::Status::Error) {
            error = FromUtf8(reader.ErrorMessage());
            return false;
        }
        if (reader.Blank()) continue;
        // One overlong record refuses the whole file, so a sheet is not opened with part of its
        // text missing.
        if (reader.TooLong()) {
            error = QString("Cannot open %1: line %2 is longer than %3 bytes")
                        .arg(path)
                        .arg(rows.size() + 2)
                        .arg(reader.MaxRecordBytes());
            return false;
        }
        std::vector<std::string> fields;
        for (std::size_t f = 0; f < reader.FieldCount(); ++f) fields.emplace_back(reader.Field(f));
        // The first record that is not blank is the header. It is checked before any row is read,
        // and a header with a problem ends the reading.
        if (!haveHeader) {
            header = SheetHeader(std::move(fields));
            haveHeader = true;
            const std::string problem = header.Problem();
            if (!problem.empty()) {
                error = QString("Cannot open %1 as a study sheet: %2").arg(path, FromUtf8(problem));
                return false;
            }
            continue;
        }
        // Cells beyond the header have no column to go to; the file keeps
        // them only if the header names them.
        rows.push_back(std::move(fields));
    }
    // A file of blank records alone ends here too, while a header without rows opens as a sheet of
    // 0 rows.
    if (!haveHeader) {
        error = QString("Cannot open %1 as a study sheet: it is empty").arg(path);
        return false;
    }
    return true;
}

// Reads completely before it touches the window, so a file that cannot be read leaves the present
// sheet, its undo steps and its path as they were. Unsaved changes must be dealt with by the
// caller.
bool SheetWindow::OpenFile(const QString& path) {
    SheetHeader header;
    std::vector<std::vector<std::string>> rows;
    QString error;
    if (!ReadSheet(path, header, rows, error)) {
        SetStatus(error);
        ShowErrorReport(error);
        return false;
    }
    EndLink();
    model_->Reset(std::move(header), std::move(rows));
    Undo->clear();
    // Kept absolute so that a later Save writes to the same file even if the working directory
    // changes.
    path_ = QFileInfo(path).absoluteFilePath();
    unsavedWithoutUndo_ = false;
    recovery_->Clear();
    UpdateTitle();
    SetStatus(QString("Opened %1: %2 rows.").arg(QFileInfo(path).fileName()).arg(model_->rowCount()));
    return true;
}

// The path, the clean mark and the recovery copy change after the write has succeeded; a failed
// save leaves the sheet unsaved with its recovery copy still in place.
bool SheetWindow::SaveTo(const QString& path) {
    const QString error = SaveWhole(path, QByteArray::fromStdString(model_->FileText()));
    if (!error.isEmpty()) {
        SetStatus(error + "; the file on disk is as it was.");
        ShowErrorReport(error + "; the file on disk is as it was");
        return false;
    }
    path_ = QFileInfo(path).absoluteFilePath();
    // Reset before setClean, whose cleanChanged signal makes UpdateTitle ask for both. The direct
    // UpdateTitle below is still needed: with an already clean stack, as after a restore, setClean
    // emits nothing, and the name may have changed.
    unsavedWithoutUndo_ = false;
    Undo->setClean();
    recovery_->Clear();
    UpdateTitle();
    SetStatus("Saved " + QFileInfo(path).fileName() + ".");
    return true;
}

// Asks for a name if the sheet has none. A cancelled dialog returns false just like a failed
// write, which keeps ConfirmDiscard from going on.
bool SheetWindow::Save() {
    if (!path_.isEmpty()) return SaveTo(path_);
    const QString path = QFileDialog::getSaveFileName(this, "Save study sheet", QString(), kSheetFilter);
    return !path.isEmpty() && SaveTo(path);
}

// An export is not a save: path_, the clean mark and the recovery copy stay as they are, so the
// sheet still counts as unsaved afterwards.
bool SheetWindow::ExportTo(const QString& path, SheetExport kind) {
    const QString error = SaveWhole(path, QByteArray::fromStdString(model_->ExportText(kind)));
    if (!error.isEmpty()) {
        SetStatus(error + ".");
        ShowErrorReport(error);
        return false;
    }
    SetStatus(QString("Exported %1 rows for %2 to %3.")
                  .arg(model_->rowCount())
                  .arg(FromUtf8(ExportName(kind)), QFileInfo(path).fileName()));
    return true;
}

// Returns true when the caller may replace the sheet: nothing was unsaved, the save succeeded, or
// the user chose to discard. Cancelling, closing the box, or a save that fails or is cancelled
// returns false.
bool SheetWindow::ConfirmDiscard() {
    if (!HasUnsavedChanges()) return true;
    QMessageBox box(QMessageBox::Warning, "Study sheet", "The study sheet has unsaved changes.",
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, this);
    box.setObjectName("UnsavedChangesBox");
    box.setInformativeText("Save them before going on?");
    box.setDefaultButton(QMessageBox::Save);
    switch (box.exec()) {
    case QMessageBox::Save:
        return Save();
    case QMessageBox::Discard:
        recovery_->Clear();
        unsavedWithoutUndo_ = false;
        Undo->setClean();
        return true;
    default:
        return false;
    }
}

// Makes the row both current and the sole selection. A column of -1, which an invalid current
// index gives, becomes 0 so that the index stays valid.
void SheetWindow::SelectRow(int row, int column) {
    // Not QTableView::selectRow: it follows the keys held down, and the
    // Ctrl of Ctrl+Return would toggle the new row off again.
    Table->selectionModel()->setCurrentIndex(model_->index(row, std::max(column, 0)),
                                             QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

// Sorted because the selection model reports rows in no promised order; DeleteSelectedRows takes
// the front as the topmost row.
std::vector<int> SheetWindow::SelectedRows() const {
    std::vector<int> rows;
    for (const QModelIndex& index : Table->selectionModel()->selectedRows()) rows.push_back(index.row());
    std::sort(rows.begin(), rows.end());
    return rows;
}

void SheetWindow::DeleteSelectedRows() {
    std::vector<int> rows = SelectedRows();
    if (rows.empty()) return;
    // Read before the list is moved into the command.
    const int first = rows.front();
    Undo->push(new RemoveRowsCommand(model_, std::move(rows)));
    // Keeps the selection near the gap: deleting indexes 3 and 4 of 5 rows leaves 3 rows, and
    // min(3, 2) selects the last one. An emptied sheet has no row to select.
    if (model_->rowCount() > 0) SelectRow(std::min(first, model_->rowCount() - 1));
}

// Moves exactly one selected row by step, -1 for up and 1 for down. With several rows selected, or
// at either end of the sheet, it does nothing: index 0 with step -1 gives -1 and returns.
void SheetWindow::MoveSelectedRow(int step) {
    const std::vector<int> rows = SelectedRows();
    if (rows.size() != 1) return;
    const int to = rows.front() + step;
    if (to < 0 || to >= model_->rowCount()) return;
    Undo->push(new MoveRowCommand(model_, rows.front(), to));
    // Selects the row at its new place in the same column, so repeating the shortcut moves the
    // same row further.
    SelectRow(to, Table->currentIndex().column());
}

void SheetWindow::CopySelectedRows() {
    const std::vector<int> rows = SelectedRows();
    if (rows.empty()) return;
    QApplication::clipboard()->setText(model_->RowsAsTabSeparated(rows));
    SetStatus(QString("Copied %1 rows as tab-separated text.").arg(rows.size()));
}

// Goes through the sheets kept by earlier sessions and returns whether one was restored. ask
// decides for each description; when it is empty, a message box asks instead. A sheet is restored
// just into an empty window without unsaved changes; one that is wanted but cannot be taken now
// stays on disk.
bool SheetWindow::OfferRecovery(const std::function<bool(const QString&)>& ask) {
    bool restored = false;
    for (const QString& path : recovery_->Orphans()) {
        SheetHeader header;
        std::vector<std::vector<std::string>> rows;
        QString error;
        // A kept file that cannot be read or has no rows offers nothing to restore, so it is
        // removed without a question.
        if (!ReadSheet(path, header, rows, error) || rows.empty()) {
            recovery_->RemoveOrphan(path);
            continue;
        }
        const QString description =
            QString("A study sheet of %1 rows from a session that did not end normally (last changed %2) was kept.")
                .arg(rows.size())
                .arg(QFileInfo(path).lastModified().toString("yyyy-MM-dd HH:mm:ss"));
        const bool wanted = ask ? ask(description)
                                : QMessageBox::question(this, "Study sheet", description + "\n\nRestore it?",
                                                        QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
        // One sheet at a time: a second kept sheet stays for the next start.
        if (wanted && !restored && model_->rowCount() == 0 && !HasUnsavedChanges()) {
            model_->Reset(std::move(header), std::move(rows));
            Undo->clear();
            path_.clear();
            // The cleared stack looks clean, so this flag is what marks the restored rows as
            // unsaved. With path_ empty, Save will ask for a name.
            unsavedWithoutUndo_ = true;
            // Ours holds it before the orphan goes, so it is never on disk nowhere.
            recovery_->Flush();
            recovery_->RemoveOrphan(path);
            UpdateTitle();
            SetStatus(QString("Restored %1 rows; save them to keep them.").arg(model_->rowCount()));
            restored = true;
            continue;
        }
        // Declining removes the kept file for good, so it is not offered again.
        if (!wanted) recovery_->RemoveOrphan(path);
    }
    return restored;
}

// Schedules a redraw instead of drawing, because one command can raise several model signals:
// three in a row find the flag set after the first and cause one drawing.
void SheetWindow::ForestStale() {
    // Several changes in one turn of the event loop draw once.
    if (forestScheduled_) return;
    forestScheduled_ = true;
    // With the window as receiver, the call is dropped if the window is destroyed first.
    QTimer::singleShot(0, this, &SheetWindow::DrawForest);
}

void SheetWindow::DrawForest() {
    // Lowered before the rows are read, so that a change from here on can schedule a new drawing.
    forestScheduled_ = false;
    ++forestDrawings_;
    std::vector<PoolStudy> studies;
    studies.reserve(static_cast<std::size_t>(model_->rowCount()));
    for (int row = 0; row < model_->rowCount(); ++row) {
        const SheetResult& result = model_->Result(row);
        // A row without a usable result still gets its entry and label, with NaN for both values,
        // so the studies stay in step with the sheet's rows.
        studies.push_back({result.Ok() ? result.yi : std::nan(""), result.Ok() ? result.vi : std::nan(""),
                           ForestLabel(model_->Cell(row, "study"), model_->Cell(row, "outcome"))});
    }
    forest_ = MakeForestFigure(studies, {}, PoolOptions{}, model_->Options().metric);
    // An empty SVG means no figure could be made; forest_.message then gives the reason in place
    // of the sentence. This one test decides the text, the visibility and both buttons.
    const bool drawn = !forest_.svg.empty();
    ForestSentence->setText(FromUtf8(drawn ? forest_.sentence : "No forest plot: " + forest_.message));
    ForestSentence->setAccessibleName(ForestSentence->text());
    ForestView->SetFigure(forest_.svg, drawn ? ForestSentence->text() : QString());
    // Without a figure the panel is the sentence saying why, at its top.
    ForestView->setVisible(drawn);
    CopyForestButton->setEnabled(drawn);
    SaveForestButton->setEnabled(drawn);
}

// Writes the figure as last drawn. It leaves the sheet's path and unsaved state alone.
bool SheetWindow::SaveForestTo(const QString& path) {
    const QString error = SaveWhole(path, QByteArray::fromStdString(forest_.svg));
    if (!error.isEmpty()) {
        SetStatus(error + ".");
        ShowErrorReport(error);
        return false;
    }
    SetStatus("Saved the forest plot as " + QFileInfo(path).fileName() + ".");
    return true;
}

}  // namespace quillmark
