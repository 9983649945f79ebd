// SPDX-License-Identifier: GPL-3.0-or-later
// The real program started where no window system can be opened: one line
// naming the display and exit status 1, never Qt's abort.
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

struct ProgramRun {
    int status = -1;  // exit status, or −signal
    std::string err;
};

// Runs the program with only `environment` (plus PATH and HOME).
ProgramRun RunProgram(const std::vector<std::string>& environment) {
    // The process id keeps test processes running at the same time from writing to each other's
    // file.
    const std::string errPath = ::testing::TempDir() + "quillmark_no_display_" + std::to_string(::getpid());
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    // A file, unlike a pipe, takes any amount of output without a reader, so the parent can simply
    // wait for the program to end.
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    std::vector<std::string> env = environment;
    for (const char* kept : {"PATH", "HOME"})
        if (const char* value = std::getenv(kept)) env.push_back(std::string(kept) + "=" + value);
    std::vector<char*> envp;
    // The pointers refer to the strings in env, so env must be complete by now: another push_back
    // could move them. The null entry added next ends the list.
    for (std::string& entry : env) envp.push_back(entry.data());
    envp.push_back(nullptr);
    std::string program = QUILLMARK_PROGRAM;
    char* argv[] = {program.data(), nullptr};

    ProgramRun run;
    pid_t pid = 0;
    // This list replaces the whole environment, so a DISPLAY set in the session running the tests
    // does not reach the program.
    const int spawned = posix_spawn(&pid, QUILLMARK_PROGRAM, &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        ADD_FAILURE() << "cannot start " << QUILLMARK_PROGRAM;
        return run;
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    // A signal comes out negative, so an abort shows as -6 on Linux and cannot pass for exit
    // status 1.
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
    std::ifstream file(errPath);
    std::ostringstream text;
    text << file.rdbuf();
    run.err = text.str();
    ::unlink(errPath.c_str());
    return run;
}

// A display number with no X server behind it on this machine.
std::string UnusedDisplay() {
    // An X server for display n normally has its socket at X followed by n in this directory. If
    // X97 exists and X98 does not, the result is ":98".
    for (int number = 97;; ++number) {
        struct stat info {};
        if (::stat(("/tmp/.X11-unix/X" + std::to_string(number)).c_str(), &info) != 0)
            return ":" + std::to_string(number);
    }
}

TEST(NoDisplay, OneLineAndExitStatusOne) {
    const std::string unused = UnusedDisplay();
    struct Case {
        const char* name;
        // An empty list leaves DISPLAY unset, which is what the first case needs.
        std::vector<std::string> environment;
        std::string expected;
    } const cases[] = {
        {"no DISPLAY",
         {},
         "quillmark: cannot open a display: DISPLAY is not set; start it from a graphical session.\n"},
        {"a display nobody serves",
         {"DISPLAY=" + unused},
         "quillmark: cannot open the display \"" + unused + "\"; start it from a graphical session.\n"},
        {"an unknown platform",
         {"QT_QPA_PLATFORM=nosuchplatform"},
         "quillmark: cannot start the window system \"nosuchplatform\" named by QT_QPA_PLATFORM.\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ProgramRun run = RunProgram(c.environment);
        EXPECT_EQ(run.status, 1);
        // The whole of standard error is compared, newline included, so any additional message
        // from Qt fails the case.
        EXPECT_EQ(run.err, c.expected);
    }
}

}  // namespace
