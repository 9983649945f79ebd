// SPDX-License-Identifier: GPL-3.0-or-later
#include "calculators/anova_two_groups.h"

namespace quillmark {
namespace {

Single CohensD(Single f, std::int32_t n1, std::int32_t n2) {
    // 64-bit: a product of two 32-bit sizes always fits, and so does every sum.
    const Extended total(std::int64_t{n1} + n2);
    const Extended product(std::int64_t{n1} * n2);
    const Extended degreesOfFreedom(std::int64_t{n1} + n2 - 2);

    const Extended scaledF = total / product * f;
    const Extended correction = total / degreesOfFreedom;
    return ToSingle(Sqrt(scaledF * correction));
}

}  // namespace

AnovaTwoGroupsResults ComputeAnovaTwoGroups(const AnovaTwoGroupsInputs& inputs) {
    return {CohensD(inputs.f, inputs.n1, inputs.n2)};
}

}  // namespace quillmark
