#include "numtext/extended.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "numtext/faults.h"

namespace quillmark {
namespace {

TEST(ExtendedTest, FaultsRaiseTheirClassAtTheOperation) {
    struct Case {
        const char* name;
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
        {"max*2", [] { return Extended(LDBL_MAX) * Extended(2); }, "Floating point overflow"},
        {"max+max", [] { return Extended(LDBL_MAX) + Extended(LDBL_MAX); }, "Floating point overflow"},
        {"-max-max", [] { return -Extended(LDBL_MAX) - Extended(LDBL_MAX); }, "Floating point overflow"},
        {"max/tiny", [] { return Extended(LDBL_MAX) / Extended(0.5L); }, "Floating point overflow"},
        {"single 3.5e38", [] { return Extended(ToSingle(Extended(3.5e38L))); }, "Floating point overflow"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            c.operation();
            ADD_FAILURE() << "no fault";
        } catch (const EMathError& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
}

TEST(ExtendedTest, SilentConditionsAndExactResults) {
    EXPECT_TRUE(std::signbit(Sqrt(Extended(-0.0L)).value()));
    EXPECT_EQ(Exp(Extended(-20000)).value(), 0.0L);
    EXPECT_EQ(Exp(Extended(0)).value(), 1.0L);
    EXPECT_EQ(Ln(Extended(1)).value(), 0.0L);
    EXPECT_EQ(Sqrt(Extended(2)).value(), std::sqrt(2.0L));
    EXPECT_NEAR(static_cast<double>(Ln(Extended(10)).value()), 2.302585092994046, 1e-15);
    EXPECT_NEAR(static_cast<double>(Exp(Extended(1)).value()), 2.718281828459045, 1e-15);
    EXPECT_GT((Extended(LDBL_MIN) / Extended(1e10L)).value(), 0.0L);  // underflow is silent
    EXPECT_EQ(Abs(Extended(-2)).value(), 2.0L);
}

TEST(ExtendedTest, ToSingleRoundsOnce) {
    EXPECT_EQ(ToSingle(Extended(0.1L)), 0.100000001490116119384765625f);
    EXPECT_EQ(ToSingle(Extended(16777217)), 16777216.0f);
    EXPECT_EQ(ToSingle(Extended(1e-50L)), 0.0f);
    EXPECT_EQ(ToSingle(Extended(3.4028234e38L)), 3.40282347e38f);
    // A fault leaves nothing behind: the next operation is exact.
    EXPECT_THROW(ToSingle(Extended(-3.5e38L)), EOverflow);
    EXPECT_EQ((Extended(1) / Extended(3)).value(), 1.0L / 3.0L);
}

}  // namespace
TEST(FaultsTest, ReportedMessagesEndWithAFullStop) {
    EXPECT_EQ(WithFullStop("Floating point overflow"), "Floating point overflow.");
    EXPECT_EQ(WithFullStop("Is it?"), "Is it?.");
    EXPECT_EQ(WithFullStop("Done."), "Done.");
    EXPECT_EQ(WithFullStop("(a)"), "(a)");
    EXPECT_EQ(WithFullStop("a-"), "a-");
    EXPECT_EQ(WithFullStop(""), "");
}

}  // namespace quillmark
