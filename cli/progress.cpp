// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/progress.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

#include "cli/help.h"

namespace quillmark::cli {
namespace {

// The first line after a second: a batch that ends sooner shows none.
constexpr auto kFirstShow = std::chrono::seconds(1);
// Caps redrawing at about four times a second, however fast rows arrive.
constexpr auto kBetweenShows = std::chrono::milliseconds(250);

}  // namespace

// `nextShow_` is computed from `start_`, so `start_` must stay declared before it in the class:
// members are initialised in declaration order.
Progress::Progress(std::FILE* err, bool shown, std::optional<std::uint64_t> totalBytes)
    : err_(err), shown_(shown), totalBytes_(totalBytes), start_(Clock::now()), nextShow_(start_ + kFirstShow) {}

void Progress::Show(std::uint64_t rows, std::uint64_t bytesTaken) {
    const Clock::time_point now = Clock::now();
    if (now < nextShow_) return;
    nextShow_ = now + kBetweenShows;
    // The check above lets nothing through before the first second is over, so the rate below
    // never divides by zero.
    const double seconds = std::chrono::duration<double>(now - start_).count();
    std::optional<int> percent;
    // An empty input has no percentage, which also avoids dividing by zero. The cap holds the
    // figure at 100 if more is taken than was measured at the start; 500 of 2000 bytes gives 25.
    if (totalBytes_ && *totalBytes_ > 0)
        percent = static_cast<int>(std::min<std::uint64_t>(100, bytesTaken * 100 / *totalBytes_));
    // Back to the line's start, the new text, and the rest of the old one erased.
    const std::string line = "\r" + ProgressText(rows, double(rows) / seconds, percent) + "\x1B[K";
    std::fwrite(line.data(), 1, line.size(), err_);
    // The line has no newline, so a buffered stream could hold it back without this.
    std::fflush(err_);
    drawn_ = true;
}

void Progress::Clear() {
    // Makes repeated calls harmless, including the destructor's after an explicit one, and writes
    // no escape codes when no line was drawn.
    if (!drawn_) return;
    std::fputs("\r\x1B[K", err_);
    std::fflush(err_);
    drawn_ = false;
}

std::string ProgressText(std::uint64_t rows, double rowsPerSecond, std::optional<int> percent) {
    std::string text = std::string(kProgram) + ": " + std::to_string(rows) + " rows, " +
                       std::to_string(static_cast<std::uint64_t>(rowsPerSecond)) + " rows/s";
    if (percent) text += ", " + std::to_string(*percent) + "%";
    return text;
}

bool ShowsProgress(std::FILE* out, std::FILE* err, bool quiet) {
    if (quiet) return false;
    const int errDescriptor = ::fileno(err);
    const int outDescriptor = ::fileno(out);
    // An `out` without a descriptor counts as no terminal, whereas an `err` without one rules
    // progress out.
    return errDescriptor >= 0 && ::isatty(errDescriptor) && !(outDescriptor >= 0 && ::isatty(outDescriptor));
}

std::optional<std::uint64_t> BytesToRead(std::FILE* in) {
    const int descriptor = ::fileno(in);
    struct stat info {};
    if (descriptor < 0 || ::fstat(descriptor, &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
    const off_t at = ::lseek(descriptor, 0, SEEK_CUR);
    // An offset beyond the end would turn the unsigned difference into a huge size. At offset 200
    // of a 1000-byte file the result is 800.
    if (at < 0 || at > info.st_size) return std::nullopt;
    return static_cast<std::uint64_t>(info.st_size - at);
}

bool WritesAsItGoes(std::FILE* out) {
    const int descriptor = ::fileno(out);
    struct stat info {};
    if (descriptor < 0 || ::fstat(descriptor, &info) != 0) return false;
    return S_ISFIFO(info.st_mode) || S_ISSOCK(info.st_mode) || ::isatty(descriptor);
}

}  // namespace quillmark::cli
