// SPDX-License-Identifier: GPL-3.0-or-later
// The study sheet window: the cases collected from the calculators, one row
// per effect, computed by the core's sheet on one metric, kept safe on disk
// (a recovery file within a second of every change, saving through
// QSaveFile) and exported for metafor or RevMan.
#pragma once

#include <QPersistentModelIndex>
#include <QPointer>
#include <QString>
#include <QUndoStack>
#include <QWidget>
#include <functional>
#include <vector>

#include "sheet/forest.h"
#include "sheet/sheet_writers.h"

class QAction;
class QComboBox;
class QLabel;
class QPushButton;
class QSplitter;
class QTableView;

namespace quillmark {

class ForestPlotView;
class SheetRecovery;
class SheetTableModel;
class TCalculatorForm;

class SheetWindow : public QWidget {
    Q_OBJECT

public:
    explicit SheetWindow(QWidget* parent = nullptr);
    ~SheetWindow() override;

    QComboBox* MetricBox;
    QComboBox* OrMethodBox;
    QLabel* MetricNote;  // says the yi shown is the sheet's, not the calculator's own d
    QTableView* Table;
    QLabel* StatusLine;
    QUndoStack* Undo;
    // The table and the forest plot panel side by side, the user choosing
    // how wide each is.
    QSplitter* Body;
    // The forest plot panel: the figure (scrolled when it is taller than the
    // window), its sentence under it, and the figure to copy or save as SVG
    // (for a manuscript or a slide).
    ForestPlotView* ForestView;
    QLabel* ForestSentence;
    QPushButton* CopyForestButton;
    QPushButton* SaveForestButton;
    // The figure as drawn last; drawn again only after the sheet changed.
    const ForestFigure& Forest() const { return forest_; }
    int ForestDrawings() const { return forestDrawings_; }
    bool SaveForestTo(const QString& path);

    SheetTableModel* Model() const { return model_; }

    // The calculators in which a row opens and whose ticks update it. Their
    // "Add to sheet" is the owner's to pass to AddCase, so that it can make
    // this window on first use.
    void AttachCalculator(TCalculatorForm* calculator);

    // A calculator's current case as a new last row: refused, with the
    // reason in the calculator's status line, when its mode has no common
    // metric or an input is not a number. Ends the editing of an open row.
    // True when a row was added.
    bool AddCase(TCalculatorForm* calculator);
    // Opens `row` in its calculator, whose ticks then update the row (one
    // undo step) until another row is opened or another case added. False
    // for a row of a sheet form no calculator takes.
    bool OpenRowInCalculator(int row);
    // The calculator editing a row, or nullptr.
    TCalculatorForm* LinkedCalculator() const;

    // Files. Failures are reported (the error report) and leave the sheet and
    // every file as they were; each returns true on success.
    void NewSheet();
    bool OpenFile(const QString& path);
    bool SaveTo(const QString& path);
    bool Save();  // to the sheet's file, or asks for one
    bool ExportTo(const QString& path, SheetExport kind);
    QString FilePath() const { return path_; }
    bool HasUnsavedChanges() const;

    // Asks what to do with unsaved changes (Save, Discard, Cancel); true when
    // the sheet may be dropped. Asks nothing when there are none.
    bool ConfirmDiscard();

    // Rows edits, on the selected rows.
    void DeleteSelectedRows();
    void MoveSelectedRow(int step);
    void CopySelectedRows();
    std::vector<int> SelectedRows() const;
    // Makes `row` the one selected row, the current cell in `column`.
    void SelectRow(int row, int column = 0);

    // The recovery files of sessions that ended without closing: for each,
    // `ask` (by default a question box) decides whether it is restored into
    // this sheet (when the sheet is empty and unchanged) or dropped. True
    // when one was restored.
    bool OfferRecovery(const std::function<bool(const QString& description)>& ask = {});
    SheetRecovery* Recovery() const { return recovery_; }

private:
    void BuildMenus();
    void ApplyOptions();
    void UpdateTitle();
    void Changed();
    void ApplyEdit(int row, int column, const QString& text);
    void EndLink();
    // The row's mode and its inputs' texts into `calculator`; false for a
    // row whose calculator has no such mode.
    bool LoadRow(TCalculatorForm* calculator, int row);
    void FollowLinkedCalculator();
    void UpdateLinkStatus();
    TCalculatorForm* CalculatorNamed(const std::string& name) const;
    bool ReadSheet(const QString& path, SheetHeader& header, std::vector<std::vector<std::string>>& rows,
                   QString& error) const;
    void SetStatus(const QString& text);
    void ForestStale();
    void DrawForest();

    SheetTableModel* model_;
    SheetRecovery* recovery_;
    std::vector<TCalculatorForm*> calculators_;
    QString path_;
    bool unsavedWithoutUndo_ = false;  // a restored recovery file, not yet saved

    struct Link {
        QPointer<TCalculatorForm> calculator;
        QPersistentModelIndex row;
        int session = 0;
    };
    Link link_;
    int sessions_ = 0;
    ForestFigure forest_;
    bool forestScheduled_ = false;
    int forestDrawings_ = 0;
};

}  // namespace quillmark
