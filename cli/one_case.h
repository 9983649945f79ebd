// SPDX-License-Identifier: GPL-3.0-or-later
// One case from NAME=VALUE arguments: the texts matched to the mode's inputs,
// evaluated, and the results printed one a line.
#pragma once

#include <cstdio>
#include <optional>
#include <span>
#include <string_view>
#include <utility>

#include "catalogue/catalogue.h"
#include "standard/standard_effect_sizes.h"

namespace quillmark::cli {

using NamedText = std::pair<std::string_view, std::string_view>;  // NAME=VALUE as given

// Prints NAME<TAB>TEXT for every result of the mode, a blank result with an
// empty text, and returns 0; on a failure prints its message on `err` and
// returns 1 for a fault of the computation, 2 for an input that does not read.
// Throws UsageError when an input is missing, unknown or given twice.
//
// With a standard set (--standard) the set's optional inputs may be given too,
// and NAME<TAB>TEXT of every printed standard value follows the results; the
// standard lines are printed even when the calculator's own computation fails, whose
// message and exit status stay as they are.
//   two-correlations: r1=0.5 r2=0.3 -> "q\t0.239786520600319\n", 0
//   two-correlations --standard: r1=0.5 r2=0.3 n1=50 n2=60
//     -> "q\t0.239786520600319\nq_lo95\t-0.14638334579478507\nq_hi95\t0.6259564260566711\n", 0
//
// With a plot file (--plot), the case's effect picture is written to it after
// the lines (plot.h), or instead of them when the file is "-" (standard
// output, which then carries only the SVG); a picture that cannot be drawn or written makes the
// status 1 or 2 when the results alone would have given 0.
int RunOneCase(const CalculatorEntry& calculator, const ModeEntry& mode, const StandardSet* standard,
               std::span<const NamedText> values, std::FILE* out, std::FILE* err,
               std::optional<std::string_view> plotFile = std::nullopt);

}  // namespace quillmark::cli
