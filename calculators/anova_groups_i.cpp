// SPDX-License-Identifier: GPL-3.0-or-later
#include "calculators/anova_groups_i.h"

namespace quillmark {
namespace {

Extended UnroundedF(Extended d, std::int64_t k, Variability pattern) {
    if (pattern == Variability::Minimum) return Sqrt(1 / Extended(2 * k)) * d;
    if (pattern == Variability::Intermediate) return Sqrt(Extended(k + 1) / Extended(3 * (k - 1))) * (0.5_ext * d);
    // Maximum: the remainder rule puts 0 and negative even k with the even ones.
    if (k % 2 == 0) return 0.5_ext * d;
    // The root is scaled by d before the division, not after.
    return Sqrt(Extended(k * k - 1)) * d / Extended(2 * k);
}

AnovaMultipleGroups1Results FAndD(Single mmax, Single mmin, Single s, std::int32_t k, Variability pattern) {
    // f is formed from the d already rounded to single, so it carries that rounding.
    const Single d = ToSingle((Extended(mmax) - mmin) / s);
    const Single f = ToSingle(UnroundedF(d, k, pattern));
    return {f, d};
}

template <Variability pattern>
AnovaMultipleGroups1Results FAndD(const AnovaMultipleGroups1Inputs<pattern>& inputs) {
    return FAndD(inputs.mmax, inputs.mmin, inputs.s, inputs.k, pattern);
}

}  // namespace

AnovaMultipleGroups1Results ComputeAnovaMultipleGroups1(const AnovaMultipleGroups1MinimumInputs& inputs) {
    return FAndD(inputs);
}

AnovaMultipleGroups1Results ComputeAnovaMultipleGroups1(const AnovaMultipleGroups1IntermediateInputs& inputs) {
    return FAndD(inputs);
}

AnovaMultipleGroups1Results ComputeAnovaMultipleGroups1(const AnovaMultipleGroups1MaximumInputs& inputs) {
    return FAndD(inputs);
}

}  // namespace quillmark
