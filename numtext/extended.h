// SPDX-License-Identifier: GPL-3.0-or-later
// Checked x87 extended arithmetic.
//
// Extended wraps the 80-bit x87 value: long double on x86 with GCC or Clang,
// the same format in software elsewhere (numtext/float80.h). Every operator
// and function rounds to nearest, ties to even, and raises the fault of the
// condition it meets instead of producing an infinity or a not-a-number:
//
//   a / b   EInvalidOp when both are zero, EZeroDivide when only b is zero
//   a ± b, a * b, a / b, Exp   EOverflow beyond the extended range
//   Sqrt(x) EInvalidOp for x < 0 (Sqrt(-0) is -0)
//   Ln(x)   EZeroDivide for x = 0, EInvalidOp for x < 0
//
// Underflow is silent: a result below the normal range becomes subnormal or
// zero. Comparisons, Abs and negation never fault. Faults are detected from
// the operands and the result, never from the FPU's sticky flags, so there is
// no state to reset after one.
//
//   Ln(Extended(1) / 0)  -> throws EZeroDivide
//   Sqrt(Extended(2))    -> 1.41421356237309504880 (nearest extended)
#pragma once

#include <compare>
#include <cstdint>

#include "numtext/faults.h"

#include "numtext/extended_value.h"

#if defined(__FAST_MATH__)
#error "Quillmark must not be built with -ffast-math: it changes shown digits."
#endif

namespace quillmark {

using Single = float;

class Extended {
public:
    constexpr Extended() = default;
    // No double constructor on purpose: a constant written 1.96 would enter as
    // the double nearest 1.96, not the extended one. Write 1.96_ext.
    constexpr Extended(ExtendedValue v) : v_(v) {}                             // NOLINT: implicit by design
    constexpr Extended(Single v) : v_(v) {}                                    // NOLINT
    constexpr Extended(int v) : v_(v) {}                                       // NOLINT
    constexpr Extended(std::int64_t v) : v_(static_cast<ExtendedValue>(v)) {}  // exact: 64-bit significand

    constexpr ExtendedValue value() const { return v_; }

    friend Extended operator+(Extended a, Extended b);
    friend Extended operator-(Extended a, Extended b);
    friend Extended operator*(Extended a, Extended b);
    friend Extended operator/(Extended a, Extended b);
    friend constexpr Extended operator-(Extended a) { return Extended(-a.v_); }

    Extended& operator+=(Extended b) { return *this = *this + b; }
    Extended& operator-=(Extended b) { return *this = *this - b; }
    Extended& operator*=(Extended b) { return *this = *this * b; }
    Extended& operator/=(Extended b) { return *this = *this / b; }

    friend constexpr bool operator==(Extended a, Extended b) { return a.v_ == b.v_; }
    friend constexpr std::partial_ordering operator<=>(Extended a, Extended b) { return a.v_ <=> b.v_; }

private:
    ExtendedValue v_ = ExtendedValue();
};

// A constant of the calculations, written 1.96_ext: the extended value
// nearest to its decimal text on either path (on the software path at most
// 19 significant digits, within 10^-27..10^19).
#if QUILLMARK_PORTABLE_EXTENDED
consteval Extended operator""_ext(const char* text) { return Extended(Float80::FromDecimal(text)); }
#else
constexpr Extended operator""_ext(long double v) { return Extended(v); }
#endif

// The 80-bit pattern: sign and biased exponent, then the 64-bit significand
// with its explicit integer bit. The same on both paths, so values can be
// written exactly and compared bit for bit.
//   Bits(Extended(1)) -> {0x3FFF, 0x8000000000000000}
inline ExtendedBits Bits(Extended x) { return BitsOf(x.value()); }
constexpr Extended FromBits(ExtendedBits bits) { return ValueFromBits(bits.signExponent, bits.significand); }

Extended Sqrt(Extended x);
Extended Ln(Extended x);   // ln 2 · log2(x), as the x87 FYL2X instruction gives it
Extended Exp(Extended x);  // 2^(x · log2 e), split into integer and fraction (F2XM1)
constexpr Extended Abs(Extended x) { return x < Extended(0) ? -x : x; }

// Rounds once to the nearest binary32 value, ties to even. Throws EOverflow
// when the rounded magnitude would exceed FLT_MAX; tiny values go subnormal
// or to a signed zero without a fault.
//   ToSingle(0.1_ext) -> 0.100000001490116119384765625f
Single ToSingle(Extended x);

// The nearest double, ties to even; never faults (beyond the double range it
// is an infinity, which callers of double-precision values treat as
// undefined). For values computed beside the calculator's own, in double precision.
//   ToDouble(ReadRealText("0.1")) -> 0.1 (the double nearest 0.1)
double ToDouble(Extended x);

}  // namespace quillmark
