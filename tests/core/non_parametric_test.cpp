// SPDX-License-Identifier: GPL-3.0-or-later
#include "calculators/non_parametric.h"

#include <gtest/gtest.h>

#include <string>

#include "core_test_support.h"
#include "numtext/number_text.h"

namespace quillmark {
namespace {

enum class Statistic { MannWhitneyU, WilcoxonW, KruskalWallisH };
constexpr auto kMannWhitney = Statistic::MannWhitneyU;
constexpr auto kWilcoxon = Statistic::WilcoxonW;
constexpr auto kKruskalWallis = Statistic::KruskalWallisH;

// η2 of the mode chosen by the table's column; n2OrK is unused by Wilcoxon.
Single EtaSquared(Statistic test, const char* statistic, std::int32_t n1OrN, std::int32_t n2OrK) {
    // The tables keep the statistic as text and it becomes a Single here. "3e38" is still finite
    // at this point (a Single ends near 3.4e38), so its overflow arises later, in the calculation.
    const Single value = ReadSingle(statistic);
    switch (test) {
    case Statistic::MannWhitneyU:
        return ComputeNonParametric(NonParametricMannWhitneyInputs{value, n1OrN, n2OrK}).etaSquared;
    case Statistic::WilcoxonW:
        return ComputeNonParametric(NonParametricWilcoxonInputs{value, n1OrN}).etaSquared;
    case Statistic::KruskalWallisH:
        return ComputeNonParametric(NonParametricKruskalWallisInputs{value, n1OrN, n2OrK}).etaSquared;
    }
    // Each enumerator returns above, so this is reached only with a value outside the enumeration.
    return 0;
}

// One row serves all three modes. The expected values are display texts, so a row pins the Single
// result together with its formatting.
struct Case {
    const char* name;
    Statistic test;
    const char* statistic;
    std::int32_t n1OrN;
    std::int32_t n2OrK;
    const char* etaSquared;
    const char* d;  // nullptr: the d step faults
};

void ExpectShown(const Case& c) {
    SCOPED_TRACE(c.name);
    // d is computed from this Single, not from the rounded text it is shown as, so both expected
    // texts depend on the same eta.
    const Single eta = EtaSquared(c.test, c.statistic, c.n1OrN, c.n2OrK);
    EXPECT_EQ(FormatResult(eta), c.etaSquared);
    if (c.d)
        EXPECT_EQ(FormatResult(ComputeNonParametricD(eta)), c.d);
    else
        EXPECT_NE(FaultOf([&] { ComputeNonParametricD(eta); }), "none");
}

TEST(NonParametricTest, EtaSquaredAndD) {
    // Traced for U 20, 10 and 12: the mean is 60 and the variance 10 * 12 * 23 / 12 = 230, so z
    // squared is 1600 / 230 = 6.957, and dividing by 22 gives 0.3162. Then d is 2 * sqrt(0.3162 /
    // 0.6838) = 1.36. For H 1, 30, 3 the quotient (1 - 3 + 1) / 27 is negative, yet its magnitude
    // is expected.
    const Case cases[] = {
        {"U 20, 10 and 12", kMannWhitney, "20", 10, 12, "0.316205561161041", "1.36004090309143"},
        {"U 30, 15 and 15", kMannWhitney, "30", 15, 15, "0.39032256603241", "1.60026443004608"},
        {"U 0 drops the sign of z", kMannWhitney, "0", 20, 20, "0.731707334518433", "3.30289149284363"},
        {"U 400 mirrors U 0", kMannWhitney, "400", 20, 20, "0.731707334518433", "3.30289149284363"},
        {"U at its mean", kMannWhitney, "60", 10, 12, "0", "0"},
        {"U 0, one each", kMannWhitney, "0", 1, 1, "0.5", "2"},
        {"W 50, 20", kWilcoxon, "50", 20, 0, "0.210801392793655", "1.03365015983582"},
        {"W 10, 15", kWilcoxon, "10", 15, 0, "0.537634432315826", "2.15665555000305"},
        {"W at its mean", kWilcoxon, "105", 20, 0, "0", "0"},
        {"W 0, n 1: no d", kWilcoxon, "0", 1, 0, "1", nullptr},
        {"H 8.5, 30, 3", kKruskalWallis, "8.5", 30, 3, "0.240740746259689", "1.12618505954742"},
        {"H 12, 40, 4", kKruskalWallis, "12", 40, 4, "0.25", "1.15470051765442"},
        {"H - k + 1 negative", kKruskalWallis, "1", 30, 3, "0.0370370373129845", "0.392232269048691"},
        {"H 29: eta 1, no d", kKruskalWallis, "29", 30, 3, "1", nullptr},
        {"H 40: eta above 1, no d", kKruskalWallis, "40", 30, 3, "1.40740740299225", nullptr},
    };
    for (const Case& c : cases) ExpectShown(c);
}

// Products of sample sizes beyond 2^31 would wrap in 32-bit integers, giving a
// negative variance (a blank) or a wrong value; they must compute as small ones.
TEST(NonParametricTest, LargeSamplesAreExact) {
    // The first two rows sit just past the 32-bit limit of 2147483647: 1100 * 1100 * 2201 is
    // 2663210000 and 1024 * 1025 * 2049 is 2150630400. With n = 2147483647 even n + 1 no longer
    // fits.
    const Case cases[] = {
        {"n1 = n2 = 1100", kMannWhitney, "500000", 1100, 1100, "0.0225804075598717", "0.303987234830856"},
        {"n = 1024", kWilcoxon, "200000", 1024, 0, "0.042434073984623", "0.421020269393921"},
        {"n1 = n2 = 65536", kMannWhitney, "0", 65536, 65536, "0.749994218349457", "3.46404814720154"},
        // The triple product passes even 64 bits here.
        {"n1 = n2 = 2e9", kMannWhitney, "0", 2000000000, 2000000000, "0.749999940395355", "3.4641010761261"},
        {"largest n", kWilcoxon, "0", 2147483647, 0, "0.750000059604645", "3.46410226821899"},
    };
    for (const Case& c : cases) ExpectShown(c);
}

TEST(NonParametricTest, Faults) {
    struct Fault {
        const char* name;
        Statistic test;
        const char* statistic;
        std::int32_t n1OrN;
        std::int32_t n2OrK;
        const char* fault;
    };
    // A nonzero numerator over zero gives EZeroDivide, while zero over zero gives EInvalidOp, as
    // does the root of a negative variance. With one value in each sample the deviation is 0.5, so
    // 3e38 already overflows as z (6e38), whereas 1e38 gives z = 2e38, which fits, and overflows
    // only when squared.
    const Fault faults[] = {
        {"n1 = 0", kMannWhitney, "5", 0, 12, "EZeroDivide"},
        {"n2 = 0 and U = 0", kMannWhitney, "0", 10, 0, "EInvalidOp"},
        {"negative variance", kMannWhitney, "5", -3, 5, "EInvalidOp"},
        {"z beyond single", kMannWhitney, "3e38", 1, 1, "EOverflow"},
        {"eta beyond single", kMannWhitney, "1e38", 1, 1, "EOverflow"},
        {"n = 0", kWilcoxon, "5", 0, 0, "EZeroDivide"},
        {"n = -2", kWilcoxon, "5", -2, 0, "EInvalidOp"},
        {"n = k", kKruskalWallis, "5", 3, 3, "EZeroDivide"},
        {"n = k and H = k - 1", kKruskalWallis, "2", 3, 3, "EInvalidOp"},
    };
    for (const Fault& f : faults) {
        SCOPED_TRACE(f.name);
        EXPECT_EQ(FaultOf([&] { EtaSquared(f.test, f.statistic, f.n1OrN, f.n2OrK); }), f.fault);
    }
    // An eta of 1 makes 1 - eta zero, and a larger one makes the quotient under the root negative,
    // hence two different faults.
    EXPECT_EQ(FaultOf([] { ComputeNonParametricD(1.0f); }), "EZeroDivide");
    EXPECT_EQ(FaultOf([] { ComputeNonParametricD(1.5f); }), "EInvalidOp");
}

}  // namespace
}  // namespace quillmark
