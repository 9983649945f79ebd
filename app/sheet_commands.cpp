// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/sheet_commands.h"

#include <algorithm>

namespace quillmark {
namespace {

// The columns `names` need, added where missing; how many were added.
std::size_t EnsureColumns(SheetTableModel* model, const NamedTexts& cells) {
    const std::size_t before = model->Header().Width();
    for (const auto& [name, text] : cells) model->EnsureColumn(name);
    return model->Header().Width() - before;
}

// Columns are looked up by name at each call, since commands add and remove them; a name the
// header lacks is left out.
std::vector<std::pair<std::size_t, std::string>> Indexed(const SheetTableModel* model, const NamedTexts& cells) {
    std::vector<std::pair<std::size_t, std::string>> indexed;
    for (const auto& [name, text] : cells)
        if (const auto column = model->Header().Column(name)) indexed.emplace_back(*column, text);
    return indexed;
}

}  // namespace

SetCellsCommand::SetCellsCommand(SheetTableModel* model, int row, NamedTexts cells, const QString& text, int mergeKey)
    : QUndoCommand(text), model_(model), row_(row), new_(std::move(cells)), mergeKey_(mergeKey) {}

void SetCellsCommand::redo() {
    // Old texts are read once, before any column is added; a missing column reads as empty. After
    // a merge, old_ already covers the merged cells.
    if (!done_) {
        for (const auto& [name, text] : new_) old_.emplace_back(name, model_->Cell(row_, name));
        done_ = true;
    }
    addedColumns_ = EnsureColumns(model_, new_);
    model_->SetCells(row_, Indexed(model_, new_));
}

void SetCellsCommand::undo() {
    // The cells go back while added columns still exist: SetCells then recomputes the row, which
    // RemoveLastColumns does not do.
    model_->SetCells(row_, Indexed(model_, old_));
    model_->RemoveLastColumns(addedColumns_);
}

// QUndoStack calls this on the older command, with a newer one of equal id() that has already run,
// and drops the newer one on true. Where both set a cell, the older old text stays and the newer
// new text wins: 1 to 2, then 2 to 3, becomes 1 to 3.
bool SetCellsCommand::mergeWith(const QUndoCommand* other) {
    const auto* next = static_cast<const SetCellsCommand*>(other);
    if (next->mergeKey_ != mergeKey_ || next->row_ != row_) return false;
    for (std::size_t i = 0; i < next->new_.size(); ++i) {
        const std::string& name = next->new_[i].first;
        const auto mine = std::find_if(new_.begin(), new_.end(), [&name](const auto& p) { return p.first == name; });
        if (mine != new_.end()) {
            mine->second = next->new_[i].second;
            continue;
        }
        new_.push_back(next->new_[i]);
        old_.push_back(next->old_[i]);
    }
    // The newer command's columns were appended after this one's, so undo can strip both as one
    // run at the end.
    addedColumns_ += next->addedColumns_;
    return true;
}

InsertRowsCommand::InsertRowsCommand(SheetTableModel* model, int at, std::vector<NamedTexts> rows, const QString& text)
    : QUndoCommand(text), model_(model), at_(at), rows_(std::move(rows)) {}

void InsertRowsCommand::redo() {
    addedColumns_ = 0;
    // All columns are added before any row is laid out, so the width used below is final.
    for (const NamedTexts& row : rows_) addedColumns_ += EnsureColumns(model_, row);
    std::vector<SheetRowTexts> texts;
    for (const NamedTexts& row : rows_) {
        SheetRowTexts cells(model_->Header().Width());
        for (const auto& [column, text] : Indexed(model_, row)) cells[column] = text;
        texts.push_back(std::move(cells));
    }
    model_->InsertRows(at_, std::move(texts));
}

void InsertRowsCommand::undo() {
    model_->TakeRows(at_, static_cast<int>(rows_.size()));
    model_->RemoveLastColumns(addedColumns_);
}

RemoveRowsCommand::RemoveRowsCommand(SheetTableModel* model, std::vector<int> rows)
    : QUndoCommand(rows.size() == 1 ? QString("Delete row") : QString("Delete %1 rows").arg(rows.size())),
      model_(model),
      rows_(std::move(rows)) {}

void RemoveRowsCommand::redo() {
    taken_.clear();
    // From the bottom up, so taking a row does not shift those still to be taken: of rows 2 and 5,
    // row 5 goes first.
    for (auto row = rows_.rbegin(); row != rows_.rend(); ++row)
        taken_.push_back(std::move(model_->TakeRows(*row, 1)[0]));
    std::reverse(taken_.begin(), taken_.end());
}

void RemoveRowsCommand::undo() {
    // In ascending order each old index fits again: row 5 lands in its place only once row 2 is
    // back.
    for (std::size_t i = 0; i < rows_.size(); ++i) model_->InsertRows(rows_[i], {taken_[i]});
}

MoveRowCommand::MoveRowCommand(SheetTableModel* model, int from, int to)
    : QUndoCommand(to < from ? QString("Move row up") : QString("Move row down")),
      model_(model),
      from_(from),
      to_(to) {}

}  // namespace quillmark
