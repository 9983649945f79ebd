// SPDX-License-Identifier: GPL-3.0-or-later
#include "numtext/extended.h"

#include <gtest/gtest.h>

#include <functional>

#include "numtext/faults.h"

namespace quillmark {
namespace {

// Exact values on either path, by their 80-bit patterns.
const Extended kLargest = FromBits({0x7FFE, 0xFFFFFFFFFFFFFFFF});
// The first number holds the sign and exponent, the second the 64-bit significand with its leading
// one written out. Exponent field 1 is the lowest that a normal number can have.
const Extended kSmallestNormal = FromBits({0x0001, 0x8000000000000000});
// Slightly above the largest single, about 3.4028e38, so narrowing it must overflow.
const Extended k3Point5E38 = FromBits({0x407F, 0x83A7C6269E6BD7D6});    // nearest 3.5e38
const Extended kFltMaxNearly = FromBits({0x407E, 0xFFFFFEAC35C1A19C});  // nearest 3.4028234e38
const Extended k1EMinus50 = FromBits({0x3F58, 0xEF73D256A5C0F77D});     // nearest 1e-50

TEST(ExtendedTest, FaultsRaiseTheirClassAtTheOperation) {
    struct Case {
        const char* name;
        // Stored as a callable so that the fault is raised inside the try block of the loop and
        // not while the table is being built.
        std::function<Extended()> operation;
        const char* message;
    };
    const Extended zero(0), one(1), minusOne(-1);
    const Case cases[] = {
        {"0/0", [&] { return zero / zero; }, "Invalid floating point operation"},
        {"1/0", [&] { return one / zero; }, "Floating point division by zero"},
        {"-1/0", [&] { return minusOne / zero; }, "Floating point division by zero"},
        {"1/-0", [&] { return one / -zero; }, "Floating point division by zero"},
        {"sqrt(-1)", [&] { return Sqrt(minusOne); }, "Invalid floating point operation"},
        {"ln(0)", [&] { return Ln(zero); }, "Floating point division by zero"},
        {"ln(-1)", [&] { return Ln(minusOne); }, "Invalid floating point operation"},
        {"exp(20000)", [] { return Exp(Extended(20000)); }, "Floating point overflow"},
        {"max*2", [] { return kLargest * Extended(2); }, "Floating point overflow"},
        {"max+max", [] { return kLargest + kLargest; }, "Floating point overflow"},
        {"-max-max", [] { return -kLargest - kLargest; }, "Floating point overflow"},
        {"max/tiny", [] { return kLargest / 0.5_ext; }, "Floating point overflow"},
        {"single 3.5e38", [] { return Extended(ToSingle(k3Point5E38)); }, "Floating point overflow"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            c.operation();
            ADD_FAILURE() << "no fault";
        } catch (const EMathError& e) {
            // The handler catches the common base class, so it is the message that tells the kinds
            // of fault apart. A fault outside that base would escape the handler and fail the
            // test.
            EXPECT_STREQ(e.what(), c.message);
        }
    }
}

TEST(ExtendedTest, SilentConditionsAndExactResults) {
    // Compared by bits because −0 equals 0, which would hide a lost sign.
    EXPECT_EQ(Bits(Sqrt(-Extended(0))), (ExtendedBits{0x8000, 0}));
    EXPECT_EQ(Exp(Extended(-20000)), Extended(0));
    EXPECT_EQ(Exp(Extended(0)), Extended(1));
    EXPECT_EQ(Ln(Extended(1)), Extended(0));
    EXPECT_EQ(Bits(Sqrt(Extended(2))), (ExtendedBits{0x3FFF, 0xB504F333F9DE6484}));
    EXPECT_NEAR(ToDouble(Ln(Extended(10))), 2.302585092994046, 1e-15);
    EXPECT_NEAR(ToDouble(Exp(Extended(1))), 2.718281828459045, 1e-15);
    // The quotient lies below the smallest normal number but is still representable with fewer
    // significant bits, so it must be neither zero nor a fault.
    EXPECT_GT(kSmallestNormal / Extended(std::int64_t{10000000000}), Extended(0));  // underflow is silent
    EXPECT_EQ(Abs(Extended(-2)), Extended(2));
}

TEST(ExtendedTest, ToSingleRoundsOnce) {
    EXPECT_EQ(ToSingle(0.1_ext), 0.100000001490116119384765625f);
    // 16777217 is 2^24 + 1, halfway between two neighbouring singles; the tie goes to the even
    // one, 16777216.
    EXPECT_EQ(ToSingle(Extended(16777217)), 16777216.0f);
    // 1e-50 is far below the smallest single, so it becomes zero without a fault, unlike a value
    // that is too large.
    EXPECT_EQ(ToSingle(k1EMinus50), 0.0f);
    EXPECT_EQ(ToSingle(kFltMaxNearly), 3.40282347e38f);
    // A fault leaves nothing behind: the next operation is exact.
    EXPECT_THROW(ToSingle(-k3Point5E38), EOverflow);
    // One third fills all 64 bits of the significand and rounds up in the last, so reduced
    // precision or a changed rounding mode left over from the conversion would show here.
    EXPECT_EQ(Bits(Extended(1) / Extended(3)), (ExtendedBits{0x3FFD, 0xAAAAAAAAAAAAAAAB}));
}

}  // namespace
// A full stop is added after a letter or a question mark, but not after a full stop, a closing
// bracket or a hyphen, and an empty message stays empty.
TEST(FaultsTest, ReportedMessagesEndWithAFullStop) {
    EXPECT_EQ(WithFullStop("Floating point overflow"), "Floating point overflow.");
    EXPECT_EQ(WithFullStop("Is it?"), "Is it?.");
    EXPECT_EQ(WithFullStop("Done."), "Done.");
    EXPECT_EQ(WithFullStop("(a)"), "(a)");
    EXPECT_EQ(WithFullStop("a-"), "a-");
    EXPECT_EQ(WithFullStop(""), "");
}

}  // namespace quillmark
