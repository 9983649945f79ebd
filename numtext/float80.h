// SPDX-License-Identifier: GPL-3.0-or-later
// The x87 double-extended format in software, for processors and compilers
// whose long double is not it (ARM, WebAssembly, MSVC).
//
// A Float80 holds the 80-bit pattern itself: a sign, a 15-bit biased
// exponent and a 64-bit significand with an explicit integer bit, subnormals
// and signed zeros. Arithmetic behaves as the x87 unit does at 64-bit
// precision with every exception masked: each operation rounds once to
// nearest, ties to even; an overflow gives an infinity, an invalid operation
// the x87 default not-a-number, and an underflow a correctly rounded
// subnormal or zero. Nothing here throws: Extended checks the results.
//
// Everything but the logarithm and the power of two is constexpr, so a
// constant can be built at compile time from its decimal text.
//   Float80(1) / Float80(3) -> bits 3FFD AAAAAAAAAAAAAAAB (the x87 quotient)
//   Float80::FromDecimal("1.96") -> bits 3FFF FAE147AE147AE148 (as 1.96L on x87)
#pragma once

#include <bit>
#include <cmath>
#include <compare>
#include <cstdint>
#include <type_traits>

namespace quillmark {

// std::bit_cast where the library has it (emscripten's older one has not).
template <class To, class From>
constexpr To BitCast(const From& from) {
#if defined(__cpp_lib_bit_cast)
    return std::bit_cast<To>(from);
#else
    return __builtin_bit_cast(To, from);
#endif
}

// 128-bit unsigned arithmetic: unsigned __int128 where the compiler has it,
// a pair of 64-bit halves otherwise (QUILLMARK_NO_INT128 forces the pair, so
// it is compiled and tested on x86 too).
struct U128 {
    std::uint64_t hi = 0;
    std::uint64_t lo = 0;

    friend constexpr bool operator==(U128 a, U128 b) = default;
    friend constexpr bool operator<(U128 a, U128 b) { return a.hi != b.hi ? a.hi < b.hi : a.lo < b.lo; }
    friend constexpr U128 operator+(U128 a, U128 b) {
        const std::uint64_t lo = a.lo + b.lo;
        return {a.hi + b.hi + (lo < a.lo ? 1 : 0), lo};
    }
    friend constexpr U128 operator-(U128 a, U128 b) { return {a.hi - b.hi - (a.lo < b.lo ? 1 : 0), a.lo - b.lo}; }
    friend constexpr U128 operator|(U128 a, U128 b) { return {a.hi | b.hi, a.lo | b.lo}; }
    bool constexpr IsZero() const { return (hi | lo) == 0; }
};

#if defined(__SIZEOF_INT128__) && !defined(QUILLMARK_NO_INT128)
#define QUILLMARK_HAS_INT128 1
__extension__ typedef unsigned __int128 NativeU128;
constexpr NativeU128 ToNative(U128 a) { return (static_cast<NativeU128>(a.hi) << 64) | a.lo; }
constexpr U128 FromNative(NativeU128 a) { return {static_cast<std::uint64_t>(a >> 64), static_cast<std::uint64_t>(a)}; }
#endif

constexpr U128 Mul64(std::uint64_t a, std::uint64_t b) {
#ifdef QUILLMARK_HAS_INT128
    return FromNative(static_cast<NativeU128>(a) * b);
#else
    const std::uint64_t a0 = a & 0xFFFFFFFFu, a1 = a >> 32, b0 = b & 0xFFFFFFFFu, b1 = b >> 32;
    const std::uint64_t p00 = a0 * b0, p01 = a0 * b1, p10 = a1 * b0, p11 = a1 * b1;
    const std::uint64_t middle = (p00 >> 32) + (p01 & 0xFFFFFFFFu) + (p10 & 0xFFFFFFFFu);
    return {p11 + (p01 >> 32) + (p10 >> 32) + (middle >> 32), (middle << 32) | (p00 & 0xFFFFFFFFu)};
#endif
}

constexpr U128 ShiftLeft(U128 a, int n) {
    if (n == 0) return a;
    if (n >= 128) return {};
    if (n >= 64) return {a.lo << (n - 64), 0};
    return {(a.hi << n) | (a.lo >> (64 - n)), a.lo << n};
}

// Shifts right; any 1 bit shifted out is kept in bit 0 (the sticky bit).
constexpr U128 ShiftRightSticky(U128 a, int n) {
    if (n == 0) return a;
    if (n >= 128) return {0, a.IsZero() ? 0u : 1u};
    U128 r;
    std::uint64_t lost;
    if (n >= 64) {
        r = {0, n == 64 ? a.hi : a.hi >> (n - 64)};
        lost = a.lo | (n == 64 ? 0 : a.hi << (128 - n));
    } else {
        r = {a.hi >> n, (a.lo >> n) | (a.hi << (64 - n))};
        lost = a.lo << (64 - n);
    }
    if (lost != 0) r.lo |= 1;
    return r;
}

constexpr int LeadingZeros(U128 a) { return a.hi != 0 ? std::countl_zero(a.hi) : 64 + std::countl_zero(a.lo); }

// (hi·2^64 + lo) / d for hi < d: the 64-bit quotient and the remainder.
constexpr std::uint64_t Divide128By64(std::uint64_t hi, std::uint64_t lo, std::uint64_t d, std::uint64_t& remainder) {
#ifdef QUILLMARK_HAS_INT128
    const NativeU128 n = ToNative({hi, lo});
    remainder = static_cast<std::uint64_t>(n % d);
    return static_cast<std::uint64_t>(n / d);
#else
    std::uint64_t q = 0;
    for (int i = 0; i < 64; ++i) {
        const bool carry = (hi >> 63) != 0;
        hi = (hi << 1) | (lo >> 63);
        lo <<= 1;
        q <<= 1;
        if (carry || hi >= d) {
            hi -= d;
            q |= 1;
        }
    }
    remainder = hi;
    return q;
#endif
}

// a / d with a quotient of up to 128 bits.
constexpr U128 Divide(U128 a, std::uint64_t d, std::uint64_t& remainder) {
    const std::uint64_t qh = a.hi / d;
    const std::uint64_t ql = Divide128By64(a.hi % d, a.lo, d, remainder);
    return {qh, ql};
}

class Float80 {
public:
    static constexpr int kBias = 16383;
    static constexpr std::uint16_t kMaxExponent = 0x7FFF;

