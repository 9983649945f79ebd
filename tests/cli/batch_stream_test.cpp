// SPDX-License-Identifier: GPL-3.0-or-later
// A batch among other processes, through the real binary: answering row by
// row through pipes, stopping at the first refused write, and showing its
// progress only on a terminal.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "cli/calc_process.h"

namespace quillmark::cli_test {
namespace {

using namespace std::chrono_literals;

// Starts quillmark-calc with the given descriptors as its standard input,
// output and error. The test's own descriptors are opened close-on-exec, so
// the child holds no pipe end open but its own.
pid_t Start(const std::vector<std::string>& args, int in, int out, int err) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in, 0);
    posix_spawn_file_actions_adddup2(&actions, out, 1);
    posix_spawn_file_actions_adddup2(&actions, err, 2);
    pid_t pid = -1;
    if (SpawnCalc(&pid, &actions, args) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

// The exit status, or −1 when the process has not ended within `limit` (it is
// then killed).
int WaitFor(pid_t pid, std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    int status = 0;
    while (::waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            return -1;
        }
        std::this_thread::sleep_for(5ms);
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Reads from `fd` until `text` holds `lines` line feeds, for at most 10 s.
std::string ReadLines(int fd, std::size_t lines) {
    std::string text;
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) < lines &&
           std::chrono::steady_clock::now() < deadline) {
        pollfd ready{fd, POLLIN, 0};
        if (::poll(&ready, 1, 100) <= 0) continue;
        char buffer[4096];
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got <= 0) break;
        text.append(buffer, static_cast<std::size_t>(got));
    }
    return text;
}

std::string Rows(int count) {
    std::string rows = "r1,r2\n";
    for (int i = 0; i < count; ++i) rows += "0." + std::to_string(i % 9 + 1) + ",0.3\n";
    return rows;
}

// Used as a coprocess: each row is answered while its input stays open.
TEST(BatchStreamTest, PipesAreAnsweredRowByRow) {
    int in[2], out[2];
    ASSERT_EQ(::pipe2(in, O_CLOEXEC), 0);
    ASSERT_EQ(::pipe2(out, O_CLOEXEC), 0);
    const pid_t pid = Start({"two-correlations", "--csv", "-"}, in[0], out[1], 2);
    ASSERT_GT(pid, 0);
    ::close(in[0]);
    ::close(out[1]);

    WriteAll(in[1], "r1,r2\r\n0.5,0.3\r\n");
    EXPECT_EQ(ReadLines(out[0], 2), "r1,r2,q,error\r\n0.5,0.3,0.239786520600319,\r\n");
    WriteAll(in[1], "0.9,");  // half a row: nothing to answer yet
    WriteAll(in[1], "-0.9\r\n");
    EXPECT_EQ(ReadLines(out[0], 1), "0.9,-0.9,2.94443869590759,\r\n");
    ::close(in[1]);
    EXPECT_EQ(WaitFor(pid, 10s), 0);
    EXPECT_EQ(ReadLines(out[0], 1), "");
    ::close(out[0]);
}

// Writing to a full disk stops the batch at once, though its input never ends.
TEST(BatchStreamTest, TheFirstRefusedWriteEndsTheBatch) {
    int in[2];
    ASSERT_EQ(::pipe2(in, O_CLOEXEC), 0);
    const int full = ::open("/dev/full", O_WRONLY | O_CLOEXEC);
    const std::string errPath = ScratchPath("stream_err");
    const int err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    const pid_t pid = Start({"two-correlations", "--csv", "-"}, in[0], full, err);
    ASSERT_GT(pid, 0);
    ::close(in[0]);
    ::close(full);
    ::close(err);
    WriteAll(in[1], Rows(5000));  // more than the output buffer holds
    EXPECT_EQ(WaitFor(pid, 10s), 2);
    ::close(in[1]);
    EXPECT_EQ(ReadFile(errPath), "the output could not be written: No space left on device\n");
    ::unlink(errPath.c_str());
}

struct ProgressRun {
    int status = -1;
    std::string out;
    std::string err;  // what the terminal (or pipe) on standard error received
};

// A batch of `rows` from a file, kept waiting for more than a second by an
// output pipe that is read only after that; standard error is a new
// pseudo-terminal (`terminal`) or a pipe.
ProgressRun RunHeldUp(const std::vector<std::string>& options, bool terminal) {
    const std::string inPath = ScratchPath("progress.csv");
    WriteFile(inPath, Rows(20000));
    int out[2], err[2];
    EXPECT_EQ(::pipe2(out, O_CLOEXEC), 0);
    if (terminal) {
        err[0] = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
        EXPECT_GE(err[0], 0);
        EXPECT_EQ(::grantpt(err[0]), 0);
        EXPECT_EQ(::unlockpt(err[0]), 0);
        err[1] = ::open(::ptsname(err[0]), O_RDWR | O_NOCTTY | O_CLOEXEC);
    } else {
        EXPECT_EQ(::pipe2(err, O_CLOEXEC), 0);
    }
    const int in = ::open(inPath.c_str(), O_RDONLY | O_CLOEXEC);
    std::vector<std::string> args{"two-correlations", "--csv", "-"};
    args.insert(args.end(), options.begin(), options.end());
    const pid_t pid = Start(args, in, out[1], err[1]);
    ::close(in);
    ::close(out[1]);
    ::close(err[1]);

    ProgressRun run;
    std::this_thread::sleep_for(1500ms);
    for (bool open = true; open;) {
        pollfd ready[2] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
        ::poll(ready, 2, 200);
        open = false;
        for (int i = 0; i < 2; ++i) {
            char buffer[65536];
            const ssize_t got =
                (ready[i].revents & (POLLIN | POLLHUP)) ? ::read(ready[i].fd, buffer, sizeof buffer) : 0;
            if (got > 0) (i == 0 ? run.out : run.err).append(buffer, static_cast<std::size_t>(got));
            open = open || got > 0;
        }
        if (!open) open = ::waitpid(pid, nullptr, WNOHANG) == 0;
    }
    run.status = WaitFor(pid, 10s);
    ::close(out[0]);
    ::close(err[0]);
    ::unlink(inPath.c_str());
    return run;
}

TEST(BatchStreamTest, ALongBatchShowsItsProgressOnATerminalOnly) {
    const ProgressRun shown = RunHeldUp({}, true);
    EXPECT_EQ(shown.status, 0);
    EXPECT_EQ(std::count(shown.out.begin(), shown.out.end(), '\n'), 20001);
    // "\rquillmark-calc: 1234 rows, 800 rows/s, 6%\x1B[K" ..., then the line cleared.
    EXPECT_EQ(shown.err.rfind("\rquillmark-calc: ", 0), 0u) << shown.err;
    EXPECT_NE(shown.err.find(" rows, "), std::string::npos) << shown.err;
    EXPECT_NE(shown.err.find(" rows/s, "), std::string::npos) << shown.err;
    EXPECT_NE(shown.err.find("%\x1B[K"), std::string::npos) << shown.err;
    EXPECT_TRUE(shown.err.ends_with("\r\x1B[K")) << shown.err;

    const ProgressRun quiet = RunHeldUp({"--quiet"}, true);
    EXPECT_EQ(quiet.status, 0);
    EXPECT_EQ(quiet.err, "");

    const ProgressRun piped = RunHeldUp({}, false);
    EXPECT_EQ(piped.status, 0);
    EXPECT_EQ(piped.err, "");
}

}  // namespace
}  // namespace quillmark::cli_test
