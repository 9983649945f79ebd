// SPDX-License-Identifier: GPL-3.0-or-later
// The catalogue's entries hold together, and Evaluate tells a window what its
// design does with each outcome: which results are shown, blanked or left.
#include "catalogue/catalogue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "forms/form_layouts.h"
#include "worked_examples.h"

namespace quillmark {
namespace {

TEST(CatalogueTest, EveryModeIsWellFormed) {
    for (const CalculatorEntry& calculator : Calculators()) {
        SCOPED_TRACE(calculator.name);
        EXPECT_EQ(FindCalculatorByComponent(calculator.component), &calculator);
        EXPECT_EQ(FindCalculatorByComponent(calculator.className), &calculator);
        const bool buttons = calculator.modes.size() > 1;
        for (const ModeEntry& mode : calculator.modes) {
            SCOPED_TRACE(mode.name);
            EXPECT_EQ(!mode.control.empty(), buttons);
            EXPECT_EQ(FindModeByControl(calculator, mode.control), buttons ? &mode : nullptr);
            EXPECT_EQ(!mode.caption.empty(), buttons);
            ASSERT_LE(mode.inputs.size(), kMaxInputs);
            ASSERT_LE(mode.results.size(), kMaxResults);
            ASSERT_GE(mode.results.size(), 1u);

            std::set<std::string_view> names;
            std::set<std::string_view> controls;
            for (const InputEntry& input : mode.inputs) {
                EXPECT_TRUE(names.insert(input.name).second) << input.name;
                EXPECT_TRUE(controls.insert(input.control).second) << input.control;
            }
            // Every input read exactly once.
            if (!mode.readingOrder.empty()) {
                std::vector<std::uint8_t> order(mode.readingOrder.begin(), mode.readingOrder.end());
                std::sort(order.begin(), order.end());
                ASSERT_EQ(order.size(), mode.inputs.size());
                for (std::size_t i = 0; i < order.size(); ++i) EXPECT_EQ(order[i], i);
            }
            // A failure blanks every result the mode shows.
            for (const ResultEntry& result : mode.results) {
                EXPECT_TRUE(controls.insert(result.control).second) << result.control;
                EXPECT_NE(std::find(mode.clearOnFailure.begin(), mode.clearOnFailure.end(), result.control),
                          mode.clearOnFailure.end())
                    << result.control;
                EXPECT_EQ(result.rule == ResultRule::SecondStep,
                          mode.secondStep != nullptr && &result != &mode.results[0]);
            }
        }
    }
}

// The command line and the page name fields by the catalogue's captions, the
// window by its layout's: each field's caption in a mode must be the text of
// the label that stands beside it in the window in that mode: the nearest
// one to its left on its row, or, where none is, the nearest one above it.
TEST(CatalogueTest, CaptionsAreTheWindowsOwn) {
    for (const CalculatorEntry& calculator : Calculators()) {
        SCOPED_TRACE(calculator.name);
        const FormLayout* layout = FindFormLayout(calculator.component);
        ASSERT_NE(layout, nullptr);
        for (std::size_t m = 0; m < calculator.modes.size(); ++m) {
            const ModeEntry& mode = calculator.modes[m];
            SCOPED_TRACE(mode.name);
            const auto captionInMode = [&](const ControlLayout& label) {
                if (!layout->modes.empty())
                    for (const CaptionChange& change : layout->modes[m].captions)
                        if (change.control == label.name) return change.caption;
                return label.caption;
            };
            const auto besideOf = [&](std::string_view field) -> std::string_view {
                const ControlLayout* at = FindControl(*layout, field);
                if (at == nullptr) return "(no such field)";
                const ControlLayout* left = nullptr;
                const ControlLayout* above = nullptr;
                for (const ControlLayout& c : layout->controls) {
                    if (c.kind != ControlKind::Caption && c.kind != ControlKind::NavyCaption) continue;
                    const bool onRow = c.top < at->top + at->height && at->top < c.top + c.height;
                    const bool inColumn = c.left < at->left + at->width && at->left < c.left + c.width;
                    if (onRow && c.left < at->left && (left == nullptr || c.left > left->left)) left = &c;
                    if (inColumn && c.top < at->top && (above == nullptr || c.top > above->top)) above = &c;
                }
                const ControlLayout* label = left != nullptr ? left : above;
                return label == nullptr ? "(no label)" : captionInMode(*label);
            };
            for (const InputEntry& input : mode.inputs) EXPECT_EQ(input.caption, besideOf(input.control)) << input.name;
            for (const ResultEntry& result : mode.results)
                EXPECT_EQ(result.caption, besideOf(result.control)) << result.name;
        }
    }
}

TEST(CatalogueTest, WorkedExamplesNameEveryModeAndItsInputs) {
    std::set<const ModeEntry*> covered;
    for (const test::WorkedExample& example : test::kWorkedExamples) {
        SCOPED_TRACE(example.title);
        const CalculatorEntry* calculator = FindCalculator(example.calculator);
        ASSERT_NE(calculator, nullptr);
        const ModeEntry* mode = FindMode(*calculator, example.mode);
        ASSERT_NE(mode, nullptr);
        covered.insert(mode);
        ASSERT_EQ(example.inputs.size(), mode->inputs.size());
        for (const test::NamedText& input : example.inputs) EXPECT_GE(InputIndex(*mode, input.name), 0) << input.name;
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
        const ModeEntry& mode = *FindMode(*FindCalculator(c.calculator), c.mode);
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
    const std::string_view texts[] = {"10", "x", "y", "2", "40"};  // m1 s1 m2 s2 n
    Evaluation evaluation;
    Evaluate(mode, SpanInputTexts(texts), evaluation);
    EXPECT_EQ(evaluation.kind, Evaluation::Kind::InputFailure);
    EXPECT_EQ(mode.inputs[evaluation.failedInput].name, "m2");

    // The typed values read from the same texts, for views beside the design's.
    const std::string_view good[] = {"10", "2.5", "12", "2", "40"};
    InputValues values;
    ASSERT_TRUE(ReadInputs(mode, SpanInputTexts(good), values, evaluation));
    EXPECT_EQ(values.AsDouble(1), 2.5);
    EXPECT_EQ(values.Integer(4), 40);
}

}  // namespace
}  // namespace quillmark
