// The worked examples of the calculators: inputs as texts, and the result
// texts every front end must show or the failure it must meet. One table for
// the command-line tests and the window checks; no Qt.
#pragma once

#include <string_view>
#include <vector>

namespace quillmark::test {

// Describes calculations as plain data: the texts to enter and the texts or message that must come
// back. A WorkedExample names its calculator and mode, pairs names with texts through NamedText,
// and says through Expect whether its results or its message apply. Results are compared as text,
// so a change in the last digit counts as a failure. The string views own nothing; they point at
// string literals, which last for the whole run, and a view of a temporary string would dangle.
struct NamedText {
    std::string_view name;  // an input's or a result's name in the catalogue
    std::string_view text;
};

// Computed rows fill results and leave message empty; the other two do the opposite. InputFailure
// means a text could not be taken as a number of the needed kind, as with 'abc', a size of '20.0'
// or 1e39, which is too large for a single. Fault means that the texts read but the arithmetic
// broke down: z = 10 with n = 100 divides by the root of 100 - 10 * 10 = 0, and SSA = SSE = 0
// leaves 0 / 0. The window test treats them differently, since a fault may be reported while an
// input failure only blanks the results.
enum class Expect { Computed, InputFailure, Fault };

// Rows are filled by position, so the order of the members is part of the table's format: a member
// added in the middle would shift the values of the existing rows. The last two have defaults,
// which lets a computed row end after its results.
struct WorkedExample {
    // Becomes the name of the window test's data row, so a distinct title leads from a failure
    // back to its example. It is a plain C string because QTest::newRow takes one.
    const char* title;
    // Looked up with FindCalculator; the window test fails the row if the name is not found.
    std::string_view calculator;     // the catalogue name
    // The mode decides which inputs belong in the row: two-groups takes n in its default mode, but
    // n1 and n2 in "different".
    std::string_view mode;           // empty: the default mode
    // Texts stay as a user might enter them, since reading them is part of the test: " 4 " is 4,
    // and "$A" and "0x0a" are both 10, which gives d = sqrt(4 * (1/10 + 1/10) * 20/18) = 0.9428.
    // The order here does not set the reading order: one row lists a bad s1 before a bad m2, yet
    // its message names m2.
    std::vector<NamedText> inputs;   // every input of the mode, in any order
    // The window test matches these by position and checks the name as well, so two swapped
    // results fail. The digits include single-precision rounding: the dependent t-test gives
    // 0.55901700258255, where double precision would give 0.559016994374947. A blank result is not
    // a failure: with eta2 = 1 the Wilcoxon row expects "" for d and is still Computed.
    std::vector<NamedText> results;  // every result in showing order, a blank one ""; none after a failure
    // A failure row has to set this, because a Computed row has its results read one by one.
    Expect expect = Expect::Computed;
    // An input failure's message starts with the input's name, as in "r1: 'abc' is not a valid
    // floating point value."; a fault's message names no input. The window test compares it only
    // for faults that the mode reports.
    std::string_view message{};  // a failure's message, with its full stop
};

// Several rows sit on either side of a limit, so their digits matter. 0.99999994 reads as the
// largest single below 1 and gives q = 8.66, while 0.99999999 rounds to 1 and faults. Beta
// 0.50000001 rounds to 0.5 and gets an r, but 0.50000003 rounds to the next single above and gets
// none. Sizes that sum to 3 make the small-sample factor 1 - 3 / (4 * 3 - 9) = 0, so g and dMorris
// are 0 although the means differ.
inline const std::vector<WorkedExample> kWorkedExamples = {
    {"two groups, equal sizes, inputs in another order", "two-groups", "", {{"n", "40"}, {"s2", "2"}, {"m2", "12"}, {"s1", "2"}, {"m1", "10"}}, {{"d", "1"}, {"lo95", "0.342595993280411"}, {"hi95", "1.65740400671959"}, {"lo90", "0.446573157608509"}, {"hi90", "1.55342684239149"}, {"delta", "1"}, {"cles", "0.760250091552734"}}},
    {"two groups, different sizes", "two-groups", "different", {{"m1", "5.2"}, {"s1", "1.3"}, {"m2", "6.1"}, {"s2", "1.5"}, {"n1", "30"}, {"n2", "20"}}, {{"d", "0.641223549842834"}, {"lo95", "0.0616299688816071"}, {"hi95", "1.22081713080406"}, {"lo90", "0.153300382196903"}, {"hi90", "1.12914671748877"}, {"g", "0.640709161758423"}, {"cles", "0.674876093864441"}}},
    {"two groups, n1 + n2 = 3 makes g zero", "two-groups", "different", {{"m1", "10"}, {"s1", "2"}, {"m2", "12"}, {"s2", "2"}, {"n1", "1"}, {"n2", "2"}}, {{"d", "1"}, {"lo95", "-1.53034903526306"}, {"hi95", "3.53034903526306"}, {"lo90", "-1.13014076948166"}, {"hi90", "3.13014076948166"}, {"g", "0"}, {"cles", "0.760252177715302"}}},
    {"two correlations", "two-correlations", "", {{"r1", "-0.2"}, {"r2", "0.4"}}, {{"q", "0.626381516456604"}}},
    {"two correlations, largest single below 1", "two-correlations", "", {{"r1", "0.99999994"}, {"r2", "0"}}, {{"q", "8.66434001922607"}}},
    {"pre-post-control", "pre-post-control", "", {{"mIPre", "50"}, {"mIPost", "60"}, {"mCPre", "51"}, {"mCPost", "53"}, {"sIPre", "10"}, {"sIPost", "12"}, {"sCPre", "9"}, {"sCPost", "11"}, {"nIPre", "30"}, {"nIPost", "28"}, {"nCPre", "32"}, {"nCPost", "30"}}, {{"dKlauer", "0.714367866516113"}, {"dMorris", "0.831842184066772"}}},
    {"pre-post-control, pre-test sizes summing to 3", "pre-post-control", "", {{"mIPre", "50"}, {"mIPost", "60"}, {"mCPre", "51"}, {"mCPost", "53"}, {"sIPre", "10"}, {"sIPost", "12"}, {"sCPre", "9"}, {"sCPost", "11"}, {"nIPre", "1"}, {"nIPost", "28"}, {"nCPre", "2"}, {"nCPost", "30"}}, {{"dKlauer", "0.720176935195923"}, {"dMorris", "0"}}},
    {"repeated measures", "repeated-measures", "", {{"m1", "98.5"}, {"m2", "103.2"}, {"s1", "11.3"}, {"s2", "12.1"}, {"r", "0.72"}, {"n", "24"}}, {{"drm", "0.555808424949646"}, {"drm_pooled", "0.714776337146759"}, {"lo95", "0.138152216672897"}, {"hi95", "1.29140045762062"}, {"lo90", "0.229352970421314"}, {"hi90", "1.2001997038722"}, {"dav", "0.401709139347076"}}},
    {"anova, two groups", "anova-two-groups", "", {{"F", "2.37"}, {"n1", "20"}, {"n2", "25"}}, {{"d", "0.472462624311447"}}},
    {"anova, two groups, unequal sizes", "anova-two-groups", "", {{"F", "10"}, {"n1", "5"}, {"n2", "40"}}, {{"d", "1.53448724746704"}}},
    {"anova I, default mode minimum", "anova-groups-i", "", {{"mmax", "25.4"}, {"mmin", "21.9"}, {"s", "6.2"}, {"k", "4"}}, {{"f", "0.19958658516407"}, {"d", "0.564516127109528"}}},
    {"anova I, intermediate", "anova-groups-i", "intermediate", {{"mmax", "12"}, {"mmin", "10"}, {"s", "4"}, {"k", "5"}}, {{"f", "0.176776692271233"}, {"d", "0.5"}}},
    {"anova I, maximum", "anova-groups-i", "maximum", {{"mmax", "25.4"}, {"mmin", "21.9"}, {"s", "6.2"}, {"k", "5"}}, {{"f", "0.276555299758911"}, {"d", "0.564516127109528"}}},
    {"anova II, F-value", "anova-groups-ii", "", {{"F", "5.2"}, {"k", "3"}}, {{"f", "1.31656110286713"}}},
    {"anova II, group variation", "anova-groups-ii", "group-variation", {{"SSA", "12.5"}, {"SSE", "87.3"}}, {{"eta2p", "0.12525050342083"}}},
    {"anova II, no within-group variation", "anova-groups-ii", "group-variation", {{"SSA", "25"}, {"SSE", "0"}}, {{"eta2p", "1"}}},
    {"t-test, dependent", "t-test", "", {{"t", "2.5"}, {"n1", "20"}, {"r", "0.5"}}, {{"d", "0.55901700258255"}}},
    {"t-test, dependent, negative r", "t-test", "", {{"r", "-0.5"}, {"t", "2.5"}, {"n1", "20"}}, {{"d", "0.96824586391449"}}},
    {"t-test, independent", "t-test", "independent", {{"t", "2.1"}, {"n1", "30"}, {"n2", "30"}}, {{"d", "0.542217671871185"}}},
    {"chi-square 2x2", "chi-square-z", "", {{"chi2", "3.84"}, {"n", "100"}}, {{"d", "0.399667084217072"}, {"eta2", "0.0384000018239021"}}},
    {"chi-square RxC", "chi-square-z", "rxc", {{"chi2", "12"}, {"R", "3"}, {"C", "4"}}, {{"r", "2.44948983192444"}}},
    {"z, negative", "chi-square-z", "z", {{"z", "-2.5"}, {"n", "50"}}, {{"d", "-0.755928933620453"}, {"eta2", "0.125"}}},
    {"beta 0.3", "beta-weight", "", {{"beta", "0.3"}}, {{"r", "0.350000023841858"}}},
    {"beta -0.5 is its own r", "beta-weight", "", {{"beta", "-0.5"}}, {{"r", "-0.5"}}},
    {"beta rounding to 0.5 is inside", "beta-weight", "", {{"beta", "0.50000001"}}, {{"r", "0.550000011920929"}}},
    {"beta above 0.5 leaves r blank", "beta-weight", "", {{"beta", "0.50000003"}}, {{"r", ""}}},
    {"beta below -0.5 leaves r blank", "beta-weight", "", {{"beta", "-0.6"}}, {{"r", ""}}},
    {"Mann-Whitney", "non-parametric", "", {{"U", "20"}, {"n1", "10"}, {"n2", "12"}}, {{"eta2", "0.316205561161041"}, {"d", "1.36004090309143"}}},
    {"Wilcoxon", "non-parametric", "wilcoxon", {{"W", "50"}, {"n", "20"}}, {{"eta2", "0.210801392793655"}, {"d", "1.03365015983582"}}},
    {"Wilcoxon, eta2 = 1 leaves d blank", "non-parametric", "wilcoxon", {{"W", "0"}, {"n", "1"}}, {{"eta2", "1"}, {"d", ""}}},
    {"Kruskal-Wallis", "non-parametric", "kruskal-wallis", {{"H", "8.5"}, {"n", "30"}, {"k", "3"}}, {{"eta2", "0.240740746259689"}, {"d", "1.12618505954742"}}},
    {"Kruskal-Wallis, eta2 > 1 leaves d blank", "non-parametric", "kruskal-wallis", {{"H", "40"}, {"n", "30"}, {"k", "3"}}, {{"eta2", "1.40740740299225"}, {"d", ""}}},
    {"risk ratios", "risk-ratios", "", {{"a", "15"}, {"b", "35"}, {"c", "25"}, {"d", "25"}}, {{"RR", "0.600000023841858"}, {"OR", "0.428571432828903"}, {"Q", "-0.400000005960464"}, {"RD", "-0.200000002980232"}}},
    {"risk ratios, fractional counts", "risk-ratios", "", {{"a", "12.5"}, {"b", "37.5"}, {"c", "25"}, {"d", "25"}}, {{"RR", "0.5"}, {"OR", "0.333333343267441"}, {"Q", "-0.5"}, {"RD", "-0.25"}}},
    {"blanks trimmed, hexadecimal size", "anova-two-groups", "", {{"F", " 4 "}, {"n1", "$A"}, {"n2", "0x0a"}}, {{"d", "0.942809045314789"}}},
    // Faults and input texts that do not read.
    {"r1 = 1", "two-correlations", "", {{"r1", "1"}, {"r2", "0"}}, {}, Expect::Fault, "Floating point division by zero."},
    {"r1 rounding to 1", "two-correlations", "", {{"r1", "0.99999999"}, {"r2", "0"}}, {}, Expect::Fault, "Floating point division by zero."},
    {"r1 = 1.5", "two-correlations", "", {{"r1", "1.5"}, {"r2", "0"}}, {}, Expect::Fault, "Invalid floating point operation."},
    {"Glass delta with s2 = 0", "two-groups", "", {{"m1", "10"}, {"s1", "2"}, {"m2", "12"}, {"s2", "0"}, {"n", "40"}}, {}, Expect::Fault, "Floating point division by zero."},
    {"z = 10, n = 100", "chi-square-z", "z", {{"z", "10"}, {"n", "100"}}, {}, Expect::Fault, "Floating point division by zero."},
    {"no variation at all", "anova-groups-ii", "group-variation", {{"SSA", "0"}, {"SSE", "0"}}, {}, Expect::Fault, "Invalid floating point operation."},
    {"not a number", "two-correlations", "", {{"r1", "abc"}, {"r2", "0"}}, {}, Expect::InputFailure, "r1: 'abc' is not a valid floating point value."},
    {"empty", "two-correlations", "", {{"r1", "0.5"}, {"r2", ""}}, {}, Expect::InputFailure, "r2: '' is not a valid floating point value."},
    {"size not whole", "t-test", "", {{"t", "2"}, {"n1", "20.0"}, {"r", "0"}}, {}, Expect::InputFailure, "n1: '20.0' is not a valid integer value."},
    {"first failing input in the window's reading order", "two-groups", "", {{"m1", "10"}, {"s1", "x"}, {"m2", "y"}, {"s2", "2"}, {"n", "40"}}, {}, Expect::InputFailure, "m2: 'y' is not a valid floating point value."},
    {"beyond single precision", "beta-weight", "", {{"beta", "1e39"}}, {}, Expect::InputFailure, "beta: '1e39' is beyond the single-precision range."},
    // Faults of modes whose window blanks instead of reporting: the same failure here.
    {"t-test with n1 = 0", "t-test", "", {{"t", "1"}, {"n1", "0"}, {"r", "0"}}, {}, Expect::Fault, "Floating point division by zero."},
    {"R x C table of one row", "chi-square-z", "rxc", {{"chi2", "1"}, {"R", "1"}, {"C", "1"}}, {}, Expect::Fault, "Floating point division by zero."},
    {"risk ratios of no counts", "risk-ratios", "", {{"a", "0"}, {"b", "0"}, {"c", "0"}, {"d", "0"}}, {}, Expect::Fault, "Invalid floating point operation."},
    {"R not whole", "chi-square-z", "rxc", {{"chi2", "1"}, {"R", "x"}, {"C", "1"}}, {}, Expect::InputFailure, "R: 'x' is not a valid integer value."},
};

}  // namespace quillmark::test
