// SPDX-License-Identifier: GPL-3.0-or-later
// Standard effect sizes: the literature's indices, as the widely used
// statistics packages give them, computed beside a calculator's own results
// from the same typed values, never in place of them.
//
// Every value is a double computed from the typed values read as doubles (the
// nearest double of the text's value, not the single-precision value the
// calculator holds). Exact intervals invert a noncentral t, F or χ²
// distribution (noncentral_intervals.h); Wald intervals use z = Φ⁻¹(0.975).
//
// An input that is absent or not a number is NaN, and every value that needs
// it is NaN. So is every value that is undefined or not finite, whatever the
// cause (df ≤ 1 for J, n ≤ 3 for Fisher z, N ≤ k, a negative count, ...):
// NaN means "shown empty", in every front end. Nothing here throws, and the
// calculator's own faults and blanks never touch these values.
//
//   two-groups, mode "different": m1 = 10, s1 = 2, m2 = 12, s2 = 2, n1 = n2 = 20
//     -> d_pooled 1, d_pooled_lo95 0.3351..., d_pooled_hi95 1.6532...,
//        g_exact 0.9801..., cles_exact 0.7602..., u3 0.8413..., overlap 0.6170...
#pragma once

#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

#include "catalogue/catalogue.h"

namespace quillmark {

// One value, as quillmark-calc names it and --help, the window's tooltip and
// the manual describe it.
struct StandardValueDescription {
    std::string_view name;       // "d_pooled": the result name and the CSV column
    std::string_view caption;    // "Cohen's d (pooled SD)"
    std::string_view formula;    // "(m2 - m1) / sp, sp = ..."
    std::string_view reference;  // "Cohen (1988)"
    // False for a point estimate the calculator already shows under the same
    // name (RR, OR, Q, RD, q): computed so that the window can show the value
    // its interval belongs to, but not printed as a result of its own.
    bool printed = true;
};

constexpr int kNoValue = -1;

// One row of the companion window: an index with its interval and variance,
// each a position in the set's values or kNoValue.
struct StandardIndexRow {
    std::string_view symbol;  // as an APA sentence writes it: "d", "g", "η²", "V"
    std::string_view caption;
    int value = kNoValue;
    int lower = kNoValue;
    int upper = kNoValue;
    int variance = kNoValue;
    // A value that cannot exceed 1 in magnitude (r, φ, V, η², a probability):
    // APA style writes it without a leading zero.
    bool atMostOne = false;
};

// An input only the standard values use (a sample size the calculator lacks).
// Given, it must be a whole number of at least `atLeast` and, where `above`
// names one of the mode's inputs, larger than that input's value; else it is
// an input error, `range` saying why.
struct StandardOptionalInput {
    std::string_view name;
    std::string_view meaning;
    std::string_view needFor;  // the one-line note when it is absent
    int atLeast = 1;
    std::string_view above{};
    std::string_view range{};  // "at least 4: Fisher's z of a correlation needs n > 3"
};

struct StandardSet {
    // The names of the calculator's inputs the computation reads, in the order
    // it reads them, followed by the optional inputs' names.
    std::span<const std::string_view> inputs;
    std::span<const StandardOptionalInput> optionalInputs;
    std::span<const StandardValueDescription> values;
    std::span<const StandardIndexRow> rows;
    // Fills the values it defines; run it through ComputeStandardValues.
    void (*compute)(std::span<const double> in, std::span<double> out);
};

// A row whose value lies beyond ±1, the range it can take (φ, V, r, η², ε²,
// ...: every row marked atMostOne): inputs that cannot come from one study.
// The row's value, bounds and variance are left empty.
struct BeyondRange {
    int row = 0;       // position in set.rows
    double value = 0;  // what the formula gave
};

// in: one double per name of set.inputs (NaN when absent or not a number);
// out: one double per value of set.values, NaN when empty. Never throws.
// Returns the rows left empty for a value beyond their range.
//   chi-square-z 2x2: chi2 = 50, n = 20 -> phi, phi_lo95, phi_hi95 empty; returns {{0, 1.58...}}
std::vector<BeyondRange> ComputeStandardValues(const StandardSet& set, std::span<const double> in,
                                               std::span<double> out);

constexpr std::size_t kMaxStandardValues = 20;

// The standard set of a catalogue mode; nullptr where the mode adds no
// standard value.
//   StandardSetOf(ModeId::TTestDependent)->values[0].name -> "d_z"
const StandardSet* StandardSetOf(ModeId mode);

// The same by the command line's names ("two-groups", "different"); nullptr
// also for a name the catalogue does not know.
const StandardSet* FindStandardSet(std::string_view calculator, std::string_view mode);

}  // namespace quillmark
