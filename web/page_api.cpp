// SPDX-License-Identifier: GPL-3.0-or-later
// What the page calls in the WebAssembly core: the catalogue and the control
// tables as one JSON text (with each mode's standard set), the decimal
// separator, one case through the catalogue's Evaluate, and the same case's
// standard effect sizes with the effect picture. The page lays out and runs the calculators from these
// alone; it holds no formula, reading order, result list or layout of its own.
//
// Strings cross as UTF-8 in the module's memory. A returned text stays valid
// until the next call of the same function.
//   quillmark_set_input(0, "0.5"); quillmark_set_input(1, "0.3");
//   quillmark_evaluate("two-correlations", "")
//       -> {"kind":"computed","blanks":false,"reports":false,"failedInput":0,
//           "message":"","results":[{"state":"shown","text":"0.239786520600319"}]}
//   quillmark_standard_case("two-groups", "different") after the inputs 10 2 12 2 20 20
//       -> {"values":{"d_pooled":"1",...},"rows":[{"value":"1.00","valueFull":"1",
//           "interval":"[0.34, 1.65]",...}],"note":"","apa":"d = 1.00, 95% CI [...]; ...",
//           "table":"Index\tValue...","picture":{"svg":"<svg ...","note":"","benchmark":"By ..."}}
#include <emscripten/emscripten.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <exception>
#include <optional>
#include <string>
#include <string_view>

#include "catalogue/catalogue.h"
#include "forms/form_bindings.h"
#include "forms/form_layouts.h"
#include "numtext/number_text.h"
#include "picture/picture_plan.h"
#include "standard/standard_reading.h"
#include "standard/standard_texts.h"
#include "web/json_writer.h"

