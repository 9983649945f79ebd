// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheet/sheet_forms.h"

#include <array>

#include "catalogue/catalogue.h"

namespace quillmark {
namespace {

// Holds the constant tables of what a sheet row may be, and looks rows up in them. The input lists
// come first because a SheetForm keeps only a span over its list; kForms then ties a list to a
// calculator and mode pair, a sign rule and a route. FindSheetForm scans kForms for an exact pair.
// NoCommonMetricReason asks it first and turns to the calculator catalogue and kNoMetric only to
// word a refusal. The tables are constexpr with static storage, so the spans and pointers handed
// out stay valid for the whole run.
constexpr SheetInput kTwoGroupsEqual[] = {{"m1", "mean of group 1"},
                                          {"s1", "standard deviation of group 1"},
                                          {"m2", "mean of group 2"},
                                          {"s2", "standard deviation of group 2"},
                                          {"n", "total sample size, split into equal halves"}};
constexpr SheetInput kTwoGroupsDifferent[] = {{"m1", "mean of group 1"}, {"s1", "standard deviation of group 1"},
                                              {"m2", "mean of group 2"}, {"s2", "standard deviation of group 2"},
                                              {"n1", "size of group 1"}, {"n2", "size of group 2"}};
constexpr SheetInput kTIndependent[] = {
    {"t", "Student t of the two groups"}, {"n1", "size of group 1"}, {"n2", "size of group 2"}};
// Column names are shared between forms, so the calculator and mode decide what a cell means: n1
// is the number of pairs here but the size of group 1 in the independent t form, and r is a
// correlation between measurements here but the effect itself in kCorrelation.
constexpr SheetInput kTDependent[] = {
    {"t", "paired t"}, {"n1", "number of pairs"}, {"r", "correlation between the two measurements"}};
// F is the square of t and has lost its sign, which is why this form's rule is Required. With F =
// 4 and n1 = n2 = 20, √F·√(1/20 + 1/20) gives 0.632 for either order of the groups, and only the
// sign column tells +0.632 from −0.632.
constexpr SheetInput kAnovaTwoGroups[] = {
    {"F", "F of the two-group ANOVA, F(1, n1 + n2 - 2)"}, {"n1", "size of group 1"}, {"n2", "size of group 2"}};
constexpr SheetInput kRepeatedMeasures[] = {{"m1", "mean of the first measurement"},
                                            {"m2", "mean of the second measurement"},
                                            {"s1", "standard deviation of the first measurement"},
                                            {"s2", "standard deviation of the second measurement"},
                                            {"r", "correlation between the two measurements"},
                                            {"n", "number of pairs"}};
// The two post-test standard deviations are not required because the ppc2.means route divides by
// an SD pooled over the pre-tests. They stay in the list so that SheetHeader, which goes through a
// form's inputs whether required or not, still counts their columns as read by the sheet.
constexpr SheetInput kPrePostControl[] = {
    {"mIPre", "mean, intervention group, pre-test"},
    {"mIPost", "mean, intervention group, post-test"},
    {"mCPre", "mean, control group, pre-test"},
    {"mCPost", "mean, control group, post-test"},
    {"sIPre", "standard deviation, intervention group, pre-test"},
    {"sIPost", "standard deviation, intervention group, post-test (not used)", false},
    {"sCPre", "standard deviation, control group, pre-test"},
    {"sCPost", "standard deviation, control group, post-test (not used)", false},
    {"nIPre", "size, intervention group, pre-test"},
    {"nIPost", "size, intervention group, post-test"},
    {"nCPre", "size, control group, pre-test"},
    {"nCPost", "size, control group, post-test"},
    {"r", "pre-post correlation"}};
constexpr SheetInput kChiSquare2x2[] = {{"chi2", "χ² of the 2×2 table"}, {"n", "total sample size"}};
constexpr SheetInput kZ[] = {{"z", "z of the test"}, {"n", "total sample size"}};
constexpr SheetInput kBetaWeight[] = {{"beta", "standardized β weight, -0.5 to 0.5"}, {"n", "sample size"}};
// The two U values of one comparison add up to n1·n2, so with two groups of 10 a U of 30 and a U
// of 70 describe the same data. U/(n1·n2) is then 0.3 or 0.7, giving d of the same size, 0.742,
// with opposite signs; hence the direction has to come from the sign column.
constexpr SheetInput kMannWhitney[] = {
    {"U", "Mann-Whitney U (either of the two)"}, {"n1", "size of group 1"}, {"n2", "size of group 2"}};
constexpr SheetInput kRiskRatios[] = {{"a", "treatment group, events"},
                                      {"b", "treatment group, non-events"},
                                      {"c", "control group, events"},
                                      {"d", "control group, non-events"}};
constexpr SheetInput kCorrelation[] = {{"r", "the correlation"}, {"n", "sample size"}};
// The flag can only say that one input may be missing, not that one of two sets is needed. A row
// with just es and scale therefore satisfies the flags, and the either-or rule itself is carried
// by the form's inputNote.
constexpr SheetInput kEstimate[] = {{"es", "the estimate, on `scale`"},
                                    {"scale", "smd, log-or, log-rr, rd, z, r; or, rr for a ratio on its own scale"},
                                    {"se", "its standard error", false},
                                    {"lower", "lower bound of its 95% interval", false},
                                    {"upper", "upper bound of its 95% interval", false}};
// A two-sided p fits two values of t: p = 0.05 with 20 in each group belongs to t = 2.02 and to t
// = −2.02 alike, so the form needs a given sign.
constexpr SheetInput kPValue[] = {
    {"p", "two-sided p of the independent t-test"}, {"n1", "size of group 1"}, {"n2", "size of group 2"}};
// The alternatives cover both groups at once: the two standard errors, or all four bounds. None of
// the six is required by itself, so a change to these flags has to keep step with the inputNote in
// kForms.
constexpr SheetInput kMeanSe[] = {{"m1", "mean of group 1"},
                                  {"m2", "mean of group 2"},
                                  {"n1", "size of group 1"},
                                  {"n2", "size of group 2"},
                                  {"se1", "standard error of mean 1", false},
                                  {"se2", "standard error of mean 2", false},
                                  {"lower1", "lower bound of the 95% interval of mean 1", false},
                                  {"upper1", "upper bound of the 95% interval of mean 1", false},
                                  {"lower2", "lower bound of the 95% interval of mean 2", false},
                                  {"upper2", "upper bound of the 95% interval of mean 2", false}};
constexpr SheetInput kRatioCi[] = {{"kind", "or or rr"},
                                   {"ratio", "the odds or risk ratio"},
                                   {"lower", "lower bound of its 95% interval"},
                                   {"upper", "upper bound of its 95% interval"}};

// SheetForms hands the rows out in this order. A calculator and mode pair must appear only once,
// because FindSheetForm stops at the first match and a second row would never be reached. The
// empty text after the input list is the inputNote, and a closing true sets checksP, which is left
// false for forms without a test statistic to compare p_reported with. The sign rule follows the
// statistic: t and z keep their direction, F, χ² and p do not.
constexpr std::array kForms{
    SheetForm{"two-groups", "equal", "two groups of equal size: means and SDs", kTwoGroupsEqual, "", SignRule::Carried,
              "group 2's mean above group 1's", "smd.means"},
    SheetForm{"two-groups", "different", "two groups: means and SDs", kTwoGroupsDifferent, "", SignRule::Carried,
              "group 2's mean above group 1's", "smd.means"},
    SheetForm{"t-test", "independent", "t of two independent groups", kTIndependent, "", SignRule::Carried,
              "a positive t, in the direction the paper computed it", "smd.t", true},
    SheetForm{"t-test", "dependent", "paired t with the correlation of the measurements", kTDependent, "",
              SignRule::Carried, "a positive t: the second measurement above the first, as the paper computed it",
              "smcr.t", true},
    SheetForm{"anova-two-groups", "", "F of a two-group ANOVA", kAnovaTwoGroups, "", SignRule::Required,
              "the direction given by sign (+: group 2 above group 1)", "smd.f", true},
    SheetForm{"repeated-measures", "", "two measurements of one group: means, SDs, correlation", kRepeatedMeasures, "",
              SignRule::Carried, "the second measurement's mean above the first's", "smcr.means"},
    SheetForm{"pre-post-control", "", "pre- and post-test of an intervention and a control group", kPrePostControl, "",
              SignRule::Carried, "the intervention group gains more than the control group", "ppc2.means"},
    SheetForm{"chi-square-z", "2x2", "χ² of a 2×2 table", kChiSquare2x2, "", SignRule::Required,
              "the direction given by sign", "r.phi", true},
    SheetForm{"chi-square-z", "z", "z of a test with its sample size", kZ, "", SignRule::Carried,
              "a positive z, as the paper computed it", "r.z", true},
    SheetForm{"beta-weight", "", "standardized β weight with its sample size", kBetaWeight, "", SignRule::Carried,
              "a positive β", "r.beta"},
    SheetForm{"non-parametric", "mann-whitney", "Mann-Whitney U with the group sizes", kMannWhitney, "",
              SignRule::Required, "the direction given by sign (+: group 2 ranks higher)", "smd.mann_whitney"},
    SheetForm{"risk-ratios", "", "2×2 table of counts", kRiskRatios, "", SignRule::Carried,
              "more events in the treatment group (a/(a + b) above c/(c + d))", "logor.counts"},
    SheetForm{"correlation", "", "a correlation with its sample size", kCorrelation, "", SignRule::Carried,
              "a positive r", "r.correlation"},
    SheetForm{"estimate", "", "an estimate on one of the metrics with its SE or 95% interval", kEstimate,
              "give se, or lower and upper", SignRule::Carried, "a positive es (a ratio above 1)", "estimate"},
    SheetForm{"p-value", "", "two-sided p of an independent t-test with the group sizes", kPValue, "",
              SignRule::Required, "the direction given by sign (+: group 2 above group 1)", "smd.p"},
    SheetForm{"mean-se", "", "group means with standard errors or 95% intervals", kMeanSe,
              "give se1 and se2, or lower1, upper1, lower2 and upper2", SignRule::Carried,
              "group 2's mean above group 1's", "smd.mean_se"},
    SheetForm{"ratio-ci", "", "an odds or risk ratio with its 95% interval", kRatioCi, "", SignRule::Carried,
              "a ratio above 1", "ratio_ci"},
};

// Calculators and modes that have no common metric, with the reason.
struct NoMetric {
    // An empty mode makes the reason hold for the calculator whatever its mode; a named mode
    // limits it to that one.
    std::string_view calculator, mode, reason;
};
// chi-square-z and non-parametric are listed by mode because their other modes do have a row in
// kForms. A pair belongs in one of the two tables only: NoCommonMetricReason looks for a form
// first, so a reason for a pair that has one would never be shown.
constexpr NoMetric kNoMetric[] = {
    {"anova-groups-i", "", "an effect across several groups (f) is not the contrast of two"},
    {"anova-groups-ii", "", "an effect across several groups (f, partial η²) is not the contrast of two"},
    {"chi-square-z", "rxc", "an R×C table's effect (r from Cramér's V) has no direction and no variance of its own"},
    {"non-parametric", "wilcoxon", "W gives no variance for a standardized difference"},
    {"non-parametric", "kruskal-wallis", "H is an effect across several groups, not the contrast of two"},
    {"two-correlations", "", "a difference between two correlations is not one study's effect"},
};

}  // namespace

std::span<const SheetForm> SheetForms() { return kForms; }

// Both texts are compared exactly, with no trimming or change of case, so the cells must be
// cleaned beforehand. An empty mode is not a wildcard: "two-groups" with "" finds nothing, since
// its rows are named equal and different. The pointer leads into kForms and is not the caller's to
// free.
const SheetForm* FindSheetForm(std::string_view calculator, std::string_view mode) {
    for (const SheetForm& form : kForms)
        if (form.calculator == calculator && form.mode == mode) return &form;
    return nullptr;
}

// The checks run from general to specific: a usable form, an unknown name, a calculator without
// any metric, a mode that does not fit, then a mode without a metric. Since an empty text means
// the pair can go on a sheet, every path after the first return must give some words.
std::string NoCommonMetricReason(std::string_view calculator, std::string_view mode) {
    if (FindSheetForm(calculator, mode)) return {};
    const CalculatorEntry* entry = FindCalculator(calculator);
    // The sheet's own forms, such as correlation, need not be in the catalogue, so a name is
    // unknown only when neither the catalogue nor kForms has it. From here on entry may still be
    // null, and each use of it is guarded.
    bool formName = false;
    for (const SheetForm& form : kForms) formName = formName || form.calculator == calculator;
    if (!entry && !formName) return "unknown calculator or form '" + std::string(calculator) + "'";
    // A calculator without a metric in any mode says so whatever the mode.
    for (const NoMetric& none : kNoMetric)
        if (entry && none.calculator == calculator && none.mode.empty())
            return std::string(calculator) + " has no common metric: " + std::string(none.reason);
    if (entry) {
        const ModeEntry* found = FindMode(*entry, mode);
        // A calculator with a single mode entry is treated as having no modes, so a non-empty mode
        // is refused even when FindMode returns an entry for it. With several entries, only a mode
        // that FindMode does not return ends up here.
        if (!found || (!mode.empty() && entry->modes.size() == 1)) {
            std::string modes;
            // The separator goes before each name but the first, so two modes read "a, b". The
            // names come from the catalogue unfiltered, whether or not a mode has a form.
            for (const ModeEntry& each : entry->modes) modes += (modes.empty() ? "" : ", ") + std::string(each.name);
            if (entry->modes.size() == 1) return std::string(calculator) + " has no modes; leave mode empty";
            return "unknown mode '" + std::string(mode) + "' of " + std::string(calculator) + " (modes: " + modes + ")";
        }
        if (mode.empty() && entry->modes.size() > 1) {
            std::string modes;
            for (const ModeEntry& each : entry->modes) modes += (modes.empty() ? "" : ", ") + std::string(each.name);
            return std::string(calculator) + " needs a mode (modes: " + modes + ")";
        }
        // Reasons that hold for a whole calculator have already returned above, so what matches
        // now is a row naming this very mode: chi-square-z with rxc gives "chi-square-z rxc has no
        // common metric: " and the reason.
        for (const NoMetric& none : kNoMetric)
            if (none.calculator == calculator && (none.mode.empty() || none.mode == mode))
                return std::string(calculator) + (mode.empty() ? "" : " " + std::string(mode)) +
                       " has no common metric: " + std::string(none.reason);
    }
    // A sheet form outside the catalogue comes here when its mode cell is filled, for example
    // "correlation has no mode 'x'". So does a catalogue mode that has neither a form nor a listed
    // reason.
    return std::string(calculator) + (mode.empty() ? " needs no mode" : " has no mode '" + std::string(mode) + "'");
}

}  // namespace quillmark
