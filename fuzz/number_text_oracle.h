// SPDX-License-Identifier: GPL-3.0-or-later
// Second opinions on the number text rules, for the fuzz targets.
//
// Each Check... function runs the program's own function on one input, works
// out on its own what the answer must be, and returns a description of the
// first disagreement, or an empty string when there is none. The second
// opinion comes from a scanner written apart from the program's, from strtold
// for values and from snprintf("%.17Le") / ("%.14Le") for decimal digits, so
// a fault has to be made twice, in two different ways, to slip through.
//
//   CheckReadRealText("1e5000")          -> "" (refused: exponent too long)
//   CheckReadIntegerText("$FFFFFFFF")    -> "" (reads -1)
//   CheckFormatResult(2.0L / 3.0L)       -> "" ("0.666666666666667", reads back)
#pragma once

#include <algorithm>
#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <string_view>

#include "numtext/number_text.h"

namespace quillmark::fuzzing {

// Why a text is not a number; kNumber when it is one.
enum class Verdict {
    kNumber,
    kEmpty,
    kNoDigits,
    kStrayCharacter,
    kExponentTooLong,
    kTooManyHexDigits,
    kBeyondRange,
};

inline const char* Describe(Verdict verdict) {
    switch (verdict) {
    case Verdict::kNumber:
        return "it is a number";
    case Verdict::kEmpty:
        return "the trimmed text is empty";
    case Verdict::kNoDigits:
        return "there is no digit (or separator) where one is needed";
    case Verdict::kStrayCharacter:
        return "a character is left over";
    case Verdict::kExponentTooLong:
        return "a digit is left after the exponent reached 500";
    case Verdict::kTooManyHexDigits:
        return "more than 8 significant hexadecimal digits";
    case Verdict::kBeyondRange:
        return "the value lies beyond the range";
    }
    return "?";
}

// A text fit for a failure message: bytes outside printable ASCII as \xNN,
// and a long text shortened in the middle.
inline std::string Show(std::string_view text) {
    std::string shown = "\"";
    const std::size_t keep = 120;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text.size() > 2 * keep && i == keep) {
            shown += "...(" + std::to_string(text.size() - 2 * keep) + " bytes)...";
            i = text.size() - keep;
        }
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte >= 32 && byte < 127 && byte != '"' && byte != '\\') {
            shown += static_cast<char>(byte);
        } else {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
            shown += escaped;
        }
    }
    return shown + "\"";
}

inline std::string Show(long double value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.21Lg", value);
    return buffer;
}

// Drops the bytes coded 32 or less at both ends.
inline std::string_view Trimmed(std::string_view text) {
    const auto kept = [](char c) { return static_cast<unsigned char>(c) > 32; };
    const auto first = std::find_if(text.begin(), text.end(), kept);
    const auto last = std::find_if(text.rbegin(), text.rend(), kept).base();
    return first < last ? std::string_view(first, last) : std::string_view();
}

// what() is a C string: a NUL inside the quoted text ends it there.
inline bool SameMessage(const std::exception& error, const std::string& message) {
    return std::string_view(error.what()) == std::string_view(message.c_str());
}

inline std::string_view WithoutLeadingZeros(std::string_view digits) {
    return digits.substr(std::min(digits.find_first_not_of('0'), digits.size()));
}

// The separators a fuzz target reads and writes with: the common two and a
// character of two bytes (the Arabic decimal separator).
inline constexpr const char* kSeparators[] = {".", ",", "\xD9\xAB"};

// Stops the fuzzer on a disagreement, which it then keeps as a finding.
inline void AbortOn(const std::string& failure) {
    if (failure.empty()) return;
    std::fprintf(stderr, "number text oracle: %s\n", failure.c_str());
    std::abort();
}

// ---------------------------------------------------------------------------
// Real texts

// What the real-text rule sees in a trimmed text: the digits of N (integer
// and fraction parts, leading zeros dropped, empty for zero) and the power
// of ten that scales it.
struct RealText {
    Verdict verdict = Verdict::kNumber;
    bool negative = false;
    std::string digits;
    std::int64_t power = 0;
};