namespace quillmark {
namespace {

// Turns a control's kind into the word the page reads in the "kind" key. The switch has no
// default, so a compiler that checks enum switches can point at a kind added without a word; the
// return after it covers a value outside the enumerators.
std::string_view KindName(ControlKind kind) {
    switch (kind) {
    case ControlKind::Title:
        return "title";
    case ControlKind::Caption:
        return "caption";
    case ControlKind::NavyCaption:
        return "navy";
    case ControlKind::InputField:
        return "input";
    case ControlKind::ResultField:
        return "result";
    case ControlKind::ModeButton:
        return "mode";
    }
    return "caption";
}

// Works as KindName does, for the "wrap" key; a value outside the enumerators is written as
// "none".
std::string_view WrapName(CaptionWrap wrap) {
    switch (wrap) {
    case CaptionWrap::None:
        return "none";
    case CaptionWrap::InWidth:
        return "in-width";
    case CaptionWrap::Widen:
        return "widen";
    }
    return "none";
}

// Writes a complete array and nothing before it, so inside an object the caller must have written
// the key first. An empty span gives [].
void WriteNames(JsonWriter& json, std::span<const std::string_view> names) {
    json.BeginArray();
    for (std::string_view name : names) json.String(name);
    json.EndArray();
}

// Writes the layout as one JSON value, to follow a key the caller has written. Each Begin here
// needs its End on the same path, since JsonWriter does not check nesting.
void WriteLayout(JsonWriter& json, const FormLayout& layout) {
    json.BeginObject();
    json.Key("clientWidth").Number(layout.clientWidth);
    json.Key("clientHeight").Number(layout.clientHeight);
    json.Key("controls").BeginArray();
    for (const ControlLayout& c : layout.controls) {
        json.BeginObject();
        json.Key("name").String(c.name);
        json.Key("kind").String(KindName(c.kind));
        json.Key("caption").String(c.caption);
        json.Key("left").Number(c.left);
        json.Key("top").Number(c.top);
        json.Key("width").Number(c.width);
        json.Key("height").Number(c.height);
        json.Key("enabled").Bool(c.enabled);
        json.Key("checked").Bool(c.checked);
        json.Key("wrap").String(WrapName(c.wrap));
        json.Key("maxWidth").Number(c.maxWidth);
        json.Key("takesTyping").Bool(c.takesTyping);
        json.Key("clearOfPrevious").Bool(c.clearOfPrevious);
        json.EndObject();
    }
    json.EndArray();
    // The key and its array are written by separate calls. Key leaves the writer expecting a
    // value, so the bracket that WriteNames opens gets no comma before it.
    json.Key("tabOrder");
    WriteNames(json, layout.tabOrder);
    json.Key("modeEffects").BeginArray();
    for (const ModeEffect& effect : layout.modes) {
        json.BeginObject();
        json.Key("button").String(effect.button);
        json.Key("disable");
        WriteNames(json, effect.disable);
        json.Key("enable");
        WriteNames(json, effect.enable);
        json.Key("captions").BeginArray();
        for (const CaptionChange& change : effect.captions) {
            json.BeginObject();
            json.Key("control").String(change.control);
            json.Key("caption").String(change.caption);
            json.EndObject();
        }
        json.EndArray();
        json.Key("clear");
        WriteNames(json, effect.clear);
        json.EndObject();
    }
    json.EndArray();
    json.EndObject();
}

// A position in the set's values as the value's name; null for none.
void WriteValueName(JsonWriter& json, const StandardSet& set, int index) {
    // The test has to come before the lookup: kNoValue marks an absent value and is not a position
    // in set.values.
    if (index == kNoValue)
        json.Null();
    else
        json.String(set.values[static_cast<std::size_t>(index)].name);
}

// What the standard panel shows of a mode without computing: its values,
// rows and optional inputs; or, without a set, the sentence that says so.
void WriteStandardSet(JsonWriter& json, const CalculatorEntry& calculator, const ModeEntry& mode) {
    const StandardSet* set = StandardSetOf(calculator, mode);
    // Without a set the object holds the single key "none", which tells it apart from a set's
    // "values", "rows" and "optionalInputs".
    if (!set) {
        bool anyMode = false;
        // Asks whether any mode of the calculator has a set, to choose the sentence. With two
        // modes of which one has a set, the other says "This mode has no..."; if neither has one,
        // both say "This calculator has no...".
        for (const ModeEntry& other : calculator.modes) anyMode = anyMode || StandardSetOf(calculator, other);
        json.BeginObject();
        json.Key("none").String(anyMode ? "This mode has no standard effect sizes."
                                        : "This calculator has no standard effect sizes.");
        json.EndObject();
        return;
    }
    json.BeginObject();
    json.Key("values").BeginArray();
    for (const StandardValueDescription& value : set->values) {
        json.BeginObject();
        json.Key("name").String(value.name);
        json.Key("caption").String(value.caption);
        json.Key("formula").String(value.formula);
        json.Key("reference").String(value.reference);
        json.Key("printed").Bool(value.printed);
        json.EndObject();
    }
    json.EndArray();
    json.Key("rows").BeginArray();
    // A row refers to its numbers by position in set->values. They are written as names, the same
    // names that key the "values" object of quillmark_standard_case, so the page can look a number
    // up without knowing the order.
    for (const StandardIndexRow& row : set->rows) {
        json.BeginObject();
        json.Key("symbol").String(row.symbol);
        json.Key("caption").String(row.caption);
        json.Key("value");
        WriteValueName(json, *set, row.value);
        json.Key("lower");
        WriteValueName(json, *set, row.lower);
        json.Key("upper");
        WriteValueName(json, *set, row.upper);
        json.Key("variance");
        WriteValueName(json, *set, row.variance);
        json.Key("atMostOne").Bool(row.atMostOne);
        json.EndObject();
    }
    json.EndArray();
    json.Key("optionalInputs").BeginArray();
    // The order matters: an input's place in this array is the index quillmark_set_optional takes,
    // because StandardCase reads optionalTexts by the same position.
    for (const StandardOptionalInput& input : set->optionalInputs) {
        json.BeginObject();
        json.Key("name").String(input.name);
        json.Key("meaning").String(input.meaning);
        json.Key("needFor").String(input.needFor);
        json.EndObject();
    }
    json.EndArray();
    json.EndObject();
}

// Joins two tables: the mode's catalogue entry gives names, captions and help, and ControlsOf
// gives the window's controls. They are matched by position alone, so controls.inputs and
// controls.results must be at least as long as the mode's lists and in the same order.
void WriteMode(JsonWriter& json, const CalculatorEntry& calculator, const ModeEntry& mode) {
    const ModeControls& controls = ControlsOf(calculator, mode);
    json.BeginObject();
    json.Key("name").String(mode.name);
    json.Key("caption").String(mode.caption);
    json.Key("control").String(controls.button);
    json.Key("help").String(mode.help);
    json.Key("inputs").BeginArray();
    // An input's place in this array is also the index the page passes to quillmark_set_input.
    for (std::size_t i = 0; i < mode.inputs.size(); ++i) {
        const InputEntry& input = mode.inputs[i];
        json.BeginObject();
        json.Key("name").String(input.name);
        json.Key("caption").String(input.caption);
        json.Key("control").String(controls.inputs[i]);
        json.Key("help").String(input.help);
        json.EndObject();
    }
    json.EndArray();
    json.Key("results").BeginArray();
    // EvaluateCase writes its results in this same order and without names, so the page pairs a
    // result with its name and control by position.
    for (std::size_t i = 0; i < mode.results.size(); ++i) {
        const ResultEntry& result = mode.results[i];
        json.BeginObject();
        json.Key("name").String(result.name);
        json.Key("caption").String(result.caption);
        json.Key("control").String(controls.results[i]);
        json.Key("help").String(result.help);
        json.EndObject();
    }
    json.EndArray();
    json.Key("clearOnFailure");
    WriteNames(json, controls.clearOnFailure);
    json.Key("standard");
    WriteStandardSet(json, calculator, mode);
    json.EndObject();
}

std::string Describe() {
    JsonWriter json;
    json.BeginArray();
    for (const CalculatorEntry& calculator : Calculators()) {
        // The component name is the link between a calculator and its window: it is the key by
        // which FindFormLayout looks up the layout.
        const std::string_view component = ControlsOf(calculator).component;
        const FormLayout* layout = FindFormLayout(component);
        json.BeginObject();
        json.Key("name").String(calculator.name);
        json.Key("title").String(calculator.title);
        json.Key("component").String(component);
        json.Key("modes").BeginArray();
        for (const ModeEntry& mode : calculator.modes) WriteMode(json, calculator, mode);
        json.EndArray();
        json.Key("layout");
        // The "layout" key is already written, so a value must follow in either case; a component
        // with no layout gets null.
        if (layout)
            WriteLayout(json, *layout);
        else
            json.Null();
        json.EndObject();
    }
    json.EndArray();
    return json.Take();
}

// The input texts of the next case, shared by EvaluateCase and StandardCase. They stay until
// overwritten and belong to no particular mode, so after a change of mode the page must set every
// input of the new one, or a text from the previous mode is read in its place.
std::array<std::string, kMaxInputs> inputTexts;

// Lets the catalogue read inputTexts through its own interface. It holds no copy: a returned view
// points into the array and lasts only until that slot is set again. The index is not checked
// here, so it must be below kMaxInputs.
class PageInputTexts final : public InputTexts {
public:
    std::string_view Text(std::size_t input) const override { return inputTexts[input]; }
};

std::string_view StateName(ResultState state) {
    switch (state) {
    case ResultState::Shown:
        return "shown";
    case ResultState::Blank:
        return "blank";
    case ResultState::Untouched:
        return "untouched";
    }
    return "blank";
}

// Covers the kinds an Evaluation can have. The further word "unknown" is written by EvaluateCase
// and StandardCase themselves when no evaluation takes place.
std::string_view EvaluationKindName(Evaluation::Kind kind) {
    switch (kind) {
    case Evaluation::Kind::Computed:
        return "computed";
    case Evaluation::Kind::InputFailure:
        return "input-failure";
    case Evaluation::Kind::Fault:
        return "fault";
    }
    return "computed";
}

std::string EvaluateCase(std::string_view calculatorName, std::string_view modeName) {
    JsonWriter json;
    const CalculatorEntry* calculator = FindCalculator(calculatorName);
    // The mode is looked up only once the calculator is found, so the single test of `mode` below
    // covers an unknown calculator as well as an unknown mode.
    const ModeEntry* mode = calculator ? FindMode(*calculator, modeName) : nullptr;
    if (!mode) {
        json.BeginObject();
        json.Key("kind").String("unknown");
        json.EndObject();
        return json.Take();
    }
    Evaluation evaluation;
    // The temporary PageInputTexts lives until the end of this statement, which spans the whole
    // call.
    Evaluate(*mode, PageInputTexts(), evaluation);
    json.BeginObject();
    json.Key("kind").String(EvaluationKindName(evaluation.kind));
    json.Key("blanks").Bool(evaluation.BlanksFields());
    json.Key("reports").Bool(evaluation.Reports());
    // Written for every kind, so 0 does not by itself mean that the first input failed; a computed
    // case carries 0 too. The page has to read "kind" first.
    json.Key("failedInput").Number(static_cast<int>(evaluation.failedInput));
    json.Key("message").String(evaluation.message);
    json.Key("results").BeginArray();
    // The count comes from the mode, not from the evaluation's own containers, so the array has
    // one entry for each result the catalogue lists.
    for (std::size_t r = 0; r < mode->results.size(); ++r) {
        json.BeginObject();
        json.Key("state").String(StateName(evaluation.states[r]));
        json.Key("text").String(evaluation.texts[r].view());
        json.EndObject();
    }
    json.EndArray();
    json.EndObject();
    return json.Take();
}

// The optional inputs' texts, by position in the set's optionalInputs. Like inputTexts they stay
// until overwritten, so one left over from an earlier case counts again unless the page sets it to
// an empty text.
std::array<std::string, 4> optionalTexts;

// Writes each number twice, as a short text and as a full one, such as "1.00" and "1". Symbols and
// captions are not repeated: the rows come in the order quillmark_describe lists them, and the
// page pairs them by position.
void WriteStandardRows(JsonWriter& json, const StandardSet& set, const StandardValues& values) {
    json.Key("rows").BeginArray();
    for (const StandardIndexRow& row : set.rows) {
        const double lower = StandardValueAt(values, row.lower);
        const double upper = StandardValueAt(values, row.upper);
        json.BeginObject();
        json.Key("value").String(FormatApaValue(StandardValueAt(values, row.value), row.atMostOne));
        json.Key("valueFull").String(FormatStandardValue(StandardValueAt(values, row.value)));
        json.Key("interval").String(FormatApaInterval(lower, upper, row.atMostOne));
        json.Key("intervalFull").String(FormatFullInterval(lower, upper));
        // The value and interval follow the row's atMostOne, but the variance is formatted with a
        // fixed false.
        json.Key("variance").String(FormatApaValue(StandardValueAt(values, row.variance), false));
        json.Key("varianceFull").String(FormatStandardValue(StandardValueAt(values, row.variance)));
        json.EndObject();
    }
    json.EndArray();
}

// The standard values and the picture of the case the inputs hold now. The
// picture's SVG is the core's own writer's, so the page draws what quillmark-calc
// --plot writes.
std::string StandardCase(std::string_view calculatorName, std::string_view modeName) {
    JsonWriter json;
    const CalculatorEntry* calculator = FindCalculator(calculatorName);
    const ModeEntry* mode = calculator ? FindMode(*calculator, modeName) : nullptr;
    // The object is opened before the mode is checked, so the early return below has to close it
    // as well.
    json.BeginObject();
    if (!mode) {
        json.Key("kind").String("unknown");
        json.EndObject();
        return json.Take();
    }
    const StandardSet* set = StandardSetOf(*calculator, *mode);
    // Declared outside the `if` because `computed` becomes a view into this storage and is still
    // read by PictureOfCase after the block ends.
    StandardValues values{};
    std::span<const double> computed;
    const PageInputTexts texts;
    // Without a set the keys "values", "rows", "note", "apa" and "table" are absent, and
    // `computed` stays empty. The picture is still asked for and its key written.
    if (set) {
        std::array<std::optional<std::string_view>, 4> optional{};
        // Keeps the loop within the four slots of `optional` and optionalTexts, even if a set were
        // to list more inputs.
        const std::size_t count = std::min(set->optionalInputs.size(), optional.size());
        // A text of blanks counts as left out and its slot stays nullopt. Trimming serves the test
        // only: " 20 " is passed on with its blanks.
        for (std::size_t i = 0; i < count; ++i)
            if (!TrimText(optionalTexts[i]).empty()) optional[i] = optionalTexts[i];
        // This call must come before the formatting below, which reads the numbers from `values`;
        // the report supplies the note.
        const StandardReport report =
            ComputeStandardFromTexts(*set, *mode, texts, std::span(optional.data(), count), values);
        // StandardValues has room beyond what a given set may use, so the view is cut to the set's
        // own values: a set of five passes on the first five.
        computed = std::span<const double>(values).first(set->values.size());
        json.Key("values").BeginObject();
        for (std::size_t v = 0; v < set->values.size(); ++v)
            json.Key(set->values[v].name).String(FormatStandardValue(values[v]));
        json.EndObject();
        WriteStandardRows(json, *set, values);
        json.Key("note").String(report.note);
        json.Key("apa").String(StandardApaText(*set, values));
        json.Key("table").String(StandardTabSeparated(*set, values));
    }
    // The page asks for the case's results and for this view apart, so the
    // calculator's own results the picture may draw are evaluated here.
    Evaluation own;
    Evaluate(*mode, texts, own);
    // Draws on both sources: the calculator's own results in `own` and the standard values in
    // `computed`.
    const PictureCase picture = PictureOfCase(*mode, own, computed);
    json.Key("picture").BeginObject();
    // With no picture, "svg" and "sentence" are empty strings rather than null. "note" is written
    // either way, and is separate from the set's "note" one level up.
    json.Key("svg").String(picture.picture ? EffectPictureSvg(*picture.picture) : std::string());
    json.Key("sentence").String(picture.picture ? picture.picture->sentence : std::string());
    json.Key("note").String(picture.note);
    json.Key("benchmark").String(picture.benchmark);
    json.EndObject();
    json.EndObject();
    return json.Take();
}

}  // namespace
}  // namespace quillmark

