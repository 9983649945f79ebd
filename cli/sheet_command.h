// SPDX-License-Identifier: GPL-3.0-or-later
// quillmark-calc sheet: a study sheet computed row by row onto one metric.
#pragma once

#include <cstdio>
#include <span>
#include <string_view>

namespace quillmark::cli {

// Runs `sheet` with its arguments (after the word "sheet"). `checkSeparator`
// vets --decimal-separator's value as every command does (throws UsageError).
// Exit statuses as the batch's: 0 the whole sheet read (rows that failed
// carry their message in error), 2 for an unknown option or metric, a file
// that cannot be read, a header that is not a sheet's, output that cannot be
// written.
//   sheet --csv studies.csv --metric log-or  -> the sheet with yi, vi, ... on ln OR
int RunSheet(std::span<const std::string_view> args, std::FILE* out, std::FILE* err,
             void (*checkSeparator)(std::string_view));

// sheet --help: the forms with their inputs, the sign table, the routes with
// their references, the flags and the exports.
void PrintSheetHelp(std::FILE* out);

}  // namespace quillmark::cli
