#include "calculators/anova_groups_ii.h"

namespace quillmark {

Single ComputeAnovaMultipleGroups2(const AnovaFromFValue& inputs) {
    return ToSingle(Sqrt(Extended(inputs.f) / inputs.k));
}

Single ComputeAnovaMultipleGroups2(const AnovaFromGroupVariation& inputs) {
    return ToSingle(Extended(inputs.ssa) / (Extended(inputs.ssa) + inputs.sse));
}

}  // namespace quillmark