inline RealText ScanRealText(std::string_view text, std::string_view separator) {
    RealText scan;
    if (text.empty()) {
        scan.verdict = Verdict::kEmpty;
        return scan;
    }
    std::size_t at = 0;
    const auto digitRun = [&] {
        const std::size_t from = at;
        while (at < text.size() && text[at] >= '0' && text[at] <= '9') ++at;
        return text.substr(from, at - from);
    };
    if (text[0] == '+' || text[0] == '-') {
        scan.negative = text[0] == '-';
        at = 1;
    }
    const std::string_view whole = digitRun();
    const bool hasSeparator = text.substr(at, separator.size()) == separator;
    std::string_view fraction;
    if (hasSeparator) {
        at += separator.size();
        fraction = digitRun();
    }
    if (whole.empty() && !hasSeparator) {
        scan.verdict = Verdict::kNoDigits;
        return scan;
    }
    bool negativeExponent = false;
    std::string_view exponentDigits;
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        ++at;
        if (at < text.size() && (text[at] == '+' || text[at] == '-')) negativeExponent = text[at++] == '-';
        exponentDigits = digitRun();
    }
    if (at != text.size()) {
        scan.verdict = Verdict::kStrayCharacter;
        return scan;
    }
    // Digits are read while the exponent is below 500: so at most three
    // significant digits, or four whose first three make less than 500.
    const std::string_view significant = WithoutLeadingZeros(exponentDigits);
    if (significant.size() > 4 || (significant.size() == 4 && significant.substr(0, 3) >= "500")) {
        scan.verdict = Verdict::kExponentTooLong;
        return scan;
    }
    const std::int64_t exponent = significant.empty() ? 0 : std::stoll(std::string(significant));
    scan.power = (negativeExponent ? -exponent : exponent) - static_cast<std::int64_t>(fraction.size());
    scan.digits = std::string(WithoutLeadingZeros(std::string(whole) + std::string(fraction)));
    return scan;
}

// The extended value nearest to digits · 10^power (0 for no digits).
inline long double Nearest(const std::string& digits, std::int64_t power) {
    if (digits.empty()) return 0.0L;
    const std::string text = digits + "e" + std::to_string(power);
    return std::strtold(text.c_str(), nullptr);
}

constexpr long double kUnit = 0x1p-64L;  // half an extended unit in the last place, relative

// The relative error the rule's roundings may leave in a value it reads. A
// digit step is exact while N stays below 2^64 (the first 19 digits at
// least) and costs two roundings after that; each factor of the power of
// ten costs two (its own and the multiplication's); strtold adds one.
inline long double RoundingTolerance(const RealText& scan) {
    const auto roundedSteps = std::max<std::int64_t>(0, static_cast<std::int64_t>(scan.digits.size()) - 19);
    const std::int64_t factors = 3 + std::abs(scan.power) / 4608;
    return static_cast<long double>(2 * roundedSteps + 2 * factors + 2) * kUnit;
}

// Where N and 10^power agree with strtold exactly: N below 2^64 is held
// exactly, 10^27 is the largest power of ten an extended value holds
// exactly, so the one division or multiplication is the only rounding.
inline bool ReadsExactly(const RealText& scan) {
    const bool exactDigits =
        scan.digits.size() < 20 || (scan.digits.size() == 20 && scan.digits < "18446744073709551616");
    return exactDigits && std::abs(scan.power) <= 27;
}

enum class Range { kInside, kEdge, kBeyond };

// Where digits · 10^power lies against the largest extended value, allowing
// for the rule's roundings: at the edge either reading is right.
inline Range RangeOf(const std::string& digits, std::int64_t power, long double tolerance) {
    if (digits.empty()) return Range::kInside;
    // Compared 10^4900 lower, where strtold stays finite for anything the
    // rule can form (at most 10^9932).
    static const long double scaledMax = LDBL_MAX / std::strtold("1e4900", nullptr);
    const long double scaled = Nearest(digits, power - 4900);
    const long double margin = tolerance + 4 * kUnit;
    if (scaled > scaledMax * (1 + margin)) return Range::kBeyond;
    if (scaled < scaledMax * (1 - margin)) return Range::kInside;
    return Range::kEdge;
}

