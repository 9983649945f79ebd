// SPDX-License-Identifier: GPL-3.0-or-later
// The study sheet's edits as undo commands: each one changes the model only
// through SheetTableModel's operations, and undoes exactly what it did,
// columns it had to add included.
#pragma once

#include <QUndoCommand>
#include <string>
#include <utility>
#include <vector>

#include "app/sheet_table_model.h"

namespace quillmark {

using NamedTexts = std::vector<std::pair<std::string, std::string>>;  // file column, text

// Sets named cells of one row, adding a column the header lacks. Commands
// with the same nonzero `mergeKey` on the same row merge into one step: the
// edits a calculator makes to the row it has open.
class SetCellsCommand : public QUndoCommand {
public:
    SetCellsCommand(SheetTableModel* model, int row, NamedTexts cells, const QString& text, int mergeKey = 0);
    void redo() override;
    void undo() override;
    int id() const override { return mergeKey_ ? 1 : -1; }
    bool mergeWith(const QUndoCommand* other) override;

private:
    SheetTableModel* model_;
    int row_;
    NamedTexts new_;
    NamedTexts old_;
    std::size_t addedColumns_ = 0;
    int mergeKey_;
    bool done_ = false;
};

// Inserts rows given as named cells at `at`.
class InsertRowsCommand : public QUndoCommand {
public:
    InsertRowsCommand(SheetTableModel* model, int at, std::vector<NamedTexts> rows, const QString& text);
    void redo() override;
    void undo() override;

private:
    SheetTableModel* model_;
    int at_;
    std::vector<NamedTexts> rows_;
    std::size_t addedColumns_ = 0;
};

// Removes rows (any set, given in ascending order) and puts them back.
class RemoveRowsCommand : public QUndoCommand {
public:
    RemoveRowsCommand(SheetTableModel* model, std::vector<int> rows);
    void redo() override;
    void undo() override;

private:
    SheetTableModel* model_;
    std::vector<int> rows_;
    std::vector<SheetRowTexts> taken_;
};

class MoveRowCommand : public QUndoCommand {
public:
    MoveRowCommand(SheetTableModel* model, int from, int to);
    void redo() override { model_->MoveRow(from_, to_); }
    void undo() override { model_->MoveRow(to_, from_); }

private:
    SheetTableModel* model_;
    int from_, to_;
};

}  // namespace quillmark
