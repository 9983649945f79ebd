// SPDX-License-Identifier: GPL-3.0-or-later
// Risk ratio, odds ratio, Yule's Q and risk difference of a 2×2 table.
#pragma once

#include "numtext/extended.h"

namespace quillmark {

// a, b: treatment incidence and non-incidence; c, d: the same for the control
// group. Single-precision counts, fractions allowed.
struct RiskRatiosInputs {
    Single a;
    Single b;
    Single c;
    Single d;
};

struct RiskRatiosResults {
    Single riskRatio = 0;       // RR
    Single oddsRatio = 0;       // OR
    Single yulesQ = 0;          // Q
    Single riskDifference = 0;  // RD
};

// In extended precision:
//   s1 = single(a + b), s2 = single(c + d)
//   RR = single((a / s1) / (c / s2)), OR = single((a·d) / (b·c)),
//   Q  = single((OR − 1) / (OR + 1)) from the single OR,
//   RD = single(a / s1 − c / s2)
// The risks a / s1 and c / s2 are never rounded to single; the row totals are.
// Faults, which give no result at all: a + b = 0, c + d = 0, c = 0 or b = 0
// -> EZeroDivide, or EInvalidOp for 0 / 0; OR = −1 (negative counts only) ->
// EZeroDivide; a row total or a result beyond the single range -> EOverflow.
//   ComputeRiskRatios({15, 35, 25, 25}) -> shown as RR "0.600000023841858",
//   OR "0.428571432828903", Q "-0.400000005960464", RD "-0.200000002980232"
RiskRatiosResults ComputeRiskRatios(const RiskRatiosInputs& inputs);

}  // namespace quillmark
