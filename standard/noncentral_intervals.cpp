// SPDX-License-Identifier: GPL-3.0-or-later
#include "standard/noncentral_intervals.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <exception>
#include <limits>

#include <boost/math/distributions/non_central_chi_squared.hpp>
#include <boost/math/distributions/non_central_f.hpp>
#include <boost/math/distributions/non_central_t.hpp>
#include <boost/math/distributions/normal.hpp>
#include <boost/math/tools/toms748_solve.hpp>

#include "standard/distributions.h"
#include "standard/double_policy.h"

namespace quillmark {

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Stops when the bracket is a few units in the last place wide: the limits
// are then the same on every processor to far better than 1e-12 relative.
struct CloseEnough {
    bool operator()(double a, double b) const {
        return std::fabs(b - a) <= 4 * std::numeric_limits<double>::epsilon() * std::min(std::fabs(a), std::fabs(b)) ||
               std::fabs(b - a) <= std::numeric_limits<double>::min();
    }
};

// The root of a function that falls as its argument rises, searched from a
// guess outward in steps that double, not below `floor`. NaN when the
// function cannot be evaluated or no sign change is found.
template <class Falling>
double FallingRoot(Falling g, double guess, double step, double floor) {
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
        const auto [lo, hi] =
            boost::math::tools::toms748_solve(g, a, b, ga, gb, CloseEnough(), iterations, DoublePolicy());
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

}  // namespace

NcpLimits NoncentralTLimits(double t, double df) {
    if (!std::isfinite(t) || !std::isfinite(df) || !(df > 0)) return {kNaN, kNaN};
    auto g = [df, t](double p) {
        return [df, t, p](double delta) {
            return boost::math::cdf(boost::math::non_central_t_distribution<double, DoublePolicy>(df, delta), t) - p;
        };
    };
    // The large-sample standard error of δ, so that the first bracket is tight.
    const double se = std::sqrt(1 + t * t / (2 * df));
    const double z = NormalQuantile975();
    const double floor = -std::numeric_limits<double>::max();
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