    constexpr Float80() = default;
    constexpr Float80(int v) : Float80(static_cast<long long>(v)) {}   // NOLINT: exact, like a long double
    constexpr Float80(long v) : Float80(static_cast<long long>(v)) {}  // NOLINT
    constexpr Float80(long long v)
        : Float80(FromInteger(v < 0, v < 0 ? 0 - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v))) {
    }                                                                            // NOLINT
    constexpr Float80(unsigned long v) : Float80(FromInteger(false, v)) {}       // NOLINT
    constexpr Float80(unsigned long long v) : Float80(FromInteger(false, v)) {}  // NOLINT
    constexpr Float80(float v);                                                  // NOLINT: exact

    // The pattern: sign and exponent as the upper 16 bits, then the significand.
    static constexpr Float80 FromBits(std::uint16_t signExponent, std::uint64_t significand) {
        Float80 f;
        f.se_ = signExponent;
        f.sig_ = significand;
        return f;
    }
    constexpr std::uint16_t SignExponent() const { return se_; }
    constexpr std::uint64_t Significand() const { return sig_; }

    // A short decimal constant ("0.3989423", "1.96", "1e3") rounded once to
    // the nearest value, as a C++ long double literal is on x87: at most 19
    // significant digits and a power of ten within 10^-27..10^19. Anything
    // else is refused (a compile error where the call is constant).
    static constexpr Float80 FromDecimal(const char* text);

    static constexpr Float80 Infinity(bool negative) { return FromBits(Sign(negative) | kMaxExponent, 1ull << 63); }
    static constexpr Float80 DefaultNaN() { return FromBits(0xFFFF, 0xC000000000000000ull); }
    static constexpr Float80 SmallestNormal() { return FromBits(1, 1ull << 63); }
    static constexpr Float80 Largest() { return FromBits(0x7FFE, ~0ull); }

    constexpr bool SignBit() const { return (se_ & 0x8000) != 0; }
    constexpr int BiasedExponent() const { return se_ & 0x7FFF; }
    constexpr bool IsNaN() const { return BiasedExponent() == kMaxExponent && (sig_ << 1) != 0; }
    constexpr bool IsInf() const { return BiasedExponent() == kMaxExponent && (sig_ << 1) == 0; }
    constexpr bool IsZero() const { return sig_ == 0 && BiasedExponent() != kMaxExponent; }
    constexpr Float80 Abs() const { return FromBits(se_ & 0x7FFF, sig_); }
    constexpr Float80 operator-() const { return FromBits(se_ ^ 0x8000, sig_); }

