// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/sheet_command.h"

#include <optional>
#include <string>

#include "cli/help.h"
#include "cli/progress.h"
#include "cli/sheet_pool.h"
#include "cli/text.h"
#include "sheet/csv.h"
#include "sheet/pool_report.h"
#include "sheet/sheet_writers.h"

namespace quillmark::cli {
namespace {

// The command's options. Each option is one row of Parse's loop, so a new
// one (pooling's) is one more row and one more member.
struct SheetCommand {
    // Keeps its own defaults for the metric and the odds ratio method unless Parse finds --metric
    // or --or-method.
    SheetOptions options;
    // Empty means the sheet itself is written with its added columns; Stream chooses its writer by
    // this.
    std::optional<SheetExport> exportKind;
    std::optional<std::string_view> csvFile;
    std::optional<std::string_view> prefix;
    std::optional<std::string_view> decimalSeparator;
    bool quiet = false;
    bool help = false;
    bool pool = false;
    PoolRequest poolRequest;
};

// T is deduced from the slot and from the value, so both must have exactly the same type. An empty
// value counts as given.
template <typename T>
void Once(std::optional<T>& slot, T value, std::string_view option) {
    if (slot) throw UsageError{std::string(option) + " is given twice"};
    slot = value;
}

// Joins the names for an error message, with the separator before every name but the first, so two
// choices "a" and "b" give "a, b".
template <typename Choices, typename NameOfChoice>
std::string ChoiceList(const Choices& choices, NameOfChoice name) {
    std::string list;
    for (const auto& choice : choices) list += (list.empty() ? "" : ", ") + std::string(name(choice));
    return list;
}

// Settles everything that depends on --pool. Parse must have resolved --export first, because the
// conflict is tested on exportKind and not on the option's text.
void ParsePoolOptions(SheetCommand& command, std::optional<std::string_view> method,
                      std::optional<std::string_view> test) {
    PoolRequest& request = command.poolRequest;
    // Without --pool these options would have no effect, so they are refused rather than ignored.
    if (!command.pool && (method || test || request.by || request.forest))
        throw UsageError{"--method, --test, --by and --forest go with --pool"};
    if (!command.pool) return;
    if (command.exportKind) throw UsageError{"--pool writes the analysis; leave out --export"};
    if (command.prefix) throw UsageError{"--pool writes the analysis, not the sheet's columns; leave out --prefix"};
    if (method) {
        const std::optional<PoolMethod> parsed = ParsePoolMethod(*method);
        if (!parsed)
            throw UsageError{"unknown --method " + Quoted(*method) +
                             " (methods: " + ChoiceList(PoolMethods(), PoolMethodName) + ")"};
        request.options.method = *parsed;
    }
    if (test) {
        const std::optional<PoolTest> parsed = ParsePoolTest(*test);
        if (!parsed) throw UsageError{"unknown --test " + Quoted(*test) + " (tests: z, knha)"};
        request.options.test = *parsed;
    }
    // The separator is only copied here; RunSheet checks it before any row is read.
    request.decimalSeparator = command.decimalSeparator.value_or(".");
}

// The loop only collects texts, and names are resolved after it. The order of the options
// therefore does not matter, and an option given twice is reported before an unknown metric or
// method.
SheetCommand Parse(std::span<const std::string_view> args) {
    SheetCommand command;
    std::optional<std::string_view> metric, orMethod, exportName, poolMethod, poolTest;
    for (std::size_t at = 0; at < args.size(); ++at) {
        const std::string_view arg = args[at];
        if (arg == "--help" || arg == "-h") {
            command.help = true;
        } else if (arg == "--quiet" || arg == "-q") {
            command.quiet = true;
        } else if (auto value = OptionValue(args, at, "--metric")) {
            Once(metric, *value, "--metric");
        } else if (auto value = OptionValue(args, at, "--or-method")) {
            Once(orMethod, *value, "--or-method");
        } else if (auto value = OptionValue(args, at, "--export")) {
            Once(exportName, *value, "--export");
        } else if (auto value = OptionValue(args, at, "--csv")) {
            Once(command.csvFile, *value, "--csv");
        } else if (auto value = OptionValue(args, at, "--prefix")) {
            Once(command.prefix, *value, "--prefix");
        } else if (auto value = OptionValue(args, at, "--decimal-separator")) {
            Once(command.decimalSeparator, *value, "--decimal-separator");
        } else if (arg == "--pool") {
            command.pool = true;
        } else if (auto value = OptionValue(args, at, "--method")) {
            Once(poolMethod, *value, "--method");
        } else if (auto value = OptionValue(args, at, "--test")) {
            Once(poolTest, *value, "--test");
        } else if (auto value = OptionValue(args, at, "--by")) {
            Once(command.poolRequest.by, *value, "--by");
        } else if (auto value = OptionValue(args, at, "--forest")) {
            Once(command.poolRequest.forest, *value, "--forest");
        } else {
            // The sheet has no positional arguments, so "m1=3" is refused with "sheet takes no
            // argument" and "-x" with "unknown option".
            throw UsageError{(arg.starts_with("-") ? "unknown option " : "sheet takes no argument ") + Quoted(arg) +
                             " (" + std::string(kProgram) + " sheet --help shows its options)"};
        }
    }
    if (metric) {
        const std::optional<Metric> parsed = ParseMetric(*metric);
        if (!parsed)
            throw UsageError{"unknown metric " + Quoted(*metric) + " (metrics: " + ChoiceList(Metrics(), MetricName) +
                             ")"};
        command.options.metric = *parsed;
    }
    if (orMethod) {
        const std::optional<OrMethod> parsed = ParseOrMethod(*orMethod);
        if (!parsed)
            throw UsageError{"unknown --or-method " + Quoted(*orMethod) +
                             " (methods: " + ChoiceList(OrMethods(), OrMethodName) + ")"};
        command.options.orMethod = *parsed;
    }
    if (exportName) {
        command.exportKind = ParseExport(*exportName);
        if (!command.exportKind)
            throw UsageError{"unknown export " + Quoted(*exportName) + " (exports: metafor, revman)"};
        if (command.prefix) throw UsageError{"--prefix names the columns the sheet adds; an export has fixed columns"};
        // The test is on presence, not value, so even an explicit "." is refused with --export.
        if (command.decimalSeparator)
            throw UsageError{"an export always writes numbers with \".\"; leave out --decimal-separator"};
    }
    ParsePoolOptions(command, poolMethod, poolTest);
    return command;
}

// The rows of one sheet from `in` to `out`, one at a time.
int Stream(const SheetCommand& command, std::FILE* in, std::string sourceName, std::FILE* out, std::FILE* err) {
    // Returns 0 once the whole input is read and written, even when single rows failed, and 2 when
    // the header is unusable or reading or writing breaks off.
    CsvReader reader(in, std::move(sourceName));
    // The size is asked before the first record is read, because BytesToRead gives what is left of
    // the file and not its full length.
    Progress progress(err, ShowsProgress(out, err, command.quiet), BytesToRead(in));
    // The progress line is cleared first, so the message does not land on the end of it.
    const auto fail = [&](const std::string& message) {
        progress.Clear();
        PrintLine(err, message);
        return 2;
    };
    CsvReader::Status status = reader.Next();
    std::size_t blankLinesFirst = 0;
    // Leaves `status` at the first record that is not blank, or at the end or an error. The count
    // lets the sheet output repeat these lines; a file of blank lines only is reported as empty.
    for (; status == CsvReader::Status::Record && reader.Blank(); status = reader.Next()) ++blankLinesFirst;
    if (status == CsvReader::Status::Error) return fail(reader.ErrorMessage());
    if (status == CsvReader::Status::End)
        return fail("the input is empty: a sheet needs a header row naming its columns");
    // A header that was cut cannot name its columns, so this ends the run, while an overlong row
    // further down fails alone.
    if (reader.TooLong()) return fail("line " + std::to_string(reader.Line()) + ": the header is too long");
    reader.SettleLineEnding();

    std::vector<std::string> names;
    // The names are copied because the header is used for the whole run, while the reader moves on
    // to other records.
    for (std::size_t i = 0; i < reader.FieldCount(); ++i) names.emplace_back(reader.Field(i));
    const SheetHeader header(std::move(names));
    if (const std::string problem = header.Problem(); !problem.empty()) return fail(Printable(problem));

    // Pooling takes over the reader just past the header and writes its own output, so nothing of
    // the sheet may be written before this point.
    if (command.pool) return PoolSheetRows(command.poolRequest, command.options, header, reader, out, err);

    // An input without any line ending, such as a lone header, gets CRLF.
    const std::string lineEnding = reader.LineEnding().empty() ? "\r\n" : std::string(reader.LineEnding());
    const SheetOutputWriter output(header, std::string(command.prefix.value_or("")), lineEnding,
                                   std::string(command.decimalSeparator.value_or(".")));
    const std::optional<SheetExportWriter> exporter =
        command.exportKind ? std::optional(SheetExportWriter(header, *command.exportKind)) : std::nullopt;
    // Only the sheet's own output adds columns beside the user's, so only there can a name clash.
    // This is the last refusal before the first byte is written.
    if (!exporter)
        if (const std::string clash = output.Clash(); !clash.empty()) return fail(Printable(clash));

    // The writers end their own lines; the writer's record end only sends a
    // row on its way to a reader waiting at a pipe.
    CsvWriter writer(out, "", WritesAsItGoes(out));
    std::string text;
    // The byte order mark has to be the first thing in the text, ahead of the repeated blank
    // lines. An export starts directly with its header.
    if (!exporter && reader.HadByteOrderMark()) text += "\xEF\xBB\xBF";
    if (!exporter)
        for (std::size_t i = 0; i < blankLinesFirst; ++i) text += lineEnding;
    exporter ? exporter->WriteHeader(text) : output.WriteHeader(text);
    writer.Raw(text);
    writer.EndRecord();

    SheetCells cells;
    std::uint64_t rows = 0;
    // The writer is tested first, so a broken output stops the run without reading another row.
    // `status` outlives the loop to tell the end of the input from a read error.
    while (!writer.Failed() && (status = reader.Next()) == CsvReader::Status::Record) {
        text.clear();
        if (reader.Blank()) {
            // Blank lines are kept in the sheet and dropped from an export. They are not counted
            // as rows.
            if (!exporter) writer.Raw(lineEnding);
            writer.EndRecord();
            continue;
        }
        ++rows;
        // Cells are reset for each row, so a short row holds empty cells and not those of the row
        // before. With 5 columns, a row of 3 fields leaves the last two empty, and a row of 7
        // loses its last two.
        cells.assign(header.Width(), std::string_view());
        for (std::size_t i = 0; i < header.Width() && i < reader.FieldCount(); ++i) cells[i] = reader.Field(i);
        SheetResult result;
        // Length is tested before the field count, since a cut record may also lack fields and
        // would then get the wrong reason.
        if (reader.TooLong()) {
            result = FailedSheetRow("line " + std::to_string(reader.Line()) + ": the record is longer than " +
                                    std::to_string(reader.MaxRecordBytes()) +
                                    " bytes; its fields are cut and it is not computed.");
        } else if (reader.FieldCount() != header.Width()) {
            // The row is still written, with its cells and this message as its result, so later
            // rows are computed as usual.
            result = FailedSheetRow("the row has " + std::to_string(reader.FieldCount()) +
                                    " fields where the header has " + std::to_string(header.Width()) + ".");
        } else {
            result = ComputeSheetRow(header, cells, command.options);
        }
        exporter ? exporter->WriteRow(text, cells, result) : output.WriteRow(text, cells, result);
        writer.Raw(text);
        writer.EndRecord();
        progress.Update(rows, reader.BytesTaken());
    }
    // Flushed before the read status is looked at, so the rows finished before a read error still
    // reach the output. When both fail, the output's error is the one reported.
    if (!writer.Flush()) return fail(OutputFailure(writer.Error()));
    if (status == CsvReader::Status::Error) return fail(reader.ErrorMessage());
    progress.Clear();
    return 0;
}

}  // namespace

int RunSheet(std::span<const std::string_view> args, std::FILE* out, std::FILE* err,
             void (*checkSeparator)(std::string_view)) {
    const SheetCommand command = Parse(args);
    // Help needs no --csv, but Parse has already refused unknown or conflicting options.
    if (command.help) {
        PrintSheetHelp(out);
        return FinishOutput(out, err);
    }
    // Checked before the input is opened, so a bad separator is reported even when the file does
    // not exist.
    if (command.decimalSeparator) checkSeparator(*command.decimalSeparator);
    if (!command.csvFile) throw UsageError{"sheet reads its rows from --csv FILE (- for standard input)"};
    return ReadFrom(*command.csvFile, [&](std::FILE* in, const std::string& shownName) {
        return Stream(command, in, shownName, out, err);
    });
}

}  // namespace quillmark::cli
