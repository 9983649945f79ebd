// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheet/sheet_number.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>
#include <version>

#include "numtext/number_text.h"

namespace quillmark {
namespace {

// Reads numbers from sheet cells by one fixed grammar. ReadSheetNumber trims the text, takes off
// the sign, has WellFormed check the rest and only then converts it, so words such as "inf" never
// reach the conversion. TypedDecimals works on the same kind of text but counts decimals instead
// of reading a value.
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Whether `text` is the grammar above, without the sign.
bool WellFormed(std::string_view text) {
    std::size_t at = 0;
    std::size_t digits = 0;
    while (at < text.size() && IsDigit(text[at])) ++at, ++digits;
    if (at < text.size() && text[at] == '.') {
        ++at;
        while (at < text.size() && IsDigit(text[at])) ++at, ++digits;
    }
    // Digits may stand on either side of the point: ".5" and "5." pass, "." alone does not.
    if (digits == 0) return false;
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        ++at;
        if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
        std::size_t exponentDigits = 0;
        while (at < text.size() && IsDigit(text[at])) ++at, ++exponentDigits;
        if (exponentDigits == 0) return false;
    }
    return at == text.size();
}

}  // namespace

std::optional<double> ReadSheetNumber(std::string_view text) {
    text = TrimText(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        // from_chars takes no leading "+", so the sign is removed here and put back at the end. A
        // second sign, as in "+-5", then fails in WellFormed.
        text.remove_prefix(1);
    }
    if (!WellFormed(text)) return std::nullopt;
    double value = 0;
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
#else
    // Without the floating-point from_chars (the WebAssembly build's library),
    // strtod reads the same grammar; no locale is set there, so "." holds.
    const std::string copy(text);
    value = std::strtod(copy.c_str(), nullptr);
#endif
    // strtod reports overflow as infinity rather than as an error, so this is what refuses "1e999"
    // on that path.
    if (!std::isfinite(value)) return std::nullopt;
    return negative ? -value : value;
}

int TypedDecimals(std::string_view text) {
    text = TrimText(text);
    int decimals = 0;
    int exponent = 0;
    const std::size_t point = text.find('.');
    const std::size_t e = text.find_first_of("eE");
    if (point != std::string_view::npos)
        for (std::size_t at = point + 1; at < text.size() && IsDigit(text[at]); ++at) ++decimals;
    // strtol saturates, so a runaway exponent stays a large number.
    if (e != std::string_view::npos)
        exponent = static_cast<int>(
            std::clamp(std::strtol(std::string(text.substr(e + 1)).c_str(), nullptr, 10), -100000L, 100000L));
    // "1.5e-3" gives 1 − (−3) = 4. The result can be negative: "12e2" gives −2, typed to the
    // hundreds.
    return decimals - exponent;
}

}  // namespace quillmark
