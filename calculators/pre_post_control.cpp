// SPDX-License-Identifier: GPL-3.0-or-later
#include "calculators/pre_post_control.h"

namespace quillmark {
namespace {

// Sizes are widened before any sum: two sizes of a billion each already
// leave the 32-bit range, and a wrapped sum would turn the pooled variance
// negative (a spurious fault) or give a wrong correction factor.
Extended Exact(std::int64_t value) { return Extended(value); }

// Kept extended: Klauer's dPre divides by this value, Morris' d by its
// single-precision rounding.
Extended PooledSd(Single s1, std::int64_t n1, Single s2, std::int64_t n2) {
    return Sqrt((Exact(n1 - 1) * s1 * s1 + Exact(n2 - 1) * s2 * s2) / Exact(n1 + n2 - 2));
}

// Small-sample correction from the pre-test sizes only; 4·(N − 2) − 1 is
// odd for whole N, so never 0. N = 3 gives exactly 0.
Single CorrectionFactor(std::int64_t n) { return ToSingle(1 - Extended(3) / (4 * (Exact(n) - 2) - 1)); }

}  // namespace

PrePostControlResults ComputePrePostControl(const PrePostControlInputs& in) {
    const Extended spPre = PooledSd(in.sIPre, in.nIPre, in.sCPre, in.nCPre);
    const Single dPre = ToSingle((Extended(in.mIPre) - in.mCPre) / spPre);
    const Extended spPost = PooledSd(in.sIPost, in.nIPost, in.sCPost, in.nCPost);
    const Single dPost = ToSingle((Extended(in.mIPost) - in.mCPost) / spPost);
    const Single dKlauer = ToSingle(Extended(dPost) - dPre);

    const Single c = CorrectionFactor(std::int64_t{in.nIPre} + in.nCPre);
    const Single spPreS = ToSingle(spPre);
    const Extended gainDifference = (Extended(in.mIPost) - in.mIPre) - (Extended(in.mCPost) - in.mCPre);
    const Single dMorris = ToSingle((gainDifference / spPreS) * c);
    return {.dKlauer = dKlauer, .dMorris = dMorris};
}

}  // namespace quillmark
