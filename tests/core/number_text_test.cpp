// SPDX-License-Identifier: GPL-3.0-or-later
#include "numtext/number_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

namespace quillmark {
namespace {

// Restores "." so one test's separator never leaks into another.
class NumberTextTest : public ::testing::Test {
protected:
    // GoogleTest runs this even when a fatal assertion ends the test body early.
    void TearDown() override { SetDecimalSeparator("."); }
};

// The extended values nearest to texts beyond a written constant's reach, by
// the patterns the x87 unit's strtold gives them.
Extended Nearest(std::string_view text) {
    struct Known {
        std::string_view text;
        ExtendedBits bits;
    };
    // Each pattern is the sign and biased exponent, then the 64-bit significand with its explicit
    // leading bit. The entry for 1e-4940 has exponent 0 and that bit clear, so it is subnormal.
    static constexpr Known kKnown[] = {
        {"1e500", {0x467B, 0xF9B2FF649B8695D7}},
        {"1e499", {0x4678, 0xC7C265EA160544AC}},
        {"1e-4940", {0x0000, 0x0000000663278E62}},
        {"1e1000", {0x4CF8, 0xF38DB1F9DD3DAC05}},
        {"1.2345678901234549999", {0x3FFF, 0x9E06521462CF9B18}},
        {"9.87654321e-200", {0x3D69, 0xF1EB8FD5AA4BDCBE}},
        {"3.3e300", {0x43E5, 0x9DAF291B363B69AB}},
    };
    for (const Known& k : kKnown)
        if (k.text == text) return FromBits(k.bits);
    // ADD_FAILURE records the failure without returning, which FAIL cannot do in a function with a
    // result. The caller goes on with a default value, but the test still fails.
    ADD_FAILURE() << "no pattern for " << text;
    return Extended();
}

// Reads the sign bit because -0 compares equal to 0, so no comparison could tell them apart.
bool Negative(Extended x) { return (Bits(x).signExponent & 0x8000) != 0; }

TEST_F(NumberTextTest, RealTextsThatAreNumbers) {
    struct Case {
        const char* text;
        Extended expected;
    };
    // An exponent mark without digits counts as exponent 0, and a lone separator reads as 0. The
    // "-0" rows pass with either sign of zero; the sign itself is checked after the loop.
    const Case cases[] = {
        {"0.5", 0.5_ext},
        {"  -3 ", -3.0_ext},
        {"+2.", 2.0_ext},
        {".25", 0.25_ext},
        {"007", 7.0_ext},
        {"1e3", 1000.0_ext},
        {"1E+3", 1000.0_ext},
        {"2.5e-2", 0.025_ext},
        {"1e", 1.0_ext},
        {"1E+", 1.0_ext},
        {".", 0.0_ext},
        {"1e0500", Nearest("1e500")},
        {"-0", 0.0_ext},
        {"-0.", 0.0_ext},
        {"-0.5", -0.5_ext},
        {"\t\r\n 0.1\x01", 0.1_ext},
        {"1e0499", Nearest("1e499")},
        {"0e4999", 0.0_ext},
        {"1e-4940", Nearest("1e-4940")},
        {"1234567890123456789", 1234567890123456789.0_ext},
        {"0.000000000000000000000000001", 1e-27_ext},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ReadRealText(c.text), c.expected);
    }
    // Beyond 10^27 the power itself is rounded, so only nearness is promised.
    EXPECT_NEAR(ToDouble(ReadRealText("1e1000") / Nearest("1e1000")), 1.0, 1e-17);
    EXPECT_TRUE(Negative(ReadRealText("-.")));
    EXPECT_TRUE(Negative(ReadRealText("-0")));
}

TEST_F(NumberTextTest, RealTextsThatAreNotNumbers) {
    // 1e4933 lies above the largest extended value, about 1.19e4932. 1e-5000 is refused too, not
    // read as 0, although 1e-4940 is accepted as a subnormal. The last literal is split because
    // the hexadecimal escape would otherwise take the digit 1 into itself.
    const char* const cases[] = {
        "",
        "   ",
        "-",
        "+",
        "abc",
        "1,5",
        "1 000",
        "1.2.3",
        "--1",
        "+-1",
        "e5",
        "1e5.0",
        "5%",
        "0x10",
        "$10",
        "INF",
        "NAN",
        "inf",
        "1e5000",
        "1e4933",
        "1e-5000",
        "١٢",
        "１２",
        "\xE2\x88\x92"
        "1",
    };
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        EXPECT_THROW(ReadRealText(text), EConvertError);
    }
    // The octal escape ends after three digits, so the bytes are 1, NUL and 2. The explicit length
    // matters: without it the string would end at the NUL and hold "1", a valid number.
    EXPECT_THROW(ReadRealText(std::string("1\0002", 3)), EConvertError);
}

TEST_F(NumberTextTest, ConversionMessagesQuoteTheTrimmedText) {
    try {
        ReadRealText("  1,5 ");
        // Reached only when nothing was thrown; without it a missing exception would pass
        // unnoticed.
        FAIL();
    } catch (const EConvertError& e) {
        EXPECT_STREQ(e.what(), "'1,5' is not a valid floating point value");
    }
    try {
        ReadIntegerText(" 12a ");
        FAIL();
    } catch (const EConvertError& e) {
        EXPECT_STREQ(e.what(), "'12a' is not a valid integer value");
    }
}

