// SPDX-License-Identifier: GPL-3.0-or-later
#include "numtext/number_text.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>

#include "numtext/powers_of_ten.h"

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
// nearest to its power, as its 80-bit pattern (numtext/powers_of_ten.h), so
// both paths hold the same factors. 10^(512·m) for m >= 10 lies beyond the
// extended range.
template <std::size_t N>
constexpr std::array<ExtendedValue, N> Values(const ExtendedBits (&bits)[N]) {
    std::array<ExtendedValue, N> values{};
    for (std::size_t i = 0; i < N; ++i) values[i] = ValueFromBits(bits[i].signExponent, bits[i].significand);
    return values;
}
constexpr auto kOnes = Values(kPowersOfTenOnes);
constexpr auto kThirtyTwos = Values(kPowersOfTenThirtyTwos);
constexpr auto kFiveTwelves = Values(kPowersOfTenFiveTwelves);

// Scales v by 10^k (k may be negative) through at most three rounded factors,
// 10^(|k| mod 32), 10^(32·((|k| div 32) mod 16)) and 10^(512·(|k| div 512)),
// each applied to v in turn. Applying them one by one lets a tiny value
// underflow gracefully instead of faulting on a power that alone would leave
// the extended range. A power beyond the last table entry (a long fraction
// with a large negative exponent: "0.<188 zeros><4932 digits>" is about
// 1E-189 with k = -5120) is made of repeated last entries, so the value
// comes out right instead of as zero.
[[gnu::always_inline]] inline ExtendedValue ScaleByPowerOfTen(ExtendedValue v, std::int64_t k) {
    const bool divide = k < 0;
    const std::int64_t n = divide ? -k : k;
    const auto apply = [&](ExtendedValue factor) { v = divide ? v / factor : v * factor; };
    apply(kOnes[n % 32]);
    if (const std::int64_t j = (n / 32) % 16; j != 0) apply(kThirtyTwos[j]);
    std::int64_t m = n / 512;
    for (; m > 9; m -= 9) apply(kFiveTwelves[9]);
    if (m != 0) apply(kFiveTwelves[m]);
    return v;
}

// N <- 10·N + digit, each step rounded to nearest in extended precision.
// While N stays below 2^64 every step is exact in extended precision, so
// those steps run in 64-bit integers: the same value, sooner.
class DigitAccumulator {
public:
    // Takes the run of digits of s from i on; returns where the run ends.
    std::size_t AddRun(std::string_view s, std::size_t i) {
        for (; exact_ && i < s.size() && IsDigit(s[i]); ++i) {
            if (integer_ > kExactLimit) {
                exact_ = false;
                extended_ = ExtendedValue(integer_);
                break;
            }
            integer_ = integer_ * 10 + static_cast<std::uint64_t>(s[i] - '0');
        }
        for (; i < s.size() && IsDigit(s[i]); ++i) {
            // Once infinite the value stays so; x87 arithmetic on infinity
            // is slow enough to make a long paste of digits take seconds.
            if (!IsInf(extended_)) extended_ = extended_ * 10 + (s[i] - '0');
        }
        return i;
    }

    ExtendedValue Value() const { return exact_ ? ExtendedValue(integer_) : extended_; }

private:
    static constexpr std::uint64_t kExactLimit = (UINT64_MAX - 9) / 10;
    bool exact_ = true;
    std::uint64_t integer_ = 0;
    ExtendedValue extended_ = ExtendedValue();
};

[[noreturn]] void NotReal(std::string_view trimmed) {
    throw EConvertError("'" + std::string(trimmed) + "' is not a valid floating point value");
}

[[noreturn]] void NotInteger(std::string_view trimmed) {
    throw EConvertError("'" + std::string(trimmed) + "' is not a valid integer value");
}

}  // namespace

const std::string& DecimalSeparator() { return g_decimalSeparator; }

void SetDecimalSeparator(std::string_view text) {
    if (text.empty()) {
        g_decimalSeparator = ".";
        return;
    }
    g_decimalSeparator.assign(text.substr(0, std::max<std::size_t>(Utf8SequenceLength(text), 1)));
}

