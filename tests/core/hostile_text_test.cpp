// SPDX-License-Identifier: GPL-3.0-or-later
// Field texts nobody types on purpose: megabytes long, full of control
// characters, digits and signs from other scripts, NUL bytes. They follow the
// same rules as any other text: refused, or a number where the rules make
// them one, and never a crash or a value read from a prefix.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include "numtext/number_text.h"

namespace quillmark {
namespace {

using namespace std::string_literals;

std::optional<Extended> Real(const std::string& text) {
    try {
        return ReadRealText(text);
    } catch (const EConvertError&) {
        return std::nullopt;
    }
}

std::optional<std::int32_t> Integer(const std::string& text) {
    try {
        return ReadIntegerText(text);
    } catch (const EConvertError&) {
        return std::nullopt;
    }
}

std::string Repeat(const std::string& piece, std::size_t bytes) {
    std::string text;
    text.reserve(bytes + piece.size());
    while (text.size() < bytes) text += piece;
    text.resize(bytes);
    return text;
}

constexpr std::size_t kTenMegabytes = 10 << 20;
constexpr std::nullopt_t kRefused = std::nullopt;

TEST(HostileTextTest, HugeTexts) {
    struct Case {
        const char* name;
        std::string text;
        std::optional<Extended> real;
        std::optional<std::int32_t> integer;
    };
    const std::string blanks = Repeat(" \t\r\n", kTenMegabytes);
    const Case cases[] = {
        // Digits beyond the extended range overflow N itself, whatever follows.
        {"10 MB of digits", Repeat("123456789", kTenMegabytes), kRefused, kRefused},
        {"10 MB of zeros", std::string(kTenMegabytes, '0'), 0.0_ext, 0},
        {"10 MB of blanks and line ends", blanks, kRefused, kRefused},
        {"a number inside 10 MB of blanks", blanks + "-25" + blanks, -25.0_ext, -25},
        {"10 MB of digits and a stray letter", Repeat("7", kTenMegabytes) + "x", kRefused, kRefused},
        {"10 MB of signs", std::string(kTenMegabytes, '-'), kRefused, kRefused},
        {"10 MB of separators", std::string(kTenMegabytes, '.'), kRefused, kRefused},
        {"100,000 digits", Repeat("31415926535", 100000), kRefused, kRefused},
        {"100,000 leading zeros", std::string(100000, '0') + "7", 7.0_ext, 7},
        {"a fraction of 100,000 digits below the range", "0." + std::string(100000, '0') + "1", 0.0_ext, kRefused},
        {"an exponent of 100,000 zeros", "2e" + std::string(100000, '0'), 2.0_ext, kRefused},
        {"an exponent of 100,000 digits", "2e" + std::string(100000, '1'), kRefused, kRefused},
        {"a hexadecimal integer after 100,000 zeros", "$" + std::string(100000, '0') + "1F", kRefused, 31},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Real(c.text), c.real);
        EXPECT_EQ(Integer(c.text), c.integer);
    }
}

TEST(HostileTextTest, ControlCharactersAreTrimmedAtTheEndsAndRefusedInside) {
    for (int code = 0; code <= 32; ++code) {
        SCOPED_TRACE(code);
        const std::string c(1, static_cast<char>(code));
        EXPECT_EQ(Real(c + "1.5" + c + c), 1.5_ext);
        EXPECT_EQ(Integer(c + c + "15" + c), 15);
        EXPECT_EQ(Real("1" + c + "5"), kRefused);
        EXPECT_EQ(Integer("1" + c + "5"), kRefused);
        EXPECT_EQ(Real(c), kRefused);
        EXPECT_EQ(Integer(c), kRefused);
    }
    // Above 32, never trimmed: DEL, the C1 controls (two bytes in UTF-8) and
    // the no-break space.
    for (const std::string& text : {"\x7F"
                                    "1"s,
                                    "1\x7F"s,
                                    "\xC2\x85"
                                    "1"s,
                                    "1\xC2\x9F"s, "1\xC2\xA0"s}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(Real(text), kRefused);
        EXPECT_EQ(Integer(text), kRefused);
    }
}

// A reader that stopped at the first byte it does not know, or at a NUL as a
// C string does, would take the digits before it as the whole text.
TEST(HostileTextTest, ForeignDigitsSignsAndNulAreNotPartOfANumber) {
    const std::string texts[] = {
        "\u0661\u0662",  // Arabic-Indic digits
        "\u06F1\u06F2",  // extended Arabic-Indic digits
        "\u0967",        // a Devanagari digit
        "\uFF11\uFF12",
        "1\uFF12",  // full-width digits, alone and after an ASCII one
        "\u22121",
        "1\u2212",  // the minus sign U+2212
        "\uFF0B1",
        "1\uFF0E5",  // full-width plus sign and full stop
        "1\u066B5",  // the Arabic decimal separator while the separator is "."
        "\xEF\xBB\xBF"
        "1",  // a byte order mark
        "1\xFF",
        "\x80"
        "1",  // bytes that are not UTF-8
        "12\0"s
        "34",
        "2\0"s
        "garbage",
        "-\0"s
        "1",  // NUL inside
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE(testing::PrintToString(text));
        EXPECT_EQ(Real(text), kRefused);
        EXPECT_EQ(Integer(text), kRefused);
    }
}

}  // namespace
}  // namespace quillmark
