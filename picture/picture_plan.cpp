// SPDX-License-Identifier: GPL-3.0-or-later
#include "picture/picture_plan.h"

#include <iterator>
#include <limits>

namespace quillmark {
namespace {

// Stands for a value the case does not have; the lookups below return it instead of failing.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The mode is stored beside its plan only so that the order of the table can be checked when
// compiling; lookups do not read it.
struct ModePlan {
    ModeId mode;
    PicturePlan plan;
};

using F = PictureFrom;
using S = PictureSource;
using B = BenchmarkScale;

constexpr std::string_view kGroup1 = "group 1";
constexpr std::string_view kGroup2 = "group 2";
constexpr std::string_view kMeasurement1 = "measurement 1";
constexpr std::string_view kMeasurement2 = "measurement 2";
// The fields follow the order of PicturePlan: the group drawn at 0 comes before the one drawn at
// d, so swapping the two names reverses what the picture says. The benchmark fields are left at
// their defaults, because a drawn picture brings its own benchmark words.
constexpr PicturePlan kPooled{F::Standard, S::CohenD, "d_pooled", kGroup1, kGroup2, ""};
constexpr PicturePlan kRepeated{F::Standard, S::CohenD, "d_rm", kMeasurement1, kMeasurement2, ""};
constexpr std::string_view kSeveralGroups =
    "No picture: this index describes the spread of several group means, which two curves cannot show.";
// Shared by the three modes that differ in how the group means are spread: nothing is drawn, but
// the calculator's own f still gets its benchmark words.
constexpr PicturePlan kGroupsI{F::None, S::CohenD, "", "", "", kSeveralGroups, F::OwnResult, B::CohenF, "f"};

// In a plan that starts with F::None the source and the empty names only fill their places:
// PictureOfCase returns before it reads them. The names in value and benchmarkValue are matched as
// exact text at run time, so a misspelt one compiles and simply yields NaN.
constexpr ModePlan kPlans[] = {
    {ModeId::TwoGroupsEqual, kPooled},
    {ModeId::TwoGroupsDifferent, kPooled},
    {ModeId::TwoCorrelations,
     {F::None, S::CohenD, "", "", "", "No picture: Cohen's q compares two correlations, not two groups on one scale."}},
    {ModeId::PrePostControl, {F::OwnResult, S::CohenD, "dMorris", "the control group", "the intervention group", ""}},
    {ModeId::RepeatedMeasures, kRepeated},
    {ModeId::AnovaTwoGroups, kPooled},
    {ModeId::AnovaGroupsIMinimum, kGroupsI},
    {ModeId::AnovaGroupsIIntermediate, kGroupsI},
    {ModeId::AnovaGroupsIMaximum, kGroupsI},
    // The usual f counts the degrees of freedom, the window's does not.
    {ModeId::AnovaGroupsIIFValue, {F::None, S::CohenD, "", "", "", kSeveralGroups, F::Standard, B::CohenF, "f_df"}},
    {ModeId::AnovaGroupsIIGroupVariation,
     {F::None, S::CohenD, "", "", "", kSeveralGroups, F::OwnResult, B::CohenEtaSquared, "eta2p"}},
    {ModeId::TTestDependent, kRepeated},
    {ModeId::TTestIndependent, kPooled},
    // φ from χ² is never negative: the picture shows a size, not a direction.
    {ModeId::ChiSquare2x2,
     {F::Standard, S::Phi, "phi", kGroup1, kGroup2,
      "φ from χ² carries no sign: the picture shows how far apart the groups are, not which is higher."}},
    {ModeId::ChiSquareRxC,
     {F::None, S::CohenD, "", "", "",
      "No picture: Cramér's V of an R×C table does not convert to the difference of two groups."}},
    {ModeId::ChiSquareZ, {F::Standard, S::CorrelationR, "r", kGroup1, kGroup2, ""}},
    {ModeId::BetaWeight,
     {F::None, S::CohenD, "", "", "", "No picture: a β weight is a partial slope, not the difference of two groups.",
      F::OwnResult, B::CohenR, "r"}},
    // U counts the pairs in which the group-1 member ranks higher, so a
    // cles_u above ½, and a positive d, puts group 1 to the right.
    {ModeId::MannWhitney, {F::Standard, S::MannWhitneyCles, "cles_u", kGroup2, kGroup1, ""}},
    {ModeId::Wilcoxon,
     {F::None, S::CohenD, "", "", "", "No picture: W ranks paired differences, so there are no two groups to draw."}},
    {ModeId::KruskalWallis,
     {F::None, S::CohenD, "", "", "", "No picture: H compares several groups at once, which two curves cannot show.",
      F::Standard, B::CohenEtaSquared, "eta2_h"}},
    // OR > 1: the treatment group has the higher odds of the event.
    {ModeId::RiskRatios, {F::Standard, S::OddsRatio, "OR", "the control group", "the treatment group", ""}},
};

// One plan per mode, in ModeId order, so a plan is found by its id alone.
constexpr bool PlansFollowTheModes() {
    // Each entry must sit at the index equal to its mode's number. The size is compared as well,
    // since a table that lacks its last entries would pass the loop.
    for (std::size_t i = 0; i < std::size(kPlans); ++i)
        if (kPlans[i].mode != static_cast<ModeId>(i)) return false;
    return std::size(kPlans) == kModeCount;
}
static_assert(PlansFollowTheModes(), "one picture plan per mode, in ModeId order");

}  // namespace

// The mode is used as an index without a range check, so it must be one of the catalogue's modes.
// The reference points into the constant table and stays valid for the whole run.
const PicturePlan& PicturePlanOf(ModeId mode) { return kPlans[static_cast<std::size_t>(mode)].plan; }

// The results, states and values are parallel: position r in the mode's results is position r in
// the evaluation. The kind is tested first, so the states and values of a case that was not
// computed are never indexed.
double OwnResultValue(const ModeEntry& mode, const Evaluation& own, std::string_view result) {
    if (own.kind != Evaluation::Kind::Computed) return kNaN;
    for (std::size_t r = 0; r < mode.results.size(); ++r)
        if (mode.results[r].name == result) return own.states[r] == ResultState::Shown ? ToDouble(own.values[r]) : kNaN;
    return kNaN;
}

namespace {

// The names come from the set and the numbers from the span, matched by position. Stopping at the
// shorter of the two makes an empty span give NaN rather than a read past its end.
double StandardValueNamed(const StandardSet* set, std::span<const double> values, std::string_view name) {
    if (!set) return kNaN;
    for (std::size_t i = 0; i < set->values.size() && i < values.size(); ++i) {
        if (set->values[i].name == name) return values[i];
    }
    return kNaN;
}

}  // namespace

PictureInput PictureInputOf(const PicturePlan& plan, const StandardSet* set, std::span<const double> standardValues,
                            double ownValue) {
    // The value starts as NaN and is replaced by at most one of the two lines below, so a plan
    // without a picture keeps NaN. The names are copied into strings of the input's own.
    PictureInput input{plan.source, kNaN, std::string(plan.value), std::string(plan.reference),
                       std::string(plan.compared)};
    if (plan.from == PictureFrom::OwnResult) input.value = ownValue;
    if (plan.from == PictureFrom::Standard) input.value = StandardValueNamed(set, standardValues, plan.value);
    return input;
}

// Looks up the mode's plan and standard set, then takes one of two paths: benchmark words alone
// for a plan without a picture, or an input handed to MakeEffectPicture, which may still decline
// to draw.
PictureCase PictureOfCase(const ModeEntry& mode, const Evaluation& own, std::span<const double> standardValues) {
    const PicturePlan& plan = PicturePlanOf(IdOf(mode));
    const StandardSet* set = StandardSetOf(IdOf(mode));
    if (plan.from == PictureFrom::None) {
        // For AnovaGroupsIIFValue this reads f_df from the standard values, for BetaWeight r from
        // the own results. With no benchmark source the words are asked for with NaN.
        const double value =
            plan.benchmarkFrom == PictureFrom::OwnResult  ? OwnResultValue(mode, own, plan.benchmarkValue)
            : plan.benchmarkFrom == PictureFrom::Standard ? StandardValueNamed(set, standardValues, plan.benchmarkValue)
                                                          : kNaN;
        return {std::nullopt, std::string(plan.note), BenchmarkWords(plan.benchmarkScale, value)};
    }
    // For a plan that reads a standard value this NaN is passed on but not used.
    const double ownValue = plan.from == PictureFrom::OwnResult ? OwnResultValue(mode, own, plan.value) : kNaN;
    const PictureInput input = PictureInputOf(plan, set, standardValues, ownValue);
    // Begins with the plan's note and no benchmark words; the lines below adjust both according to
    // whether a picture came back.
    PictureCase result{MakeEffectPicture(input), std::string(plan.note), ""};
    if (result.picture) result.picture->caution = plan.note;
    if (result.picture) result.benchmark = result.picture->benchmark;
    // The plan's note is a caution about a picture, so without one it gives way to the reason this
    // case has none. The benchmark then stays empty.
    if (!result.picture) result.note = WhyNoPicture(input);
    return result;
}

}  // namespace quillmark
