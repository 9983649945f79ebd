// SPDX-License-Identifier: GPL-3.0-or-later
// The study sheet as a table for QTableView: the rows' texts as the sheet
// file holds them, and each row computed by the core's sheet on the chosen
// metric. Every change goes through the few operations below, which the undo
// commands (sheet_commands.h) call in both directions.
#pragma once

#include <QAbstractTableModel>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "sheet/sheet_header.h"
#include "sheet/sheet_options.h"
#include "sheet/sheet_row.h"
#include "sheet/sheet_writers.h"

namespace quillmark {

using SheetRowTexts = std::vector<std::string>;  // one text per header column

class SheetTableModel : public QAbstractTableModel {
    Q_OBJECT

public:
    // The shown columns; the file's own columns are the header's.
    enum Column { Study, Outcome, Form, Inputs, Sign, Yi, Interval, Vi, Route, Flags, Error, Note, ColumnCount };

    explicit SheetTableModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // Edits reach the model only through the undo stack: the view's editor
    // asks for an edit and the window turns it into a command (EditRequested).
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    // A sheet replaced as a whole (New, Open, a restored recovery file).
    void Reset(SheetHeader header, std::vector<SheetRowTexts> rows);
    const SheetHeader& Header() const { return header_; }
    const SheetRowTexts& RowTexts(int row) const { return rows_[static_cast<std::size_t>(row)]; }
    const SheetResult& Result(int row) const { return results_[static_cast<std::size_t>(row)]; }

    const SheetOptions& Options() const { return options_; }
    // Recomputes every row; a row whose shown values stay as they were is not
    // announced to the view.
    void SetOptions(const SheetOptions& options);

    // The text of a named file column in `row`, empty where there is none.
    std::string Cell(int row, std::string_view name) const;
    // The file column of `name`, added at the end (empty in every row) when
    // the header lacks it. Returns its index.
    std::size_t EnsureColumn(std::string_view name);
    // Removes the last `count` columns (undoing EnsureColumn).
    void RemoveLastColumns(std::size_t count);

    void InsertRows(int at, std::vector<SheetRowTexts> rows);
    // Removes `count` rows from `at` and gives them back.
    std::vector<SheetRowTexts> TakeRows(int at, int count);
    void MoveRow(int from, int to);
    // Sets file cells of one row; recomputes and repaints it only when a
    // text changed.
    void SetCells(int row, const std::vector<std::pair<std::size_t, std::string>>& cells);

    // The file's bytes as the sheet file writer writes them.
    std::string FileText() const;
    // The chosen export's bytes, every row computed on the current options.
    std::string ExportText(SheetExport kind) const;
    // The rows as tab-separated shown texts, numbers to the last digit, with
    // the column names first.
    QString RowsAsTabSeparated(const std::vector<int>& rows) const;

    // The inputs cell as shown and edited: "m1=5.2 s1=1.3 n1=30"; parsing
    // gives name and text pairs, or an error for a word without "=".
    QString InputsText(int row) const;
    static std::vector<std::pair<std::string, std::string>> ParseInputsText(const QString& text, QString& error);
    // The names of the inputs of the row's form, or of every form when its
    // form is unknown (so nothing typed is lost).
    std::vector<std::string> InputNames(int row) const;

signals:
    // The user edited a cell in the view: the file column (or, for Inputs,
    // the pairs) and the new text. The window makes an undo command of it.
    void EditRequested(int row, int column, const QString& text);

private:
    SheetResult Compute(const SheetRowTexts& row) const;
    // A cell's text; `full` gives numbers to the last digit.
    QString Shown(int row, int column, bool full) const;

    SheetHeader header_;
    std::vector<SheetRowTexts> rows_;
    std::vector<SheetResult> results_;
    SheetOptions options_;
};

}  // namespace quillmark