// ReadRealText under the current decimal separator.
inline std::string CheckReadRealText(std::string_view text) {
    const std::string_view trimmed = Trimmed(text);
    const RealText scan = ScanRealText(trimmed, DecimalSeparator());

    const std::string what = Show(text) + " with separator " + Show(DecimalSeparator()) + ": ";
    bool refused = false;
    long double got = 0.0L;
    try {
        got = ReadRealText(text).value();
    } catch (const EConvertError& error) {
        refused = true;
        const std::string message = "'" + std::string(trimmed) + "' is not a valid floating point value";
        if (!SameMessage(error, message)) return what + "refused with the message " + Show(error.what());
    }
    if (scan.verdict != Verdict::kNumber) {
        if (refused) return "";
        return what + "read as " + Show(got) + " although " + Describe(scan.verdict);
    }

    const long double tolerance = RoundingTolerance(scan);
    const Range digitsRange = RangeOf(scan.digits, 0, tolerance);
    const Range valueRange = RangeOf(scan.digits, scan.power, tolerance);
    if (digitsRange == Range::kBeyond || valueRange == Range::kBeyond) {
        if (refused) return "";
        return what + "read as " + Show(got) + " although " +
               (digitsRange == Range::kBeyond ? "its digits alone" : "its value") + " exceed the extended range";
    }
    const bool atEdge = digitsRange == Range::kEdge || valueRange == Range::kEdge;
    if (refused) return atEdge ? "" : what + "refused, but it is a number: " + Show(Nearest(scan.digits, scan.power));

    if (std::signbit(got) != scan.negative) return what + "read as " + Show(got) + ", with the wrong sign";
    const long double magnitude = std::fabs(got);
    const long double nearest = Nearest(scan.digits, scan.power);
    if (ReadsExactly(scan)) {
        if (magnitude == nearest) return "";
        return what + "read as " + Show(got) + ", not the nearest extended value " + Show(nearest);
    }
    if (std::isinf(nearest)) {
        if (atEdge && magnitude >= LDBL_MAX * (1 - tolerance)) return "";
        return what + "read as " + Show(got) + " where strtold overflows";
    }
    const long double allowed = tolerance * nearest + 4 * LDBL_TRUE_MIN;
    if (std::fabs(magnitude - nearest) <= allowed) return "";
    return what + "read as " + Show(got) + ", too far from " + Show(nearest);
}

// ---------------------------------------------------------------------------
// Integer texts

struct IntegerText {
    Verdict verdict = Verdict::kNumber;
    std::int32_t value = 0;
};

inline IntegerText ScanIntegerText(std::string_view text) {
    if (text.empty()) return {Verdict::kEmpty};
    std::size_t prefix = 0;
    if (text.starts_with("0x") || text.starts_with("0X")) {
        prefix = 2;
    } else if (text[0] == '$' || text[0] == 'x' || text[0] == 'X') {
        prefix = 1;
    }
    if (prefix != 0) {
        const std::string_view hex = text.substr(prefix);
        if (hex.empty()) return {Verdict::kNoDigits};
        if (hex.find_first_not_of("0123456789abcdefABCDEF") != std::string_view::npos)
            return {Verdict::kStrayCharacter};
        const std::string_view significant = WithoutLeadingZeros(hex);
        if (significant.size() > 8) return {Verdict::kTooManyHexDigits};
        const unsigned long bits = significant.empty() ? 0 : std::stoul(std::string(significant), nullptr, 16);
        return {Verdict::kNumber, std::bit_cast<std::int32_t>(static_cast<std::uint32_t>(bits))};
    }
    const bool signed_ = text[0] == '+' || text[0] == '-';
    const std::string_view digits = text.substr(signed_ ? 1 : 0);
    if (digits.empty()) return {Verdict::kNoDigits};
    if (digits.find_first_not_of("0123456789") != std::string_view::npos) return {Verdict::kStrayCharacter};
    const std::string_view significant = WithoutLeadingZeros(digits);
    if (significant.size() > 10) return {Verdict::kBeyondRange};
    long long value = significant.empty() ? 0 : std::stoll(std::string(significant));
    if (text[0] == '-') value = -value;
    if (value < INT32_MIN || value > INT32_MAX) return {Verdict::kBeyondRange};
    return {Verdict::kNumber, static_cast<std::int32_t>(value)};
}

inline std::string CheckReadIntegerText(std::string_view text) {
    const std::string_view trimmed = Trimmed(text);
    const IntegerText scan = ScanIntegerText(trimmed);
    try {
        const std::int32_t got = ReadIntegerText(text);
        if (scan.verdict != Verdict::kNumber) {
            return Show(text) + ": read as " + std::to_string(got) + " although " + Describe(scan.verdict);
        }
        if (got != scan.value)
            return Show(text) + ": read as " + std::to_string(got) + ", not " + std::to_string(scan.value);
    } catch (const EConvertError& error) {
        const std::string message = "'" + std::string(trimmed) + "' is not a valid integer value";
        if (!SameMessage(error, message)) return Show(text) + ": refused with the message " + Show(error.what());
        if (scan.verdict == Verdict::kNumber) return Show(text) + ": refused, but it is " + std::to_string(scan.value);
    }
    return "";
}

// ---------------------------------------------------------------------------
// Result texts

// A positive value's leading decimal digits as printf rounds them (exactly,
// ties to even): |v| ~ digits · 10^(exponent − count + 1).
struct DecimalDigits {
    std::uint64_t digits = 0;
    int exponent = 0;
};

