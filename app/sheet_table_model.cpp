// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/sheet_table_model.h"

#include <QBrush>
#include <QColor>
#include <QStringList>
#include <algorithm>
#include <cmath>

#include "numtext/double_text.h"
#include "numtext/number_text.h"
#include "sheet/sheet_forms.h"

namespace quillmark {
namespace {

// Keeps the study sheet's rows as texts under a header of file columns, with one computed result
// for each row, and shows them to Qt views as a fixed set of columns. rows_ and results_ run in
// parallel and each row is as wide as header_, so inserting, taking or moving rows must change
// both vectors alike. A user's edit is not stored by setData, which only emits EditRequested;
// texts change through operations such as SetCells, which recompute the rows they write.
QString FromUtf8(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// The window shows the locale's separator; the file keeps ".". The cells
// show four decimals, enough to read a table by; the tooltip and a copy give
// the shortest text that reads back to the same double.
QString ShownNumber(double value, bool full) {
    if (std::isnan(value)) return {};
    QString text = QString::fromStdString(full ? ShortestDoubleText(value) : FixedDoubleText(value, 4));
    const QString separator = QString::fromStdString(DecimalSeparator());
    if (separator != ".") text.replace('.', separator);
    return text;
}

SheetCells CellsOf(const SheetRowTexts& row) { return SheetCells(row.begin(), row.end()); }

// A file column a shown column edits directly; empty for the others.
std::string_view FileColumnOf(int column) {
    switch (column) {
    case SheetTableModel::Study:
        return "study";
    case SheetTableModel::Outcome:
        return "outcome";
    case SheetTableModel::Sign:
        return "sign";
    case SheetTableModel::Note:
        return "note";
    default:
        return {};
    }
}

}  // namespace

SheetTableModel::SheetTableModel(QObject* parent) : QAbstractTableModel(parent) {}

int SheetTableModel::rowCount(const QModelIndex& parent) const {
    // A table has no rows below a cell, so a valid parent gives 0; Qt views rely on this to tell a
    // table from a tree.
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int SheetTableModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : ColumnCount; }

QVariant SheetTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Vertical) return role == Qt::DisplayRole ? QVariant(section + 1) : QVariant();
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole) return {};
    // Both arrays are indexed by section, so their entries must stay in the order of the column
    // enum.
    static const char* const names[ColumnCount] = {"Study",  "Outcome", "Form",  "Inputs", "Sign",  "yi",
                                                   "95% CI", "vi",      "Route", "Flags",  "Error", "Note"};
    static const char* const tips[ColumnCount] = {
        "The study's name",
        "Which of the study's outcomes (several rows may share a study)",
        "The calculator and mode, or the sheet form, the row's numbers are given in",
        "The row's inputs as name=value; a calculator's row opens in its calculator with Enter",
        "+ or -: - turns the effect's direction; a form without a direction needs one",
        "The effect on the sheet's metric (on smd Hedges' g, not the calculator's d)",
        "The normal 95% interval of yi",
        "The sampling variance of yi",
        "How yi was computed",
        "What a reader of yi should know",
        "Why the row has no yi",
        "Free text, kept with the row",
    };
    if (section < 0 || section >= ColumnCount) return {};
    return QString(role == Qt::DisplayRole ? names[section] : tips[section]);
}

Qt::ItemFlags SheetTableModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    if (!FileColumnOf(index.column()).empty() || index.column() == Inputs) flags |= Qt::ItemIsEditable;
    return flags;
}

bool SheetTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::EditRole || !index.isValid()) return false;
    // An editor closed without a change must not ask for an edit. The comparison works because
    // EditRole gives the same text the cell shows.
    if (data(index, Qt::EditRole).toString() == value.toString()) return false;
    emit EditRequested(index.row(), index.column(), value.toString());
    return true;
}

QString SheetTableModel::Shown(int row, int column, bool full) const {
    const SheetResult& result = Result(row);
    switch (column) {
    case Form: {
        const std::string calculator = Cell(row, "calculator");
        const std::string mode = Cell(row, "mode");
        return FromUtf8(mode.empty() ? calculator : calculator + " " + mode);
    }
    case Inputs:
        return InputsText(row);
    case Yi:
        return result.Ok() ? ShownNumber(result.yi, full) : QString();
    case Interval:
        // The semicolon keeps the two bounds apart where the decimal separator is a comma.
        return result.Ok() ? "[" + ShownNumber(result.ciLower, full) + "; " + ShownNumber(result.ciUpper, full) + "]"
                           : QString();
    case Vi:
        return result.Ok() ? ShownNumber(result.vi, full) : QString();
    case Route:
        return FromUtf8(result.route);
    case Flags:
        return FromUtf8(FlagsText(result.flags));
    case Error:
        return FromUtf8(result.error);
    default:
        return FromUtf8(Cell(row, FileColumnOf(column)));
    }
}

