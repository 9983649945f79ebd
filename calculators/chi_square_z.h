// SPDX-License-Identifier: GPL-3.0-or-later
// Effect sizes from a χ2 statistic (2×2 or R×C contingency table) or from a
// z statistic.
#pragma once

#include <cstdint>
#include <optional>

#include "numtext/extended.h"

namespace quillmark {

// χ2 (single precision) of a 2×2 table of n observations.
struct ChiSquareZ2x2Inputs {
    Single chiSquare;
    std::int32_t n;
};

// χ2 (single precision) of a table with R rows and C columns.
struct ChiSquareZRxCInputs {
    Single chiSquare;
    std::int32_t rows;
    std::int32_t columns;
};

// A z-value (single precision) from n observations.
struct ChiSquareZZValueInputs {
    Single z;
    std::int32_t n;
};

// The 2×2 and z modes give d and η2, the R×C mode r alone.
struct ChiSquareZResults {
    std::optional<Single> d = std::nullopt;           // Cohen's d
    std::optional<Single> etaSquared = std::nullopt;  // η2
    std::optional<Single> r = std::nullopt;
};

// 2×2: φ = single(√(χ2 / n)); z: r = single(z / √n). Then, from that
// single-precision coefficient c, w = √(1 − c²), d = single(2c / w) and,
// with h = d / 2 taken from the single d, η2 = single(h² / (h² + 1)).
// d keeps the sign of z; η2 does not.
// Faults:
//   n = 0                        -> EZeroDivide (EInvalidOp when χ2 or z is 0)
//   χ2 / n < 0, or z with n < 0  -> EInvalidOp
//   |φ| or |r| = 1 once single   -> EZeroDivide (2c / 0)
//   |φ| or |r| > 1               -> EInvalidOp (√ of a negative number)
//
//   ComputeChiSquareZ(ChiSquareZ2x2Inputs{3.84f, 100}) -> shown as
//     d "0.399667084217072", η2 "0.0384000018239021"
//   ComputeChiSquareZ(ChiSquareZZValueInputs{-2.5f, 50}) -> d "-0.755928933620453", η2 "0.125"
ChiSquareZResults ComputeChiSquareZ(const ChiSquareZ2x2Inputs& inputs);
ChiSquareZResults ComputeChiSquareZ(const ChiSquareZZValueInputs& inputs);

// r = single(√(χ2 / m)), m = min(R − 1, C − 1). No sample size enters, so r
// can exceed 1. m is formed in 64-bit integers, so R or C at the bottom of
// the 32-bit range counts as the negative size it is instead of wrapping to
// a large one.
// Faults:
//   m = 0 (R = 1 or C = 1)       -> EZeroDivide (EInvalidOp when χ2 = 0)
//   χ2 / m < 0                   -> EInvalidOp (e.g. R = 0 with χ2 > 0)
//
//   ComputeChiSquareZ(ChiSquareZRxCInputs{12.0f, 3, 4}) -> r shown as "2.44948983192444"
ChiSquareZResults ComputeChiSquareZ(const ChiSquareZRxCInputs& inputs);

}  // namespace quillmark