inline DecimalDigits LeadingDigits(long double magnitude, int count) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*Le", count - 1, magnitude);  // "d.ddd...e+x"
    DecimalDigits d;
    const char* c = buffer;
    for (; *c != 'e'; ++c) {
        if (*c != '.') d.digits = d.digits * 10 + static_cast<std::uint64_t>(*c - '0');
    }
    d.exponent = std::atoi(c + 1);
    return d;
}

// The general-format text of digits15 · 10^(exponent − 14), 15 digits.
inline std::string GeneralText(bool negative, std::uint64_t digits15, int exponent, const std::string& separator) {
    std::string digits = std::to_string(digits15);
    digits.erase(digits.find_last_not_of('0') + 1);
    const std::string sign = negative ? "-" : "";
    if (exponent < -4 || exponent > 14) {
        const std::string rest = digits.size() > 1 ? separator + digits.substr(1) : "";
        return sign + digits[0] + rest + "E" + std::to_string(exponent);
    }
    if (exponent < 0)
        return sign + "0" + separator + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    const auto whole = static_cast<std::size_t>(exponent + 1);
    if (digits.size() <= whole) return sign + digits + std::string(whole - digits.size(), '0');
    return sign + digits.substr(0, whole) + separator + digits.substr(whole);
}

// The 18 digits cut to 15, the last one raised by one when roundUp.
inline std::string Cut(bool negative, DecimalDigits eighteen, bool roundUp, const std::string& separator) {
    std::uint64_t fifteen = eighteen.digits / 1000 + (roundUp ? 1 : 0);
    int exponent = eighteen.exponent;
    if (fifteen == 1000000000000000ULL) {
        fifteen /= 10;
        ++exponent;
    }
    return GeneralText(negative, fifteen, exponent, separator);
}

// FormatResult under the current separator, and reading its text back.
//
// The text must be the correctly rounded 15-digit one, except where the 16th
// to 18th digits of the exact 18-digit form are 499 or 500: there the rule
// rounds an 18-digit intermediate (formed in extended arithmetic, so possibly
// one unit off in its 18th digit) at its 16th digit, which may go either way.
// Read back, the text must lie within half a unit in the 15th digit of the
// value, i.e. 500 units in its 18th digit; measuring through two 18-digit
// forms and one reading adds at most 2 units (3.5 where the 18-digit
// intermediate may be one unit off).
inline std::string CheckFormatResult(long double value) {
    const std::string got = FormatResult(Extended(value)).str();
    const std::string& separator = DecimalSeparator();
    const std::string what = Show(value) + " with separator " + Show(separator) + ": ";

    std::string special;
    if (std::isnan(value))
        special = "NAN";
    else if (std::isinf(value))
        special = value < 0 ? "-INF" : "INF";
    else if (std::fabs(value) < LDBL_MIN)
        special = "0";
    if (!special.empty()) return got == special ? "" : what + "gave " + Show(got) + ", not " + Show(special);

    const bool negative = value < 0;
    const long double magnitude = std::fabs(value);
    const DecimalDigits exact = LeadingDigits(magnitude, 18);
    const DecimalDigits correct = LeadingDigits(magnitude, 15);
    const std::uint64_t tail = exact.digits % 1000;
    const bool nearHalf = tail == 499 || tail == 500;
    if (nearHalf) {
        const std::string down = Cut(negative, exact, false, separator);
        const std::string up = Cut(negative, exact, true, separator);
        if (got != down && got != up)
            return what + "gave " + Show(got) + ", neither " + Show(down) + " nor " + Show(up);
    } else {
        const std::string expected = GeneralText(negative, correct.digits, correct.exponent, separator);
        if (got != expected) return what + "gave " + Show(got) + ", not " + Show(expected);
    }

    long double back = 0.0L;
    try {
        back = ReadRealText(got).value();
    } catch (const EConvertError&) {
        return what + "its text " + Show(got) + " does not read back";
    }
    if (std::signbit(back) != negative) return what + "its text " + Show(got) + " reads back with the other sign";
    const DecimalDigits read = LeadingDigits(std::fabs(back), 18);
    // Both in units of the value's 18th digit; integers below 2^64 are exact.
    const auto exactUnits = static_cast<long double>(exact.digits);
    long double readUnits = static_cast<long double>(read.digits);
    if (read.exponent == exact.exponent + 1)
        readUnits *= 10;
    else if (read.exponent == exact.exponent - 1)
        readUnits /= 10;
    else if (read.exponent != exact.exponent)
        return what + "its text " + Show(got) + " reads back as " + Show(back);
    const long double allowed = nearHalf ? 503.5L : 502.0L;
    if (std::fabs(readUnits - exactUnits) <= allowed) return "";
    return what + "its text " + Show(got) + " reads back as " + Show(back) +
           ", more than half a unit in the 15th digit away";
}

}  // namespace quillmark::fuzzing
