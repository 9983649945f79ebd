// SPDX-License-Identifier: GPL-3.0-or-later
#include "catalogue/catalogue.h"

#include <new>
#include <optional>
#include <type_traits>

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
    const PrePostControlResults r =
        ComputePrePostControl({in.Real(0), in.Real(1), in.Real(2), in.Real(3), in.Real(4), in.Real(5), in.Real(6),
                               in.Real(7), in.Integer(8), in.Integer(9), in.Integer(10), in.Integer(11)});
    out.Set(0, r.dKlauer);
    out.Set(1, r.dMorris);
}

// m1 m2 s1 s2 r n
void RepeatedMeasures(const InputValues& in, ResultValues& out) {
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
    const AnovaMultipleGroups1Results r = ComputeAnovaMultipleGroups1(
        AnovaMultipleGroups1Inputs<pattern>{in.Real(0), in.Real(1), in.Real(2), in.Integer(3)});
    out.Set(0, r.f);
    out.Set(1, r.d);
}

// Sets result 0 from a mode's one result, which the mode always gives.
void SetOnly(const std::optional<Single>& value, ResultValues& out) {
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
    out.Set(0, ComputeTTest(TTestDependentInputs{in.Real(0), in.Integer(1), in.Real(2)}).d);
}

// t n1 n2
void TTestIndependent(const InputValues& in, ResultValues& out) {
    out.Set(0, ComputeTTest(TTestIndependentInputs{in.Real(0), in.Integer(1), in.Integer(2)}).d);
}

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
    out.Set(0,
            ComputeNonParametric(NonParametricMannWhitneyInputs{in.Real(0), in.Integer(1), in.Integer(2)}).etaSquared);
}

void Wilcoxon(const InputValues& in, ResultValues& out) {
    out.Set(0, ComputeNonParametric(NonParametricWilcoxonInputs{in.Real(0), in.Integer(1)}).etaSquared);
}

void KruskalWallis(const InputValues& in, ResultValues& out) {
    out.Set(
        0, ComputeNonParametric(NonParametricKruskalWallisInputs{in.Real(0), in.Integer(1), in.Integer(2)}).etaSquared);
}

// d from the η2 shown
void NonParametricD(ResultValues& out) {
    out.Set(1, ComputeNonParametricD(ToSingle(Extended(out.value[0]))));  // exact: η2 is single
}

