// SPDX-License-Identifier: GPL-3.0-or-later
#include "standard/standard_reading.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "numtext/number_text.h"
#include "standard/noncentral_intervals.h"

namespace quillmark {
namespace {

// Why values are empty: an optional input that is given but not valid (an
// input error, named), and a value beyond the ±1 it can take (the row
// emptied, the reason in the note).
TEST(StandardReading, SaysWhyValuesAreEmpty) {
    // Inputs such as 7.57 and notes such as 1.58 are written with a point, so the separator is
    // fixed before any text is read.
    SetDecimalSeparator(".");
    const std::string fisher = "it must be at least 4: the variance of Fisher's z is 1/(n - 3).";
    struct Case {
        const char* name;
        const char* calculator;
        const char* mode;
        // The required inputs in the mode's order, as typed. The views point at string literals,
        // so they stay valid for the whole test.
        std::vector<std::string_view> texts;
        // The optional inputs in order. The list may be shorter than the set's, even empty; the
        // loop pads it with nullopt, which means the field was left out.
        std::vector<std::optional<std::string_view>> optional;
        // The one error reported for the inputs, empty if none is expected. With two bad inputs it
        // holds the first only, while the note holds both.
        std::string inputError;
        std::string note;
        const char* emptied;  // a value left empty, or nullptr
        const char* kept;     // a value still there, or nullptr
    };
    // The sizes quoted in the notes follow from the inputs: φ = √(50/20) = 1.58, V = √(1000/(2·2))
    // = 15.81 for 3 rows and 4 columns, r = 20/√100 = 2.00, ε² = 40/19 = 2.11 and η²H = (40 -
    // 2)/17 = 2.24. The limit itself is allowed: √(20/20) = 1 keeps φ.
    const Case cases[] = {
        {"φ above 1",
         "chi-square-z",
         "2x2",
         {"50", "20"},
         {},
         "",
         "φ would be 1.58, but it cannot exceed 1 in size: the inputs cannot come from one study, so φ and its "
         "interval are left empty.",
         "phi_hi95",
         nullptr},
        {"φ of exactly 1 is kept", "chi-square-z", "2x2", {"20", "20"}, {}, "", "", nullptr, "phi"},
        {"V above 1 for N = 2",
         "chi-square-z",
         "rxc",
         {"1000", "3", "4"},
         {"2"},
         "",
         "V would be 15.81, but it cannot exceed 1 in size: the inputs cannot come from one study, so V and its "
         "interval are left empty.",
         "cramers_v",
         nullptr},
        {"r above 1 from z",
         "chi-square-z",
         "z",
         {"20", "100"},
         {},
         "",
         "r would be 2.00, but it cannot exceed 1 in size: the inputs cannot come from one study, so r and its "
         "interval are left empty.",
         "r",
         nullptr},
        {"ε² and η²H above 1",
         "non-parametric",
         "kruskal-wallis",
         {"40", "20", "3"},
         {},
         "",
         "ε² would be 2.11, but it cannot exceed 1 in size: the inputs cannot come from one study, so ε² is left "
         "empty. η²H would be 2.24, but it cannot exceed 1 in size: the inputs cannot come from one study, so η²H "
         "is left empty.",
         "epsilon2",
         nullptr},
        {"N that is no number",
         "anova-groups-ii",
         "f-value",
         {"7.57", "2"},
         {"abc"},
         "N: 'abc' is not a valid integer value.",
         "N: 'abc' is not a valid integer value.",
         "eta2p",
         nullptr},
        {"N beyond the whole numbers",
         "anova-groups-ii",
         "f-value",
         {"7.57", "2"},
         {"1e30"},
         "N: '1e30' is not a valid integer value.",
         "N: '1e30' is not a valid integer value.",
         "f_df",
         nullptr},
        {"N not above k",
         "anova-groups-ii",
         "f-value",
         {"7.57", "5"},
         {"5"},
         "N: 5 is out of range; it must be larger than k: the error term of F has N - k degrees of freedom.",
         "N: 5 is out of range; it must be larger than k: the error term of F has N - k degrees of freedom.",
         "eta2p",
         nullptr},
        {"N of 0 for V",
         "chi-square-z",
         "rxc",
         {"24.57", "2", "3"},
         {"0"},
         "N: 0 is out of range; it must be at least 1: V divides by the number of cases.",
         "N: 0 is out of range; it must be at least 1: V divides by the number of cases.",
         "cramers_v",
         nullptr},
        {"a negative n1, and n2 left out",
         "two-correlations",
         "",
         {"0.5", "0.3"},
         {"-5", std::nullopt},
         "n1: -5 is out of range; " + fisher,
         "n1: -5 is out of range; " + fisher + " The interval of q needs the sample sizes n1 and n2.",
         "q_lo95",
         "q"},
        {"n1 of 1, n2 of 2: the first is the error",
         "two-correlations",
         "",
         {"0.5", "0.3"},
         {"1", "2"},
         "n1: 1 is out of range; " + fisher,
         "n1: 1 is out of range; " + fisher + " n2: 2 is out of range; " + fisher,
         "q_hi95",
         "q"},
        {"a blank field is left out",
         "two-correlations",
         "",
         {"0.5", "0.3"},
         {" ", "50"},
         "",
         "The interval of q needs the sample sizes n1 and n2.",
         "q_lo95",
         "q"},
        {"both valid", "two-correlations", "", {"0.5", "0.3"}, {"4", "60"}, "", "", nullptr, "q_lo95"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CalculatorEntry* calculator = FindCalculator(c.calculator);
        // ASSERT rather than EXPECT, because the pointer is dereferenced next. A name missing from
        // the catalogue therefore ends the whole test, not just this case.
        ASSERT_NE(calculator, nullptr);
        const ModeEntry* mode = FindMode(*calculator, c.mode);
        ASSERT_NE(mode, nullptr);
        const StandardSet* set = StandardSetOf(*calculator, *mode);
        ASSERT_NE(set, nullptr);
        std::vector<std::optional<std::string_view>> optional = c.optional;
        // One entry per optional input of the set. Entries added here are nullopt, so a case that
        // lists none reads as every optional field left out. A case must not list more than the
        // set has, as the surplus would be dropped without a word.
        optional.resize(set->optionalInputs.size());
        StandardValues values{};
        const StandardReport report = ComputeStandardFromTexts(*set, *mode, SpanInputTexts(c.texts), optional, values);
        EXPECT_EQ(report.inputError, c.inputError);
        EXPECT_EQ(report.note, c.note);
        // Finds a value by name: the set's descriptions and the computed values share one index,
        // so the position of the name in the first is the position of the number in the second.
        auto valueNamed = [&](std::string_view name) {
            for (std::size_t v = 0; v < set->values.size(); ++v)
                if (set->values[v].name == name) return values[v];
            // An unknown name fails the test here. The 0.0 only satisfies the return type; being
            // finite, it also fails the check for an emptied value.
            ADD_FAILURE() << "no value " << name;
            return 0.0;
        };
        // An empty value is a NaN, so it has to be tested with isnan; comparing it with anything
        // by == would be false.
        if (c.emptied) {
            EXPECT_TRUE(std::isnan(valueNamed(c.emptied))) << c.emptied;
        }
        // Shows that only the dependent values are emptied: q needs just the two correlations and
        // stays when a sample size is bad, while its interval goes.
        if (c.kept) {
            EXPECT_TRUE(std::isfinite(valueNamed(c.kept))) << c.kept;
        }
    }
}

// The exact t bounds exist for every t, and where the computation changes
// method (Boost.Math's series below, the mixture integral above) they run on
// without a step.
TEST(NoncentralT, BoundsForEveryTAndNoStepWhereTheMethodChanges) {
    for (const double df : {1.0, 2.0, 20.0, 200.0, 1e4, 1e6}) {
        SCOPED_TRACE("df " + std::to_string(df));
        // Far out on both sides, so that neither a large t nor a negative one leaves a bound
        // missing.
        for (const double t : {-1e6, -5e4, 1e3, 5e4, 1e6}) {
            const NcpLimits limits = NoncentralTLimits(t, df);
            // The comparisons are strict and false for NaN, so a bound that could not be computed
            // fails here too. The two limits are streamed to show which one it was.
            EXPECT_TRUE(limits.lower < t && t < limits.upper) << t << ": " << limits.lower << " " << limits.upper;
        }
        // From the series to the mixture, and within the mixture from the
        // integral over S to the one split at Φ's step.
        for (const double edge : {100.0, 3 * std::sqrt(2 * df)}) {
            // With df = 200 the second edge is 3·√400 = 60, which lies where the series is still
            // in use, so there is no change of method to test. Of the df listed, only 1e4 and 1e6
            // keep it.
            if (edge < 100) continue;
            // The closest double below the edge. The two t differ by one rounding step, so any
            // visible gap between the bounds comes from the methods and not from t.
            const NcpLimits below = NoncentralTLimits(std::nextafter(edge, 0.0), df);
            const NcpLimits above = NoncentralTLimits(edge, df);
            // The tolerance is relative: bounds near 400 may differ by about 4e-8.
            EXPECT_NEAR(below.lower, above.lower, 1e-10 * std::fabs(above.lower)) << edge;
            EXPECT_NEAR(below.upper, above.upper, 1e-10 * std::fabs(above.upper)) << edge;
        }
    }
}

}  // namespace
}  // namespace quillmark
