// One case from NAME=VALUE arguments: the texts matched to the mode's inputs,
// evaluated, and the results printed one a line.
#pragma once

#include <cstdio>
#include <span>
#include <string_view>
#include <utility>

#include "calculators/catalogue.h"

namespace quillmark::cli {

using NamedText = std::pair<std::string_view, std::string_view>;  // NAME=VALUE as given

// Prints NAME<TAB>TEXT for every result of the mode, a blank result with an
// empty text, and returns 0; on a failure prints its message on `err` and
// returns 1 for a fault of the computation, 2 for an input that does not read.
// Throws UsageError when an input is missing, unknown or given twice.
//   two-correlations: r1=0.5 r2=0.3 -> "q\t0.239786520600319\n", 0
int RunOneCase(const CalculatorEntry& calculator, const ModeEntry& mode, std::span<const NamedText> values,
               std::FILE* out, std::FILE* err);

}  // namespace quillmark::cli