// a b c d
void RiskRatios(const InputValues& in, ResultValues& out) {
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

// Two independent groups (Form2). The window reads the means before the
// deviations; the sizes of the other mode are never read.
constexpr std::string_view kMean = "Mean (m): ";
constexpr std::string_view kSd = "Standard deviation (s):";
constexpr InputEntry kM1{"m1", kMean, K::Real, "Edit1", "mean of group 1"};
constexpr InputEntry kS1{"s1", kSd, K::Real, "Edit2", "standard deviation of group 1"};
constexpr InputEntry kM2{"m2", kMean, K::Real, "Edit3", "mean of group 2"};
constexpr InputEntry kS2{"s2", kSd, K::Real, "Edit4", "standard deviation of group 2"};
constexpr InputEntry kTwoGroupsEqualInputs[] = {
    kM1, kS1, kM2, kS2,
    {"n", "Total sample size of two groups (n):", K::Integer, "Edit5", "total sample size of the two groups"}};
constexpr InputEntry kTwoGroupsDifferentInputs[] = {
    kM1, kS1, kM2, kS2,
    {"n1", "Sample size of groups 1 (n1):", K::Integer, "Edit9", "sample size of group 1"},
    {"n2", "Sample size of groups 2 (n2):", K::Integer, "Edit10", "sample size of group 2"}};
constexpr std::uint8_t kTwoGroupsReading[] = {0, 2, 1, 3, 4, 5};
constexpr std::string_view kCi95 = "95% confidence interval of d:";
constexpr std::string_view kCi90 = "90% confidence interval of d:";
constexpr ResultEntry kTwoGroupsD{"d", "Cohen's effect size d:", "Edit6", "Cohen's d"};
constexpr ResultEntry kTwoGroupsLo95{"lo95", kCi95, "Edit11", "lower bound of the 95% confidence interval of d"};
constexpr ResultEntry kTwoGroupsHi95{"hi95", kCi95, "Edit12", "upper bound of the 95% confidence interval of d"};
constexpr ResultEntry kTwoGroupsLo90{"lo90", kCi90, "Edit13", "lower bound of the 90% confidence interval of d"};
constexpr ResultEntry kTwoGroupsHi90{"hi90", kCi90, "Edit14", "upper bound of the 90% confidence interval of d"};
constexpr ResultEntry kTwoGroupsCles{"cles", "Effect size CLES:", "Edit8", "common-language effect size CLES"};
constexpr ResultEntry kTwoGroupsEqualResults[] = {
    kTwoGroupsD,    kTwoGroupsLo95, kTwoGroupsHi95, kTwoGroupsLo90, kTwoGroupsHi90,
    {"delta", "Glass effect size \u0394:", "Edit7", "Glass \u0394"}, kTwoGroupsCles};
constexpr ResultEntry kTwoGroupsDifferentResults[] = {
    kTwoGroupsD,    kTwoGroupsLo95, kTwoGroupsHi95, kTwoGroupsLo90, kTwoGroupsHi90,
    {"g", "Hedges' effect size g:", "Edit7", "Hedges' g"}, kTwoGroupsCles};
constexpr Names kTwoGroupsClear = {"Edit6", "Edit7", "Edit8", "Edit11", "Edit12", "Edit13", "Edit14"};
constexpr ModeEntry kTwoGroupsModes[] = {
    {"equal", "With equal sample size (Cohen's d, Glass \u0394, and CLES)", "RadioButton1",
     "equal sample sizes: one total sample size n; the second effect size is Glass \u0394", kTwoGroupsEqualInputs,
     std::span(kTwoGroupsReading, 5), kTwoGroupsEqualResults, kTwoGroupsClear, P::Report, &TwoGroupsEqual},
    {"different", "With different sample size (Cohen's d, Hedges' g and CLES)", "RadioButton2",
     "different sample sizes n1 and n2; the second effect size is Hedges' g", kTwoGroupsDifferentInputs,
     kTwoGroupsReading, kTwoGroupsDifferentResults, kTwoGroupsClear, P::Report, &TwoGroupsDifferent},
};

// Two correlations (Form3).
constexpr InputEntry kTwoCorrelationsInputs[] = {
    {"r1", "Correlation r1:", K::Real, "Edit1", "first correlation coefficient"},
    {"r2", "Correlation r2: ", K::Real, "Edit2", "second correlation coefficient"},
};
constexpr ResultEntry kTwoCorrelationsResults[] = {{"q", "Cohen's effect size q: ", "Edit3", "Cohen's q"}};
constexpr Names kTwoCorrelationsClear = {"Edit3"};
constexpr ModeEntry kTwoCorrelationsModes[] = {{"", "", "", "", kTwoCorrelationsInputs, {}, kTwoCorrelationsResults,
                                                kTwoCorrelationsClear, P::Report, &TwoCorrelations}};

// Pre-post-control design (Form4): a table of four columns, read row by row.
constexpr std::string_view kSize = "Sample size (n):";
constexpr InputEntry kPrePostControlInputs[] = {
    {"mIPre", "Mean (m):", K::Real, "Edit1", "mean, intervention group, pre-test"},
    {"mIPost", "Mean (m):", K::Real, "Edit2", "mean, intervention group, post-test"},
    {"mCPre", "Mean (m):", K::Real, "Edit3", "mean, control group, pre-test"},
    {"mCPost", "Mean (m):", K::Real, "Edit4", "mean, control group, post-test"},
    {"sIPre", kSd, K::Real, "Edit5", "standard deviation, intervention group, pre-test"},
    {"sIPost", kSd, K::Real, "Edit6", "standard deviation, intervention group, post-test"},
    {"sCPre", kSd, K::Real, "Edit7", "standard deviation, control group, pre-test"},
    {"sCPost", kSd, K::Real, "Edit8", "standard deviation, control group, post-test"},
    {"nIPre", kSize, K::Integer, "Edit9", "sample size, intervention group, pre-test"},
    {"nIPost", kSize, K::Integer, "Edit10", "sample size, intervention group, post-test"},
    {"nCPre", kSize, K::Integer, "Edit11", "sample size, control group, pre-test"},
    {"nCPost", kSize, K::Integer, "Edit12", "sample size, control group, post-test"},
};
constexpr ResultEntry kPrePostControlResults[] = {
    {"dKlauer", "Klauer's effect size d:", "Edit13", "Klauer's d"},
    {"dMorris", "Morris' effect size d:", "Edit14", "Morris' d"},
};
constexpr Names kPrePostControlClear = {"Edit13", "Edit14"};
constexpr ModeEntry kPrePostControlModes[] = {{"", "", "", "", kPrePostControlInputs, {}, kPrePostControlResults,
                                               kPrePostControlClear, P::Report, &PrePostControl}};

// Repeated measures (Form5).
constexpr std::string_view kRmCi95 = "95% Confid. Interval of drm pooled: ";
constexpr std::string_view kRmCi90 = "90% Confid. Interval of drm pooled: ";
constexpr InputEntry kRepeatedMeasuresInputs[] = {
    {"m1", "Mean (m):", K::Real, "Edit1", "mean of the first measurement (group 1)"},
    {"m2", "Mean (m):", K::Real, "Edit2", "mean of the second measurement (group 2)"},
    {"s1", kSd, K::Real, "Edit3", "standard deviation of the first measurement"},
    {"s2", kSd, K::Real, "Edit4", "standard deviation of the second measurement"},
    {"r", "Between-group correlation (r):", K::Real, "Edit5", "correlation between the two measurements"},
    {"n", "Pooled sample size (n):", K::Integer, "Edit6", "pooled sample size"},
};
constexpr ResultEntry kRepeatedMeasuresResults[] = {
    {"drm", "Effect size drm: ", "Edit7", "drm"},
    {"drm_pooled", "Effect size drm pooled:", "Edit8", "pooled drm"},
    {"lo95", kRmCi95, "Edit9", "lower bound of the 95% confidence interval of pooled drm"},
    {"hi95", kRmCi95, "Edit10", "upper bound of the 95% confidence interval of pooled drm"},
    {"lo90", kRmCi90, "Edit11", "lower bound of the 90% confidence interval of pooled drm"},
    {"hi90", kRmCi90, "Edit12", "upper bound of the 90% confidence interval of pooled drm"},
    {"dav", "Cumming's effect size dav:", "Edit13", "Cumming's dav"},
};
constexpr Names kRepeatedMeasuresClear = {"Edit7", "Edit8", "Edit9", "Edit10", "Edit11", "Edit12", "Edit13"};
constexpr ModeEntry kRepeatedMeasuresModes[] = {{"", "", "", "", kRepeatedMeasuresInputs, {},
                                                 kRepeatedMeasuresResults, kRepeatedMeasuresClear, P::Report,
                                                 &RepeatedMeasures}};

// F-value of a two-group ANOVA (Form6).
constexpr ResultEntry kAnovaTwoGroupsResults[] = {{"d", "Cohen's effect size d:", "Edit4", "Cohen's d"}};
constexpr InputEntry kAnovaTwoGroupsInputs[] = {
    {"F", "F-value (f):", K::Real, "Edit1", "F-value of the ANOVA"},
    {"n1", "Sample size of treatment group (n1): ", K::Integer, "Edit2", "sample size of the treatment group"},
    {"n2", "Sample size of control group (n2):", K::Integer, "Edit3", "sample size of the control group"},
};
constexpr Names kAnovaTwoGroupsClear = {"Edit4"};
constexpr ModeEntry kAnovaTwoGroupsModes[] = {{"", "", "", "", kAnovaTwoGroupsInputs, {}, kAnovaTwoGroupsResults,
                                               kAnovaTwoGroupsClear, P::Report, &AnovaTwoGroups}};

// ANOVA with multiple groups (I) (Form7): three modes over the same fields.
constexpr InputEntry kAnovaGroupsIInputs[] = {
    {"mmax", "Maximum mean (mmax):", K::Real, "Edit1", "largest group mean"},
    {"mmin", "Minimum mean (mmin):", K::Real, "Edit2", "smallest group mean"},
    {"s", "Pooled standard deviation of all groups (s, or \u03C3pool):", K::Real, "Edit3",
     "pooled standard deviation of all groups"},
    {"k", "Number of groups (k): ", K::Integer, "Edit6", "number of groups"},
};
constexpr ResultEntry kAnovaGroupsIResults[] = {
    {"f", "Effect size f:", "Edit4", "Cohen's f"},
    {"d", "Effect size d:", "Edit5", "Cohen's d"},
};
constexpr Names kAnovaGroupsIClear = {"Edit4", "Edit5"};
constexpr ModeEntry kAnovaGroupsIModes[] = {
    {"minimum", "Minimum variability", "RadioButton1",
     "minimum variability: the other means lie half-way between the extremes", kAnovaGroupsIInputs, {},
     kAnovaGroupsIResults, kAnovaGroupsIClear, P::Report, &AnovaGroupsI<Variability::Minimum>},
    {"intermediate", "Intermediate variability", "RadioButton2",
     "intermediate variability: the means are spread evenly between the extremes", kAnovaGroupsIInputs, {},
     kAnovaGroupsIResults, kAnovaGroupsIClear, P::Report, &AnovaGroupsI<Variability::Intermediate>},
    {"maximum", "Maximum variability", "RadioButton3", "maximum variability: the means lie at the two extremes",
     kAnovaGroupsIInputs, {}, kAnovaGroupsIResults, kAnovaGroupsIClear, P::Report,
     &AnovaGroupsI<Variability::Maximum>},
};

// ANOVA with multiple groups (II) (Form13): reading, computing and showing all
// lie in the guarded region, so a fault blanks the mode's one result.
constexpr InputEntry kAnovaFromFInputs[] = {
    {"F", "F-value (F):", K::Real, "Edit1", "F-value of the ANOVA"},
    {"k", "Number of groups (k):", K::Integer, "Edit2", "number of groups"},
};
constexpr InputEntry kAnovaFromVariationInputs[] = {
    {"SSA", "Between-group variation (SSA):", K::Real, "Edit4", "between-group variation (sum of squares)"},
    {"SSE", "Within-group variation (SSE): ", K::Real, "Edit5", "within-group variation (sum of squares)"},
};
constexpr ResultEntry kAnovaFromFResults[] = {{"f", "Cohen's effect size f:", "Edit3", "Cohen's f"}};
constexpr ResultEntry kAnovaFromVariationResults[] = {
    {"eta2p", "Effect size partial \u03B7p2:", "Edit6", "partial \u03B7p2"}};
constexpr Names kAnovaFromFClear = {"Edit3"};
constexpr Names kAnovaFromVariationClear = {"Edit6"};
constexpr ModeEntry kAnovaGroupsIIModes[] = {
    {"f-value", "From F-value", "RadioButton1", "Cohen's f from the F-value and the number of groups",
     kAnovaFromFInputs, {}, kAnovaFromFResults, kAnovaFromFClear, P::Blank, &AnovaFromF},
    {"group-variation", "From group variation", "RadioButton2",
     "partial \u03B7p2 from the between- and within-group sums of squares", kAnovaFromVariationInputs, {},
     kAnovaFromVariationResults, kAnovaFromVariationClear, P::Blank, &AnovaFromVariation},
};

// t-test statistics (Form8): the computation lies in the guarded region.
constexpr InputEntry kTValue{"t", "Student t-value (t):", K::Real, "Edit1", "Student t-value"};
constexpr InputEntry kTN1{"n1", "Sample size of  group 1 (n1):", K::Integer, "Edit2", "sample size of group 1"};
constexpr InputEntry kTTestDependentInputs[] = {
    kTValue, kTN1,
    {"r", "Between-group correlation (r):", K::Real, "Edit4", "correlation between the two measurements"}};
constexpr InputEntry kTTestIndependentInputs[] = {
    kTValue, kTN1, {"n2", "Sample size of group 2 (n2):", K::Integer, "Edit3", "sample size of group 2"}};
constexpr ResultEntry kTTestResults[] = {{"d", "Effect size d:", "Edit5", "Cohen's d"}};
constexpr Names kTTestClear = {"Edit5"};
constexpr ModeEntry kTTestModes[] = {
    {"dependent", "Dependent groups", "RadioButton1", "dependent groups (paired measurements with correlation r)",
     kTTestDependentInputs, {}, kTTestResults, kTTestClear, P::Blank, &TTestDependent},
    {"independent", "Independent groups", "RadioButton2", "independent groups of sizes n1 and n2",
     kTTestIndependentInputs, {}, kTTestResults, kTTestClear, P::Blank, &TTestIndependent},
};

// χ2 and z statistics (Form9): the computation lies in the guarded region. The
// captions are those the mode buttons set. The R×C mode never writes the η2
// field, but a failure blanks it as in the other modes.
constexpr InputEntry kChiSquare{"chi2", " \u03C72 value ( \u03C72 ):", K::Real, "Edit1", "\u03C72 value"};
constexpr InputEntry kSampleSize{"n", kSize, K::Integer, "Edit4", "total sample size"};
constexpr InputEntry kChiSquare2x2Inputs[] = {kChiSquare, kSampleSize};
constexpr InputEntry kChiSquareRxCInputs[] = {
    kChiSquare,
    {"R", "No. rows (R):", K::Integer, "Edit2", "number of rows"},
    {"C", "No. columns (C):", K::Integer, "Edit4", "number of columns"}};
constexpr InputEntry kZInputs[] = {{"z", "z-value (z):", K::Real, "Edit2", "z-value"}, kSampleSize};
constexpr ResultEntry kDAndEtaSquaredResults[] = {
    {"d", "Effect size d:", "Edit3", "Cohen's d"},
    {"eta2", "Effect size  \u03B72: ", "Edit5", "\u03B72"},
};
constexpr ResultEntry kChiSquareRxCResults[] = {{"r", "Effect size r:", "Edit3", "effect size r"}};
constexpr Names kChiSquareZClear = {"Edit3", "Edit5"};
constexpr ModeEntry kChiSquareZModes[] = {
    {"2x2", " \u03C72 for 2\u00D72 contingency tables", "RadioButton1",
     "\u03C72 of a 2\u00D72 contingency table and the sample size n", kChiSquare2x2Inputs, {},
     kDAndEtaSquaredResults, kChiSquareZClear, P::Blank, &ChiSquare2x2},
    {"rxc", " \u03C72 for R\u00D7C contingency tables", "RadioButton2",
     "\u03C72 of an R\u00D7C contingency table and its numbers of rows and columns", kChiSquareRxCInputs, {},
     kChiSquareRxCResults, kChiSquareZClear, P::Blank, &ChiSquareRxC},
    {"z", "z-value", "RadioButton3", "a z-value and the sample size n", kZInputs, {}, kDAndEtaSquaredResults,
     kChiSquareZClear, P::Blank, &ZValue},
};

// Standardized β weight (Form10): the computation lies in the guarded region.
constexpr InputEntry kBetaWeightInputs[] = {
    {"beta", "Standardized  \u03B2 weights:", K::Real, "Edit1", "standardized \u03B2 weight"}};
constexpr ResultEntry kBetaWeightResults[] = {
    {"r", "Effect size r:", "Edit2", "effect size r (empty when \u03B2 lies outside -0.5 to 0.5)", R::WhenDefined}};
constexpr Names kBetaWeightClear = {"Edit2"};
constexpr ModeEntry kBetaWeightModes[] = {
    {"", "", "", "", kBetaWeightInputs, {}, kBetaWeightResults, kBetaWeightClear, P::Blank, &BetaWeight}};

// Non-parametric tests (Form11): η2 is computed in the guarded region and
// shown; d follows in a guarded step of its own.
constexpr InputEntry kGroupSize1{"n1", "Sample size for group 1 (n1):", K::Integer, "Edit2", "sample size of group 1"};
constexpr InputEntry kGroupSize2{"n2", "Sample size for group 2 (n2):", K::Integer, "Edit3", "sample size of group 2"};
constexpr InputEntry kTotalSize{"n", "Total sample size (n):", K::Integer, "Edit2", "total sample size"};
constexpr InputEntry kMannWhitneyInputs[] = {
    {"U", "Test statistic U value:", K::Real, "Edit1", "Mann-Whitney U"}, kGroupSize1, kGroupSize2};
constexpr InputEntry kWilcoxonInputs[] = {{"W", "Test statistic W value:", K::Real, "Edit1", "Wilcoxon W"},
                                          kTotalSize};
constexpr InputEntry kKruskalWallisInputs[] = {
    {"H", "Test statistic H value:", K::Real, "Edit1", "Kruskal-Wallis H"},
    kTotalSize,
    {"k", "Number of groups (k):", K::Integer, "Edit3", "number of groups"}};
constexpr ResultEntry kNonParametricResults[] = {
    {"eta2", "Effect size  \u03B72: ", "Edit4", "\u03B72"},
    {"d", "Cohen's effect size d: ", "Edit5", "Cohen's d (empty when \u03B72 is 1 or more)", R::SecondStep},
};
constexpr Names kNonParametricClear = {"Edit4", "Edit5"};
constexpr ModeEntry kNonParametricModes[] = {
    {"mann-whitney", "Mann-Whitney U", "RadioButton1", "Mann-Whitney U with the sizes of the two groups",
     kMannWhitneyInputs, {}, kNonParametricResults, kNonParametricClear, P::Blank,
     &MannWhitney, &NonParametricD},
    {"wilcoxon", "Wilcoxon W", "RadioButton2", "Wilcoxon W with the total sample size", kWilcoxonInputs, {},
     kNonParametricResults, kNonParametricClear, P::Blank, &Wilcoxon,
     &NonParametricD},
    {"kruskal-wallis", "Kruskal-Wallis H", "RadioButton3",
     "Kruskal-Wallis H with the total sample size and the number of groups", kKruskalWallisInputs, {},
     kNonParametricResults, kNonParametricClear, P::Blank, &KruskalWallis,
     &NonParametricD},
};

// Risk ratios (Form12): the computation lies in the guarded region.
constexpr InputEntry kRiskRatiosInputs[] = {
    {"a", "Treatment:", K::Real, "Edit4", "treatment group, incidence (count)"},
    {"b", "Treatment:", K::Real, "Edit5", "treatment group, non-incidence (count)"},
    {"c", "Control:", K::Real, "Edit6", "control group, incidence (count)"},
    {"d", "Control:", K::Real, "Edit7", "control group, non-incidence (count)"},
};
constexpr ResultEntry kRiskRatiosResults[] = {
    {"RR", "Risk Ratio (RR): ", "Edit1", "risk ratio"},
    {"OR", "Odds Ratio (OR):", "Edit2", "odds ratio"},
    {"Q", "Yule's Q:", "Edit3", "Yule's Q"},
    {"RD", "Risk Difference (RD):", "Edit8", "risk difference"},
};
constexpr Names kRiskRatiosClear = {"Edit1", "Edit2", "Edit3", "Edit8"};
constexpr ModeEntry kRiskRatiosModes[] = {
    {"", "", "", "", kRiskRatiosInputs, {}, kRiskRatiosResults, kRiskRatiosClear, P::Blank, &RiskRatios}};

constexpr CalculatorEntry kCalculators[] = {
    {"two-groups", "two independent groups: Cohen's d, its 95% and 90% intervals, Glass \u0394 or Hedges' g, CLES",
     "Form2", "TForm2", kTwoGroupsModes},
    {"two-correlations", "difference between two correlations: Cohen's q", "Form3", "TForm3",
     kTwoCorrelationsModes},
    {"pre-post-control", "pre-post-control design: Klauer's d and Morris' d", "Form4", "TForm4",
     kPrePostControlModes},
    {"repeated-measures", "repeated measures: drm, pooled drm with its 95% and 90% intervals, dav", "Form5",
     "TForm5", kRepeatedMeasuresModes},
    {"anova-two-groups", "F-value of a two-group ANOVA: Cohen's d", "Form6", "TForm6", kAnovaTwoGroupsModes},
    {"anova-groups-i", "ANOVA with multiple groups (I): Cohen's f and d from the extreme means", "Form7", "TForm7",
     kAnovaGroupsIModes},
    {"anova-groups-ii", "ANOVA with multiple groups (II): Cohen's f from F, or partial \u03B7p2 from SSA and SSE",
     "Form13", "TForm13", kAnovaGroupsIIModes},
    {"t-test", "t-test statistics: Cohen's d from t", "Form8", "TForm8", kTTestModes},
    {"chi-square-z", "\u03C72 and z statistics: d and \u03B72, or r", "Form9", "TForm9", kChiSquareZModes},
    {"beta-weight", "standardized \u03B2 weight: the effect size r", "Form10", "TForm10", kBetaWeightModes},
    {"non-parametric", "non-parametric tests: \u03B72 and d from Mann-Whitney U, Wilcoxon W or Kruskal-Wallis H",
     "Form11", "TForm11", kNonParametricModes},
    {"risk-ratios", "2\u00D72 table of counts: risk ratio, odds ratio, Yule's Q and risk difference", "Form12",
     "TForm12", kRiskRatiosModes},
};

// clang-format on

// A failure: every result Blank or Untouched, no texts.
void Fail(Evaluation& out, Evaluation::Kind kind, ResultState state, std::string message) {
    out.kind = kind;
    out.states.fill(state);
    out.texts.fill(ResultText());
    out.message = std::move(message);
}

void FailInput(const ModeEntry& mode, std::size_t input, std::string problem, Evaluation& out) {
    out.failedInput = input;
    Fail(out, Evaluation::Kind::InputFailure, ResultState::Blank,
         WithFullStop(std::string(mode.inputs[input].name) + ": " + std::move(problem)));
}

}  // namespace

