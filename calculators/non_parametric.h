// SPDX-License-Identifier: GPL-3.0-or-later
// Effect sizes η2 and Cohen's d from the statistic of a non-parametric test:
// Mann-Whitney U, Wilcoxon W or Kruskal-Wallis H.
#pragma once

#include <cstdint>

#include "numtext/extended.h"

namespace quillmark {

// The statistics in single precision, with the sizes of the two groups, the
// total sample size n, or n and the number of groups k.
struct NonParametricMannWhitneyInputs {
    Single u;
    std::int32_t n1;
    std::int32_t n2;
};

struct NonParametricWilcoxonInputs {
    Single w;
    std::int32_t n;
};

struct NonParametricKruskalWallisInputs {
    Single h;
    std::int32_t n;
    std::int32_t k;
};

struct NonParametricResults {
    Single etaSquared;
};

// η2 as a single-precision value, every step in extended precision:
//   Mann-Whitney   z = single(|U − n1·n2/2| / √(n1·n2·(n1 + n2 + 1)/12)),
//                  η2 = single(|z² / (n1 + n2)|)
//   Wilcoxon       z = single(|W − n(n + 1)/4| / √(n(n + 1)(2n + 1)/24)),
//                  η2 = single(|z² / n|)
//   Kruskal-Wallis η2 = single(|(H − k + 1) / (n − k)|)
// The sums and products of sample sizes are exact whatever their size (no
// 32-bit wrap-around), so n1 = n2 = 1100 or n = 1024 compute like small ones.
// Faults: σ = 0 (n1, n2 or n = 0) or n = k -> EZeroDivide, or EInvalidOp when
// the numerator is 0 as well; a negative variance (n1 = −3 with n2 = 5,
// n = −2) -> EInvalidOp; z or η2 beyond the single range -> EOverflow.
//   ComputeNonParametric(NonParametricMannWhitneyInputs{20, 10, 12}) -> η2 shown as "0.316205561161041"
NonParametricResults ComputeNonParametric(const NonParametricMannWhitneyInputs& inputs);
NonParametricResults ComputeNonParametric(const NonParametricWilcoxonInputs& inputs);
NonParametricResults ComputeNonParametric(const NonParametricKruskalWallisInputs& inputs);

// Cohen's d from η2, single(2 · √(η2 / (1 − η2))). A step of its own, after
// η2, because η2 is worth showing even when d cannot be formed.
// Faults: η2 = 1 -> EZeroDivide; η2 > 1 -> EInvalidOp.
//   ComputeNonParametricD(0.25f) -> shown as "1.15470051765442"
Single ComputeNonParametricD(Single etaSquared);

}  // namespace quillmark
