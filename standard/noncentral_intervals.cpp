// SPDX-License-Identifier: GPL-3.0-or-later
#include "standard/noncentral_intervals.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <exception>
#include <limits>
#include <numbers>

#include <boost/math/distributions/non_central_chi_squared.hpp>
#include <boost/math/distributions/non_central_f.hpp>
#include <boost/math/distributions/non_central_t.hpp>
#include <boost/math/distributions/normal.hpp>
#include <boost/math/special_functions/gamma.hpp>
#include <boost/math/tools/toms748_solve.hpp>

#include "standard/distributions.h"
#include "standard/double_policy.h"

namespace quillmark {

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Stops when the bracket is a few units in the last place wide: the limits
// are then the same on every processor to far better than 1e-12 relative.
// A function known to fewer digits (an integral) stops at its own width.
struct CloseEnough {
    double relative = 4 * std::numeric_limits<double>::epsilon();
    bool operator()(double a, double b) const {
        return std::fabs(b - a) <= relative * std::min(std::fabs(a), std::fabs(b)) ||
               std::fabs(b - a) <= std::numeric_limits<double>::min();
    }
};

// The root of a function that falls as its argument rises, searched from a
// guess outward in steps that double, not below `floor`. NaN when the
// function cannot be evaluated or no sign change is found.
template <class Falling>
double FallingRoot(Falling g, double guess, double step, double floor, CloseEnough close = {}) {
    try {
        double a = std::max(floor, guess - step);
        double b = std::max(floor, guess + step);
        if (b <= a) b = a + step;
        double ga = g(a);
        for (int i = 0; ga < 0; ++i) {
            if (a <= floor || i > 60) return kNaN;
            step *= 2;
            b = a;
            a = std::max(floor, a - step);
            ga = g(a);
        }
        double gb = g(b);
        for (int i = 0; gb > 0; ++i) {
            if (i > 60) return kNaN;
            step *= 2;
            a = b;
            ga = gb;
            b += step;
            gb = g(b);
        }
        if (!std::isfinite(ga) || !std::isfinite(gb)) return kNaN;
        if (ga == 0) return a;
        if (gb == 0) return b;
        std::uintmax_t iterations = 200;
        const auto [lo, hi] = boost::math::tools::toms748_solve(g, a, b, ga, gb, close, iterations, DoublePolicy());
        return lo + (hi - lo) / 2;
    } catch (const std::exception&) {
        return kNaN;
    }
}

// A noncentrality λ ≥ 0 at which the distribution function at the observed
// value equals p; 0 where even λ = 0 leaves it at or below p (no root).
template <class CdfAt>
double NonnegativeRoot(CdfAt cdfAt, double p, double guess, double step) {
    try {
        if (!(cdfAt(0.0) > p)) return 0;
    } catch (const std::exception&) {
        return kNaN;
    }
    return FallingRoot([&](double lambda) { return cdfAt(lambda) - p; }, guess, step, 0.0);
}

// ------------------------------------------------ the noncentral t for a large t

// Boost.Math sums the noncentral t's series, whose terms grow with δ²: past a
// t of a few hundred it takes ever longer and then fails. There the
// distribution function is taken from its definition instead, as a mixture
// over S = √(V/ν), V ~ χ²(ν), whose spread is about 1/√(2ν):
//   P(T ≤ t | δ) = P(Z + δ ≤ tS) = ∫ Φ(ts − δ) f_S(s) ds.
// Where f_S is wide against 1/t (t·sd(S) ≥ 3), Φ(ts − δ) is a step within
// it, and the integral is split at the step:
//   P(S > δ/t) + ∫ (Φ(u) − [u > 0]) f_S((u + δ)/t) / t du,
// the first term a χ² tail, the second nonzero only for |u| ≲ 9 and smooth on
// each side of u = 0. Where f_S is the narrower, the integral is taken over s
// as it stands.
constexpr double kLargeT = 100;
constexpr double kMixtureDigits = 1e-13;

bool LargeT(double t, double df) { return t >= kLargeT && df >= 1; }

// Gauss–Legendre with 8 points on [from, to].
template <class F>
double Panel(F f, double from, double to) {
    static constexpr double kNodes[] = {0.1834346424956498, 0.5255324099163290, 0.7966664774136267, 0.9602898564975363};
    static constexpr double kWeights[] = {0.3626837833783620, 0.3137066458778873, 0.2223810344533745,
                                          0.1012285362903763};
    const double middle = (from + to) / 2, half = (to - from) / 2;
    double sum = 0;
    for (int i = 0; i < 4; ++i) sum += kWeights[i] * (f(middle - half * kNodes[i]) + f(middle + half * kNodes[i]));
    return sum * half;
}

// The density of S = √(V/ν), written about its mode s = 1 so that a large ν
// keeps its digits: log f_S(s) = c(ν) + a(1 − s² + 2 log s) − log s, a = ν/2.
class ChiRootDensity {
public:
    explicit ChiRootDensity(double df) : a_(df / 2), spread_(1 / std::sqrt(df * 2)) {
        if (a_ >= 30) {
            // Stirling's series of log Γ(a), so that c(ν) is no difference of large numbers.
            const double a2 = a_ * a_;
            const double correction = (1.0 / 12 - (1.0 / 360 - (1.0 / 1260 - 1.0 / (1680 * a2)) / a2) / a2) / a_;
            constant_ = std::log(2.0) + 0.5 * std::log(a_ / (2 * std::numbers::pi)) - correction;
        } else {
            constant_ = std::log(2.0) + a_ * std::log(a_) - std::lgamma(a_) - a_;
        }
    }
    double operator()(double s) const {
        if (!(s > 0)) return 0;
        const double e = s - 1;
        const double logS = std::log1p(e);
        return std::exp(constant_ + a_ * (2 * logS - e * (2 + e)) - logS);
    }
    // P(S > s), s ≥ 0.
    double UpperTail(double s) const { return boost::math::gamma_q(a_, a_ * s * s, DoublePolicy()); }
    // About the standard deviation of S (exact as ν grows).
    double Spread() const { return spread_; }

private:
    double a_;
    double spread_;
    double constant_ = 0;
};

class NoncentralTByMixture {
public:
    explicit NoncentralTByMixture(double df) : density_(df) {}

