// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/sheet_pool.h"

#include <cmath>
#include <string>
#include <vector>

#include "cli/safe_file.h"
#include "cli/text.h"
#include "sheet/forest.h"
#include "sheet/pool_report.h"
#include "sheet/sheet_row.h"

namespace quillmark::cli {
// Reads all remaining rows into memory, computes each one, pools them and writes the report, then
// the forest plot if asked for. Rows that fail stay in the list with NaN values, so that studies,
// groups and errors keep the same index for the same row. Unlike the row-by-row sheet, nothing
// reaches `out` until the last row has been read. The messages on `err` and the exit status are
// settled around that one write, and the figure comes last.
int PoolSheetRows(const PoolRequest& request, const SheetOptions& sheetOptions, const SheetHeader& header,
                  CsvReader& reader, std::FILE* out, std::FILE* err) {
    std::optional<std::size_t> byColumn;
    // The column is looked up before any row is read, so a mistyped name fails at once.
    if (request.by) {
        byColumn = header.Column(*request.by);
        if (!byColumn) {
            PrintLine(err, "--by " + Quoted(*request.by) + ": the sheet has no such column");
            return 2;
        }
    }
    std::vector<PoolStudy> studies;
    std::vector<std::string> groups;
    std::vector<std::string> errors;
    SheetCells cells;
    CsvReader::Status status;
    while ((status = reader.Next()) == CsvReader::Status::Record) {
        if (reader.Blank()) continue;
        // Emptied for each row, so a short row has no cells left over from the one before.
        cells.assign(header.Width(), std::string_view());
        for (std::size_t i = 0; i < header.Width() && i < reader.FieldCount(); ++i) cells[i] = reader.Field(i);
        SheetResult result;
        if (reader.TooLong() || reader.FieldCount() != header.Width()) {
            result = FailedSheetRow("line " + std::to_string(reader.Line()) + ": the row is cut or has " +
                                    std::to_string(reader.FieldCount()) + " fields where the header has " +
                                    std::to_string(header.Width()) + ".");
        } else {
            result = ComputeSheetRow(header, cells, sheetOptions);
        }
        // A failed row keeps its label but carries no usable yi or vi.
        const double nan = std::nan("");
        studies.push_back({result.Ok() ? result.yi : nan, result.Ok() ? result.vi : nan,
                           ForestLabel(header.Cell(cells, header.Study()), header.Cell(cells, header.Outcome()))});
        errors.push_back(result.error);
        // Copied into a string, since the cells refer only to the current record. Without --by the
        // list stays empty.
        if (byColumn) groups.emplace_back(header.Cell(cells, byColumn));
    }
    // A read error ends the run without a report, because an analysis of half a sheet would look
    // like one of the whole.
    if (status == CsvReader::Status::Error) {
        PrintLine(err, reader.ErrorMessage());
        return 2;
    }
    for (std::size_t i = 0; i < studies.size(); ++i)
        if (!errors[i].empty())
            PrintLine(err, "excluded: " + Printable(studies[i].label) + ": " + Printable(errors[i]));

    // These two metrics are logarithms of ratios; the report is told so.
    const bool ratio = sheetOptions.metric == Metric::LogOr || sheetOptions.metric == Metric::LogRr;
    std::string text;
    bool pooled;
    // Success is judged by the overall result alone. A group that cannot be pooled gets a message
    // on `err`, but the exit status can still be 0.
    if (byColumn) {
        const SubgroupPool result = PoolBySubgroup(studies, groups, request.options);
        pooled = result.overall.ok;
        text = SubgroupReportText(result, request.options, ratio, request.decimalSeparator);
        if (!pooled) PrintLine(err, result.overall.message);
        for (const PoolGroup& g : result.groups)
            if (!g.result.ok) PrintLine(err, "group " + Quoted(g.name) + ": " + g.result.message);
    } else {
        const PoolResult result = Pool(studies, request.options);
        pooled = result.ok;
        text = PoolReportText(result, request.options, ratio, request.decimalSeparator);
        if (!pooled) PrintLine(err, result.message);
        // This message is a remark on a pooled result and leaves the exit status at 0.
        if (pooled && !result.tau2_bound_message.empty()) PrintLine(err, result.tau2_bound_message);
    }
    std::fwrite(text.data(), 1, text.size(), out);
    // The output is checked before `pooled`, so a failed write gives 2 even when the pooling
    // failed too. The report text is written in either case.
    if (const int status = FinishOutput(out, err); status != 0) return status;
    if (!pooled) return 1;
    if (request.forest) {
        const ForestFigure figure =
            MakeForestFigure(studies, byColumn ? std::span<const std::string>(groups) : std::span<const std::string>(),
                             request.options, sheetOptions.metric);
        // An empty message means that the figure was written. The analysis is already out by then,
        // so a failure here costs only the figure.
        if (const std::string message = WriteFileSafely(std::string(*request.forest), figure.svg); !message.empty()) {
            PrintLine(err, message);
            return 2;
        }
    }
    return 0;
}

}  // namespace quillmark::cli
