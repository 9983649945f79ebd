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

// What a front end tells beside the values: why some of them are empty.
struct StandardReport {
    // The first optional input that is given but is no whole number in its
    // range: an input error, which quillmark-calc reports as it reports one of
    // the calculator's own inputs (the values that need it stay empty).
    //   "N: 'abc' is not a valid integer value."
    //   "n1: 1 is out of range; it must be at least 4: the variance of Fisher's z is 1/(n - 3)."
    std::string inputError;
    // The note under the window's and the page's table, one sentence a cause:
    // each optional input that is absent (its needFor) or not valid, and each
    // row left empty for a value beyond its range. Empty when nothing is.
    std::string note;
};

// Reads each input the set needs on its own: the mode's inputs from `texts`
// (a real by the real-text rule to the nearest double, not to single
// precision; an integer by the integer-text rule), the set's optional inputs
// from `optionalTexts` (one per optional input, nullopt when absent). An input
// that does not read, or an optional input out of its range, is NaN; the
// others still count. Then computes, and says why values are empty.
//   two-groups different, texts 10 2 12 2 20 x -> n2 NaN: every value but cles_exact empty
//   chi-square-z 2x2, texts 50 20 -> phi and its bounds empty, note "φ would be 1.58, ..."
StandardReport ComputeStandardFromTexts(const StandardSet& set, const ModeEntry& mode, const InputTexts& texts,
                                        std::span<const std::optional<std::string_view>> optionalTexts,
                                        StandardValues& out);

}  // namespace quillmark
