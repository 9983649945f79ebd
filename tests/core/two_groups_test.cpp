// SPDX-License-Identifier: GPL-3.0-or-later
#include "calculators/two_groups.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <variant>

#include "core_test_support.h"
#include "numtext/number_text.h"

namespace quillmark {
namespace {

// Marks a size column that a table row does not use. The smallest 32-bit integer is chosen over 0
// or -1 because zero and negative sizes are inputs worth testing.
constexpr std::int32_t kUnused = std::numeric_limits<std::int32_t>::min();

// The sizes of either mode, so one table holds both.
struct EqualSampleSizes {
    // Enters the standard error as 4/n, the same as two groups of n/2 each, so it is the total
    // number of cases.
    std::int32_t n;
};
struct DifferentSampleSizes {
    std::int32_t n1;
    std::int32_t n2;
};
using TwoGroupsSampleSizes = std::variant<EqualSampleSizes, DifferentSampleSizes>;

// The alternative held by sizes selects the mode, and the input type built from it selects the
// overload of ComputeTwoGroups. The means and standard deviations are passed on alike in both
// modes.
TwoGroupsResults Compute(Single m1, Single s1, Single m2, Single s2, TwoGroupsSampleSizes sizes) {
    if (const auto* equal = std::get_if<EqualSampleSizes>(&sizes))
        return ComputeTwoGroups(TwoGroupsEqualInputs{m1, s1, m2, s2, equal->n});
    // Only two alternatives exist, so past the check above this one must be held.
    const auto& different = std::get<DifferentSampleSizes>(sizes);
    return ComputeTwoGroups(TwoGroupsDifferentInputs{m1, s1, m2, s2, different.n1, different.n2});
}

// n set and n1, n2 unused: equal sizes; otherwise different sizes.
TwoGroupsSampleSizes Sizes(std::int32_t n, std::int32_t n1, std::int32_t n2) {
    // n alone decides. Any other value, even 0 or a negative one, means equal sizes, and n1 and n2
    // are then ignored.
    if (n != kUnused) return EqualSampleSizes{n};
    return DifferentSampleSizes{n1, n2};
}

// Expected results as formatted text, in the order of the braces in the tables. e2 is the second
// effect size, which depends on the mode: Glass' Δ for equal sizes, Hedges' g for different ones.
struct Texts {
    const char* d;
    const char* lo95;
    const char* hi95;
    const char* lo90;
    const char* hi90;
    const char* e2;
    const char* cles;
};

// A nullptr text is not checked.
void ExpectTexts(const TwoGroupsResults& r, const Texts& expected) {
    // EXPECT rather than ASSERT, so one wrong result does not hide the others; the name in the
    // message tells them apart.
    const auto check = [](const char* name, Extended value, const char* text) {
        if (text) {
            EXPECT_EQ(FormatResult(value), text) << name;
        }
    };
    check("d", r.d, expected.d);
    check("lo95", r.lo95, expected.lo95);
    check("hi95", r.hi95, expected.hi95);
    check("lo90", r.lo90, expected.lo90);
    check("hi90", r.hi90, expected.hi90);
    check("e2", r.e2, expected.e2);
    check("cles", r.cles, expected.cles);
}

TEST(TwoGroupsTest, WorkedExamples) {
    struct Case {
        const char* name;
        const char* m1;
        const char* s1;
        const char* m2;
        const char* s2;
        // Either n is set and the other two are kUnused, or the other way round.
        std::int32_t n, n1, n2;
        Texts expected;
    };
    // First row: d = 2/√((4 + 4)/2) = 1, the standard error is √(4/40 + 1/80) = 0.3354, and the
    // limits are 1 ± 1.96·0.3354 for 95 % and 1 ± 1.65·0.3354 for 90 %. With 20 and 20 the error
    // is √(40/400 + 1/80), the same, and g = 1 - 3/(4·38 - 1) = 0.9801.
    const Case cases[] = {
        {"equal sizes",
         "10",
         "2",
         "12",
         "2",
         40,
         kUnused,
         kUnused,
         {"1", "0.342595993280411", "1.65740400671959", "0.446573157608509", "1.55342684239149", "1",
          "0.760250091552734"}},
        // Same d and intervals; g and CLES (x = |d| / 1.4142) differ.
        {"different sizes, halves of n",
         "10",
         "2",
         "12",
         "2",
         kUnused,
         20,
         20,
         {"1", "0.342595993280411", "1.65740400671959", "0.446573157608509", "1.55342684239149", "0.980132460594177",
          "0.760252177715302"}},
        {"different sizes, unequal groups",
         "5.2",
         "1.3",
         "6.1",
         "1.5",
         kUnused,
         30,
         20,
         {"0.641223549842834", "0.0616299688816071", "1.22081713080406", "0.153300382196903", "1.12914671748877",
          "0.640709161758423", "0.674876093864441"}},
        // Δ is not exactly 0.6: the inputs enter as single-precision values.
        {"equal sizes, inexact inputs",
         "5.2",
         "1.3",
         "6.1",
         "1.5",
         50,
         kUnused,
         kUnused,
         {"0.641223549842834", "0.0727840793132782", "1.20966302037239", "0.162690322101116", "1.11975677758455",
          "0.600000083446503", "0.674874544143677"}},
        {"equal means",
         "10",
         "2",
         "10",
         "2",
         40,
         kUnused,
         kUnused,
         {"0", "-0.619806417226791", "0.619806417226791", "-0.521775810420513", "0.521775810420513", "0",
          "0.499999850988388"}},
        {"groups swapped",
         "12",
         "2",
         "10",
         "2",
         40,
         kUnused,
         kUnused,
         {"-1", "-1.65740400671959", "-0.342595993280411", "-1.55342684239149", "-0.446573157608509", "-1",
          "0.760250091552734"}},
        {"s1 = 0",
         "10",
         "0",
         "12",
         "2",
         40,
         kUnused,
         kUnused,
         {"1.41421353816986", "0.721248904466629", "2.10717817187309", "0.830850453674793", "1.99757662266493", "1",
          "0.841344773769379"}},
        // s2 enters everything but Δ squared.
        {"negative s2",
         "10",
         "2",
         "12",
         "-2",
         40,
         kUnused,
         kUnused,
         {"1", "0.342595993280411", "1.65740400671959", "0.446573157608509", "1.55342684239149", "-1",
          "0.760250091552734"}},
        // 1 − tail rounds to 1 in single precision.
        {"large difference",
         "0",
         "1",
         "8",
         "1",
         40,
         kUnused,
         kUnused,
         {"8", nullptr, nullptr, nullptr, nullptr, nullptr, "1"}},
        // n1 + n2 = 3: the correction factor 1 − 3/3 is 0.
        {"n1 = 1, n2 = 2",
         "10",
         "2",
         "12",
         "2",
         kUnused,
         1,
         2,
         {"1", "-1.53034903526306", "3.53034903526306", "-1.13014076948166", "3.13014076948166", "0",
          "0.760252177715302"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectTexts(
            Compute(ReadSingle(c.m1), ReadSingle(c.s1), ReadSingle(c.m2), ReadSingle(c.s2), Sizes(c.n, c.n1, c.n2)),
            c.expected);
    }
}

TEST(TwoGroupsTest, NormalTailAtZeroIsTheSumOfItsConstants) {
    EXPECT_EQ(NormalTail(0.0f), 0.4999998509883880615234375f);
}

// The fault type is a template argument because EXPECT_THROW needs a type to catch; a fault of an
// unrelated type fails the test. The texts are read inside the checked statement, so a fault while
// reading would count as well.
template <class Fault>
void ExpectFault(const char* m1, const char* s1, const char* m2, const char* s2, TwoGroupsSampleSizes sizes) {
    EXPECT_THROW(Compute(ReadSingle(m1), ReadSingle(s1), ReadSingle(m2), ReadSingle(s2), sizes), Fault);
}

TEST(TwoGroupsTest, FaultsByInputCondition) {
    const EqualSampleSizes n40{40};
    const DifferentSampleSizes n20x20{20, 20};
    {
        SCOPED_TRACE("both standard deviations 0");
        // d divides the difference by a spread of 0: 2/0 here, and 0/0 in the next line, where the
        // means are equal.
        ExpectFault<EZeroDivide>("10", "0", "12", "0", n40);
        ExpectFault<EInvalidOp>("10", "0", "10", "0", n40);
        ExpectFault<EZeroDivide>("10", "0", "12", "0", n20x20);
    }
    {
        SCOPED_TRACE("s2 = 0 in the equal mode: Glass delta");
        // d itself is fine, 2/√((4 + 0)/2) = 1.414; it is Δ, which divides by s2 alone, that
        // faults.
        ExpectFault<EZeroDivide>("10", "2", "12", "0", n40);
        ExpectFault<EInvalidOp>("10", "2", "10", "0", n40);
    }
    {
        SCOPED_TRACE("equal mode, n not positive");
        ExpectFault<EZeroDivide>("10", "2", "12", "2", EqualSampleSizes{0});
        // 4/(-4) + 1/(-8) is negative, so the root for the standard error is invalid.
        ExpectFault<EInvalidOp>("10", "2", "12", "2", EqualSampleSizes{-4});
        // 4/n is formed first: a division by zero, not the 0/0 of d·d/(2n).
        ExpectFault<EZeroDivide>("10", "2", "10", "2", EqualSampleSizes{0});
    }
    {
        SCOPED_TRACE("different mode, n1 + n2 = 2: pooled sd");
        // The pooled variance divides by n1 + n2 - 2 = 0. The numerator is -1·4 + 1·9 = 5 here,
        // but 0·4 + 0·4 = 0 for sizes 1 and 1, hence the other fault.
        ExpectFault<EZeroDivide>("10", "2", "12", "3", DifferentSampleSizes{0, 2});
        ExpectFault<EInvalidOp>("10", "2", "12", "2", DifferentSampleSizes{1, 1});
    }
    {
        SCOPED_TRACE("different mode, sp = 0: Hedges' g");
        // A group of one has weight n1 - 1 = 0, so s1 = 2 drops out and the pooled sd is 0
        // although d is finite.
        ExpectFault<EZeroDivide>("10", "2", "12", "0", DifferentSampleSizes{1, 20});
        ExpectFault<EInvalidOp>("10", "2", "10", "0", DifferentSampleSizes{1, 20});
    }
    {
        SCOPED_TRACE("different mode, a size of 0: standard error");
        // The pooled variance is still (-4 + 76)/18 = 4, so the calculation gets as far as (n1 +
        // n2)/(n1·n2) = 20/0. With both sizes 0 that becomes 0/0.
        ExpectFault<EZeroDivide>("10", "2", "12", "2", DifferentSampleSizes{0, 20});
        ExpectFault<EZeroDivide>("10", "2", "12", "2", DifferentSampleSizes{20, 0});
        ExpectFault<EInvalidOp>("10", "2", "12", "2", DifferentSampleSizes{0, 0});
    }
    {
        SCOPED_TRACE("different mode, a negative size");
        // The pooled variance is (-24 + 8)/(-4) = 4 and passes. The standard error fails: -2/(-15)
        // + 1/(2·(-2)) = 0.133 - 0.25 is negative.
        ExpectFault<EInvalidOp>("10", "2", "12", "2", DifferentSampleSizes{-5, 3});
    }
    {
        SCOPED_TRACE("effect sizes beyond the single range");
        // The quotient, around 6e68, fits the extended format but not a single.
        ExpectFault<EOverflow>("-3e38", "1e-30", "3e38", "1e-30", n40);
        ExpectFault<EOverflow>("0", "1", "1e10", "1e-30", n40);  // d fits, delta does not
        ExpectFault<EOverflow>("-3e38", "1e-38", "3e38", "1e-38", DifferentSampleSizes{20, 20});
    }
}

// Sample-size sums and products that leave the 32-bit range must not wrap
// around: 50,000 · 50,000 and 2 · 1,500,000,000 are ordinary 64-bit values.
TEST(TwoGroupsTest, LargeSamplesKeepTheirExactSizes) {
    const Single m1 = ReadSingle("10");
    const Single s = ReadSingle("2");
    const Single m2 = ReadSingle("12");
    {
        SCOPED_TRACE("n1 · n2 beyond 32 bits");
        // Halves of n give the equal mode's standard error, whose 2n fits.
        const TwoGroupsResults different = Compute(m1, s, m2, s, DifferentSampleSizes{50'000, 50'000});
        // n is the sum of the two sizes above: 100000/(50000·50000) and 4/100000 are both 4e-5.
        const TwoGroupsResults equal = Compute(m1, s, m2, s, EqualSampleSizes{100'000});
        ExpectTexts(different, {"1", "0.986851920522749", "1.01314807947725", "0.988931463705376", "1.01106853629462",
                                "0.999992489814758", nullptr});
        // The values are compared directly and must agree to the last bit, though each mode
        // reaches them by its own formula.
        EXPECT_EQ(different.lo95, equal.lo95);
        EXPECT_EQ(different.hi90, equal.hi90);
    }
    {
        SCOPED_TRACE("2n beyond 32 bits");
        // 2n is 3,000,000,000. Wrapped, it would be negative and shrink the standard error instead
        // of raising a fault, so only the digits would show it.
        ExpectTexts(Compute(m1, s, m2, s, EqualSampleSizes{1'500'000'000}),
                    {"1", "0.999892646378867", "1.00010735362113", "0.999909625778128", "1.00009037422187", "1",
                     "0.760250091552734"});
    }
    {
        SCOPED_TRACE("n1 + n2 and 4(n1 + n2 - 2) - 1 beyond 32 bits");
        ExpectTexts(
            Compute(m1, s, m2, s, DifferentSampleSizes{2'000'000'000, 2'000'000'000}),
            {"1", "0.999934259603469", "1.00006574039653", "0.999944657319247", "1.00005534268075", "1", nullptr});
    }
    {
        // n1 + n2 fits, but 4·(n1 + n2 − 2) would wrap to 0, making the
        // correction factor 1 − 3/(−1) = 4 and g four times too large.
        SCOPED_TRACE("4(n1 + n2 - 2) a multiple of 2^32");
        // 536,870,913 is 2^29 + 1, so n1 + n2 - 2 is exactly 2^30 and four times that is 2^32.
        ExpectTexts(Compute(m1, s, m2, s, DifferentSampleSizes{536'870'913, 536'870'913}),
                    {"1", "0.999873114389484", "1.00012688561052", nullptr, nullptr, "1", nullptr});
    }
}

}  // namespace
}  // namespace quillmark
