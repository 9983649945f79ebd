// SPDX-License-Identifier: GPL-3.0-or-later
#include "calculators/t_test.h"

namespace quillmark {
namespace {

// Turns a t-value into d by multiplying it by the square root of a term built from the sample
// sizes, and from r for paired groups. The radicand stays unrounded.
Single DependentD(Single t, const TTestDependentInputs& groups) {
    const Extended radicand = (1 - Extended(groups.r)) * 2 / groups.n1;
    return ToSingle(Extended(t) * Sqrt(radicand));
}

Single IndependentD(Single t, const TTestIndependentInputs& groups) {
    // Both stay exact in 64 bits: |n1 · n2| ≤ 2^62 fits the extended significand.
    const std::int64_t sum = std::int64_t{groups.n1} + groups.n2;
    const std::int64_t product = std::int64_t{groups.n1} * groups.n2;
    // Sizes 20 and 25 give 45 / 500 = 0.09, whose root 0.3 turns t = 2.5 into 0.75.
    const Extended radicand = Extended(sum) / Extended(product);
    return ToSingle(Extended(t) * Sqrt(radicand));
}

}  // namespace

TTestResults ComputeTTest(const TTestDependentInputs& inputs) { return {DependentD(inputs.t, inputs)}; }

TTestResults ComputeTTest(const TTestIndependentInputs& inputs) { return {IndependentD(inputs.t, inputs)}; }

}  // namespace quillmark
