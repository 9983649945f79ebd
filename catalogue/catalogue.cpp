// SPDX-License-Identifier: GPL-3.0-or-later
#include "catalogue/catalogue.h"

#include <iterator>
#include <new>
#include <optional>
#include <type_traits>
#include <utility>

#include "calculators/anova_groups_i.h"
#include "calculators/anova_groups_ii.h"
#include "calculators/anova_two_groups.h"
#include "calculators/beta_weight.h"
#include "calculators/chi_square_z.h"
#include "calculators/non_parametric.h"
#include "calculators/pre_post_control.h"
#include "calculators/repeated_measures.h"
#include "calculators/risk_ratios.h"
#include "calculators/t_test.h"
#include "calculators/two_correlations.h"
#include "calculators/two_groups.h"
#include "numtext/faults.h"

namespace quillmark {
namespace {

// The computations, one per mode. Each takes its inputs by their position in
// the mode's input list below and sets its results by their position in the
// mode's result list.

void SetTwoGroups(const TwoGroupsResults& r, ResultValues& out) {
    // Both two-group modes use these positions, with Glass Δ at 5 in one result table and Hedges'
    // g at 5 in the other. The two tables must keep the same layout: a moved row would still
    // compile and put a value under the wrong caption.
    out.Set(0, r.d);
    out.Set(1, r.lo95);
    out.Set(2, r.hi95);
    out.Set(3, r.lo90);
    out.Set(4, r.hi90);
    out.Set(5, r.e2);
    out.Set(6, r.cles);
}

// m1 s1 m2 s2 n
void TwoGroupsEqual(const InputValues& in, ResultValues& out) {
    // The positions are those of kTwoGroupsEqualInputs, where s1 stands before m2, not those of
    // the reading order, which takes both means first. ReadInputs stores each value under its list
    // position, so the reading order can change without touching this call.
    SetTwoGroups(ComputeTwoGroups(TwoGroupsEqualInputs{in.Real(0), in.Real(1), in.Real(2), in.Real(3), in.Integer(4)}),
                 out);
}

// m1 s1 m2 s2 n1 n2
void TwoGroupsDifferent(const InputValues& in, ResultValues& out) {
    SetTwoGroups(ComputeTwoGroups(TwoGroupsDifferentInputs{in.Real(0), in.Real(1), in.Real(2), in.Real(3),
                                                           in.Integer(4), in.Integer(5)}),
                 out);
}

// r1 r2
void TwoCorrelations(const InputValues& in, ResultValues& out) {
    out.Set(0, ComputeTwoCorrelations({in.Real(0), in.Real(1)}).q);
}

// The four means, deviations and sizes, each as intervention pre, intervention
// post, control pre, control post.
void PrePostControl(const InputValues& in, ResultValues& out) {
    // The braces fill the input struct field by field: 0 to 3 are the means, 4 to 7 the deviations
    // and 8 to 11 the sizes. Neighbours have the same type, so two swapped positions would compile
    // and give another d without a fault.
    const PrePostControlResults r =
        ComputePrePostControl({in.Real(0), in.Real(1), in.Real(2), in.Real(3), in.Real(4), in.Real(5), in.Real(6),
                               in.Real(7), in.Integer(8), in.Integer(9), in.Integer(10), in.Integer(11)});
    out.Set(0, r.dKlauer);
    out.Set(1, r.dMorris);
}

// m1 m2 s1 s2 r n
void RepeatedMeasures(const InputValues& in, ResultValues& out) {
    // Both means come before both deviations here, unlike the two-group modes with their m1 s1 m2
    // s2. The list, this call and the struct have to agree on that order.
    const RepeatedMeasuresResults r =
        ComputeRepeatedMeasures({in.Real(0), in.Real(1), in.Real(2), in.Real(3), in.Real(4), in.Integer(5)});
    out.Set(0, r.drm);
    out.Set(1, r.pooledDrm);
    out.Set(2, r.lo95);
    out.Set(3, r.hi95);
    out.Set(4, r.lo90);
    out.Set(5, r.hi90);
    out.Set(6, r.dav);
}

// F n1 n2
void AnovaTwoGroups(const InputValues& in, ResultValues& out) {
    out.Set(0, ComputeAnovaTwoGroups({in.Real(0), in.Integer(1), in.Integer(2)}).d);
}

// mmax mmin s k
template <Variability pattern>
void AnovaGroupsI(const InputValues& in, ResultValues& out) {
    // The pattern is part of the input type, so each variability has its own instance of this
    // function, and the mode table picks the pattern by the address it stores. No pattern is
    // passed at run time.
    const AnovaMultipleGroups1Results r = ComputeAnovaMultipleGroups1(
        AnovaMultipleGroups1Inputs<pattern>{in.Real(0), in.Real(1), in.Real(2), in.Integer(3)});
    out.Set(0, r.f);
    out.Set(1, r.d);
}

// Sets result 0 from a mode's one result, which the mode always gives.
void SetOnly(const std::optional<Single>& value, ResultValues& out) {
    // An empty value leaves result 0 undefined, and Evaluate shows an undefined result as a blank
    // field, not as a fault. BetaWeight depends on this: a β without an r still counts as
    // computed.
    if (value) out.Set(0, *value);
}

// F k
void AnovaFromF(const InputValues& in, ResultValues& out) {
    SetOnly(ComputeAnovaMultipleGroups2(AnovaMultipleGroups2FValueInputs{in.Real(0), in.Integer(1)}).f, out);
}

// SSA SSE
void AnovaFromVariation(const InputValues& in, ResultValues& out) {
    SetOnly(
        ComputeAnovaMultipleGroups2(AnovaMultipleGroups2GroupVariationInputs{in.Real(0), in.Real(1)}).partialEtaSquared,
        out);
}

// t n1 r
void TTestDependent(const InputValues& in, ResultValues& out) {
    // The two t-test input types both start with t and n1 and differ in the third field, a real r
    // here and a whole n2 in the other. Naming the type picks the overload and with it the
    // formula.
    out.Set(0, ComputeTTest(TTestDependentInputs{in.Real(0), in.Integer(1), in.Real(2)}).d);
}

// t n1 n2
void TTestIndependent(const InputValues& in, ResultValues& out) {
    out.Set(0, ComputeTTest(TTestIndependentInputs{in.Real(0), in.Integer(1), in.Integer(2)}).d);
}

// Serves the 2×2 and z modes, whose computations fill d and η2 and leave r empty. The R×C mode
// goes through SetOnly instead, because its r stands at position 0 of a result table of its own.
void SetDAndEtaSquared(const ChiSquareZResults& r, ResultValues& out) {
    if (r.d) out.Set(0, *r.d);
    if (r.etaSquared) out.Set(1, *r.etaSquared);
}

// chi2 n
void ChiSquare2x2(const InputValues& in, ResultValues& out) {
    SetDAndEtaSquared(ComputeChiSquareZ(ChiSquareZ2x2Inputs{in.Real(0), in.Integer(1)}), out);
}

// chi2 R C
void ChiSquareRxC(const InputValues& in, ResultValues& out) {
    SetOnly(ComputeChiSquareZ(ChiSquareZRxCInputs{in.Real(0), in.Integer(1), in.Integer(2)}).r, out);
}

// z n
void ZValue(const InputValues& in, ResultValues& out) {
    SetDAndEtaSquared(ComputeChiSquareZ(ChiSquareZZValueInputs{in.Real(0), in.Integer(1)}), out);
}

// beta; no r outside -0.5 ... 0.5
void BetaWeight(const InputValues& in, ResultValues& out) { SetOnly(ComputeBetaWeight({in.Real(0)}).r, out); }

// U n1 n2, W n, or H n k; the first step gives η2
void MannWhitney(const InputValues& in, ResultValues& out) {
    // Sets position 0 alone. Position 1, d, stays undefined until NonParametricD runs, so a fault
    // there cannot take η2 with it.
    out.Set(0,
            ComputeNonParametric(NonParametricMannWhitneyInputs{in.Real(0), in.Integer(1), in.Integer(2)}).etaSquared);
}

void Wilcoxon(const InputValues& in, ResultValues& out) {
    out.Set(0, ComputeNonParametric(NonParametricWilcoxonInputs{in.Real(0), in.Integer(1)}).etaSquared);
}

// n is position 1 and k position 2. H = 9, n = 24 and k = 4 give |(9 - 4 + 1) / 20| = 0.3; with n
// and k swapped the same call would give 14 / 20 = 0.7, and no fault would reveal it.
void KruskalWallis(const InputValues& in, ResultValues& out) {
    out.Set(
        0, ComputeNonParametric(NonParametricKruskalWallisInputs{in.Real(0), in.Integer(1), in.Integer(2)}).etaSquared);
}

// d from the η2 shown
void NonParametricD(ResultValues& out) {
    // Needs η2 at position 0, so it may run only after a first step that succeeded. η2 = 0.2 gives
    // 2 · √(0.2 / 0.8) = 1. With η2 = 1 the call throws before Set is reached, and d stays
    // undefined.
    out.Set(1, ComputeNonParametricD(ToSingle(Extended(out.value[0]))));  // exact: η2 is single
}

// a b c d
void RiskRatios(const InputValues& in, ResultValues& out) {
    // The four values come together or not at all. A zero b matters only to OR and Q, yet its
    // fault leaves this function before the first Set, so RR and RD are lost as well.
    const RiskRatiosResults r = ComputeRiskRatios({in.Real(0), in.Real(1), in.Real(2), in.Real(3)});
    out.Set(0, r.riskRatio);
    out.Set(1, r.oddsRatio);
    out.Set(2, r.yulesQ);
    out.Set(3, r.riskDifference);
}

// The entries are tables: laid out by hand, a row per input, result or mode.
// clang-format off
using K = InputKind;
using R = ResultRule;
using P = FaultPolicy;
using Names = std::string_view[];

// Two independent groups. The window reads the means before the
// deviations; the sizes of the other mode are never read.
constexpr std::string_view kMean = "Mean (m): ";
constexpr std::string_view kSd = "Standard deviation (s):";
// The short name is what InputIndex looks up and what FailInput puts in front of a problem. The
// kind decides in ReadInputs whether the text is read as a whole number or as a real rounded to
// single.
constexpr InputEntry kM1{"m1", kMean, K::Real, "mean of group 1"};
constexpr InputEntry kS1{"s1", kSd, K::Real, "standard deviation of group 1"};
constexpr InputEntry kM2{"m2", kMean, K::Real, "mean of group 2"};
constexpr InputEntry kS2{"s2", kSd, K::Real, "standard deviation of group 2"};
constexpr InputEntry kTwoGroupsEqualInputs[] = {
    kM1, kS1, kM2, kS2,
    {"n", "Total sample size of two groups (n):", K::Integer, "total sample size of the two groups"}};
constexpr InputEntry kTwoGroupsDifferentInputs[] = {
    kM1, kS1, kM2, kS2,
    {"n1", "Sample size of groups 1 (n1):", K::Integer, "sample size of group 1"},
    {"n2", "Sample size of groups 2 (n2):", K::Integer, "sample size of group 2"}};
// Entry i is the list position read at step i: m1, m2, s1, s2, then the sizes. Reading stops at
// the first bad text, so this order decides which one is reported: with both s1 and m2 unreadable,
// the message names m2.
constexpr std::uint8_t kTwoGroupsReading[] = {0, 2, 1, 3, 4, 5};
constexpr std::string_view kCi95 = "95% confidence interval of d:";
constexpr std::string_view kCi90 = "90% confidence interval of d:";
constexpr ResultEntry kTwoGroupsD{"d", "Cohen's effect size d:", "Cohen's d"};
constexpr ResultEntry kTwoGroupsLo95{"lo95", kCi95, "lower bound of the 95% confidence interval of d"};
constexpr ResultEntry kTwoGroupsHi95{"hi95", kCi95, "upper bound of the 95% confidence interval of d"};
constexpr ResultEntry kTwoGroupsLo90{"lo90", kCi90, "lower bound of the 90% confidence interval of d"};
constexpr ResultEntry kTwoGroupsHi90{"hi90", kCi90, "upper bound of the 90% confidence interval of d"};
constexpr ResultEntry kTwoGroupsCles{"cles", "Effect size CLES:", "common-language effect size CLES"};
constexpr ResultEntry kTwoGroupsEqualResults[] = {
    kTwoGroupsD,    kTwoGroupsLo95, kTwoGroupsHi95, kTwoGroupsLo90, kTwoGroupsHi90,
    {"delta", "Glass effect size \u0394:", "Glass \u0394"}, kTwoGroupsCles};
constexpr ResultEntry kTwoGroupsDifferentResults[] = {
    kTwoGroupsD,    kTwoGroupsLo95, kTwoGroupsHi95, kTwoGroupsLo90, kTwoGroupsHi90,
    {"g", "Hedges' effect size g:", "Hedges' g"}, kTwoGroupsCles};
// The equal mode has five inputs and takes the first five steps, 0 2 1 3 4, which are a
// permutation of its own positions. ReadInputs takes one step per input, so an order that is not
// empty must cover the whole input list.
constexpr ModeEntry kTwoGroupsModes[] = {
    {"equal", "With equal sample size (Cohen's d, Glass \u0394, and CLES)", "equal sample sizes: one total sample size n; the second effect size is Glass \u0394", kTwoGroupsEqualInputs,
     std::span(kTwoGroupsReading, 5), kTwoGroupsEqualResults, P::Report, &TwoGroupsEqual},
    {"different", "With different sample size (Cohen's d, Hedges' g and CLES)", "different sample sizes n1 and n2; the second effect size is Hedges' g", kTwoGroupsDifferentInputs,
     kTwoGroupsReading, kTwoGroupsDifferentResults, P::Report, &TwoGroupsDifferent},
};

// Two correlations.
constexpr InputEntry kTwoCorrelationsInputs[] = {
    {"r1", "Correlation r1:", K::Real, "first correlation coefficient"},
    {"r2", "Correlation r2: ", K::Real, "second correlation coefficient"},
};
constexpr ResultEntry kTwoCorrelationsResults[] = {{"q", "Cohen's effect size q: ", "Cohen's q"}};
// A calculator with one mode leaves the mode's name empty, and FindMode answers an empty name with
// the first mode. The empty braces after the inputs mean that they are read in list order.
constexpr ModeEntry kTwoCorrelationsModes[] = {{"", "", "", kTwoCorrelationsInputs, {}, kTwoCorrelationsResults,
                                                P::Report, &TwoCorrelations}};

// Pre-post-control design: a table of four columns, read row by row.
constexpr std::string_view kSize = "Sample size (n):";
// Each caption stands for four fields, so a caption cannot identify an input. The names are unique
// within the list, which InputIndex needs because it returns the first match.
constexpr InputEntry kPrePostControlInputs[] = {
    {"mIPre", "Mean (m):", K::Real, "mean, intervention group, pre-test"},
    {"mIPost", "Mean (m):", K::Real, "mean, intervention group, post-test"},
    {"mCPre", "Mean (m):", K::Real, "mean, control group, pre-test"},
    {"mCPost", "Mean (m):", K::Real, "mean, control group, post-test"},
    {"sIPre", kSd, K::Real, "standard deviation, intervention group, pre-test"},
    {"sIPost", kSd, K::Real, "standard deviation, intervention group, post-test"},
    {"sCPre", kSd, K::Real, "standard deviation, control group, pre-test"},
    {"sCPost", kSd, K::Real, "standard deviation, control group, post-test"},
    {"nIPre", kSize, K::Integer, "sample size, intervention group, pre-test"},
    {"nIPost", kSize, K::Integer, "sample size, intervention group, post-test"},
    {"nCPre", kSize, K::Integer, "sample size, control group, pre-test"},
    {"nCPost", kSize, K::Integer, "sample size, control group, post-test"},
};
constexpr ResultEntry kPrePostControlResults[] = {
    {"dKlauer", "Klauer's effect size d:", "Klauer's d"},
    {"dMorris", "Morris' effect size d:", "Morris' d"},
};
constexpr ModeEntry kPrePostControlModes[] = {{"", "", "", kPrePostControlInputs, {}, kPrePostControlResults,
                                               P::Report, &PrePostControl}};

// Repeated measures.
constexpr std::string_view kRmCi95 = "95% Confid. Interval of drm pooled: ";
constexpr std::string_view kRmCi90 = "90% Confid. Interval of drm pooled: ";
constexpr InputEntry kRepeatedMeasuresInputs[] = {
    {"m1", "Mean (m):", K::Real, "mean of the first measurement (group 1)"},
    {"m2", "Mean (m):", K::Real, "mean of the second measurement (group 2)"},
    {"s1", kSd, K::Real, "standard deviation of the first measurement"},
    {"s2", kSd, K::Real, "standard deviation of the second measurement"},
    {"r", "Between-group correlation (r):", K::Real, "correlation between the two measurements"},
    {"n", "Pooled sample size (n):", K::Integer, "pooled sample size"},
};
// The four bounds lie around pooled drm at position 1, not around drm at position 0, although
// their standard error is formed from drm.
constexpr ResultEntry kRepeatedMeasuresResults[] = {
    {"drm", "Effect size drm: ", "drm"},
    {"drm_pooled", "Effect size drm pooled:", "pooled drm"},
    {"lo95", kRmCi95, "lower bound of the 95% confidence interval of pooled drm"},
    {"hi95", kRmCi95, "upper bound of the 95% confidence interval of pooled drm"},
    {"lo90", kRmCi90, "lower bound of the 90% confidence interval of pooled drm"},
    {"hi90", kRmCi90, "upper bound of the 90% confidence interval of pooled drm"},
    {"dav", "Cumming's effect size dav:", "Cumming's dav"},
};
constexpr ModeEntry kRepeatedMeasuresModes[] = {{"", "", "", kRepeatedMeasuresInputs, {},
                                                 kRepeatedMeasuresResults, P::Report,
                                                 &RepeatedMeasures}};

// F-value of a two-group ANOVA.
constexpr ResultEntry kAnovaTwoGroupsResults[] = {{"d", "Cohen's effect size d:", "Cohen's d"}};
constexpr InputEntry kAnovaTwoGroupsInputs[] = {
    {"F", "F-value (f):", K::Real, "F-value of the ANOVA"},
    {"n1", "Sample size of treatment group (n1): ", K::Integer, "sample size of the treatment group"},
    {"n2", "Sample size of control group (n2):", K::Integer, "sample size of the control group"},
};
constexpr ModeEntry kAnovaTwoGroupsModes[] = {{"", "", "", kAnovaTwoGroupsInputs, {}, kAnovaTwoGroupsResults,
                                               P::Report, &AnovaTwoGroups}};

// ANOVA with multiple groups (I): three modes over the same fields.
constexpr InputEntry kAnovaGroupsIInputs[] = {
    {"mmax", "Maximum mean (mmax):", K::Real, "largest group mean"},
    {"mmin", "Minimum mean (mmin):", K::Real, "smallest group mean"},
    {"s", "Pooled standard deviation of all groups (s, or \u03C3pool):", K::Real, "pooled standard deviation of all groups"},
    {"k", "Number of groups (k): ", K::Integer, "number of groups"},
};
constexpr ResultEntry kAnovaGroupsIResults[] = {
    {"f", "Effect size f:", "Cohen's f"},
    {"d", "Effect size d:", "Cohen's d"},
};
// The three modes share one input list and one result list and differ in their names and the
// template argument. A change to either list therefore reaches all three, and AnovaGroupsI has to
// follow it.
constexpr ModeEntry kAnovaGroupsIModes[] = {
    {"minimum", "Minimum variability", "minimum variability: the other means lie half-way between the extremes", kAnovaGroupsIInputs, {},
     kAnovaGroupsIResults, P::Report, &AnovaGroupsI<Variability::Minimum>},
    {"intermediate", "Intermediate variability", "intermediate variability: the means are spread evenly between the extremes", kAnovaGroupsIInputs, {},
     kAnovaGroupsIResults, P::Report, &AnovaGroupsI<Variability::Intermediate>},
    {"maximum", "Maximum variability", "maximum variability: the means lie at the two extremes",
     kAnovaGroupsIInputs, {}, kAnovaGroupsIResults, P::Report,
     &AnovaGroupsI<Variability::Maximum>},
};

// ANOVA with multiple groups (II): reading, computing and showing all
// lie in the guarded region, so a fault blanks the mode's one result.
constexpr InputEntry kAnovaFromFInputs[] = {
    {"F", "F-value (F):", K::Real, "F-value of the ANOVA"},
    {"k", "Number of groups (k):", K::Integer, "number of groups"},
};
constexpr InputEntry kAnovaFromVariationInputs[] = {
    {"SSA", "Between-group variation (SSA):", K::Real, "between-group variation (sum of squares)"},
    {"SSE", "Within-group variation (SSE): ", K::Real, "within-group variation (sum of squares)"},
};
constexpr ResultEntry kAnovaFromFResults[] = {{"f", "Cohen's effect size f:", "Cohen's f"}};
constexpr ResultEntry kAnovaFromVariationResults[] = {
    {"eta2p", "Effect size partial \u03B7p2:", "partial \u03B7p2"}};
// Under P::Blank a fault empties the result fields; under P::Report, as in the calculators above,
// it leaves them untouched. The fault's message is set in both cases.
constexpr ModeEntry kAnovaGroupsIIModes[] = {
    {"f-value", "From F-value", "Cohen's f from the F-value and the number of groups",
     kAnovaFromFInputs, {}, kAnovaFromFResults, P::Blank, &AnovaFromF},
    {"group-variation", "From group variation", "partial \u03B7p2 from the between- and within-group sums of squares", kAnovaFromVariationInputs, {},
     kAnovaFromVariationResults, P::Blank, &AnovaFromVariation},
};

// t-test statistics: the computation lies in the guarded region.
constexpr InputEntry kTValue{"t", "Student t-value (t):", K::Real, "Student t-value"};
constexpr InputEntry kTN1{"n1", "Sample size of  group 1 (n1):", K::Integer, "sample size of group 1"};
constexpr InputEntry kTTestDependentInputs[] = {
    kTValue, kTN1,
    {"r", "Between-group correlation (r):", K::Real, "correlation between the two measurements"}};
constexpr InputEntry kTTestIndependentInputs[] = {
    kTValue, kTN1, {"n2", "Sample size of group 2 (n2):", K::Integer, "sample size of group 2"}};
constexpr ResultEntry kTTestResults[] = {{"d", "Effect size d:", "Cohen's d"}};
constexpr ModeEntry kTTestModes[] = {
    {"dependent", "Dependent groups", "dependent groups (paired measurements with correlation r)",
     kTTestDependentInputs, {}, kTTestResults, P::Blank, &TTestDependent},
    {"independent", "Independent groups", "independent groups of sizes n1 and n2",
     kTTestIndependentInputs, {}, kTTestResults, P::Blank, &TTestIndependent},
};

// χ2 and z statistics: the computation lies in the guarded region. The
// captions are those the mode buttons set. The R×C mode never writes the η2
// field, but a failure blanks it as in the other modes.
constexpr InputEntry kChiSquare{"chi2", " \u03C72 value ( \u03C72 ):", K::Real, "\u03C72 value"};
constexpr InputEntry kSampleSize{"n", kSize, K::Integer, "total sample size"};
constexpr InputEntry kChiSquare2x2Inputs[] = {kChiSquare, kSampleSize};
constexpr InputEntry kChiSquareRxCInputs[] = {
    kChiSquare,
    {"R", "No. rows (R):", K::Integer, "number of rows"},
    {"C", "No. columns (C):", K::Integer, "number of columns"}};
constexpr InputEntry kZInputs[] = {{"z", "z-value (z):", K::Real, "z-value"}, kSampleSize};
// Shared by the 2×2 and z modes, so its two rows must stay in the order in which SetDAndEtaSquared
// writes them.
constexpr ResultEntry kDAndEtaSquaredResults[] = {
    {"d", "Effect size d:", "Cohen's d"},
    {"eta2", "Effect size  \u03B72: ", "\u03B72"},
};
// With one row, a successful evaluation writes state and text 0 and leaves those at position 1 as
// they were. A failure fills the whole arrays.
constexpr ResultEntry kChiSquareRxCResults[] = {{"r", "Effect size r:", "effect size r"}};
constexpr ModeEntry kChiSquareZModes[] = {
    {"2x2", " \u03C72 for 2\u00D72 contingency tables", "\u03C72 of a 2\u00D72 contingency table and the sample size n", kChiSquare2x2Inputs, {},
     kDAndEtaSquaredResults, P::Blank, &ChiSquare2x2},
    {"rxc", " \u03C72 for R\u00D7C contingency tables", "\u03C72 of an R\u00D7C contingency table and its numbers of rows and columns", kChiSquareRxCInputs, {},
     kChiSquareRxCResults, P::Blank, &ChiSquareRxC},
    {"z", "z-value", "a z-value and the sample size n", kZInputs, {}, kDAndEtaSquaredResults,
     P::Blank, &ZValue},
};

// Standardized β weight: the computation lies in the guarded region.
constexpr InputEntry kBetaWeightInputs[] = {
    {"beta", "Standardized  \u03B2 weights:", K::Real, "standardized \u03B2 weight"}};
constexpr ResultEntry kBetaWeightResults[] = {
    {"r", "Effect size r:", "effect size r (empty when \u03B2 lies outside -0.5 to 0.5)", R::WhenDefined}};
constexpr ModeEntry kBetaWeightModes[] = {
    {"", "", "", kBetaWeightInputs, {}, kBetaWeightResults, P::Blank, &BetaWeight}};

// Non-parametric tests: η2 is computed in the guarded region and
// shown; d follows in a guarded step of its own.
constexpr InputEntry kGroupSize1{"n1", "Sample size for group 1 (n1):", K::Integer, "sample size of group 1"};
constexpr InputEntry kGroupSize2{"n2", "Sample size for group 2 (n2):", K::Integer, "sample size of group 2"};
constexpr InputEntry kTotalSize{"n", "Total sample size (n):", K::Integer, "total sample size"};
constexpr InputEntry kMannWhitneyInputs[] = {
    {"U", "Test statistic U value:", K::Real, "Mann-Whitney U"}, kGroupSize1, kGroupSize2};
constexpr InputEntry kWilcoxonInputs[] = {{"W", "Test statistic W value:", K::Real, "Wilcoxon W"},
                                          kTotalSize};
constexpr InputEntry kKruskalWallisInputs[] = {
    {"H", "Test statistic H value:", K::Real, "Kruskal-Wallis H"},
    kTotalSize,
    {"k", "Number of groups (k):", K::Integer, "number of groups"}};
// The three test modes share these rows. Each compute function has to put η2 at position 0, where
// NonParametricD reads it, and that step alone fills position 1.
constexpr ResultEntry kNonParametricResults[] = {
    {"eta2", "Effect size  \u03B72: ", "\u03B72"},
    {"d", "Cohen's effect size d: ", "Cohen's d (empty when \u03B72 is 1 or more)", R::SecondStep},
};
// These entries name a second function after the compute function. Entries that stop at the
// compute function have no second step, which Evaluate tests for before it calls one.
constexpr ModeEntry kNonParametricModes[] = {
    {"mann-whitney", "Mann-Whitney U", "Mann-Whitney U with the sizes of the two groups",
     kMannWhitneyInputs, {}, kNonParametricResults, P::Blank,
     &MannWhitney, &NonParametricD},
    {"wilcoxon", "Wilcoxon W", "Wilcoxon W with the total sample size", kWilcoxonInputs, {},
     kNonParametricResults, P::Blank, &Wilcoxon,
     &NonParametricD},
    {"kruskal-wallis", "Kruskal-Wallis H", "Kruskal-Wallis H with the total sample size and the number of groups", kKruskalWallisInputs, {},
     kNonParametricResults, P::Blank, &KruskalWallis,
     &NonParametricD},
};

// Risk ratios: the computation lies in the guarded region.
constexpr InputEntry kRiskRatiosInputs[] = {
    {"a", "Treatment:", K::Real, "treatment group, incidence (count)"},
    {"b", "Treatment:", K::Real, "treatment group, non-incidence (count)"},
    {"c", "Control:", K::Real, "control group, incidence (count)"},
    {"d", "Control:", K::Real, "control group, non-incidence (count)"},
};
constexpr ResultEntry kRiskRatiosResults[] = {
    {"RR", "Risk Ratio (RR): ", "risk ratio"},
    {"OR", "Odds Ratio (OR):", "odds ratio"},
    {"Q", "Yule's Q:", "Yule's Q"},
    {"RD", "Risk Difference (RD):", "risk difference"},
};
constexpr ModeEntry kRiskRatiosModes[] = {
    {"", "", "", kRiskRatiosInputs, {}, kRiskRatiosResults, P::Blank, &RiskRatios}};

// The order of this table and of the modes in each row is part of the interface: a ModeId is the
// flat position of a mode counted across all rows. two-groups takes 0 and 1, two-correlations 2,
// and risk-ratios ends the count at 20. A mode added in the middle shifts every id after it, so
// ModeId, kModeCount and kModeIdNames must change with it.
constexpr CalculatorEntry kCalculators[] = {
    {"two-groups", "two independent groups: Cohen's d, its 95% and 90% intervals, Glass \u0394 or Hedges' g, CLES",
     kTwoGroupsModes},
    {"two-correlations", "difference between two correlations: Cohen's q", kTwoCorrelationsModes},
    {"pre-post-control", "pre-post-control design: Klauer's d and Morris' d", kPrePostControlModes},
    {"repeated-measures", "repeated measures: drm, pooled drm with its 95% and 90% intervals, dav", kRepeatedMeasuresModes},
    {"anova-two-groups", "F-value of a two-group ANOVA: Cohen's d", kAnovaTwoGroupsModes},
    {"anova-groups-i", "ANOVA with multiple groups (I): Cohen's f and d from the extreme means", kAnovaGroupsIModes},
    {"anova-groups-ii", "ANOVA with multiple groups (II): Cohen's f from F, or partial \u03B7p2 from SSA and SSE",
     kAnovaGroupsIIModes},
    {"t-test", "t-test statistics: Cohen's d from t", kTTestModes},
    {"chi-square-z", "\u03C72 and z statistics: d and \u03B72, or r", kChiSquareZModes},
    {"beta-weight", "standardized \u03B2 weight: the effect size r", kBetaWeightModes},
    {"non-parametric", "non-parametric tests: \u03B72 and d from Mann-Whitney U, Wilcoxon W or Kruskal-Wallis H",
     kNonParametricModes},
    {"risk-ratios", "2\u00D72 table of counts: risk ratio, odds ratio, Yule's Q and risk difference", kRiskRatiosModes},
};

// clang-format on

// ModeId in the entries' order: each id's calculator and mode name.
constexpr std::pair<std::string_view, std::string_view> kModeIdNames[] = {
    {"two-groups", "equal"},
    {"two-groups", "different"},
    {"two-correlations", ""},
    {"pre-post-control", ""},
    {"repeated-measures", ""},
    {"anova-two-groups", ""},
    {"anova-groups-i", "minimum"},
    {"anova-groups-i", "intermediate"},
    {"anova-groups-i", "maximum"},
    {"anova-groups-ii", "f-value"},
    {"anova-groups-ii", "group-variation"},
    {"t-test", "dependent"},
    {"t-test", "independent"},
    {"chi-square-z", "2x2"},
    {"chi-square-z", "rxc"},
    {"chi-square-z", "z"},
    {"beta-weight", ""},
    {"non-parametric", "mann-whitney"},
    {"non-parametric", "wilcoxon"},
    {"non-parametric", "kruskal-wallis"},
    {"risk-ratios", ""},
};

// Walks the catalogue and the name table side by side at compile time, so an inserted, removed,
// renamed or reordered mode stops the build instead of shifting ids. The walk compares names and
// not enumerators, so ModeId and kModeIdNames have to be edited together.
constexpr bool ModeIdsFollowTheEntries() {
    std::size_t id = 0;
    for (const CalculatorEntry& calculator : kCalculators) {
        for (const ModeEntry& mode : calculator.modes) {
            // The bound is tested first, so || stops before the name table is read past its end
            // when the catalogue has more modes than names.
            if (id >= std::size(kModeIdNames) || kModeIdNames[id].first != calculator.name ||
                kModeIdNames[id].second != mode.name)
                return false;
            ++id;
        }
    }
    // The loop alone would accept a catalogue that is too short: 20 modes matching the first 20 of
    // 21 names pass every step, and only this count rejects them.
    return id == kModeCount && id == std::size(kModeIdNames);
}
static_assert(ModeIdsFollowTheEntries(), "ModeId must list the catalogue's modes in the entries' order");

// A failure: every result Blank or Untouched, no texts.
void Fail(Evaluation& out, Evaluation::Kind kind, ResultState state, std::string message) {
    // Fills the whole arrays and not just the mode's own results, so nothing shown by an earlier
    // evaluation survives in a reused out. The numbers in values are not reset, so a value counts
    // only where its state is Shown.
    out.kind = kind;
    out.states.fill(state);
    out.texts.fill(ResultText());
    out.message = std::move(message);
}

// Blanks the results whatever the mode's fault policy is, because that policy covers faults of the
// computation only. The index kept is the list position, not the reading step, and it has a
// meaning only while the kind is InputFailure. The message starts with the input's name, as in
// "s1: ".
void FailInput(const ModeEntry& mode, std::size_t input, std::string problem, Evaluation& out) {
    out.failedInput = input;
    Fail(out, Evaluation::Kind::InputFailure, ResultState::Blank,
         WithFullStop(std::string(mode.inputs[input].name) + ": " + std::move(problem)));
}

}  // namespace

// The span refers to a constant table with static storage, so it and pointers to its entries stay
// valid for the whole run. IdOf needs modes taken from this table and not copies of them.
std::span<const CalculatorEntry> Calculators() { return kCalculators; }

// Compares whole names, case included, and gives null when none matches, so the caller has to test
// the pointer before using it.
const CalculatorEntry* FindCalculator(std::string_view name) {
    for (const CalculatorEntry& calculator : kCalculators)
        if (calculator.name == name) return &calculator;
    return nullptr;
}

// Treats the id as a flat position and takes off each calculator's mode count until the rest falls
// inside one. Id 10 loses 2, 1, 1, 1, 1 and 3 and arrives at anova-groups-ii as 1, its
// group-variation mode. The static_assert above keeps this count in step with the names.
const ModeEntry& ModeOf(ModeId id) {
    auto index = static_cast<std::size_t>(id);
    for (const CalculatorEntry& calculator : kCalculators) {
        if (index < calculator.modes.size()) return calculator.modes[index];
        // Cannot wrap below zero, since the test before it has shown that index is at least this
        // size.
        index -= calculator.modes.size();
    }
    return kCalculators[0].modes[0];  // not reached: every id names a mode
}

// The inverse of ModeOf, by the same walk. It compares addresses and not names, because the empty
// mode name occurs in several calculators. A copied ModeEntry has another address and would end at
// the fallback, so pass the reference that ModeOf, FindMode or Calculators gave.
ModeId IdOf(const ModeEntry& mode) {
    std::size_t id = 0;
    for (const CalculatorEntry& calculator : kCalculators) {
        for (const ModeEntry& each : calculator.modes) {
            if (&each == &mode) return static_cast<ModeId>(id);
            ++id;
        }
    }
    return ModeId::TwoGroupsEqual;  // not reached for a catalogue mode
}

// An empty name selects the first mode, also where there are several: for t-test that is the
// dependent one. The first row of a mode table is thus its default, and front() requires each
// table to have at least one row. A name that is not empty must match exactly, so a calculator
// with one unnamed mode gives null for it.
const ModeEntry* FindMode(const CalculatorEntry& calculator, std::string_view name) {
    if (name.empty()) return &calculator.modes.front();
    for (const ModeEntry& mode : calculator.modes)
        if (!mode.name.empty() && mode.name == name) return &mode;
    return nullptr;
}

// Gives the position under which InputTexts and InputValues hold the input, or -1 when the mode
// has none of that name. The same name can differ in position between modes: s1 is 1 in the
// two-group modes and 2 in repeated-measures. Test for -1 before converting the result to an
// unsigned index.
int InputIndex(const ModeEntry& mode, std::string_view name) {
    for (std::size_t i = 0; i < mode.inputs.size(); ++i)
        if (mode.inputs[i].name == name) return static_cast<int>(i);
    return -1;
}

// Hands on the extended value as read. Rounding to single is left to ReadInputs, which can then
// tell a text that is no number from a number that is too large.
Extended InputTexts::ReadReal(std::size_t input) const { return ReadRealText(Text(input)); }

std::int32_t InputTexts::ReadInteger(std::size_t input) const { return ReadIntegerText(Text(input)); }

// Reads until the first bad text, so one evaluation reports one problem at most. On false, failure
// is complete and values holds only the inputs read before the bad one, so it must not be computed
// with. On true, failure has not been touched.
bool ReadInputs(const ModeEntry& mode, const InputTexts& texts, InputValues& values, Evaluation& failure) {
    for (std::size_t step = 0; step < mode.inputs.size(); ++step) {
        // Without a reading order the step is the position. In the two-group modes step 1 gives
        // input 2, which is m2. Storing and reporting both use this position, so the order of
        // reading never changes where a value ends up.
        const std::size_t input = mode.readingOrder.empty() ? step : mode.readingOrder[step];
        if (mode.inputs[input].kind == InputKind::Integer) {
            try {
                // A whole number skips the rounding to single below, which would alter large
                // sizes: 16777217 has no single-precision form.
                values.Set(input, texts.ReadInteger(input));
            } catch (const EConvertError& problem) {
                FailInput(mode, input, problem.Message(), failure);
                return false;
            }
            continue;
        }
        // Declared outside the try blocks so that conversion and rounding are guarded apart. The
        // first failure brings its own message, while the second needs one built from the text.
        Extended value;
        try {
            value = texts.ReadReal(input);
        } catch (const EConvertError& problem) {
            FailInput(mode, input, problem.Message(), failure);
            return false;
        }
        try {
            // A text such as 1e39 is a valid extended number but lies above the largest single,
            // about 3.4e38, so it gets through the reading and fails here.
            values.Set(input, ToSingle(value));
        } catch (const EOverflow&) {
            // A window treats this like a text that is not a number: a reading
            // failure, not a fault of the computation.
            FailInput(mode, input,
                      "'" + std::string(TrimText(texts.Text(input))) + "' is beyond the single-precision range",
                      failure);
            return false;
        }
    }
    return true;
}

// Works in a fixed order: read, compute, second step, format. Bad texts are settled inside
// ReadInputs and faults of the computation here, both by filling out instead of throwing. On
// success only the mode's own result positions are written, so a reused out can still hold old
// states and texts beyond them.
void Evaluate(const ModeEntry& mode, const InputTexts& texts, Evaluation& out) {
    InputValues values;
    if (!ReadInputs(mode, texts, values, out)) return;
    // A local store, so values that a compute function set before its fault are dropped with it
    // and never appear in out.
    ResultValues results;
    try {
        mode.compute(values, results);
    } catch (const EMathError& fault) {
        // A t-test with n1 = 0 blanks d, while two-groups with s1 = s2 = 0 leaves its fields as
        // they were. Both end as the kind Fault with a message.
        const ResultState state = mode.faultPolicy == FaultPolicy::Report ? ResultState::Untouched : ResultState::Blank;
        Fail(out, Evaluation::Kind::Fault, state, WithFullStop(fault.Message()));
        // Returning here also skips the second step, which would otherwise read an η2 that was
        // never set.
        return;
    }
    // The step works on the same results, so it finds what the first step left. When Wilcoxon
    // gives η2 = 1, the step throws, η2 is still shown, d stays blank and the evaluation still
    // counts as computed.
    if (mode.secondStep) {
        try {
            mode.secondStep(results);
        } catch (const EMathError&) {
            // Its results stay undefined, so blank; the fault is not reported.
        }
    }
    out.kind = Evaluation::Kind::Computed;
    // A reused out may carry the message of an earlier failure, which would otherwise stand beside
    // good results.
    out.message.clear();
    for (std::size_t r = 0; r < mode.results.size(); ++r) {
        if (results.defined[r]) {
            out.states[r] = ResultState::Shown;
            // Formatted in place rather than copied in: a batch formats seven
            // results a row, and a result text is some 56 bytes.
            static_assert(std::is_trivially_destructible_v<ResultText>);
            ::new (static_cast<void*>(&out.texts[r])) ResultText(FormatResult(Extended(results.value[r])));
            out.values[r] = results.value[r];
        } else {
            // Reached when a computation gives no value, as for a β outside its range, or when the
            // second step has failed. The text is emptied too, so that no earlier one stays behind
            // a blank state.
            out.states[r] = ResultState::Blank;
            out.texts[r] = ResultText();
        }
    }
}

}  // namespace quillmark
