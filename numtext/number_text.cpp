#include "numtext/number_text.h"

#include <array>
#include <cmath>
#include <cstdlib>

namespace quillmark {
namespace {

std::string g_decimalSeparator = ".";

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The three factor tables of the power of ten, each entry the extended value
// nearest to its power (strtold rounds correctly). 10^(512·m) for m >= 10 lies
// beyond the extended range and is infinite.
struct PowerTables {
    std::array<long double, 32> ones{};     // 10^0 .. 10^31
    std::array<long double, 16> thirties{}; // 10^(32·j)
    std::array<long double, 10> fives{};    // 10^(512·m)

    PowerTables() {
        for (int i = 0; i < 32; ++i) ones[i] = Nearest(i);
        for (int j = 0; j < 16; ++j) thirties[j] = Nearest(32 * j);
        for (int m = 0; m < 10; ++m) fives[m] = Nearest(512 * m);
    }

    static long double Nearest(int exponent) {
        const std::string text = "1e" + std::to_string(exponent);
        return std::strtold(text.c_str(), nullptr);
    }
};

const PowerTables& Tables() {
    static const PowerTables tables;
    return tables;
}

// Scales v by 10^k (k may be negative) through at most three rounded factors,
// 10^(|k| mod 32), 10^(32·((|k| div 32) mod 16)) and 10^(512·(|k| div 512)),
// each applied to v in turn. Applying them one by one lets a tiny value
// underflow gracefully instead of faulting on a power that alone would leave
// the extended range. Beyond the last table entry the factor is infinite:
// multiplying then overflows, dividing gives zero.
long double ScaleByPowerOfTen(long double v, std::int64_t k) {
    const PowerTables& t = Tables();
    const bool divide = k < 0;
    const std::int64_t n = divide ? -k : k;
    const auto apply = [&](long double factor) { v = divide ? v / factor : v * factor; };
    apply(t.ones[n % 32]);
    if (const std::int64_t j = (n / 32) % 16; j != 0) apply(t.thirties[j]);
    if (const std::int64_t m = n / 512; m != 0)
        apply(m < static_cast<std::int64_t>(t.fives.size()) ? t.fives[m] : HUGE_VALL);
    return v;
}

[[noreturn]] void NotReal(std::string_view trimmed) {
    throw EConvertError("'" + std::string(trimmed) + "' is not a valid floating point value");
}

[[noreturn]] void NotInteger(std::string_view trimmed) {
    throw EConvertError("'" + std::string(trimmed) + "' is not a valid integer value");
}

std::size_t Utf8Length(unsigned char lead) {
    if (lead < 0x80) return 1;
    if ((lead & 0xE0) == 0xC0) return 2;
    if ((lead & 0xF0) == 0xE0) return 3;
    if ((lead & 0xF8) == 0xF0) return 4;
    return 1;
}

}  // namespace

const std::string& DecimalSeparator() { return g_decimalSeparator; }

void SetDecimalSeparator(std::string_view text) {
    if (text.empty()) {
        g_decimalSeparator = ".";
        return;
    }
    const std::size_t length = std::min(Utf8Length(static_cast<unsigned char>(text[0])), text.size());
    g_decimalSeparator.assign(text.substr(0, length));
}

std::string_view TrimText(std::string_view text) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && static_cast<unsigned char>(text[begin]) <= 32) ++begin;
    while (end > begin && static_cast<unsigned char>(text[end - 1]) <= 32) --end;
    return text.substr(begin, end - begin);
}

Extended ReadRealText(std::string_view text) {
    const std::string_view s = TrimText(text);
    const std::string& separator = DecimalSeparator();
    std::size_t i = 0;

    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';

    long double digits = 0.0L;  // every step rounded to nearest, as the rule says
    bool sawMantissa = false;
    for (; i < s.size() && IsDigit(s[i]); ++i) {
        digits = digits * 10.0L + (s[i] - '0');
        sawMantissa = true;
    }
    std::int64_t fractionDigits = 0;
    if (s.substr(i).starts_with(separator)) {
        i += separator.size();
        sawMantissa = true;
        for (; i < s.size() && IsDigit(s[i]); ++i, ++fractionDigits) digits = digits * 10.0L + (s[i] - '0');
    }
    if (!sawMantissa) NotReal(s);

    std::int64_t exponent = 0;
    if (i < s.size() && (s[i] == 'E' || s[i] == 'e')) {
        ++i;
        bool negativeExponent = false;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) negativeExponent = s[i++] == '-';
        for (; i < s.size() && IsDigit(s[i]) && exponent < 500; ++i) exponent = exponent * 10 + (s[i] - '0');
        if (negativeExponent) exponent = -exponent;
    }
    if (i != s.size()) NotReal(s);
    if (std::isinf(digits)) NotReal(s);  // the digits alone overflowed

    const long double value = ScaleByPowerOfTen(digits, exponent - fractionDigits);
    if (std::isinf(value) || std::isnan(value)) NotReal(s);  // overflow, or 0 · infinity
    return Extended(negative ? -value : value);
}

