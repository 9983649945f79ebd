// SPDX-License-Identifier: GPL-3.0-or-later
#include "calculators/anova_two_groups.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "core_test_support.h"

namespace quillmark {
namespace {

// Turns a two-group F and the group sizes into Cohen's d and checks the printed digits, then the
// faults. The formula is √(F · (1/n1 + 1/n2) · (n1 + n2) / (n1 + n2 - 2)), so exchanging the sizes
// changes nothing and d is never negative. Inputs are read through ReadSingle before the
// calculation.
TEST(AnovaTwoGroupsTest, CohensD) {
    struct Case {
        const char* name;
        const char* f;
        std::int32_t n1;
        std::int32_t n2;
        const char* d;
    };
    // For F = 4 and two groups of 10 this is √(4 · 0.2 · 20/18) = 0.9428. With 2147483647 and 1
    // the sum passes the 32-bit limit, and d is still 2.
    const Case cases[] = {
        {"equal groups", "4", 10, 10, "0.942809045314789"},
        {"unequal groups", "6.5", 12, 15, "1.02615785598755"},
        {"F enters as single", "2.37", 20, 25, "0.472462624311447"},
        {"small treatment group", "10", 5, 40, "1.53448724746704"},
        {"sizes exchanged", "10", 40, 5, "1.53448724746704"},
        {"F zero", "0", 10, 10, "0"},
        // Sums and products beyond the 32-bit range still give the true d.
        {"product beyond 32 bits", "4", 50000, 50000, "0.012649237178266"},
        {"sum beyond 32 bits", "4", 2147483647, 1, "2"},
        {"largest sizes", "4", 2147483647, 2147483647, "6.103515625E-5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FormatResult(ComputeAnovaTwoGroups({ReadSingle(c.f), c.n1, c.n2}).d), c.d);
    }
}

TEST(AnovaTwoGroupsTest, Faults) {
    struct Case {
        const char* name;
        const char* f;
        std::int32_t n1;
        std::int32_t n2;
        const char* fault;
    };
    // One empty group divides a nonzero number by zero; two empty groups make it 0 / 0, hence the
    // other fault. Sizes 1 and 1, or 3 and -1, leave n1 + n2 - 2 = 0.
    const Case cases[] = {
        {"treatment group empty", "4", 0, 10, "EZeroDivide"},
        {"control group empty", "4", 10, 0, "EZeroDivide"},
        {"both groups empty", "4", 0, 0, "EInvalidOp"},
        {"no degrees of freedom", "4", 1, 1, "EZeroDivide"},
        {"sum 2 with a negative size", "4", 3, -1, "EZeroDivide"},
        {"negative F", "-4", 10, 10, "EInvalidOp"},
        // The degrees of freedom are met before the root.
        {"negative F without degrees of freedom", "-4", 1, 1, "EZeroDivide"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FaultOf([&] { ComputeAnovaTwoGroups({ReadSingle(c.f), c.n1, c.n2}); }), c.fault);
    }
}

}  // namespace
}  // namespace quillmark
