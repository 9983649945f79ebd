// SPDX-License-Identifier: GPL-3.0-or-later
// quillmark-calc sheet --pool: the sheet's rows computed, then pooled, the
// analysis written as name<TAB>value lines and, with --forest, the forest
// plot written as an SVG file.
#pragma once

#include <cstdio>
#include <optional>
#include <string_view>

#include "sheet/csv.h"
#include "sheet/pooling.h"
#include "sheet/sheet_header.h"
#include "sheet/sheet_options.h"

namespace quillmark::cli {

struct PoolRequest {
    PoolOptions options;
    std::optional<std::string_view> by;      // the subgroup column
    std::optional<std::string_view> forest;  // the SVG file to write
    std::string_view decimalSeparator = ".";
};

// Reads the rest of the sheet from `reader` (its header already read) and
// pools it. Exit status: 0 the analysis (and the figure) written; 1 the
// sheet cannot be pooled (fewer than two usable rows, an estimator that does
// not converge), the reason on `err`; 2 a --by column the header lacks, an
// unreadable sheet, output or figure that cannot be written. The names of
// rows left out go to `err`, one a line.
int PoolSheetRows(const PoolRequest& request, const SheetOptions& sheetOptions, const SheetHeader& header,
                  CsvReader& reader, std::FILE* out, std::FILE* err);

}  // namespace quillmark::cli
