// SPDX-License-Identifier: GPL-3.0-or-later
// A sheet's header: its column names in file order, and where the columns the
// sheet reads are. Names are matched exactly after trimming blanks, as the
// batch matches them; any column the sheet does not read is passed through.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillmark {

// Cells of one row as texts, one per header column (a row with fewer cells
// reads the missing ones as empty).
using SheetCells = std::vector<std::string_view>;

class SheetHeader {
public:
    SheetHeader() = default;
    explicit SheetHeader(std::vector<std::string> names);

    const std::vector<std::string>& Names() const { return names_; }
    std::size_t Width() const { return names_.size(); }

    // The column of a name, or nullopt; the first when a name appears twice.
    std::optional<std::size_t> Column(std::string_view name) const;
    std::optional<std::size_t> Study() const { return study_; }
    std::optional<std::size_t> Outcome() const { return outcome_; }
    std::optional<std::size_t> Note() const { return note_; }
    std::optional<std::size_t> Calculator() const { return calculator_; }
    std::optional<std::size_t> Mode() const { return mode_; }
    std::optional<std::size_t> Sign() const { return sign_; }
    std::optional<std::size_t> PReported() const { return pReported_; }

    // Whether a column holds something the sheet reads (study, outcome,
    // calculator, mode, sign, p_reported, or any form's input); the others,
    // and note, are passed through to the exports.
    bool IsSheetColumn(std::size_t column) const;

    // What keeps the header from being a sheet's, in one sentence, or empty:
    //   no `study` or no `calculator` column, or a name the sheet reads given twice.
    //   SheetHeader({"study","m1"}).Problem()
    //     -> "the header has no column calculator (a sheet names each row's calculator or form)"
    std::string Problem() const;

    // The text of a named column in `cells`; empty when the header has no
    // such column or the row is short.
    std::string_view Cell(const SheetCells& cells, std::optional<std::size_t> column) const;
    std::string_view Cell(const SheetCells& cells, std::string_view name) const { return Cell(cells, Column(name)); }

private:
    std::vector<std::string> names_;
    std::vector<std::string> trimmed_;
    std::vector<bool> sheetColumn_;  // IsSheetColumn of each column, found once
    std::optional<std::size_t> study_, outcome_, note_, calculator_, mode_, sign_, pReported_;
};

}  // namespace quillmark