    friend constexpr Float80 operator+(Float80 a, Float80 b) { return Add(a, b, false); }
    friend constexpr Float80 operator-(Float80 a, Float80 b) { return Add(a, b, true); }
    friend constexpr Float80 operator*(Float80 a, Float80 b);
    friend constexpr Float80 operator/(Float80 a, Float80 b);
    friend constexpr bool operator==(Float80 a, Float80 b) {
        return Compare(a, b) == std::partial_ordering::equivalent;
    }
    friend constexpr std::partial_ordering operator<=>(Float80 a, Float80 b) { return Compare(a, b); }

    // Rounds a value m · 2^exponent (m not zero; bit 0 may carry the sticky
    // bit of lower bits already dropped) once to the format.
    static constexpr Float80 Round(bool negative, int exponent, U128 m);

    // The nearest integer, ties to even (as FISTP); |v| must be below 2^63.
    constexpr std::int64_t RoundToInt64() const;
    // The nearest integral value, ties to even (as FRNDINT).
    constexpr Float80 RoundToIntegral() const;
    // v · 2^n, rounded once when the result is subnormal (as FSCALE).
    constexpr Float80 Scale(int n) const;
    // The correctly rounded square root (as FSQRT).
    constexpr Float80 Sqrt() const;
    // The nearest binary32 / binary64 values, ties to even; infinite beyond
    // their range.
    constexpr float ToFloat() const;
    constexpr double ToDouble() const;

private:
    static constexpr std::uint16_t Sign(bool negative) { return negative ? 0x8000 : 0; }
    static constexpr Float80 FromInteger(bool negative, std::uint64_t magnitude) {
        if (magnitude == 0) return FromBits(Sign(negative), 0);
        const int shift = std::countl_zero(magnitude);
        return FromBits(Sign(negative) | static_cast<std::uint16_t>(kBias + 63 - shift), magnitude << shift);
    }
    // The value as significand · 2^exponent, with a subnormal's exponent as
    // the smallest normal's.
    constexpr int Exponent() const { return (BiasedExponent() == 0 ? 1 : BiasedExponent()) - kBias - 63; }
    // As Exponent(), with the significand shifted until its top bit is set.
    constexpr std::uint64_t Normalized(int& exponent) const {
        const int shift = std::countl_zero(sig_);
        exponent = Exponent() - shift;
        return sig_ << shift;
    }
    constexpr std::int64_t ToBinary(int precision, int minExponent, int maxExponent, int& exponentOut) const;
    static constexpr Float80 Add(Float80 a, Float80 b, bool subtract);
    static constexpr std::partial_ordering Compare(Float80 a, Float80 b);

    std::uint64_t sig_ = 0;
    std::uint16_t se_ = 0;
};

constexpr Float80 Float80::Round(bool negative, int exponent, U128 m) {
    const int shift = LeadingZeros(m);
    m = ShiftLeft(m, shift);
    // The value is now (m / 2^127) · 2^(exponent - shift + 127).
    int biased = exponent - shift + 127 + kBias;
    const bool subnormal = biased <= 0;
    if (subnormal) {
        m = ShiftRightSticky(m, 1 - biased);
        biased = 1;
    }
    std::uint64_t sig = m.hi;
    const bool half = (m.lo >> 63) != 0;
    const bool rest = (m.lo << 1) != 0;
    if (half && (rest || (sig & 1) != 0)) {
        if (++sig == 0) {
            sig = 1ull << 63;
            ++biased;
        }
    }
    if (subnormal && (sig >> 63) == 0) biased = 0;
    if (biased >= kMaxExponent) return Infinity(negative);
    return FromBits(Sign(negative) | static_cast<std::uint16_t>(biased), sig);
}

constexpr Float80::Float80(float v) {
    const std::uint32_t bits = BitCast<std::uint32_t>(v);
    const bool negative = (bits >> 31) != 0;
    const int e = static_cast<int>((bits >> 23) & 0xFF);
    const std::uint32_t fraction = bits & 0x7FFFFF;
    if (e == 0xFF) {
        *this = fraction == 0 ? Infinity(negative)
                              : FromBits(Sign(negative) | kMaxExponent,
                                         0xC000000000000000ull | (static_cast<std::uint64_t>(fraction) << 40));
    } else if (e == 0 && fraction == 0) {
        *this = FromBits(Sign(negative), 0);
    } else {
        const std::uint64_t m = e == 0 ? fraction : (fraction | 0x800000u);
        *this = Round(negative, (e == 0 ? 1 : e) - 127 - 23, {0, m});
    }
}

