// SPDX-License-Identifier: GPL-3.0-or-later
// The study sheet: rows against metafor and the cited formulas, signs through
// every route, conversions that return, rows of every form side by side, the
// messages of bad rows, the p check and the bytes the writers write.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "numtext/double_text.h"
#include "sheet/csv.h"
#include "sheet/sheet_forms.h"
#include "sheet/sheet_row.h"
#include "sheet/sheet_writers.h"
#include "standard/distributions.h"

namespace quillmark {
namespace {

// Runs rows of a study sheet through ComputeSheetRow and checks the effect, its variance, the
// route, the flags and the error text, then the CSV reader and writers around it. Most tests write
// a row as short text, which Parse splits into cells and Compute places on a one-row sheet with
// just those columns. Golden rows supply expected numbers, while other tests compare two
// computations with each other, such as plus against minus or mixed sheet against lone row. The
// writer tests send their bytes back through ReadAll or compare them whole.
struct SheetGolden {
    const char* name;
    // Both names must be ones that ParseMetric and ParseOrMethod know, because the golden test
    // uses the parsed values directly.
    const char* metric;
    const char* orMethod;
    // Written in the form Parse splits, with calculator as the first cell and any mode as the
    // second; the mixed-sheet test looks for them at these positions.
    const char* cells;
    double yi, vi;
};
#include "golden/sheet_goldens.inc"

using Cells = std::vector<std::pair<std::string, std::string>>;

// "calculator=t-test;t=2.1" -> {{"calculator", "t-test"}, {"t", "2.1"}}
Cells Parse(std::string_view text) {
    Cells cells;
    while (!text.empty()) {
        // The last pair has no semicolon after it, so find gives npos and the minimum turns that
        // into the end of the text.
        const std::size_t end = std::min(text.find(';'), text.size());
        const std::string_view pair = text.substr(0, end);
        // The first equals sign splits the pair, so a later one would stay in the value. A pair
        // such as "n2=" gives an empty text, which is how a test writes an empty cell in a column
        // that exists.
        const std::size_t equals = pair.find('=');
        cells.emplace_back(pair.substr(0, equals), pair.substr(equals + 1));
        // The step goes one past the semicolon. After the last pair that would be beyond the end,
        // and remove_prefix must not be given more than the size, hence the minimum.
        text.remove_prefix(std::min(end + 1, text.size()));
    }
    return cells;
}

// One row on a sheet of its own columns.
SheetResult Compute(const Cells& cells, Metric metric = Metric::Smd, OrMethod method = OrMethod::Logit) {
    // A study column comes first because a header without one is a problem of its own; its text
    // "S" has no part in the numbers.
    std::vector<std::string> names{"study"};
    std::vector<std::string> texts{"S"};
    for (const auto& [name, text] : cells) {
        names.push_back(name);
        texts.push_back(text);
    }
    const SheetHeader header(names);
    const SheetCells row(texts.begin(), texts.end());
    return ComputeSheetRow(header, row, {metric, method});
}

// Takes the row as text and leaves the OR method at Logit.
SheetResult Compute(std::string_view cells, Metric metric = Metric::Smd) { return Compute(Parse(cells), metric); }

Cells WithSign(Cells cells, const std::string& sign) {
    // An old sign cell goes first, since a second one would give the header two columns named
    // sign.
    std::erase_if(cells, [](const auto& cell) { return cell.first == "sign"; });
    cells.emplace_back("sign", sign);
    return cells;
}

bool Near(double actual, double expected) {
    // The tolerance is relative, with a floor that takes over once the expected value is below
    // 0.001 in size. For 0.65 it is 6.5e-10, for 0 it is 1e-12. A NaN on either side compares
    // false and so counts as not near.
    return std::abs(actual - expected) <= std::max(1e-12, 1e-9 * std::abs(expected));
}

TEST(SheetTest, RowsAgreeWithMetaforAndTheCitedFormulas) {
    for (const SheetGolden& golden : kSheetGoldens) {
        SCOPED_TRACE(golden.name);
        const Metric metric = *ParseMetric(golden.metric);
        const SheetResult result = Compute(Parse(golden.cells), metric, *ParseOrMethod(golden.orMethod));
        // A failed row holds NaN and no route, so the comparisons below would add nothing to its
        // error text.
        ASSERT_TRUE(result.Ok()) << result.error;
        EXPECT_TRUE(Near(result.yi, golden.yi)) << ShortestDoubleText(result.yi) << " vs " << golden.yi;
        EXPECT_TRUE(Near(result.vi, golden.vi)) << ShortestDoubleText(result.vi) << " vs " << golden.vi;
        EXPECT_EQ(result.measure, MeasureName(metric));
        // Exact equality is meant here and for the bound: both follow from yi and vi by the same
        // double operations as on the right-hand side, so they need no tolerance.
        EXPECT_EQ(result.sei, std::sqrt(result.vi));
        EXPECT_EQ(result.ciLower, result.yi - NormalQuantile975() * result.sei);
    }
}

// One study in every directional form: "-" gives -yi on every metric it has.
TEST(SheetTest, MinusSignFlipsEveryFormOnEveryMetric) {
    // None of these rows has a sign cell, so that WithSign supplies it for both runs. They include
    // forms whose statistic has a direction of its own, such as t or r, and forms that have none,
    // such as F, chi-square, U and p.
    const char* rows[] = {
        "calculator=two-groups;mode=equal;m1=10;s1=2;m2=12;s2=2;n=40",
        "calculator=two-groups;mode=different;m1=10;s1=2;m2=12;s2=2;n1=20;n2=20",
        "calculator=t-test;mode=independent;t=2.1;n1=20;n2=22",
        "calculator=t-test;mode=dependent;t=2.5;n1=30;r=0.6",
        "calculator=anova-two-groups;F=4;n1=20;n2=20",
        "calculator=repeated-measures;m1=10;m2=12;s1=2;s2=2.2;r=0.5;n=20",
        "calculator=pre-post-control;mIPre=20.1;mIPost=24.5;mCPre=20.4;mCPost=21.9;sIPre=4.1;sCPre=3.8;"
        "nIPre=25;nIPost=25;nCPre=22;nCPost=22;r=0.7",
        "calculator=chi-square-z;mode=2x2;chi2=6.9;n=120",
        "calculator=chi-square-z;mode=z;z=2.5;n=50",
        "calculator=beta-weight;beta=0.2;n=80",
        "calculator=non-parametric;mode=mann-whitney;U=120;n1=20;n2=24",
        "calculator=risk-ratios;a=12;b=38;c=5;d=45",
        "calculator=correlation;r=0.3;n=50",
        "calculator=estimate;es=0.4;lower=0.1;upper=0.7;scale=smd",
        "calculator=estimate;es=1.5;lower=1.1;upper=2.05;scale=or",
        "calculator=p-value;p=0.03;n1=20;n2=20",
        "calculator=mean-se;m1=10;m2=12;n1=20;n2=25;se1=0.45;se2=0.4",
        "calculator=ratio-ci;kind=rr;ratio=0.8;lower=0.65;upper=0.98",
    };
    for (const char* row : rows) {
        for (const Metric metric : Metrics()) {
            SCOPED_TRACE(std::string(row) + " on " + std::string(MetricName(metric)));
            const SheetResult plus = Compute(WithSign(Parse(row), "+"), metric);
            const SheetResult minus = Compute(WithSign(Parse(row), "-"), metric);
            // Checked before the skip, so that a metric reachable with one sign and refused with
            // the other fails the test. A t-test row on log-rr, for example, must be refused both
            // times.
            EXPECT_EQ(plus.Ok(), minus.Ok());
            if (!plus.Ok()) continue;  // no route to this metric
            // With an effect of 0 the next check would hold even if the sign were ignored, because
            // 0 equals -0.
            EXPECT_NE(plus.yi, 0);
            // Compared without tolerance: the sign may change nothing but the direction, so the
            // size of yi and the whole of vi must agree to the last bit.
            EXPECT_EQ(minus.yi, -plus.yi);
            EXPECT_EQ(minus.vi, plus.vi);
        }
    }
}

// d -> log OR -> d and d -> r -> d, each leg a row of its own with the
// previous leg's value and SE typed as text.
TEST(SheetTest, ConversionsReturnTheirStart) {
    const std::string start = "calculator=estimate;es=0.65;se=0.21;scale=smd";
    // Each metric is paired with the scale name under which its value is typed back in. The log OR
    // returns as log-or, since an SE is refused for a ratio on its own scale.
    for (const auto& [metric, scale] : {std::pair{Metric::LogOr, "log-or"}, std::pair{Metric::R, "r"}}) {
        for (const OrMethod method : OrMethods()) {
            SCOPED_TRACE(std::string(scale) + " " + std::string(OrMethodName(method)));
            const SheetResult there = Compute(Parse(start), metric, method);
            ASSERT_TRUE(there.Ok()) << there.error;
            // The shortest text that reads back to the same double loses nothing between the two
            // legs. With fewer digits the rounding of the text could exceed the tolerance of Near.
            const std::string back = "calculator=estimate;es=" + ShortestDoubleText(there.yi) +
                                     ";se=" + ShortestDoubleText(there.sei) + ";scale=" + scale;
            // The way back must use the same OR method as the way there, as the methods scale d
            // and log OR differently.
            const SheetResult home = Compute(Parse(back), Metric::Smd, method);
            ASSERT_TRUE(home.Ok()) << home.error;
            EXPECT_TRUE(Near(home.yi, 0.65)) << home.yi;
            // The start gives an SE, so the variance to come back to is its square, 0.0441.
            EXPECT_TRUE(Near(home.vi, 0.21 * 0.21)) << home.vi;
            // The route is checked as well as the numbers, so that the value is known to have
            // passed through the inverse conversion.
            EXPECT_NE(home.route.find(metric == Metric::R ? "r_to_d" : "logor_to_d"), std::string::npos);
            EXPECT_TRUE(home.flags.Has(SheetFlag::Converted));
        }
    }
}

// Every form on one sheet, every column another form reads filled with junk:
// each row computes as it does alone.
TEST(SheetTest, AMixedSheetComputesEachRowAsAlone) {
    std::vector<Cells> rows;
    for (const SheetGolden& golden : kSheetGoldens) rows.push_back(Parse(golden.cells));
    for (const char* extra : {"calculator=chi-square-z;mode=2x2;chi2=6.9;n=120;sign=-",
                              "calculator=chi-square-z;mode=z;z=2.5;n=50;p_reported=.01",
                              "calculator=beta-weight;beta=-0.2;n=80;note=a note",
                              "calculator=estimate;es=1.5;lower=1.1;upper=2.05;scale=or"})
        rows.push_back(Parse(extra));
    // The header is the union of all the rows' columns in order of first appearance, each name
    // once, with study at index 0.
    std::vector<std::string> names{"study"};
    for (const Cells& row : rows)
        for (const auto& cell : row)
            if (std::find(names.begin(), names.end(), cell.first) == names.end()) names.push_back(cell.first);
    const SheetHeader header(names);
    for (const Cells& row : rows) {
        const std::string form = row[0].second + (row.size() > 1 && row[1].first == "mode" ? " " + row[1].second : "");
        SCOPED_TRACE(form);
        // Every cell starts as junk, which is not a number. If a form read a column that belongs
        // to another form, its row would fail or differ from the row computed alone.
        std::vector<std::string> texts(names.size(), "junk");
        texts[0] = "S";
        // These columns cannot hold junk in a row that leaves them out: a form without modes
        // refuses any mode, and a sign other than + or - is an error even where the sign is
        // optional.
        for (std::size_t column = 1; column < names.size(); ++column)
            if (names[column] == "sign" || names[column] == "mode" || names[column] == "p_reported") texts[column] = "";
        for (const auto& [name, text] : row) texts[std::find(names.begin(), names.end(), name) - names.begin()] = text;
        // The row's own form's columns it was not given stay empty.
        const SheetForm* entry =
            FindSheetForm(row[0].second, header.Cell(SheetCells(texts.begin(), texts.end()), "mode"));
        // The form is looked up by calculator and mode, so the mode cell must have its final text
        // by now.
        ASSERT_NE(entry, nullptr);
        // An estimate with lower and upper, for instance, has no se of its own. Junk left there
        // would be an input of the form itself and not a foreign column. Cells the row did give
        // are no longer junk and stay as they are.
        for (const SheetInput& input : entry->inputs)
            if (const auto column = header.Column(input.name); column && texts[*column] == "junk") texts[*column] = "";
        for (const Metric metric : Metrics()) {
            const SheetResult mixed = ComputeSheetRow(header, SheetCells(texts.begin(), texts.end()), {metric});
            const SheetResult alone = Compute(row, metric);
            // Where a metric has no route, both runs must fail with the same words. The numbers
            // are then skipped, because a failed row holds NaN and NaN is not equal to itself.
            EXPECT_EQ(mixed.error, alone.error);
            if (!alone.Ok()) continue;
            // Exact equality, since the same texts must take the same path whatever else is on the
            // sheet.
            EXPECT_EQ(mixed.yi, alone.yi);
            EXPECT_EQ(mixed.vi, alone.vi);
            EXPECT_EQ(mixed.route, alone.route);
        }
    }
}

TEST(SheetTest, BadRowsSayWhatIsWrong) {
    struct Case {
        const char* name;
        const char* cells;
        Metric metric;
        const char* error;
    };
    // The texts are compared whole, so a change of wording in the library must be made here too.
    // Compute makes columns from the cells given: "n2=" tests an empty cell, while leaving n2 out
    // tests a missing column, and the two have different messages. The control byte must come out
    // as visible characters, because the raw sequence would act on a terminal. U of 400 with 20
    // and 20 gives 400/400 = 1, the excluded end of the range.
    const Case cases[] = {
        {"unknown form", "calculator=anova;F=4", Metric::Smd, "unknown calculator or form 'anova'."},
        {"no calculator", "calculator=;F=4", Metric::Smd, "calculator is empty: name a calculator or a sheet form."},
        {"unknown mode", "calculator=two-groups;mode=paired", Metric::Smd,
         "unknown mode 'paired' of two-groups (modes: equal, different)."},
        {"mode missing", "calculator=two-groups;mode=", Metric::Smd,
         "two-groups needs a mode (modes: equal, different)."},
        {"mode not taken", "calculator=anova-two-groups;mode=x;F=4;n1=20;n2=20;sign=+", Metric::Smd,
         "anova-two-groups has no modes; leave mode empty."},
        {"no common metric", "calculator=non-parametric;mode=kruskal-wallis;H=5;n=30;k=3", Metric::Smd,
         "non-parametric kruskal-wallis has no common metric: H is an effect across several groups, not the "
         "contrast of two."},
        {"missing input", "calculator=t-test;mode=independent;t=2;n1=20;n2=", Metric::Smd,
         "missing input: n2 is empty; t-test independent needs t, n1, n2."},
        {"missing column", "calculator=t-test;mode=independent;t=2;n1=20", Metric::Smd,
         "missing input: n2 is not a column of the sheet; t-test independent needs t, n1, n2."},
        {"missing sign", "calculator=anova-two-groups;F=4;n1=20;n2=20", Metric::Smd,
         "sign needed: an F has no direction; give + or - in the sign column."},
        {"missing sign of U", "calculator=non-parametric;mode=mann-whitney;U=120;n1=20;n2=24", Metric::Smd,
         "sign needed: min(U) of a Mann-Whitney test has no direction; give + or - in the sign column."},
        {"bad sign", "calculator=correlation;r=0.3;n=50;sign=neg", Metric::Smd, "sign: 'neg' is neither + nor -."},
        {"not a number", "calculator=two-groups;mode=different;m1=10;s1=2,5;m2=12;s2=2;n1=20;n2=20", Metric::Smd,
         "s1: '2,5' is not a number."},
        {"control byte shown escaped", "calculator=correlation;r=0.3\x1b[2J;n=50", Metric::Smd,
         "r: '0.3\\x1B[2J' is not a number."},
        {"group size 0", "calculator=t-test;mode=independent;t=2;n1=0;n2=20", Metric::Smd,
         "n1: a sample size must be a whole number of at least 1, not 0."},
        {"group size not whole", "calculator=t-test;mode=independent;t=2;n1=10.5;n2=20", Metric::Smd,
         "n1: a sample size must be a whole number of at least 1, not 10.5."},
        {"n1 + n2 below 4", "calculator=t-test;mode=independent;t=2;n1=1;n2=2", Metric::Smd,
         "n1 + n2 must be at least 4 for a variance, not 3."},
        {"correlation n below 4", "calculator=correlation;r=0.3;n=3", Metric::Smd,
         "n: a correlation needs n of at least 4, not 3."},
        {"r of 1", "calculator=correlation;r=1;n=30", Metric::Smd, "r = 1 does not lie between -1 and 1."},
        {"SD of 0", "calculator=two-groups;mode=different;m1=10;s1=0;m2=12;s2=2;n1=20;n2=20", Metric::Smd,
         "s1 must be above 0, not 0."},
        {"lower above upper", "calculator=ratio-ci;kind=or;ratio=2;lower=3;upper=1", Metric::LogOr,
         "lower (3) lies above upper (1)."},
        {"ratio outside", "calculator=ratio-ci;kind=or;ratio=4;lower=1.2;upper=3.4", Metric::LogOr,
         "ratio (4) lies outside its interval 1.2 to 3.4."},
        {"bound of 0", "calculator=ratio-ci;kind=or;ratio=2;lower=0;upper=3.4", Metric::LogOr,
         "lower: a ratio and its bounds must be above 0, not 0."},
        {"kind", "calculator=ratio-ci;kind=hr;ratio=2;lower=1;upper=3", Metric::LogOr,
         "kind: 'hr' is neither or nor rr."},
        {"p of 0", "calculator=p-value;p=0;n1=20;n2=20;sign=+", Metric::Smd, "p must lie above 0 and below 1, not 0."},
        {"p of 1", "calculator=p-value;p=1;n1=20;n2=20;sign=+", Metric::Smd, "p must lie above 0 and below 1, not 1."},
        {"U of n1 n2", "calculator=non-parametric;mode=mann-whitney;U=400;n1=20;n2=20;sign=+", Metric::Smd,
         "U/(n1·n2) = 1 must lie between 0 and 1 exclusive: d would be infinite."},
        {"β beyond 0.5", "calculator=beta-weight;beta=0.6;n=80", Metric::Smd,
         "beta: r from β holds only from -0.5 to 0.5, not 0.6."},
        {"no route to RR", "calculator=t-test;mode=independent;t=2;n1=20;n2=20", Metric::LogRr,
         "no route from d to log-rr: a baseline risk would be needed."},
        {"no route from RD", "calculator=estimate;es=0.1;se=0.05;scale=rd", Metric::Smd,
         "no route from a risk difference to smd: a baseline risk would be needed."},
        {"mean-se without spread", "calculator=mean-se;m1=10;m2=12;n1=20;n2=25", Metric::Smd,
         "missing input: mean-se needs se1 and se2, or lower1, upper1, lower2 and upper2."},
        {"estimate without SE", "calculator=estimate;es=0.3;scale=smd", Metric::Smd,
         "missing input: estimate needs se, or lower and upper."},
        {"estimate ratio with SE", "calculator=estimate;es=1.5;se=0.2;scale=or", Metric::LogOr,
         "an SE of a ratio on its own scale is no SE of its log: give lower and upper, or the log ratio with scale "
         "log-or or log-rr."},
        {"empty table group", "calculator=risk-ratios;a=0;b=0;c=3;d=7", Metric::LogOr,
         "the treatment group is empty: a + b = 0."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SheetResult result = Compute(c.cells, c.metric);
        EXPECT_EQ(result.error, c.error);
        // A refused row must not leave half a result: both numbers are NaN and the route is empty,
        // so an error cannot be taken for an estimate.
        EXPECT_TRUE(std::isnan(result.yi) && std::isnan(result.vi));
        EXPECT_TRUE(result.route.empty());
    }
}

TEST(SheetTest, FlagsTellHowAValueCame) {
    struct Case {
        const char* cells;
        Metric metric;
        const char* flags;
    };
    // The flags are joined by semicolons in a fixed order, and an empty text means none. In the
    // asymmetric row ln 2 - ln 1.5 = 0.29 lies below and 0.53 above, too far apart for rounding.
    // In the last row df is 15 + 15 - 2 = 28 and t = 2.20 gives p = .036, which does not fit the
    // reported .06.
    const Case cases[] = {
        {"calculator=risk-ratios;a=0;b=20;c=4;d=16", Metric::LogOr, "cc"},
        {"calculator=risk-ratios;a=12;b=38;c=5;d=45", Metric::R, "converted"},
        {"calculator=correlation;r=0.3;n=50", Metric::Smd, "converted;a_assumed"},
        {"calculator=correlation;r=0.3;n=50", Metric::Z, ""},
        {"calculator=chi-square-z;mode=2x2;chi2=6.9;n=120;sign=+", Metric::R, "approximate"},
        {"calculator=pre-post-control;mIPre=20;mIPost=24;mCPre=20;mCPost=21;sIPre=4;sCPre=3.8;nIPre=25;"
         "nIPost=23;nCPre=22;nCPost=22;r=0.7",
         Metric::Smd, "ns_differ"},
        {"calculator=p-value;p=0.03;n1=20;n2=20;sign=+", Metric::LogOr, "converted;derived"},
        // ln 2 - ln 1.2 = 0.51 below, ln 3.4 - ln 2 = 0.53 above: within the rounding of 1.2 and 3.4.
        {"calculator=ratio-ci;kind=or;ratio=2.0;lower=1.2;upper=3.4", Metric::LogOr, ""},
        {"calculator=ratio-ci;kind=or;ratio=2.0;lower=1.5;upper=3.4", Metric::LogOr, "asymmetric"},
        {"calculator=t-test;mode=independent;t=2.20;n1=15;n2=15;p_reported=.06", Metric::Smd, "p_mismatch"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cells);
        const SheetResult result = Compute(c.cells, c.metric);
        ASSERT_TRUE(result.Ok()) << result.error;
        EXPECT_EQ(FlagsText(result.flags), c.flags);
    }
}

// Cases of the kinds statcheck's papers show (Nuijten et al. 2016; Epskamp &
// Nuijten 2016), checked against R's pt, pf, pchisq and pnorm.
TEST(SheetTest, ReportedPIsCheckedAsStatcheckDoes) {
    struct Case {
        const char* name;
        TestStatistic kind;
        // Kept as text because the decimals count: "2.20" stands for 2.195 to 2.205, but "2.0" for
        // 1.95 to 2.05, which allows a wider range of p.
        const char* statistic;
        // For F this is the second df, the first being 1; for z it is unused and given as 0.
        double df;
        const char* reported;
        bool mismatch;
    };
    // A reported p is a mismatch when no statistic within the rounding fits it at the decimals it
    // was written with. For t(28) = 2.20, p runs from .0358 to .0366: at two decimals that is .04
    // and agrees, at three it is .036 or .037, so .035 does not. With "<" or ">" some p in the
    // range must lie on the stated side.
    const Case cases[] = {
        {"t(100) = 1, p < 0.001: p is .32", TestStatistic::T, "1", 100, "< 0.001", true},
        {"t(28) = 2.20, p = .06: p is .036", TestStatistic::T, "2.20", 28, "= .06", true},
        {"t(28) = 2.20, p = .036", TestStatistic::T, "2.20", 28, ".036", false},
        {"t(28) = 2.20, p = .04 at two decimals", TestStatistic::T, "2.20", 28, "p = .04", false},
        {"t(28) = 2.20, p = .035: .0358 to .0366 at three decimals", TestStatistic::T, "2.20", 28, "0.035", true},
        {"t(28) = 2.0, p = .05: .0498 at t = 2.05", TestStatistic::T, "2.0", 28, ".05", false},
        {"t(28) = 2.0, p = .049 at three decimals", TestStatistic::T, "2.0", 28, ".049", true},
        {"t(60) = 2.00, p > .05: .0506 at t = 1.995", TestStatistic::T, "2.00", 60, "> .05", false},
        {"t(40) = 2.04, p > .05: at most .0485", TestStatistic::T, "2.04", 40, "> .05", true},
        {"chi2(1) = 6.90, p < .01", TestStatistic::ChiSquare, "6.90", 1, "< .01", false},
        {"chi2(1) = 6.90, p < .005", TestStatistic::ChiSquare, "6.90", 1, "<.005", true},
        {"F(1, 38) = 4.12, p = .049", TestStatistic::F, "4.12", 38, ".049", false},
        {"F(1, 38) = 4.12, p = .04", TestStatistic::F, "4.12", 38, ".04", true},
        {"z = 1.96, p = .05", TestStatistic::Z, "1.96", 0, "p=.05", false},
        {"z = -1.96, p = .05: the sign does not count", TestStatistic::Z, "-1.96", 0, ".05", false},
        {"p as words: nothing to check", TestStatistic::T, "2.20", 28, "n.s.", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PReportedMismatch(c.kind, c.statistic, c.df, c.reported), c.mismatch);
    }
    // R: 2*pt(-2.2, 28), pf(4.12, 1, 38, lower = FALSE), pchisq(6.9, 1, lower = FALSE), 2*pnorm(-1.96).
    EXPECT_TRUE(Near(TwoSidedP(TestStatistic::T, 2.2, 28), 0.03622548477883783));
    // An F with one numerator df is the square of a t, so its upper tail already holds both
    // directions and must not be doubled. The same goes for chi-square with 1 df, the square of a
    // z.
    EXPECT_TRUE(Near(TwoSidedP(TestStatistic::F, 4.12, 38), 0.049423691593739424));
    EXPECT_TRUE(Near(TwoSidedP(TestStatistic::ChiSquare, 6.9, 1), 0.0086195749606017107));
    EXPECT_TRUE(Near(TwoSidedP(TestStatistic::Z, 1.96, 0), 0.049995790296440856));
}

TEST(SheetTest, NoCommonMetricReasonsForTheWindow) {
    // An empty reason means that the calculator does have a common metric.
    EXPECT_EQ(NoCommonMetricReason("two-groups", "equal"), "");
    EXPECT_EQ(NoCommonMetricReason("two-correlations", ""),
              "two-correlations has no common metric: a difference between two correlations is not one study's effect");
    for (const char* calculator : {"anova-groups-i", "anova-groups-ii"})
        EXPECT_NE(NoCommonMetricReason(calculator, "").find("has no common metric"), std::string::npos) << calculator;
    // Here the phrase is enough; the full wording is pinned by the two-correlations case above,
    // which ends without the full stop that a sheet row's error has.
    EXPECT_NE(NoCommonMetricReason("chi-square-z", "rxc").find("has no common metric"), std::string::npos);
}

std::vector<std::vector<std::string>> ReadAll(const std::string& bytes) {
    // A temporary file is opened in binary mode, so CR LF and bare LF reach the reader unchanged
    // on every platform.
    std::FILE* file = std::tmpfile();
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    // Moves to the start, and C also requires a reposition between writing to a stream and reading
    // from it.
    std::rewind(file);
    CsvReader reader(file);
    std::vector<std::vector<std::string>> records;
    // The loop ends at any status other than Record, an error included. Callers therefore check
    // the number of records, which would come out short.
    while (reader.Next() == CsvReader::Status::Record) {
        records.emplace_back();
        // Each field is copied into a string of its own before the next call of Next.
        for (std::size_t i = 0; i < reader.FieldCount(); ++i) records.back().emplace_back(reader.Field(i));
    }
    std::fclose(file);
    return records;
}

TEST(SheetTest, ASheetFileComesBackByteForByte) {
    const SheetHeader header({"study", "calculator", "note", "r", "n"});
    // The rows cover what CSV must quote or keep: a comma, doubled quotes, line breaks of both
    // kinds inside a field, a leading space, letters beyond ASCII and a row shorter than the
    // header.
    const std::vector<std::vector<std::string>> rows = {
        {"Ames, 2019", "correlation", "said \"large\"", "0.3", "50"},
        {"Berg\n2021", "correlation", "", " 0.1", "40"},
        {"Çelik", "correlation", "α,β;\r\n", "-0.2", "33"},
        {"short row", "estimate"},
    };
    const SheetFileWriter writer(header);
    std::string written;
    writer.WriteHeader(written);
    for (const auto& row : rows) writer.WriteRow(written, SheetCells(row.begin(), row.end()));
    // The header is 25 characters and CR LF makes 27; the 28th is the quote that opens "Ames,
    // 2019", needed because of its comma.
    EXPECT_EQ(written.substr(0, 28), "study,calculator,note,r,n\r\n\"");

    const auto records = ReadAll(written);
    // One record more than the rows, for the header. A line break inside a quoted field must not
    // start a new record.
    ASSERT_EQ(records.size(), rows.size() + 1);
    std::string again;
    const SheetHeader readHeader(records[0]);
    const SheetFileWriter rewriter(readHeader);
    rewriter.WriteHeader(again);
    for (std::size_t i = 1; i < records.size(); ++i) {
        std::vector<std::string> expected = rows[i - 1];
        // The writer fills a short row up to the header's width, so "short row" comes back with
        // five fields, the last three empty.
        expected.resize(header.Width());
        EXPECT_EQ(records[i], expected);
        rewriter.WriteRow(again, SheetCells(records[i].begin(), records[i].end()));
    }
    // Writing what was read must give the same bytes, so quoting depends on the content alone.
    EXPECT_EQ(again, written);
}

TEST(SheetTest, OutputAndExportsWriteTheirColumns) {
    const SheetHeader header({"study", "outcome", "calculator", "mode", "t", "n1", "n2", "p_reported", "country"});
    const std::vector<std::string> texts = {"A", "anxiety", "t-test", "independent", "2.1", "20", "22", ".04", "NZ"};
    const SheetCells cells(texts.begin(), texts.end());
    // On r the value needs no gamma function or logarithm, so its digits are
    // the same from every library.
    const SheetResult result = ComputeSheetRow(header, cells, {Metric::R});
    ASSERT_TRUE(result.Ok()) << result.error;

    // The arguments after the header are the prefix of the added names, the line ending and the
    // decimal separator.
    const SheetOutputWriter output(header, "x_", "\n", ",");
    EXPECT_EQ(output.Clash(), "");
    std::string text;
    output.WriteHeader(text);
    output.WriteRow(text, cells, result);
    const auto records = ReadAll(text);
    ASSERT_EQ(records.size(), 2u);
    // The sheet's own nine columns come first and unchanged; the added ones start at index 9.
    const std::vector<std::string> added(records[0].begin() + 9, records[0].end());
    EXPECT_EQ(added, (std::vector<std::string>{"x_yi", "x_vi", "x_sei", "x_ci_lb", "x_ci_ub", "x_measure", "x_route",
                                               "x_flags", "x_p_recomputed", "x_error"}));
    // The value can be followed by hand: r = t / sqrt(t² + n1 + n2) = 2.1 / sqrt(4.41 + 42) =
    // 0.30826.
    EXPECT_EQ(records[1][9], "0,3082573996425539");  // quoted in the file, since it holds the separator
    EXPECT_EQ(records[1][15], "smd.t>d_to_r");
    // The df are 20 + 22 - 2 = 40. Just the leading digits are compared, as the last ones of a t
    // distribution may differ between math libraries.
    EXPECT_TRUE(records[1][17].starts_with("0,04208201897650")) << records[1][17];  // R: 2*pt(-2.1, 40)
    EXPECT_EQ(records[1][18], "");

    std::string metafor;
    const SheetExportWriter forMetafor(header, SheetExport::Metafor);
    forMetafor.WriteHeader(metafor);
    forMetafor.WriteRow(metafor, cells, result);
    // Of the sheet's columns, study, outcome and country are passed on, while calculator, mode, t,
    // n1, n2 and p_reported are left out. Numbers keep the decimal point here.
    EXPECT_EQ(metafor,
              "study,outcome,yi,vi,measure,country\r\nA,anxiety,0.3082573996425539,0.01857316769932376,COR,NZ\r\n");

    std::string revman;
    const SheetExportWriter forRevMan(header, SheetExport::RevMan);
    forRevMan.WriteHeader(revman);
    // A failed row keeps its line with the study name and empty numbers, so the export still has
    // one line for each study.
    forRevMan.WriteRow(revman, cells, FailedSheetRow("x"));
    EXPECT_EQ(revman, "Study,Estimate,SE\r\nA,,\r\n");

    // Without a prefix the added names yi and error meet columns of the sheet. Clash names both in
    // one message, in the order shown.
    const SheetHeader clashing({"study", "calculator", "yi", "error"});
    EXPECT_EQ(SheetOutputWriter(clashing).Clash(),
              "the header already has the columns yi, error that the sheet adds; --prefix TEXT puts TEXT before "
              "the added names");
}

TEST(SheetTest, HeaderProblems) {
    EXPECT_EQ(SheetHeader({"study", "m1"}).Problem(),
              "the header has no column calculator (a sheet names each row's calculator or form)");
    EXPECT_EQ(SheetHeader({"calculator", "m1"}).Problem(),
              "the header has no column study (a sheet names each row's study)");
    // The space before the second m1 does not make it another name: names are compared without it.
    EXPECT_EQ(SheetHeader({"study", "calculator", "m1", " m1"}).Problem(),
              "the header names the column m1 more than once");
    // A repeated name is no problem when no form reads that column, so a sheet may carry such
    // extras.
    EXPECT_EQ(SheetHeader({"study", "calculator", "extra", "extra"}).Problem(), "");
}

}  // namespace
}  // namespace quillmark