std::int32_t ReadIntegerText(std::string_view text) {
    const std::string_view s = TrimText(text);
    std::size_t i = 0;
    if (s.starts_with("0x") || s.starts_with("0X")) {
        i = 2;
    } else if (!s.empty() && (s[0] == '$' || s[0] == 'x' || s[0] == 'X')) {
        i = 1;
    }
    if (i != 0) {
        if (i == s.size()) NotInteger(s);
        std::uint32_t value = 0;
        int significant = 0;
        for (; i < s.size(); ++i) {
            const int d = HexDigit(s[i]);
            if (d < 0) NotInteger(s);
            if (significant > 0 || d != 0) ++significant;
            if (significant > 8) NotInteger(s);
            value = value * 16 + static_cast<std::uint32_t>(d);
        }
        return static_cast<std::int32_t>(value);  // 80000000..FFFFFFFF wrap to negatives
    }

    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
    if (i == s.size()) NotInteger(s);
    std::int64_t magnitude = 0;
    for (; i < s.size(); ++i) {
        if (!IsDigit(s[i])) NotInteger(s);
        magnitude = magnitude * 10 + (s[i] - '0');
        if (magnitude > 2147483648LL) NotInteger(s);
    }
    const std::int64_t value = negative ? -magnitude : magnitude;
    if (value > 2147483647LL) NotInteger(s);
    return static_cast<std::int32_t>(value);
}

std::string FormatResult(Extended value) {
    const long double v = value.value();
    if (std::isnan(v)) return "NAN";
    if (std::isinf(v)) return v < 0 ? "-INF" : "INF";
    const long double magnitude = std::fabs(v);
    if (magnitude < LDBL_MIN) return "0";  // zero of either sign, subnormals

    // E with 10^(E-1) <= |v| < 10^E: a binary estimate, then corrected so the
    // scaled magnitude lies in [10^17, 10^18).
    int binaryExponent = 0;
    std::frexp(magnitude, &binaryExponent);
    int e = static_cast<int>(std::floor((binaryExponent - 1) * 0.30102999566398119521L)) + 1;
    long double scaled = ScaleByPowerOfTen(magnitude, 18 - e);
    while (scaled >= 1e18L) scaled = ScaleByPowerOfTen(magnitude, 18 - ++e);
    while (scaled < 1e17L) scaled = ScaleByPowerOfTen(magnitude, 18 - --e);

    long double integer = std::nearbyint(scaled);
    if (integer >= 1e18L) {
        integer = std::nearbyint(integer / 10.0L);
        ++e;
    }
    const auto eighteen = static_cast<std::uint64_t>(integer);
    std::uint64_t fifteen = eighteen / 1000;
    if ((eighteen / 100) % 10 >= 5) {
        if (++fifteen == 1000000000000000ULL) {
            fifteen = 100000000000000ULL;
            ++e;
        }
    }

    char digitBuffer[16];
    for (int k = 14; k >= 0; --k, fifteen /= 10) digitBuffer[k] = static_cast<char>('0' + fifteen % 10);
    int count = 15;
    while (count > 1 && digitBuffer[count - 1] == '0') --count;
    const std::string_view digits(digitBuffer, static_cast<std::size_t>(count));
    const std::string& separator = DecimalSeparator();

    std::string out;
    out.reserve(32);
    if (v < 0) out += '-';
    if (e >= -3 && e <= 15) {
        if (e >= 1) {
            const auto whole = static_cast<std::size_t>(e);
            out += digits.substr(0, whole);
            if (digits.size() < whole) out.append(whole - digits.size(), '0');
            if (digits.size() > whole) {
                out += separator;
                out += digits.substr(whole);
            }
        } else {
            out += '0';
            out += separator;
            out.append(static_cast<std::size_t>(-e), '0');
            out += digits;
        }
        return out;
    }
    out += digits[0];
    if (digits.size() > 1) {
        out += separator;
        out += digits.substr(1);
    }
    out += 'E';
    out += std::to_string(e - 1);
    return out;
}

}  // namespace quillmark
