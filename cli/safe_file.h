// SPDX-License-Identifier: GPL-3.0-or-later
// Writes a whole file the user named (a figure) so that no file of theirs is
// destroyed on the way: our own writer, because a plain rename of a fixed
// temporary name replaced device nodes, FIFOs and symbolic links, lost the
// mode of a private file and overwrote a file named like the temporary one.
#pragma once

#include <string>
#include <string_view>

namespace quillmark::cli {

// Writes `bytes` to `path` and returns "" when they all got there, else the
// message "cannot write 'PATH': REASON" (nothing is thrown). By target:
//   "-"                        standard output;
//   a device, FIFO, socket or  opened and written through, in place, as any
//   /dev/fd/N                  Unix tool writes its output;
//   a symbolic link            followed: its final target is replaced (a
//                              dangling link creates the target), the link kept;
//   a file with several hard   written in place, so every name sees the figure;
//   links
//   any other file             a new file from mkstemp in the target's folder,
//                              written, synced and renamed over the target: a
//                              failed write leaves the old file whole. It keeps
//                              the old file's mode (and owner and group where the
//                              process may set them); a new file gets
//                              0666 & ~umask;
//   a folder that refuses new  the existing target written in place, which is
//   files                      why the caller hands over the whole file at once;
//   a folder                   refused ("Is a directory").
//   WriteFileSafely("/no/such/f.svg", "x") -> "cannot write '/no/such/f.svg': No such file or directory"
std::string WriteFileSafely(const std::string& path, std::string_view bytes);

}  // namespace quillmark::cli
