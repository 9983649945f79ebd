// SPDX-License-Identifier: GPL-3.0-or-later
// --plot through the real binary: the figure written beside the unchanged
// results, and every way it can fail, each with its status and message.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "cli/calc_process.h"

namespace quillmark::cli_test {
namespace {

// Runs the binary with --plot and checks the exit status, the messages and what is left on disk.
// Most successful runs start from this one command and add a target to it, while the refusals
// bring their own arguments. Targets range from plain files and links to a device, a pipe and
// standard output, and a few tests first change process-wide state (umask, file size limit, signal
// handling) that the binary inherits, then put it back. Files are prepared before the run and read
// after it, so each test compares the state on both sides.
const std::vector<std::string> kTwoGroups = {"two-groups", "--mode", "different", "--standard", "m1=10",
                                             "s1=2",       "m2=12",  "s2=2",      "n1=20",      "n2=20"};

// Takes the arguments by value and extends the copy, so the shared base command stays the same for
// the next test.
std::vector<std::string> With(std::vector<std::string> args, const std::vector<std::string>& more) {
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

// Runs the same command with and without --plot and requires equal standard output, so the figure
// may add nothing to the results.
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
    // The numbers follow from the base command: d = (12 − 10) / 2 = 1, and a normal curve has
    // about 84 % of its area below one standard deviation, hence the 84 % in the description.
    EXPECT_NE(svg.find("<desc id=\"picture-desc\">d = 1.00: 84 % of group 2 lies above the mean of group 1;"),
              std::string::npos);
    EXPECT_NE(svg.find("d = 1.00 (d_pooled)"), std::string::npos);
    ::unlink(path.c_str());
}

// Puts an older figure at the path before each case and expects it back byte for byte, so a
// failure may neither truncate nor replace it.
TEST(PlotTest, FailuresSayWhyAndLeaveNoFigure) {
    const std::string path = ScratchPath("failed.svg");
    // Here err is the complete standard error, newlines included, because one case prints two
    // lines.
    struct Case {
        const char* name;
        std::vector<std::string> args;
        int status;
        std::string err;
    };
    // Commands that cannot be drawn at all, or whose target cannot be written, exit with 2; values
    // that leave no usable d exit with 1. For the infinite d, z = 10 and n = 100 give r = 10/√100
    // = 1, so 1 − r² is 0 and the conversion divides by zero.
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
        // Written again in each round, so one case that damages the file cannot make the following
        // ones fail.
        WriteFile(path, "an older figure");
        const CalcRun run = RunCalc(c.args);
        EXPECT_EQ(run.status, c.status);
        EXPECT_EQ(run.err, c.err);
        EXPECT_EQ(ReadFile(path), "an older figure");
        // A nonzero result means that no half-written file was left beside the target.
        EXPECT_NE(::access((path + ".partial").c_str(), F_OK), 0);
    }
    ::unlink(path.c_str());
}

// Checks both ends of the text, since a figure cut short would still begin correctly.
bool IsFigure(const std::string& bytes) { return bytes.starts_with("<?xml") && bytes.ends_with("</svg>\n"); }

// Returns the type bits together with the permissions, so callers mask with 07777 or use the S_IS
// macros. It follows symbolic links and gives 0 when the path cannot be examined, which matches
// none of the expected modes or types.
mode_t ModeOf(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? info.st_mode : 0;
}

// Every kind of thing a user may name after --plot: what is there before, and
// what must be there after. Runs under umask 027, so a new file is 0640.
TEST(PlotTest, EachKindOfTargetIsWrittenWithoutDestroyingIt) {
    const std::string folder = ScratchPath("targets");
    // Clears what an interrupted earlier run may have left, since the cases rely on starting from
    // an empty folder.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directory(folder);
    const std::string file = folder + "/figure.svg";
    const std::string other = folder + "/other.svg";
    // The loop calls prepare, runs the binary, then calls check. The lambdas hold references to
    // the paths above, so these must outlive the table.
    struct Case {
        const char* name;
        std::function<std::string()> prepare;  // returns the --plot argument
        int status;
        std::function<void(const CalcRun&)> check;
    };
    const Case cases[] = {
        {"a new file", [&] { return file; }, 0,
         [&](const CalcRun&) {
             EXPECT_TRUE(IsFigure(ReadFile(file)));
             // The umask takes bits away from the usual 0666: 0666 without 027 is 0640.
             EXPECT_EQ(ModeOf(file) & 07777, 0640u);
         }},
        {"an existing file of mode 600 keeps it",
         [&] {
             // Under the umask a newly created file would get 0640, so finding 0600 afterwards
             // shows that the mode was carried over from the old file.
             WriteFile(file, "old");
             ::chmod(file.c_str(), 0600);
             return file;
         },
         0,
         [&](const CalcRun&) {
             EXPECT_TRUE(IsFigure(ReadFile(file)));
             EXPECT_EQ(ModeOf(file) & 07777, 0600u);
         }},
        {"a symbolic link: its target replaced, the link kept",
         [&] {
             WriteFile(other, "old");
             // The link text is relative and is resolved from the link's own folder, not from the
             // working directory, so the binary has to find other.svg beside the link.
             EXPECT_EQ(::symlink("other.svg", file.c_str()), 0);
             return file;
         },
         0,
         [&](const CalcRun&) {
             // is_symlink looks at the link itself; had the figure been renamed over it, this
             // would be a regular file.
             EXPECT_TRUE(std::filesystem::is_symlink(file));
             EXPECT_TRUE(IsFigure(ReadFile(other)));
         }},
        {"a dangling link creates its target",
         [&] {
             // The folder was emptied after the case before, so other.svg does not exist yet and
             // the link points to nothing.
             EXPECT_EQ(::symlink("other.svg", file.c_str()), 0);
             return file;
         },
         0,
         [&](const CalcRun&) {
             EXPECT_TRUE(std::filesystem::is_symlink(file));
             EXPECT_TRUE(IsFigure(ReadFile(other)));
         }},
        {"a hard-linked file is written in place",
         [&] {
             WriteFile(file, "old");
             // Both names now share one inode. Renaming a new file over one of them would split
             // the pair and leave the old text under the other.
             EXPECT_EQ(::link(file.c_str(), other.c_str()), 0);
             return file;
         },
         0,
         [&](const CalcRun&) {
             // Reads through the second name, which shows the figure only if the shared inode
             // itself was written.
             EXPECT_TRUE(IsFigure(ReadFile(other)));
             EXPECT_TRUE(std::filesystem::equivalent(file, other));
         }},
        {"the user's own FILE.partial is left alone",
         [&] {
             // Takes the obvious name for a temporary file; a program that used it without looking
             // would destroy the user's text.
             WriteFile(file + ".partial", "mine");
             return file;
         },
         0,
         [&](const CalcRun&) {
             EXPECT_TRUE(IsFigure(ReadFile(file)));
             EXPECT_EQ(ReadFile(file + ".partial"), "mine");
         }},
        {"/dev/null is written through and stays a device", [] { return std::string("/dev/null"); }, 0,
         [](const CalcRun&) { EXPECT_TRUE(S_ISCHR(ModeOf("/dev/null"))); }},
        {"- is standard output, with the figure only", [] { return std::string("-"); }, 0,
         [](const CalcRun& run) { EXPECT_TRUE(IsFigure(run.out)) << run.out.substr(0, 80); }},
        {"a folder is refused and nothing is written in it",
         [&] {
             // The target name itself is a folder here, so the figure must not end up inside it
             // under some other name either.
             std::filesystem::create_directory(file);
             return file;
         },
         2,
         [&](const CalcRun& run) {
             EXPECT_EQ(run.err, "cannot write '" + file + "': Is a directory\n");
             EXPECT_TRUE(std::filesystem::is_empty(file));
         }},
    };
    // The umask belongs to the process and is inherited by the binary. It is set before the first
    // prepare, so the files the cases create get it too, and is restored after the loop.
    const mode_t oldMask = ::umask(027);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Must run before the command, since it both sets the scene and returns the argument.
        const std::string target = c.prepare();
        const CalcRun run = RunCalc(With(kTwoGroups, {"--plot", target}));
        EXPECT_EQ(run.status, c.status) << run.err;
        c.check(run);
        // Looks for hidden names after successes and refusals alike; none of the cases creates a
        // name with a leading dot itself.
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            EXPECT_FALSE(entry.path().filename().string().starts_with(".")) << "a temporary file was left";
        // The cases reuse the same two paths, so a link or folder from one would change the
        // meaning of the next.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directory(folder);
    }
    ::umask(oldMask);
    std::filesystem::remove_all(folder);
}

