// Many cases of one calculator mode, one CSV row each.
#pragma once

#include <cstdio>

#include "calculators/catalogue.h"

namespace quillmark::cli {

// Reads CSV from `in`: a header row naming the columns, in any order, then one
// case per row. Writes CSV to `out`: every input column as it came, then one
// column per result of the mode, then "error". A row whose inputs do not read
// or whose computation faults gets empty results and the message in "error";
// the rows after it go on. Rows end as the header row ends (LF or CR LF).
// Empty lines are skipped. A row with more or fewer fields than the header is
// an error row, written out cut or padded to the header's width.
//
// Returns the exit status: 0 when the whole input was read; 2, after one line
// on `err`, when the header lacks a column the mode needs (or names one
// twice), when the input cannot be read to its end, or when `out` cannot be
// written. Rows already written stay written.
//
//   header m1,s1,m2,s2,n,study  row 10,2,12,2,40,A
//   -> m1,s1,m2,s2,n,study,d,lo95,hi95,lo90,hi90,delta,cles,error
//      10,2,12,2,40,A,1,0.342595993280411,...,0.760250091552734,
int RunBatch(const ModeEntry& mode, std::FILE* in, std::FILE* out, std::FILE* err);

}  // namespace quillmark::cli
