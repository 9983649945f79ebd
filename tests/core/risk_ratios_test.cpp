// SPDX-License-Identifier: GPL-3.0-or-later
#include "calculators/risk_ratios.h"

#include <gtest/gtest.h>

#include <string>

#include "core_test_support.h"
#include "numtext/number_text.h"

namespace quillmark {
namespace {

// Checks the risk ratio, odds ratio, Yule's Q and risk difference of a 2x2 table, and the
// exceptions raised when one of them cannot be formed. Cells enter as text and are read to single
// precision before the calculation, so a cell of 0.1 is already rounded by then. Results are
// compared as formatted text, with enough digits that a change in the last bit of a single fails
// the test.
RiskRatiosResults Compute(const char* a, const char* b, const char* c, const char* d) {
    return ComputeRiskRatios({ReadSingle(a), ReadSingle(b), ReadSingle(c), ReadSingle(d)});
}

TEST(RiskRatiosTest, AllFourResults) {
    struct Case {
        const char* name;
        const char* a;
        const char* b;
        const char* c;
        const char* d;
        const char* rr;
        const char* odds;
        const char* q;
        const char* rd;
    };
    // In the first row the risks are 15/50 = 0.3 and 25/50 = 0.5, so RR is 0.6, RD is -0.2, OR is
    // 15·25/(35·25) = 0.4286 and Q is (OR - 1)/(OR + 1) = -0.4. In the last row an unrounded OR of
    // 2/3 would give a Q of -0.2, while the single 0.66666669 gives -0.19999999.
    const Case cases[] = {
        {"15 35 / 25 25", "15", "35", "25", "25", "0.600000023841858", "0.428571432828903", "-0.400000005960464",
         "-0.200000002980232"},
        {"10 90 / 20 80", "10", "90", "20", "80", "0.5", "0.444444447755814", "-0.384615391492844",
         "-0.100000001490116"},
        {"30 10 / 10 30", "30", "10", "10", "30", "3", "9", "0.800000011920929", "0.5"},
        {"equal rows", "10", "20", "10", "20", "1", "1", "0", "0"},
        {"no treatment incidence", "0", "50", "25", "25", "0", "0", "-1", "-0.5"},
        {"fractional counts", "12.5", "37.5", "25", "25", "0.5", "0.333333343267441", "-0.5", "-0.25"},
        // Each row below tells one rounding choice apart from its neighbour.
        {"risks stay extended", "1", "1", "1", "2", "1.5", "2", "0.333333343267441", "0.16666667163372"},
        {"row totals are single", "1", "1", "1", "0.1", "0.550000011920929", "0.100000001490116", "-0.818181812763214",
         "-0.409090876579285"},
        {"Q from the single OR", "1", "1", "3", "2", "0.833333313465118", "0.666666686534882", "-0.199999988079071",
         "-0.100000001490116"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const RiskRatiosResults r = Compute(c.a, c.b, c.c, c.d);
        EXPECT_EQ(FormatResult(r.riskRatio), c.rr);
        EXPECT_EQ(FormatResult(r.oddsRatio), c.odds);
        EXPECT_EQ(FormatResult(r.yulesQ), c.q);
        EXPECT_EQ(FormatResult(r.riskDifference), c.rd);
    }
}

// A fault in any one result gives none of the four.
TEST(RiskRatiosTest, Faults) {
    EXPECT_THROW(Compute("15", "35", "0", "50"), EZeroDivide);   // c = 0: RR
    EXPECT_THROW(Compute("0", "35", "0", "50"), EInvalidOp);     // c = 0 and a = 0: 0 / 0
    EXPECT_THROW(Compute("15", "0", "25", "25"), EZeroDivide);   // b = 0: OR
    EXPECT_THROW(Compute("15", "0", "25", "0"), EInvalidOp);     // b = 0 and d = 0: 0 / 0
    EXPECT_THROW(Compute("0", "0", "25", "25"), EInvalidOp);     // a + b = 0
    EXPECT_THROW(Compute("5", "-5", "25", "25"), EZeroDivide);   // a + b = 0, a not 0
    // OR is 1·4/(2·-2) = -1, so the divisor OR + 1 is 0 while OR - 1 is not.
    EXPECT_THROW(Compute("1", "2", "-2", "4"), EZeroDivide);     // OR = -1: Q
    // Each cell fits a single, whose largest value is about 3.4e38, but their sum of 6e38 does
    // not.
    EXPECT_THROW(Compute("3e38", "3e38", "1", "1"), EOverflow);  // row total beyond single
    EXPECT_THROW(Compute("1", "1", "1e-39", "1"), EOverflow);    // RR beyond single
}

}  // namespace
}  // namespace quillmark
