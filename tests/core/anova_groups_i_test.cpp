// SPDX-License-Identifier: GPL-3.0-or-later
#include "calculators/anova_groups_i.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "core_test_support.h"

namespace quillmark {
namespace {

// The mode chosen by the table's column.
AnovaMultipleGroups1Results Compute(const char* mmax, const char* mmin, const char* s, std::int32_t k,
                                    Variability pattern) {
    // The texts are read into Single first, so the rounding of typed values is part of what the
    // expected digits show.
    const Single high = ReadSingle(mmax);
    const Single low = ReadSingle(mmin);
    const Single sd = ReadSingle(s);
    // Each pattern has its own input type with the same four values, and the overload chosen by
    // that type selects the formula.
    switch (pattern) {
    case Variability::Minimum:
        return ComputeAnovaMultipleGroups1(AnovaMultipleGroups1MinimumInputs{high, low, sd, k});
    case Variability::Intermediate:
        return ComputeAnovaMultipleGroups1(AnovaMultipleGroups1IntermediateInputs{high, low, sd, k});
    case Variability::Maximum:
        return ComputeAnovaMultipleGroups1(AnovaMultipleGroups1MaximumInputs{high, low, sd, k});
    }
    // Reached only for a value outside the three enumerators; it gives the function a return on
    // that path too.
    return {};
}

constexpr Variability kMin = Variability::Minimum;
constexpr Variability kMid = Variability::Intermediate;
constexpr Variability kMax = Variability::Maximum;

TEST(AnovaGroupsITest, EffectSizes) {
    struct Case {
        const char* name;
        const char* mmax;
        const char* mmin;
        const char* s;
        std::int32_t k;
        Variability pattern;
        const char* f;
        const char* d;
    };
    // For means 12 and 10 and s = 4, d is 0.5. With k = 4, minimum gives 0.5 · √(1/8) = 0.1768,
    // intermediate 0.25 · √(5/9) = 0.1863, and maximum d / 2 = 0.25. An odd k changes the maximum:
    // for 5 it is √24 · 0.5 / 10 = 0.2449. The large sizes are chosen just past a limit: 46341
    // squared is 2147488281, above the 32-bit maximum of 2147483647.
    const Case cases[] = {
        {"minimum, k even", "12", "10", "4", 4, kMin, "0.176776692271233", "0.5"},
        {"intermediate, k even", "12", "10", "4", 4, kMid, "0.186338990926743", "0.5"},
        {"maximum, k even", "12", "10", "4", 4, kMax, "0.25", "0.5"},
        {"minimum, k odd", "12", "10", "4", 5, kMin, "0.15811388194561", "0.5"},
        {"intermediate, k odd", "12", "10", "4", 5, kMid, "0.176776692271233", "0.5"},
        {"maximum, k odd", "12", "10", "4", 5, kMax, "0.244948968291283", "0.5"},
        {"single d, minimum", "25.4", "21.9", "6.2", 4, kMin, "0.19958658516407", "0.564516127109528"},
        {"single d, intermediate", "25.4", "21.9", "6.2", 4, kMid, "0.210382744669914", "0.564516127109528"},
        {"single d, maximum even", "25.4", "21.9", "6.2", 4, kMax, "0.282258063554764", "0.564516127109528"},
        {"single d, maximum odd", "25.4", "21.9", "6.2", 5, kMax, "0.276555299758911", "0.564516127109528"},
        {"means reversed", "10", "12", "4", 4, kMin, "-0.176776692271233", "-0.5"},
        // Integer terms beyond the 32-bit range (k·k − 1, 2k, 3(k − 1), k + 1) stay exact.
        {"maximum, odd k past 46340", "12", "10", "4", 46341, kMax, "0.25", "0.5"},
        {"maximum, odd k past -46340", "12", "10", "4", -46341, kMax, "-0.25", "0.5"},
        {"minimum, 2k past 32 bits", "12", "10", "4", 1073741824, kMin, "1.07895930341328E-5", "0.5"},
        {"intermediate, 3(k - 1) past 32 bits", "12", "10", "4", 715827884, kMid, "0.144337564706802", "0.5"},
        {"intermediate, k + 1 past 32 bits", "12", "10", "4", 2147483647, kMid, "0.144337564706802", "0.5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const AnovaMultipleGroups1Results r = Compute(c.mmax, c.mmin, c.s, c.k, c.pattern);
        // The formatted texts are compared, so a difference in the last printed digit fails.
        EXPECT_EQ(FormatResult(r.f), c.f);
        EXPECT_EQ(FormatResult(r.d), c.d);
    }
}

// Relations between the patterns that hold for any d, checked on a d with
// many significant bits.
TEST(AnovaGroupsITest, PatternsAgreeWhereTheirFormulasMeet) {
    const char* mmax = "25.4";
    const char* mmin = "21.9";
    const char* s = "6.2";
    // d depends on neither k nor the pattern, so one call supplies it for the comparisons below.
    const Single d = Compute(mmax, mmin, s, 4, kMin).d;
    const Single halfD = d / 2;  // exact: a power of two

    // At k = 3 both formulas come to d · √(1/6), and the two must round to the same Single.
    EXPECT_EQ(Compute(mmax, mmin, s, 3, kMin).f, Compute(mmax, mmin, s, 3, kMid).f);
    // At k = 2 the intermediate factor √((k + 1) / (3(k - 1))) is √(3/3) = 1, which leaves d / 2.
    EXPECT_EQ(Compute(mmax, mmin, s, 2, kMid).f, halfD);
    // Maximum variability: every even k, 0 and negative ones included, gives d/2.
    for (std::int32_t k : {0, 2, -2, -4, 2147483646, -2147483647 - 1}) {
        SCOPED_TRACE(k);
        EXPECT_EQ(Compute(mmax, mmin, s, k, kMax).f, halfD);
    }
    // An odd k, negative ones included, gives √(k·k − 1) · d / 2k: 0 for ±1,
    // and opposite signs for opposite k.
    for (std::int32_t k : {1, -1}) EXPECT_EQ(Compute(mmax, mmin, s, k, kMax).f, 0.0f);
    for (std::int32_t k : {3, 5, 46341}) {
        SCOPED_TRACE(k);
        // k·k - 1 is the same for k and -k while the divisor 2k changes sign, so exact negation is
        // expected, without a tolerance.
        EXPECT_EQ(Compute(mmax, mmin, s, -k, kMax).f, -Compute(mmax, mmin, s, k, kMax).f);
    }
}

TEST(AnovaGroupsITest, Faults) {
    struct Case {
        const char* name;
        const char* mmax;
        const char* mmin;
        const char* s;
        std::int32_t k;
        Variability pattern;
        const char* fault;
    };
    // A nonzero number over zero is EZeroDivide; 0 / 0 and the root of a negative number are
    // EInvalidOp. Minimum variability with k = -3 takes the root of a negative number, and
    // intermediate with k = 0 does too, through 1 / -3. Means of 3e38 and -3e38 differ by 6e38,
    // beyond the largest Single of about 3.4e38. Maximum variability with an even k never divides
    // by k, so 0 is fine there. The smallest k is written as a subtraction because 2147483648
    // doesn't fit a 32-bit int.
    const Case cases[] = {
        {"s zero", "12", "10", "0", 4, kMax, "EZeroDivide"},
        {"s zero, equal means", "12", "12", "0", 4, kMax, "EInvalidOp"},
        {"d beyond single", "3e38", "-3e38", "1", 4, kMax, "EOverflow"},
        {"d beyond single by a tiny s", "1", "0", "1e-40", 4, kMax, "EOverflow"},
        {"minimum, k zero", "12", "10", "4", 0, kMin, "EZeroDivide"},
        {"minimum, k negative", "12", "10", "4", -3, kMin, "EInvalidOp"},
        {"intermediate, k one", "12", "10", "4", 1, kMid, "EZeroDivide"},
        {"intermediate, k zero", "12", "10", "4", 0, kMid, "EInvalidOp"},
        // d is formed before f.
        {"d's fault before f's", "12", "12", "0", 0, kMin, "EInvalidOp"},
        {"maximum, k zero", "12", "10", "4", 0, kMax, "none"},
        {"maximum, k one", "12", "10", "4", 1, kMax, "none"},
        {"maximum, smallest k", "12", "10", "4", -2147483647 - 1, kMax, "none"},
        {"maximum, largest k", "12", "10", "4", 2147483647, kMax, "none"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The call is wrapped in a lambda so that it runs inside FaultOf, which gives the fault's
        // name, or "none" when nothing fails.
        EXPECT_EQ(FaultOf([&] { Compute(c.mmax, c.mmin, c.s, c.k, c.pattern); }), c.fault);
    }
}

}  // namespace
}  // namespace quillmark
