// SPDX-License-Identifier: GPL-3.0-or-later
#include "calculators/anova_groups_ii.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "core_test_support.h"

namespace quillmark {
namespace {

// Checks the two ways into the same calculator, where the type of the inputs selects the formula.
// F and k give Cohen's f as √(F / k), and the two sums of squares give partial eta squared as SSA
// / (SSA + SSE). The first two tests compare formatted results digit by digit, and the last names
// the fault that each bad input raises. Typed values pass through ReadSingle first, so their
// rounding shows in the expected texts.
TEST(AnovaGroupsIITest, CohensFFromF) {
    struct Case {
        const char* name;
        const char* f;
        std::int32_t k;
        const char* cohensF;
    };
    // 5.2 / 3 is 1.7333, whose root is 1.3166. Two negative inputs are accepted because only their
    // quotient goes under the root: -4 / -4 = 1.
    const Case cases[] = {
        {"three groups", "5.2", 3, "1.31656110286713"},
        {"three groups, small F", "2.5", 3, "0.912870943546295"},
        {"exact root", "4", 4, "1"},
        {"five groups", "10", 5, "1.41421353816986"},
        {"F zero", "0", 6, "0"},
        {"one group: the root of F", "2", 1, "1.41421353816986"},
        {"F and k both negative", "-4", -4, "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FormatResult(*ComputeAnovaMultipleGroups2(AnovaMultipleGroups2FValueInputs{ReadSingle(c.f), c.k}).f),
                  c.cohensF);
    }
}

TEST(AnovaGroupsIITest, PartialEtaSquaredFromSumsOfSquares) {
    struct Case {
        const char* name;
        const char* ssa;
        const char* sse;
        const char* eta;
    };
    // 40 / (40 + 160) is 0.2, printed with the digits of the nearest Single.
    const Case cases[] = {
        {"shows single digits", "40", "160", "0.200000002980232"},
        {"inexact inputs", "12.5", "87.3", "0.12525050342083"},
        {"exact quarter", "3.75", "11.25", "0.25"},
        {"no error variation", "25", "0", "1"},
        {"no effect", "0", "160", "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const AnovaMultipleGroups2GroupVariationInputs inputs{ReadSingle(c.ssa), ReadSingle(c.sse)};
        EXPECT_EQ(FormatResult(*ComputeAnovaMultipleGroups2(inputs).partialEtaSquared), c.eta);
    }
}

TEST(AnovaGroupsIITest, Faults) {
    // Both helpers defer reading and computing to a lambda, so each expectation below is just
    // inputs and a fault's name.
    const auto fromF = [](const char* f, std::int32_t k) {
        return FaultOf([&] { ComputeAnovaMultipleGroups2(AnovaMultipleGroups2FValueInputs{ReadSingle(f), k}); });
    };
    const auto fromSs = [](const char* ssa, const char* sse) {
        return FaultOf([&] {
            ComputeAnovaMultipleGroups2(AnovaMultipleGroups2GroupVariationInputs{ReadSingle(ssa), ReadSingle(sse)});
        });
    };
    EXPECT_EQ(fromF("5", 0), "EZeroDivide");
    EXPECT_EQ(fromF("0", 0), "EInvalidOp");
    // With one sign negative the quotient is negative, and its root is invalid.
    EXPECT_EQ(fromF("-5", 3), "EInvalidOp");
    EXPECT_EQ(fromF("5", -3), "EInvalidOp");
    // The divisor is the sum, so opposite values cancel to zero: 5 / 0 here, and 0 / 0 in the next
    // line.
    EXPECT_EQ(fromSs("5", "-5"), "EZeroDivide");
    EXPECT_EQ(fromSs("0", "0"), "EInvalidOp");
    EXPECT_EQ(fromSs("3e38", "3e38"), "none");  // the sum stays extended: no overflow
}

}  // namespace
}  // namespace quillmark
