// SPDX-License-Identifier: GPL-3.0-or-later
#include "standard/standard_effect_sizes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "numtext/number_text.h"
#include "standard/standard_texts.h"
#include "standard_goldens.h"

namespace quillmark {
namespace {

// Every value of every set against the peer packages' values for the same
// double inputs, empties included.
TEST(StandardEffectSizes, AgreeWithThePeerPackages) {
    for (const StandardGoldenCase& c : kStandardGoldens) {
        SCOPED_TRACE(std::string(c.calculator) + " " + c.mode + ": " + c.name);
        const StandardSet* set = FindStandardSet(c.calculator, c.mode);
        ASSERT_NE(set, nullptr);
        ASSERT_EQ(c.inputs.size(), set->inputs.size());
        ASSERT_EQ(c.values.size(), set->values.size());
        std::vector<double> out(set->values.size());
        ComputeStandardValues(*set, c.inputs, out);
        for (std::size_t i = 0; i < out.size(); ++i) {
            const StandardGoldenValue& expected = c.values[i];
            SCOPED_TRACE(expected.name);
            ASSERT_EQ(set->values[i].name, expected.name);
            if (std::isnan(expected.value)) {
                EXPECT_TRUE(std::isnan(out[i])) << out[i];
                continue;
            }
            const double tolerance =
                expected.kind == kClosed ? 1e-12 * std::fabs(expected.value) : 1e-7 * expected.width;
            EXPECT_NEAR(out[i], expected.value, tolerance);
        }
    }
}

// The window and the command line take names, rows and notes from these
// tables: a row pointing past its values, or two values under one name,
// would show the wrong number under a label.
TEST(StandardEffectSizes, TablesAreConsistent) {
    for (const StandardGoldenCase& c : kStandardGoldens) {
        const StandardSet* set = FindStandardSet(c.calculator, c.mode);
        ASSERT_NE(set, nullptr);
        SCOPED_TRACE(std::string(c.calculator) + " " + std::string(c.mode));
        std::set<std::string_view> names;
        for (const StandardValueDescription& v : set->values) {
            EXPECT_TRUE(names.insert(v.name).second) << v.name;
            EXPECT_FALSE(v.caption.empty() || v.formula.empty() || v.reference.empty()) << v.name;
        }
        const int count = static_cast<int>(set->values.size());
        for (const StandardIndexRow& row : set->rows) {
            for (int index : {row.value, row.lower, row.upper, row.variance})
                EXPECT_TRUE(index == kNoValue || (index >= 0 && index < count)) << row.caption;
        }
        for (std::size_t i = 0; i < set->optionalInputs.size(); ++i)
            EXPECT_EQ(set->optionalInputs[i].name, set->inputs[set->inputs.size() - set->optionalInputs.size() + i]);
    }
    EXPECT_EQ(FindStandardSet("anova-groups-ii", "group-variation"), nullptr);
    EXPECT_EQ(FindStandardSet("beta-weight", ""), nullptr);
}

// The texts every front end writes: shortest round trip for the command line
// and the copied table, two APA decimals for the window and its sentence.
TEST(StandardEffectSizes, Texts) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* name;
        std::string got;
        const char* expected;
    };
    const auto with = [](const char* separator, auto make) {
        SetDecimalSeparator(separator);
        std::string text = make();
        SetDecimalSeparator(".");
        return text;
    };
    const Case cases[] = {
        {"shortest", FormatStandardValue(0.6509332044205933), "0.6509332044205933"},
        {"exponent", FormatStandardValue(1e-20), "1e-20"},
        {"negative zero", FormatStandardValue(-0.0), "0"},
        {"empty", FormatStandardValue(nan) + FormatStandardValue(INFINITY), ""},
        {"comma", with(",", [] { return FormatStandardValue(0.5); }), "0,5"},
        {"apa", FormatApaValue(0.5432, false), "0.54"},
        {"apa at most one", FormatApaValue(-0.5432, true), "-.54"},
        {"apa rounds to zero", FormatApaValue(-0.004, true), ".00"},
        {"apa empty", FormatApaValue(nan, true), ""},
        {"interval", FormatApaInterval(0.02, 1.06, false), "[0.02, 1.06]"},
        {"interval, comma", with(",", [] { return FormatApaInterval(0.02, 1.06, false); }), "[0,02; 1,06]"},
        {"half an interval", FormatApaInterval(0.02, nan, false), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.got, c.expected);
    }
}

}  // namespace
}  // namespace quillmark
