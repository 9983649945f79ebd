// SPDX-License-Identifier: GPL-3.0-or-later
// --plot through the real binary: the figure written beside the unchanged
// results, and every way it can fail, each with its status and message.
#include <gtest/gtest.h>

#include <unistd.h>

#include <string>
#include <vector>

#include "cli/calc_process.h"

namespace quillmark::cli_test {
namespace {

const std::vector<std::string> kTwoGroups = {"two-groups", "--mode", "different", "--standard", "m1=10",
                                             "s1=2",       "m2=12",  "s2=2",      "n1=20",      "n2=20"};

std::vector<std::string> With(std::vector<std::string> args, const std::vector<std::string>& more) {
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

TEST(PlotTest, WritesTheFigureAndLeavesTheResultsAsTheyAre) {
    const std::string path = ScratchPath("figure.svg");
    const CalcRun plain = RunCalc(kTwoGroups);
    const CalcRun plotted = RunCalc(With(kTwoGroups, {"--plot", path}));
    EXPECT_EQ(plotted.status, 0);
    EXPECT_EQ(plotted.err, "");
    EXPECT_EQ(plotted.out, plain.out);
    const std::string svg = ReadFile(path);
    EXPECT_TRUE(svg.starts_with("<?xml")) << svg.substr(0, 80);
    EXPECT_NE(svg.find("width=\"85.000mm\""), std::string::npos);
    EXPECT_NE(svg.find("<desc id=\"picture-desc\">d = 1.00: 84 % of group 2 lies above the mean of group 1;"),
              std::string::npos);
    EXPECT_NE(svg.find("d = 1.00 (d_pooled)"), std::string::npos);
    ::unlink(path.c_str());
}

TEST(PlotTest, FailuresSayWhyAndLeaveNoFigure) {
    const std::string path = ScratchPath("failed.svg");
    struct Case {
        const char* name;
        std::vector<std::string> args;
        int status;
        std::string err;
    };
    const Case cases[] = {
        {"without --standard",
         {"two-groups", "m1=1", "s1=1", "m2=2", "s2=1", "n=10", "--plot", path},
         2,
         "--plot draws from the standard effect sizes: add --standard\n"},
        {"with a batch",
         {"two-groups", "--standard", "--csv", "-", "--plot", path},
         2,
         "--plot draws one case and does not go with --csv\n"},
        {"a calculator without a picture",
         {"beta-weight", "--standard", "beta=0.3", "--plot", path},
         2,
         "beta-weight draws no picture: a β weight is a partial slope, not the difference of two groups.\n"},
        {"a mode without a picture",
         {"non-parametric", "--mode", "wilcoxon", "--standard", "W=30", "n=20", "--plot", path},
         2,
         "non-parametric in mode wilcoxon draws no picture: W ranks paired differences, so there are no two "
         "groups to draw.\n"},
        // The results are printed; the figure the command asked for is not there.
        {"an empty d",
         {"t-test", "--mode", "independent", "--standard", "t=2", "n1=1", "n2=1", "--plot", path},
         1,
         "No picture: d_pooled is empty for these values.\n"},
        // The window's own d faults here too, and its message comes first.
        {"an infinite d",
         {"chi-square-z", "--mode", "z", "--standard", "z=10", "n=100", "--plot", path},
         1,
         "Floating point division by zero.\nNo picture: r = 1 converts to an infinite d (d = 2r/√(1 − r²)).\n"},
        {"a folder that does not exist", With(kTwoGroups, {"--plot", ScratchPath("no-such-folder/figure.svg")}), 2,
         "cannot write '" + ScratchPath("no-such-folder/figure.svg") + "': No such file or directory\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFile(path, "an older figure");
        const CalcRun run = RunCalc(c.args);
        EXPECT_EQ(run.status, c.status);
        EXPECT_EQ(run.err, c.err);
        EXPECT_EQ(ReadFile(path), "an older figure");
        EXPECT_NE(::access((path + ".partial").c_str(), F_OK), 0);
    }
    ::unlink(path.c_str());
}

}  // namespace
}  // namespace quillmark::cli_test
