// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheet/sheet_writers.h"

#include <cmath>

#include "numtext/double_text.h"

namespace quillmark {
namespace {

// Turns a sheet's header, cells and computed results into CSV records appended to a caller's
// string. The three writers send their data fields through AppendCsvField, which decides on commas
// and quotes, and computed numbers first through SheetNumberText. No writer changes its own state
// while writing, so the caller decides when the header and each row go out. Each writer's header
// and row methods walk the same columns under the same conditions, and must be changed together.
// The writers hold the SheetHeader by reference, so it has to outlive them.
constexpr std::string_view kRecordEnd = "\r\n";
// The order is a contract with SheetOutputWriter::WriteRow, which writes its values in this
// sequence without looking at the names.
constexpr std::string_view kAddedNames[] = {"yi", "vi", "sei", "ci_lb", "ci_ub", "measure", "route", "flags"};

std::string NumberText(double value, std::string_view separator = ".") { return SheetNumberText(value, separator); }

// The header's width drives the loop, so cells beyond it are dropped: with three columns, a row of
// five cells writes three fields.
void AppendCells(std::string& out, const SheetHeader& header, const SheetCells& cells) {
    for (std::size_t column = 0; column < header.Width(); ++column)
        AppendCsvField(out, column < cells.size() ? cells[column] : std::string_view(), column == 0);
}

}  // namespace

std::string SheetNumberText(double value, std::string_view separator) {
    if (!std::isfinite(value)) return {};
    std::string text = ShortestDoubleText(value);
    // A whole number may have no point and then stays as it is. With "," 0.25 becomes 0,25, which
    // AppendCsvField then puts in quotes because of the comma.
    if (separator != ".")
        if (const std::size_t point = text.find('.'); point != std::string::npos) text.replace(point, 1, separator);
    return text;
}

void AppendCsvField(std::string& out, std::string_view text, bool first) {
    if (!first) out += ',';
    bool quoted = false;
    for (const char c : text) quoted = quoted || c == ',' || c == '"' || c == '\r' || c == '\n';
    if (!quoted) {
        out += text;
        return;
    }
    out += '"';
    // A quote inside the field is doubled, so a"b is written as "a""b".
    for (const char c : text) {
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
}

void SheetFileWriter::WriteHeader(std::string& out) const {
    for (std::size_t column = 0; column < header_.Width(); ++column)
        AppendCsvField(out, header_.Names()[column], column == 0);
    out += kRecordEnd;
}

void SheetFileWriter::WriteRow(std::string& out, const SheetCells& cells) const {
    AppendCells(out, header_, cells);
    out += kRecordEnd;
}

SheetOutputWriter::SheetOutputWriter(const SheetHeader& header, std::string prefix, std::string lineEnding,
                                     std::string decimalSeparator)
    : header_(header), lineEnding_(std::move(lineEnding)), decimalSeparator_(std::move(decimalSeparator)) {
    // The prefix goes before every added name, so "q_" gives q_yi. The optional p_recomputed is
    // placed after flags, and error stays last.
    for (const std::string_view name : kAddedNames) added_.push_back(prefix + std::string(name));
    if (header.PReported()) added_.push_back(prefix + "p_recomputed");
    added_.push_back(prefix + "error");
}

// Collects every clash before answering, so one message names them all: a header with yi and vi
// gives "the header already has the columns yi, vi that the sheet adds".
std::string SheetOutputWriter::Clash() const {
    std::string clashing;
    int count = 0;
    for (const std::string& name : added_)
        if (header_.Column(name)) {
            clashing += (clashing.empty() ? "" : ", ") + name;
            ++count;
        }
    if (clashing.empty()) return {};
    return (count == 1 ? "the header already has the column " : "the header already has the columns ") + clashing +
           " that the sheet adds; --prefix TEXT puts TEXT before the added names";
}

void SheetOutputWriter::WriteHeader(std::string& out) const {
    for (std::size_t column = 0; column < header_.Width(); ++column)
        AppendCsvField(out, header_.Names()[column], column == 0);
    for (const std::string& name : added_) AppendCsvField(out, name, false);
    out += lineEnding_;
}

void SheetOutputWriter::WriteRow(std::string& out, const SheetCells& cells, const SheetResult& result) const {
    AppendCells(out, header_, cells);
    // A failed row's NaN values still take up their fields, which keeps measure, route and error
    // under their own names.
    for (const double value : {result.yi, result.vi, result.sei, result.ciLower, result.ciUpper})
        AppendCsvField(out, NumberText(value, decimalSeparator_), false);
    AppendCsvField(out, result.measure, false);
    AppendCsvField(out, result.route, false);
    AppendCsvField(out, FlagsText(result.flags), false);
    // This must be the constructor's condition for p_recomputed; otherwise the error text would
    // land under another column's name.
    if (header_.PReported()) AppendCsvField(out, NumberText(result.pRecomputed, decimalSeparator_), false);
    AppendCsvField(out, result.error, false);
    out += lineEnding_;
}

std::string_view ExportName(SheetExport kind) { return kind == SheetExport::RevMan ? "revman" : "metafor"; }

// The match is exact and case-sensitive: "RevMan" gives nullopt.
std::optional<SheetExport> ParseExport(std::string_view name) {
    if (name == "metafor") return SheetExport::Metafor;
    if (name == "revman") return SheetExport::RevMan;
    return std::nullopt;
}

void SheetExportWriter::WriteHeader(std::string& out) const {
    if (kind_ == SheetExport::RevMan) {
        out += "Study,Estimate,SE";
    } else {
        out += "study,outcome,yi,vi,measure";
        // WriteRow repeats this filter in the same column order, so each passed-through cell falls
        // under its name.
        for (std::size_t column = 0; column < header_.Width(); ++column)
            if (!header_.IsSheetColumn(column)) AppendCsvField(out, header_.Names()[column], false);
    }
    out += kRecordEnd;
}

void SheetExportWriter::WriteRow(std::string& out, const SheetCells& cells, const SheetResult& result) const {
    AppendCsvField(out, header_.Cell(cells, header_.Study()), true);
    // This export takes the standard error where the other takes the variance: a row with vi 0.25
    // and sei 0.5 writes 0.5 here.
    if (kind_ == SheetExport::RevMan) {
        AppendCsvField(out, NumberText(result.yi), false);
        AppendCsvField(out, NumberText(result.sei), false);
    } else {
        AppendCsvField(out, header_.Cell(cells, header_.Outcome()), false);
        AppendCsvField(out, NumberText(result.yi), false);
        AppendCsvField(out, NumberText(result.vi), false);
        AppendCsvField(out, result.measure, false);
        for (std::size_t column = 0; column < header_.Width(); ++column)
            if (!header_.IsSheetColumn(column)) AppendCsvField(out, header_.Cell(cells, column), false);
    }
    out += kRecordEnd;
}

}  // namespace quillmark
