// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheet/sheet_header.h"

#include "numtext/number_text.h"
#include "sheet/sheet_forms.h"

namespace quillmark {
namespace {

// Works out once, at construction, which columns of a sheet are read, so that later lookups go by
// index. The constructor trims the names, finds the fixed columns by exact match and marks each
// column that is a fixed name or an input of some form. Problem relies on those marks, and Cell
// turns a column and a row into text.
constexpr std::string_view kSheetColumns[] = {"study", "outcome", "calculator", "mode", "sign", "p_reported"};

bool IsFormInput(std::string_view name) {
    for (const SheetForm& form : SheetForms())
        for (const SheetInput& input : form.inputs)
            if (input.name == name) return true;
    return false;
}

}  // namespace

SheetHeader::SheetHeader(std::vector<std::string> names) : names_(std::move(names)) {
    for (const std::string& name : names_) trimmed_.emplace_back(TrimText(name));
    // Column searches trimmed_, so the trimming loop has to come first; before it, every lookup
    // would give nullopt.
    study_ = Column("study");
    outcome_ = Column("outcome");
    note_ = Column("note");
    calculator_ = Column("calculator");
    mode_ = Column("mode");
    sign_ = Column("sign");
    pReported_ = Column("p_reported");
    for (const std::string& name : trimmed_) {
        bool read = IsFormInput(name);
        for (const std::string_view sheetColumn : kSheetColumns) read = read || name == sheetColumn;
        sheetColumn_.push_back(read);
    }
}

std::optional<std::size_t> SheetHeader::Column(std::string_view name) const {
    for (std::size_t column = 0; column < trimmed_.size(); ++column)
        if (trimmed_[column] == name) return column;
    return std::nullopt;
}

bool SheetHeader::IsSheetColumn(std::size_t column) const {
    return column < sheetColumn_.size() && sheetColumn_[column];
}

std::string SheetHeader::Problem() const {
    if (!study_) return "the header has no column study (a sheet names each row's study)";
    if (!calculator_) return "the header has no column calculator (a sheet names each row's calculator or form)";
    for (std::size_t column = 0; column < trimmed_.size(); ++column) {
        // A repeated passed-through column is allowed, as nothing is looked up in it. note is
        // passed through too, yet checked, because Note() would silently take the first of two.
        if (!IsSheetColumn(column) && trimmed_[column] != "note") continue;
        for (std::size_t later = column + 1; later < trimmed_.size(); ++later)
            if (trimmed_[later] == trimmed_[column])
                return "the header names the column " + trimmed_[column] + " more than once";
    }
    return {};
}

std::string_view SheetHeader::Cell(const SheetCells& cells, std::optional<std::size_t> column) const {
    // With three cells, column 5 reads as empty, just like a column the header lacks.
    if (!column || *column >= cells.size()) return {};
    return cells[*column];
}

}  // namespace quillmark
