// SPDX-License-Identifier: GPL-3.0-or-later
// The page's study sheet, held in the WebAssembly core: the sheet file's
// columns and rows as texts, changed one step at a time by the page, and read,
// computed, saved and exported by the sheet library quillmark-calc's sheet
// command uses, on the very texts the page would save. So what the page shows,
// the file it saves and the exports it offers are quillmark-calc's to the
// byte, and the page holds no formula, no CSV and no list of forms.
//
// Strings cross as UTF-8; a returned text stays valid until the next call of
// the same function. Rows are counted from 0.
//   quillmark_sheet_load("study,calculator,r,n\nA,correlation,0.3,80\n") -> {"ok":true,"message":""}
//   quillmark_sheet_file() -> "study,calculator,r,n\r\nA,correlation,0.3,80\r\n"
//   quillmark_sheet_view("smd", "logit")
//       -> {"ok":true,"message":"","rows":[{"study":"A",...,"results":{"yi":"...",...,"error":""}}]}
#include <emscripten/emscripten.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/catalogue.h"
#include "numtext/double_text.h"
#include "sheet/csv.h"
#include "sheet/forest.h"
#include "sheet/pool_report.h"
#include "sheet/pooling.h"
#include "sheet/sheet_forms.h"
#include "sheet/sheet_header.h"
#include "sheet/sheet_options.h"
#include "sheet/sheet_row.h"
#include "sheet/sheet_writers.h"
#include "web/json_writer.h"