constexpr std::partial_ordering Float80::Compare(Float80 a, Float80 b) {
    if (a.IsNaN() || b.IsNaN()) return std::partial_ordering::unordered;
    if (a.IsZero() && b.IsZero()) return std::partial_ordering::equivalent;
    if (a.SignBit() != b.SignBit()) return a.SignBit() ? std::partial_ordering::less : std::partial_ordering::greater;
    // Same sign: the magnitudes order as their (exponent, significand) pairs.
    const auto key = [](Float80 f) { return U128{static_cast<std::uint64_t>(f.BiasedExponent()), f.sig_}; };
    const U128 ka = key(a), kb = key(b);
    if (ka == kb) return std::partial_ordering::equivalent;
    const bool aBelow = ka < kb;
    return aBelow != a.SignBit() ? std::partial_ordering::less : std::partial_ordering::greater;
}

constexpr Float80 Float80::Add(Float80 a, Float80 b, bool subtract) {
    if (subtract) b = -b;
    if (a.IsNaN() || b.IsNaN()) return DefaultNaN();
    if (a.IsInf() || b.IsInf()) {
        if (a.IsInf() && b.IsInf() && a.SignBit() != b.SignBit()) return DefaultNaN();
        return a.IsInf() ? a : b;
    }
    if (b.IsZero()) return a.IsZero() ? FromBits(Sign(a.SignBit() && b.SignBit()), 0) : a;
    if (a.IsZero()) return b;
    // Order by magnitude: |a| >= |b|.
    if (U128{static_cast<std::uint64_t>(a.BiasedExponent()), a.sig_} <
        U128{static_cast<std::uint64_t>(b.BiasedExponent()), b.sig_}) {
        const Float80 t = a;
        a = b;
        b = t;
    }
    // 62 guard bits below each significand leave room for the carry.
    const U128 ma = ShiftLeft({0, a.sig_}, 62);
    const U128 mb = ShiftRightSticky(ShiftLeft({0, b.sig_}, 62), a.Exponent() - b.Exponent());
    const int exponent = a.Exponent() - 62;
    if (a.SignBit() == b.SignBit()) return Round(a.SignBit(), exponent, ma + mb);
    const U128 difference = ma - mb;
    if (difference.IsZero()) return Float80();  // x - x is +0 when rounding to nearest
    return Round(a.SignBit(), exponent, difference);
}

constexpr Float80 operator*(Float80 a, Float80 b) {
    const bool negative = a.SignBit() != b.SignBit();
    if (a.IsNaN() || b.IsNaN()) return Float80::DefaultNaN();
    if (a.IsInf() || b.IsInf()) {
        if (a.IsZero() || b.IsZero()) return Float80::DefaultNaN();
        return Float80::Infinity(negative);
    }
    if (a.IsZero() || b.IsZero()) return Float80::FromBits(Float80::Sign(negative), 0);
    return Float80::Round(negative, a.Exponent() + b.Exponent(), Mul64(a.sig_, b.sig_));
}

constexpr Float80 operator/(Float80 a, Float80 b) {
    const bool negative = a.SignBit() != b.SignBit();
    if (a.IsNaN() || b.IsNaN()) return Float80::DefaultNaN();
    if (a.IsInf()) return b.IsInf() ? Float80::DefaultNaN() : Float80::Infinity(negative);
    if (b.IsInf()) return Float80::FromBits(Float80::Sign(negative), 0);
    if (b.IsZero()) return a.IsZero() ? Float80::DefaultNaN() : Float80::Infinity(negative);
    if (a.IsZero()) return Float80::FromBits(Float80::Sign(negative), 0);
    int ea = 0, eb = 0;
    const std::uint64_t sa = a.Normalized(ea), sb = b.Normalized(eb);
    // sa · 2^64 / sb lies in (2^63, 2^65); two more quotient bits and the
    // remainder's sticky bit decide the rounding.
    std::uint64_t remainder = 0;
    const U128 q1 = Divide({sa, 0}, sb, remainder);
    const U128 q2 = Divide({remainder >> 62, remainder << 2}, sb, remainder);
    U128 q = ShiftLeft(q1, 2) | q2;
    if (remainder != 0) q.lo |= 1;
    return Float80::Round(negative, ea - eb - 66, q);
}

