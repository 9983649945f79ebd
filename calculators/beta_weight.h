// SPDX-License-Identifier: GPL-3.0-or-later
// The effect size r from a standardized β weight of a multiple regression.
#pragma once

#include <optional>

#include "numtext/extended.h"

namespace quillmark {

struct BetaWeightInputs {
    Single beta;
};

struct BetaWeightResults {
    std::optional<Single> r;  // none outside −0.5 … 0.5
};

// beta: single precision. The rule holds only for −0.5 ≤ β ≤ 0.5 (both
// bounds included, compared with the single β); outside it there is no r.
// A negative β is its own r; a non-negative β gives r = single(β + 0.05),
// the addition in extended precision. Never faults.
//
//   ComputeBetaWeight({single(0.3)})  -> r shown as "0.350000023841858"
//   ComputeBetaWeight({single(-0.3)}) -> r shown as "-0.300000011920929"
//   ComputeBetaWeight({0.5001f})      -> no r
BetaWeightResults ComputeBetaWeight(const BetaWeightInputs& inputs);

}  // namespace quillmark
