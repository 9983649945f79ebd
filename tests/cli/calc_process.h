// SPDX-License-Identifier: GPL-3.0-or-later
// Runs the real quillmark-calc binary, as a shell or a script would, and
// collects what it wrote and how it ended.
#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace quillmark::cli_test {

struct CalcRun {
    int status = -1;  // the exit status, or −signal when a signal ended it
    std::string out;
    std::string err;
};

// Starts quillmark-calc with `args` through the configured launcher prefix
// (QUILLMARK_CALC_LAUNCHER: empty natively, the emulator for a cross build),
// the launcher looked up on PATH. Returns posix_spawnp's result.
inline int SpawnCalc(pid_t* pid, const posix_spawn_file_actions_t* actions, const std::vector<std::string>& args) {
    std::vector<std::string> command = QUILLMARK_CALC_LAUNCHER;
    command.push_back(QUILLMARK_CALC);
    command.insert(command.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& arg : command) argv.push_back(arg.data());
    argv.push_back(nullptr);
    return posix_spawnp(pid, argv[0], actions, nullptr, argv.data(), environ);
}

inline std::string ScratchPath(const std::string& name) {
    return ::testing::TempDir() + "quillmark_calc_" + std::to_string(::getpid()) + "_" + name;
}

inline void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << bytes;
}

inline std::string ReadFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

// Where standard input comes from: /dev/null (empty path), a file, or nothing
// at all (kClosed: descriptor 0 is not open).
inline const std::string kClosed = "<closed>";

// Standard input is read from `stdinPath` (empty: /dev/null); standard output
// and error go to files, so a large output cannot block the child on a pipe.
// Standard output goes to `stdoutPath` instead when one is given (such as
// /dev/full); `out` is then empty.
inline CalcRun RunCalcWithInputFile(const std::vector<std::string>& args, const std::string& stdinPath,
                                    const std::string& stdoutPath = {}) {
    const std::string outPath = stdoutPath.empty() ? ScratchPath("stdout") : stdoutPath;
    const std::string errPath = ScratchPath("stderr");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (stdinPath == kClosed)
        posix_spawn_file_actions_addclose(&actions, 0);
    else
        posix_spawn_file_actions_addopen(&actions, 0, stdinPath.empty() ? "/dev/null" : stdinPath.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);

    CalcRun run;
    pid_t pid = 0;
    const int spawned = SpawnCalc(&pid, &actions, args);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        ADD_FAILURE() << "cannot start " << QUILLMARK_CALC;
        return run;
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
    run.err = ReadFile(errPath);
    if (stdoutPath.empty()) {
        run.out = ReadFile(outPath);
        ::unlink(outPath.c_str());
    }
    ::unlink(errPath.c_str());
    return run;
}

// Writes all of `bytes` to a pipe or file.
inline void WriteAll(int fd, const std::string& bytes) {
    for (std::size_t at = 0; at < bytes.size();) {
        const ssize_t written = ::write(fd, bytes.data() + at, bytes.size() - at);
        ASSERT_GT(written, 0);
        at += static_cast<std::size_t>(written);
    }
}

inline CalcRun RunCalc(const std::vector<std::string>& args) { return RunCalcWithInputFile(args, {}); }

// Runs with `stdinText` as standard input.
inline CalcRun RunCalcWithInput(const std::vector<std::string>& args, const std::string& stdinText) {
    const std::string inPath = ScratchPath("stdin");
    WriteFile(inPath, stdinText);
    CalcRun run = RunCalcWithInputFile(args, inPath);
    ::unlink(inPath.c_str());
    return run;
}

}  // namespace quillmark::cli_test