std::size_t Utf8SequenceLength(std::string_view text) {
    if (text.empty()) return 0;
    const auto lead = static_cast<unsigned char>(text[0]);
    const std::size_t length = lead < 0x80             ? 1
                               : (lead & 0xE0) == 0xC0 ? 2
                               : (lead & 0xF0) == 0xE0 ? 3
                               : (lead & 0xF8) == 0xF0 ? 4
                                                       : 0;
    if (length == 0 || text.size() < length) return 0;
    for (std::size_t i = 1; i < length; ++i)
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) return 0;
    return length;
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

    DigitAccumulator digits;
    const std::size_t integerStart = i;
    i = digits.AddRun(s, i);
    bool sawMantissa = i != integerStart;
    std::int64_t fractionDigits = 0;
    if (i < s.size() && s[i] == separator[0] && s.substr(i).starts_with(separator)) {
        i += separator.size();
        sawMantissa = true;
        const std::size_t fractionStart = i;
        i = digits.AddRun(s, i);
        fractionDigits = static_cast<std::int64_t>(i - fractionStart);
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
    const ExtendedValue mantissa = digits.Value();
    if (IsInf(mantissa)) NotReal(s);  // the digits alone overflowed

    const ExtendedValue value = ScaleByPowerOfTen(mantissa, exponent - fractionDigits);
    if (IsInf(value) || IsNaN(value)) NotReal(s);  // overflow, or 0 · infinity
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

namespace {

// Writes the n decimal digits of value (leading zeros kept), two at a time.
void WriteDigits(char* out, std::uint32_t value, int n) {
    static constexpr char kPairs[] =
        "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
        "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
        "8081828384858687888990919293949596979899";
    for (; n >= 2; n -= 2, value /= 100) std::memcpy(out + n - 2, kPairs + 2 * (value % 100), 2);
    if (n == 1) out[0] = static_cast<char>('0' + value);
}

// floor(log10(2^(b-1))) + 1 for the binary exponent b: the first guess of E,
// exact or one below; the caller corrects it.
int DecimalExponentGuess(ExtendedValue magnitude) {
    const int biased = BiasedExponent(magnitude);
    const int binaryExponent = biased - 16383 + 1;      // as frexp gives it
    return (((binaryExponent - 1) * 78913) >> 18) + 1;  // 78913 / 2^18 ~ log10 2
}

char* WriteUnsigned(char* out, unsigned value) {
    char reversed[12];
    int n = 0;
    do {
        reversed[n++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value != 0);
    while (n > 0) *out++ = reversed[--n];
    return out;
}

}  // namespace

ResultText::ResultText(const char* text, std::size_t size) : size_(std::min(size, kCapacity)) {
    std::memcpy(text_, text, size_);
}

ResultText FormatResult(Extended value) {
    const ExtendedValue v = value.value();
    const auto literal = [](std::string_view text) { return ResultText(text.data(), text.size()); };
    if (IsNaN(v)) return literal("NAN");
    if (IsInf(v)) return literal(v < 0 ? "-INF" : "INF");
    const ExtendedValue magnitude = Magnitude(v);
    if (BiasedExponent(magnitude) == 0) return literal("0");  // zero of either sign, subnormals

    // E with 10^(E-1) <= |v| < 10^E, found so that the scaled magnitude lies
    // in [10^17, 10^18).
    int e = DecimalExponentGuess(magnitude);
    constexpr std::int64_t kTenToThe17 = 100000000000000000;
    ExtendedValue scaled = ScaleByPowerOfTen(magnitude, 18 - e);
    while (scaled >= kTenToThe17 * 10) scaled = ScaleByPowerOfTen(magnitude, 18 - ++e);
    while (scaled < kTenToThe17) scaled = ScaleByPowerOfTen(magnitude, 18 - --e);

    std::int64_t eighteen = RoundToInt64(scaled);
    if (eighteen >= 1000000000000000000LL) {
        eighteen = RoundToInt64(ExtendedValue(eighteen) / 10);
        ++e;
    }
    std::uint64_t fifteen = static_cast<std::uint64_t>(eighteen) / 1000;
    if ((eighteen / 100) % 10 >= 5) {
        if (++fifteen == 1000000000000000ULL) {
            fifteen = 100000000000000ULL;
            ++e;
        }
    }

    char digits[15];
    WriteDigits(digits, static_cast<std::uint32_t>(fifteen / 100000000), 7);
    WriteDigits(digits + 7, static_cast<std::uint32_t>(fifteen % 100000000), 8);
    int count = 15;
    while (count > 1 && digits[count - 1] == '0') --count;
    const std::string& separator = DecimalSeparator();

    // Longest text: "-" + 15 digits + separator (4 bytes) + "E-4951" or
    // "0." + 3 zeros: well below 48 bytes.
    char buffer[48];
    char* out = buffer;
    const auto put = [&out](std::string_view text) { out = std::copy(text.begin(), text.end(), out); };
    const std::string_view all(digits, static_cast<std::size_t>(count));
    if (v < 0) *out++ = '-';
    if (e >= -3 && e <= 15) {
        if (e >= 1) {
            const auto whole = static_cast<std::size_t>(e);
            put(all.substr(0, whole));
            for (std::size_t k = all.size(); k < whole; ++k) *out++ = '0';
            if (all.size() > whole) {
                put(separator);
                put(all.substr(whole));
            }
        } else {
            *out++ = '0';
            put(separator);
            for (int k = 0; k < -e; ++k) *out++ = '0';
            put(all);
        }
    } else {
        *out++ = all[0];
        if (all.size() > 1) {
            put(separator);
            put(all.substr(1));
        }
        *out++ = 'E';
        if (e - 1 < 0) *out++ = '-';
        out = WriteUnsigned(out, static_cast<unsigned>(e - 1 < 0 ? 1 - e : e - 1));
    }
    return ResultText(buffer, static_cast<std::size_t>(out - buffer));
}

}  // namespace quillmark
