// SPDX-License-Identifier: GPL-3.0-or-later
// The distributions every double-precision value of the program uses: the
// normal, t, χ² and F distribution and quantile functions, and the exact
// gamma ratio behind Hedges' J. Boost.Math's, evaluated without promotion to
// long double (DoublePolicy), so x86, aarch64 and WebAssembly give the same
// doubles. Callers above this library never include Boost themselves.
//
// Domain and faults: nothing throws. An argument outside a function's domain
// (a probability outside [0, 1], df ≤ 0, a NaN) gives NaN; a quantile at 0
// or 1 gives −∞ or +∞ where the distribution is unbounded there.
//   NormalCdf(1.959963984540054) -> 0.975
//   NormalQuantile(0.975)        -> 1.959963984540054
//   StudentTQuantile(0.975, 10)  -> 2.228138851986274
//   ChiSquareCdf(3.841458820694124, 1) -> 0.95
#pragma once

namespace quillmark {

// Φ(x) and Φ⁻¹(p); Φ(±∞) is 1 or 0.
double NormalCdf(double x);
double NormalQuantile(double p);
// Φ⁻¹(0.975) = 1.959963984540054, the z of every two-sided 95 % Wald interval.
double NormalQuantile975();
// The upper tail 1 − Φ(x), without the cancellation of the subtraction.
double NormalUpperTail(double x);
// erf(x), for 2Φ(x/√2) − 1 near 0.
double Erf(double x);

double StudentTCdf(double t, double df);
double StudentTQuantile(double p, double df);
// P(|T| ≥ |t|), two-sided.
double StudentTTwoSidedP(double t, double df);

double ChiSquareCdf(double x, double df);
double ChiSquareUpperTail(double x, double df);
double ChiSquareQuantile(double p, double df);

double FCdf(double f, double df1, double df2);
double FUpperTail(double f, double df1, double df2);

// Γ(a)/Γ(b) taken whole, so a large argument keeps its digits.
double GammaRatio(double a, double b);

}  // namespace quillmark