namespace quillmark {
namespace {

// The sheet file's texts. Every row has one text per column.
struct SheetGrid {
    std::vector<std::string> columns;
    std::vector<std::vector<std::string>> rows;
};

SheetGrid grid;

std::size_t ColumnIndex(SheetGrid& sheet, std::string_view name) {
    const auto found = std::find(sheet.columns.begin(), sheet.columns.end(), name);
    if (found != sheet.columns.end()) return static_cast<std::size_t>(found - sheet.columns.begin());
    sheet.columns.emplace_back(name);
    for (auto& row : sheet.rows) row.emplace_back();
    return sheet.columns.size() - 1;
}

const std::string* Cell(const SheetGrid& sheet, std::size_t row, std::string_view name) {
    const auto found = std::find(sheet.columns.begin(), sheet.columns.end(), name);
    if (found == sheet.columns.end()) return nullptr;
    return &sheet.rows[row][static_cast<std::size_t>(found - sheet.columns.begin())];
}

std::string CellText(const SheetGrid& sheet, std::size_t row, std::string_view name) {
    const std::string* cell = Cell(sheet, row, name);
    return cell ? *cell : std::string();
}

SheetCells CellsOf(const std::vector<std::string>& row) { return SheetCells(row.begin(), row.end()); }

// The sheet file, as the window and quillmark-calc write it.
std::string WriteSheet(const SheetGrid& sheet) {
    const SheetHeader header(sheet.columns);
    const SheetFileWriter writer(header);
    std::string text;
    writer.WriteHeader(text);
    for (const auto& row : sheet.rows) writer.WriteRow(text, CellsOf(row));
    return text;
}

// Reads a sheet file into `sheet`; false with the reason when it cannot be
// read. Blank lines hold no study and are left out; a row shorter than the
// header is padded, one longer keeps its extra texts under added columns, so
// nothing typed is lost.
bool ReadSheet(std::string_view text, SheetGrid& sheet, std::string& message) {
    std::string bytes(text);
    std::FILE* in = fmemopen(bytes.data(), bytes.size(), "r");
    if (!in) {
        message = "The sheet cannot be read.";
        return false;
    }
    CsvReader reader(in, "the sheet file");
    SheetGrid read;
    bool header = true;
    for (;;) {
        const CsvReader::Status status = reader.Next();
        if (status == CsvReader::Status::End) break;
        if (status == CsvReader::Status::Error) {
            message = reader.ErrorMessage();
            std::fclose(in);
            return false;
        }
        if (reader.Blank()) continue;
        if (header) {
            for (std::size_t f = 0; f < reader.FieldCount(); ++f) read.columns.emplace_back(reader.Field(f));
            header = false;
            continue;
        }
        while (read.columns.size() < reader.FieldCount())
            ColumnIndex(read, "column " + std::to_string(read.columns.size() + 1));
        std::vector<std::string> row(read.columns.size());
        for (std::size_t f = 0; f < reader.FieldCount(); ++f) row[f] = reader.Field(f);
        read.rows.push_back(std::move(row));
    }
    std::fclose(in);
    if (header) {
        message = "The file is empty: a sheet starts with a header row naming its columns.";
        return false;
    }
    sheet = std::move(read);
    return true;
}

struct SheetRunOptions {
    std::string metric;      // --metric: "smd"
    std::string orMethod;    // --or-method: "logit"
    std::string exportKind;  // --export: "metafor"; empty for the computed sheet
};

// What quillmark-calc sheet writes for the sheet with these options, or why
// it writes nothing.
struct SheetRun {
    bool ok = false;
    std::string message;
    std::string text;
};

SheetRun RunOn(const SheetGrid& sheet, const SheetRunOptions& options) {
    SheetRun run;
    const std::optional<Metric> metric = ParseMetric(options.metric);
    const std::optional<OrMethod> orMethod = ParseOrMethod(options.orMethod);
    const std::optional<SheetExport> exportKind = ParseExport(options.exportKind);
    if (!metric || !orMethod || (!options.exportKind.empty() && !exportKind)) {
        run.message = "There is no such metric, way to odds ratios or export.";
        return run;
    }
    const SheetOptions sheetOptions{*metric, *orMethod};
    const SheetHeader header(sheet.columns);
    if (std::string problem = header.Problem(); !problem.empty()) {
        run.message = "The sheet cannot be computed: " + problem + ".";
        return run;
    }
    const SheetOutputWriter output(header);
    if (std::string clash = output.Clash(); !exportKind && !clash.empty()) {
        run.message = "The sheet cannot be computed: " + clash;
        return run;
    }
    const SheetExportWriter exporter(header, exportKind.value_or(SheetExport::Metafor));
    exportKind ? exporter.WriteHeader(run.text) : output.WriteHeader(run.text);
    for (const auto& row : sheet.rows) {
        const SheetCells cells = CellsOf(row);
        const SheetResult result = ComputeSheetRow(header, cells, sheetOptions);
        exportKind ? exporter.WriteRow(run.text, cells, result) : output.WriteRow(run.text, cells, result);
    }
    run.ok = true;
    return run;
}

// The short text of a row's calculator inputs that hold a text.
//   m1=5.2 s1=1.3 m2=6.1 s2=1.5 n1=30 n2=20
std::string InputsText(const SheetGrid& sheet, std::size_t row, const std::vector<std::string_view>& names) {
    std::string text;
    for (std::string_view name : names) {
        const std::string value = CellText(sheet, row, name);
        if (value.empty()) continue;
        if (!text.empty()) text += ' ';
        text.append(name).append("=").append(value);
    }
    return text;
}

void WriteRowForm(JsonWriter& json, const SheetGrid& sheet, std::size_t row) {
    const std::string calculatorName = CellText(sheet, row, "calculator");
    const std::string modeName = CellText(sheet, row, "mode");
    const CalculatorEntry* calculator = FindCalculator(calculatorName);
    const ModeEntry* mode = calculator ? FindMode(*calculator, modeName) : nullptr;
    std::vector<std::string_view> calculatorInputs;
    if (mode)
        for (const InputEntry& input : mode->inputs) calculatorInputs.push_back(input.name);
    // The form's inputs no field of the calculator holds (pre-post-control's r;
    // every input of the sheet's own forms) are edited in the sheet.
    const SheetForm* sheetForm = FindSheetForm(calculatorName, modeName);
    std::vector<std::string_view> extra;
    if (sheetForm)
        for (const SheetInput& input : sheetForm->inputs)
            if (std::find(calculatorInputs.begin(), calculatorInputs.end(), input.name) == calculatorInputs.end())
                extra.push_back(input.name);

    json.Key("calculator").String(calculatorName);
    json.Key("mode").String(modeName);
    json.Key("form").String(calculatorName + (modeName.empty() ? "" : " " + modeName));
    json.Key("formCaption").String(sheetForm ? sheetForm->caption : std::string_view());
    // Only a calculator form opens in a calculator; the sheet's own forms are edited here.
    json.Key("opens").Bool(mode != nullptr);
    json.Key("inputs").String(InputsText(sheet, row, calculatorInputs));
    json.Key("extra").BeginArray();
    for (std::string_view name : extra) {
        json.BeginObject();
        json.Key("name").String(name);
        json.Key("text").String(CellText(sheet, row, name));
        json.EndObject();
    }
    json.EndArray();
    json.Key("values").BeginObject();
    for (std::string_view name : calculatorInputs) json.Key(name).String(CellText(sheet, row, name));
    json.EndObject();
}

// A value of the computed sheet as the table shows it: to a few decimals,
// the full text staying in the cell's tooltip.
std::string RoundedText(const std::string& text, int decimals) {
    if (text.empty()) return text;
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    return end == text.c_str() + text.size() ? FixedDoubleText(value, decimals) : text;
}

// The sheet's rows with what quillmark-calc's sheet command computes for each.
std::string View(const SheetRunOptions& options) {
    JsonWriter json;
    json.BeginObject();
    const SheetRun run = grid.rows.empty() ? SheetRun{true, "", ""} : RunOn(grid, options);
    json.Key("ok").Bool(run.ok);
    json.Key("message").String(run.message);
    // The computed columns of each output row, by name.
    std::vector<std::vector<std::string>> computed;
    std::vector<std::string> computedNames;
    if (!run.text.empty()) {
        std::string out = run.text;
        std::FILE* in = fmemopen(out.data(), out.size(), "r");
        if (in) {
            CsvReader reader(in, "the computed sheet");
            bool header = true;
            while (reader.Next() == CsvReader::Status::Record) {
                if (reader.Blank()) continue;
                std::vector<std::string> fields;
                for (std::size_t f = 0; f < reader.FieldCount(); ++f) fields.emplace_back(reader.Field(f));
                if (header)
                    computedNames = std::move(fields);
                else
                    computed.push_back(std::move(fields));
                header = false;
            }
            std::fclose(in);
        }
    }
    json.Key("rows").BeginArray();
    for (std::size_t r = 0; r < grid.rows.size(); ++r) {
        json.BeginObject();
        for (std::string_view name : {"study", "outcome", "sign", "note"})
            json.Key(name).String(CellText(grid, r, name));
        WriteRowForm(json, grid, r);
        json.Key("results").BeginObject();
        json.Key("shown").BeginObject();
        if (r < computed.size()) {
            for (std::size_t c = grid.columns.size(); c < computedNames.size() && c < computed[r].size(); ++c) {
                const std::string_view name = computedNames[c];
                const bool rounded = name == "yi" || name == "ci_lb" || name == "ci_ub" || name == "vi";
                if (rounded) json.Key(name).String(RoundedText(computed[r][c], name == "vi" ? 4 : 3));
            }
        }
        json.EndObject();
        if (r < computed.size())
            for (std::size_t c = grid.columns.size(); c < computedNames.size() && c < computed[r].size(); ++c)
                json.Key(computedNames[c]).String(computed[r][c]);
        json.EndObject();
        json.EndObject();
    }
    json.EndArray();
    json.EndObject();
    return json.Take();
}

std::string Status(bool ok, std::string_view message) {
    JsonWriter json;
    json.BeginObject();
    json.Key("ok").Bool(ok);
    json.Key("message").String(message);
    json.EndObject();
    return json.Take();
}

// The metric box's and the export buttons' choices.
std::string OptionsJson() {
    JsonWriter json;
    json.BeginObject();
    json.Key("metrics").BeginArray();
    for (Metric metric : Metrics()) {
        json.BeginObject();
        json.Key("name").String(MetricName(metric));
        json.Key("caption").String(MetricCaption(metric));
        json.EndObject();
    }
    json.EndArray();
    json.Key("orMethods").BeginArray();
    for (OrMethod method : OrMethods()) {
        json.BeginObject();
        json.Key("name").String(OrMethodName(method));
        json.EndObject();
    }
    json.EndArray();
    json.Key("exports").BeginArray();
    for (SheetExport kind : {SheetExport::Metafor, SheetExport::RevMan}) {
        json.BeginObject();
        json.Key("name").String(ExportName(kind));
        json.EndObject();
    }
    json.EndArray();
    json.Key("poolMethods").BeginArray();
    for (PoolMethod method : PoolMethods()) {
        json.BeginObject();
        json.Key("name").String(PoolMethodName(method));
        json.Key("caption").String(PoolModelWords(method));
        json.EndObject();
    }
    json.EndArray();
    json.Key("poolTests").BeginArray();
    for (PoolTest test : {PoolTest::Z, PoolTest::KnappHartung}) {
        json.BeginObject();
        json.Key("name").String(PoolTestName(test));
        json.EndObject();
    }
    json.EndArray();
    json.EndObject();
    return json.Take();
}

std::array<std::string, kMaxInputs> sheetInputs;

// The calculator's case as a row of the sheet: the mode and the input texts
// with "." for the page's separator. A new row (`row` -1) is refused, with the
// reason, where the mode has no common metric or an input does not read; a
// row open in its calculator takes every case, as the calculator shows it.
std::string PutCase(int row, std::string_view calculatorName, std::string_view modeName) {
    const CalculatorEntry* calculator = FindCalculator(calculatorName);
    const ModeEntry* mode = calculator ? FindMode(*calculator, modeName) : nullptr;
    if (!mode) return Status(false, "There is no such calculator.");
    const bool adding = row < 0;
    if (adding) {
        if (const std::string reason = NoCommonMetricReason(calculatorName, modeName); !reason.empty())
            return Status(false, reason + ".");
        class Texts final : public InputTexts {
        public:
            std::string_view Text(std::size_t input) const override { return sheetInputs[input]; }
        };
        Evaluation evaluation;
        Evaluate(*mode, Texts(), evaluation);
        if (evaluation.kind == Evaluation::Kind::InputFailure) return Status(false, evaluation.message);
    } else if (static_cast<std::size_t>(row) >= grid.rows.size()) {
        return Status(false, "There is no such row.");
    }
    if (grid.columns.empty())
        for (std::string_view name : {"study", "outcome", "calculator", "mode", "sign", "note"})
            ColumnIndex(grid, name);
    std::vector<std::pair<std::size_t, std::string>> cells;
    cells.emplace_back(ColumnIndex(grid, "calculator"), std::string(calculatorName));
    cells.emplace_back(ColumnIndex(grid, "mode"), calculator->modes.size() > 1 ? std::string(modeName) : "");
    const std::string& separator = DecimalSeparator();
    for (std::size_t i = 0; i < mode->inputs.size(); ++i) {
        std::string text = sheetInputs[i];
        for (std::size_t at = 0; separator != "." && (at = text.find(separator, at)) != std::string::npos; ++at)
            text.replace(at, separator.size(), ".");
        cells.emplace_back(ColumnIndex(grid, mode->inputs[i].name), std::move(text));
    }
    if (adding) grid.rows.emplace_back(grid.columns.size());
    auto& target = grid.rows[adding ? grid.rows.size() - 1 : static_cast<std::size_t>(row)];
    for (auto& [column, text] : cells) target[column] = std::move(text);
    JsonWriter json;
    json.BeginObject();
    json.Key("ok").Bool(true);
    json.Key("message").String("");
    json.Key("row").Number(adding ? static_cast<int>(grid.rows.size() - 1) : row);
    json.EndObject();
    return json.Take();
}

std::string Output(const SheetRunOptions& options) {
    const SheetRun run = RunOn(grid, options);
    JsonWriter json;
    json.BeginObject();
    json.Key("ok").Bool(run.ok);
    json.Key("message").String(run.message);
    json.Key("text").String(run.text);
    json.EndObject();
    return json.Take();
}

// The forest plot of the sheet's rows pooled under the model, as
// quillmark-calc sheet --pool --forest draws it; a row with an error is left
// out, as there.
std::string Forest(const SheetRunOptions& options, std::string_view methodName, std::string_view testName) {
    const std::optional<Metric> metric = ParseMetric(options.metric);
    const std::optional<OrMethod> orMethod = ParseOrMethod(options.orMethod);
    const std::optional<PoolMethod> method = ParsePoolMethod(methodName);
    const std::optional<PoolTest> test = ParsePoolTest(testName);
    const SheetHeader header(grid.columns);
    ForestFigure figure;
    if (!metric || !orMethod || !method || !test) {
        figure.message = "There is no such metric, model or test.";
    } else if (std::string problem = header.Problem(); !problem.empty()) {
        figure.message = "The sheet cannot be computed: " + problem + ".";
    } else {
        std::vector<PoolStudy> studies;
        for (const auto& row : grid.rows) {
            const SheetCells cells = CellsOf(row);
            const SheetResult result = ComputeSheetRow(header, cells, SheetOptions{*metric, *orMethod});
            const double nan = std::nan("");
            studies.push_back({result.Ok() ? result.yi : nan, result.Ok() ? result.vi : nan,
                               ForestLabel(header.Cell(cells, header.Study()), header.Cell(cells, header.Outcome()))});
        }
        figure = MakeForestFigure(studies, {}, PoolOptions{*method, *test}, *metric);
    }
    JsonWriter json;
    json.BeginObject();
    json.Key("svg").String(figure.svg);
    json.Key("sentence").String(figure.sentence);
    json.Key("message").String(figure.message);
    json.EndObject();
    return json.Take();
}

const char* Returned(std::string& held, std::string text) {
    held = std::move(text);
    return held.c_str();
}

bool ValidRow(int row) { return row >= 0 && static_cast<std::size_t>(row) < grid.rows.size(); }

}  // namespace
}  // namespace quillmark

