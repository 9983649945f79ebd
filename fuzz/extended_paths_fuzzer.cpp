// SPDX-License-Identifier: GPL-3.0-or-later
// The software Extended against the x87 unit on fuzzed operands: + − × ÷,
// Sqrt and the conversions to single and double must give the same bits or
// the same fault; Ln and Exp may differ by one ulp at most. The input is an
// operation selector and two 80-bit patterns. How often Ln and Exp differ is
// printed every 2^20 runs and at the end.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "tests/differential/both_paths.h"

namespace {

using differential::Bits;
using differential::Operation;

struct Figures {
    std::uint64_t compared = 0;
    std::uint64_t differing = 0;
    std::uint64_t largest = 0;
};
Figures g_ln, g_exp;

void Report() {
    std::printf(
        "Ln: %llu compared, %llu differ by 1 ulp (largest %llu); Exp: %llu compared, %llu differ (largest %llu)\n",
        static_cast<unsigned long long>(g_ln.compared), static_cast<unsigned long long>(g_ln.differing),
        static_cast<unsigned long long>(g_ln.largest), static_cast<unsigned long long>(g_exp.compared),
        static_cast<unsigned long long>(g_exp.differing), static_cast<unsigned long long>(g_exp.largest));
    std::fflush(stdout);
}

Bits Take(const std::uint8_t* data) {
    Bits b;
    std::memcpy(&b.significand, data, 8);
    std::memcpy(&b.signExponent, data + 8, 2);
    return b;
}

[[noreturn]] void Mismatch(const char* what, Bits a, Bits b) {
    std::fprintf(stderr, "%s differs for %04X:%016llX, %04X:%016llX\n", what, a.signExponent,
                 static_cast<unsigned long long>(a.significand), b.signExponent,
                 static_cast<unsigned long long>(b.significand));
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool registered = (std::atexit(Report), true);
    (void)registered;
    if (size < 21) return 0;
    // Patterns whose exponent is all ones (infinities, not-a-numbers) and
    // unnormal patterns never arise from the program's inputs.
    Bits a = Take(data + 1), b = Take(data + 11);
    for (Bits* x : {&a, &b}) {
        if ((x->signExponent & 0x7FFF) == 0x7FFF) x->signExponent &= 0xFFFE;
        if ((x->signExponent & 0x7FFF) != 0)
            x->significand |= 1ull << 63;
        else
            x->significand &= ~(1ull << 63);
    }
    const auto operation = static_cast<Operation>(data[0] % 7);
    const auto expected = x87::Apply(operation, a, b);
    const auto got = portable::Apply(operation, a, b);
    if (operation == Operation::Ln || operation == Operation::Exp) {
        if (got.fault != expected.fault) Mismatch("a fault of Ln or Exp", a, b);
        Figures& f = operation == Operation::Ln ? g_ln : g_exp;
        if (got.fault.empty()) {
            const std::uint64_t ulps = UlpsApart(got.bits, expected.bits);
            if (ulps > 1)
                Mismatch(operation == Operation::Ln ? "Ln by more than 1 ulp" : "Exp by more than 1 ulp", a, b);
            ++f.compared;
            if (ulps != 0) ++f.differing;
            if (ulps > f.largest) f.largest = ulps;
        }
        if (((g_ln.compared + g_exp.compared) & 0xFFFFF) == 0) Report();
    } else if (got != expected) {
        Mismatch("an operation", a, b);
    }
    if (portable::ToSingle(a) != x87::ToSingle(a)) Mismatch("ToSingle", a, b);
    if (portable::ToDouble(a) != x87::ToDouble(a)) Mismatch("ToDouble", a, b);
    return 0;
}
