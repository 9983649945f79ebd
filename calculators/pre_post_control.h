// SPDX-License-Identifier: GPL-3.0-or-later
// Effect sizes of an intervention in a pre-post-control design: Klauer's d
// and Morris' d, from the mean, standard deviation and sample size of the
// intervention and the control group, each measured before and after.
#pragma once

#include <cstdint>

#include "numtext/extended.h"

namespace quillmark {

// The input table: rows mean (m), standard deviation (s) and sample size (n);
// columns intervention pre (IPre), intervention post (IPost), control pre
// (CPre) and control post (CPost). Means and standard deviations are
// single-precision values; the four sample sizes may differ.
struct PrePostControlInputs {
    Single mIPre;
    Single mIPost;
    Single mCPre;
    Single mCPost;
    Single sIPre;
    Single sIPost;
    Single sCPre;
    Single sCPost;
    std::int32_t nIPre;
    std::int32_t nIPost;
    std::int32_t nCPre;
    std::int32_t nCPost;
};

struct PrePostControlResults {
    Single dKlauer;
    Single dMorris;
};

// dKlauer = single(dPost − dPre), each d the standardized difference
// intervention minus control over that test's pooled standard deviation.
// dMorris = single(((gain of the intervention − gain of the control) /
// single(spPre)) · c), c = single(1 − 3/(4·(nIPre + nCPre − 2) − 1)).
// Post-test standard deviations and sizes enter Klauer's d alone. Sample-size
// sums are formed in 64-bit integers, so no size wraps around.
//
// Faults, by the first step that meets them:
//   nIPre + nCPre = 2                -> EZeroDivide (EInvalidOp when the pooled
//                                       sum of squares is 0 too, as for 1 and 1)
//   negative pooled pre variance     -> EInvalidOp (only with a size below 1)
//   spPre = 0                        -> EZeroDivide (EInvalidOp when mIPre = mCPre)
//   the same three for the post-test -> the same faults
//   dPre, dPost, dKlauer, single(spPre) or dMorris beyond single -> EOverflow
//
//   means 50, 60, 51, 53; s 10, 12, 9, 11; n 30, 28, 32, 30 -> shown as
//     dKlauer "0.714367866516113", dMorris "0.831842184066772"
PrePostControlResults ComputePrePostControl(const PrePostControlInputs& in);

}  // namespace quillmark
