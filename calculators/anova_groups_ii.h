// SPDX-License-Identifier: GPL-3.0-or-later
// Cohen's f from the F-value of an analysis of variance with k groups, and
// partial ηp2 from the between- and within-group sums of squares.
#pragma once

#include <cstdint>
#include <optional>

#include "numtext/extended.h"

namespace quillmark {

// The inputs of the mode "from F-value": the single-precision F and the
// number of groups k.
struct AnovaMultipleGroups2FValueInputs {
    Single f;
    std::int32_t k;
};

// The inputs of the mode "from group variation": the single-precision sums
// of squares between groups (SSA) and within groups (SSE).
struct AnovaMultipleGroups2GroupVariationInputs {
    Single ssa;
    Single sse;
};

// Each mode gives its one result; the other stays empty.
struct AnovaMultipleGroups2Results {
    std::optional<Single> f = std::nullopt;                  // from F-value
    std::optional<Single> partialEtaSquared = std::nullopt;  // from group variation
};

// f = single(√(F / k)), k itself the divisor.
// Faults: k = 0, F ≠ 0 -> EZeroDivide; k = 0, F = 0 -> EInvalidOp;
//         F and k of opposite signs (F ≠ 0) -> EInvalidOp.
//   ComputeAnovaMultipleGroups2(AnovaMultipleGroups2FValueInputs{5.2f, 3}) -> f shown as "1.31656110286713"
AnovaMultipleGroups2Results ComputeAnovaMultipleGroups2(const AnovaMultipleGroups2FValueInputs& inputs);

// partial ηp2 = single(SSA / (SSA + SSE)), the sum formed first.
// Faults: SSA + SSE = 0, SSA ≠ 0 -> EZeroDivide; SSA = SSE = 0 -> EInvalidOp.
//   ComputeAnovaMultipleGroups2(AnovaMultipleGroups2GroupVariationInputs{40, 160})
//     -> partial ηp2 shown as "0.200000002980232"
AnovaMultipleGroups2Results ComputeAnovaMultipleGroups2(const AnovaMultipleGroups2GroupVariationInputs& inputs);

}  // namespace quillmark
