// SPDX-License-Identifier: GPL-3.0-or-later
#include "calculators/chi_square_z.h"

#include <algorithm>

namespace quillmark {
namespace {

// `coefficient` is single on purpose: d and η2 are formed from the rounded
// φ or r, not from the extended quotient it came from.
ChiSquareZResults FromCoefficient(Single coefficient) {
    const Extended c = coefficient;
    const Extended w = Sqrt(1 - c * c);
    const Single d = ToSingle((2 * c) / w);
    // h comes from the single d, so η2 carries d's rounding.
    const Extended h = Extended(d) / 2;
    const Single etaSquared = ToSingle((h * h) / (h * h + 1));
    return {d, etaSquared};
}

}  // namespace

ChiSquareZResults ComputeChiSquareZ(const ChiSquareZ2x2Inputs& table) {
    const Single phi = ToSingle(Sqrt(Extended(table.chiSquare) / table.n));
    return FromCoefficient(phi);
}

ChiSquareZResults ComputeChiSquareZ(const ChiSquareZZValueInputs& statistic) {
    const Single r = ToSingle(Extended(statistic.z) / Sqrt(statistic.n));
    return FromCoefficient(r);
}

ChiSquareZResults ComputeChiSquareZ(const ChiSquareZRxCInputs& table) {
    const std::int64_t m = std::min(std::int64_t{table.rows} - 1, std::int64_t{table.columns} - 1);
    return {.r = ToSingle(Sqrt(Extended(table.chiSquare) / Extended(m)))};
}

}  // namespace quillmark
