// SPDX-License-Identifier: GPL-3.0-or-later
#include "picture/picture_plan.h"

#include <limits>

#include "numtext/faults.h"

namespace quillmark {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

constexpr std::string_view kAnyMode = "*";

struct NamedPlan {
    std::string_view calculator;
    std::string_view mode;
    PicturePlan plan;
};

using F = PictureFrom;
using S = PictureSource;
using B = BenchmarkScale;

constexpr std::string_view kGroup1 = "group 1";
constexpr std::string_view kGroup2 = "group 2";
constexpr std::string_view kMeasurement1 = "measurement 1";
constexpr std::string_view kMeasurement2 = "measurement 2";
constexpr PicturePlan kPooled{F::Standard, S::CohenD, "d_pooled", kGroup1, kGroup2, ""};
constexpr PicturePlan kRepeated{F::Standard, S::CohenD, "d_rm", kMeasurement1, kMeasurement2, ""};
constexpr std::string_view kSeveralGroups =
    "No picture: this index describes the spread of several group means, which two curves cannot show.";

const NamedPlan kPlans[] = {
    {"two-groups", "equal", kPooled},
    {"two-groups", "different", kPooled},
    {"two-correlations",
     "",
     {F::None, S::CohenD, "", "", "", "No picture: Cohen's q compares two correlations, not two groups on one scale."}},
    {"pre-post-control", "", {F::Design, S::CohenD, "dMorris", "the control group", "the intervention group", ""}},
    {"repeated-measures", "", kRepeated},
    {"anova-two-groups", "", kPooled},
    {"anova-groups-i", kAnyMode, {F::None, S::CohenD, "", "", "", kSeveralGroups, F::Design, B::CohenF, "f"}},
    // The usual f counts the degrees of freedom, the window's does not.
    {"anova-groups-ii", "f-value", {F::None, S::CohenD, "", "", "", kSeveralGroups, F::Standard, B::CohenF, "f_df"}},
    {"anova-groups-ii",
     "group-variation",
     {F::None, S::CohenD, "", "", "", kSeveralGroups, F::Design, B::CohenEtaSquared, "eta2p"}},
    {"t-test", "dependent", kRepeated},
    {"t-test", "independent", kPooled},
    // φ from χ² is never negative: the picture shows a size, not a direction.
    {"chi-square-z",
     "2x2",
     {F::Standard, S::Phi, "phi", kGroup1, kGroup2,
      "φ from χ² carries no sign: the picture shows how far apart the groups are, not which is higher."}},
    {"chi-square-z",
     "rxc",
     {F::None, S::CohenD, "", "", "",
      "No picture: Cramér's V of an R×C table does not convert to the difference of two groups."}},
    {"chi-square-z", "z", {F::Standard, S::CorrelationR, "r", kGroup1, kGroup2, ""}},
    {"beta-weight",
     "",
     {F::None, S::CohenD, "", "", "", "No picture: a β weight is a partial slope, not the difference of two groups.",
      F::Design, B::CohenR, "r"}},
    // U counts the pairs in which the group-1 member ranks higher, so a
    // cles_u above ½, and a positive d, puts group 1 to the right.
    {"non-parametric", "mann-whitney", {F::Standard, S::MannWhitneyCles, "cles_u", kGroup2, kGroup1, ""}},
    {"non-parametric",
     "wilcoxon",
     {F::None, S::CohenD, "", "", "", "No picture: W ranks paired differences, so there are no two groups to draw."}},
    {"non-parametric",
     "kruskal-wallis",
     {F::None, S::CohenD, "", "", "", "No picture: H compares several groups at once, which two curves cannot show.",
      F::Standard, B::CohenEtaSquared, "eta2_h"}},
    // OR > 1: the treatment group has the higher odds of the event.
    {"risk-ratios", "", {F::Standard, S::OddsRatio, "OR", "the control group", "the treatment group", ""}},
};

constexpr PicturePlan kUnknown{F::None, S::CohenD, "", "", "", "No picture for this calculator."};

}  // namespace

const PicturePlan& FindPicturePlan(std::string_view calculator, std::string_view mode) {
    for (const NamedPlan& named : kPlans) {
        if (named.calculator == calculator && (named.mode == mode || named.mode == kAnyMode)) return named.plan;
    }
    return kUnknown;
}

double DesignResultValue(const ModeEntry& mode, const InputTexts& texts, std::string_view result) {
    std::size_t index = 0;
    while (index < mode.results.size() && mode.results[index].name != result) ++index;
    if (index == mode.results.size()) return kNaN;
    InputValues values;
    Evaluation failure;
    if (!ReadInputs(mode, texts, values, failure)) return kNaN;
    ResultValues out;
    try {
        mode.compute(values, out);
    } catch (const EMathError&) {
        return kNaN;
    }
    return out.defined[index] ? ToDouble(out.value[index]) : kNaN;
}

namespace {

double StandardValueNamed(const StandardSet* set, std::span<const double> values, std::string_view name) {
    if (!set) return kNaN;
    for (std::size_t i = 0; i < set->values.size() && i < values.size(); ++i) {
        if (set->values[i].name == name) return values[i];
    }
    return kNaN;
}

}  // namespace

PictureInput PictureInputOf(const PicturePlan& plan, const StandardSet* set, std::span<const double> standardValues,
                            double designValue) {
    PictureInput input{plan.source, kNaN, std::string(plan.value), std::string(plan.reference),
                       std::string(plan.compared)};
    if (plan.from == PictureFrom::Design) input.value = designValue;
    if (plan.from == PictureFrom::Standard) input.value = StandardValueNamed(set, standardValues, plan.value);
    return input;
}

PictureCase PictureOfCase(const CalculatorEntry& calculator, const ModeEntry& mode, const InputTexts& texts,
                          std::span<const double> standardValues) {
    const PicturePlan& plan = FindPicturePlan(calculator.name, mode.name);
    if (plan.from == PictureFrom::None) {
        const double value =
            plan.benchmarkFrom == PictureFrom::Design ? DesignResultValue(mode, texts, plan.benchmarkValue)
            : plan.benchmarkFrom == PictureFrom::Standard
                ? StandardValueNamed(FindStandardSet(calculator.name, mode.name), standardValues, plan.benchmarkValue)
                : kNaN;
        return {std::nullopt, std::string(plan.note), BenchmarkWords(plan.benchmarkScale, value)};
    }
    const double designValue = plan.from == PictureFrom::Design ? DesignResultValue(mode, texts, plan.value) : kNaN;
    const PictureInput input =
        PictureInputOf(plan, FindStandardSet(calculator.name, mode.name), standardValues, designValue);
    PictureCase result{MakeEffectPicture(input), std::string(plan.note), ""};
    if (result.picture) result.picture->caution = plan.note;
    if (result.picture) result.benchmark = result.picture->benchmark;
    if (!result.picture) result.note = WhyNoPicture(input);
    return result;
}

}  // namespace quillmark