QVariant SheetTableModel::data(const QModelIndex& index, int role) const {
    // An index kept from before rows were removed may lie past the end.
    if (!index.isValid() || index.row() >= rowCount()) return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
    case Qt::AccessibleTextRole:
        return Shown(index.row(), index.column(), false);
    case Qt::ToolTipRole:
        if (index.column() == Error || index.column() == Route || index.column() == Inputs || index.column() == Yi ||
            index.column() == Interval || index.column() == Vi)
            return Shown(index.row(), index.column(), true);
        return {};
    case Qt::TextAlignmentRole:
        if (index.column() == Yi || index.column() == Vi) return int(Qt::AlignRight | Qt::AlignVCenter);
        return {};
    case Qt::ForegroundRole:
        if (index.column() == Error) return QBrush(QColor(0x80, 0x00, 0x00));
        return {};
    default:
        return {};
    }
}

void SheetTableModel::Reset(SheetHeader header, std::vector<SheetRowTexts> rows) {
    beginResetModel();
    header_ = std::move(header);
    rows_ = std::move(rows);
    // Padding or cutting the given rows makes each header index valid in each row, which must hold
    // before Compute reads them.
    for (SheetRowTexts& row : rows_) row.resize(header_.Width());
    results_.clear();
    results_.reserve(rows_.size());
    for (const SheetRowTexts& row : rows_) results_.push_back(Compute(row));
    endResetModel();
}

void SheetTableModel::SetOptions(const SheetOptions& options) {
    options_ = options;
    int first = -1, last = -1;
    for (std::size_t r = 0; r < rows_.size(); ++r) {
        SheetResult result = Compute(rows_[r]);
        const SheetResult& old = results_[r];
        // NaN never equals itself, so a row that had no yi and still has none needs the isnan
        // tests to count as unchanged. This must come before results_[r] is assigned, because old
        // refers to it.
        const bool same = result.error == old.error && result.route == old.route &&
                          result.flags.bits == old.flags.bits &&
                          (result.yi == old.yi || (std::isnan(result.yi) && std::isnan(old.yi))) &&
                          (result.vi == old.vi || (std::isnan(result.vi) && std::isnan(old.vi)));
        results_[r] = std::move(result);
        if (same) continue;
        if (first < 0) first = static_cast<int>(r);
        last = static_cast<int>(r);
    }
    // One signal spans the first to the last changed row, over the result columns only: changes in
    // rows 2 and 7 report rows 2 to 7.
    if (first >= 0) emit dataChanged(index(first, Yi), index(last, Error));
}

SheetResult SheetTableModel::Compute(const SheetRowTexts& row) const {
    return ComputeSheetRow(header_, CellsOf(row), options_);
}

std::string SheetTableModel::Cell(int row, std::string_view name) const {
    if (name.empty()) return {};
    const auto column = header_.Column(name);
    // A missing column reads as an empty cell; SetCellsCommand relies on this when it notes old
    // texts.
    if (!column) return {};
    return RowTexts(row)[*column];
}

// Appends at the end, so the indices of existing columns hold, and widens each row by an empty
// text to match. The shown columns are fixed, so the view is told of no new column.
std::size_t SheetTableModel::EnsureColumn(std::string_view name) {
    if (const auto column = header_.Column(name)) return *column;
    std::vector<std::string> names = header_.Names();
    names.emplace_back(name);
    header_ = SheetHeader(std::move(names));
    for (SheetRowTexts& row : rows_) row.emplace_back();
    return header_.Width() - 1;
}

// Undoes EnsureColumn, provided the columns to drop are still the last ones, as they are when
// commands are undone in reverse order. The std::min stops the unsigned subtraction from wrapping
// when count exceeds the width. Results are not recomputed here.
void SheetTableModel::RemoveLastColumns(std::size_t count) {
    std::vector<std::string> names = header_.Names();
    names.resize(names.size() - std::min(count, names.size()));
    header_ = SheetHeader(std::move(names));
    for (SheetRowTexts& row : rows_) row.resize(header_.Width());
}

void SheetTableModel::InsertRows(int at, std::vector<SheetRowTexts> rows) {
    if (rows.empty()) return;
    beginInsertRows({}, at, at + static_cast<int>(rows.size()) - 1);
    std::vector<SheetResult> results;
    for (SheetRowTexts& row : rows) {
        row.resize(header_.Width());
        results.push_back(Compute(row));
    }
    rows_.insert(rows_.begin() + at, std::make_move_iterator(rows.begin()), std::make_move_iterator(rows.end()));
    results_.insert(results_.begin() + at, std::make_move_iterator(results.begin()),
                    std::make_move_iterator(results.end()));
    endInsertRows();
}

// Moves the texts out and returns them, so that InsertRows can put them back; their results are
// dropped, and InsertRows computes them again. The range must lie within the rows: only a count of
// zero or less is caught.
std::vector<SheetRowTexts> SheetTableModel::TakeRows(int at, int count) {
    if (count <= 0) return {};
    beginRemoveRows({}, at, at + count - 1);
    std::vector<SheetRowTexts> taken(std::make_move_iterator(rows_.begin() + at),
                                     std::make_move_iterator(rows_.begin() + at + count));
    rows_.erase(rows_.begin() + at, rows_.begin() + at + count);
    results_.erase(results_.begin() + at, results_.begin() + at + count);
    endRemoveRows();
    return taken;
}

