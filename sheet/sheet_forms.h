// SPDX-License-Identifier: GPL-3.0-or-later
// What a sheet row may be: a calculator's mode by quillmark-calc's names, or
// one of the sheet's own forms (correlation, estimate, p-value, mean-se,
// ratio-ci). Listed once here for `sheet --help`, the window's "Add to sheet"
// and the page; the computation (sheet_row.h) runs the same entries.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace quillmark {

// Whether a form's numbers carry the direction of the effect.
enum class SignRule {
    Carried,   // the sign column may flip it ("-"), or be empty
    Required,  // the form has no direction (an F, a χ², min(U), a p): "+" or "-" must be given
};

struct SheetInput {
    std::string_view name;  // the column: "m1"
    std::string_view help;  // "mean of group 1"
    // False for an input of which one of several sets is enough (`se` or
    // `lower` with `upper`); the form's `inputNote` says which.
    bool required = true;
};

struct SheetForm {
    std::string_view calculator;  // the `calculator` cell: "two-groups", "correlation"
    std::string_view mode;        // the `mode` cell; empty for a calculator or form without modes
    std::string_view caption;     // "two independent groups, means and SDs"
    std::span<const SheetInput> inputs;
    std::string_view inputNote;  // one line on alternatives; may be empty
    SignRule sign;
    // What a positive yi means before any "-" (the sign table):
    //   "group 2's mean above group 1's"
    std::string_view positiveMeans;
    // The route ids it may take (sheet_routes.h), its own first.
    std::string_view route;
    // Whether the row may carry p_reported (a form with a test statistic).
    bool checksP = false;
};

// Every form with a common metric, in the order help lists them.
std::span<const SheetForm> SheetForms();

// The form of a row's calculator and mode cells, or nullptr. A calculator
// without modes takes an empty mode; one with modes takes its modes' names.
//   FindSheetForm("t-test", "independent") -> the independent t form
//   FindSheetForm("two-correlations", "")  -> nullptr
const SheetForm* FindSheetForm(std::string_view calculator, std::string_view mode);

// Why a calculator's mode cannot go on a sheet, in one sentence without a
// full stop; empty when it can (FindSheetForm finds it). For an unknown
// calculator or mode it says so. The window refuses "Add to sheet" with it.
//   NoCommonMetricReason("two-correlations", "")
//     -> "two-correlations has no common metric: a difference between two correlations is not one study's effect"
//   NoCommonMetricReason("two-groups", "equal") -> ""
std::string NoCommonMetricReason(std::string_view calculator, std::string_view mode);

}  // namespace quillmark
