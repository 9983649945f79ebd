// SPDX-License-Identifier: GPL-3.0-or-later
// One sheet row computed: the study's effect on the chosen metric with its
// sampling variance, from whatever form its paper reported. Every value is a
// double computed from the cells' texts read as doubles ("." always, the
// nearest double); the calculators' single-precision results play no part.
//
// Domain and faults: nothing throws. Every fault of a row (an unknown form, a
// missing input or sign, a text that is not a number, a sample too small, a
// form without the metric's route) leaves yi and the others NaN, and puts one
// sentence with its full stop in `error`; the row's neighbours are untouched.
//
//   header study,calculator,mode,m1,s1,m2,s2,n1,n2
//   row    A,two-groups,different,10,2,12,2,20,20   (metric smd)
//     -> yi 0.980128..., vi 0.112008..., measure "SMD", route "smd.means", flags {}, error ""
//   row    B,anova-two-groups,,,,,,20,20 with F=4 and no sign
//     -> error "sign needed: an F has no direction; give + or - in the sign column."
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "sheet/sheet_header.h"
#include "sheet/sheet_options.h"

namespace quillmark {

// What a reader of yi should know about how it came about.
enum class SheetFlag : std::uint16_t {
    Converted = 1 << 0,            // moved to the metric by a conversion (route names it)
    Approximate = 1 << 1,          // the form gives the metric only approximately (φ, r from z or β, d from U)
    ContinuityCorrected = 1 << 2,  // "cc": ½ added to the four cells of a table with a zero
    EqualGroupsAssumed = 1 << 3,   // "a_assumed": d ↔ r with a = 4, the group sizes unknown
    PrePostNsDiffer = 1 << 4,      // "ns_differ": pre- and post-test sizes of a group differ
    Derived = 1 << 5,              // "derived": from a p value, standard errors or intervals
    Asymmetric = 1 << 6,           // "asymmetric": a ratio's interval not symmetric on the log scale
    PMismatch = 1 << 7,            // "p_mismatch": p_reported does not follow from the statistic
};

struct SheetFlags {
    std::uint16_t bits = 0;
    bool Has(SheetFlag flag) const { return (bits & static_cast<std::uint16_t>(flag)) != 0; }
    void Set(SheetFlag flag) { bits |= static_cast<std::uint16_t>(flag); }
};

// The flags' names joined by ";" in the order of SheetFlag: "converted;approximate".
std::string FlagsText(SheetFlags flags);

struct SheetResult {
    double yi = 0, vi = 0, sei = 0;
    double ciLower = 0, ciUpper = 0;  // yi ∓ Φ⁻¹(0.975)·sei
    // Two-sided p of the row's test statistic as typed; NaN where the form has
    // none or it does not read.
    double pRecomputed = 0;
    std::string_view measure;  // MeasureName(metric); empty after an error
    std::string route;         // "smd.t", "smd.means>d_to_logor.logit"; empty after an error
    SheetFlags flags;
    std::string error;  // empty when computed
    bool Ok() const { return error.empty(); }
};

// Computes one row. `cells` are the row's texts in header order. Every
// computed row has finite yi and vi > 0.
//   see the file's comment for worked examples.
SheetResult ComputeSheetRow(const SheetHeader& header, const SheetCells& cells, const SheetOptions& options);

// A row that was not computed (a record cut at the reader's limit, a row of
// the wrong width): every value NaN, `message` in error.
SheetResult FailedSheetRow(std::string message);

// The test statistics a row's p may come from, with their two-sided p:
// t with df, F(1, df), χ²(1) (df unused), z (normal, df unused).
enum class TestStatistic { T, F, ChiSquare, Z };
// p of |value|; NaN outside the domain.
//   TwoSidedP(TestStatistic::T, 2.2, 28) -> 0.0362...
double TwoSidedP(TestStatistic kind, double value, double df);

// The p check on its own: whether the reported p (".032", "0.03", "< .001",
// "> .05", "=.06") cannot follow from the statistic typed as `statisticText`,
// give or take half a unit of its last typed digit, compared at the reported
// p's own decimals (statcheck's rule). A text that does not read is no
// mismatch (nothing to check).
//   T, "2.20", df 28, "= .06" -> true  (p lies in .0355...0.0368, which rounds to .04)
//   T, "2.20", df 28, ".036"  -> false
bool PReportedMismatch(TestStatistic kind, std::string_view statisticText, double df, std::string_view reportedText);

}  // namespace quillmark
