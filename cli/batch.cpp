#include "cli/batch.h"

#include <array>
#include <string>
#include <vector>

#include "cli/csv.h"

namespace quillmark::cli {
namespace {

std::string JoinNames(const std::vector<std::string_view>& names) {
    std::string joined;
    for (std::string_view name : names) {
        if (!joined.empty()) joined += ", ";
        joined += name;
    }
    return joined;
}

// The column of each input of the mode, or a message on what the header lacks.
bool FindInputColumns(const ModeDescription& mode, const std::vector<std::string>& header,
                      std::array<std::size_t, kMaxInputs>& columns, std::string& problem) {
    std::vector<std::string_view> missing;
    std::vector<std::string_view> twice;
    std::vector<std::string_view> all;
    for (std::size_t i = 0; i < mode.inputs.size(); ++i) {
        const std::string_view name = mode.inputs[i].name;
        all.push_back(name);
        int found = 0;
        for (std::size_t column = 0; column < header.size(); ++column) {
            if (TrimText(header[column]) != name) continue;
            columns[i] = column;
            ++found;
        }
        if (found == 0) missing.push_back(name);
        if (found > 1) twice.push_back(name);
    }
    if (!missing.empty())
        problem = "the header has no column " + JoinNames(missing) + " (the inputs are " + JoinNames(all) + ")";
    else if (!twice.empty())
        problem = "the header names the column " + JoinNames(twice) + " more than once";
    return problem.empty();
}

void Report(std::FILE* err, const std::string& message) { std::fprintf(err, "%s\n", message.c_str()); }

}  // namespace

int RunBatch(const ModeDescription& mode, std::FILE* in, std::FILE* out, std::FILE* err) {
    CsvReader reader(in);
    CsvReader::Status status = reader.Next();
    while (status == CsvReader::Status::Record && reader.Blank()) status = reader.Next();
    if (status == CsvReader::Status::Error) {
        Report(err, reader.ErrorMessage());
        return 2;
    }
    if (status == CsvReader::Status::End) {
        Report(err, "the input is empty: it needs a header row naming the columns");
        return 2;
    }

    std::vector<std::string> header;
    for (std::size_t i = 0; i < reader.FieldCount(); ++i) header.emplace_back(reader.Field(i));
    std::array<std::size_t, kMaxInputs> columns{};
    std::string problem;
    if (!FindInputColumns(mode, header, columns, problem)) {
        Report(err, problem);
        return 2;
    }

    CsvWriter writer(out, reader.LineEnding().empty() ? std::string("\r\n") : std::string(reader.LineEnding()));
    if (reader.HadByteOrderMark()) writer.Raw("\xEF\xBB\xBF");
    for (const std::string& name : header) writer.Field(name);
    for (const ResultDescription& result : mode.results) writer.Field(result.name);
    writer.Field("error");
    writer.EndRecord();

    const std::size_t width = header.size();
    const std::size_t inputCount = mode.inputs.size();
    const std::size_t resultCount = mode.results.size();
    std::array<std::string_view, kMaxInputs> texts{};
    CaseOutcome outcome;
    while ((status = reader.Next()) == CsvReader::Status::Record) {
        if (reader.Blank()) continue;
        const std::size_t count = reader.FieldCount();
        for (std::size_t column = 0; column < width; ++column)
            writer.Field(column < count ? reader.Field(column) : std::string_view());
        if (count != width) {
            for (std::size_t r = 0; r < resultCount; ++r) writer.Field({});
            writer.Field("the row has " + std::to_string(count) + " fields where the header has " +
                         std::to_string(width) + ".");
        } else {
            for (std::size_t i = 0; i < inputCount; ++i) texts[i] = reader.Field(columns[i]);
            EvaluateCase(mode, std::span(texts.data(), inputCount), outcome);
            for (std::size_t r = 0; r < resultCount; ++r) writer.Field(outcome.results[r].view());
            writer.Field(outcome.message);
        }
        writer.EndRecord();
    }

    const bool written = writer.Flush();
    if (status == CsvReader::Status::Error) {
        Report(err, reader.ErrorMessage());
        return 2;
    }
    if (!written) {
        Report(err, "the output could not be written");
        return 2;
    }
    return 0;
}

}  // namespace quillmark::cli
