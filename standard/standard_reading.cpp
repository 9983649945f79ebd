// SPDX-License-Identifier: GPL-3.0-or-later
#include "standard/standard_reading.h"

#include <cmath>
#include <limits>

#include "numtext/faults.h"
#include "numtext/number_text.h"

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

}  // namespace

const StandardSet* StandardSetOf(const CalculatorEntry&, const ModeEntry& mode) { return StandardSetOf(IdOf(mode)); }

void ComputeStandardFromTexts(const StandardSet& set, const ModeEntry& mode, const InputTexts& texts,
                              std::span<const std::optional<std::string_view>> optionalTexts, StandardValues& out) {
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
    // Optional inputs are sample sizes: whole numbers, read as the sizes are.
    for (std::size_t i = 0; i < set.optionalInputs.size(); ++i)
        in[own + i] = i < optionalTexts.size() && optionalTexts[i] ? ReadAsDouble(InputKind::Integer, *optionalTexts[i])
                                                                   : std::numeric_limits<double>::quiet_NaN();
    ComputeStandardValues(set, std::span<const double>(in.data(), set.inputs.size()),
                          std::span<double>(out.data(), set.values.size()));
}

}  // namespace quillmark