// The row ends up at index to. In A B C D, moving 1 to 3 rotates B C D into C D B, and Qt is told
// 4, the place after D; moving 3 to 1 gives A D B C. The results are rotated alike, so none needs
// computing again.
void SheetTableModel::MoveRow(int from, int to) {
    if (from == to) return;
    // Qt names the place before which the row goes, in the old order.
    beginMoveRows({}, from, from, {}, to > from ? to + 1 : to);
    auto rowsFrom = rows_.begin() + from, rowsTo = rows_.begin() + to;
    auto resultsFrom = results_.begin() + from, resultsTo = results_.begin() + to;
    if (from < to) {
        std::rotate(rowsFrom, rowsFrom + 1, rowsTo + 1);
        std::rotate(resultsFrom, resultsFrom + 1, resultsTo + 1);
    } else {
        std::rotate(rowsTo, rowsFrom, rowsFrom + 1);
        std::rotate(resultsTo, resultsFrom, resultsFrom + 1);
    }
    endMoveRows();
}

// The row and the columns, given as header positions, must exist. Setting texts that are already
// there neither recomputes nor signals.
void SheetTableModel::SetCells(int row, const std::vector<std::pair<std::size_t, std::string>>& cells) {
    SheetRowTexts& texts = rows_[static_cast<std::size_t>(row)];
    bool changed = false;
    for (const auto& [column, text] : cells) {
        if (texts[column] == text) continue;
        texts[column] = text;
        changed = true;
    }
    if (!changed) return;
    results_[static_cast<std::size_t>(row)] = Compute(texts);
    // The whole row is reported, since one input can change the results as well as its own cell.
    emit dataChanged(index(row, 0), index(row, ColumnCount - 1));
}

std::string SheetTableModel::FileText() const {
    std::string out;
    const SheetFileWriter writer(header_);
    writer.WriteHeader(out);
    for (const SheetRowTexts& row : rows_) writer.WriteRow(out, CellsOf(row));
    return out;
}

std::string SheetTableModel::ExportText(SheetExport kind) const {
    std::string out;
    const SheetExportWriter writer(header_, kind);
    writer.WriteHeader(out);
    // The stored results are used as they stand, which is why rows_ and results_ must stay in
    // step.
    for (std::size_t r = 0; r < rows_.size(); ++r) writer.WriteRow(out, CellsOf(rows_[r]), results_[r]);
    return out;
}

QString SheetTableModel::RowsAsTabSeparated(const std::vector<int>& rows) const {
    const auto clean = [](QString text) {
        // A tab or line break inside a cell would split it on pasting, so each becomes a space.
        text.replace('\t', ' ').replace('\n', ' ').replace('\r', ' ');
        return text;
    };
    QStringList lines;
    QStringList names;
    for (int c = 0; c < ColumnCount; ++c) names << headerData(c, Qt::Horizontal).toString();
    lines << names.join('\t');
    for (int row : rows) {
        QStringList cells;
        for (int c = 0; c < ColumnCount; ++c) cells << clean(Shown(row, c, true));
        lines << cells.join('\t');
    }
    return lines.join('\n') + '\n';
}

// For a known calculator and mode, gives that form's inputs in the form's order. Otherwise gives
// the inputs of all forms, each name once, so a row whose form is not recognised can still show
// what it holds.
std::vector<std::string> SheetTableModel::InputNames(int row) const {
    std::vector<std::string> names;
    const auto add = [&names](std::string_view name) {
        if (std::find(names.begin(), names.end(), name) == names.end()) names.emplace_back(name);
    };
    if (const SheetForm* form = FindSheetForm(Cell(row, "calculator"), Cell(row, "mode"))) {
        for (const SheetInput& input : form->inputs) add(input.name);
        return names;
    }
    for (const SheetForm& form : SheetForms())
        for (const SheetInput& input : form.inputs) add(input.name);
    return names;
}

QString SheetTableModel::InputsText(int row) const {
    QStringList pairs;
    for (const std::string& name : InputNames(row)) {
        const std::string text = Cell(row, name);
        // Blank inputs are left out, so a row holding only n=20 reads just that, whatever else its
        // form takes.
        if (!text.empty()) pairs << FromUtf8(name) + "=" + FromUtf8(text);
    }
    return pairs.join(' ');
}

// Splits at spaces, then at the first = of each word: "n=20 r=" gives n with 20 and r with an
// empty text. One bad word, such as "n" or "=5", discards all pairs and sets error. Success leaves
// error untouched, and blank text also gives no pairs, so a caller must pass in an empty error to
// tell the two apart.
std::vector<std::pair<std::string, std::string>> SheetTableModel::ParseInputsText(const QString& text, QString& error) {
    std::vector<std::pair<std::string, std::string>> pairs;
    for (const QString& word : text.split(' ', Qt::SkipEmptyParts)) {
        const qsizetype equals = word.indexOf('=');
        if (equals <= 0) {
            error = QString("'%1' is not name=value").arg(word);
            return {};
        }
        pairs.emplace_back(word.left(equals).toStdString(), word.mid(equals + 1).toStdString());
    }
    return pairs;
}

}  // namespace quillmark
