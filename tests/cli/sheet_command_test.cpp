// SPDX-License-Identifier: GPL-3.0-or-later
// quillmark-calc sheet through the real binary: every row keeps its line and
// place whatever fails, the exports, and the sheets and options it refuses.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/calc_process.h"

namespace quillmark::cli_test {
namespace {

// Each test starts the command line program with a small CSV sheet and checks its exit status,
// error text and output. The first two tests share kSheet, one through standard input and one
// through a scratch file; the third gives each refused case its own input. Lines cuts the output
// only at line feeds, so the tests can address a sheet's line by its index. A blank line stays as
// an empty string, a carriage return stays at the end of its line, and a final line feed adds
// nothing: "a\n\nb\n" gives "a", "" and "b".
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = text.find('\n', at);
        lines.push_back(text.substr(at, end - at));
        at = end == std::string::npos ? text.size() : end + 1;
    }
    return lines;
}

// Eleven columns, then eight lines that each take a different path: Ames, Cole and Fox compute,
// Berg, Dunn, Egan and the short row fail for different reasons, and one line is blank. The tests
// pick lines by position, so a row put in the middle shifts the indices after it.
const std::string kSheet =
    "study,calculator,mode,sign,t,n1,n2,r,n,F,note\n"
    "Ames 2019,t-test,independent,,2.1,20,22,,,,first\n"
    "Berg 2020,anova-two-groups,,,,20,20,,,4,no sign\n"
    "\"Cole, 2021\",correlation,,-,,,,0.3,50,,\n"
    "Dunn 2021,two-correlations,,,,,,,,,\n"
    "\n"
    "Egan 2022,t-test,independent,,abc,20,22,,,,\n"
    "short,t-test\n"
    "Fox 2023,anova-two-groups,,+,,20,20,,,4,\"with \"\"quotes\"\"\"\n";

TEST(SheetCommandTest, EveryRowKeepsItsLineAndPlace) {
    const CalcRun run = RunCalcWithInput({"sheet", "--csv", "-"}, kSheet);
    // A row that fails puts its message in its own error column, so the run still ends with status
    // 0 and writes nothing to standard error.
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    const std::vector<std::string> lines = Lines(run.out);
    // The header and eight lines, the blank one included. A shorter output must stop the test
    // here, before the indexing below.
    ASSERT_EQ(lines.size(), 9u);
    EXPECT_EQ(lines[0],
              "study,calculator,mode,sign,t,n1,n2,r,n,F,note,yi,vi,sei,ci_lb,ci_ub,measure,route,flags,error");
    // J's gamma ratio may round its last digit otherwise on another library.
    EXPECT_TRUE(lines[1].starts_with("Ames 2019,t-test,independent,,2.1,20,22,,,,first,0.63655550067561")) << lines[1];
    EXPECT_TRUE(lines[1].ends_with(",SMD,smd.t,,")) << lines[1];
    EXPECT_EQ(lines[2],
              "Berg 2020,anova-two-groups,,,,20,20,,,4,no sign,,,,,,,,,"
              "sign needed: an F has no direction; give + or - in the sign column.");
    // The name holds a comma, so it must come back quoted. The minus comes from the sign column,
    // as r itself is given as 0.3: 2 · 0.3 / √(1 - 0.09) is about 0.629.
    EXPECT_TRUE(lines[3].starts_with("\"Cole, 2021\",correlation,,-,,,,0.3,50,,,-0.628970902033151,")) << lines[3];
    EXPECT_TRUE(
        lines[4].ends_with("two-correlations has no common metric: a difference between two correlations is "
                           "not one study's effect."));
    EXPECT_EQ(lines[5], "");
    EXPECT_TRUE(lines[6].ends_with(",t: 'abc' is not a number.")) << lines[6];
    // The missing fields are filled with empty ones up to the header's width, so the message still
    // lands under error.
    EXPECT_EQ(lines[7], "short,t-test,,,,,,,,,,,,,,,,,,the row has 2 fields where the header has 11.");
    // F = 4 with 20 and 20 gives √(4 · (1/20 + 1/20)), about 0.632, which the small-sample factor
    // of about 0.980 brings to 0.6199.
    EXPECT_TRUE(lines[8].starts_with("Fox 2023,anova-two-groups,,+,,20,20,,,4,\"with \"\"quotes\"\"\",0.6198762458314"))
        << lines[8];
}

