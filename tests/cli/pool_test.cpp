// SPDX-License-Identifier: GPL-3.0-or-later
// sheet --pool through the real binary: the analysis lines of a real sheet
// (BCG trials as 2×2 tables), subgroups, the forest plot, and every way
// pooling is refused, with its status and message.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "cli/calc_process.h"

namespace quillmark::cli_test {
namespace {

// Pools a sheet of studies with the binary and checks the printed analysis, the excluded rows and
// the forest plot. Each test writes its sheet to a scratch file and passes it with --csv; where
// single values matter, Parse turns the tab-separated output into names and texts, and Value reads
// one as a number. The sheet has 13 usable trials, 7 random, 2 alternate and 4 systematic, and a
// last row whose x is not a number, so a change to the rows also changes the expected counts and
// estimates.
const std::string kBcg =
    "study,outcome,calculator,mode,a,b,c,d,alloc\n"
    "Aronson 1948,,risk-ratios,,4,119,11,128,random\n"
    "Ferguson & Simes 1949,,risk-ratios,,6,300,29,274,random\n"
    "Rosenthal et al 1960,,risk-ratios,,3,228,11,209,random\n"
    "Hart & Sutherland 1977,,risk-ratios,,62,13536,248,12619,random\n"
    "Frimodt-Moller et al 1973,,risk-ratios,,33,5036,47,5761,alternate\n"
    "Stein & Aronson 1953,,risk-ratios,,180,1361,372,1079,alternate\n"
    "Vandiviere et al 1973,,risk-ratios,,8,2537,10,619,random\n"
    "TPT Madras 1980,,risk-ratios,,505,87886,499,87892,random\n"
    "Coetzee & Berjak 1968,,risk-ratios,,29,7470,45,7232,random\n"
    "Rosenthal et al 1961,,risk-ratios,,17,1699,65,1600,systematic\n"
    "Comstock et al 1974,,risk-ratios,,186,50448,141,27197,systematic\n"
    "Comstock & Webster 1969,,risk-ratios,,5,2493,3,2338,systematic\n"
    "Comstock et al 1976,,risk-ratios,,27,16886,29,17825,systematic\n"
    "Broken,first,risk-ratios,,x,1,2,3,systematic\n";

// names keeps the printed order, repeats included, which the map cannot show; values serves lookup
// by name.
struct Lines {
    std::vector<std::string> names;
    std::map<std::string, std::string> values;
};

// Splits at the first tab, so a value may hold further tabs. A line without a tab is reported but
// does not stop the parsing: tab + 1 then wraps to 0 and the whole line is stored under itself.
Lines Parse(const std::string& out) {
    Lines lines;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) {
        const auto tab = line.find('\t');
        EXPECT_NE(tab, std::string::npos) << line;
        lines.names.push_back(line.substr(0, tab));
        lines.values[line.substr(0, tab)] = line.substr(tab + 1);
    }
    return lines;
}

// A missing line is recorded as a failure and gives NaN, which is near no number, so the
// comparison at the caller fails too and the test goes on. Text that does not start with a number
// makes stod throw.
double Value(const Lines& lines, const std::string& name) {
    const auto it = lines.values.find(name);
    if (it == lines.values.end()) {
        ADD_FAILURE() << "no line " << name;
        return std::nan("");
    }
    return std::stod(it->second);
}

// Checks the names and their order first, then single values: counts as exact text, estimates
// within a tolerance.
TEST(PoolTest, TheAnalysisOfASheetAsNamedLines) {
    const std::string sheet = ScratchPath("bcg.csv");
    WriteFile(sheet, kBcg);
    const CalcRun run = RunCalc({"sheet", "--metric", "log-rr", "--pool", "--csv", sheet});
    EXPECT_EQ(run.status, 0);
    // The row that failed is named, with why; the rest are pooled.
    EXPECT_EQ(run.err, "excluded: Broken, first: a: 'x' is not a number.\n");
    const Lines lines = Parse(run.out);
    // The _exp lines at the end are the estimate and the limits of both intervals taken back from
    // logarithms to ratios.
    const std::vector<std::string> names = {
        "k",      "excluded",     "estimate",  "se",        "z",         "p",        "ci_lb", "ci_ub",
        "Q",      "Q_df",         "Q_p",       "tau2",      "tau2_lb",   "tau2_ub",  "tau",   "tau_lb",
        "tau_ub", "I2",           "I2_lb",     "I2_ub",     "H2",        "H2_lb",    "H2_ub", "pi_lb",
        "pi_ub",  "estimate_exp", "ci_lb_exp", "ci_ub_exp", "pi_lb_exp", "pi_ub_exp"};
    EXPECT_EQ(lines.names, names);
    EXPECT_EQ(lines.values.at("k"), "13");
    EXPECT_EQ(lines.values.at("excluded"), "1");
    // metafor's rma(yi, vi) of dat.bcg's log risk ratios.
    EXPECT_NEAR(Value(lines, "estimate"), -0.71453234215813966, 1e-9);
    // Depends on the default method, since no --method is given.
    EXPECT_NEAR(Value(lines, "tau2"), 0.31324325813679, 1e-9);
    // e to the power −0.7145 is about 0.489, the pooled risk ratio itself.
    EXPECT_NEAR(Value(lines, "estimate_exp"), std::exp(-0.71453234215813966), 1e-9);

    // Knapp-Hartung: t with its df in place of z; on a difference metric no ratios.
    const Lines knha =
        Parse(RunCalc({"sheet", "--pool", "--test", "knha", "--method", "dl", "--metric", "rd", "--csv", sheet}).out);
    // count is used for names that must be absent, since at would throw.
    EXPECT_EQ(knha.values.count("z"), 0u);
    // 13 pooled studies less one give 12 degrees of freedom; the excluded row does not count.
    EXPECT_EQ(knha.values.at("t_df"), "12");
    EXPECT_EQ(knha.values.count("estimate_exp"), 0u);
    ::unlink(sheet.c_str());
}

// With --by, each line of a subgroup carries its value as a prefix, such as random:k, while the
// comparison between the groups has plain names.
TEST(PoolTest, SubgroupsAndTheForestPlot) {
    const std::string sheet = ScratchPath("bcg_by.csv");
    const std::string figure = ScratchPath("forest.svg");
    WriteFile(sheet, kBcg);
    const CalcRun run =
        RunCalc({"sheet", "--metric", "log-rr", "--pool", "--by", "alloc", "--forest", figure, "--csv", sheet});
    EXPECT_EQ(run.status, 0) << run.err;
    const Lines lines = Parse(run.out);
    EXPECT_EQ(lines.values.at("random:k"), "7");
    // The broken row still has a readable alloc, so it is counted as excluded in its own group.
    EXPECT_EQ(lines.values.at("systematic:excluded"), "1");
    EXPECT_NEAR(Value(lines, "alternate:estimate"), -0.54079296184934578, 1e-9);
    EXPECT_NEAR(Value(lines, "Q_between"), 1.8614449461546356, 1e-8);
    // Three groups give 3 − 1 = 2 degrees of freedom.
    EXPECT_EQ(lines.values.at("Q_between_df"), "2");
    const std::string svg = ReadFile(figure);
    EXPECT_TRUE(svg.starts_with("<?xml")) << svg.substr(0, 80);
    EXPECT_NE(svg.find("<desc id=\"forest-desc\">Forest plot of 13 studies."), std::string::npos);
    // For 2 degrees of freedom the p value is exp(−Q/2): exp(−1.8614/2) is about 0.394, printed
    // without the leading zero.
    EXPECT_NE(svg.find("Test of subgroup differences: Q(2) = 1.86, p = .394"), std::string::npos);
    ::unlink(sheet.c_str());
    ::unlink(figure.c_str());
}

// The table checks the status and how the message begins; the two cases whose standard error opens
// with an excluded row are run again below to find the reason that follows.
TEST(PoolTest, RefusalsSayWhy) {
    const std::string sheet = ScratchPath("pool_refusals.csv");
    const std::string one = ScratchPath("pool_one.csv");
    // The folder is not created by the test, so the analysis can be computed but the figure has
    // nowhere to go.
    const std::string figure = ScratchPath("no_such_folder/forest.svg");
    WriteFile(sheet, kBcg);
    // A correlation of 2 lies outside −1 to 1, so B is excluded and one study is left, too few to
    // pool.
    WriteFile(one, "study,calculator,r,n\nA,correlation,0.3,50\nB,correlation,2,50\n");
    struct Case {
        const char* name;
        std::vector<std::string> args;
        int status;
        std::string out, errStart;
    };
    // Most rows are refused for their options. The single usable row exits with 1 and still prints
    // its two counts.
    const Case cases[] = {
        {"unknown method", {"sheet", "--pool", "--method", "hs", "--csv", sheet}, 2, "", "unknown --method 'hs'"},
        {"unknown test", {"sheet", "--pool", "--test", "t", "--csv", sheet}, 2, "", "unknown --test 't'"},
        {"options without --pool", {"sheet", "--method", "dl", "--csv", sheet}, 2, "", "--method, --test, --by"},
        {"with an export", {"sheet", "--pool", "--export", "metafor", "--csv", sheet}, 2, "", "--pool writes"},
        {"a missing column", {"sheet", "--pool", "--by", "region", "--csv", sheet}, 2, "", "--by 'region'"},
        {"one usable row", {"sheet", "--metric", "z", "--pool", "--csv", one}, 1, "k\t1\nexcluded\t1\n", "excluded: B"},
        {"a figure that cannot be written",
         {"sheet", "--metric", "log-rr", "--pool", "--forest", figure, "--csv", sheet},
         2,
         "",
         "excluded: Broken"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CalcRun run = RunCalc(c.args);
        EXPECT_EQ(run.status, c.status);
        // An empty out means that standard output is not checked for this case, not that it must
        // be empty.
        if (!c.out.empty()) {
            EXPECT_EQ(run.out, c.out);
        }
        EXPECT_TRUE(run.err.starts_with(c.errStart)) << run.err;
    }
    const CalcRun oneRow = RunCalc({"sheet", "--metric", "z", "--pool", "--csv", one});
    EXPECT_NE(oneRow.err.find("pooling needs at least two studies"), std::string::npos) << oneRow.err;
    const CalcRun unwritable = RunCalc({"sheet", "--metric", "log-rr", "--pool", "--forest", figure, "--csv", sheet});
    EXPECT_NE(unwritable.err.find("cannot write '" + figure + "'"), std::string::npos) << unwritable.err;
    EXPECT_TRUE(ReadFile(figure).empty());
    ::unlink(sheet.c_str());
    ::unlink(one.c_str());
}

}  // namespace
}  // namespace quillmark::cli_test
