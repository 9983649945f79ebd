// SPDX-License-Identifier: GPL-3.0-or-later
// --plot: the effect picture of one case written as a standalone SVG file.
#pragma once

#include <cstdio>
#include <span>
#include <string>
#include <string_view>

#include "catalogue/catalogue.h"

namespace quillmark::cli {

// Why a calculator's mode draws no picture, as a usage message; empty when
// it draws one.
//   beta-weight -> "beta-weight draws no picture: a β weight is a partial
//                   slope, not the difference of two groups."
std::string NoPictureMessage(const CalculatorEntry& calculator, const ModeEntry& mode);

// Writes the case's picture to `file` through WriteFileSafely (safe_file.h:
// "-" is standard output, a device or FIFO is written through, a failed write
// leaves an old file as it was). Returns 0 when it
// is written; 1 when the case gives no picture (an empty or infinite d), the
// reason on `err` and no file; 2 when the file cannot be written.
// `own` is the case's evaluation, `standardValues` the mode's standard values
// (empty without a set): the picture draws what they already hold.
int WritePlot(const ModeEntry& mode, const Evaluation& own, std::span<const double> standardValues,
              std::string_view file, std::FILE* err);

}  // namespace quillmark::cli