TEST_F(NumberTextTest, TheSeparatorDecidesWhichTextIsANumber) {
    SetDecimalSeparator(",");
    EXPECT_EQ(ReadRealText("1,5"), 1.5_ext);
    EXPECT_THROW(ReadRealText("1.5"), EConvertError);
    EXPECT_EQ(FormatResult(0.5_ext), "0,5");
    EXPECT_EQ(FormatResult(1.5e20_ext), "1,5E20");
    // Only the first character is kept, counted as a whole UTF-8 character and not as a byte: the
    // "x" appears neither in the text read nor in the text formatted below.
    SetDecimalSeparator(
        "\xD9\xAB"
        "x");  // Arabic decimal separator, a two-byte character
    EXPECT_EQ(ReadRealText("1\xD9\xAB"
                           "5"),
              1.5_ext);
    EXPECT_EQ(FormatResult(-2.5_ext),
              "-2\xD9\xAB"
              "5");
    SetDecimalSeparator("");
    EXPECT_EQ(DecimalSeparator(), ".");
}

TEST_F(NumberTextTest, IntegerTexts) {
    struct Case {
        const char* text;
        std::int32_t expected;
    };
    // Hexadecimal texts fill the 32-bit pattern, so $FFFFFFFF is -1, while decimal ones must lie
    // in the signed range. Leading zeros never count towards the length.
    const Case accepted[] = {
        {"12", 12},
        {" 12 ", 12},
        {"+12", 12},
        {"-12", -12},
        {"007", 7},
        {"$1F", 31},
        {"0x1f", 31},
        {"x1F", 31},
        {"0X1f", 31},
        {"$FFFFFFFF", -1},
        {"$80000000", INT32_MIN},
        {"2147483647", 2147483647},
        {"-2147483648", INT32_MIN},
        {"$000000000001", 1},
        {"00000000000000000000012", 12},
    };
    for (const Case& c : accepted) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ReadIntegerText(c.text), c.expected);
    }
    // These include the first decimal value past each end of the range, a hexadecimal value
    // needing 33 bits, prefixes without digits and a sign before a hexadecimal number.
    const char* const refused[] = {"",   "12.0", "1e3",        "12a", "- 12", "2147483648", "-2147483649",         "$",
                                   "0x", "-$1F", "$100000000", "+",   "-",    "$1G",        "99999999999999999999"};
    for (const char* text : refused) {
        SCOPED_TRACE(text);
        EXPECT_THROW(ReadIntegerText(text), EConvertError);
    }
}

TEST_F(NumberTextTest, FormatResult) {
    struct Case {
        const char* name;
        Extended value;
        const char* expected;
    };
    // Fifteen significant digits are shown, with an exponent from 1E15 upwards and below 0.0001.
    // Rounding comes before that choice, so sixteen nines become 1E16. The half-way row ends in 6
    // although 4999 follows its fifteenth digit: the text matches rounding in two steps, first to
    // 1.23456789012345500 and then up. Singles show their widened value, hence 123456792, as
    // neighbouring singles there lie 8 apart.
    const Case cases[] = {
        {"zero", 0.0_ext, "0"},
        {"negative zero", -0.0_ext, "0"},
        {"subnormal", FromBits({0x0000, 1}), "0"},
        {"hundred", 100.0_ext, "100"},
        {"negative", -2.5_ext, "-2.5"},
        {"half", 0.5_ext, "0.5"},
        {"two thirds", Extended(2) / Extended(3), "0.666666666666667"},
        {"minus a third", Extended(-1) / Extended(3), "-0.333333333333333"},
        {"1e14", 1e14_ext, "100000000000000"},
        {"fifteen nines", 999999999999999.0_ext, "999999999999999"},
        {"1e15", 1e15_ext, "1E15"},
        {"sixteen nines", 9999999999999999.0_ext, "1E16"},
        {"1.5e20", 1.5e20_ext, "1.5E20"},
        {"eighteen digits", 123456789012345678.0_ext, "1.23456789012346E17"},
        {"0.0001", 0.0001_ext, "0.0001"},
        {"0.000123", 0.000123_ext, "0.000123"},
        {"1e-5", 0.00001_ext, "1E-5"},
        {"-1.5e-5", -0.000015_ext, "-1.5E-5"},
        {"nearly one", 0.99999999999999999_ext, "1"},
        {"half-way at 16th digit", Nearest("1.2345678901234549999"), "1.23456789012346"},
        {"single 0.1", 0.1f, "0.100000001490116"},
        {"single 0.6", 0.6f, "0.600000023841858"},
        {"single 1/3", 1.0f / 3.0f, "0.333333343267441"},
        {"single 123456789", 123456789.0f, "123456792"},
        {"single 1e-5", 1e-5f, "9.99999974737875E-6"},
        {"single 3.4e38", 3.4e38f, "3.39999995214436E38"},
        {"largest extended", FromBits({0x7FFE, 0xFFFFFFFFFFFFFFFF}), "1.18973149535723E4932"},
        {"smallest normal", FromBits({0x0001, 0x8000000000000000}), "3.36210314311209E-4932"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FormatResult(c.value), c.expected);
    }
}

TEST_F(NumberTextTest, FormattedTextReadsBackWithinHalfAUnitOfTheFifteenthDigit) {
    const Extended values[] = {Extended(1) / Extended(7), 12345.678901234567_ext, Nearest("9.87654321e-200"),
                               Nearest("3.3e300"), -0.000123456789_ext};
    for (Extended v : values) {
        const Extended back = ReadRealText(FormatResult(v));
        // Half a unit of the fifteenth digit is at most 5e-15 of the value, reached when the
        // digits start near 1.0; the extra 0.1e-15 leaves room for rounding while reading. Scaling
        // by Abs(v) makes one bound fit both 1e-199 and 1e300.
        EXPECT_LE(Abs(back - v), Abs(v) * 5.1e-15_ext) << FormatResult(v);
    }
}

}  // namespace
}  // namespace quillmark
