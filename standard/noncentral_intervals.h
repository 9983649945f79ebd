// SPDX-License-Identifier: GPL-3.0-or-later
// Exact confidence limits of a noncentrality parameter: the values of the
// noncentral parameter at which the observed statistic falls at the 97.5th
// and 2.5th percentile of its distribution (the confidence-interval inversion
// of Steiger & Fouladi, 1997). Double precision; the distributions are
// Boost.Math's, evaluated without promotion to long double, so every processor
// gives the values of double arithmetic.
//
// A limit that cannot be evaluated (a non-finite or out-of-domain input, a
// distribution that does not converge) is NaN; callers show it empty.
#pragma once

namespace quillmark {

struct NcpLimits {
    double lower;
    double upper;
};

// Limits of δ for a noncentral t with df degrees of freedom observed at t:
// P(T ≤ t | δ_lower) = 0.975 and P(T ≤ t | δ_upper) = 0.025. Both always
// exist for finite t and df > 0.
//   NoncentralTLimits(2.5, 38) -> {0.44635507417..., 4.52324619648...}
NcpLimits NoncentralTLimits(double t, double df);

// Limits of λ ≥ 0 for a noncentral F(df1, df2) observed at f. Where no λ ≥ 0
// reaches the percentile (f at or below the central quantile), the limit is
// 0, so an F near 0 gives {0, 0} and a moderate one {0, upper}.
NcpLimits NoncentralFLimits(double f, double df1, double df2);

// Limits of λ ≥ 0 for a noncentral χ² with df degrees of freedom observed at
// chiSquare, with the same rule for limits that do not exist.
NcpLimits NoncentralChiSquareLimits(double chiSquare, double df);

}  // namespace quillmark
