// SPDX-License-Identifier: GPL-3.0-or-later
#include "calculators/t_test.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "core_test_support.h"
#include "numtext/number_text.h"

namespace quillmark {
namespace {

// For dependent groups d = t·√(2(1 - r)/n). The worked example gives 2.5·√(2·0.5/20) = 0.559; r =
// 1 makes the root 0, and the sign of d is that of t.
TEST(TTestTest, DependentGroups) {
    struct Case {
        const char* name;
        const char* t;
        std::int32_t n1;
        const char* r;
        const char* d;
    };
    const Case cases[] = {
        {"worked example", "2.5", 20, "0.5", "0.55901700258255"},
        {"stronger correlation", "3.2", 25, "0.7", "0.495741873979568"},
        {"no correlation", "2", 10, "0", "0.894427180290222"},
        {"perfect correlation", "2.5", 20, "1", "0"},
        {"negative t keeps its sign", "-2.5", 20, "0.5", "-0.55901700258255"},
        {"negative correlation", "2.5", 20, "-0.5", "0.96824586391449"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The result is compared as formatted text, so a change in any printed digit fails. Inputs
        // pass through ReadSingle, and a value such as 0.7 enters as the nearest single.
        EXPECT_EQ(FormatResult(ComputeTTest(TTestDependentInputs{ReadSingle(c.t), c.n1, ReadSingle(c.r)}).d), c.d);
    }
}

TEST(TTestTest, IndependentGroups) {
    struct Case {
        const char* name;
        const char* t;
        std::int32_t n1;
        std::int32_t n2;
        const char* d;
    };
    // Here d = t·√((n1 + n2)/(n1·n2)): 2.5·√(45/500) = 2.5·0.3 = 0.75. For 2^34 it is
    // 256·√(2^18/2^34) = 256/256 = 1.
    const Case cases[] = {
        {"worked example", "2.5", 20, 25, "0.75"},
        {"equal sizes", "2.1", 30, 30, "0.542217671871185"},
        // Products beyond 2147483647 would wrap in 32 bits (to a negative
        // number, or to 0 for 2^34); they must enter exactly.
        {"first product beyond 32 bits", "1", 46341, 46341, "0.00656949961557984"},
        {"fifty thousand each", "2.5", 50000, 50000, "0.0158113874495029"},
        {"product 2^34", "256", 131072, 131072, "1"},
        {"largest sizes", "1", 2147483647, 2147483647, "3.0517578125E-5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FormatResult(ComputeTTest(TTestIndependentInputs{ReadSingle(c.t), c.n1, c.n2}).d), c.d);
    }
}

TEST(TTestTest, ImpossibleInputsFault) {
    // With n = 0 the numerator decides the fault: 2(1 - 0.5)/0 is a division by zero, 0/0 for r =
    // 1 an invalid operation.
    EXPECT_THROW(ComputeTTest(TTestDependentInputs{ReadSingle("2.5"), 0, ReadSingle("0.5")}), EZeroDivide);
    EXPECT_THROW(ComputeTTest(TTestDependentInputs{ReadSingle("2.5"), 0, ReadSingle("1")}), EInvalidOp);
    // r above 1 or a negative n makes the radicand negative.
    EXPECT_THROW(ComputeTTest(TTestDependentInputs{ReadSingle("2.5"), 20, ReadSingle("1.5")}), EInvalidOp);
    EXPECT_THROW(ComputeTTest(TTestDependentInputs{ReadSingle("2.5"), -20, ReadSingle("0.5")}), EInvalidOp);
    // The root is √(2·2/1) = 2, and 6e38 exceeds the largest single, about 3.4e38.
    EXPECT_THROW(ComputeTTest(TTestDependentInputs{ReadSingle("3e38"), 1, ReadSingle("-1")}), EOverflow);

    EXPECT_THROW(ComputeTTest(TTestIndependentInputs{ReadSingle("2.5"), 20, 0}), EZeroDivide);
    EXPECT_THROW(ComputeTTest(TTestIndependentInputs{ReadSingle("2.5"), 0, 20}), EZeroDivide);
    EXPECT_THROW(ComputeTTest(TTestIndependentInputs{ReadSingle("2.5"), 0, 0}), EInvalidOp);
    // (-3 + 5)/(-15) is negative under the root.
    EXPECT_THROW(ComputeTTest(TTestIndependentInputs{ReadSingle("2.5"), -3, 5}), EInvalidOp);
    EXPECT_THROW(ComputeTTest(TTestIndependentInputs{ReadSingle("3e38"), 1, 1}), EOverflow);
}

}  // namespace
}  // namespace quillmark