// Opening a pipe blocks until the other end is opened too, so a thread reads while the binary
// writes.
TEST(PlotTest, AFifoIsWrittenThrough) {
    const std::string fifo = ScratchPath("figure.fifo");
    ::unlink(fifo.c_str());
    // Must succeed before the thread starts: leaving the test with a thread not yet joined would
    // end the whole process.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::string received;
    std::thread reader([&] {
        const int fd = ::open(fifo.c_str(), O_RDONLY);
        char buffer[4096];
        // read returns 0 once the last writer has closed its end, which finishes the loop; an
        // error finishes it too.
        for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;) received.append(buffer, static_cast<size_t>(n));
        ::close(fd);
    });
    const CalcRun run = RunCalc(With(kTwoGroups, {"--plot", fifo}));
    // Should the program never open it, this lets the reader go.
    if (const int fd = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK); fd >= 0) ::close(fd);
    // received belongs to the thread until this point, so the checks on it have to come after the
    // join.
    reader.join();
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(IsFigure(received)) << received.substr(0, 80);
    // Still a pipe, so the figure went through it and did not replace it with a regular file.
    EXPECT_TRUE(S_ISFIFO(ModeOf(fifo)));
    ::unlink(fifo.c_str());
}

// A disk that fills up halfway, as a file size limit: the old figure stays whole.
TEST(PlotTest, AFullDiskLeavesTheOldFigureWhole) {
    const std::string path = ScratchPath("full.svg");
    WriteFile(path, "an older figure");
    rlimit old{};
    ::getrlimit(RLIMIT_FSIZE, &old);
    // Only the soft limit is lowered in the copy; the hard limit stays, so an ordinary user may
    // raise the soft one again afterwards.
    rlimit small = old;
    small.rlim_cur = 2000;  // the results fit, the figure does not
    // By default this signal kills a process that passes the limit. Ignored, and inherited as
    // ignored by the binary, it lets the write fail with an error that can be reported as "File
    // too large".
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    ::setrlimit(RLIMIT_FSIZE, &small);
    const CalcRun run = RunCalc(With(kTwoGroups, {"--plot", path}));
    ::setrlimit(RLIMIT_FSIZE, &old);
    // The limit was lifted just before, so the test process does not run under it with the default
    // handler back in place.
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "cannot write '" + path + "': File too large\n");
    EXPECT_EQ(ReadFile(path), "an older figure");
    ::unlink(path.c_str());
}

// A folder that takes no new file (not for root, whom no mode stops) with a
// target the user may write: written in place.
TEST(PlotTest, AWritableFileInALockedFolderIsWrittenInPlace) {
    if (::geteuid() == 0) GTEST_SKIP() << "root writes in any folder";
    const std::string folder = ScratchPath("locked");
    std::filesystem::remove_all(folder);
    std::filesystem::create_directory(folder);
    const std::string file = folder + "/figure.svg";
    // The file must exist before the folder is locked, because afterwards no new name can be
    // created in it. The file itself stays writable, as writing its contents needs no permission
    // on the folder beyond search.
    WriteFile(file, "old");
    ::chmod(folder.c_str(), 0555);
    const CalcRun run = RunCalc(With(kTwoGroups, {"--plot", file}));
    ::chmod(folder.c_str(), 0755);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(IsFigure(ReadFile(file)));
    // Works only because the folder got its write permission back above; removing an entry needs
    // it.
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace quillmark::cli_test
