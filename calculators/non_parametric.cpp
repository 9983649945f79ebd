// SPDX-License-Identifier: GPL-3.0-or-later
#include "calculators/non_parametric.h"

namespace quillmark {
namespace {

// Sample sizes are 32-bit, so one product or sum of two of them is exact in
// 64 bits. The triple product can exceed even that, so its last factor is
// applied in extended precision, which is exact wherever the result fits in
// 64 bits and correctly rounded beyond.
Extended ExactProduct(std::int64_t exactPair, std::int64_t factor) { return Extended(exactPair) * Extended(factor); }

Single MannWhitneyEtaSquared(Single u, std::int64_t n1, std::int64_t n2) {
    const std::int64_t p = n1 * n2;
    const Extended q = ExactProduct(p, n1 + n2 + 1);
    const Extended sigma = Sqrt(q / 12);
    const Single z = ToSingle(Abs((u - Extended(p) / 2) / sigma));
    return ToSingle(Abs((Extended(z) * z) / Extended(n1 + n2)));
}

Single WilcoxonEtaSquared(Single w, std::int64_t n) {
    const std::int64_t p = n * (n + 1);
    const Extended q = ExactProduct(p, 2 * n + 1);
    const Extended sigma = Sqrt(q / 24);
    const Single z = ToSingle(Abs((w - Extended(p) / 4) / sigma));
    return ToSingle(Abs((Extended(z) * z) / Extended(n)));
}

Single KruskalWallisEtaSquared(Single h, std::int64_t n, std::int64_t k) {
    const Extended excess = Extended(h) - Extended(k) + 1;
    return ToSingle(Abs(excess / Extended(n - k)));
}

}  // namespace

NonParametricResults ComputeNonParametric(const NonParametricMannWhitneyInputs& inputs) {
    return {MannWhitneyEtaSquared(inputs.u, inputs.n1, inputs.n2)};
}

NonParametricResults ComputeNonParametric(const NonParametricWilcoxonInputs& inputs) {
    return {WilcoxonEtaSquared(inputs.w, inputs.n)};
}

NonParametricResults ComputeNonParametric(const NonParametricKruskalWallisInputs& inputs) {
    return {KruskalWallisEtaSquared(inputs.h, inputs.n, inputs.k)};
}

Single ComputeNonParametricD(Single etaSquared) {
    const Extended ratio = Extended(etaSquared) / (1 - Extended(etaSquared));
    return ToSingle(2 * Sqrt(ratio));
}

}  // namespace quillmark
