// SPDX-License-Identifier: GPL-3.0-or-later
#include "standard/normal_curve.h"

#include <cmath>
#include <limits>
#include <numbers>

#include "standard/distributions.h"

namespace quillmark {
namespace {
// Turns d into shares and areas of two normal curves through NormalCdf and Erf, and a probability
// of superiority back into d through NormalQuantile, settling NaN and the ends of the probability
// range before the formula runs.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
}  // namespace

NormalCurveNumbers DescribeD(double d) {
    if (std::isnan(d)) return {d, kNaN, kNaN, kNaN, kNaN};
    const double spread = Erf(std::abs(d) / 2.0);
    return {d, NormalCdf(d), 2.0 * NormalCdf(-std::abs(d) / 2.0), NormalCdf(d / std::numbers::sqrt2), 1.0 / spread};
}

double DFromCommonLanguage(double clesU) {
    // Written as a negated range test so that a NaN, which fails both comparisons, is refused as
    // well.
    if (!(clesU >= 0.0 && clesU <= 1.0)) return kNaN;
    if (clesU == 0.0) return -kInf;
    if (clesU == 1.0) return kInf;
    return std::numbers::sqrt2 * NormalQuantile(clesU);
}

}  // namespace quillmark
