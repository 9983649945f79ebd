// SPDX-License-Identifier: GPL-3.0-or-later
// A batch's output lines up with its input, through the real binary: no
// column name twice, a line out for every line in, and a record too long to
// hold is an error row among the others.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "cli/calc_process.h"

namespace quillmark::cli_test {
namespace {

// Runs the two-correlations command on CSV texts and compares exit status and output byte for
// byte, so a moved comma or a changed line end fails a test. RunCalcWithInput hands each text over
// as a finished file on standard input. The tests share no state and go from clashing column names
// to blank lines to records past the size limit.
TEST(BatchLinesTest, AddedColumnsNeverRepeatAName) {
    struct Case {
        const char* name;
        std::vector<std::string> options;
        const char* input;
        int status;
        const char* out;
        const char* err;
    } const cases[] = {
        {"a result's name",
         {},
         "r1,r2,q\n0.5,0.3,0.1\n",
         2,
         "",
         "the header already has the column q that the batch adds; --prefix TEXT puts TEXT before the added names\n"},
        {"a result's and the error's, blank-padded",
         {},
         "r1,r2, q ,error\n",
         2,
         "",
         "the header already has the columns q, error that the batch adds; --prefix TEXT puts TEXT before the added "
         "names\n"},
        {"prefixed",
         {"--prefix", "new_"},
         "r1,r2,q,error\n0.5,0.3,0.1,\n",
         0,
         "r1,r2,q,error,new_q,new_error\n0.5,0.3,0.1,,0.239786520600319,\n",
         ""},
        {"a prefix that clashes too",
         {"--prefix=new_"},
         "r1,r2,new_error\n",
         2,
         "",
         "the header already has the column new_error that the batch adds; --prefix TEXT puts TEXT before the added "
         "names\n"},
        {"a prefix that needs quotes",
         {"--prefix", "a,"},
         "r1,r2\n0.5,0.3\n",
         0,
         "r1,r2,\"a,q\",\"a,error\"\n0.5,0.3,0.239786520600319,\n",
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> args{"two-correlations"};
        args.insert(args.end(), c.options.begin(), c.options.end());
        args.insert(args.end(), {"--csv", "-"});
        const CalcRun run = RunCalcWithInput(args, c.input);
        EXPECT_EQ(run.status, c.status);
        // A refused header leaves standard output empty, even in the first case, where a complete
        // data row follows it.
        EXPECT_EQ(run.out, c.out);
        EXPECT_EQ(run.err, c.err);
    }

    // Both inputs are given, so --prefix alone causes the refusal.
    const CalcRun oneCase = RunCalc({"two-correlations", "--prefix", "x", "r1=0.5", "r2=0.3"});
    EXPECT_EQ(oneCase.status, 2);
    EXPECT_EQ(oneCase.err, "--prefix names the columns a --csv batch adds; one case has none\n");
}

TEST(BatchLinesTest, EveryInputLineHasItsOutputLine) {
    const CalcRun run =
        RunCalcWithInput({"two-correlations", "--csv", "-"}, "\n\nr1,r2\r\n0.5,0.3\r\n\r\n\r\nx,0.3\r\n\r\n");
    EXPECT_EQ(run.status, 0);
    // Eight lines in, eight out. The two leading blank lines end in a bare LF but come out with
    // the header's CR LF, and the failed row keeps its place without changing the status.
    EXPECT_EQ(run.out,
              "\r\n\r\nr1,r2,q,error\r\n0.5,0.3,0.239786520600319,\r\n\r\n\r\n"
              "x,0.3,,r1: 'x' is not a valid floating point value.\r\n\r\n");
}

// A record over the limit loses what passes it; the rows after it go on.
TEST(BatchLinesTest, ARecordOverTheLimitIsAnErrorRow) {
    const std::size_t limit = 1 << 20;
    const std::string huge(limit + 1000, 'z');
    const std::string input =
        "note,r1,r2\nfirst,0.5,0.3\n" + huge + ",0.5,0.3\n\"" + huge + "\nz\",0.5\nlast,0.5,0.3\n";
    const CalcRun run = RunCalcWithInput({"two-correlations", "--csv", "-"}, input);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    const std::string cut(limit, 'z');
    const std::string reason = " bytes; its fields are cut and it is not computed.";
    // Exactly 1048576 z's remain of each, the opening quote not counted. Four commas follow
    // because r1, r2 and q are empty before the error.
    EXPECT_EQ(run.out, "note,r1,r2,q,error\nfirst,0.5,0.3,0.239786520600319,\n" + cut +
                           ",,,,line 3: the record is longer than 1048576" + reason + "\n" + cut +
                           ",,,,line 4: the record is longer than 1048576" + reason +
                           "\nlast,0.5,0.3,0.239786520600319,\n");
}

}  // namespace
}  // namespace quillmark::cli_test
