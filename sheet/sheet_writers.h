// SPDX-License-Identifier: GPL-3.0-or-later
// The texts a sheet is written as, one row at a time so that a sheet of any
// length goes through in constant memory: the sheet file itself, the sheet
// with its computed columns, and the exports for metafor and RevMan. Each
// writer appends bytes to a string the caller owns and empties when it likes
// (quillmark-calc writes it out after every row, the window collects a file),
// so every front end writes the same bytes.
//
// Texts are CSV as RFC 4180 writes it (a field quoted when it holds a comma,
// a quote, CR or LF). Numbers are the shortest text that reads back to the
// same double; the output may put another decimal separator in them, the
// sheet file and the exports always use ".". A NaN is an empty field.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sheet/sheet_header.h"
#include "sheet/sheet_options.h"
#include "sheet/sheet_row.h"

namespace quillmark {

// A number as the sheet writes it: the shortest text that reads back to the
// same double, with `separator` for its point; empty for a NaN or infinity.
//   SheetNumberText(0.25, ",") -> "0,25"
std::string SheetNumberText(double value, std::string_view separator = ".");

// Appends one CSV field (with the comma before it unless `first`).
//   AppendCsvField(s, "b,1", false) appends ",\"b,1\""
void AppendCsvField(std::string& out, std::string_view text, bool first);

// The sheet file: the header as given, then each row's cells, CR LF after
// each record. A row shorter than the header is padded with empty cells.
// Reading what it wrote with CsvReader gives the same texts, so a sheet the
// program wrote comes back byte for byte.
//   header {study, calculator}  row {"A, 2019", "correlation"}
//     -> "study,calculator\r\n\"A, 2019\",correlation\r\n"
class SheetFileWriter {
public:
    explicit SheetFileWriter(const SheetHeader& header) : header_(header) {}
    void WriteHeader(std::string& out) const;
    void WriteRow(std::string& out, const SheetCells& cells) const;

private:
    const SheetHeader& header_;
};

// The sheet as read, each row followed by the added columns: yi, vi, sei,
// ci_lb, ci_ub, measure, route, flags, then p_recomputed when the header has
// p_reported, then error; each added name after `prefix`. Lines end with
// `lineEnding` (the input's, in quillmark-calc).
class SheetOutputWriter {
public:
    SheetOutputWriter(const SheetHeader& header, std::string prefix = {}, std::string lineEnding = "\r\n",
                      std::string decimalSeparator = ".");
    // The names the writer adds; the caller refuses a header that has one.
    const std::vector<std::string>& AddedColumns() const { return added_; }
    // A sentence on the added names the header already has, or empty.
    std::string Clash() const;
    void WriteHeader(std::string& out) const;
    void WriteRow(std::string& out, const SheetCells& cells, const SheetResult& result) const;

private:
    const SheetHeader& header_;
    std::vector<std::string> added_;
    std::string lineEnding_;
    std::string decimalSeparator_;
};

enum class SheetExport { Metafor, RevMan };
std::string_view ExportName(SheetExport kind);  // "metafor", "revman"
std::optional<SheetExport> ParseExport(std::string_view name);

// The metafor export: study, outcome, yi, vi, measure, then every passed-
// through column (note and any column the sheet does not read) in file order.
// A failed row keeps its line with yi and vi empty (R reads NA; rma() leaves
// the study out and says so). CR LF line ends, ".", UTF-8.
//   read.csv("x.csv") then metafor::rma(yi, vi, data = dat)
// The RevMan export: Study, Estimate, SE (the generic inverse-variance
// import's columns; a ratio as its natural log), one line per row, a failed
// row with Estimate and SE empty.
class SheetExportWriter {
public:
    SheetExportWriter(const SheetHeader& header, SheetExport kind) : header_(header), kind_(kind) {}
    void WriteHeader(std::string& out) const;
    void WriteRow(std::string& out, const SheetCells& cells, const SheetResult& result) const;

private:
    const SheetHeader& header_;
    SheetExport kind_;
};

}  // namespace quillmark
