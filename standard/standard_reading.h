// SPDX-License-Identifier: GPL-3.0-or-later
// The standard effect sizes of a catalogue entry, read from the same texts the
// entry reads: every front end goes through here, so the command line and the
// window read, compute and write them alike.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "catalogue/catalogue.h"
#include "standard/standard_effect_sizes.h"

namespace quillmark {

// The standard set beside a catalogue entry's mode, or nullptr where it adds
// none (pre-post control, ANOVA (I), group variation, β weight).
const StandardSet* StandardSetOf(const CalculatorEntry& calculator, const ModeEntry& mode);

using StandardValues = std::array<double, kMaxStandardValues>;

// Reads each input the set needs on its own: the mode's inputs from `texts`
// (a real by the real-text rule to the nearest double, not to single
// precision; an integer by the integer-text rule), the set's optional inputs
// from `optionalTexts` (one per optional input, nullopt when absent). An input
// that does not read is NaN; the others still count. Then computes.
//   two-groups different, texts 10 2 12 2 20 x -> n2 NaN: every value but cles_exact empty
void ComputeStandardFromTexts(const StandardSet& set, const ModeEntry& mode, const InputTexts& texts,
                              std::span<const std::optional<std::string_view>> optionalTexts, StandardValues& out);

}  // namespace quillmark
