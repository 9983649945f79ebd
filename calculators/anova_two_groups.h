// SPDX-License-Identifier: GPL-3.0-or-later
// Cohen's d from the F-value of an analysis of variance with two groups.
#pragma once

#include <cstdint>

#include "numtext/extended.h"

namespace quillmark {

// f: single-precision F-value; n1, n2: the sample sizes of the treatment and
// the control group.
struct AnovaTwoGroupsInputs {
    Single f;
    std::int32_t n1;
    std::int32_t n2;
};

struct AnovaTwoGroupsResults {
    Single d;
};

//   d = single(√( (n1 + n2)/(n1·n2) · F · (n1 + n2)/(n1 + n2 − 2) ))
// The first quotient is multiplied by F before the second is formed; both
// quotients and the product stay extended. n1 + n2, n1·n2 and n1 + n2 − 2 are
// exact whatever the sizes (64-bit), so n1 = n2 = 50000 gives the true d
// rather than one of a wrapped-around product.
// Faults, in the order the steps meet them:
//   exactly one of n1, n2 is 0          -> EZeroDivide (first quotient)
//   n1 = n2 = 0                         -> EInvalidOp  (0/0)
//   n1 + n2 = 2, neither 0 (n1 = n2 = 1) -> EZeroDivide (second quotient)
//   a negative value under the root     -> EInvalidOp  (e.g. F < 0)
//   ComputeAnovaTwoGroups({4, 10, 10}) -> d shown as "0.942809045314789"
AnovaTwoGroupsResults ComputeAnovaTwoGroups(const AnovaTwoGroupsInputs& inputs);

}  // namespace quillmark