    // P(T ≤ t | δ) for t ≥ kLargeT.
    double operator()(double t, double delta) const {
        return t * density_.Spread() >= 3 ? SplitAtTheStep(t, delta) : OverS(t, delta);
    }

private:
    double SplitAtTheStep(double t, double delta) const {
        constexpr double kReach = 9;  // Φ(−9) ≈ 1e-19
        constexpr double kWidth = 1.5;
        auto below = [&](double u) { return NormalCdf(u) * density_((u + delta) / t) / t; };
        // Φ(u) − 1 is −Φ(−u), without the cancellation.
        auto above = [&](double u) { return -NormalUpperTail(u) * density_((u + delta) / t) / t; };
        const double tail = delta > 0 ? density_.UpperTail(delta / t) : 1.0;
        // f_S jumps or bends at s = 0 (u = −δ): no panel spans it.
        const double edge = -delta;
        double correction = 0;
        for (double from = -kReach; from < kReach;) {
            double to = std::min(from + kWidth, from < 0 ? 0.0 : kReach);
            if (edge > from && edge < to) to = edge;
            correction += from < 0 ? Panel(below, from, to) : Panel(above, from, to);
            from = to;
        }
        return tail + correction;
    }

    // Here ν > t²/18 ≥ 555: f_S is close to normal, and 13 spreads hold all
    // of it that double precision sees.
    double OverS(double t, double delta) const {
        const double spread = density_.Spread();
        auto integrand = [&](double s) { return NormalCdf(t * s - delta) * density_(s); };
        double sum = 0;
        for (double from = 1 - 13 * spread; from < 1 + 13 * spread; from += spread)
            sum += Panel(integrand, from, from + spread);
        return sum;
    }

    ChiRootDensity density_;
};

}  // namespace

NcpLimits NoncentralTLimits(double t, double df) {
    if (!std::isfinite(t) || !std::isfinite(df) || !(df > 0)) return {kNaN, kNaN};
    if (t < 0 && LargeT(-t, df)) {
        // T(δ) and −T(−δ) have one distribution: the limits of −t, mirrored.
        const NcpLimits mirrored = NoncentralTLimits(-t, df);
        return {-mirrored.upper, -mirrored.lower};
    }
    const double z = NormalQuantile975();
    const double floor = -std::numeric_limits<double>::max();
    if (LargeT(t, df)) {
        // t² would overflow long before the limits do.
        const double se = std::hypot(1.0, t / std::sqrt(2 * df));
        const NoncentralTByMixture cdf(df);
        auto g = [&cdf, t](double p) { return [&cdf, t, p](double delta) { return cdf(t, delta) - p; }; };
        const CloseEnough close{kMixtureDigits};
        return {FallingRoot(g(0.975), t - z * se, se, floor, close),
                FallingRoot(g(0.025), t + z * se, se, floor, close)};
    }
    auto g = [df, t](double p) {
        return [df, t, p](double delta) {
            return boost::math::cdf(boost::math::non_central_t_distribution<double, DoublePolicy>(df, delta), t) - p;
        };
    };
    // The large-sample standard error of δ, so that the first bracket is tight.
    const double se = std::sqrt(1 + t * t / (2 * df));
    return {FallingRoot(g(0.975), t - z * se, se, floor), FallingRoot(g(0.025), t + z * se, se, floor)};
}

NcpLimits NoncentralFLimits(double f, double df1, double df2) {
    if (!std::isfinite(f) || !(f >= 0) || !std::isfinite(df1) || !(df1 > 0) || !std::isfinite(df2) || !(df2 > 0))
        return {kNaN, kNaN};
    auto cdfAt = [=](double lambda) {
        return boost::math::cdf(boost::math::non_central_f_distribution<double, DoublePolicy>(df1, df2, lambda), f);
    };
    const double lambda = f * df1;
    const double step = std::sqrt(2 * (df1 + 2 * lambda)) + 1;
    const double z = NormalQuantile975();
    return {NonnegativeRoot(cdfAt, 0.975, lambda - z * step, step),
            NonnegativeRoot(cdfAt, 0.025, lambda + z * step, step)};
}

NcpLimits NoncentralChiSquareLimits(double chiSquare, double df) {
    if (!std::isfinite(chiSquare) || !(chiSquare >= 0) || !std::isfinite(df) || !(df > 0)) return {kNaN, kNaN};
    auto cdfAt = [=](double lambda) {
        return boost::math::cdf(boost::math::non_central_chi_squared_distribution<double, DoublePolicy>(df, lambda),
                                chiSquare);
    };
    const double lambda = std::max(0.0, chiSquare - df);
    const double step = std::sqrt(2 * (df + 2 * lambda)) + 1;
    const double z = NormalQuantile975();
    return {NonnegativeRoot(cdfAt, 0.975, lambda - z * step, step),
            NonnegativeRoot(cdfAt, 0.025, lambda + z * step, step)};
}

}  // namespace quillmark
