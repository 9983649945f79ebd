// SPDX-License-Identifier: GPL-3.0-or-later
#include "standard/standard_reading.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "numtext/faults.h"
#include "numtext/number_text.h"
#include "standard/standard_texts.h"

namespace quillmark {

namespace {

double ReadAsDouble(InputKind kind, std::string_view text) {
    try {
        if (kind == InputKind::Integer) return ReadIntegerText(text);
        return ToDouble(ReadRealText(text));
    } catch (const EConvertError&) {
        return std::numeric_limits<double>::quiet_NaN();
    } catch (const EMathError&) {
        return std::numeric_limits<double>::quiet_NaN();
    }
}

// Reads an optional input as the sizes are read, a whole number, and checks
// its range; sets `value` when it is valid, else returns the input error.
std::string OptionalInputProblem(const StandardOptionalInput& input, const ModeEntry& mode, const InputTexts& texts,
                                 std::string_view text, double& value) {
    const std::string name(input.name);
    std::int32_t read = 0;
    try {
        read = ReadIntegerText(text);
    } catch (const Exception& problem) {
        return WithFullStop(name + ": " + problem.Message());
    }
    bool inRange = read >= input.atLeast;
    if (const int other = input.above.empty() ? -1 : InputIndex(mode, input.above); inRange && other >= 0) {
        const double bound = ReadAsDouble(mode.inputs[other].kind, texts.Text(static_cast<std::size_t>(other)));
        inRange = !(read <= bound);  // a bound that does not read leaves its values empty anyway
    }
    if (!inRange)
        return name + ": " + std::to_string(read) + " is out of range; it must be " + std::string(input.range) + ".";
    value = read;
    return "";
}

}  // namespace

const StandardSet* StandardSetOf(const CalculatorEntry&, const ModeEntry& mode) { return StandardSetOf(IdOf(mode)); }

StandardReport ComputeStandardFromTexts(const StandardSet& set, const ModeEntry& mode, const InputTexts& texts,
                                        std::span<const std::optional<std::string_view>> optionalTexts,
                                        StandardValues& out) {
    std::array<double, kMaxInputs + 4> in{};
    const std::size_t own = set.inputs.size() - set.optionalInputs.size();
    for (std::size_t i = 0; i < own; ++i) {
        // A set names its mode's inputs (a test holds every set to that); a
        // name the mode lacks would be an input that is absent.
        const int index = InputIndex(mode, set.inputs[i]);
        in[i] = index < 0 ? std::numeric_limits<double>::quiet_NaN()
                          : ReadAsDouble(mode.inputs[static_cast<std::size_t>(index)].kind,
                                         texts.Text(static_cast<std::size_t>(index)));
    }
    StandardReport report;
    auto addToNote = [&report](const std::string& sentence) {
        if (report.note.find(sentence) != std::string::npos) return;
        if (!report.note.empty()) report.note += ' ';
        report.note += sentence;
    };
    for (std::size_t i = 0; i < set.optionalInputs.size(); ++i) {
        const StandardOptionalInput& input = set.optionalInputs[i];
        in[own + i] = std::numeric_limits<double>::quiet_NaN();
        // A blank field or CSV cell is an input left out.
        const bool given = i < optionalTexts.size() && optionalTexts[i] && !TrimText(*optionalTexts[i]).empty();
        if (!given) {
            addToNote(std::string(input.needFor));
            continue;
        }
        const std::string problem = OptionalInputProblem(input, mode, texts, *optionalTexts[i], in[own + i]);
        if (problem.empty()) continue;
        if (report.inputError.empty()) report.inputError = problem;
        addToNote(problem);
    }
    const std::vector<BeyondRange> beyond = ComputeStandardValues(
        set, std::span<const double>(in.data(), set.inputs.size()), std::span<double>(out.data(), set.values.size()));
    for (const BeyondRange& b : beyond) {
        const StandardIndexRow& row = set.rows[static_cast<std::size_t>(b.row)];
        const std::string symbol(row.symbol);
        addToNote(symbol + " would be " + FormatApaValue(b.value, false) +
                  ", but it cannot exceed 1 in size: the inputs cannot come from one study, so " + symbol +
                  (row.lower != kNoValue ? " and its interval are" : " is") + " left empty.");
    }
    return report;
}

}  // namespace quillmark
