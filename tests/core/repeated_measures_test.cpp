// SPDX-License-Identifier: GPL-3.0-or-later
#include "calculators/repeated_measures.h"

#include <gtest/gtest.h>

#include "core_test_support.h"
#include "numtext/number_text.h"

namespace quillmark {
namespace {

// Checks ComputeRepeatedMeasures by its printed results and by the exceptions it raises. Means,
// SDs and the correlation are held as text and go through ReadSingle on each call, so the tests
// start from the numbers as they would be typed; only n is already an integer. The worked examples
// compare formatted text, one test varies a single input to see which results react, and the fault
// table fixes which exception comes first when an input breaks the arithmetic.
struct Inputs {
    const char* m1;
    const char* m2;
    const char* s1;
    const char* s2;
    const char* r;
    std::int32_t n;
};

// The values are passed by position, so their order must match the parameter struct. Exceptions
// pass straight through, which lets the fault test wrap this call.
RepeatedMeasuresResults Compute(const Inputs& in) {
    return ComputeRepeatedMeasures(
        {ReadSingle(in.m1), ReadSingle(in.m2), ReadSingle(in.s1), ReadSingle(in.s2), ReadSingle(in.r), in.n});
}

// In the first case drm = (2/4)/√(2·(1 − 0.6)) = 0.559 and dav = 2/((4 + 5)/2) = 0.444. The bounds
// lie around pooledDrm, with a standard error of √(2/30 + 0.559²/120) = 0.2632: 1.96 times that
// gives 0.0265 and 1.0582, and the 90 % bounds use 1.65. Exchanging the means flips each sign, so
// the negated upper bound becomes the lower one.
TEST(RepeatedMeasuresTest, WorkedExamples) {
    struct Case {
        const char* name;
        Inputs in;
        const char* drm;
        const char* pooledDrm;
        const char* lo95;
        const char* hi95;
        const char* lo90;
        const char* hi90;
        const char* dav;
    };
    const Case cases[] = {
        {"first",
         {"10", "12", "4", "5", "0.6", 30},
         "0.55901700258255",
         "0.542326152324677",
         "0.0264668571949005",
         "1.05818544745445",
         "0.108056847751141",
         "0.976595456898212",
         "0.444444447755814"},
        {"means exchanged",
         {"12", "10", "4", "5", "0.6", 30},
         "-0.55901700258255",
         "-0.542326152324677",
         "-1.05818544745445",
         "-0.0264668571949005",
         "-0.976595456898212",
         "-0.108056847751141",
         "-0.444444447755814"},
        {"third",
         {"98.5", "103.2", "11.3", "12.1", "0.72", 24},
         "0.555808424949646",
         "0.714776337146759",
         "0.138152216672897",
         "1.29140045762062",
         "0.229352970421314",
         "1.2001997038722",
         "0.401709139347076"},
        {"equal means",
         {"10", "10", "4", "5", "0.6", 30},
         "0",
         "0",
         "-0.506069818735123",
         "0.506069818735123",
         "-0.426028163731098",
         "0.426028163731098",
         "0"},
        // 4·n leaves the 32-bit range from n = 536,870,912 on.
        {"n of a billion",
         {"10", "12", "4", "5", "0.6", 1'000'000'000},
         "0.55901700258255",
         "0.542326152324677",
         "0.542236802868138",
         "0.542415501781215",
         "0.542250934669937",
         "0.542401369979416",
         "0.444444447755814"},
        {"largest n",
         {"10", "12", "4", "5", "0.6", 2'147'483'647},
         "0.55901700258255",
         "0.542326152324677",
         "0.542265180808172",
         "0.542387123841181",
         "0.542274824262313",
         "0.54237748038704",
         "0.444444447755814"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const RepeatedMeasuresResults r = Compute(c.in);
        // Comparing the formatted text holds each result to its last shown digit, so a change in
        // intermediate rounding can fail here even if the value is practically the same.
        EXPECT_EQ(FormatResult(r.drm), c.drm);
        EXPECT_EQ(FormatResult(r.pooledDrm), c.pooledDrm);
        EXPECT_EQ(FormatResult(r.lo95), c.lo95);
        EXPECT_EQ(FormatResult(r.hi95), c.hi95);
        EXPECT_EQ(FormatResult(r.lo90), c.lo90);
        EXPECT_EQ(FormatResult(r.hi90), c.hi90);
        EXPECT_EQ(FormatResult(r.dav), c.dav);
    }
}

// drm is standardised by s1 alone; pooled drm, the bounds and dav see s2.
TEST(RepeatedMeasuresTest, SecondSdLeavesDrmAlone) {
    const RepeatedMeasuresResults before = Compute({"10", "12", "4", "5", "0.6", 30});
    // Only s2 differs, 7 instead of 5. That moves the variance of the differences from 17 to 31.4
    // and the mean SD behind dav from 4.5 to 5.5.
    const RepeatedMeasuresResults after = Compute({"10", "12", "4", "7", "0.6", 30});
    EXPECT_EQ(after.drm, before.drm);
    EXPECT_NE(after.pooledDrm, before.pooledDrm);
    EXPECT_NE(after.lo95, before.lo95);
    EXPECT_NE(after.dav, before.dav);
}

// A nonzero number over 0 raises EZeroDivide, while 0/0 or the root of a negative number raises
// EInvalidOp; this is why many cases come in a pair with equal means. A result too large for
// single raises EOverflow. Inputs with two causes fix the order of the steps, as the first failing
// one decides the exception.
TEST(RepeatedMeasuresTest, Faults) {
    enum Fault { kZeroDivide, kInvalidOp, kOverflow };
    struct Case {
        const char* name;
        Inputs in;
        Fault fault;
    };
    // Several rows isolate one step. With s1 = 4, s2 = -4 and r = 0.5 the variance of the
    // differences is 48 and drm is fine, so only dav divides by 0. With n = -5 both terms under
    // the root of the standard error are negative or 0. In the last row dav is 2e38 over about
    // 3e-8, far beyond single.
    const Case cases[] = {
        // s1² + s2² − 2·r·s1·s2 = 41 − 80; drm alone would be fine.
        {"negative variance of differences", {"10", "12", "4", "-5", "-2", 30}, kInvalidOp},
        {"r above 1", {"10", "12", "4", "5", "1.01", 30}, kInvalidOp},
        {"r = 1", {"10", "12", "4", "5", "1", 30}, kZeroDivide},
        {"r = 1, equal means", {"10", "10", "4", "5", "1", 30}, kInvalidOp},
        {"s1 = 0", {"10", "12", "0", "5", "0.6", 30}, kZeroDivide},
        {"s1 = 0, equal means", {"10", "10", "0", "5", "0.6", 30}, kInvalidOp},
        // The quotient comes before the square root of 2(1 − r).
        {"s1 = 0 and r above 1", {"10", "12", "0", "5", "1.01", 30}, kZeroDivide},
        {"sdiff = 0", {"10", "12", "4", "-4", "-1", 30}, kZeroDivide},
        {"sdiff = 0, equal means", {"10", "10", "4", "-4", "-1", 30}, kInvalidOp},
        {"n = 0", {"10", "12", "4", "5", "0.6", 0}, kZeroDivide},
        // 2/n is formed first, before drm²/(4·n) would be 0/0.
        {"n = 0, equal means", {"10", "10", "4", "5", "0.6", 0}, kZeroDivide},
        {"n negative", {"10", "12", "4", "5", "0.6", -5}, kInvalidOp},
        {"s1 + s2 = 0", {"10", "12", "4", "-4", "0.5", 30}, kZeroDivide},
        {"s1 + s2 = 0, equal means", {"10", "10", "4", "-4", "0.5", 30}, kInvalidOp},
        {"drm beyond single", {"-3e38", "3e38", "1", "5", "0.5", 30}, kOverflow},
        // s1 + s2 is 6e-8: every result but dav fits.
        {"dav beyond single", {"-1e38", "1e38", "1", "-0.99999994", "0", 30}, kOverflow},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // EXPECT_THROW needs the exception type at compile time, so the table stores an enum value
        // and the switch turns it into a type. A different exception, or none, fails the case.
        switch (c.fault) {
        case kZeroDivide:
            EXPECT_THROW(Compute(c.in), EZeroDivide);
            break;
        case kInvalidOp:
            EXPECT_THROW(Compute(c.in), EInvalidOp);
            break;
        case kOverflow:
            EXPECT_THROW(Compute(c.in), EOverflow);
            break;
        }
    }
}

}  // namespace
}  // namespace quillmark