std::span<const CalculatorEntry> Calculators() { return kCalculators; }

const CalculatorEntry* FindCalculator(std::string_view name) {
    for (const CalculatorEntry& calculator : kCalculators)
        if (calculator.name == name) return &calculator;
    return nullptr;
}

const CalculatorEntry* FindCalculatorByComponent(std::string_view componentOrClass) {
    for (const CalculatorEntry& calculator : kCalculators)
        if (calculator.component == componentOrClass || calculator.className == componentOrClass) return &calculator;
    return nullptr;
}

const ModeEntry* FindMode(const CalculatorEntry& calculator, std::string_view name) {
    if (name.empty()) return &calculator.modes.front();
    for (const ModeEntry& mode : calculator.modes)
        if (!mode.name.empty() && mode.name == name) return &mode;
    return nullptr;
}

const ModeEntry* FindModeByControl(const CalculatorEntry& calculator, std::string_view control) {
    for (const ModeEntry& mode : calculator.modes)
        if (!mode.control.empty() && mode.control == control) return &mode;
    return nullptr;
}

int InputIndex(const ModeEntry& mode, std::string_view name) {
    for (std::size_t i = 0; i < mode.inputs.size(); ++i)
        if (mode.inputs[i].name == name) return static_cast<int>(i);
    return -1;
}

