// SPDX-License-Identifier: GPL-3.0-or-later
// --standard through the real binary: the standard lines and columns after the
// calculator's own, their inputs, their text, and the calculator's own failures left as they are.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "cli/calc_process.h"

namespace quillmark::cli_test {
namespace {

using Lines = std::vector<std::pair<std::string, std::string>>;

// Splits each output line at its first tab into name and value. A line without a tab gets "?" as
// its value, so it can't pass for a result that is present but empty: "q_lo95\t" gives "", while
// "q_lo95" gives "?".
Lines SplitLines(const std::string& out) {
    Lines lines;
    for (std::size_t at = 0; at < out.size();) {
        const std::size_t end = out.find('\n', at);
        const std::string line = out.substr(at, end - at);
        const std::size_t tab = line.find('\t');
        lines.emplace_back(line.substr(0, tab), tab == std::string::npos ? "?" : line.substr(tab + 1));
        at = end == std::string::npos ? out.size() : end + 1;
    }
    return lines;
}

// Values are compared as numbers, loosely: the core tests hold them to the peer
// packages; here it is the plumbing that counts. An expected empty text must
// be empty.
void ExpectValue(const std::string& text, const char* expected) {
    // Empty is compared as text, because strtod reads an empty string as 0 and would confuse a
    // blank with a zero.
    if (*expected == '\0') {
        EXPECT_EQ(text, "");
        return;
    }
    ASSERT_FALSE(text.empty());
    char* end = nullptr;
    const double got = std::strtod(text.c_str(), &end);
    // strtod stops at the first character it can't use, so the end must be reached for the whole
    // text to count as a number.
    EXPECT_EQ(*end, '\0') << text;
    const double want = std::strtod(expected, nullptr);
    // The tolerance is relative: 5e-10 for an expected 0.5, and none at all for an expected 0.
    EXPECT_NEAR(got, want, 1e-9 * std::abs(want)) << text;
}

TEST(StandardTest, OneCaseAddsLinesAfterTheResults) {
    struct Case {
        const char* name;
        std::vector<std::string> args;
        int status;
        const char* err;
        Lines expected;  // names with expected values ("" for empty)
    };
    // In the first case q is atanh(0.5) - atanh(0.3) = 0.5493 - 0.3095 = 0.2398, and its bounds
    // lie 1.96 · √(1/47 + 1/57) = 0.3862 to either side. Without n1 and n2 only the bounds go
    // empty. In the faulting case the calculator prints none of its own lines, but d_z is still 2
    // / 4 = 0.5. In the case with the unreadable n2, cles_exact survives because it needs only the
    // means and deviations.
    const Case cases[] = {
        {"optional inputs given",
         {"two-correlations", "--standard", "r1=0.5", "r2=0.3", "n1=50", "n2=60"},
         0,
         "",
         {{"q", "0.239786520600319"}, {"q_lo95", "-0.14638334579478507"}, {"q_hi95", "0.6259564260566711"}}},
        {"optional inputs left out",
         {"two-correlations", "--standard", "r1=0.5", "r2=0.3"},
         0,
         "",
         {{"q", "0.239786520600319"}, {"q_lo95", ""}, {"q_hi95", ""}}},
        {"the calculator faults: its message and status, the standard lines still printed",
         {"repeated-measures", "--standard", "m1=10", "m2=12", "s1=0", "s2=4", "r=0.5", "n=30"},
         1,
         "Floating point division by zero.\n",
         {{"d_z", "0.5"},
          {"d_z_lo95", "0.11610071000719817"},
          {"d_z_hi95", "0.87626134145314227"},
          {"d_z_var", "0.0375"},
          {"d_rm", "0.5"}}},
        {"an input that does not read empties only what needs it",
         {"two-groups", "--mode", "different", "--standard", "m1=10", "s1=2", "m2=12", "s2=2", "n1=20", "n2=x"},
         2,
         "n2: 'x' is not a valid integer value.\n",
         {{"d_pooled", ""},
          {"d_pooled_lo95", ""},
          {"d_pooled_hi95", ""},
          {"g_exact", ""},
          {"g_lo95", ""},
          {"g_hi95", ""},
          {"g_var", ""},
          {"cles_exact", "0.7602499389065231"},
          {"u3", ""},
          {"overlap", ""}}},
        {"a mode without standard values adds nothing",
         {"anova-groups-ii", "--mode", "group-variation", "--standard", "SSA=40", "SSE=160"},
         0,
         "",
         {{"eta2p", "0.200000002980232"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CalcRun run = RunCalc(c.args);
        EXPECT_EQ(run.status, c.status);
        EXPECT_EQ(run.err, c.err);
        const Lines got = SplitLines(run.out);
        // The count also catches a line too many, and must hold before both lists are indexed
        // together.
        ASSERT_EQ(got.size(), c.expected.size()) << run.out;
        for (std::size_t i = 0; i < got.size(); ++i) {
            // Names are compared by position, so the order of the lines is part of what is tested.
            EXPECT_EQ(got[i].first, c.expected[i].first);
            ExpectValue(got[i].second, c.expected[i].second.c_str());
        }
    }
}

TEST(StandardTest, TextsAndOptionalInputs) {
    // The shortest text that reads back, with the separator given.
    const CalcRun comma =
        RunCalc({"chi-square-z", "--mode", "z", "--standard", "--decimal-separator", ",", "z=-2,5", "n=50"});
    // The input -2,5 is typed with the same separator, so a good status shows that reading follows
    // the option too.
    ASSERT_EQ(comma.status, 0);
    const Lines lines = SplitLines(comma.out);
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[2].first, "r");
    std::string r = lines[2].second;
    // This must stop the test when no comma is found, as the replace below needs a valid position.
    ASSERT_NE(r.find(','), std::string::npos) << r;
    // With the comma found above, a point left in the text would mean a second separator. The
    // value itself is z / √n = -2.5 / √50 = -0.3536, compared once the comma has been turned into
    // a point for strtod.
    EXPECT_EQ(r.find('.'), std::string::npos) << r;
    ExpectValue(r.replace(r.find(','), 1, "."), "-0.35355339059327373");

    // Without --standard an optional input is no input at all.
    const CalcRun without = RunCalc({"anova-groups-ii", "F=7.57", "k=2", "N=120"});
    // The input is refused, not silently dropped, so a forgotten --standard can't go unnoticed.
    EXPECT_EQ(without.status, 2);
    EXPECT_EQ(without.err, "'N' is an input of the standard effect sizes only: add --standard\n");
    // The two values differ, and neither wins: a repeated name is an error even for an optional
    // input.
    const CalcRun twice = RunCalc({"anova-groups-ii", "--standard", "F=7.57", "k=2", "N=120", "N=121"});
    EXPECT_EQ(twice.status, 2);
    EXPECT_EQ(twice.err, "the input 'N' is given twice\n");

    const CalcRun help = RunCalc({"anova-groups-ii", "--help"});
    // The help texts are matched as fragments, spacing included, so changing the column widths
    // breaks these checks.
    EXPECT_NE(help.out.find("Standard effect sizes of mode f-value"), std::string::npos);
    EXPECT_NE(help.out.find("f_df             Cohen's f from F and its degrees of freedom: √(F(k - 1) / (N - k)); "
                            "Cohen (1988)"),
              std::string::npos);
    EXPECT_NE(help.out.find("  N                total sample size N"), std::string::npos);
}

TEST(StandardTest, BatchColumnsBeforeError) {
    // One row with everything given, one without N, and one whose single table row makes the
    // calculator's own division fail.
    const std::string input =
        "study,chi2,R,C,N\n"
        "A,24.57,2,3,1000\n"
        "no N,24.57,2,3,\n"
        "one row,24.57,1,3,1000\n";
    const CalcRun run = RunCalcWithInput({"chi-square-z", "--mode", "rxc", "--standard", "--csv", "-"}, input);
    // Failing rows don't change the status of a batch; their messages go into the error column.
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string header = "study,chi2,R,C,N,r,cramers_v,cramers_v_lo95,cramers_v_hi95,error\n";
    // The rows are cut from the text right after this header, so it has to match first.
    ASSERT_EQ(run.out.substr(0, header.size()), header);
    std::vector<std::vector<std::string>> rows;
    for (std::size_t at = header.size(); at < run.out.size();) {
        const std::size_t end = run.out.find('\n', at);
        std::vector<std::string> fields;
        std::string line = run.out.substr(at, end - at);
        // Plain commas are enough to split on, since no field here is quoted. The field is stored
        // before the end is tested, which keeps the empty last one: "a," gives "a" and "". Without
        // that a row with no error would lose its tenth field.
        for (std::size_t from = 0;;) {
            const std::size_t comma = line.find(',', from);
            fields.push_back(line.substr(from, comma - from));
            if (comma == std::string::npos) break;
            from = comma + 1;
        }
        rows.push_back(fields);
        at = end + 1;
    }
    ASSERT_EQ(rows.size(), 3u);
    // Cramér's V is √(24.57 / (1000 · 1)) = 0.1567, the 1 being min(R, C) - 1 for a table of 2 by
    // 3.
    ExpectValue(rows[0][6], "0.15674820573135759");
    ExpectValue(rows[0][7], "0.090577962650815705");
    ExpectValue(rows[0][8], "0.21600800786901397");
    EXPECT_EQ(rows[0][9], "");
    // The joined text is empty only if all three fields are.
    EXPECT_EQ(rows[1][6] + rows[1][7] + rows[1][8], "");  // no N: empty, the columns still there
    EXPECT_EQ(rows[1].size(), 10u);
    // The calculator's own computation faults on one row (min(R, C) - 1 = 0): its message, and the
    // standard columns filled as far as they are defined (V needs R ≥ 2).
    EXPECT_EQ(rows[2][5], "");
    EXPECT_EQ(rows[2][9], "Floating point division by zero.");

    // A design fault does not empty the standard columns of its row.
    const CalcRun faulted =
        RunCalcWithInput({"repeated-measures", "--standard", "--csv", "-"}, "m1,m2,s1,s2,r,n\n10,12,0,4,0.5,30\n");
    ASSERT_EQ(faulted.status, 0);
    // The standard columns stand between the calculator's own and error, which stays last.
    EXPECT_EQ(faulted.out.substr(0, faulted.out.find('\n')),
              "m1,m2,s1,s2,r,n,drm,drm_pooled,lo95,hi95,lo90,hi90,dav,d_z,d_z_lo95,d_z_hi95,d_z_var,d_rm,error");
    // Finds d_z and the start of its lower bound side by side, so the values sit in neighbouring
    // columns on the row that faulted.
    EXPECT_NE(faulted.out.find(",0.5,0.116100710007"), std::string::npos) << faulted.out;
    EXPECT_NE(faulted.out.find("Floating point division by zero."), std::string::npos);
}

// An optional input given but not valid is an input error: status 2 and the
// message for one case, the message in "error" for a batch row; the
// calculator's own results are written all the same.
TEST(StandardTest, OptionalInputsThatAreNotValidAreInputErrors) {
    // The shared end of the range messages, each test putting the input's name and value before
    // it. At n = 4 the divisor n - 3 is 1, the smallest whole number that gives a finite positive
    // variance.
    const std::string fisher = " is out of range; it must be at least 4: the variance of Fisher's z is 1/(n - 3).";
    struct Case {
        const char* name;
        std::vector<std::string> given;
        std::string err;
    } const cases[] = {
        {"N not a number", {"N=abc"}, "N: 'abc' is not a valid integer value."},
        {"N beyond the whole numbers", {"N=1e30"}, "N: '1e30' is not a valid integer value."},
        {"N not above k",
         {"N=2"},
         "N: 2 is out of range; it must be larger than k: the error term of F has N - k "
         "degrees of freedom."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> args = {"anova-groups-ii", "--mode", "f-value", "--standard", "F=7.57", "k=2"};
        // The optional input goes last, after arguments that are valid by themselves, so the error
        // can only come from it.
        args.insert(args.end(), c.given.begin(), c.given.end());
        const CalcRun run = RunCalc(args);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.err, c.err + "\n");
        // The calculator's f is √(7.57 / 2) = 1.9455 and doesn't use N, so a bad N must leave it
        // in place.
        EXPECT_EQ(run.out.substr(0, run.out.find('\n')), "f\t1.94550764560699");
        // The line breaks on both sides make this match the whole line: the name is printed and
        // its value is empty.
        EXPECT_NE(run.out.find("\neta2p\t\n"), std::string::npos) << run.out;
    }
    const CalcRun negative = RunCalc({"two-correlations", "--standard", "r1=0.5", "r2=0.3", "n1=-5", "n2=50"});
    EXPECT_EQ(negative.status, 2);
    EXPECT_EQ(negative.err, "n1: -5" + fisher + "\n");
    // q depends on the two correlations alone. Each bound needs the variances of both, so one bad
    // size empties the two of them.
    EXPECT_EQ(negative.out, "q\t0.239786520600319\nq_lo95\t\nq_hi95\t\n");

    // The four rows are a complete one, one with n1 below 4, one with both sizes blank, and one
    // where r2 and n1 are both unreadable. Blank is not an error, so the third row has empty
    // bounds and no message.
    const CalcRun batch = RunCalcWithInput({"two-correlations", "--standard", "--csv", "-"},
                                           "r1,r2,n1,n2\n0.5,0.3,50,60\n0.5,0.3,1,60\n0.5,0.3,,\n0.5,x,abc,60\n");
    EXPECT_EQ(batch.status, 0);
    EXPECT_EQ(batch.out,
              "r1,r2,n1,n2,q,q_lo95,q_hi95,error\n"
              "0.5,0.3,50,60,0.239786520600319,-0.14638334579478507,0.6259564260566711,\n"
              "0.5,0.3,1,60,0.239786520600319,,,n1: 1" +
                  fisher +
                  "\n"
                  "0.5,0.3,,,0.239786520600319,,,\n"
                  // The calculator's own message comes first, as the window shows it.
                  "0.5,x,abc,60,,,,r2: 'x' is not a valid floating point value.\n");
}

}  // namespace
}  // namespace quillmark::cli_test
