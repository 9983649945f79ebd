/*
 * Describes the calculators as constant tables and runs one case of a mode. A caller finds a
 * calculator and then a mode by name, places its texts in the order of the mode's inputs, and
 * hands them to EvaluateCase. That calls the function stored in the mode, which converts texts
 * through CaseInputs, calls the computation and formats the results into numbered slots. Names and
 * functions are tied together by position alone: input index and result slot must agree with the
 * mode's two tables. Failures travel as exceptions up to EvaluateCase, which turns unreadable
 * inputs and arithmetic faults into an outcome with a message.
 */
#include "cli/calculator_table.h"

#include <algorithm>
#include <optional>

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

namespace quillmark::cli {

// Works in two steps, text to Extended and then Extended to Single, each with its own catch
// because the messages differ. Both end as InputFailure with the input's name in front, so the
// user sees which field to correct.
Single CaseInputs::Real(std::size_t index) const {
    const std::string_view name = mode_.inputs[index].name;
    // Declared outside the first try because the second step needs it.
    Extended value;
    try {
        value = ReadRealText(texts_[index]);
    } catch (const EConvertError& failure) {
        throw InputFailure(std::string(name) + ": " + failure.what());
    }
    try {
        // A well-formed number can still be too large here: 1e39 is beyond the single-precision
        // limit of about 3.4e38, and would be reported under the input's name together with its
        // trimmed text.
        return ToSingle(value);
    } catch (const EOverflow&) {
        // A window treats this like a text that is not a number: a reading
        // failure, not a fault of the computation.
        throw InputFailure(std::string(name) + ": '" + std::string(TrimText(texts_[index])) +
                           "' is beyond the single-precision range");
    }
}

// Only a conversion error is renamed to InputFailure, with the input's name in front. Other
// exceptions pass through unchanged.
std::int32_t CaseInputs::Integer(std::size_t index) const {
    try {
        return ReadIntegerText(texts_[index]);
    } catch (const EConvertError& failure) {
        throw InputFailure(std::string(mode_.inputs[index].name) + ": " + failure.what());
    }
}

namespace {

// Each Evaluate function reads its inputs in the order its window reads its
// fields (the indices are positions in the mode's input table below), computes
// everything, and only then writes the result texts.

void ShowTwoGroups(const TwoGroupsResults& r, ResultTexts& out) {
    // Serves both two-group modes. Slot 5 is the one whose meaning changes: the equal mode's table
    // calls it "delta", the other's "g".
    out[0] = FormatResult(r.d);
    out[1] = FormatResult(r.lo95);
    out[2] = FormatResult(r.hi95);
    out[3] = FormatResult(r.lo90);
    out[4] = FormatResult(r.hi90);
    out[5] = FormatResult(r.e2);
    out[6] = FormatResult(r.cles);
}

// Inputs m1 s1 m2 s2 n; the window reads the means before the deviations.
void EvaluateTwoGroupsEqual(const CaseInputs& in, ResultTexts& out) {
    // The order of these reads decides which message appears when several fields are bad. With
    // both s1 (index 1) and m2 (index 2) unreadable, the message names m2.
    const Single m1 = in.Real(0);
    const Single m2 = in.Real(2);
    const Single s1 = in.Real(1);
    const Single s2 = in.Real(3);
    // The type of the last argument selects the computation: EqualSampleSizes carries one total,
    // DifferentSampleSizes carries two group sizes.
    const EqualSampleSizes sizes{in.Integer(4)};
    ShowTwoGroups(ComputeTwoGroups(m1, s1, m2, s2, sizes), out);
}

// Inputs m1 s1 m2 s2 n1 n2.
void EvaluateTwoGroupsDifferent(const CaseInputs& in, ResultTexts& out) {
    const Single m1 = in.Real(0);
    const Single m2 = in.Real(2);
    const Single s1 = in.Real(1);
    const Single s2 = in.Real(3);
    const std::int32_t n1 = in.Integer(4);
    const std::int32_t n2 = in.Integer(5);
    ShowTwoGroups(ComputeTwoGroups(m1, s1, m2, s2, DifferentSampleSizes{n1, n2}), out);
}

// Inputs r1 r2.
void EvaluateTwoCorrelations(const CaseInputs& in, ResultTexts& out) {
    // Both inputs are held in variables before the call because C++ leaves the order in which
    // arguments are evaluated open, and that order decides whose error is reported.
    const Single r1 = in.Real(0);
    const Single r2 = in.Real(1);
    out[0] = FormatResult(ComputeTwoCorrelations(r1, r2));
}

// Inputs: the four means, the four deviations, the four sizes, each group of
// four as intervention pre, intervention post, control pre, control post.
void EvaluatePrePostControl(const CaseInputs& in, ResultTexts& out) {
    // The fields are filled in the order of the input table, index 0 to 11. A new input in the
    // middle would shift each later index here.
    PrePostControlInputs v{};
    v.mIPre = in.Real(0);
    v.mIPost = in.Real(1);
    v.mCPre = in.Real(2);
    v.mCPost = in.Real(3);
    v.sIPre = in.Real(4);
    v.sIPost = in.Real(5);
    v.sCPre = in.Real(6);
    v.sCPost = in.Real(7);
    v.nIPre = in.Integer(8);
    v.nIPost = in.Integer(9);
    v.nCPre = in.Integer(10);
    v.nCPost = in.Integer(11);
    // All twelve inputs have been read by now, so an unreadable size is reported before any fault
    // of the arithmetic can arise.
    const PrePostControlResults r = ComputePrePostControl(v);
    out[0] = FormatResult(r.dKlauer);
    out[1] = FormatResult(r.dMorris);
}

// Inputs m1 m2 s1 s2 r n.
void EvaluateRepeatedMeasures(const CaseInputs& in, ResultTexts& out) {
    // The indices run straight through because this mode's table lists both means before the
    // deviations, unlike the two-group tables.
    const Single m1 = in.Real(0);
    const Single m2 = in.Real(1);
    const Single s1 = in.Real(2);
    const Single s2 = in.Real(3);
    const Single r = in.Real(4);
    const std::int32_t n = in.Integer(5);
    const RepeatedMeasuresResults results = ComputeRepeatedMeasures(m1, m2, s1, s2, r, n);
    // Plain drm comes first and the pooled one second. The four bounds that follow belong to the
    // pooled value, as the result table says.
    out[0] = FormatResult(results.drm);
    out[1] = FormatResult(results.pooledDrm);
    out[2] = FormatResult(results.lo95);
    out[3] = FormatResult(results.hi95);
    out[4] = FormatResult(results.lo90);
    out[5] = FormatResult(results.hi90);
    out[6] = FormatResult(results.dav);
}

// Inputs F n1 n2.
void EvaluateAnovaTwoGroups(const CaseInputs& in, ResultTexts& out) {
    const Single f = in.Real(0);
    const std::int32_t n1 = in.Integer(1);
    const std::int32_t n2 = in.Integer(2);
    out[0] = FormatResult(ComputeAnovaTwoGroups(f, n1, n2));
}

// Inputs mmax mmin s k.
void EvaluateAnovaGroupsI(const CaseInputs& in, ResultTexts& out, Variability pattern) {
    // `pattern` is not an input of the case. Each of the three wrappers below fixes it, and the
    // modes otherwise share their tables.
    const Single mmax = in.Real(0);
    const Single mmin = in.Real(1);
    const Single s = in.Real(2);
    const std::int32_t k = in.Integer(3);
    const AnovaGroups1Result r = ComputeAnovaMultipleGroups1(mmax, mmin, s, k, pattern);
    out[0] = FormatResult(r.f);
    out[1] = FormatResult(r.d);
}

// The table stores functions that take just the inputs and the result slots, so a mode that needs
// a further argument gets a small wrapper to supply it.
void EvaluateAnovaGroupsIMinimum(const CaseInputs& in, ResultTexts& out) {
    EvaluateAnovaGroupsI(in, out, Variability::Minimum);
}
void EvaluateAnovaGroupsIIntermediate(const CaseInputs& in, ResultTexts& out) {
    EvaluateAnovaGroupsI(in, out, Variability::Intermediate);
}
void EvaluateAnovaGroupsIMaximum(const CaseInputs& in, ResultTexts& out) {
    EvaluateAnovaGroupsI(in, out, Variability::Maximum);
}

// Inputs F k.
void EvaluateAnovaFromFValue(const CaseInputs& in, ResultTexts& out) {
    const Single f = in.Real(0);
    const std::int32_t k = in.Integer(1);
    // The struct type picks the form of the computation. From F and k it gives Cohen's f, while
    // the AnovaFromGroupVariation form below gives partial η2, so the two modes have separate
    // result tables.
    out[0] = FormatResult(ComputeAnovaMultipleGroups2(AnovaFromFValue{f, k}));
}

// Inputs SSA SSE.
void EvaluateAnovaFromGroupVariation(const CaseInputs& in, ResultTexts& out) {
    const Single ssa = in.Real(0);
    const Single sse = in.Real(1);
    out[0] = FormatResult(ComputeAnovaMultipleGroups2(AnovaFromGroupVariation{ssa, sse}));
}

// Inputs t n1 r.
void EvaluateTTestDependent(const CaseInputs& in, ResultTexts& out) {
    const Single t = in.Real(0);
    const std::int32_t n1 = in.Integer(1);
    const Single r = in.Real(2);
    // DependentGroups takes one size and the correlation, IndependentGroups two sizes. Index 2 is
    // therefore a real number in this mode and an integer in the next.
    out[0] = FormatResult(ComputeTTest(t, DependentGroups{n1, r}));
}

// Inputs t n1 n2.
void EvaluateTTestIndependent(const CaseInputs& in, ResultTexts& out) {
    const Single t = in.Real(0);
    const std::int32_t n1 = in.Integer(1);
    const std::int32_t n2 = in.Integer(2);
    out[0] = FormatResult(ComputeTTest(t, IndependentGroups{n1, n2}));
}

// Shared by the 2x2 and z modes, whose common result table lists d before eta2. The RxC mode
// yields a single r and writes its slot itself.
void ShowDAndEtaSquared(const DAndEtaSquared& r, ResultTexts& out) {
    out[0] = FormatResult(r.d);
    out[1] = FormatResult(r.etaSquared);
}

// Inputs chi2 n.
void EvaluateChiSquare2x2(const CaseInputs& in, ResultTexts& out) {
    const Single chiSquare = in.Real(0);
    const std::int32_t n = in.Integer(1);
    ShowDAndEtaSquared(ComputeChiSquareZ(ContingencyTable2x2{chiSquare, n}), out);
}

// Inputs chi2 R C.
void EvaluateChiSquareRxC(const CaseInputs& in, ResultTexts& out) {
    const Single chiSquare = in.Real(0);
    const std::int32_t rows = in.Integer(1);
    const std::int32_t columns = in.Integer(2);
    out[0] = FormatResult(ComputeChiSquareZ(ContingencyTableRxC{chiSquare, rows, columns}));
}

// Inputs z n.
void EvaluateZ(const CaseInputs& in, ResultTexts& out) {
    const Single z = in.Real(0);
    const std::int32_t n = in.Integer(1);
    ShowDAndEtaSquared(ComputeChiSquareZ(ZStatistic{z, n}), out);
}

// Input beta. Outside −0.5 … 0.5 there is no r, and the window shows none.
void EvaluateBetaWeight(const CaseInputs& in, ResultTexts& out) {
    // An absent r is a valid outcome and not a failure: the slot stays blank, nothing is thrown,
    // and EvaluateCase reports the case as computed with no message.
    const std::optional<Single> r = ComputeBetaWeight(in.Real(0));
    out[0] = r ? FormatResult(*r) : ResultText();
}

// Inputs U n1 n2, W n, or H n k. η2 is shown even when d cannot be formed
// from it (η2 ≥ 1): the window computes d in a guarded region of its own and
// leaves it blank.
void EvaluateNonParametric(const CaseInputs& in, ResultTexts& out, NonParametricTest test) {
    // One structure serves three tests. The statistic is at index 0 in each table and n1 or n at
    // index 1, while n2OrK takes n2 for Mann-Whitney and the number of groups for Kruskal-Wallis.
    NonParametricInputs v;
    v.test = test;
    v.statistic = in.Real(0);
    v.n1OrN = in.Integer(1);
    // The Wilcoxon table has just two inputs, so index 2 would lie beyond its end.
    if (test != NonParametricTest::WilcoxonW) v.n2OrK = in.Integer(2);
    // This call stands outside the try on purpose of scope: a fault in η2 itself must reach
    // EvaluateCase and fail the case, whereas a fault in d costs only slot 1.
    const Single etaSquared = ComputeNonParametric(v);
    out[0] = FormatResult(etaSquared);
    try {
        out[1] = FormatResult(ComputeNonParametricD(etaSquared));
    } catch (const EMathError&) {
        out[1] = ResultText();
    }
}

void EvaluateMannWhitney(const CaseInputs& in, ResultTexts& out) {
    EvaluateNonParametric(in, out, NonParametricTest::MannWhitneyU);
}
void EvaluateWilcoxon(const CaseInputs& in, ResultTexts& out) {
    EvaluateNonParametric(in, out, NonParametricTest::WilcoxonW);
}
void EvaluateKruskalWallis(const CaseInputs& in, ResultTexts& out) {
    EvaluateNonParametric(in, out, NonParametricTest::KruskalWallisH);
}

// Inputs a b c d.
void EvaluateRiskRatios(const CaseInputs& in, ResultTexts& out) {
    // The four counts are read as real numbers, so a cell such as 12.5 is accepted.
    const Single a = in.Real(0);
    const Single b = in.Real(1);
    const Single c = in.Real(2);
    const Single d = in.Real(3);
    const RiskRatios r = ComputeRiskRatios(a, b, c, d);
    out[0] = FormatResult(r.riskRatio);
    out[1] = FormatResult(r.oddsRatio);
    out[2] = FormatResult(r.yulesQ);
    out[3] = FormatResult(r.riskDifference);
}

using K = InputKind;

// Shared descriptions, so that a name means the same in every mode.
constexpr InputDescription kM1{"m1", K::Real, "mean of group 1"};
constexpr InputDescription kS1{"s1", K::Real, "standard deviation of group 1"};
constexpr InputDescription kM2{"m2", K::Real, "mean of group 2"};
constexpr InputDescription kS2{"s2", K::Real, "standard deviation of group 2"};
constexpr InputDescription kN1{"n1", K::Integer, "sample size of group 1"};
constexpr InputDescription kN2{"n2", K::Integer, "sample size of group 2"};
// Used by the chi-square, z and rank-test modes. The two-group and repeated-measures tables
// describe their own "n", because there it means the total of two groups or a pooled size.
constexpr InputDescription kTotalN{"n", K::Integer, "total sample size"};
constexpr ResultDescription kCohensD{"d", "Cohen's d"};
// These four bounds speak of d. Repeated measures uses the same names with its own texts, since
// its intervals are those of pooled drm.
constexpr ResultDescription kLo95{"lo95", "lower bound of the 95% confidence interval of d"};
constexpr ResultDescription kHi95{"hi95", "upper bound of the 95% confidence interval of d"};
constexpr ResultDescription kLo90{"lo90", "lower bound of the 90% confidence interval of d"};
constexpr ResultDescription kHi90{"hi90", "upper bound of the 90% confidence interval of d"};
constexpr ResultDescription kCles{"cles", "common-language effect size CLES"};
constexpr ResultDescription kEtaSquared{"eta2", "\u03B72"};

// An entry's position is the index its function passes to Real or Integer, here m1 0, s1 1, m2 2,
// s2 3, n 4. Reordering a table means changing the function with it, and the kind must fit the
// call: n is K::Integer and is read by Integer(4).
constexpr InputDescription kTwoGroupsEqualInputs[] = {
    kM1, kS1, kM2, kS2, {"n", K::Integer, "total sample size of the two groups"}};
constexpr InputDescription kTwoGroupsDifferentInputs[] = {kM1, kS1, kM2, kS2, kN1, kN2};
// Seven results for the seven slots ShowTwoGroups fills. This table and the next differ only in
// the sixth entry.
constexpr ResultDescription kTwoGroupsEqualResults[] = {
    kCohensD, kLo95, kHi95, kLo90, kHi90, {"delta", "Glass \u0394"}, kCles};
constexpr ResultDescription kTwoGroupsDifferentResults[] = {
    kCohensD, kLo95, kHi95, kLo90, kHi90, {"g", "Hedges' g"}, kCles};
// The first mode of a calculator is also its default, as FindMode returns it for an empty name.
// Here that is "equal", so swapping the entries would change what callers get when they name no
// mode.
constexpr ModeDescription kTwoGroupsModes[] = {
    {"equal", "equal sample sizes: one total sample size n; the second effect size is Glass \u0394",
     kTwoGroupsEqualInputs, kTwoGroupsEqualResults, &EvaluateTwoGroupsEqual},
    {"different", "different sample sizes n1 and n2; the second effect size is Hedges' g",
     kTwoGroupsDifferentInputs, kTwoGroupsDifferentResults, &EvaluateTwoGroupsDifferent},
};

constexpr InputDescription kTwoCorrelationsInputs[] = {
    {"r1", K::Real, "first correlation coefficient"},
    {"r2", K::Real, "second correlation coefficient"},
};
constexpr ResultDescription kTwoCorrelationsResults[] = {{"q", "Cohen's q"}};
// A calculator with a single mode leaves the mode's name and description empty. Such a mode is
// reached by the empty name alone.
constexpr ModeDescription kTwoCorrelationsModes[] = {
    {"", "", kTwoCorrelationsInputs, kTwoCorrelationsResults, &EvaluateTwoCorrelations}};

constexpr InputDescription kPrePostControlInputs[] = {
    {"mIPre", K::Real, "mean, intervention group, pre-test"},
    {"mIPost", K::Real, "mean, intervention group, post-test"},
    {"mCPre", K::Real, "mean, control group, pre-test"},
    {"mCPost", K::Real, "mean, control group, post-test"},
    {"sIPre", K::Real, "standard deviation, intervention group, pre-test"},
    {"sIPost", K::Real, "standard deviation, intervention group, post-test"},
    {"sCPre", K::Real, "standard deviation, control group, pre-test"},
    {"sCPost", K::Real, "standard deviation, control group, post-test"},
    {"nIPre", K::Integer, "sample size, intervention group, pre-test"},
    {"nIPost", K::Integer, "sample size, intervention group, post-test"},
    {"nCPre", K::Integer, "sample size, control group, pre-test"},
    {"nCPost", K::Integer, "sample size, control group, post-test"},
};
constexpr ResultDescription kPrePostControlResults[] = {
    {"dKlauer", "Klauer's d"},
    {"dMorris", "Morris' d"},
};
constexpr ModeDescription kPrePostControlModes[] = {
    {"", "", kPrePostControlInputs, kPrePostControlResults, &EvaluatePrePostControl}};

// m1, s1 and the others bear the same names as in the two-group tables but are described as
// measurements, and stand in a different order.
constexpr InputDescription kRepeatedMeasuresInputs[] = {
    {"m1", K::Real, "mean of the first measurement (group 1)"},
    {"m2", K::Real, "mean of the second measurement (group 2)"},
    {"s1", K::Real, "standard deviation of the first measurement"},
    {"s2", K::Real, "standard deviation of the second measurement"},
    {"r", K::Real, "correlation between the two measurements"},
    {"n", K::Integer, "pooled sample size"},
};
// The second entry is spelled "drm_pooled" while the field behind slot 1 is pooledDrm. Position
// links them, not spelling.
constexpr ResultDescription kRepeatedMeasuresResults[] = {
    {"drm", "drm"},
    {"drm_pooled", "pooled drm"},
    {"lo95", "lower bound of the 95% confidence interval of pooled drm"},
    {"hi95", "upper bound of the 95% confidence interval of pooled drm"},
    {"lo90", "lower bound of the 90% confidence interval of pooled drm"},
    {"hi90", "upper bound of the 90% confidence interval of pooled drm"},
    {"dav", "Cumming's dav"},
};
constexpr ModeDescription kRepeatedMeasuresModes[] = {
    {"", "", kRepeatedMeasuresInputs, kRepeatedMeasuresResults, &EvaluateRepeatedMeasures}};

// Names are compared exactly, so case counts: InputIndex finds "F" here but not "f".
constexpr InputDescription kAnovaTwoGroupsInputs[] = {
    {"F", K::Real, "F-value of the ANOVA"},
    {"n1", K::Integer, "sample size of the treatment group"},
    {"n2", K::Integer, "sample size of the control group"},
};
constexpr ResultDescription kAnovaTwoGroupsResults[] = {kCohensD};
constexpr ModeDescription kAnovaTwoGroupsModes[] = {
    {"", "", kAnovaTwoGroupsInputs, kAnovaTwoGroupsResults, &EvaluateAnovaTwoGroups}};

constexpr InputDescription kAnovaGroupsIInputs[] = {
    {"mmax", K::Real, "largest group mean"},
    {"mmin", K::Real, "smallest group mean"},
    {"s", K::Real, "pooled standard deviation of all groups"},
    {"k", K::Integer, "number of groups"},
};
constexpr ResultDescription kAnovaGroupsIResults[] = {{"f", "Cohen's f"}, kCohensD};
// The three modes share one input and one result table and differ just in the wrapper, so a change
// to either table affects all of them.
constexpr ModeDescription kAnovaGroupsIModes[] = {
    {"minimum", "minimum variability: the other means lie half-way between the extremes", kAnovaGroupsIInputs,
     kAnovaGroupsIResults, &EvaluateAnovaGroupsIMinimum},
    {"intermediate", "intermediate variability: the means are spread evenly between the extremes",
     kAnovaGroupsIInputs, kAnovaGroupsIResults, &EvaluateAnovaGroupsIIntermediate},
    {"maximum", "maximum variability: the means lie at the two extremes", kAnovaGroupsIInputs,
     kAnovaGroupsIResults, &EvaluateAnovaGroupsIMaximum},
};

constexpr InputDescription kAnovaFromFValueInputs[] = {
    {"F", K::Real, "F-value of the ANOVA"},
    {"k", K::Integer, "number of groups"},
};
constexpr InputDescription kAnovaFromGroupVariationInputs[] = {
    {"SSA", K::Real, "between-group variation (sum of squares)"},
    {"SSE", K::Real, "within-group variation (sum of squares)"},
};
// The result "f" stands beside an input "F" in the same mode. The two stay distinct only as long
// as names are compared with regard to case.
constexpr ResultDescription kAnovaFromFValueResults[] = {{"f", "Cohen's f"}};
constexpr ResultDescription kAnovaFromGroupVariationResults[] = {{"eta2p", "partial \u03B7p2"}};
constexpr ModeDescription kAnovaGroupsIIModes[] = {
    {"f-value", "Cohen's f from the F-value and the number of groups", kAnovaFromFValueInputs,
     kAnovaFromFValueResults, &EvaluateAnovaFromFValue},
    {"group-variation", "partial \u03B7p2 from the between- and within-group sums of squares",
     kAnovaFromGroupVariationInputs, kAnovaFromGroupVariationResults, &EvaluateAnovaFromGroupVariation},
};

// Shared by both t-test modes, which each read it at index 0.
constexpr InputDescription kTTestT{"t", K::Real, "Student t-value"};
constexpr InputDescription kTTestDependentInputs[] = {
    kTTestT, kN1, {"r", K::Real, "correlation between the two measurements"}};
constexpr InputDescription kTTestIndependentInputs[] = {kTTestT, kN1, kN2};
constexpr ResultDescription kTTestResults[] = {kCohensD};
constexpr ModeDescription kTTestModes[] = {
    {"dependent", "dependent groups (paired measurements with correlation r)", kTTestDependentInputs,
     kTTestResults, &EvaluateTTestDependent},
    {"independent", "independent groups of sizes n1 and n2", kTTestIndependentInputs, kTTestResults,
     &EvaluateTTestIndependent},
};

constexpr InputDescription kChiSquare{"chi2", K::Real, "\u03C72 value"};
constexpr InputDescription kChiSquare2x2Inputs[] = {kChiSquare, kTotalN};
// "R" and "C" are table dimensions. The result of this mode is "r", again told apart from an input
// by case alone.
constexpr InputDescription kChiSquareRxCInputs[] = {
    kChiSquare, {"R", K::Integer, "number of rows"}, {"C", K::Integer, "number of columns"}};
constexpr InputDescription kZInputs[] = {{"z", K::Real, "z-value"}, kTotalN};
constexpr ResultDescription kDAndEtaSquaredResults[] = {kCohensD, kEtaSquared};
constexpr ResultDescription kChiSquareRxCResults[] = {{"r", "effect size r"}};
// "2x2" comes first and is thus the default. "rxc" is the one mode here with a single result.
constexpr ModeDescription kChiSquareZModes[] = {
    {"2x2", "\u03C72 of a 2\u00D72 contingency table and the sample size n", kChiSquare2x2Inputs,
     kDAndEtaSquaredResults, &EvaluateChiSquare2x2},
    {"rxc", "\u03C72 of an R\u00D7C contingency table and its numbers of rows and columns", kChiSquareRxCInputs,
     kChiSquareRxCResults, &EvaluateChiSquareRxC},
    {"z", "a z-value and the sample size n", kZInputs, kDAndEtaSquaredResults, &EvaluateZ},
};

constexpr InputDescription kBetaWeightInputs[] = {{"beta", K::Real, "standardized \u03B2 weight"}};
// The text tells the user that a blank is an expected answer, matching the empty slot
// EvaluateBetaWeight writes.
constexpr ResultDescription kBetaWeightResults[] = {
    {"r", "effect size r (empty when \u03B2 lies outside -0.5 to 0.5)"}};
constexpr ModeDescription kBetaWeightModes[] = {
    {"", "", kBetaWeightInputs, kBetaWeightResults, &EvaluateBetaWeight}};

// The three rank-test tables must keep the statistic first and n1 or n second, because
// EvaluateNonParametric reads those indices for every test.
constexpr InputDescription kMannWhitneyInputs[] = {{"U", K::Real, "Mann-Whitney U"}, kN1, kN2};
constexpr InputDescription kWilcoxonInputs[] = {{"W", K::Real, "Wilcoxon W"}, kTotalN};
constexpr InputDescription kKruskalWallisInputs[] = {
    {"H", K::Real, "Kruskal-Wallis H"}, kTotalN, {"k", K::Integer, "number of groups"}};
// This "d" has its own text in place of the shared one because it may be blank while eta2 is
// filled.
constexpr ResultDescription kNonParametricResults[] = {
    kEtaSquared, {"d", "Cohen's d (empty when \u03B72 is 1 or more)"}};
constexpr ModeDescription kNonParametricModes[] = {
    {"mann-whitney", "Mann-Whitney U with the sizes of the two groups", kMannWhitneyInputs, kNonParametricResults,
     &EvaluateMannWhitney},
    {"wilcoxon", "Wilcoxon W with the total sample size", kWilcoxonInputs, kNonParametricResults,
     &EvaluateWilcoxon},
    {"kruskal-wallis", "Kruskal-Wallis H with the total sample size and the number of groups",
     kKruskalWallisInputs, kNonParametricResults, &EvaluateKruskalWallis},
};

// "d" is a count in this calculator and not an effect size. No result here is named "d", so the
// two meanings do not meet within the mode.
constexpr InputDescription kRiskRatiosInputs[] = {
    {"a", K::Real, "treatment group, incidence (count)"},
    {"b", K::Real, "treatment group, non-incidence (count)"},
    {"c", K::Real, "control group, incidence (count)"},
    {"d", K::Real, "control group, non-incidence (count)"},
};
constexpr ResultDescription kRiskRatiosResults[] = {
    {"RR", "risk ratio"},
    {"OR", "odds ratio"},
    {"Q", "Yule's Q"},
    {"RD", "risk difference"},
};
constexpr ModeDescription kRiskRatiosModes[] = {
    {"", "", kRiskRatiosInputs, kRiskRatiosResults, &EvaluateRiskRatios}};

// FindCalculator returns the first match, so names must be unique. Each entry also needs at least
// one mode, because FindMode takes the front of the list without testing for an empty one.
constexpr CalculatorDescription kCalculators[] = {
    {"two-groups", "two independent groups: Cohen's d, its 95% and 90% intervals, Glass \u0394 or Hedges' g, CLES",
     kTwoGroupsModes},
    {"two-correlations", "difference between two correlations: Cohen's q", kTwoCorrelationsModes},
    {"pre-post-control", "pre-post-control design: Klauer's d and Morris' d", kPrePostControlModes},
    {"repeated-measures", "repeated measures: drm, pooled drm with its 95% and 90% intervals, dav",
     kRepeatedMeasuresModes},
    {"anova-two-groups", "F-value of a two-group ANOVA: Cohen's d", kAnovaTwoGroupsModes},
    {"anova-groups-i", "ANOVA with multiple groups (I): Cohen's f and d from the extreme means",
     kAnovaGroupsIModes},
    {"anova-groups-ii", "ANOVA with multiple groups (II): Cohen's f from F, or partial \u03B7p2 from SSA and SSE",
     kAnovaGroupsIIModes},
    {"t-test", "t-test statistics: Cohen's d from t", kTTestModes},
    {"chi-square-z", "\u03C72 and z statistics: d and \u03B72, or r", kChiSquareZModes},
    {"beta-weight", "standardized \u03B2 weight: the effect size r", kBetaWeightModes},
    {"non-parametric", "non-parametric tests: \u03B72 and d from Mann-Whitney U, Wilcoxon W or Kruskal-Wallis H",
     kNonParametricModes},
    {"risk-ratios", "2\u00D72 table of counts: risk ratio, odds ratio, Yule's Q and risk difference",
     kRiskRatiosModes},
};

}  // namespace

// The span refers to a constant array that lasts for the whole program, so it and pointers into it
// may be kept.
std::span<const CalculatorDescription> Calculators() { return kCalculators; }

// The match is exact, with no trimming or change of case. The result points into the constant
// table, so the caller does not own it, and is null when no name fits.
const CalculatorDescription* FindCalculator(std::string_view name) {
    for (const CalculatorDescription& calculator : kCalculators)
        if (calculator.name == name) return &calculator;
    return nullptr;
}

// For two-groups, "" gives "equal", "different" gives the second mode and an unknown name gives
// null. For a calculator whose one mode has no name, any non-empty name gives null.
const ModeDescription* FindMode(const CalculatorDescription& calculator, std::string_view name) {
    if (name.empty()) return &calculator.modes.front();
    for (const ModeDescription& mode : calculator.modes)
        if (!mode.name.empty() && mode.name == name) return &mode;
    return nullptr;
}

// Returns the position that EvaluateCase expects the input's text to have, or -1 when the mode has
// no such input. In the equal two-group mode "m2" gives 2 and "n" gives 4, while "delta" gives -1
// because results are not searched.
int InputIndex(const ModeDescription& mode, std::string_view name) {
    for (std::size_t i = 0; i < mode.inputs.size(); ++i)
        if (mode.inputs[i].name == name) return static_cast<int>(i);
    return -1;
}

// `texts` needs one entry per input of the mode, in table order. The outcome can be reused from
// case to case, since kind, message and results are all reset first. Exceptions other than the two
// kinds caught here go on to the caller.
void EvaluateCase(const ModeDescription& mode, std::span<const std::string_view> texts, CaseOutcome& outcome) {
    outcome.kind = CaseOutcome::Kind::Computed;
    outcome.message.clear();
    // Every slot is blanked, not just those the mode fills: two-correlations writes slot 0 alone,
    // and the others must not keep texts from an earlier case.
    outcome.results.fill(ResultText());
    try {
        mode.evaluate(CaseInputs(mode, texts), outcome.results);
        return;
    } catch (const InputFailure& failure) {
        outcome.kind = CaseOutcome::Kind::InputFailure;
        outcome.message = WithFullStop(failure.what());
    } catch (const EMathError& fault) {
        outcome.kind = CaseOutcome::Kind::Fault;
        outcome.message = WithFullStop(fault.what());
    }
    // Reached only after a failure. The functions write straight into the outcome, so a throw
    // between two writes could leave some slots filled; clearing them again keeps a failed case
    // free of partial results.
    outcome.results.fill(ResultText());
}

}  // namespace quillmark::cli
