#include "cli/batch.h"

#include <array>
#include <string>
#include <vector>

#include "cli/csv.h"
#include "cli/text.h"

namespace quillmark::cli {
namespace {

// The texts of a case: the fields of the reader's record in the inputs' columns.
class CsvInputTexts final : public InputTexts {
public:
    CsvInputTexts(const CsvReader& reader, const std::array<std::size_t, kMaxInputs>& columns)
        : reader_(reader), columns_(columns) {}
    std::string_view Text(std::size_t input) const override { return reader_.Field(columns_[input]); }

private:
    const CsvReader& reader_;
    const std::array<std::size_t, kMaxInputs>& columns_;
};

// The column of each input of the mode, or a message on what the header lacks.
bool FindInputColumns(const ModeEntry& mode, const std::vector<std::string>& header,
                      std::array<std::size_t, kMaxInputs>& columns, std::string& problem) {
    std::vector<std::string_view> missing;
    std::vector<std::string_view> twice;
    for (std::size_t i = 0; i < mode.inputs.size(); ++i) {
        const std::string_view name = mode.inputs[i].name;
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
        problem =
            "the header has no column " + Join(missing, ", ") + " (the inputs are " + Join(mode.inputs, ", ") + ")";
    else if (!twice.empty())
        problem = "the header names the column " + Join(twice, ", ") + " more than once";
    return problem.empty();
}

}  // namespace

int RunBatch(const ModeEntry& mode, std::FILE* in, std::FILE* out, std::FILE* err) {
    CsvReader reader(in);
    CsvReader::Status status = reader.Next();
    while (status == CsvReader::Status::Record && reader.Blank()) status = reader.Next();
    if (status == CsvReader::Status::Error) {
        PrintLine(err, reader.ErrorMessage());
        return 2;
    }
    if (status == CsvReader::Status::End) {
        PrintLine(err, "the input is empty: it needs a header row naming the columns");
        return 2;
    }

    std::vector<std::string> header;
    for (std::size_t i = 0; i < reader.FieldCount(); ++i) header.emplace_back(reader.Field(i));
    std::array<std::size_t, kMaxInputs> columns{};
    std::string problem;
    if (!FindInputColumns(mode, header, columns, problem)) {
        PrintLine(err, problem);
        return 2;
    }

    CsvWriter writer(out, reader.LineEnding().empty() ? std::string("\r\n") : std::string(reader.LineEnding()));
    if (reader.HadByteOrderMark()) writer.Raw("\xEF\xBB\xBF");
    for (const std::string& name : header) writer.Field(name);
    for (const ResultEntry& result : mode.results) writer.Field(result.name);
    writer.Field("error");
    writer.EndRecord();

    const std::size_t width = header.size();
    const std::size_t resultCount = mode.results.size();
    const CsvInputTexts texts(reader, columns);
    Evaluation evaluation;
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
            Evaluate(mode, texts, evaluation);
            for (std::size_t r = 0; r < resultCount; ++r) writer.Field(evaluation.texts[r].view());
            writer.Field(evaluation.message);
        }
        writer.EndRecord();
    }

    const bool written = writer.Flush();
    if (status == CsvReader::Status::Error) {
        PrintLine(err, reader.ErrorMessage());
        return 2;
    }
    if (!written) {
        PrintLine(err, "the output could not be written");
        return 2;
    }
    return 0;
}

}  // namespace quillmark::cli
