// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/batch.h"

#include <array>
#include <string>
#include <vector>

#include "cli/csv.h"
#include "cli/progress.h"
#include "cli/text.h"
#include "standard/standard_reading.h"
#include "standard/standard_texts.h"

namespace quillmark::cli {
namespace {

// How much of a header a message shows, in characters.
constexpr std::size_t kHeaderShown = 200;

// The texts of a case: the fields of the reader's record in the inputs' columns.
class CsvInputTexts final : public InputTexts {
public:
    // Both arguments are kept by reference, so the reader and the column array must outlive this
    // object. In return one object serves the whole batch: after each Next() the same call yields
    // the new record's text.
    CsvInputTexts(const CsvReader& reader, const std::array<std::size_t, kMaxInputs>& columns)
        : reader_(reader), columns_(columns) {}
    // `input` is a position in the mode's input list, not in the file. With inputs m1, s1 and a
    // header s1,m1 the array holds 1, 0, so Text(0) reads field 1.
    std::string_view Text(std::size_t input) const override { return reader_.Field(columns_[input]); }

private:
    const CsvReader& reader_;
    const std::array<std::size_t, kMaxInputs>& columns_;
};

// The header as read, cut to its first characters, and what probably made a
// file without the needed columns: a UTF-16 file, or another separator.
std::string HeaderHint(const CsvReader& reader, const ModeEntry& mode, const std::vector<std::string>& header) {
    // Joining with commas undoes the split, so a header written with other separators shows up
    // again as one text that can be split anew below.
    std::string joined;
    for (std::size_t i = 0; i < header.size(); ++i) joined += (i ? "," : "") + header[i];
    // `cut` counts bytes while the limit counts characters, so the shown part does not end inside
    // a multi-byte character. A decoded length of 0 still moves one byte; otherwise the rest of
    // the 200 steps would be spent on the same spot.
    std::size_t cut = 0;
    for (std::size_t characters = 0; cut < joined.size() && characters < kHeaderShown; ++characters) {
        const std::size_t length = DecodeUtf8(std::string_view(joined).substr(cut)).length;
        cut += length == 0 ? 1 : length;
    }
    std::string hint =
        "; it reads " + Quoted(std::string_view(joined).substr(0, cut)) + (cut < joined.size() ? "..." : "");
    // The encoding is tested before the separators, so a UTF-16 file that also uses ';' or tabs
    // gets only the message on its encoding.
    if (reader.HadUtf16ByteOrderMark()) return hint + ": the file is UTF-16, save it as UTF-8";
    for (const char separator : {';', '\t'}) {
        std::size_t begin = 0;
        bool namesAnInput = false;
        // `end` runs one past the last byte, so that the last column, which no separator follows,
        // is tested too. For "m1;s1" and ';' the pieces are bytes 0 to 1 and 3 to 4, and "m1"
        // already names an input.
        for (std::size_t end = 0; end <= joined.size(); ++end) {
            if (end < joined.size() && joined[end] != separator) continue;
            const std::string_view column = TrimText(std::string_view(joined).substr(begin, end - begin));
            for (const InputEntry& input : mode.inputs) namesAnInput = namesAnInput || column == input.name;
            begin = end + 1;
        }
        // A header without the separator comes through the loop as a single piece and may itself
        // be an input's name, as a lone "m1" does. The separator must therefore also occur before
        // it is blamed.
        if (namesAnInput && joined.find(separator) != std::string::npos)
            return hint + ": its columns seem separated by " + (separator == ';' ? "';'" : "tabs") +
                   ", where commas are needed";
    }
    return hint;
}

// The column of each input of the mode, or a message on what the header lacks.
bool FindInputColumns(const CsvReader& reader, const ModeEntry& mode, const std::vector<std::string>& header,
                      std::array<std::size_t, kMaxInputs>& columns, std::string& problem) {
    // Absent and repeated names are collected over all inputs before a message is made, so one run
    // reports every name of the kind. Absent names go first; repeated ones are reported only when
    // none is absent. The caller passes `problem` empty, since its emptiness is the return value.
    std::vector<std::string_view> missing;
    std::vector<std::string_view> twice;
    for (std::size_t i = 0; i < mode.inputs.size(); ++i) {
        const std::string_view name = mode.inputs[i].name;
        int found = 0;
        for (std::size_t column = 0; column < header.size(); ++column) {
            if (TrimText(header[column]) != name) continue;
            // A repeated name leaves its last column here, but the function then returns false and
            // the batch stops before the array is used.
            columns[i] = column;
            ++found;
        }
        if (found == 0) missing.push_back(name);
        if (found > 1) twice.push_back(name);
    }
    if (!missing.empty())
        problem = "the header has no column " + Join(missing, ", ") + " (the inputs are " + Join(mode.inputs, ", ") +
                  ")" + HeaderHint(reader, mode, header);
    else if (!twice.empty())
        problem = "the header names the column " + Join(twice, ", ") + " more than once";
    return problem.empty();
}

// Two columns of one name would be read by name as the first of them, an
// old result in place of the new one.
std::string ClashingColumns(const std::vector<std::string>& header, const std::vector<std::string>& added) {
    std::vector<std::string_view> clashing;
    for (const std::string& name : added)
        for (const std::string& column : header)
            if (TrimText(column) == name) {
                clashing.push_back(name);
                // One match is enough: a header that repeats the column still has the name listed
                // once.
                break;
            }
    if (clashing.empty()) return {};
    return std::string(clashing.size() == 1 ? "the header already has the column "
                                            : "the header already has the columns ") +
           Printable(Join(clashing, ", ")) + " that the batch adds; --prefix TEXT puts TEXT before the added names";
}

// The standard set's optional inputs, from the columns of their names where
// the header has them.
class OptionalColumns {
public:
    // Without a standard set the count stays 0 and Texts gives an empty span. The arrays have four
    // places, so a set may have at most four optional inputs.
    OptionalColumns(const StandardSet* standard, const std::vector<std::string>& header) {
        if (!standard) return;
        count_ = standard->optionalInputs.size();
        for (std::size_t i = 0; i < count_; ++i)
            for (std::size_t column = 0; column < header.size(); ++column)
                if (TrimText(header[column]) == standard->optionalInputs[i].name) columns_[i] = column;
    }
    // An absent column gives nullopt, while a column that is there but blank in this row gives an
    // empty text. The span points into this object and the next call overwrites it, so it is to be
    // used up within the row.
    std::span<const std::optional<std::string_view>> Texts(const CsvReader& reader) {
        for (std::size_t i = 0; i < count_; ++i)
            texts_[i] = columns_[i] ? std::optional(reader.Field(*columns_[i])) : std::nullopt;
        return std::span(texts_.data(), count_);
    }

private:
    std::size_t count_ = 0;
    std::array<std::optional<std::size_t>, 4> columns_{};
    std::array<std::optional<std::string_view>, 4> texts_{};
};

// A null `values` writes empty fields, still one for each printed value, so that "error" stays
// under its heading in failed rows.
void WriteStandardValues(CsvWriter& writer, const StandardSet& standard, const StandardValues* values) {
    for (std::size_t v = 0; v < standard.values.size(); ++v)
        if (standard.values[v].printed) writer.Field(values ? FormatStandardValue((*values)[v]) : std::string());
}

}  // namespace

// Everything that can be wrong with the header is checked before the writer exists, so those
// failures leave `out` without a byte. After that a bad row costs only its own results, and only a
// read or write failure ends the batch early.
int RunBatch(const ModeEntry& mode, const StandardSet* standard, std::FILE* in, std::FILE* out, std::FILE* err,
             const BatchOptions& options) {
    CsvReader reader(in, options.sourceName);
    Progress progress(err, ShowsProgress(out, err, options.quiet), BytesToRead(in));
    // The progress line is cleared first so that the message does not land on it. Returning the
    // exit status lets callers write `return fail(...)`.
    const auto fail = [&](const std::string& message) {
        progress.Clear();
        PrintLine(err, message);
        return 2;
    };

    // Blank lines ahead of the header are only counted here, and are written once the header has
    // been accepted, which keeps output lines level with input lines.
    std::size_t blankLinesFirst = 0;
    CsvReader::Status status = reader.Next();
    for (; status == CsvReader::Status::Record && reader.Blank(); status = reader.Next()) ++blankLinesFirst;
    if (status == CsvReader::Status::Error) return fail(reader.ErrorMessage());
    if (status == CsvReader::Status::End) return fail("the input is empty: it needs a header row naming the columns");
    if (reader.TooLong())
        return fail("line " + std::to_string(reader.Line()) + ": the header is longer than " +
                    std::to_string(reader.MaxRecordBytes()) + " bytes");
    // This has to come before the writer is built, because the writer takes its line ending from
    // the reader.
    reader.SettleLineEnding();

    // The names are copied into strings because they are still needed after the reader has moved
    // on to other records.
    std::vector<std::string> header;
    for (std::size_t i = 0; i < reader.FieldCount(); ++i) header.emplace_back(reader.Field(i));
    std::array<std::size_t, kMaxInputs> columns{};
    std::string problem;
    if (!FindInputColumns(reader, mode, header, columns, problem)) return fail(problem);
    // The order here (results, printed standard values, "error") must be the order in which both
    // kinds of row write their fields below, or values would stand under the wrong names.
    std::vector<std::string> added;
    for (const ResultEntry& result : mode.results)
        added.push_back(std::string(options.prefix) + std::string(result.name));
    if (standard)
        for (const StandardValueDescription& value : standard->values)
            if (value.printed) added.push_back(std::string(options.prefix) + std::string(value.name));
    added.push_back(std::string(options.prefix) + "error");
    if (const std::string clash = ClashingColumns(header, added); !clash.empty()) return fail(clash);

    // A header that ends the file without a line break has no ending to copy, so CR LF is used.
    CsvWriter writer(out, reader.LineEnding().empty() ? std::string("\r\n") : std::string(reader.LineEnding()),
                     WritesAsItGoes(out));
    if (reader.HadByteOrderMark()) writer.Raw("\xEF\xBB\xBF");
    for (std::size_t i = 0; i < blankLinesFirst; ++i) writer.EndRecord();
    for (const std::string& name : header) writer.Field(name);
    for (const std::string& name : added) writer.Field(name);
    writer.EndRecord();

    const std::size_t width = header.size();
    const std::size_t resultCount = mode.results.size();
    const CsvInputTexts texts(reader, columns);
    Evaluation evaluation;
    // Blank lines are not counted, so this is the number of cases and not of lines.
    std::uint64_t rows = 0;
    // Exactly `width` fields are written whatever the row holds. Under a header of 5 columns, a
    // row of 3 gets two empty fields and a row of 7 loses its last two.
    const auto passThrough = [&] {
        const std::size_t count = reader.FieldCount();
        for (std::size_t column = 0; column < width; ++column)
            writer.Field(column < count ? reader.Field(column) : std::string_view());
    };
    OptionalColumns optionalColumns(standard, header);
    StandardValues standardValues{};
    // Completes a row begun by passThrough with empty values and the message. It leaves EndRecord
    // to the loop, which ends both kinds of row in one place.
    const auto failedRow = [&](const std::string& message) {
        for (std::size_t r = 0; r < resultCount; ++r) writer.Field({});
        if (standard) WriteStandardValues(writer, *standard, nullptr);
        writer.Field(message);
    };
    // The writer is asked first, so no further record is read once the output has refused a write.
    while (!writer.Failed() && (status = reader.Next()) == CsvReader::Status::Record) {
        if (reader.Blank()) {
            writer.EndRecord();
            continue;
        }
        ++rows;
        passThrough();
        // Length is tested before the field count: a cut record may have lost fields, and a
        // message about their number would hide the real cause.
        if (reader.TooLong()) {
            failedRow("line " + std::to_string(reader.Line()) + ": the record is longer than " +
                      std::to_string(reader.MaxRecordBytes()) + " bytes; its fields are cut and it is not computed.");
        } else if (const std::size_t count = reader.FieldCount(); count != width) {
            failedRow("the row has " + std::to_string(count) + " fields where the header has " + std::to_string(width) +
                      ".");
        } else {
            Evaluate(mode, texts, evaluation);
            for (std::size_t r = 0; r < resultCount; ++r) writer.Field(evaluation.texts[r].view());
            std::string standardError;
            // This runs even when the calculator left a message, so a row can carry standard
            // values beside an error.
            if (standard) {
                standardError =
                    ComputeStandardFromTexts(*standard, mode, texts, optionalColumns.Texts(reader), standardValues)
                        .inputError;
                WriteStandardValues(writer, *standard, &standardValues);
            }
            // The calculator's own message first: it is the one the window shows.
            writer.Field(Printable(evaluation.message.empty() ? standardError : evaluation.message));
        }
        writer.EndRecord();
        progress.Update(rows, reader.BytesTaken());
    }

    // Flushing comes before the reader's status is looked at, so rows finished before a read error
    // still reach the output. If both fail, the write failure is the one reported.
    if (!writer.Flush()) return fail(OutputFailure(writer.Error()));
    if (status == CsvReader::Status::Error) return fail(reader.ErrorMessage());
    progress.Clear();
    return 0;
}

}  // namespace quillmark::cli
