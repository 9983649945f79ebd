// SPDX-License-Identifier: GPL-3.0-or-later
// Batches through the real binary: CSV in, CSV out, a row that fails does
// not stop the others, and a long file streams in constant memory.
#include <gtest/gtest.h>
#include <sys/ioctl.h>

#include <algorithm>
#include <csignal>
#include <fstream>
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
        "A,40,2,12,2,10,first example," +
        results1 +
        ",\r\n"
        "\"Lee, 2003\",40,2,10,2,12,\"groups \"\"swapped\"\"\",-1,-1.65740400671959,-0.342595993280411,"
        "-1.55342684239149,-0.446573157608509,-1,0.760250091552734,\r\n"
        "bad,40,2,12,2,abc,,,,,,,,,m1: 'abc' is not a valid floating point value.\r\n"
        "fault,40,0,12,2,10,Glass delta divides by zero,,,,,,,,Floating point division by zero.\r\n"
        "\"two\r\nlines\",$28,2,12,2,10,hexadecimal n," +
        results1 +
        ",\r\n"
        "\r\n"
        "short,40,,,,,,,,,,,,,the row has 2 fields where the header has 7.\r\n"
        "last,40,2,12,2,10,no line end," +
        results1 + ",\r\n";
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
    const CalcRun blanks =
        RunCalcWithInput({"non-parametric", "--mode", "kruskal-wallis", "--csv", "-"}, "H,n,k\n12,40,4\n29,30,3\n");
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
        {"missing column",
         {"two-groups", "--csv", "-"},
         "m1,s1,m2,s2,n1\n10,2,12,2,40\n",
         "",
         "the header has no column n (the inputs are m1, s1, m2, s2, n); it reads 'm1,s1,m2,s2,n1'\n"},
        {"missing column of the mode",
         {"two-groups", "--mode", "different", "--csv", "-"},
         "m1,s1,m2,s2,n\n",
         "",
         "the header has no column n1, n2 (the inputs are m1, s1, m2, s2, n1, n2); it reads 'm1,s1,m2,s2,n'\n"},
        {"column twice",
         {"beta-weight", "--csv", "-"},
         "beta,beta\n0.1,0.2\n",
         "",
         "the header names the column beta more than once\n"},
        {"empty input",
         {"beta-weight", "--csv", "-"},
         "",
         "",
         "the input is empty: it needs a header row naming the columns\n"},
        // The rows before the broken one are written.
        {"quote never closed",
         {"beta-weight", "--csv", "-"},
         "beta\n0.3\n\"0.1\n0.2\n",
         "beta,r,error\n0.3,0.350000023841858,\n",
         "line 3: a quoted field is not closed\n"},
        {"no such file",
         {"beta-weight", "--csv", "/nonexistent/studies.csv"},
         "",
         "",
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

std::string RiskRatioRows(int from, int to) {
    std::string rows;
    for (int i = from; i < to; ++i)
        rows += std::to_string(i) + "," + std::to_string(i % 97) + ",35," + std::to_string(i % 89 + 1) + ",25\n";
    return rows;
}

// The peak resident set the kernel has recorded for the process, in KiB.
// Read from the running process itself: the rusage of a finished child
// would also hold the memory of this test process, which spawned it.
long PeakResidentKiB(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
    return -1;
}

// Waits until the process has read everything written to the pipe and
// sleeps waiting for more. Linux answers FIONREAD on either end of a pipe.
bool WaitUntilTakenIn(pid_t pid, int pipeEnd) {
    for (int tries = 0; tries < 60'000; ++tries) {
        int unread = 0;
        ::ioctl(pipeEnd, FIONREAD, &unread);
        std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
        std::string fields;
        std::getline(stat, fields);
        const std::size_t state = fields.rfind(')') + 2;
        if (state >= fields.size() || fields[state] == 'Z') return false;
        if (unread == 0 && fields[state] == 'S') return true;
        ::usleep(1000);
    }
    return false;
}

// One process is fed rows through a pipe: after 200,000 rows it may hold no
// more memory than after 10,000, since it keeps one row at a time.
TEST(BatchTest, MemoryDoesNotGrowWithTheRows) {
    int pipeEnds[2];
    ASSERT_EQ(::pipe(pipeEnds), 0);
    const std::string outPath = ScratchPath("rows_out");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[0], 0);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[1]);
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid = 0;
    ASSERT_EQ(SpawnCalc(&pid, &actions, {"risk-ratios", "--csv", "-"}), 0);
    posix_spawn_file_actions_destroy(&actions);
    // Only the program holds the reading end, so a program that dies early
    // fails the writes below instead of leaving them blocked for ever.
    ::close(pipeEnds[0]);
    const auto oldPipeAction = ::signal(SIGPIPE, SIG_IGN);

    WriteAll(pipeEnds[1], "id,a,b,c,d\n" + RiskRatioRows(0, 10'000));
    const bool fewTakenIn = WaitUntilTakenIn(pid, pipeEnds[1]);
    const long afterFew = PeakResidentKiB(pid);
    WriteAll(pipeEnds[1], RiskRatioRows(10'000, 200'000));
    const bool manyTakenIn = WaitUntilTakenIn(pid, pipeEnds[1]);
    const long afterMany = PeakResidentKiB(pid);
    ::close(pipeEnds[1]);
    ::signal(SIGPIPE, oldPipeAction);
    int status = 0;
    ::waitpid(pid, &status, 0);
    const std::string out = ReadFile(outPath);
    ::unlink(outPath.c_str());

    ASSERT_TRUE(fewTakenIn && manyTakenIn);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 200'001);
    ASSERT_GT(afterFew, 0);
    EXPECT_LT(afterMany - afterFew, 512) << afterFew << " KiB after 10,000 rows, " << afterMany << " KiB after 200,000";
}

}  // namespace
}  // namespace quillmark::cli_test