Extended InputTexts::ReadReal(std::size_t input) const { return ReadRealText(Text(input)); }

std::int32_t InputTexts::ReadInteger(std::size_t input) const { return ReadIntegerText(Text(input)); }

bool ReadInputs(const ModeEntry& mode, const InputTexts& texts, InputValues& values, Evaluation& failure) {
    for (std::size_t step = 0; step < mode.inputs.size(); ++step) {
        const std::size_t input = mode.readingOrder.empty() ? step : mode.readingOrder[step];
        if (mode.inputs[input].kind == InputKind::Integer) {
            try {
                values.Set(input, texts.ReadInteger(input));
            } catch (const EConvertError& problem) {
                FailInput(mode, input, problem.Message(), failure);
                return false;
            }
            continue;
        }
        Extended value;
        try {
            value = texts.ReadReal(input);
        } catch (const EConvertError& problem) {
            FailInput(mode, input, problem.Message(), failure);
            return false;
        }
        try {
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

void Evaluate(const ModeEntry& mode, const InputTexts& texts, Evaluation& out) {
    InputValues values;
    if (!ReadInputs(mode, texts, values, out)) return;
    ResultValues results;
    try {
        mode.compute(values, results);
    } catch (const EMathError& fault) {
        const ResultState state = mode.faultPolicy == FaultPolicy::Report ? ResultState::Untouched : ResultState::Blank;
        Fail(out, Evaluation::Kind::Fault, state, WithFullStop(fault.Message()));
        return;
    }
    if (mode.secondStep) {
        try {
            mode.secondStep(results);
        } catch (const EMathError&) {
            // Its results stay undefined, so blank; the fault is not reported.
        }
    }
    out.kind = Evaluation::Kind::Computed;
    out.message.clear();
    for (std::size_t r = 0; r < mode.results.size(); ++r) {
        if (results.defined[r]) {
            out.states[r] = ResultState::Shown;
            // Formatted in place rather than copied in: a batch formats seven
            // results a row, and a result text is some 56 bytes.
            static_assert(std::is_trivially_destructible_v<ResultText>);
            ::new (static_cast<void*>(&out.texts[r])) ResultText(FormatResult(Extended(results.value[r])));
        } else {
            out.states[r] = ResultState::Blank;
            out.texts[r] = ResultText();
        }
    }
}

}  // namespace quillmark
