// SPDX-License-Identifier: GPL-3.0-or-later
// How far a long batch has come, on the terminal where the user waits.
#pragma once

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>

namespace quillmark::cli {

// One line on `err`, rewritten in place: the rows done, the rows per second,
// and the share of the input read when its size is known. Nothing is shown
// for a batch that ends within its first second, nor ever when `shown` is
// false; Clear() takes the line away again, so the terminal is left as it
// was. A batch shows it only when standard error is a terminal and standard
// output is not (rows written to the same terminal would garble it) and
// --quiet was not given; see ShowsProgress.
//   ProgressText(250000, 125000.4, 25) -> "quillmark-calc: 250000 rows, 125000 rows/s, 25%"
class Progress {
public:
    Progress(std::FILE* err, bool shown, std::optional<std::uint64_t> totalBytes);
    ~Progress() { Clear(); }
    Progress(const Progress&) = delete;
    Progress& operator=(const Progress&) = delete;

    // After each row, with the bytes of the input taken so far.
    void Update(std::uint64_t rows, std::uint64_t bytesTaken) {
        if (shown_) Show(rows, bytesTaken);
    }
    void Clear();

private:
    void Show(std::uint64_t rows, std::uint64_t bytesTaken);

    using Clock = std::chrono::steady_clock;
    std::FILE* err_;
    bool shown_;
    std::optional<std::uint64_t> totalBytes_;
    Clock::time_point start_;
    Clock::time_point nextShow_;
    bool drawn_ = false;
};

std::string ProgressText(std::uint64_t rows, double rowsPerSecond, std::optional<int> percent);

// Whether a batch writing to `out` shows its progress on `err`.
bool ShowsProgress(std::FILE* out, std::FILE* err, bool quiet);

// Whether a reader at the other end of `out` (a pipe, a socket, a terminal)
// waits for each row, so rows go out one by one.
bool WritesAsItGoes(std::FILE* out);

// The size of what is left to read of `in` when it is a regular file.
std::optional<std::uint64_t> BytesToRead(std::FILE* in);

}  // namespace quillmark::cli
