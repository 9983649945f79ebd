// SPDX-License-Identifier: GPL-3.0-or-later
#include "calculators/chi_square_z.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "core_test_support.h"
#include "numtext/number_text.h"

namespace quillmark {
namespace {

// Checks the effect sizes that ComputeChiSquareZ derives from a chi-square or z statistic, and the
// faults it raises for inputs that have no answer. The type of the input struct selects the
// computation: a 2×2 table and a z value give d and eta squared, an R×C table gives r. Statistics
// go in as text through ReadSingle and results come back through FormatResult, so the tables
// compare printed digits and no tolerance is involved.
struct DEtaCase {
    const char* name;
    const char* statistic;  // χ2 or z
    std::int32_t n;
    const char* d;
    const char* etaSquared;
};

void ExpectTexts(const ChiSquareZResults& results, const DEtaCase& c) {
    // Both 2×2 and z inputs must leave r empty. The assertion also has to come first, because the
    // next lines dereference the two optionals.
    ASSERT_TRUE(results.d && results.etaSquared && !results.r);
    EXPECT_EQ(FormatResult(*results.d), c.d);
    EXPECT_EQ(FormatResult(*results.etaSquared), c.etaSquared);
}

TEST(ChiSquareZTest, TwoByTwoTable) {
    // Eta squared is χ2/n, and d is 2φ/√(1 − φ²) with φ = √(χ2/n). For 10 and 50 that is φ² = 0.2,
    // so d = 2·0.4472/0.8944 = 1. The printed 0.200000002980232 is 0.2 at single precision, so the
    // tail digits belong to the expected text.
    const DEtaCase cases[] = {
        {"worked example", "3.84", 100, "0.399667084217072", "0.0384000018239021"},
        {"d of one", "10", 50, "1", "0.200000002980232"},
        {"no association", "0", 10, "0", "0"},
    };
    for (const DEtaCase& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectTexts(ComputeChiSquareZ(ChiSquareZ2x2Inputs{ReadSingle(c.statistic), c.n}), c);
    }
}

TEST(ChiSquareZTest, ZValue) {
    // Here r = z/√n takes the place of φ and may be negative. For −2.5 and 50, r² = 6.25/50 =
    // 0.125 and d = −0.7071/0.9354 = −0.7559; squaring loses the sign in eta squared only.
    const DEtaCase cases[] = {
        {"worked example", "1.96", 100, "0.39975368976593", "0.0384160056710243"},
        {"negative z: d keeps the sign, eta squared does not", "-2.5", 50, "-0.755928933620453", "0.125"},
        {"coefficient close to one", "9.9", 100, "14.0358123779297", "0.98009991645813"},
    };
    for (const DEtaCase& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectTexts(ComputeChiSquareZ(ChiSquareZZValueInputs{ReadSingle(c.statistic), c.n}), c);
    }
}

TEST(ChiSquareZTest, RowsByColumnsTable) {
    struct Case {
        const char* name;
        const char* chiSquare;
        std::int32_t rows;
        std::int32_t columns;
        const char* r;
    };
    // The expected r is √(χ2/(m − 1)), with m the smaller of rows and columns. For 12 in a 3×4
    // table that is √(12/2) = 2.449, which shows that r is not capped at 1. The 3×4 and 4×3 rows
    // must agree.
    const Case cases[] = {
        {"fewer rows decide", "0.5", 3, 4, "0.5"},
        {"r above one", "12", 3, 4, "2.44948983192444"},
        {"square table", "4.5", 4, 4, "1.22474491596222"},
        {"fewer columns decide", "0.5", 4, 3, "0.5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FormatResult(*ComputeChiSquareZ(ChiSquareZRxCInputs{ReadSingle(c.chiSquare), c.rows, c.columns}).r),
                  c.r);
    }
}

// The kind of fault follows from the arithmetic: a nonzero number over zero raises EZeroDivide,
// while 0/0 and the root of a negative number raise EInvalidOp.
TEST(ChiSquareZTest, ImpossibleInputsFault) {
    // 2×2
    EXPECT_THROW(ComputeChiSquareZ(ChiSquareZ2x2Inputs{ReadSingle("50"), 50}), EZeroDivide);  // φ = 1
    // φ² = 60/50 = 1.2, so 1 − φ² is negative and its root is invalid.
    EXPECT_THROW(ComputeChiSquareZ(ChiSquareZ2x2Inputs{ReadSingle("60"), 50}), EInvalidOp);   // φ > 1
    EXPECT_THROW(ComputeChiSquareZ(ChiSquareZ2x2Inputs{ReadSingle("5"), 0}), EZeroDivide);
    EXPECT_THROW(ComputeChiSquareZ(ChiSquareZ2x2Inputs{ReadSingle("0"), 0}), EInvalidOp);
    EXPECT_THROW(ComputeChiSquareZ(ChiSquareZ2x2Inputs{ReadSingle("-5"), 50}), EInvalidOp);
    EXPECT_THROW(ComputeChiSquareZ(ChiSquareZ2x2Inputs{ReadSingle("5"), -50}), EInvalidOp);
    // z
    EXPECT_THROW(ComputeChiSquareZ(ChiSquareZZValueInputs{ReadSingle("10"), 100}), EZeroDivide);   // r = 1
    EXPECT_THROW(ComputeChiSquareZ(ChiSquareZZValueInputs{ReadSingle("-10"), 100}), EZeroDivide);  // r = −1
    EXPECT_THROW(ComputeChiSquareZ(ChiSquareZZValueInputs{ReadSingle("11"), 100}), EInvalidOp);    // r > 1
    EXPECT_THROW(ComputeChiSquareZ(ChiSquareZZValueInputs{ReadSingle("2"), 0}), EZeroDivide);
    EXPECT_THROW(ComputeChiSquareZ(ChiSquareZZValueInputs{ReadSingle("0"), 0}), EInvalidOp);
    EXPECT_THROW(ComputeChiSquareZ(ChiSquareZZValueInputs{ReadSingle("2"), -100}), EInvalidOp);
    // R×C
    EXPECT_THROW(ComputeChiSquareZ(ChiSquareZRxCInputs{ReadSingle("5"), 1, 4}), EZeroDivide);
    EXPECT_THROW(ComputeChiSquareZ(ChiSquareZRxCInputs{ReadSingle("5"), 4, 1}), EZeroDivide);
    EXPECT_THROW(ComputeChiSquareZ(ChiSquareZRxCInputs{ReadSingle("0"), 1, 4}), EInvalidOp);
    // With no rows, m − 1 is −1, so the quotient is −5 and it is the root that faults, not the
    // division.
    EXPECT_THROW(ComputeChiSquareZ(ChiSquareZRxCInputs{ReadSingle("5"), 0, 4}), EInvalidOp);
    // The smallest integer is a negative count of rows, not a huge one.
    EXPECT_THROW(ComputeChiSquareZ(ChiSquareZRxCInputs{ReadSingle("1"), INT32_MIN, 3}), EInvalidOp);
}

}  // namespace
}  // namespace quillmark
