// SPDX-License-Identifier: GPL-3.0-or-later
// The catalogue's entries hold together, and Evaluate tells a window what its
// design does with each outcome: which results are shown, blanked or left.
#include "catalogue/catalogue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "worked_examples.h"

namespace quillmark {
namespace {

// Walks the whole table of calculators to check its structure, then evaluates single modes from
// typed texts. The first two tests tie the table to itself and to the worked examples, so a new
// mode needs a consistent entry and an example. The later ones follow the texts through Evaluate
// into an Evaluation, which holds the outcome's kind, a state for each result and the input that
// failed. Inputs and states are addressed by their index in the mode's own lists.
TEST(CatalogueTest, EveryModeIsWellFormed) {
    for (const CalculatorEntry& calculator : Calculators()) {
        SCOPED_TRACE(calculator.name);
        // A caption is needed only where there is a choice of modes; a calculator with a single
        // mode must leave it empty.
        const bool buttons = calculator.modes.size() > 1;
        for (const ModeEntry& mode : calculator.modes) {
            SCOPED_TRACE(mode.name);
            EXPECT_EQ(!mode.caption.empty(), buttons);
            ASSERT_LE(mode.inputs.size(), kMaxInputs);
            ASSERT_LE(mode.results.size(), kMaxResults);
            ASSERT_GE(mode.results.size(), 1u);

            // Names must differ within a mode, since inputs are looked up by name.
            std::set<std::string_view> names;
            for (const InputEntry& input : mode.inputs) EXPECT_TRUE(names.insert(input.name).second) << input.name;
            // Every input read exactly once.
            if (!mode.readingOrder.empty()) {
                // Sorting a copy shows whether the order is a permutation: 0, 2, 1 becomes 0, 1,
                // 2, while a repeated or missing index leaves some position unequal. An empty
                // order is allowed and skips the check.
                std::vector<std::uint8_t> order(mode.readingOrder.begin(), mode.readingOrder.end());
                std::sort(order.begin(), order.end());
                ASSERT_EQ(order.size(), mode.inputs.size());
                for (std::size_t i = 0; i < order.size(); ++i) EXPECT_EQ(order[i], i);
            }
            for (const ResultEntry& result : mode.results) {
                // Compares addresses to tell the first result from the others. In a mode with a
                // second step every result but the first must carry that rule; in a mode without
                // one, none may.
                EXPECT_EQ(result.rule == ResultRule::SecondStep,
                          mode.secondStep != nullptr && &result != &mode.results[0]);
            }
        }
    }
}

TEST(CatalogueTest, WorkedExamplesNameEveryModeAndItsInputs) {
    // Holds addresses, so the lookups must return the table's own entries and not copies for the
    // final loop to find them.
    std::set<const ModeEntry*> covered;
    for (const test::WorkedExample& example : test::kWorkedExamples) {
        SCOPED_TRACE(example.title);
        const CalculatorEntry* calculator = FindCalculator(example.calculator);
        ASSERT_NE(calculator, nullptr);
        const ModeEntry* mode = FindMode(*calculator, example.mode);
        ASSERT_NE(mode, nullptr);
        covered.insert(mode);
        ASSERT_EQ(example.inputs.size(), mode->inputs.size());
        // With the counts equal, each example input must also be known to the mode. Its position
        // is free here, unlike the results, which are compared in order.
        for (const test::NamedText& input : example.inputs) EXPECT_GE(InputIndex(*mode, input.name), 0) << input.name;
        // An example that ends in another way has no results to compare, but its mode already
        // counts as covered.
        if (example.expect != test::Expect::Computed) continue;
        ASSERT_EQ(example.results.size(), mode->results.size());
        for (std::size_t r = 0; r < example.results.size(); ++r)
            EXPECT_EQ(example.results[r].name, mode->results[r].name);
    }
    for (const CalculatorEntry& calculator : Calculators())
        for (const ModeEntry& mode : calculator.modes)
            EXPECT_TRUE(covered.count(&mode)) << calculator.name << " " << mode.name << " has no worked example";
}

// S shown, B blank, U untouched, per result.
std::string States(const ModeEntry& mode, const Evaluation& evaluation) {
    std::string states;
    // The state's number is used as an index into "SBU", so reordering the enumerators would
    // change the letters without any compile error.
    for (std::size_t r = 0; r < mode.results.size(); ++r) states += "SBU"[static_cast<int>(evaluation.states[r])];
    return states;
}

TEST(CatalogueTest, OutcomesCarryTheWindowsEffects) {
    struct Case {
        const char* name;
        const char* calculator;
        const char* mode;
        std::vector<std::string_view> texts;  // in the mode's input order
        Evaluation::Kind kind;
        const char* states;
        bool blanksFields;
        bool reports;
    };
    using K = Evaluation::Kind;
    // A fault and a reading failure can blank the result alike, so each row also states whether
    // the fields are blanked and whether a message is reported. Beta 0.7 is no fault: the kind is
    // Computed and only r is blank. In the row "SB" the first result stays although the second
    // can't be formed.
    const Case cases[] = {
        {"a fault reported, results kept", "two-correlations", "", {"1", "0"}, K::Fault, "U", false, true},
        {"a fault blanked, not reported", "t-test", "", {"1", "0", "0"}, K::Fault, "B", true, false},
        {"a reading failure blanks", "two-correlations", "", {"abc", "0"}, K::InputFailure, "B", true, false},
        {"beta beyond 0.5: r blank", "beta-weight", "", {"0.7"}, K::Computed, "B", false, false},
        {"eta2 of 1: d blank in its own step",
         "non-parametric",
         "wilcoxon",
         {"0", "1"},
         K::Computed,
         "SB",
         false,
         false},
        {"both shown", "non-parametric", "wilcoxon", {"50", "20"}, K::Computed, "SS", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The lookups are dereferenced at once, so a row must name a calculator and mode that
        // exist.
        const ModeEntry& mode = *FindMode(*FindCalculator(c.calculator), c.mode);
        // A fresh evaluation for each case, so nothing is carried over from the one before.
        Evaluation evaluation;
        Evaluate(mode, SpanInputTexts(c.texts), evaluation);
        EXPECT_EQ(evaluation.kind, c.kind);
        EXPECT_EQ(States(mode, evaluation), c.states);
        EXPECT_EQ(evaluation.BlanksFields(), c.blanksFields);
        EXPECT_EQ(evaluation.Reports(), c.reports);
    }
}

TEST(CatalogueTest, TheFirstInputToFailIsTheFirstTheWindowReads) {
    // The two-groups window reads both means before the deviations.
    const ModeEntry& mode = *FindMode(*FindCalculator("two-groups"), "equal");
    // Both s1 and m2 are unreadable. s1 comes first in the list, but m2 is read first and must be
    // the one reported.
    const std::string_view texts[] = {"10", "x", "y", "2", "40"};  // m1 s1 m2 s2 n
    Evaluation evaluation;
    Evaluate(mode, SpanInputTexts(texts), evaluation);
    EXPECT_EQ(evaluation.kind, Evaluation::Kind::InputFailure);
    // failedInput is an index into the mode's inputs, not a position in the reading order: m2 is 2
    // here.
    EXPECT_EQ(mode.inputs[evaluation.failedInput].name, "m2");

    // The typed values read from the same texts, for views beside the calculator's own.
    const std::string_view good[] = {"10", "2.5", "12", "2", "40"};
    InputValues values;
    // Must succeed before the values are looked at; a failed read would leave nothing to compare.
    ASSERT_TRUE(ReadInputs(mode, SpanInputTexts(good), values, evaluation));
    // Indices follow the input list again: 1 is s1 and 4 is n. 2.5 has an exact binary form, so
    // plain equality works.
    EXPECT_EQ(values.AsDouble(1), 2.5);
    EXPECT_EQ(values.Integer(4), 40);
}

}  // namespace
}  // namespace quillmark