constexpr Float80 Float80::Sqrt() const {
    if (IsNaN() || IsZero()) return *this;  // sqrt(-0) is -0
    if (SignBit()) return DefaultNaN();
    if (IsInf()) return *this;
    int e = 0;
    const std::uint64_t s = Normalized(e);
    // m = s · 2^k with e - k even; its integer root has 64 bits.
    const int k = (e % 2 == 0) ? 64 : 63;
    const U128 m = ShiftLeft({0, s}, k);
    std::uint64_t root = 0;
    if (std::is_constant_evaluated()) {
        for (int bit = 63; bit >= 0; --bit) {
            const std::uint64_t trial = root | (1ull << bit);
            if (!(m < Mul64(trial, trial))) root = trial;
        }
    } else {
        // A double estimate within a few thousand, one Newton step, then the
        // exact floor by comparison.
        const double estimate = std::sqrt(static_cast<double>(m.hi) * 18446744073709551616.0);
        root = estimate >= 18446744073709551615.0 ? ~0ull : static_cast<std::uint64_t>(estimate);
        std::uint64_t unused = 0;
        const U128 quotient = Divide(m, root, unused);
        const U128 sum = quotient + U128{0, root};
        root = (sum.hi << 63) | (sum.lo >> 1);
        while (m < Mul64(root, root)) --root;
        while (root != ~0ull && !(m < Mul64(root + 1, root + 1))) ++root;
    }
    // Never a tie: round up when m - root² exceeds root.
    const U128 remainder = m - Mul64(root, root);
    if (U128{0, root} < remainder) ++root;
    return FromBits(static_cast<std::uint16_t>((e - k) / 2 + 63 + kBias), root);
}

constexpr std::int64_t Float80::RoundToInt64() const {
    if (IsZero()) return 0;
    int e = 0;
    const std::uint64_t s = Normalized(e);
    std::uint64_t magnitude = 0;
    if (e >= 0) {
        magnitude = s << e;
    } else if (e >= -65) {
        const U128 m = ShiftRightSticky({s, 0}, -e);  // integer part in hi, fraction below
        magnitude = m.hi;
        const bool half = (m.lo >> 63) != 0;
        if (half && ((m.lo << 1) != 0 || (magnitude & 1) != 0)) ++magnitude;
    }
    return SignBit() ? -static_cast<std::int64_t>(magnitude) : static_cast<std::int64_t>(magnitude);
}

constexpr Float80 Float80::RoundToIntegral() const {
    if (IsNaN() || IsInf() || IsZero()) return *this;
    if (Exponent() >= 0) return *this;
    int e = 0;
    const std::uint64_t s = Normalized(e);
    if (e < -65) return FromBits(Sign(SignBit()), 0);
    const U128 m = ShiftRightSticky({s, 0}, -e);  // integer part in hi, fraction below
    std::uint64_t integer = m.hi;
    const bool half = (m.lo >> 63) != 0;
    if (half && ((m.lo << 1) != 0 || (integer & 1) != 0)) ++integer;
    if (integer == 0) return FromBits(Sign(SignBit()), 0);
    return FromInteger(SignBit(), integer);
}

constexpr Float80 Float80::Scale(int n) const {
    if (IsNaN() || IsInf() || IsZero()) return *this;
    if (n > 40000) n = 40000;
    if (n < -40000) n = -40000;
    return Round(SignBit(), Exponent() + n, {0, sig_});
}

// Rounds to a binary format of `precision` bits with normal exponents
// minExponent..maxExponent: returns the significand (integer bit included;
// 0 for zero) and its exponent of the integer bit, or -1 for an overflow.
constexpr std::int64_t Float80::ToBinary(int precision, int minExponent, int maxExponent, int& exponentOut) const {
    int e = 0;
    const std::uint64_t s = Normalized(e);
    int top = e + 63;  // the exponent of the leading bit
    int drop = 64 - precision;
    if (top < minExponent) drop += minExponent - top;
    if (drop > 65) return 0;
    const U128 m = ShiftRightSticky({s, 0}, drop);  // kept bits in hi, the rest below
    std::uint64_t kept = m.hi;
    const bool half = (m.lo >> 63) != 0;
    if (half && ((m.lo << 1) != 0 || (kept & 1) != 0)) ++kept;
    if (top < minExponent) top = minExponent;
    if (kept >> precision) {
        kept >>= 1;
        ++top;
    }
    if (top > maxExponent) return -1;
    exponentOut = top;
    return static_cast<std::int64_t>(kept);
}