extern "C" {

using quillmark::grid;

// What the sheet view offers: the metrics, the ways to odds ratios, the exports.
EMSCRIPTEN_KEEPALIVE const char* quillmark_sheet_options() {
    static const std::string options = quillmark::OptionsJson();
    return options.c_str();
}

// Replaces the sheet by a sheet file's text, or keeps it and says why not.
EMSCRIPTEN_KEEPALIVE const char* quillmark_sheet_load(const char* text) {
    static std::string result;
    std::string message;
    const bool ok = quillmark::ReadSheet(text, grid, message);
    return quillmark::Returned(result, quillmark::Status(ok, message));
}

// The sheet file: what Save downloads and the browser keeps.
EMSCRIPTEN_KEEPALIVE const char* quillmark_sheet_file() {
    static std::string result;
    return quillmark::Returned(result, grid.columns.empty() ? std::string() : quillmark::WriteSheet(grid));
}

EMSCRIPTEN_KEEPALIVE void quillmark_sheet_clear() { grid = {}; }

// The text of the mode's input `index` (catalogue order) for the next
// quillmark_sheet_put, as the page's field shows it.
EMSCRIPTEN_KEEPALIVE void quillmark_sheet_set_input(int index, const char* text) {
    if (index >= 0 && static_cast<std::size_t>(index) < quillmark::sheetInputs.size())
        quillmark::sheetInputs[static_cast<std::size_t>(index)] = text;
}

// Adds the case as a new row (`row` -1) or puts it into row `row`.
EMSCRIPTEN_KEEPALIVE const char* quillmark_sheet_put(int row, const char* calculator, const char* mode) {
    static std::string result;
    return quillmark::Returned(result, quillmark::PutCase(row, calculator, mode));
}

// One cell's text; a column the sheet lacks is added.
EMSCRIPTEN_KEEPALIVE void quillmark_sheet_set(int row, const char* column, const char* text) {
    if (!quillmark::ValidRow(row)) return;
    const std::size_t index = quillmark::ColumnIndex(grid, column);
    grid.rows[static_cast<std::size_t>(row)][index] = text;
}

EMSCRIPTEN_KEEPALIVE void quillmark_sheet_remove(int row) {
    if (quillmark::ValidRow(row)) grid.rows.erase(grid.rows.begin() + row);
}

// Moves row `row` to the place `to`, the rows between shifting by one.
EMSCRIPTEN_KEEPALIVE void quillmark_sheet_move(int row, int to) {
    if (!quillmark::ValidRow(row) || !quillmark::ValidRow(to)) return;
    auto from = grid.rows.begin() + row;
    auto target = grid.rows.begin() + to;
    if (row < to)
        std::rotate(from, from + 1, target + 1);
    else
        std::rotate(target, from, from + 1);
}

EMSCRIPTEN_KEEPALIVE const char* quillmark_sheet_view(const char* metric, const char* orMethod) {
    static std::string result;
    return quillmark::Returned(result, quillmark::View({metric, orMethod, ""}));
}

// What quillmark-calc sheet writes for the sheet file: the computed sheet
// (`exportKind` empty) or an export ("metafor").
EMSCRIPTEN_KEEPALIVE const char* quillmark_sheet_output(const char* metric, const char* orMethod,
                                                        const char* exportKind) {
    static std::string result;
    return quillmark::Returned(result, quillmark::Output({metric, orMethod, exportKind}));
}

// The forest plot of the sheet pooled with `method` ("reml") and `test` ("z").
EMSCRIPTEN_KEEPALIVE const char* quillmark_sheet_forest(const char* metric, const char* orMethod, const char* method,
                                                        const char* test) {
    static std::string result;
    return quillmark::Returned(result, quillmark::Forest({metric, orMethod, ""}, method, test));
}
}
