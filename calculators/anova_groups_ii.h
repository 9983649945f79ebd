// Cohen's f from the F-value of an analysis of variance with k groups, and
// partial ηp2 from the between- and within-group sums of squares.
#pragma once

#include <cstdint>

#include "numtext/extended.h"

namespace quillmark {

// The inputs of the mode "from F-value": the single-precision F and the
// number of groups k.
struct AnovaFromFValue {
    Single f;
    std::int32_t k;
};

// The inputs of the mode "from group variation": the single-precision sums
// of squares between groups (SSA) and within groups (SSE).
struct AnovaFromGroupVariation {
    Single ssa;
    Single sse;
};

// f = single(√(F / k)), k itself the divisor.
// Faults: k = 0, F ≠ 0 -> EZeroDivide; k = 0, F = 0 -> EInvalidOp;
//         F and k of opposite signs (F ≠ 0) -> EInvalidOp.
//   ComputeAnovaMultipleGroups2(AnovaFromFValue{5.2f, 3}) -> shown as "1.31656110286713"
Single ComputeAnovaMultipleGroups2(const AnovaFromFValue& inputs);

// partial ηp2 = single(SSA / (SSA + SSE)), the sum formed first.
// Faults: SSA + SSE = 0, SSA ≠ 0 -> EZeroDivide; SSA = SSE = 0 -> EInvalidOp.
//   ComputeAnovaMultipleGroups2(AnovaFromGroupVariation{40, 160}) -> shown as "0.200000002980232"
Single ComputeAnovaMultipleGroups2(const AnovaFromGroupVariation& inputs);

}  // namespace quillmark
