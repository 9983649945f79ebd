// SPDX-License-Identifier: GPL-3.0-or-later
#include "calculators/beta_weight.h"

namespace quillmark {
namespace {

std::optional<Single> EffectSizeR(Single beta) {
    if (beta < -0.5f || beta > 0.5f) return std::nullopt;
    if (beta < 0.0f) return beta;
    // 0.05 is the extended constant; the sum is rounded to single only once.
    return ToSingle(Extended(beta) + 0.05_ext);
}

}  // namespace

BetaWeightResults ComputeBetaWeight(const BetaWeightInputs& inputs) { return {EffectSizeR(inputs.beta)}; }

}  // namespace quillmark
