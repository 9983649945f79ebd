// SPDX-License-Identifier: GPL-3.0-or-later
// Doubles as plain texts with "." whatever the C locale: the shortest text
// that reads back to the same double, and fixed decimals. Where the standard
// library has the floating-point std::to_chars it is used; elsewhere (the
// WebAssembly build's library lacks it) the same texts are built from printf's
// correctly rounded digits, so every build writes the same characters.
//   ShortestDoubleText(0.1) -> "0.1"   ShortestDoubleText(1e-20) -> "1e-20"
//   ShortestDoubleText(1e21) -> "1e+21"   FixedDoubleText(2.345, 1) -> "2.3"
// Domain: finite values (an infinity or NaN gives "inf", "-inf" or "nan").
#pragma once

#include <string>

namespace quillmark {

std::string ShortestDoubleText(double value);
std::string FixedDoubleText(double value, int decimals);

// Fixed decimals as a reader sees them, the one such text for every rounded
// value the program shows (the APA texts, the picture's numbers): "." whatever
// the C locale, and no sign on a value that shows as zero. Empty for NaN;
// an infinity gives "inf" or "-inf".
//   FixedDecimalsText(0.6749, 2) -> "0.67"   FixedDecimalsText(-0.004, 2) -> "0.00"
//   FixedDecimalsText(-1.5, 0) -> "-2"
std::string FixedDecimalsText(double value, int decimals);

// The printf-built texts, always: for tests that hold them to std::to_chars.
std::string ShortestDoubleTextFromPrintf(double value);
std::string FixedDoubleTextFromPrintf(double value, int decimals);

}  // namespace quillmark
