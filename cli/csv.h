// SPDX-License-Identifier: GPL-3.0-or-later
// The batch reads and writes CSV with the core's reader and writer, which the
// study sheet shares with every front end.
#pragma once

#include "sheet/csv.h"

namespace quillmark::cli {

using quillmark::CsvReader;
using quillmark::CsvWriter;

}  // namespace quillmark::cli
