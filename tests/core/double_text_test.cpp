// SPDX-License-Identifier: GPL-3.0-or-later
// The printf-built texts (the WebAssembly build's) must be std::to_chars's
// characters, or the page and the node CLI would print other digits.
#include "numtext/double_text.h"

#include <gtest/gtest.h>

#include <array>
#include <charconv>
#include <random>
#include <string>

namespace quillmark {
namespace {

// Holds two printf-based formatters to the characters of std::to_chars, which the two helpers here
// wrap as the reference. A fixed table of awkward values goes through both the shortest and the
// fixed form, then a long seeded random run goes through the shortest form alone.
std::string ToChars(double value) {
    std::array<char, 64> buffer{};
    return std::string(buffer.data(), std::to_chars(buffer.data(), buffer.data() + buffer.size(), value).ptr);
}

std::string ToCharsFixed(double value, int decimals) {
    // The largest double has 309 digits before the point; with a sign, the point and three
    // decimals that makes 314 characters, so 64 would not do here.
    std::array<char, 400> buffer{};
    return std::string(
        buffer.data(),
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed, decimals).ptr);
}

TEST(DoubleText, PrintfTextsAreToCharsTexts) {
    // Where fixed and scientific are as long, where one wins by a character,
    // the largest and smallest, the shortest-digit ties.
    const double table[] = {0.1,
                            1e-20,
                            1e21,
                            1e22,
                            123456789012345678.0,
                            1e15,
                            1e16,
                            1.5e16,
                            0.001,
                            0.0001,
                            0.00012,
                            1e-5,
                            5e-324,
                            1.7976931348623157e308,
                            2.2250738585072014e-308,
                            9007199254740993.0,
                            0.3,
                            2.0 / 3.0,
                            -0.239786520600319,
                            100,
                            1200,
                            12000000,
                            1.25e+23,
                            4.35,
                            0.5432};
    for (double v : table) {
        EXPECT_EQ(ShortestDoubleTextFromPrintf(v), ToChars(v)) << v;
        // The negated value is checked as well, so that the sign cannot change which notation is
        // chosen or how the digits come out.
        EXPECT_EQ(ShortestDoubleTextFromPrintf(-v), ToChars(-v)) << v;
        for (int decimals : {0, 2, 3})
            EXPECT_EQ(FixedDoubleTextFromPrintf(v, decimals), ToCharsFixed(v, decimals)) << v;
    }
    // The fixed seed repeats the same values on each run with the same library, so a failure can
    // be reproduced.
    std::mt19937_64 random(17);
    std::uniform_int_distribution<int> exponent(-30, 30);
    std::uniform_real_distribution<double> mantissa(1, 10);
    for (int i = 0; i < 20000; ++i) {
        // Drawing the exponent separately spreads the values evenly over magnitudes from 1e-30 to
        // just under 1e31; one uniform draw over that range would yield almost only huge numbers.
        const double v = mantissa(random) * std::pow(10.0, exponent(random));
        // ASSERT stops at the first mismatch, where EXPECT could report thousands of them.
        ASSERT_EQ(ShortestDoubleTextFromPrintf(v), ToChars(v)) << v;
    }
}

}  // namespace
}  // namespace quillmark
