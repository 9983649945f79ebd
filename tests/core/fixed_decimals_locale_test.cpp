// SPDX-License-Identifier: GPL-3.0-or-later
// The rounded texts a reader sees do not follow the C locale: the window runs
// with the C locale set from the environment, where a German one would turn
// printf's "0.67" into "0,67" and hide the APA text's leading zero and the
// sign of a negative zero from the code that drops them.
#include <gtest/gtest.h>

#include <clocale>
#include <limits>
#include <string>

#include "numtext/double_text.h"
#include "numtext/number_text.h"
#include "picture/effect_picture.h"
#include "standard/standard_texts.h"

namespace quillmark {
namespace {

// Runs one table of rounded texts under the C locale and again under a German one, and expects
// identical characters from both. The locale and the decimal separator are process-wide state, so
// set-up selects the locale for a run and tear-down puts both back for the tests that follow.
// Where the locale is not installed, set-up skips the run and the table is not evaluated.
class FixedDecimalsUnderLocale : public testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        if (!std::setlocale(LC_ALL, GetParam()))
            GTEST_SKIP() << "locale " << GetParam()
                         << " is not installed (localedef -i de_DE -f UTF-8 de_DE.UTF-8 makes it)";
    }
    // This also runs after a skip or a failed check, so neither the German locale nor a comma
    // separator can leak into another test.
    void TearDown() override {
        std::setlocale(LC_ALL, "C");
        SetDecimalSeparator(".");
    }
};

TEST_P(FixedDecimalsUnderLocale, TextsKeepTheirPointAndDropTheSignOfZero) {
    struct Case {
        const char* name;
        // A plain function pointer, which a lambda without captures converts to. Each text is thus
        // made when the loop reaches its row, so the row that changes the separator cannot affect
        // rows before it.
        std::string (*make)();
        const char* expected;
    };
    // A value that rounds to zero must lose its minus: −0.004 at two decimals is 0.00, not −0.00.
    // The APA texts write an ordinary hyphen for the minus and the picture texts the typographic
    // one, and the expected strings keep that difference.
    const Case cases[] = {
        {"fixed", [] { return FixedDecimalsText(0.6749, 2); }, "0.67"},
        {"fixed, negative", [] { return FixedDecimalsText(-1.255, 1); }, "-1.3"},
        {"fixed, a negative zero", [] { return FixedDecimalsText(-0.004, 2); }, "0.00"},
        {"fixed, whole", [] { return FixedDecimalsText(-0.4, 0); }, "0"},
        {"fixed, NaN", [] { return FixedDecimalsText(std::numeric_limits<double>::quiet_NaN(), 2); }, ""},
        {"APA, at most one", [] { return FormatApaValue(0.6749, true); }, ".67"},
        {"APA, negative at most one", [] { return FormatApaValue(-0.6749, true); }, "-.67"},
        {"APA, negative zero", [] { return FormatApaValue(-0.001, false); }, "0.00"},
        {"APA, negative zero at most one", [] { return FormatApaValue(-0.001, true); }, ".00"},
        {"APA, comma separator",
         [] {
             // The comma comes from this setting and not from the locale, so the row must pass
             // under both. It also turns the delimiter inside the interval into a semicolon. The
             // text is built before the point is restored, and the rows after this one rely on
             // that restoring.
             SetDecimalSeparator(",");
             const std::string text = FormatApaValue(0.6749, true) + " " + FormatApaInterval(-0.004, 1.234, false);
             SetDecimalSeparator(".");
             return text;
         },
         ",67 [0,00; 1,23]"},
        {"picture value", [] { return FixedText(-0.5, 2); }, "\u22120.50"},
        {"picture value, negative zero", [] { return FixedText(-0.001, 2); }, "0.00"},
        {"picture probability", [] { return ProbabilityText(0.6382); }, "0.64"},
        {"picture sentence", [] { return PictureSentence(0.5); },
         "d = 0.50: 69 % of group 2 lies above the mean of group 1; the groups overlap by 80 %; a randomly chosen "
         "member of group 2 scores higher than one of group 1 with probability 0.64."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.make(), c.expected);
    }
}

// The names are given by hand because a test name may hold only letters, digits and underscores,
// which the dot and the hyphen in the German locale's name would break.
INSTANTIATE_TEST_SUITE_P(Locales, FixedDecimalsUnderLocale, testing::Values("C", "de_DE.UTF-8"),
                         [](const testing::TestParamInfo<const char*>& info) {
                             // Converted to std::string so that the characters are compared and
                             // not the two pointers.
                             return std::string(info.param) == "C" ? "C" : "German";
                         });

}  // namespace
}  // namespace quillmark
