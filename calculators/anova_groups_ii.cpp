// SPDX-License-Identifier: GPL-3.0-or-later
#include "calculators/anova_groups_ii.h"

namespace quillmark {
namespace {

// Widening F first makes the division and the root extended, so the only rounding to single is the
// last: 5.2 / 3 = 1.7333, root 1.31656.
Single CohensF(const AnovaMultipleGroups2FValueInputs& inputs) { return ToSingle(Sqrt(Extended(inputs.f) / inputs.k)); }

// Widening SSA inside the sum keeps the denominator from being rounded to single: 40 / (40 + 160)
// = 0.2.
Single PartialEtaSquared(const AnovaMultipleGroups2GroupVariationInputs& inputs) {
    return ToSingle(Extended(inputs.ssa) / (Extended(inputs.ssa) + inputs.sse));
}

}  // namespace

AnovaMultipleGroups2Results ComputeAnovaMultipleGroups2(const AnovaMultipleGroups2FValueInputs& inputs) {
    return {.f = CohensF(inputs)};
}

AnovaMultipleGroups2Results ComputeAnovaMultipleGroups2(const AnovaMultipleGroups2GroupVariationInputs& inputs) {
    return {.partialEtaSquared = PartialEtaSquared(inputs)};
}

}  // namespace quillmark
