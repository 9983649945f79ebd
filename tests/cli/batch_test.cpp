// Batches through the real binary: CSV in, CSV out, a row that fails does
// not stop the others, and a long file streams in constant memory.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "cli/calc_process.h"

namespace quillmark::cli_test {
namespace {

TEST(BatchTest, GoodAndBadRowsWithPassThroughColumns) {
    // The inputs in another order than the calculator's, an extra column
    // before and after them, quoted fields with commas, quotes and a line
    // break, CR LF line ends, and rows that fail in each way a row can.
    const std::string input =
        "study,n,s2,m2,s1,m1,note\r\n"
        "A,40,2,12,2,10,first example\r\n"
        "\"Lee, 2003\",40,2,10,2,12,\"groups \"\"swapped\"\"\"\r\n"
        "bad,40,2,12,2,abc,\r\n"
        "fault,40,0,12,2,10,Glass delta divides by zero\r\n"
        "\"two\r\nlines\",$28,\"2\",12,2,10,hexadecimal n\r\n"
        "\r\n"
        "short,40\r\n"
        "last,40,2,12,2,10,no line end";
    const std::string results1 =
        "1,0.342595993280411,1.65740400671959,0.446573157608509,1.55342684239149,1,0.760250091552734";
    const std::string expected =
        "study,n,s2,m2,s1,m1,note,d,lo95,hi95,lo90,hi90,delta,cles,error\r\n"
        "A,40,2,12,2,10,first example," + results1 + ",\r\n"
        "\"Lee, 2003\",40,2,10,2,12,\"groups \"\"swapped\"\"\",-1,-1.65740400671959,-0.342595993280411,"
        "-1.55342684239149,-0.446573157608509,-1,0.760250091552734,\r\n"
        "bad,40,2,12,2,abc,,,,,,,,,m1: 'abc' is not a valid floating point value.\r\n"
        "fault,40,0,12,2,10,Glass delta divides by zero,,,,,,,,Floating point division by zero.\r\n"
        "\"two\r\nlines\",$28,2,12,2,10,hexadecimal n," + results1 + ",\r\n"
        "short,40,,,,,,,,,,,,,the row has 2 fields where the header has 7.\r\n"
        "last,40,2,12,2,10,no line end," + results1 + ",\r\n";
    const std::string path = ScratchPath("batch.csv");
    WriteFile(path, input);
    const CalcRun fromFile = RunCalc({"two-groups", "--csv", path});
    EXPECT_EQ(fromFile.status, 0);
    EXPECT_EQ(fromFile.err, "");
    EXPECT_EQ(fromFile.out, expected);

    const CalcRun fromStdin = RunCalcWithInput({"two-groups", "--csv", "-"}, input);
    EXPECT_EQ(fromStdin.status, 0);
    EXPECT_EQ(fromStdin.out, expected);
    ::unlink(path.c_str());
}

TEST(BatchTest, ModesBlanksAndLineEnds) {
    // LF in, LF out; a mode's own inputs and results.
    const CalcRun independent =
        RunCalcWithInput({"t-test", "--mode", "independent", "--csv", "-"}, "n2,t,n1\n25,2.5,20\n30,2.1,30\n");
    EXPECT_EQ(independent.status, 0);
    EXPECT_EQ(independent.out, "n2,t,n1,d,error\n25,2.5,20,0.75,\n30,2.1,30,0.542217671871185,\n");

    // Blank results are empty fields of a row without an error.
    const CalcRun blanks = RunCalcWithInput({"non-parametric", "--mode", "kruskal-wallis", "--csv", "-"},
                                            "H,n,k\n12,40,4\n29,30,3\n");
    EXPECT_EQ(blanks.status, 0);
    EXPECT_EQ(blanks.out, "H,n,k,eta2,d,error\n12,40,4,0.25,1.15470051765442,\n29,30,3,1,,\n");

    const CalcRun header = RunCalcWithInput({"beta-weight", "--csv", "-"}, "beta\n");
    EXPECT_EQ(header.status, 0);
    EXPECT_EQ(header.out, "beta,r,error\n");
}

TEST(BatchTest, DecimalSeparatorQuotesResultsThatHoldIt) {
    const CalcRun run = RunCalcWithInput({"two-correlations", "--decimal-separator", ",", "--csv", "-"},
                                         "r1,r2\n\"0,5\",\"0,3\"\n0.5,0\n");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out,
              "r1,r2,q,error\n"
              "\"0,5\",\"0,3\",\"0,239786520600319\",\n"
              "0.5,0,,r1: '0.5' is not a valid floating point value.\n");
}

TEST(BatchTest, FilesThatCannotBeUsed) {
    struct Case {
        const char* name;
        std::vector<std::string> args;
        const char* input;
        const char* out;
        const char* err;
    };
    const Case cases[] = {
        {"missing column", {"two-groups", "--csv", "-"}, "m1,s1,m2,s2,n1\n10,2,12,2,40\n", "",
         "the header has no column n (the inputs are m1, s1, m2, s2, n)\n"},
        {"missing column of the mode", {"two-groups", "--mode", "different", "--csv", "-"}, "m1,s1,m2,s2,n\n", "",
         "the header has no column n1, n2 (the inputs are m1, s1, m2, s2, n1, n2)\n"},
        {"column twice", {"beta-weight", "--csv", "-"}, "beta,beta\n0.1,0.2\n", "",
         "the header names the column beta more than once\n"},
        {"empty input", {"beta-weight", "--csv", "-"}, "", "",
         "the input is empty: it needs a header row naming the columns\n"},
        // The rows before the broken one are written.
        {"quote never closed", {"beta-weight", "--csv", "-"}, "beta\n0.3\n\"0.1\n0.2\n", "beta,r,error\n0.3,0.350000023841858,\n",
         "line 3: a quoted field is not closed\n"},
        {"no such file", {"beta-weight", "--csv", "/nonexistent/studies.csv"}, "", "",
         "cannot open '/nonexistent/studies.csv': No such file or directory\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CalcRun run = RunCalcWithInput(c.args, c.input);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.out, c.out);
        EXPECT_EQ(run.err, c.err);
    }
}

std::string RiskRatioRows(int count) {
    std::string rows = "id,a,b,c,d\n";
    for (int i = 0; i < count; ++i)
        rows += std::to_string(i) + "," + std::to_string(i % 97) + ",35," + std::to_string(i % 89 + 1) + ",25\n";
    return rows;
}

// Twenty times the rows may not take more memory: the program holds one row
// at a time, whatever the length of the file.
TEST(BatchTest, MemoryDoesNotGrowWithTheRows) {
    const std::string smallPath = ScratchPath("small.csv");
    const std::string largePath = ScratchPath("large.csv");
    WriteFile(smallPath, RiskRatioRows(10'000));
    WriteFile(largePath, RiskRatioRows(200'000));
    const CalcRun small = RunCalc({"risk-ratios", "--csv", smallPath});
    const CalcRun large = RunCalc({"risk-ratios", "--csv", largePath});
    ::unlink(smallPath.c_str());
    ::unlink(largePath.c_str());
    ASSERT_EQ(small.status, 0);
    ASSERT_EQ(large.status, 0);
    EXPECT_EQ(std::count(large.out.begin(), large.out.end(), '\n'), 200'001);
    EXPECT_LT(large.maxResidentKiB - small.maxResidentKiB, 2048)
        << small.maxResidentKiB << " KiB for 10,000 rows, " << large.maxResidentKiB << " KiB for 200,000";
}

}  // namespace
}  // namespace quillmark::cli_test
