// SPDX-License-Identifier: GPL-3.0-or-later
#include "numtext/double_text.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace quillmark {
namespace {

// printf's text with the C locale's decimal point, whatever it is, put back to ".".
std::string PlainPoint(std::string text) {
    for (char& c : text)
        if (c != '-' && c != '+' && c != 'e' && (c < '0' || c > '9')) c = '.';
    return text;
}

// Reads a "%.Ne" text back; the decimal point is the C locale's, as printf wrote it.
double ReadBack(const char* text) { return std::strtod(text, nullptr); }

std::string NonFinite(double value) {
    if (std::isnan(value)) return "nan";
    return value > 0 ? "inf" : "-inf";
}

}  // namespace

std::string FixedDoubleTextFromPrintf(double value, int decimals) {
    if (!std::isfinite(value)) return NonFinite(value);
    std::array<char, 400> buffer{};
    std::snprintf(buffer.data(), buffer.size(), "%.*f", decimals, value);
    return PlainPoint(buffer.data());
}

std::string ShortestDoubleTextFromPrintf(double value) {
    if (!std::isfinite(value)) return NonFinite(value);
    if (value == 0) return std::signbit(value) ? "-0" : "0";
    // The fewest significant digits that read back to the value; printf rounds
    // correctly, so among texts of that length this one is the nearest.
    std::array<char, 48> buffer{};
    int precision = 0;
    for (; precision < 17; ++precision) {
        std::snprintf(buffer.data(), buffer.size(), "%.*e", precision, value);
        if (ReadBack(buffer.data()) == value) break;
    }
    const std::string scientificText = PlainPoint(buffer.data());
    const bool negative = value < 0;
    std::string digits;
    const std::size_t e = scientificText.find('e');
    for (std::size_t i = negative ? 1 : 0; i < e; ++i)
        if (scientificText[i] != '.') digits += scientificText[i];
    const int exponent = std::atoi(scientificText.c_str() + e + 1);

    // Scientific as std::to_chars writes it: at least two exponent digits.
    std::string scientific = negative ? "-" : "";
    scientific += digits[0];
    if (digits.size() > 1) scientific += "." + digits.substr(1);
    char exponentText[16];
    std::snprintf(exponentText, sizeof exponentText, "e%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
    scientific += exponentText;

    // Fixed: the same digits placed by the exponent.
    std::string fixed = negative ? "-" : "";
    const int count = static_cast<int>(digits.size());
    if (exponent < 0) {
        fixed += "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    } else if (exponent + 1 >= count) {
        // An integer: fixed writes its exact digits, as long as the shortest ones padded with zeros.
        fixed = FixedDoubleTextFromPrintf(value, 0);
    } else {
        fixed += digits.substr(0, static_cast<std::size_t>(exponent + 1)) + "." +
                 digits.substr(static_cast<std::size_t>(exponent + 1));
    }
    // The shorter; fixed where they are as long.
    return scientific.size() < fixed.size() ? scientific : fixed;
}

#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L

std::string ShortestDoubleText(double value) {
    if (!std::isfinite(value)) return NonFinite(value);
    std::array<char, 32> buffer{};
    const auto end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value).ptr;
    return std::string(buffer.data(), end);
}

std::string FixedDoubleText(double value, int decimals) {
    if (!std::isfinite(value)) return NonFinite(value);
    std::array<char, 400> buffer{};
    const auto result =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed, decimals);
    if (result.ec != std::errc{}) return FixedDoubleTextFromPrintf(value, decimals);
    return std::string(buffer.data(), result.ptr);
}

#else

std::string ShortestDoubleText(double value) { return ShortestDoubleTextFromPrintf(value); }
std::string FixedDoubleText(double value, int decimals) { return FixedDoubleTextFromPrintf(value, decimals); }

#endif

std::string FixedDecimalsText(double value, int decimals) {
    if (std::isnan(value)) return {};
    std::string text = FixedDoubleText(value, decimals);
    if (text.starts_with('-') && text.find_first_not_of("-0.") == std::string::npos) text.erase(0, 1);
    return text;
}

}  // namespace quillmark
