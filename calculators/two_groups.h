// SPDX-License-Identifier: GPL-3.0-or-later
// Effect sizes of two independent groups: Cohen's d with its 95% and 90%
// confidence intervals, Glass Δ or Hedges' g, and the common-language effect
// size CLES.
#pragma once

#include <cstdint>

#include "numtext/extended.h"

namespace quillmark {

// m1, s1, m2, s2: single-precision means and standard deviations. Equal
// sample sizes: n is the total of both groups, and the second effect size is
// Glass Δ.
struct TwoGroupsEqualInputs {
    Single m1;
    Single s1;
    Single m2;
    Single s2;
    std::int32_t n;
};

// Different sample sizes n1 and n2: the second effect size is Hedges' g.
struct TwoGroupsDifferentInputs {
    Single m1;
    Single s1;
    Single m2;
    Single s2;
    std::int32_t n1;
    std::int32_t n2;
};

struct TwoGroupsResults {
    Single d;       // Cohen's d
    Extended lo95;  // the four bounds are formed from single d and se but
    Extended hi95;  // stay extended: rounding them would change the shown
    Extended lo90;  // digits
    Extended hi90;
    Single e2;  // Glass Δ (equal sizes) or Hedges' g (different sizes)
    Single cles;
};

// Every difference is group 2 minus group 1. Sample-size sums and products are
// formed in 64-bit integers and enter exactly, so no size wraps around.
//
// Faults, by the first step that meets them:
//   s1 = s2 = 0                        -> EZeroDivide (EInvalidOp when m1 = m2)
//   equal: s2 = 0                      -> EZeroDivide in Δ (EInvalidOp when m1 = m2)
//   equal: n = 0 / n < 0               -> EZeroDivide / EInvalidOp
//   different: n1 + n2 = 2             -> EZeroDivide in sp (EInvalidOp when
//                                         the pooled sum of squares is 0 too)
//   different: sp = 0                  -> EZeroDivide in g (EInvalidOp when m1 = m2)
//   different: n1 = 0 or n2 = 0        -> EZeroDivide in se (EInvalidOp when both)
//   other negative sizes               -> EInvalidOp or EZeroDivide
//   |d|, |Δ| or |g| beyond single      -> EOverflow
//
//   ComputeTwoGroups(TwoGroupsEqualInputs{10, 2, 12, 2, 40}) -> shown as
//     d "1", lo95 "0.342595993280411", hi95 "1.65740400671959",
//     lo90 "0.446573157608509", hi90 "1.55342684239149", Δ "1",
//     CLES "0.760250091552734"
TwoGroupsResults ComputeTwoGroups(const TwoGroupsEqualInputs& inputs);
TwoGroupsResults ComputeTwoGroups(const TwoGroupsDifferentInputs& inputs);

// The probability that a standard normal variable exceeds x (x ≥ 0), by a
// five-term polynomial approximation with seven-digit constants; those
// digits, not the exact ones, fix the last shown digits of CLES.
//   NormalTail(0) -> 0.4999998509883880615234375f
Single NormalTail(Single x);

}  // namespace quillmark
