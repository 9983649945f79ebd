// SPDX-License-Identifier: GPL-3.0-or-later
// A sheet's numbers: "." always, whatever the program's decimal separator or
// the C locale (the window sets it from the user's), so one sheet file reads
// the same everywhere. The text, trimmed of blanks, must be
// [sign] digits [. digits] [(e|E) [sign] digits] with at least one digit
// before the exponent; it reads to the nearest double.
//   ReadSheetNumber(" 2.5e-2 ") -> 0.025   ReadSheetNumber(".5") -> 0.5
//   ReadSheetNumber("1,5") -> nullopt     ReadSheetNumber("inf") -> nullopt
//   ReadSheetNumber("1e999") -> nullopt (beyond the doubles)
#pragma once

#include <optional>
#include <string_view>

namespace quillmark {

std::optional<double> ReadSheetNumber(std::string_view text);

// The digits after the point less the exponent: how many decimals the text
// was typed to ("2.20" -> 2, "2" -> 0, "1.5e-3" -> 4). Assumes a number
// ReadSheetNumber accepts.
int TypedDecimals(std::string_view text);

}  // namespace quillmark
