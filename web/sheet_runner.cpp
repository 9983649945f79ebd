// SPDX-License-Identifier: GPL-3.0-or-later
#include "web/sheet_runner.h"

#include "numtext/number_text.h"
#include "web/json_writer.h"

namespace quillmark {

// Answers the sheet calls without computing: the command leaves `in` and `out` untouched and
// returns 2, and the queries give fixed, empty answers.
int RunSheetCommand(const SheetRunOptions& options, std::FILE* in, std::FILE* out, std::FILE* err) {
    (void)options;
    (void)in;
    (void)out;
    std::fputs("The sheet cannot be computed in this build.\n", err);
    return 2;
}

// Empty for any pair, which callers read as "can be a row".
std::string SheetRefusal(std::string_view, std::string_view) { return {}; }

std::vector<std::string_view> SheetExtraInputs(std::string_view, std::string_view) { return {}; }

std::string SheetOptionsJson() {
    JsonWriter json;
    json.BeginObject();
    // Keys are written even with nothing to list, so a reader finds empty arrays, not undefined.
    json.Key("metrics").BeginArray().EndArray();
    json.Key("orMethods").BeginArray().EndArray();
    json.Key("exports").BeginArray().EndArray();
    json.Key("about").String("");
    json.EndObject();
    return json.Take();
}

}  // namespace quillmark
