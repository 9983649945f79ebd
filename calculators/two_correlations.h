// SPDX-License-Identifier: GPL-3.0-or-later
// Cohen's q: the absolute difference of the Fisher z transforms of two
// correlation coefficients.
#pragma once

#include "numtext/extended.h"

namespace quillmark {

// r1, r2: single-precision coefficients.
struct TwoCorrelationsInputs {
    Single r1;
    Single r2;
};

struct TwoCorrelationsResults {
    Single q;
};

// Each z = 0.5 · ln((1 + r)/(1 − r)) stays extended; q = single(|z1 − z2|).
// Faults, r1's before r2's: r = 1 -> EZeroDivide (2/0); r = −1 -> EZeroDivide
// (ln 0); |r| > 1 -> EInvalidOp (ln of a negative number).
//   ComputeTwoCorrelations({0.5f, 0.3f}) -> q shown as "0.239786520600319"
TwoCorrelationsResults ComputeTwoCorrelations(const TwoCorrelationsInputs& inputs);

}  // namespace quillmark
