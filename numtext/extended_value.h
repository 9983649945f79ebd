// SPDX-License-Identifier: GPL-3.0-or-later
// The value inside Extended and the few unchecked operations on it that the
// checked arithmetic and the text rules share.
//
// Which value: the x87 unit's own long double where the compiler gives it
// (GCC and Clang on x86, MinGW-w64 included), the software format of
// numtext/float80.h everywhere else (MSVC, ARM, WebAssembly). Building with
// -DQUILLMARK_PORTABLE_EXTENDED=1 takes the software format on x86 too; both
// give the same bits.
#pragma once

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>

#ifndef QUILLMARK_PORTABLE_EXTENDED
#if (defined(__x86_64__) || defined(__i386__)) && defined(__GNUC__) && LDBL_MANT_DIG == 64
#define QUILLMARK_PORTABLE_EXTENDED 0
#else
#define QUILLMARK_PORTABLE_EXTENDED 1
#endif
#endif

#if QUILLMARK_PORTABLE_EXTENDED
#include "numtext/float80.h"
#endif

namespace quillmark {

// An 80-bit pattern: sign and biased exponent, then the 64-bit significand
// with its explicit integer bit. The same on both paths, so values can be
// written exactly and compared bit for bit.
//   bits of 1: {0x3FFF, 0x8000000000000000}
struct ExtendedBits {
    std::uint16_t signExponent;
    std::uint64_t significand;
    friend constexpr bool operator==(ExtendedBits, ExtendedBits) = default;
};

#if QUILLMARK_PORTABLE_EXTENDED

using ExtendedValue = Float80;

constexpr ExtendedValue ValueFromBits(std::uint16_t signExponent, std::uint64_t significand) {
    return Float80::FromBits(signExponent, significand);
}
inline ExtendedBits BitsOf(Float80 v) { return {v.SignExponent(), v.Significand()}; }
inline bool IsInf(Float80 v) { return v.IsInf(); }
inline bool IsNaN(Float80 v) { return v.IsNaN(); }
inline Float80 Magnitude(Float80 v) { return v.Abs(); }
inline int BiasedExponent(Float80 v) { return v.BiasedExponent(); }
// The nearest integer, ties to even; |v| below 2^63.
inline std::int64_t RoundToInt64(Float80 v) { return v.RoundToInt64(); }

#else

using ExtendedValue = long double;

struct X87Pattern {
    std::uint64_t significand;
    std::uint16_t signExponent;
    std::uint16_t padding[(sizeof(long double) - 10) / 2];  // 12 or 16 bytes in all
};
static_assert(sizeof(X87Pattern) == sizeof(long double));

constexpr ExtendedValue ValueFromBits(std::uint16_t signExponent, std::uint64_t significand) {
    return std::bit_cast<long double>(X87Pattern{significand, signExponent, {}});
}
inline ExtendedBits BitsOf(long double v) {
    X87Pattern pattern;
    std::memcpy(&pattern, &v, sizeof v);
    return {pattern.signExponent, pattern.significand};
}
inline bool IsInf(long double v) { return std::isinf(v); }
inline bool IsNaN(long double v) { return std::isnan(v); }
inline long double Magnitude(long double v) { return std::fabs(v); }
inline int BiasedExponent(long double v) { return BitsOf(v).signExponent & 0x7FFF; }
// The nearest integer, ties to even, by FISTP under the standard rounding
// mode. A C++ cast would truncate and switch the FPU's rounding mode twice.
inline std::int64_t RoundToInt64(long double v) {
    std::int64_t r;
    asm("fistpll %0" : "=m"(r) : "t"(v) : "st");
    return r;
}

#endif

}  // namespace quillmark