constexpr float Float80::ToFloat() const {
    const std::uint32_t sign = SignBit() ? 0x80000000u : 0;
    if (IsNaN()) return BitCast<float>(sign | 0x7FC00000u | static_cast<std::uint32_t>((sig_ << 2) >> 41));
    if (IsInf()) return BitCast<float>(sign | 0x7F800000u);
    if (IsZero()) return BitCast<float>(sign);
    int top = 0;
    const std::int64_t kept = ToBinary(24, -126, 127, top);
    if (kept < 0) return BitCast<float>(sign | 0x7F800000u);
    if (kept == 0) return BitCast<float>(sign);
    const auto k = static_cast<std::uint32_t>(kept);
    const std::uint32_t biased = (k >> 23) != 0 ? static_cast<std::uint32_t>(top + 127) : 0;
    return BitCast<float>(sign | (biased << 23) | (k & 0x7FFFFFu));
}

constexpr double Float80::ToDouble() const {
    const std::uint64_t sign = SignBit() ? 1ull << 63 : 0;
    if (IsNaN()) return BitCast<double>(sign | 0x7FF8000000000000ull | ((sig_ << 2) >> 12));
    if (IsInf()) return BitCast<double>(sign | 0x7FF0000000000000ull);
    if (IsZero()) return BitCast<double>(sign);
    int top = 0;
    const std::int64_t kept = ToBinary(53, -1022, 1023, top);
    if (kept < 0) return BitCast<double>(sign | 0x7FF0000000000000ull);
    if (kept == 0) return BitCast<double>(sign);
    const auto k = static_cast<std::uint64_t>(kept);
    const std::uint64_t biased = (k >> 52) != 0 ? static_cast<std::uint64_t>(top + 1023) : 0;
    return BitCast<double>(sign | (biased << 52) | (k & 0xFFFFFFFFFFFFFull));
}

constexpr Float80 Float80::FromDecimal(const char* text) {
    std::uint64_t digits = 0;
    int significant = 0;
    int power = 0;
    bool fraction = false;
    const char* p = text;
    for (; *p != '\0' && *p != 'e' && *p != 'E'; ++p) {
        if (*p == '.') {
            if (fraction) throw "two decimal points";
            fraction = true;
            continue;
        }
        if (*p < '0' || *p > '9') throw "not a decimal constant";
        if (significant > 0 || *p != '0') ++significant;
        if (significant > 19) {
            // Zeros past the 19th digit scale instead of adding a digit.
            if (*p != '0') throw "more than 19 significant digits";
            if (!fraction) ++power;
            continue;
        }
        digits = digits * 10 + static_cast<std::uint64_t>(*p - '0');
        if (fraction) --power;
    }
    if (*p != '\0') {
        bool negative = false;
        ++p;
        if (*p == '+' || *p == '-') negative = *p++ == '-';
        int exponent = 0;
        for (; *p != '\0'; ++p) {
            if (*p < '0' || *p > '9' || exponent > 1000) throw "not a decimal exponent";
            exponent = exponent * 10 + (*p - '0');
        }
        power += negative ? -exponent : exponent;
    }
    if (power < -27 || power > 19) throw "power of ten out of reach";
    U128 scale{0, 1};
    for (int i = 0; i < (power < 0 ? -power : power); ++i)
        scale = ShiftLeft(Mul64(scale.hi, 10), 64) + Mul64(scale.lo, 10);
    if (digits == 0) return Float80();
    // 10^27 is exact in 64 bits of significand, so a quotient of two exact
    // values or one exact product is the only rounding.
    if (power >= 0) {
        const U128 high = Mul64(digits, scale.hi);
        const U128 product = ShiftLeft(high, 64) + Mul64(digits, scale.lo);
        return Round(false, 0, product);
    }
    return Float80(digits) / Round(false, 0, scale);
}

// y · log2(x), rounded once (as FYL2X): x > 0 and y finite.
Float80 Log2Times(Float80 y, Float80 x);
// 2^f - 1 for |f| <= 1, rounded once (as F2XM1).
Float80 TwoToThePowerMinusOne(Float80 f);

}  // namespace quillmark
