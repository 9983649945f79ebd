// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/one_case.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "cli/help.h"
#include "cli/plot.h"
#include "cli/text.h"
#include "standard/standard_reading.h"
#include "standard/standard_texts.h"

namespace quillmark::cli {
namespace {

// The position of `name` among the standard set's optional inputs, or -1.
int OptionalIndex(const StandardSet* standard, std::string_view name) {
    // Without a chosen set every name gives -1, so a set's optional input falls through to the
    // error branches of CaseTexts.
    if (!standard) return -1;
    for (std::size_t i = 0; i < standard->optionalInputs.size(); ++i)
        if (standard->optionalInputs[i].name == name) return static_cast<int>(i);
    return -1;
}

using OptionalTexts = std::array<std::optional<std::string_view>, 4>;

// The input texts of the case, in the order of the mode's inputs, and the
// optional inputs of the standard set that are given.
std::array<std::string_view, kMaxInputs> CaseTexts(const CalculatorEntry& calculator, const ModeEntry& mode,
                                                   const StandardSet* standard, std::span<const NamedText> values,
                                                   OptionalTexts& optionalTexts) {
    std::array<std::string_view, kMaxInputs> texts{};
    std::array<bool, kMaxInputs> given{};
    for (const auto& [name, value] : values) {
        const int index = InputIndex(mode, name);
        // The mode's own inputs take precedence: a name that is both a mode input and an optional
        // input of the set fills the mode's slot.
        if (const int optional = OptionalIndex(standard, name); index < 0 && optional >= 0) {
            // The test is whether the slot is engaged, not whether its text is empty, so an empty
            // value followed by a second one still counts as given twice.
            if (optionalTexts[optional]) throw UsageError{"the input " + Quoted(name) + " is given twice"};
            optionalTexts[optional] = value;
            continue;
        }
        // Looks the set up from the calculator and mode, because `standard` is null when the
        // option was not given. This must precede the general check below, which would call the
        // name unknown instead of pointing to --standard.
        if (index < 0 && OptionalIndex(StandardSetOf(calculator, mode), name) >= 0)
            throw UsageError{Quoted(name) + " is an input of the standard effect sizes only: add --standard"};
        if (index < 0) {
            // Empty when no mode has it: an input of this mode is never unknown.
            const std::string owners = OnlyInModes(calculator, name, Part::Inputs);
            const std::string calculatorName(calculator.name);
            if (!owners.empty())
                throw UsageError{Quoted(name) + " is an input of " + calculatorName + " in " + owners +
                                 ", not in mode " + std::string(mode.name)};
            throw UsageError{"unknown input " + Quoted(name) + " of " + calculatorName +
                             " (inputs: " + Join(mode.inputs, " ") + ")"};
        }
        // A separate flag is needed because an empty text is also what an input never given leaves
        // in `texts`.
        if (given[index]) throw UsageError{"the input " + Quoted(name) + " is given twice"};
        given[index] = true;
        texts[index] = value;
    }
    // Gathers all the absent names before throwing, so one message covers them. With inputs r1 and
    // r2 and only r1 given, it reads "missing input r2 (the inputs are r1 r2)".
    std::vector<std::string_view> missing;
    for (std::size_t i = 0; i < mode.inputs.size(); ++i)
        if (!given[i]) missing.push_back(mode.inputs[i].name);
    if (!missing.empty())
        throw UsageError{(missing.size() == 1 ? "missing input " : "missing inputs ") + Join(missing, " ") +
                         " (the inputs are " + Join(mode.inputs, " ") + ")"};
    return texts;
}

}  // namespace

int RunOneCase(const CalculatorEntry& calculator, const ModeEntry& mode, const StandardSet* standard,
               std::span<const NamedText> values, std::FILE* out, std::FILE* err,
               std::optional<std::string_view> plotFile) {
    OptionalTexts optionalTexts{};
    // Runs before anything is computed or printed, so a UsageError leaves both streams untouched
    // by this function.
    const std::array<std::string_view, kMaxInputs> texts = CaseTexts(calculator, mode, standard, values, optionalTexts);
    const SpanInputTexts inputTexts(texts);
    Evaluation evaluation;
    Evaluate(mode, inputTexts, evaluation);
    const bool computed = evaluation.kind == Evaluation::Kind::Computed;
    if (!computed) PrintLine(err, Printable(evaluation.message));

    // Lines are collected first, so that they can go out in one write or be dropped when the
    // figure takes standard output.
    std::string lines;
    auto addLine = [&lines](std::string_view name, std::string_view text) {
        lines += name;
        lines += '\t';
        lines += text;
        lines += '\n';
    };
    if (computed)
        for (std::size_t r = 0; r < mode.results.size(); ++r) addLine(mode.results[r].name, evaluation.texts[r].view());
    StandardValues standardValues{};
    std::span<const double> computedValues;
    std::string standardError;
    if (standard) {
        standardError =
            ComputeStandardFromTexts(*standard, mode, inputTexts,
                                     std::span(optionalTexts.data(), standard->optionalInputs.size()), standardValues)
                .inputError;
        // A view into the local `standardValues`, cut to the entries this set defines. It also
        // holds the values not marked as printed, which WritePlot receives too.
        computedValues = std::span(standardValues).first(standard->values.size());
        for (std::size_t v = 0; v < standard->values.size(); ++v)
            if (standard->values[v].printed) addLine(standard->values[v].name, FormatStandardValue(standardValues[v]));
    }
    // With the figure on standard output, the lines would spoil the SVG.
    if (plotFile != "-") std::fwrite(lines.data(), 1, lines.size(), out);
    // A nonzero result here ends the run before a standard error is reported or a picture
    // attempted.
    if (const int written = FinishOutput(out, err); written != 0) return written;
    int status = computed ? 0 : evaluation.kind == Evaluation::Kind::Fault ? 1 : 2;
    // Reported only when the case itself computed; otherwise the evaluation's message has already
    // gone to `err` and its status stands.
    if (computed && !standardError.empty()) {
        PrintLine(err, Printable(standardError));
        status = 2;
    }
    if (!plotFile) return status;
    // Tried even after a failure, but an earlier status wins: 2 followed by a plot status of 1
    // returns 2, while 0 followed by 1 returns 1.
    const int plotStatus = WritePlot(mode, evaluation, computedValues, *plotFile, err);
    return status != 0 ? status : plotStatus;
}

}  // namespace quillmark::cli
