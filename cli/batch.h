// SPDX-License-Identifier: GPL-3.0-or-later
// Many cases of one calculator mode, one CSV row each.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

#include "catalogue/catalogue.h"
#include "standard/standard_effect_sizes.h"

namespace quillmark::cli {

struct BatchOptions {
    std::string_view prefix;               // put before the name of every column the batch adds
    bool quiet = false;                    // no progress line
    std::string sourceName = "the input";  // how messages name the input: "standard input", "'studies.csv'"
};

// Reads CSV from `in`: a header row naming the columns, in any order, then one
// case per row. Writes CSV to `out`: every input column as it came, then one
// column per result of the mode, then "error", each added name after
// `options.prefix`. A row whose inputs do not read or whose computation
// faults gets empty results and the message in "error"; the rows after it go
// on. Rows end as the header row ends (LF or CR LF). Every input line has its
// output line: an empty line gives an empty line. A row with more or fewer
// fields than the header is an error row, written out cut or padded to the
// header's width; so is a record longer than CsvReader::kMaxRecordBytes, with
// its fields cut at the limit.
//
// Output to a pipe or a terminal is written row by row, as each row is read;
// to a file, in large blocks. A long batch shows its progress (see Progress)
// unless `options.quiet`.
//
// With a standard set (--standard), the row also gets one column per printed
// standard value, after the results and before "error", filled from the row's
// inputs whatever the calculator's own computation did; a column named as one of the
// set's optional inputs is read as that input (absent: its values empty).
//
// Returns the exit status: 0 when the whole input was read; 2, after one line
// on `err`, when the header lacks a column the mode needs (the message shows
// the header and names a likely cause: a UTF-16 file, ';' or tabs between
// the columns), names one twice, or already has a column the batch adds; when
// the input cannot be read to its end; or at the first write `out` refuses,
// where reading stops. Rows already written stay written.
//
//   header m1,s1,m2,s2,n,study  row 10,2,12,2,40,A
//   -> m1,s1,m2,s2,n,study,d,lo95,hi95,lo90,hi90,delta,cles,error
//      10,2,12,2,40,A,1,0.342595993280411,...,0.760250091552734,
int RunBatch(const ModeEntry& mode, const StandardSet* standard, std::FILE* in, std::FILE* out, std::FILE* err,
             const BatchOptions& options = {});

}  // namespace quillmark::cli
