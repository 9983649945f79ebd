// SPDX-License-Identifier: GPL-3.0-or-later
#include "numtext/float80.h"

namespace quillmark {
namespace {

// A value m · 2^exponent with a 128-bit significand (top bit set, or m = 0
// for zero), for the logarithm and the power of two: about 125 correct bits
// after a few dozen steps, so the one final rounding to 64 bits is the
// correct one unless the exact value lies within 2^-120 of a tie.
struct Wide {
    bool negative = false;
    int exponent = 0;
    U128 m;

    bool IsZero() const { return m.IsZero(); }
};

Wide Normalize(bool negative, int exponent, U128 m) {
    if (m.IsZero()) return {};
    const int shift = LeadingZeros(m);
    return {negative, exponent - shift, ShiftLeft(m, shift)};
}

Wide FromFloat80(Float80 f) {
    if (f.IsZero()) return {};
    const int biased = f.BiasedExponent();
    return Normalize(f.SignBit(), (biased == 0 ? 1 : biased) - Float80::kBias - 63, {0, f.Significand()});
}

Wide FromInteger(std::int64_t v) {
    const std::uint64_t magnitude = v < 0 ? 0 - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
    return Normalize(v < 0, 0, {0, magnitude});
}

// The upper 128 bits of the 256-bit product.
U128 MultiplyHigh(U128 a, U128 b) {
    const U128 p0 = Mul64(a.lo, b.lo), p1 = Mul64(a.lo, b.hi), p2 = Mul64(a.hi, b.lo), p3 = Mul64(a.hi, b.hi);
    const U128 middle = U128{0, p0.hi} + U128{0, p1.lo} + U128{0, p2.lo};
    return p3 + U128{0, p1.hi} + U128{0, p2.hi} + U128{0, middle.hi};
}

Wide operator*(Wide a, Wide b) {
    if (a.IsZero() || b.IsZero()) return {};
    return Normalize(a.negative != b.negative, a.exponent + b.exponent + 128, MultiplyHigh(a.m, b.m));
}

Wide operator+(Wide a, Wide b) {
    if (a.IsZero()) return b;
    if (b.IsZero()) return a;
    if (a.exponent < b.exponent || (a.exponent == b.exponent && a.m < b.m)) {
        const Wide t = a;
        a = b;
        b = t;
    }
    // One bit of headroom for a carry.
    const U128 ma = ShiftRightSticky(a.m, 1);
    const U128 mb = ShiftRightSticky(b.m, 1 + (a.exponent - b.exponent));
    if (a.negative == b.negative) return Normalize(a.negative, a.exponent + 1, ma + mb);
    return Normalize(a.negative, a.exponent + 1, ma - mb);
}

Wide operator-(Wide a) {
    a.negative = !a.negative;
    return a;
}

Wide operator-(Wide a, Wide b) { return a + -b; }

// a / k for a small k, with the bits below the quotient carried on.
Wide DivideSmall(Wide a, std::uint64_t k) {
    if (a.IsZero()) return {};
    std::uint64_t remainder = 0;
    const U128 q = Divide(a.m, k, remainder);
    const int shift = LeadingZeros(q);
    std::uint64_t unused = 0;
    const std::uint64_t below = Divide128By64(0, remainder << shift, k, unused);
    return {a.negative, a.exponent - shift, ShiftLeft(q, shift) | U128{0, below}};
}

// a / b by restoring division, one quotient bit a step.
Wide operator/(Wide a, Wide b) {
    if (a.IsZero()) return {};
    U128 remainder = a.m;
    U128 q;
    bool carry = false;
    for (int bit = 127; bit >= 0; --bit) {
        if (carry || !(remainder < b.m)) {
            remainder = remainder - b.m;
            q = q | ShiftLeft({0, 1}, bit);
        }
        carry = (remainder.hi >> 63) != 0;
        remainder = ShiftLeft(remainder, 1);
    }
    return Normalize(a.negative != b.negative, a.exponent - b.exponent - 127, q);
}

Float80 ToFloat80(Wide w) {
    if (w.IsZero()) return Float80();
    return Float80::Round(w.negative, w.exponent, w.m);
}

const Wide kOne = FromInteger(1);
const Wide kLn2 = {false, -128, {0xB17217F7D1CF79ABull, 0xC9E3B39803F2F6AFull}};
const Wide kLog2E = {false, -127, {0xB8AA3B295C17F0BBull, 0xBE87FED0691D3E88ull}};

// ln(m) for m in (√½, √2]: 2·atanh(s) with s = (m - 1)/(m + 1), |s| < 0.172.
// 26 terms of the series take s^52/53 below 2^-128 of s.
Wide LnNearOne(Wide m) {
    const Wide s = (m - kOne) / (m + kOne);
    if (s.IsZero()) return {};
    const Wide s2 = s * s;
    constexpr int kTerms = 26;
    Wide sum = DivideSmall(kOne, 2 * kTerms + 1);
    for (int k = kTerms - 1; k >= 0; --k) sum = sum * s2 + DivideSmall(kOne, 2 * static_cast<std::uint64_t>(k) + 1);
    Wide ln = s * sum;
    ++ln.exponent;
    return ln;
}

}  // namespace

Float80 Log2Times(Float80 y, Float80 x) {
    if (x.IsNaN() || y.IsNaN() || x.SignBit() || x.IsZero()) {
        if (!x.IsNaN() && !y.IsNaN() && x.IsZero() && !y.IsZero()) return Float80::Infinity(!y.SignBit());
        return Float80::DefaultNaN();
    }
    if (x.IsInf()) return y.IsZero() ? Float80::DefaultNaN() : Float80::Infinity(y.SignBit());
    // x = m · 2^e with m in (√½, √2].
    const Wide w = FromFloat80(x);
    int e = w.exponent + 127;
    Wide m{false, -127, w.m};
    if (!(U128{0xB504F333F9DE6484ull, 0x597D89B3754ABE9Full} < w.m)) {
        // m <= √2 already
    } else {
        m.exponent = -128;
        ++e;
    }
    const Wide log2x = FromInteger(e) + LnNearOne(m) * kLog2E;
    return ToFloat80(FromFloat80(y) * log2x);
}

Float80 TwoToThePowerMinusOne(Float80 f) {
    if (f.IsZero() || f.IsNaN()) return f;
    // e^g - 1 for g = f·ln 2, |g| <= 0.694: g(1 + g/2(1 + g/3(1 + ...))),
    // 30 terms take the last below 2^-128 of g.
    const Wide g = FromFloat80(f) * kLn2;
    Wide t = kOne;
    for (std::uint64_t k = 30; k >= 2; --k) t = kOne + DivideSmall(t * g, k);
    return ToFloat80(g * t);
}

}  // namespace quillmark
