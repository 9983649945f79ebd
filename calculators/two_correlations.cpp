// SPDX-License-Identifier: GPL-3.0-or-later
#include "calculators/two_correlations.h"

namespace quillmark {
namespace {

// Forms Cohen's q from two log transforms. Abs makes the order of the coefficients immaterial to
// q, though r1 is still transformed first.
Extended FisherZ(Extended r) { return 0.5_ext * Ln((1 + r) / (1 - r)); }

Single CohensQ(Single r1, Single r2) {
    const Extended z1 = FisherZ(r1);
    const Extended z2 = FisherZ(r2);
    return ToSingle(Abs(z1 - z2));
}

}  // namespace

TwoCorrelationsResults ComputeTwoCorrelations(const TwoCorrelationsInputs& inputs) {
    return {CohensQ(inputs.r1, inputs.r2)};
}

}  // namespace quillmark
