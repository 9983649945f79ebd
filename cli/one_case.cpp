#include "cli/one_case.h"

#include <array>
#include <string>
#include <vector>

#include "cli/help.h"
#include "cli/text.h"

namespace quillmark::cli {
namespace {

// The input texts of the case, in the order of the mode's inputs.
std::array<std::string_view, kMaxInputs> CaseTexts(const CalculatorEntry& calculator, const ModeEntry& mode,
                                                   std::span<const NamedText> values) {
    std::array<std::string_view, kMaxInputs> texts{};
    std::array<bool, kMaxInputs> given{};
    for (const auto& [name, value] : values) {
        const int index = InputIndex(mode, name);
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
        if (given[index]) throw UsageError{"the input " + Quoted(name) + " is given twice"};
        given[index] = true;
        texts[index] = value;
    }
    std::vector<std::string_view> missing;
    for (std::size_t i = 0; i < mode.inputs.size(); ++i)
        if (!given[i]) missing.push_back(mode.inputs[i].name);
    if (!missing.empty())
        throw UsageError{(missing.size() == 1 ? "missing input " : "missing inputs ") + Join(missing, " ") +
                         " (the inputs are " + Join(mode.inputs, " ") + ")"};
    return texts;
}

}  // namespace

int RunOneCase(const CalculatorEntry& calculator, const ModeEntry& mode, std::span<const NamedText> values,
               std::FILE* out, std::FILE* err) {
    const std::array<std::string_view, kMaxInputs> texts = CaseTexts(calculator, mode, values);
    Evaluation evaluation;
    Evaluate(mode, SpanInputTexts(texts), evaluation);
    if (evaluation.kind != Evaluation::Kind::Computed) {
        PrintLine(err, Printable(evaluation.message));
        return evaluation.kind == Evaluation::Kind::Fault ? 1 : 2;
    }
    std::string lines;
    for (std::size_t r = 0; r < mode.results.size(); ++r) {
        lines += mode.results[r].name;
        lines += '\t';
        lines += evaluation.texts[r].view();
        lines += '\n';
    }
    std::fwrite(lines.data(), 1, lines.size(), out);
    if (std::fflush(out) != 0) {
        PrintLine(err, "the results could not be written");
        return 2;
    }
    return 0;
}

}  // namespace quillmark::cli