extern "C" {

// The twelve calculators in the launcher's order, each with its catalogue
// entry and its window's control table.
EMSCRIPTEN_KEEPALIVE const char* quillmark_describe() {
    // Built at the first call and kept, so later calls cost nothing and return the same pointer.
    // Anything Describe reads must therefore be settled before that first call.
    static const std::string description = quillmark::Describe();
    return description.c_str();
}

// The setting also reaches the study sheet: PutCase reads DecimalSeparator() to store numbers with
// ".", so with "," a typed "0,5" is stored as "0.5".
EMSCRIPTEN_KEEPALIVE void quillmark_set_separator(const char* separator) { quillmark::SetDecimalSeparator(separator); }

// The text of the mode's input `index` (catalogue order) for the next case.
EMSCRIPTEN_KEEPALIVE void quillmark_set_input(int index, const char* text) {
    // The sign is tested before the cast, which would turn -1 into a huge number. An index out of
    // range is ignored without a report. The assignment copies the text, so the page may release
    // its buffer after the call.
    if (index >= 0 && static_cast<std::size_t>(index) < quillmark::inputTexts.size())
        quillmark::inputTexts[static_cast<std::size_t>(index)] = text;
}

EMSCRIPTEN_KEEPALIVE const char* quillmark_evaluate(const char* calculator, const char* mode) {
    // Static, so that the returned pointer outlives the call; the next assignment may move or
    // overwrite the text, so the page must copy it before calling again.
    static std::string result;
    result = quillmark::EvaluateCase(calculator, mode);
    return result.c_str();
}

// The text of the standard set's optional input `index` (n1, n2, N); empty
// for an input the user left out.
EMSCRIPTEN_KEEPALIVE void quillmark_set_optional(int index, const char* text) {
    // Bounds and copying work as in quillmark_set_input, with four slots.
    if (index >= 0 && static_cast<std::size_t>(index) < quillmark::optionalTexts.size())
        quillmark::optionalTexts[static_cast<std::size_t>(index)] = text;
}

// The standard effect sizes and the effect picture of the inputs set last.
EMSCRIPTEN_KEEPALIVE const char* quillmark_standard_case(const char* calculator, const char* mode) {
    // A buffer separate from quillmark_evaluate's, so the page can hold the texts of both
    // functions at once.
    static std::string result;
    result = quillmark::StandardCase(calculator, mode);
    return result.c_str();
}
}
