// SPDX-License-Identifier: GPL-3.0-or-later
// What quillmark-calc says when something is wrong, through the real binary:
// the user's bytes shown safely, the separator it accepts, the reasons of
// inputs it cannot read and headers it cannot use, and output it could not
// write.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "cli/calc_process.h"

namespace quillmark::cli_test {
namespace {

// Bytes that could steer the terminal, reorder the line or end the message
// are shown as \xNN, in messages and in the error column alike.
TEST(MessagesTest, UnsafeBytesOfTheUsersTextAreEscaped) {
    // `text` goes in raw and `shown` is how the message must print it. Literals are split where
    // the digit 5 would otherwise join the escape before it, and the NUL case passes its length of
    // 4 because a C string would end at the NUL.
    struct Case {
        const char* name;
        std::string text;
        std::string shown;
    } const cases[] = {
        {"NUL",
         std::string("0.\0"
                     "5",
                     4),
         "0.\\x005"},
        {"C1 control (CSI)",
         "0.\xC2\x9B"
         "5",
         "0.\\xC2\\x9B5"},
        {"right-to-left override",
         "\xE2\x80\xAE"
         "5.0",
         "\\xE2\\x80\\xAE5.0"},
        {"isolate", "5\xE2\x81\xA6", "5\\xE2\\x81\\xA6"},
        {"right-to-left mark",
         "\xE2\x80\x8F"
         "5",
         "\\xE2\\x80\\x8F5"},
        {"Arabic letter mark", "5\xD8\x9C", "5\\xD8\\x9C"},
        {"not UTF-8", "5\xFF", "5\\xFF"},
        {"overlong", "5\xC0\x80", "5\\xC0\\x80"},
        {"ordinary letters stay", "5\xC3\xA9", "5\xC3\xA9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string message = "r1: '" + c.shown + "' is not a valid floating point value.";
        const CalcRun batch = RunCalcWithInput({"two-correlations", "--csv", "-"}, "r1,r2\n" + c.text + ",0.3\n");
        EXPECT_EQ(batch.status, 0);
        // The input column gives the user's bytes back unchanged; only the error text is escaped.
        EXPECT_EQ(batch.out, "r1,r2,q,error\n" + c.text + ",0.3,," + message + "\n");
        if (c.text.find('\0') != std::string::npos) continue;  // no NUL in an argument
        // The same text as a single case must yield the same sentence, but on standard error and
        // with status 2, where the batch ends with 0.
        const CalcRun one = RunCalc({"two-correlations", "r1=" + c.text, "r2=0.3"});
        EXPECT_EQ(one.status, 2);
        EXPECT_EQ(one.err, message + "\n");
    }
}

// Passes every candidate to --decimal-separator and also places it between the digits of beta.
// Accepted ones must come back in the result; the others must be refused with the reason for their
// class.
TEST(MessagesTest, DecimalSeparatorIsOneCharacterFitToStandBetweenDigits) {
    const std::string refused =
        "--decimal-separator takes one visible character that a number gives no other meaning; '";
    const std::string malformed = "it is not one well-formed UTF-8 character";
    const std::string space = "a space is trimmed from a number or read as a gap between texts";
    const std::string format = "a format character is invisible and may reorder the text around it";
    const std::string control = "a control character steers the terminal";
    const std::string hexadecimal = "x, X and $ start a hexadecimal number";
    // Being refused and being escaped are separate matters: the zero-width space and the soft
    // hyphen are refused but printed as they are, while the direction marks are printed as \xNN.
    struct Case {
        const char* name;
        std::string separator;
        std::string shown;  // empty: accepted
        std::string why;
    } const cases[] = {
        {"Arabic decimal separator", "\xD9\xAB", "", ""},
        {"middle dot", "\xC2\xB7", "", ""},
        {"overlong full stop", "\xC0\xAE", "\\xC0\\xAE", malformed},
        {"surrogate", "\xED\xA0\x80", "\\xED\\xA0\\x80", malformed},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", "\\xF4\\x90\\x80\\x80", malformed},
        {"cut short", "\xC2", "\\xC2", malformed},
        {"two characters", ";;", ";;", malformed},
        {"empty", "", "", malformed},
        {"C1 control", "\xC2\x85", "\\xC2\\x85", control},
        {"tab", "\t", "\\x09", control},
        {"no-break space", "\xC2\xA0", "\xC2\xA0", space},
        {"ideographic space", "\xE3\x80\x80", "\xE3\x80\x80", space},
        {"zero-width space", "\xE2\x80\x8B", "\xE2\x80\x8B", format},
        {"soft hyphen", "\xC2\xAD", "\xC2\xAD", format},
        {"left-to-right mark", "\xE2\x80\x8E", "\\xE2\\x80\\x8E", format},
        {"right-to-left mark", "\xE2\x80\x8F", "\\xE2\\x80\\x8F", format},
        {"right-to-left override", "\xE2\x80\xAE", "\\xE2\\x80\\xAE", format},
        {"language tag", "\xF3\xA0\x80\x81", "\xF3\xA0\x80\x81", format},
        {"digit", "5", "5", "a digit is part of the number"},
        {"minus", "-", "-", "a sign is part of the number"},
        {"exponent letter", "e", "e", "E and e start a number's exponent"},
        {"hexadecimal x", "x", "x", hexadecimal},
        {"hexadecimal X", "X", "X", hexadecimal},
        {"dollar", "$", "$", hexadecimal},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CalcRun run = RunCalc({"beta-weight", "--decimal-separator", c.separator, "beta=0" + c.separator + "3"});
        // `why` decides which outcome is expected, not `shown`: the empty separator has an empty
        // `shown` too, yet is refused as not being one character.
        if (c.why.empty()) {
            EXPECT_EQ(run.status, 0);
            // One setting serves reading and writing: with the middle dot, beta is given as 0·3
            // and r is printed as 0·350000023841858.
            EXPECT_EQ(run.out, "r\t0" + c.separator + "350000023841858\n");
            continue;
        }
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.err, refused + c.shown + "' is refused: " + c.why + "\n");
    }
}

TEST(MessagesTest, InputsThatCannotBeReadAreNamedWithTheReason) {
    // On Linux a directory can be opened for reading and it is the read that fails, hence "cannot
    // read" rather than "cannot open".
    const CalcRun directory = RunCalc({"beta-weight", "--csv", "/"});
    EXPECT_EQ(directory.status, 2);
    EXPECT_EQ(directory.err, "cannot read '/': Is a directory\n");

    // kClosed starts the child with descriptor 0 closed, so reading "-" fails with EBADF instead
    // of finding an empty input, as it would with /dev/null.
    const CalcRun closed = RunCalcWithInputFile({"beta-weight", "--csv", "-"}, kClosed);
    EXPECT_EQ(closed.status, 2);
    EXPECT_EQ(closed.err, "cannot read standard input: Bad file descriptor\n");
}

// A header without the needed columns is shown, and the usual causes named.
TEST(MessagesTest, AHeaderWithoutTheInputsIsShownWithItsLikelyCause) {
    const std::string missing = "the header has no column r1, r2 (the inputs are r1, r2); it reads ";
    // Longer than the 200 characters a message quotes, so the expected text stops within the name,
    // closes the quote and adds "..." without naming a cause.
    const std::string longName(300, 'x');
    // In the UTF-16 case 14 is the byte count including the NULs. The header ends at the line feed
    // byte, so the NUL after it is not quoted and the shown text stops at 2\x00.
    struct Case {
        const char* name;
        std::string input;
        std::string message;
    } const cases[] = {
        {"semicolons", "r1;r2\n0,5;0,3\n",
         missing + "'r1;r2': its columns seem separated by ';', where commas are needed"},
        {"tabs", "study\tr1\tr2\n",
         missing + "'study\\x09r1\\x09r2': its columns seem separated by tabs, where commas are needed"},
        {"UTF-16",
         std::string("\xFF\xFEr\0"
                     "1\0,\0r\0"
                     "2\0\n\0",
                     14),
         missing + "'\\xFF\\xFEr\\x001\\x00,\\x00r\\x002\\x00': the file is UTF-16, save it as UTF-8"},
        {"cut after 200 characters", longName + ",r\n", missing + "'" + longName.substr(0, 200) + "'..."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CalcRun run = RunCalcWithInput({"two-correlations", "--csv", "-"}, c.input);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.err, c.message + "\n");
        // A header that cannot be used is not echoed either, so the output holds nothing at all.
        EXPECT_EQ(run.out, "");
    }
}

// Every command that writes fails with status 2 and says so when its output
// cannot be written.
TEST(MessagesTest, OutputThatCannotBeWrittenIsAFailure) {
    const std::string path = ScratchPath("rows.csv");
    WriteFile(path, "r1,r2\n0.5,0.3\n");
    // These cover the information texts, a single case and a batch. The batch names its file
    // because standard input is /dev/null here.
    const std::vector<std::string> commands[] = {
        {"--list"},
        {"--help"},
        {"--version"},
        {"t-test", "--help"},
        {"two-correlations", "r1=0.5", "r2=0.3"},
        {"two-correlations", "--csv", path},
    };
    for (const std::vector<std::string>& args : commands) {
        SCOPED_TRACE(args.front() + (args.size() > 1 ? " " + args[1] : ""));
        // Writes to /dev/full fail with ENOSPC. Output this short may sit in a buffer until the
        // end, so a failed final flush has to count as well. `out` stays empty in such a run and
        // is not compared.
        const CalcRun run = RunCalcWithInputFile(args, {}, "/dev/full");
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.err, "the output could not be written: No space left on device\n");
    }
    ::unlink(path.c_str());
}

}  // namespace
}  // namespace quillmark::cli_test
