// SPDX-License-Identifier: GPL-3.0-or-later
// The text rules: how a field's text becomes a number and a number becomes a
// field's text. Texts are UTF-8. The decimal separator is the program's one
// piece of global state: one character, "." until set otherwise.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>

#include "numtext/extended.h"

namespace quillmark {

// The separator as UTF-8 (one code point). Used for reading and writing.
const std::string& DecimalSeparator();
// Sets it from the first code point of `text` (its first byte when that is
// not well-formed UTF-8); "." when `text` is empty.
void SetDecimalSeparator(std::string_view text);

// The byte length of the UTF-8 sequence `text` starts with: a lead byte and
// as many continuation bytes as it announces. 0 when `text` is empty or does
// not start with such a sequence (a stray continuation byte, a lead byte cut
// short).
//   Utf8SequenceLength("\xD9\xAB" "x") -> 2   Utf8SequenceLength("\xD9x") -> 0
std::size_t Utf8SequenceLength(std::string_view text);

// Removes every byte coded 32 or less (blank, tab, CR, LF, NUL, ...) at both ends.
//   TrimText("  -3 \t") -> "-3"
std::string_view TrimText(std::string_view text);

// The real-text rule on the trimmed text: [sign] digits [sep digits] [(E|e)[sign]digits].
// At least one digit or the separator; exponent digits are read while the
// exponent is below 500. The digits accumulate in extended precision and are
// scaled once by a power of ten. Throws EConvertError
// "'<trimmed text>' is not a valid floating point value" for anything else,
// and for a value beyond the extended range.
//   ReadRealText(" 2.5e-2 ") -> 0.025   ReadRealText("-.") -> -0
//   ReadRealText("1e5000")   -> throws  ReadRealText("INF") -> throws
Extended ReadRealText(std::string_view text);

// The integer-text rule on the trimmed text: decimal within the 32-bit range,
// or hexadecimal after "$", "x", "X", "0x", "0X" with at most 8 significant
// digits (80000000..FFFFFFFF are negative). Throws EConvertError
// "'<trimmed text>' is not a valid integer value".
//   ReadIntegerText("$FFFFFFFF") -> -1   ReadIntegerText("12.0") -> throws
std::int32_t ReadIntegerText(std::string_view text);

// A formatted result, held inline: a result text is rewritten every second
// for every field, and the longest (about 27 bytes) would not fit a
// std::string's small buffer.
class ResultText {
public:
    ResultText() = default;
    ResultText(const char* text, std::size_t size);

    std::string_view view() const { return {text_, size_}; }
    operator std::string_view() const { return view(); }  // NOLINT: a text is a text
    std::string str() const { return std::string(view()); }
    operator std::string() const { return str(); }  // NOLINT

    friend bool operator==(const ResultText& a, const ResultText& b) { return a.view() == b.view(); }
    friend bool operator==(const ResultText& a, std::string_view b) { return a.view() == b; }
    friend std::ostream& operator<<(std::ostream& out, const ResultText& text) { return out << text.view(); }

private:
    static constexpr std::size_t kCapacity = 48;
    char text_[kCapacity];
    std::size_t size_ = 0;
};

// The general format with 15 significant digits: fixed notation from 0.0001
// up to below 1E15, otherwise "1.5E20" / "1E-5"; no trailing zeros; "0" for
// zero of either sign and subnormals. The 18-digit integer is rounded to 15
// digits at the 16th digit. Never fails.
//   FormatResult(2/3) -> "0.666666666666667"   FormatResult(1e15) -> "1E15"
//   FormatResult(ToSingle(0.6)) -> "0.600000023841858"
ResultText FormatResult(Extended value);

}  // namespace quillmark
