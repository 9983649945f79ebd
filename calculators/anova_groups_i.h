// SPDX-License-Identifier: GPL-3.0-or-later
// Cohen's d and f from the extreme group means of an analysis of variance with
// k groups, for three patterns in which the other means lie between them.
#pragma once

#include <cstdint>

#include "numtext/extended.h"

namespace quillmark {

// How the other means lie between the extremes: the three modes share their
// inputs, so the mode is a parameter of the inputs' type.
enum class Variability { Minimum, Intermediate, Maximum };

// mmax, mmin, s: single-precision largest and smallest mean and pooled
// standard deviation; k: the number of groups.
template <Variability pattern>
struct AnovaMultipleGroups1Inputs {
    Single mmax;
    Single mmin;
    Single s;
    std::int32_t k;
};
using AnovaMultipleGroups1MinimumInputs = AnovaMultipleGroups1Inputs<Variability::Minimum>;
using AnovaMultipleGroups1IntermediateInputs = AnovaMultipleGroups1Inputs<Variability::Intermediate>;
using AnovaMultipleGroups1MaximumInputs = AnovaMultipleGroups1Inputs<Variability::Maximum>;

struct AnovaMultipleGroups1Results {
    Single f;
    Single d;
};

//   d = single((mmax − mmin) / s); f uses that single d:
//   Minimum       f = single(√(1 / 2k) · d)
//   Intermediate  f = single(√((k + 1) / 3(k − 1)) · (0.5 · d))
//   Maximum       k even (0 and negative even k included): f = single(0.5 · d)
//                 k odd: f = single((√(k·k − 1) · d) / 2k)
// The integer terms 2k, k + 1, 3(k − 1) and k·k − 1 are exact for every k
// (64-bit), so a large k gives the true f instead of a wrapped-around one.
// Both results are computed before either is returned.
// Faults, in the order the steps meet them:
//   s = 0, mmax ≠ mmin -> EZeroDivide;  s = 0, mmax = mmin -> EInvalidOp
//   |d| beyond the single range       -> EOverflow
//   Minimum: k = 0 -> EZeroDivide; k < 0 -> EInvalidOp
//   Intermediate: k = 1 -> EZeroDivide; k = 0 -> EInvalidOp
//   Maximum: none in f
//   ComputeAnovaMultipleGroups1(AnovaMultipleGroups1IntermediateInputs{12, 10, 4, 4})
//     -> f shown as "0.186338990926743", d as "0.5"
AnovaMultipleGroups1Results ComputeAnovaMultipleGroups1(const AnovaMultipleGroups1MinimumInputs& inputs);
AnovaMultipleGroups1Results ComputeAnovaMultipleGroups1(const AnovaMultipleGroups1IntermediateInputs& inputs);
AnovaMultipleGroups1Results ComputeAnovaMultipleGroups1(const AnovaMultipleGroups1MaximumInputs& inputs);

}  // namespace quillmark
