// One case from the command line, through the real binary: the texts the
// windows show for the worked examples, the blanks, the exit statuses and
// their messages.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/calc_process.h"

namespace quillmark::cli_test {
namespace {

struct Case {
    const char* name;
    std::vector<std::string> args;
    const char* expected;
};

TEST(OneCaseTest, WorkedExamplesGiveTheWindowTexts) {
    const Case cases[] = {
        {"two groups, equal sizes, inputs in another order",
         {"two-groups", "n=40", "s2=2", "m2=12", "s1=2", "m1=10"},
         "d\t1\nlo95\t0.342595993280411\nhi95\t1.65740400671959\nlo90\t0.446573157608509\n"
         "hi90\t1.55342684239149\ndelta\t1\ncles\t0.760250091552734\n"},
        {"two groups, different sizes",
         {"two-groups", "--mode", "different", "m1=5.2", "s1=1.3", "m2=6.1", "s2=1.5", "n1=30", "n2=20"},
         "d\t0.641223549842834\nlo95\t0.0616299688816071\nhi95\t1.22081713080406\nlo90\t0.153300382196903\n"
         "hi90\t1.12914671748877\ng\t0.640709161758423\ncles\t0.674876093864441\n"},
        {"two groups, n1 + n2 = 3 makes g zero",
         {"two-groups", "--mode=different", "m1=10", "s1=2", "m2=12", "s2=2", "n1=1", "n2=2"},
         "d\t1\nlo95\t-1.53034903526306\nhi95\t3.53034903526306\nlo90\t-1.13014076948166\n"
         "hi90\t3.13014076948166\ng\t0\ncles\t0.760252177715302\n"},
        {"two correlations", {"two-correlations", "r1=-0.2", "r2=0.4"}, "q\t0.626381516456604\n"},
        {"two correlations, largest single below 1",
         {"two-correlations", "r1=0.99999994", "r2=0"}, "q\t8.66434001922607\n"},
        {"pre-post-control",
         {"pre-post-control", "mIPre=50", "mIPost=60", "mCPre=51", "mCPost=53", "sIPre=10", "sIPost=12", "sCPre=9",
          "sCPost=11", "nIPre=30", "nIPost=28", "nCPre=32", "nCPost=30"},
         "dKlauer\t0.714367866516113\ndMorris\t0.831842184066772\n"},
        {"pre-post-control, pre-test sizes summing to 3",
         {"pre-post-control", "mIPre=50", "mIPost=60", "mCPre=51", "mCPost=53", "sIPre=10", "sIPost=12", "sCPre=9",
          "sCPost=11", "nIPre=1", "nIPost=28", "nCPre=2", "nCPost=30"},
         "dKlauer\t0.720176935195923\ndMorris\t0\n"},
        {"repeated measures",
         {"repeated-measures", "m1=98.5", "m2=103.2", "s1=11.3", "s2=12.1", "r=0.72", "n=24"},
         "drm\t0.555808424949646\ndrm_pooled\t0.714776337146759\nlo95\t0.138152216672897\n"
         "hi95\t1.29140045762062\nlo90\t0.229352970421314\nhi90\t1.2001997038722\ndav\t0.401709139347076\n"},
        {"anova, two groups", {"anova-two-groups", "F=2.37", "n1=20", "n2=25"}, "d\t0.472462624311447\n"},
        {"anova, two groups, unequal sizes", {"anova-two-groups", "F=10", "n1=5", "n2=40"}, "d\t1.53448724746704\n"},
        {"anova I, default mode minimum",
         {"anova-groups-i", "mmax=25.4", "mmin=21.9", "s=6.2", "k=4"}, "f\t0.19958658516407\nd\t0.564516127109528\n"},
        {"anova I, intermediate",
         {"anova-groups-i", "--mode", "intermediate", "mmax=12", "mmin=10", "s=4", "k=5"},
         "f\t0.176776692271233\nd\t0.5\n"},
        {"anova I, maximum",
         {"anova-groups-i", "--mode", "maximum", "mmax=25.4", "mmin=21.9", "s=6.2", "k=5"},
         "f\t0.276555299758911\nd\t0.564516127109528\n"},
        {"anova II, F-value", {"anova-groups-ii", "F=5.2", "k=3"}, "f\t1.31656110286713\n"},
        {"anova II, group variation",
         {"anova-groups-ii", "--mode", "group-variation", "SSA=12.5", "SSE=87.3"}, "eta2p\t0.12525050342083\n"},
        {"anova II, no within-group variation",
         {"anova-groups-ii", "--mode", "group-variation", "SSA=25", "SSE=0"}, "eta2p\t1\n"},
        {"t-test, dependent", {"t-test", "t=2.5", "n1=20", "r=0.5"}, "d\t0.55901700258255\n"},
        {"t-test, dependent, negative r", {"t-test", "r=-0.5", "t=2.5", "n1=20"}, "d\t0.96824586391449\n"},
        {"t-test, independent",
         {"t-test", "--mode", "independent", "t=2.1", "n1=30", "n2=30"}, "d\t0.542217671871185\n"},
        {"chi-square 2x2", {"chi-square-z", "chi2=3.84", "n=100"}, "d\t0.399667084217072\neta2\t0.0384000018239021\n"},
        {"chi-square RxC", {"chi-square-z", "--mode", "rxc", "chi2=12", "R=3", "C=4"}, "r\t2.44948983192444\n"},
        {"z, negative", {"chi-square-z", "--mode", "z", "z=-2.5", "n=50"}, "d\t-0.755928933620453\neta2\t0.125\n"},
        {"beta 0.3", {"beta-weight", "beta=0.3"}, "r\t0.350000023841858\n"},
        {"beta -0.5 is its own r", {"beta-weight", "beta=-0.5"}, "r\t-0.5\n"},
        {"beta rounding to 0.5 is inside", {"beta-weight", "beta=0.50000001"}, "r\t0.550000011920929\n"},
        {"beta above 0.5 leaves r blank", {"beta-weight", "beta=0.50000003"}, "r\t\n"},
        {"beta below -0.5 leaves r blank", {"beta-weight", "beta=-0.6"}, "r\t\n"},
        {"Mann-Whitney", {"non-parametric", "U=20", "n1=10", "n2=12"}, "eta2\t0.316205561161041\nd\t1.36004090309143\n"},
        {"Wilcoxon", {"non-parametric", "--mode", "wilcoxon", "W=50", "n=20"},
         "eta2\t0.210801392793655\nd\t1.03365015983582\n"},
        {"Wilcoxon, eta2 = 1 leaves d blank", {"non-parametric", "--mode", "wilcoxon", "W=0", "n=1"}, "eta2\t1\nd\t\n"},
        {"Kruskal-Wallis", {"non-parametric", "--mode", "kruskal-wallis", "H=8.5", "n=30", "k=3"},
         "eta2\t0.240740746259689\nd\t1.12618505954742\n"},
        {"Kruskal-Wallis, eta2 > 1 leaves d blank",
         {"non-parametric", "--mode", "kruskal-wallis", "H=40", "n=30", "k=3"}, "eta2\t1.40740740299225\nd\t\n"},
        {"risk ratios", {"risk-ratios", "a=15", "b=35", "c=25", "d=25"},
         "RR\t0.600000023841858\nOR\t0.428571432828903\nQ\t-0.400000005960464\nRD\t-0.200000002980232\n"},
        {"risk ratios, fractional counts", {"risk-ratios", "a=12.5", "b=37.5", "c=25", "d=25"},
         "RR\t0.5\nOR\t0.333333343267441\nQ\t-0.5\nRD\t-0.25\n"},
        // The window's text rules, not a parser of the program's own.
        {"blanks trimmed, hexadecimal size", {"anova-two-groups", "F= 4 ", "n1=$A", "n2=0x0a"}, "d\t0.942809045314789\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CalcRun run = RunCalc(c.args);
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.out, c.expected);
        EXPECT_EQ(run.err, "");
    }
}

TEST(OneCaseTest, DecimalSeparatorReadsAndWrites) {
    const CalcRun comma = RunCalc({"two-correlations", "--decimal-separator", ",", "r1=0,5", "r2=0,3"});
    EXPECT_EQ(comma.status, 0);
    EXPECT_EQ(comma.out, "q\t0,239786520600319\n");

    const CalcRun point = RunCalc({"two-correlations", "--decimal-separator=,", "r1=0.5", "r2=0,3"});
    EXPECT_EQ(point.status, 2);
    EXPECT_EQ(point.err, "r1: '0.5' is not a valid floating point value.\n");

    // A separator of more than one byte, written back whole.
    const CalcRun middleDot = RunCalc({"beta-weight", "--decimal-separator", "\u00B7", "beta=0\u00B73"});
    EXPECT_EQ(middleDot.status, 0);
    EXPECT_EQ(middleDot.out, "r\t0\u00B7350000023841858\n");
}

struct Failure {
    const char* name;
    std::vector<std::string> args;
    int status;
    const char* message;
};

TEST(OneCaseTest, FailuresExitWithOneLine) {
    const Failure failures[] = {
        // Arithmetic faults: 1, the fault's own message.
        {"r1 = 1", {"two-correlations", "r1=1", "r2=0"}, 1, "Floating point division by zero."},
        {"r1 rounding to 1", {"two-correlations", "r1=0.99999999", "r2=0"}, 1, "Floating point division by zero."},
        {"r1 = 1.5", {"two-correlations", "r1=1.5", "r2=0"}, 1, "Invalid floating point operation."},
        {"Glass delta with s2 = 0", {"two-groups", "m1=10", "s1=2", "m2=12", "s2=0", "n=40"}, 1,
         "Floating point division by zero."},
        {"z = 10, n = 100", {"chi-square-z", "--mode", "z", "z=10", "n=100"}, 1, "Floating point division by zero."},
        {"no variation at all", {"anova-groups-ii", "--mode", "group-variation", "SSA=0", "SSE=0"}, 1,
         "Invalid floating point operation."},
        // Input texts: 2, naming the input, with the window's message.
        {"not a number", {"two-correlations", "r1=abc", "r2=0"}, 2, "r1: 'abc' is not a valid floating point value."},
        {"empty", {"two-correlations", "r1=0.5", "r2="}, 2, "r2: '' is not a valid floating point value."},
        {"size not whole", {"t-test", "t=2", "n1=20.0", "r=0"}, 2, "n1: '20.0' is not a valid integer value."},
        {"first failing input in the window's reading order",
         {"two-groups", "m1=10", "s1=x", "m2=y", "s2=2", "n=40"}, 2, "m2: 'y' is not a valid floating point value."},
        {"beyond single precision", {"beta-weight", "beta=1e39"}, 2,
         "beta: '1e39' is beyond the single-precision range."},
        {"control character shown escaped", {"beta-weight", "beta=1\x1b[2J"}, 2,
         "beta: '1\\x1B[2J' is not a valid floating point value."},
        // The command itself: 2.
        {"missing inputs", {"t-test", "t=1"}, 2, "missing inputs n1 r (the inputs are t n1 r)"},
        {"unknown input", {"beta-weight", "beta=0.1", "b=2"}, 2, "unknown input 'b' of beta-weight (inputs: beta)"},
        {"input of the other mode", {"t-test", "t=1", "n1=2", "r=0", "n2=3"}, 2,
         "'n2' is an input of t-test in mode independent, not in mode dependent"},
        {"input twice", {"beta-weight", "beta=0.1", "beta=0.2"}, 2, "the input 'beta' is given twice"},
        {"unknown calculator", {"two-group", "m1=1"}, 2,
         "unknown calculator 'two-group' (quillmark-calc --list shows the calculators)"},
        {"unknown mode", {"t-test", "--mode", "paired", "t=1"}, 2,
         "unknown mode 'paired' of t-test (modes: dependent, independent)"},
        {"mode of a calculator without modes", {"beta-weight", "--mode", "x", "beta=0"}, 2, "beta-weight has no modes"},
        {"option without its value", {"t-test", "t=1", "--mode"}, 2, "--mode needs a value"},
        {"unknown option", {"beta-weight", "--verbose", "beta=0"}, 2, "unknown option '--verbose'"},
        {"not NAME=VALUE", {"beta-weight", "0.3"}, 2, "'0.3' is not NAME=VALUE"},
        {"digit as separator", {"beta-weight", "--decimal-separator", "5", "beta=0"}, 2,
         "--decimal-separator takes one character that is not a digit, a sign, E, e or a blank; '5' is not one"},
        {"two characters as separator", {"beta-weight", "--decimal-separator", ";;", "beta=0"}, 2,
         "--decimal-separator takes one character that is not a digit, a sign, E, e or a blank; ';;' is not one"},
        {"inputs beside --csv", {"beta-weight", "--csv", "-", "beta=0"}, 2,
         "--csv takes the inputs from the file's columns; leave out 'beta=...'"},
    };
    for (const Failure& f : failures) {
        SCOPED_TRACE(f.name);
        const CalcRun run = RunCalc(f.args);
        EXPECT_EQ(run.status, f.status);
        EXPECT_EQ(run.err, std::string(f.message) + "\n");
        EXPECT_EQ(run.out, "");
    }
}

TEST(OneCaseTest, ListAndEveryCalculatorsHelp) {
    const CalcRun list = RunCalc({"--list"});
    ASSERT_EQ(list.status, 0);
    std::vector<std::string> names;
    for (std::size_t at = 0; at < list.out.size();) {
        const std::size_t end = list.out.find('\n', at);
        names.push_back(list.out.substr(at, list.out.find('\t', at) - at));
        at = end == std::string::npos ? list.out.size() : end + 1;
    }
    EXPECT_EQ(names, (std::vector<std::string>{"two-groups", "two-correlations", "pre-post-control",
                                               "repeated-measures", "anova-two-groups", "anova-groups-i",
                                               "anova-groups-ii", "t-test", "chi-square-z", "beta-weight",
                                               "non-parametric", "risk-ratios"}));
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const CalcRun help = RunCalc({name, "--help"});
        EXPECT_EQ(help.status, 0);
        EXPECT_NE(help.out.find("Inputs"), std::string::npos);
        EXPECT_NE(help.out.find("Results"), std::string::npos);
    }
    const CalcRun modes = RunCalc({"non-parametric", "--help"});
    for (const char* mode : {"mann-whitney", "wilcoxon", "kruskal-wallis"})
        EXPECT_NE(modes.out.find(mode), std::string::npos) << mode;

    const CalcRun nothing = RunCalc({});
    EXPECT_EQ(nothing.status, 2);
    EXPECT_EQ(nothing.err.rfind("Usage: quillmark-calc CALCULATOR", 0), 0u);
}

}  // namespace
}  // namespace quillmark::cli_test
