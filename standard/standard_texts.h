// SPDX-License-Identifier: GPL-3.0-or-later
// The texts of the standard effect sizes as front ends show and copy them.
// All use the decimal separator in force.
#pragma once

#include <string>

#include "standard/standard_effect_sizes.h"
#include "standard/standard_reading.h"

namespace quillmark {

// The shortest text that reads back to the same double; empty for NaN (an
// empty value). −0 is written 0.
//   FormatStandardValue(0.1) -> "0.1"   FormatStandardValue(1e-20) -> "1e-20"
std::string FormatStandardValue(double value);

// Two decimals as APA style writes them, without the leading zero of a value
// that cannot exceed 1 in magnitude; empty for NaN.
//   FormatApaValue(0.5432, false) -> "0.54"   FormatApaValue(-0.5432, true) -> "-.54"
std::string FormatApaValue(double value, bool atMostOne);

// "[lo, hi]" in APA style ("[lo; hi]" where the decimal separator is a
// comma); empty unless both bounds are numbers.
std::string FormatApaInterval(double lower, double upper, bool atMostOne);

// The value at a position of the set's values (a row's value, bound or
// variance); NaN for kNoValue.
double StandardValueAt(const StandardValues& values, int index);

// "[lo; hi]" with the full values (FormatStandardValue), for a tooltip or a
// copy; empty unless both bounds are numbers.
//   FormatFullInterval(0.0672, 1.2282) -> "[0.0672; 1.2282]"
std::string FormatFullInterval(double lower, double upper);

// Every row that has a value, as an APA sentence, rows joined by "; ":
//   "d = 0.54, 95% CI [0.02, 1.06]; g = 0.53, 95% CI [0.02, 1.04]; CLES = .65"
std::string StandardApaText(const StandardSet& set, const StandardValues& values);

// The rows as tab-separated lines with a header line, the full values (the
// shortest round-trip texts), so that a spreadsheet takes them as numbers:
//   Index<TAB>Value<TAB>Lower 95%<TAB>Upper 95%<TAB>Variance<TAB>Reference
std::string StandardTabSeparated(const StandardSet& set, const StandardValues& values);

}  // namespace quillmark
