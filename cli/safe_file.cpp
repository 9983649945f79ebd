// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/safe_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <optional>
#include <vector>

#include "cli/text.h"

namespace quillmark::cli {
namespace {

// All of `bytes` to `fd`, through short writes and interruptions; 0 or an errno.
int WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return written < 0 ? errno : EIO;
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return 0;
}

std::string Folder(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The path a chain of symbolic links ends at (the path itself when it is no
// link), existing or not; nullopt with errno set when the chain loops or a
// link cannot be read.
std::optional<std::string> FinalTarget(std::string path) {
    for (int hops = 0; hops < 40; ++hops) {
        struct stat info {};
        if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return path;
        std::vector<char> target(static_cast<std::size_t>(info.st_size > 0 ? info.st_size : PATH_MAX) + 1);
        const ssize_t length = ::readlink(path.c_str(), target.data(), target.size());
        if (length < 0) return std::nullopt;
        const std::string next(target.data(), static_cast<std::size_t>(length));
        path = next.starts_with('/') ? next : Folder(path) + "/" + next;
    }
    errno = ELOOP;
    return std::nullopt;
}

// Opens an existing file for writing in place, truncated for a regular file
// only (a device or FIFO has nothing to cut). 0 or an errno.
int WriteInPlace(const std::string& path, std::string_view bytes, bool regular) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC | (regular ? O_TRUNC : 0));
    if (fd < 0) return errno;
    int error = WriteAll(fd, bytes);
    if (::close(fd) != 0 && error == 0) error = errno;
    return error;
}

mode_t NewFileMode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// A new file beside `target`, given the old file's mode and owner (or the mode
// of a new file), written, synced and renamed over `target`. 0 or an errno;
// `folderRefused` tells that no new file could be made at all.
int ReplaceThroughTemporary(const std::string& target, std::string_view bytes, const struct stat* old,
                            bool& folderRefused) {
    std::string name = Folder(target) + "/.quillmark-XXXXXX";
    const int fd = ::mkstemp(name.data());
    folderRefused = fd < 0;
    if (fd < 0) return errno;
    int error = 0;
    if (old) {
        // Owner first: a change of owner may clear the set-id bits the mode restores.
        // Who may not give the file away keeps at least its group where they can;
        // failing both, the file is theirs, as a new one would be.
        const bool owned =
            ::fchown(fd, old->st_uid, old->st_gid) == 0 || ::fchown(fd, static_cast<uid_t>(-1), old->st_gid) == 0;
        (void)owned;
        if (::fchmod(fd, old->st_mode & 07777) != 0) error = errno;
    } else if (::fchmod(fd, NewFileMode()) != 0) {
        error = errno;
    }
    if (error == 0) error = WriteAll(fd, bytes);
    if (error == 0 && ::fsync(fd) != 0 && errno != EINVAL && errno != EROFS) error = errno;
    if (::close(fd) != 0 && error == 0) error = errno;
    if (error == 0 && ::rename(name.c_str(), target.c_str()) != 0) error = errno;
    if (error != 0) ::unlink(name.c_str());
    return error;
}

int WriteTo(const std::string& path, std::string_view bytes) {
    if (path == "-") return WriteAll(STDOUT_FILENO, bytes);
    struct stat info {};
    bool exists = false;
    // stat follows /dev/fd/N and /proc's other links to pipes, which name no file
    // that could be replaced: whatever is not a plain file is written through.
    if (::stat(path.c_str(), &info) == 0) {
        if (S_ISDIR(info.st_mode)) return EISDIR;
        if (!S_ISREG(info.st_mode)) return WriteInPlace(path, bytes, false);
        if (info.st_nlink > 1) return WriteInPlace(path, bytes, true);
        exists = true;
    } else if (errno != ENOENT) {
        return errno;
    }
    const std::optional<std::string> target = FinalTarget(path);
    if (!target) return errno;
    bool folderRefused = false;
    const int error = ReplaceThroughTemporary(*target, bytes, exists ? &info : nullptr, folderRefused);
    if (error != 0 && folderRefused && exists && ::access(target->c_str(), W_OK) == 0)
        return WriteInPlace(*target, bytes, true);
    return error;
}

}  // namespace

std::string WriteFileSafely(const std::string& path, std::string_view bytes) {
    const int error = WriteTo(path, bytes);
    if (error == 0) return "";
    return "cannot write " + Quoted(path) + ": " + std::strerror(error);
}

}  // namespace quillmark::cli
