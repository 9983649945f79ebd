// SPDX-License-Identifier: GPL-3.0-or-later
// Texts on which the number text rules once went wrong, found by the fuzz
// targets' oracles (fuzz/). Each stays here as a plain case.
#include <gtest/gtest.h>

#include <string>

#include "numtext/number_text.h"

namespace quillmark {
namespace {

// A long fraction with a large negative exponent puts the power of ten
// beyond 10^-5119, past the last entry of the power tables, while the value
// itself lies well inside the range: it read as 0.
TEST(NumberTextRegressionTest, PowersOfTenBeyondTheTablesWithAValueInRange) {
    struct Case {
        const char* name;
        std::string text;
        const char* shown;
    };
    const Case cases[] = {
        {"151 digits, 140 fraction zeros, e-4999", "1" + std::string(150, '0') + "." + std::string(140, '0') + "e-4999",
         "1E-4849"},
        {"188 fraction zeros before 4932 digits", "0." + std::string(188, '0') + "25" + std::string(4930, '0'),
         "2.5E-189"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FormatResult(ReadRealText(c.text)).str(), c.shown);
    }
}

}  // namespace
}  // namespace quillmark
