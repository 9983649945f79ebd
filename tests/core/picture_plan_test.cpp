// SPDX-License-Identifier: GPL-3.0-or-later
#include "picture/picture_plan.h"

#include "standard/standard_reading.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <numbers>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace quillmark {
namespace {

// The names of a mode's standard values or of its results.
std::set<std::string> Names(PictureFrom from, const ModeEntry& mode) {
    std::set<std::string> names;
    if (from == PictureFrom::OwnResult) {
        for (const ResultEntry& result : mode.results) names.emplace(result.name);
    } else if (const StandardSet* set = StandardSetOf(IdOf(mode))) {
        for (const StandardValueDescription& value : set->values) names.emplace(value.name);
    }
    return names;
}

const ModeEntry& ModeNamed(std::string_view calculator, std::string_view mode) {
    const CalculatorEntry* entry = FindCalculator(calculator);
    const ModeEntry* found = entry ? FindMode(*entry, mode) : nullptr;
    if (!found) throw std::invalid_argument("no mode " + std::string(calculator) + " " + std::string(mode));
    return *found;
}

// Every mode's plan names a value that its mode really yields, and every
// standard set names inputs its mode has, so a renamed value or input cannot
// leave a picture or a standard value blank.
TEST(PicturePlanTest, PlansAndSetsNameWhatTheirModeHas) {
    for (const CalculatorEntry& calculator : Calculators()) {
        for (const ModeEntry& mode : calculator.modes) {
            SCOPED_TRACE(std::string(calculator.name) + " " + std::string(mode.name));
            EXPECT_EQ(&ModeOf(IdOf(mode)), &mode);
            const PicturePlan& plan = PicturePlanOf(IdOf(mode));
            if (plan.from == PictureFrom::None) {
                EXPECT_TRUE(plan.note.starts_with("No picture: ")) << plan.note;
                if (plan.benchmarkFrom != PictureFrom::None) {
                    EXPECT_TRUE(Names(plan.benchmarkFrom, mode).contains(std::string(plan.benchmarkValue)))
                        << plan.benchmarkValue;
                }
            } else {
                EXPECT_TRUE(Names(plan.from, mode).contains(std::string(plan.value))) << plan.value;
            }
            if (const StandardSet* set = StandardSetOf(IdOf(mode))) {
                const std::size_t own = set->inputs.size() - set->optionalInputs.size();
                for (std::size_t i = 0; i < own; ++i) EXPECT_GE(InputIndex(mode, set->inputs[i]), 0) << set->inputs[i];
                for (const StandardOptionalInput& optional : set->optionalInputs) {
                    if (!optional.above.empty()) {
                        EXPECT_GE(InputIndex(mode, optional.above), 0) << optional.above;
                    }
                }
            }
        }
    }
}

// A case through the standard values to the d the picture draws.
TEST(PicturePlanTest, EachCalculatorDrawsItsOwnD) {
    const double sqrt3OverPi = std::sqrt(3.0) / std::numbers::pi;
    struct Case {
        const char* calculator;
        const char* mode;
        std::vector<double> inputs;  // in the standard set's input order
        double d;
        const char* reference;
        const char* compared;
    };
    const Case cases[] = {
        {"two-groups", "different", {10, 2, 12, 2, 20, 20}, 1.0, "group 1", "group 2"},
        {"two-groups", "equal", {12, 2, 10, 2, 40}, -1.0, "group 1", "group 2"},
        // d_rm, not d_z = 3/√25 = 0.6.
        {"t-test", "dependent", {3, 25, 0.5}, 0.6, "measurement 1", "measurement 2"},
        {"repeated-measures", "", {10, 12, 4, 4, 0.99, 30}, 0.5, "measurement 1", "measurement 2"},
        {"t-test", "independent", {2, 20, 20}, 2.0 * std::sqrt(0.1), "group 1", "group 2"},
        {"anova-two-groups", "", {4, 20, 20}, 2.0 * std::sqrt(0.1), "group 1", "group 2"},
        {"chi-square-z", "2x2", {9, 100}, 0.6 / std::sqrt(0.91), "group 1", "group 2"},
        {"chi-square-z", "z", {-3, 100}, -0.6 / std::sqrt(0.91), "group 1", "group 2"},
        // A zero cell: ½ is added to every cell, so OR = (0.5 · 5.5) / (10.5 · 5.5).
        {"risk-ratios",
         "",
         {0, 10, 5, 5},
         std::log(0.5 / 10.5) * sqrt3OverPi,
         "the control group",
         "the treatment group"},
        // cles_u = 0.3: group 1 tends to rank lower, so group 1 is drawn left of group 2.
        {"non-parametric", "mann-whitney", {30, 10, 10}, DFromCommonLanguage(0.3), "group 2", "group 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.calculator) + " " + c.mode);
        const ModeEntry& mode = ModeNamed(c.calculator, c.mode);
        const StandardSet* set = StandardSetOf(IdOf(mode));
        ASSERT_NE(set, nullptr);
        std::vector<double> in(set->inputs.size(), std::numeric_limits<double>::quiet_NaN());
        std::copy(c.inputs.begin(), c.inputs.end(), in.begin());
        std::array<double, kMaxStandardValues> values{};
        ComputeStandardValues(*set, in, std::span(values).first(set->values.size()));
        const PictureInput input = PictureInputOf(PicturePlanOf(IdOf(mode)), set, values, std::nan(""));
        EXPECT_NEAR(PictureD(input), c.d, 1e-12);
        EXPECT_EQ(input.reference, c.reference);
        EXPECT_EQ(input.compared, c.compared);
        EXPECT_TRUE(MakeEffectPicture(input).has_value());
    }
}

// The d comes from the case's own evaluation, not from computing it again.
TEST(PicturePlanTest, PrePostControlDrawsItsOwnMorrisD) {
    const ModeEntry& mode = ModeOf(ModeId::PrePostControl);
    const PicturePlan& plan = PicturePlanOf(ModeId::PrePostControl);
    const auto ownValue = [&](std::span<const std::string_view> texts) {
        Evaluation own;
        Evaluate(mode, SpanInputTexts(texts), own);
        return OwnResultValue(mode, own, plan.value);
    };
    const std::string_view good[] = {"50", "60", "51", "53", "10", "12", "9", "11", "30", "28", "32", "30"};
    const double d = ownValue(good);
    EXPECT_NEAR(d, 0.831842184066772, 1e-15);
    const auto picture = MakeEffectPicture(PictureInputOf(plan, nullptr, {}, d));
    ASSERT_TRUE(picture.has_value());
    EXPECT_TRUE(
        picture->sentence.starts_with("d = 0.83: 80 % of the intervention group lies above the mean of the "
                                      "control group;"))
        << picture->sentence;

    // A text that does not read, and a pooled pre-test SD of 0 (a fault), leave no d.
    const std::string_view unread[] = {"50", "x", "51", "53", "10", "12", "9", "11", "30", "28", "32", "30"};
    const std::string_view faulting[] = {"50", "60", "51", "53", "0", "12", "0", "11", "30", "28", "32", "30"};
    for (const auto& texts : {std::span<const std::string_view>(unread), std::span<const std::string_view>(faulting)}) {
        const double none = ownValue(texts);
        EXPECT_TRUE(std::isnan(none));
        EXPECT_EQ(WhyNoPicture(PictureInputOf(plan, nullptr, {}, none)),
                  "No picture: dMorris is empty for these values.");
    }
}

// Through the texts a front end reads: calculators without a picture still
// give benchmark words where their index has them, and say why there is none.
TEST(PicturePlanTest, CasesWithoutAPictureStillNameTheirBenchmark) {
    struct Case {
        const char* calculator;
        const char* mode;
        std::vector<std::string_view> texts;  // in the mode's input order
        std::optional<std::string_view> n;    // the standard values' own input N
        const char* benchmarkStart;           // "" for none
    };
    const Case cases[] = {
        // f with its degrees of freedom, 0.253 (medium), not the window's f of 1.95.
        {"anova-groups-ii", "f-value", {"7.57", "2"}, "120", "By Cohen's (1988) benchmarks for f"},
        {"anova-groups-ii", "f-value", {"7.57", "2"}, std::nullopt, ""},
        {"anova-groups-ii", "group-variation", {"20", "100"}, std::nullopt, "By Cohen's (1988) benchmarks for η²"},
        {"non-parametric", "kruskal-wallis", {"10", "50", "3"}, std::nullopt, "By Cohen's (1988) benchmarks for η²"},
        {"beta-weight", "", {"0.3"}, std::nullopt, "By Cohen's (1988) benchmarks for r and φ"},
        {"beta-weight", "", {"0.7"}, std::nullopt, ""},  // r is blank beyond ±0.5
        {"anova-groups-i", "minimum", {"12", "10", "2", "3"}, std::nullopt, "By Cohen's (1988) benchmarks for f"},
        {"two-correlations", "", {"0.5", "0.3"}, std::nullopt, ""},
        {"non-parametric", "wilcoxon", {"30", "20"}, std::nullopt, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.calculator) + " " + c.mode);
        const CalculatorEntry* calculator = FindCalculator(c.calculator);
        ASSERT_NE(calculator, nullptr);
        const ModeEntry* mode = FindMode(*calculator, c.mode);
        ASSERT_NE(mode, nullptr);
        ASSERT_EQ(c.texts.size(), mode->inputs.size());
        const SpanInputTexts texts(c.texts);
        StandardValues values{};
        std::span<const double> computed;
        if (const StandardSet* set = StandardSetOf(*calculator, *mode)) {
            std::vector<std::optional<std::string_view>> optional(set->optionalInputs.size());
            if (!optional.empty()) optional[0] = c.n;
            ComputeStandardFromTexts(*set, *mode, texts, optional, values);
            computed = std::span(values).first(set->values.size());
        }
        Evaluation own;
        Evaluate(*mode, texts, own);
        const PictureCase picture = PictureOfCase(*mode, own, computed);
        EXPECT_FALSE(picture.picture.has_value());
        EXPECT_TRUE(picture.note.starts_with("No picture: ")) << picture.note;
        EXPECT_TRUE(picture.benchmark.starts_with(c.benchmarkStart)) << picture.benchmark;
        EXPECT_EQ(picture.benchmark.empty(), *c.benchmarkStart == '\0') << picture.benchmark;
    }
}

}  // namespace
}  // namespace quillmark
