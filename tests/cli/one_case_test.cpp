// SPDX-License-Identifier: GPL-3.0-or-later
// One case from the command line, through the real binary: the texts the
// windows show for the worked examples (the shared table), the blanks, the
// exit statuses and their messages.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/calc_process.h"
#include "worked_examples.h"

namespace quillmark::cli_test {
namespace {

// A worked example as a command: CALCULATOR [--mode MODE] NAME=TEXT ...
std::vector<std::string> CommandOf(const test::WorkedExample& example) {
    // The calculator name has to lead, because the tests pass it as the first argument; a t-test
    // example in independent mode becomes t-test --mode independent t=2 n1=10 and so on.
    std::vector<std::string> args{std::string(example.calculator)};
    // An example with an empty mode adds no option at all, since a calculator without modes
    // refuses --mode even when the value is harmless.
    if (!example.mode.empty()) args.insert(args.end(), {"--mode", std::string(example.mode)});
    for (const test::NamedText& input : example.inputs)
        args.push_back(std::string(input.name) + "=" + std::string(input.text));
    return args;
}

// Runs each shared example as its own process and compares whole streams, so an extra line, a
// changed order or a stray warning fails the test. The trace names the example, as the loop goes
// on after a mismatch.
TEST(OneCaseTest, WorkedExamplesGiveTheWindowTexts) {
    for (const test::WorkedExample& example : test::kWorkedExamples) {
        SCOPED_TRACE(example.title);
        const CalcRun run = RunCalc(CommandOf(example));
        if (example.expect != test::Expect::Computed) {
            // A fault in the computation exits with 1, whatever else stops an example with 2; both
            // leave standard output empty and put just the message on standard error.
            EXPECT_EQ(run.status, example.expect == test::Expect::Fault ? 1 : 2);
            EXPECT_EQ(run.err, std::string(example.message) + "\n");
            EXPECT_EQ(run.out, "");
            continue;
        }
        // Results are joined in table order as name, tab, text and newline, so the table's order
        // is the order the binary must print.
        std::string expected;
        for (const test::NamedText& result : example.results)
            expected += std::string(result.name) + "\t" + std::string(result.text) + "\n";
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.out, expected);
        EXPECT_EQ(run.err, "");
    }
}

// The separator applies both ways: 0,5 and 0,3 are read as atanh(0.5) − atanh(0.3) = 0.549306 −
// 0.309520, and the answer 0.239786… is written with a comma too.
TEST(OneCaseTest, DecimalSeparatorReadsAndWrites) {
    const CalcRun comma = RunCalc({"two-correlations", "--decimal-separator", ",", "r1=0,5", "r2=0,3"});
    EXPECT_EQ(comma.status, 0);
    EXPECT_EQ(comma.out, "q\t0,239786520600319\n");

    // Uses the joined --option=value form. Once the comma is chosen the point stops being
    // accepted, so r1 is refused while r2=0,3 would pass.
    const CalcRun point = RunCalc({"two-correlations", "--decimal-separator=,", "r1=0.5", "r2=0,3"});
    EXPECT_EQ(point.status, 2);
    EXPECT_EQ(point.err, "r1: '0.5' is not a valid floating point value.\n");

    // A separator of more than one byte, written back whole.
    const CalcRun middleDot = RunCalc({"beta-weight", "--decimal-separator", "\u00B7", "beta=0\u00B73"});
    // The output is compared to the last digit, so rounding the answer to 0·35 would fail as well
    // as losing a byte of the separator.
    EXPECT_EQ(middleDot.status, 0);
    EXPECT_EQ(middleDot.out, "r\t0\u00B7350000023841858\n");
}

// One refused command with its exit status and its message; the message is stored without the
// final newline, which the loop adds.
struct Failure {
    const char* name;
    std::vector<std::string> args;
    int status;
    const char* message;
};

TEST(OneCaseTest, FailuresExitWithOneLine) {
    // Each row breaks one rule. In the first, the C++ escape \x1b ends at the bracket, so the
    // binary receives a raw ESC byte and must print it back as the four visible characters \x1B.
    const Failure failures[] = {
        // Input texts: 2, shown so that they cannot steer the terminal.
        {"control character shown escaped",
         {"beta-weight", "beta=1\x1b[2J"},
         2,
         "beta: '1\\x1B[2J' is not a valid floating point value."},
        // The command itself: 2.
        {"missing inputs", {"t-test", "t=1"}, 2, "missing inputs n1 r (the inputs are t n1 r)"},
        {"unknown input", {"beta-weight", "beta=0.1", "b=2"}, 2, "unknown input 'b' of beta-weight (inputs: beta)"},
        {"input of the other mode",
         {"t-test", "t=1", "n1=2", "r=0", "n2=3"},
         2,
         "'n2' is an input of t-test in mode independent, not in mode dependent"},
        {"input twice", {"beta-weight", "beta=0.1", "beta=0.2"}, 2, "the input 'beta' is given twice"},
        {"unknown calculator",
         {"two-group", "m1=1"},
         2,
         "unknown calculator 'two-group' (quillmark-calc --list shows the calculators)"},
        {"unknown mode",
         {"t-test", "--mode", "paired", "t=1"},
         2,
         "unknown mode 'paired' of t-test (modes: dependent, independent)"},
        {"mode of a calculator without modes", {"beta-weight", "--mode", "x", "beta=0"}, 2, "beta-weight has no modes"},
        {"option without its value", {"t-test", "t=1", "--mode"}, 2, "--mode needs a value"},
        {"unknown option", {"beta-weight", "--verbose", "beta=0"}, 2, "unknown option '--verbose'"},
        {"not NAME=VALUE", {"beta-weight", "0.3"}, 2, "'0.3' is not NAME=VALUE"},
        {"digit as separator",
         {"beta-weight", "--decimal-separator", "5", "beta=0"},
         2,
         "--decimal-separator takes one visible character that a number gives no other meaning; '5' is refused: a "
         "digit is part of the number"},
        {"two characters as separator",
         {"beta-weight", "--decimal-separator", ";;", "beta=0"},
         2,
         "--decimal-separator takes one visible character that a number gives no other meaning; ';;' is refused: "
         "it is not one well-formed UTF-8 character"},
        {"inputs beside --csv",
         {"beta-weight", "--csv", "-", "beta=0"},
         2,
         "--csv takes the inputs from the file's columns; leave out 'beta=...'"},
    };
    for (const Failure& f : failures) {
        SCOPED_TRACE(f.name);
        const CalcRun run = RunCalc(f.args);
        EXPECT_EQ(run.status, f.status);
        // Equality over the whole stream proves the failure is a single line, with no usage text
        // after it.
        EXPECT_EQ(run.err, std::string(f.message) + "\n");
        EXPECT_EQ(run.out, "");
    }
}

// The names printed by --list drive the help checks, so a calculator that is listed but has no
// help of its own is caught.
TEST(OneCaseTest, ListAndEveryCalculatorsHelp) {
    const CalcRun list = RunCalc({"--list"});
    // Stops here on failure, because the rest of the test would parse output that is not a list.
    ASSERT_EQ(list.status, 0);
    std::vector<std::string> names;
    // Walks the list line by line, with at on the first byte of a line; the name runs from there
    // to the next tab, and the text after the tab is skipped.
    for (std::size_t at = 0; at < list.out.size();) {
        const std::size_t end = list.out.find('\n', at);
        names.push_back(list.out.substr(at, list.out.find('\t', at) - at));
        // A last line without a newline moves at to the end of the text, which ends the loop
        // instead of wrapping round.
        at = end == std::string::npos ? list.out.size() : end + 1;
    }
    // The order counts too: a calculator that is added or moved must be changed here as well.
    EXPECT_EQ(names,
              (std::vector<std::string>{"two-groups", "two-correlations", "pre-post-control", "repeated-measures",
                                        "anova-two-groups", "anova-groups-i", "anova-groups-ii", "t-test",
                                        "chi-square-z", "beta-weight", "non-parametric", "risk-ratios", "sheet"}));
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const CalcRun help = RunCalc({name, "--help"});
        EXPECT_EQ(help.status, 0);
        // sheet takes a table and not single inputs, so its help has other headings than the
        // calculators'.
        EXPECT_NE(help.out.find(name == "sheet" ? "Forms and their inputs" : "Inputs"), std::string::npos);
        EXPECT_NE(help.out.find(name == "sheet" ? "Routes" : "Results"), std::string::npos);
    }
    const CalcRun modes = RunCalc({"non-parametric", "--help"});
    for (const char* mode : {"mann-whitney", "wilcoxon", "kruskal-wallis"})
        EXPECT_NE(modes.out.find(mode), std::string::npos) << mode;

    // With no arguments the usage goes to standard error with status 2. Searching backwards from
    // position 0 can match only at the start, so this tests a prefix.
    const CalcRun nothing = RunCalc({});
    EXPECT_EQ(nothing.status, 2);
    EXPECT_EQ(nothing.err.rfind("Usage: quillmark-calc CALCULATOR", 0), 0u);
}

}  // namespace
}  // namespace quillmark::cli_test
