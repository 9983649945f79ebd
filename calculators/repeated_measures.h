// SPDX-License-Identifier: GPL-3.0-or-later
// Effect sizes of a repeated-measures design: drm, pooled drm with its 95%
// and 90% confidence intervals, and dav, from the means and standard
// deviations of two measurements of the same subjects, their correlation r
// and the pooled sample size n.
#pragma once

#include <cstdint>

#include "numtext/extended.h"

namespace quillmark {

// m1, m2, s1, s2, r: single-precision values; n: the pooled sample size.
struct RepeatedMeasuresInputs {
    Single m1;
    Single m2;
    Single s1;
    Single s2;
    Single r;
    std::int32_t n;
};

struct RepeatedMeasuresResults {
    Single drm;
    Single pooledDrm;
    Extended lo95;  // the bounds are formed from single pooled drm and se
    Extended hi95;  // but stay extended: rounding them would change the
    Extended lo90;  // shown digits
    Extended hi90;
    Single dav;
};

// Every difference is group 2 minus group 1.
//   sdiff     = single(√(s1·s1 + s2·s2 − 2·r·s1·s2))
//   drm       = single(((m2 − m1) / s1) / √((1 − r)·2))
//   pooledDrm = single(((m2 − m1) / sdiff) / √((1 − r)·2))
//   se        = single(√(2/n + drm·drm/(4·n)))   (drm, not pooled drm)
//   dav       = single((m2 − m1) / ((s1 + s2)/2))
//   bounds    = pooledDrm ∓ 1.96·se and pooledDrm ∓ 1.65·se, extended
// 4·n is formed in 64 bits, so no n wraps around.
// All seven results are formed before any is returned.
//
// Faults, by the first step that meets them:
//   s1² + s2² − 2·r·s1·s2 < 0 (r outside −1..1)   -> EInvalidOp
//   r > 1                                          -> EInvalidOp
//   r = 1 or s1 = 0                                -> EZeroDivide (EInvalidOp when m1 = m2)
//   sdiff = 0 (s1 = −s2 with r = −1)               -> EZeroDivide (EInvalidOp when m1 = m2)
//   n = 0 / n < 0                                  -> EZeroDivide / EInvalidOp
//   s1 + s2 = 0                                    -> EZeroDivide (EInvalidOp when m1 = m2)
//   a value beyond single where it is stored so    -> EOverflow
//
//   ComputeRepeatedMeasures({10, 12, 4, 5, 0.6f, 30}) -> shown as
//     drm "0.55901700258255", pooled drm "0.542326152324677",
//     95% "0.0264668571949005" .. "1.05818544745445",
//     90% "0.108056847751141" .. "0.976595456898212", dav "0.444444447755814"
RepeatedMeasuresResults ComputeRepeatedMeasures(const RepeatedMeasuresInputs& inputs);

}  // namespace quillmark
