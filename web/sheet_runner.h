// SPDX-License-Identifier: GPL-3.0-or-later
// What the page's sheet takes from the sheet library and from quillmark-calc's
// sheet command, in one place: the command itself (so the page's files are
// its bytes), which calculator modes a sheet takes, the inputs of a form that
// no calculator field holds, and the choices of the metric box.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace quillmark {

struct SheetRunOptions {
    std::string metric;      // --metric: "smd"
    std::string orMethod;    // --or-method: "logit"
    std::string exportKind;  // --export: "metafor"; empty for the computed sheet
};

// quillmark-calc sheet with `options` on the sheet file `in`, writing to
// `out` and `err` as the command does; returns its exit status. Numbers are
// read and written with "." whatever the page's separator.
int RunSheetCommand(const SheetRunOptions& options, std::FILE* in, std::FILE* out, std::FILE* err);

// Why a case of this calculator mode cannot be a row of the sheet; empty
// when it can.
//   SheetRefusal("two-correlations", "") -> "Cohen's q ... has no common metric ..."
std::string SheetRefusal(std::string_view calculator, std::string_view mode);

// The inputs the sheet reads for a row of this form beyond the calculator
// mode's own (pre-post-control's r); every input of a form no calculator
// takes (correlation: r, n).
std::vector<std::string_view> SheetExtraInputs(std::string_view calculator, std::string_view mode);

// The metric box's and the export buttons' choices, as JSON:
//   {"metrics":[{"name":"smd","caption":"..."}],"orMethods":[...],"exports":[...],"about":"..."}
std::string SheetOptionsJson();

}  // namespace quillmark
