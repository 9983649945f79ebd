// SPDX-License-Identifier: GPL-3.0-or-later
#include "calculators/repeated_measures.h"

namespace quillmark {
namespace {

// The quotient is formed before the square root is taken, so with s1 = 0 and
// r > 1 the division by zero is the fault that surfaces.
Single Standardized(Extended difference, Extended standardizer, Single r) {
    const Extended quotient = difference / standardizer;
    return ToSingle(quotient / Sqrt((1 - Extended(r)) * 2));
}

// 2/n comes first, so n = 0 is a division by zero even when drm is 0 and
// drm²/(4·n) alone would be 0/0. 4·n is widened: an n of about 537 million
// would wrap around in 32 bits.
Single StandardError(Single drm, std::int32_t n) {
    const Extended first = Extended(2) / Extended(n);
    const Extended second = (Extended(drm) * drm) / Extended(std::int64_t{4} * n);
    return ToSingle(Sqrt(first + second));
}

RepeatedMeasuresResults AllSeven(Single m1, Single m2, Single s1, Single s2, Single r, std::int32_t n) {
    const Extended squares = Extended(s1) * s1 + Extended(s2) * s2;
    const Single sdiff = ToSingle(Sqrt(squares - ((2 * Extended(r)) * s1) * s2));
    const Extended difference = Extended(m2) - m1;
    const Single drm = Standardized(difference, s1, r);
    const Single pooledDrm = Standardized(difference, sdiff, r);
    const Extended se = StandardError(drm, n);
    const Single dav = ToSingle(difference / ((Extended(s1) + s2) / 2));

    // 1.65, not 1.645, for the 90% interval.
    const Extended pooled = pooledDrm;
    return {
        .drm = drm,
        .pooledDrm = pooledDrm,
        .lo95 = pooled - 1.96_ext * se,
        .hi95 = pooled + 1.96_ext * se,
        .lo90 = pooled - 1.65_ext * se,
        .hi90 = pooled + 1.65_ext * se,
        .dav = dav,
    };
}

}  // namespace

RepeatedMeasuresResults ComputeRepeatedMeasures(const RepeatedMeasuresInputs& inputs) {
    return AllSeven(inputs.m1, inputs.m2, inputs.s1, inputs.s2, inputs.r, inputs.n);
}

}  // namespace quillmark