TEST(SheetCommandTest, ExportsForMetaforAndRevMan) {
    const std::string path = ScratchPath("sheet.csv");
    WriteFile(path, kSheet);
    const CalcRun metafor = RunCalc({"sheet", "--metric", "r", "--export", "metafor", "--csv", path});
    EXPECT_EQ(metafor.status, 0);
    const std::vector<std::string> lines = Lines(metafor.out);
    ASSERT_EQ(lines.size(), 8u);  // the blank line is no study
    // The exports end their lines with a carriage return and a line feed. Lines removes only the
    // latter, hence the \r in each expected line.
    EXPECT_EQ(lines[0], "study,outcome,yi,vi,measure,note\r");
    // d is 2.1 · √(1/20 + 1/22) = 0.6488 without the small-sample factor, and r is d / √(d² + 42²
    // / (20 · 22)) = 0.3083.
    EXPECT_EQ(lines[1], "Ames 2019,,0.3082573996425539,0.01857316769932376,COR,first\r");
    // A study without an effect keeps its line, with yi, vi and measure empty.
    EXPECT_EQ(lines[2], "Berg 2020,,,,,no sign\r");
    // The variance is (1 - 0.09)² / (50 - 1), about 0.0169.
    EXPECT_EQ(lines[3], "\"Cole, 2021\",,-0.3,0.016900000000000002,COR,\r");

    // The options are written with = here and as separate arguments above; both forms must work.
    const CalcRun revman = RunCalc({"sheet", "--metric=log-or", "--export=revman", "--csv", path});
    EXPECT_EQ(revman.status, 0);
    EXPECT_EQ(Lines(revman.out)[0], "Study,Estimate,SE\r");
    // The log odds ratio is d · π / √3: 0.6488 · 1.8138 = 1.1768.
    EXPECT_EQ(Lines(revman.out)[1], "Ames 2019,1.17681134631919,0.5749083342942826\r");

    const CalcRun comma = RunCalc({"sheet", "--decimal-separator", ",", "--csv", path});
    // The result now holds a comma and must be quoted to stay one field. The typed 2.1 still reads
    // and is copied as it was.
    EXPECT_TRUE(Lines(comma.out)[1].starts_with("Ames 2019,t-test,independent,,2.1,20,22,,,,first,\"0,636555500675613"))
        << Lines(comma.out)[1];
    ::unlink(path.c_str());
}

TEST(SheetCommandTest, SheetsAndOptionsItRefuses) {
    struct Case {
        const char* name;
        std::vector<std::string> args;
        const char* input;
        const char* err;
    };
    // The option cases come with an empty input yet expect the option's message, so options must
    // be checked before the input is. The repeated option likewise comes before the missing --csv.
    const Case cases[] = {
        {"unknown metric",
         {"sheet", "--metric", "or", "--csv", "-"},
         "",
         "unknown metric 'or' (metrics: smd, log-or, log-rr, rd, z, r)"},
        {"unknown or method",
         {"sheet", "--or-method", "probit", "--csv", "-"},
         "",
         "unknown --or-method 'probit' (methods: logit, cox)"},
        {"unknown export",
         {"sheet", "--export", "stata", "--csv", "-"},
         "",
         "unknown export 'stata' (exports: metafor, revman)"},
        {"no file", {"sheet"}, "", "sheet reads its rows from --csv FILE (- for standard input)"},
        {"an argument",
         {"sheet", "m1=1"},
         "",
         "sheet takes no argument 'm1=1' (quillmark-calc sheet --help shows its options)"},
        {"twice", {"sheet", "--metric", "r", "--metric", "z"}, "", "--metric is given twice"},
        {"export with prefix",
         {"sheet", "--export", "metafor", "--prefix", "x", "--csv", "-"},
         "",
         "--prefix names the columns the sheet adds; an export has fixed columns"},
        {"no calculator column",
         {"sheet", "--csv", "-"},
         "study,t\nA,2\n",
         "the header has no column calculator (a sheet names each row's calculator or form)"},
        {"clash",
         {"sheet", "--csv", "-"},
         "study,calculator,yi\n",
         "the header already has the column yi that the sheet adds; --prefix TEXT puts TEXT before the added names"},
        {"empty", {"sheet", "--csv", "-"}, "", "the input is empty: a sheet needs a header row naming its columns"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CalcRun run = RunCalcWithInput(c.args, c.input);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.err, std::string(c.err) + "\n");
        // A refusal comes before any output: not even the header may be written.
        EXPECT_EQ(run.out, "");
    }
    // The decimal separator is vetted as for every other command.
    const CalcRun batch = RunCalcWithInput({"beta-weight", "--decimal-separator", "5", "--csv", "-"}, "beta\n");
    // The two error texts are compared with each other, so a new wording passes as long as both
    // commands share it.
    const CalcRun sheet = RunCalcWithInput({"sheet", "--decimal-separator", "5", "--csv", "-"}, "study,calculator\n");
    EXPECT_EQ(sheet.status, 2);
    EXPECT_EQ(sheet.err, batch.err);
}

}  // namespace
}  // namespace quillmark::cli_test
