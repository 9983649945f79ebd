// SPDX-License-Identifier: GPL-3.0-or-later
// quillmark-calc: the calculators of the windows, one case from the command
// line or many from a CSV file.
#pragma once

#include <cstdio>
#include <span>
#include <string_view>

namespace quillmark::cli {

// Runs the program on `args` (without the program name), reading a batch
// named "-" from stdin. Returns the exit status:
//   0  results written (a batch: the whole file read)
//   1  one case whose computation faulted; the fault's message on `err`
//   2  anything else that went wrong (an input that is not a number, a
//      missing or unknown input, calculator, mode or option, a file that
//      cannot be read or lacks a column); one line on `err`
//
//   two-correlations r1=0.5 r2=0.3 -> "q\t0.239786520600319\n", 0
//   two-correlations r1=1 r2=0     -> err "Floating point division by zero.", 1
//   two-correlations r1=abc r2=0   -> err "r1: 'abc' is not a valid floating point value.", 2
int RunCommandLine(std::span<const std::string_view> args, std::FILE* out, std::FILE* err);

}  // namespace quillmark::cli
