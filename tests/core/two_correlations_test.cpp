// SPDX-License-Identifier: GPL-3.0-or-later
#include "calculators/two_correlations.h"

#include <gtest/gtest.h>

#include "core_test_support.h"
#include "numtext/number_text.h"

namespace quillmark {
namespace {

// q is the absolute difference of the Fisher transforms, so swapping r1 and r2 changes nothing:
// for 0.5 and 0.3 it is |0.5493 - 0.3095| = 0.2398.
TEST(TwoCorrelationsTest, CohensQ) {
    struct Case {
        const char* r1;
        const char* r2;
        const char* q;
    };
    // 0.99999994 stands for the largest single below 1, the last coefficient that still has a
    // finite transform.
    const Case cases[] = {
        {"0.5", "0.3", "0.239786520600319"},
        {"0.3", "0.5", "0.239786520600319"},
        {"-0.2", "0.4", "0.626381516456604"},
        {"0.8", "0.2", "0.895879745483398"},
        {"0.9", "-0.9", "2.94443869590759"},
        {"0", "0", "0"},
        {"0.1", "0.1", "0"},
        {"0.99999994", "0", "8.66434001922607"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.r1) + " " + c.r2);
        EXPECT_EQ(FormatResult(ComputeTwoCorrelations({ReadSingle(c.r1), ReadSingle(c.r2)}).q), c.q);
    }
}

TEST(TwoCorrelationsTest, CoefficientsOutOfRangeFault) {
    EXPECT_THROW(ComputeTwoCorrelations({ReadSingle("1"), 0.0f}), EZeroDivide);
    // This text rounds to 1 in single precision and so faults just like 1.
    EXPECT_THROW(ComputeTwoCorrelations({ReadSingle("0.99999999"), 0.0f}), EZeroDivide);
    EXPECT_THROW(ComputeTwoCorrelations({ReadSingle("-1"), 0.0f}), EZeroDivide);
    // (1 + r)/(1 - r) = 2.5/(-0.5) is negative, and its logarithm is invalid.
    EXPECT_THROW(ComputeTwoCorrelations({ReadSingle("1.5"), 0.0f}), EInvalidOp);
    // r1 is transformed first, so its fault is the one raised.
    EXPECT_THROW(ComputeTwoCorrelations({ReadSingle("1"), ReadSingle("1.5")}), EZeroDivide);
    // The same pair swapped: now the invalid operation comes first.
    EXPECT_THROW(ComputeTwoCorrelations({ReadSingle("1.5"), ReadSingle("1")}), EInvalidOp);
}

}  // namespace
}  // namespace quillmark
