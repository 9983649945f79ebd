// SPDX-License-Identifier: GPL-3.0-or-later
#include "standard/distributions.h"

#include <boost/math/distributions/chi_squared.hpp>
#include <boost/math/distributions/fisher_f.hpp>
#include <boost/math/distributions/normal.hpp>
#include <boost/math/distributions/students_t.hpp>
#include <boost/math/special_functions/erf.hpp>
#include <boost/math/special_functions/gamma.hpp>
#include <cmath>
#include <exception>
#include <limits>

#include "standard/double_policy.h"

namespace quillmark {
namespace {

// Evaluates distribution functions, tails and quantiles through Boost behind a common set of
// guards. A function first turns arguments outside its domain into NaN, then, where it has such
// cases, answers the infinities or the probabilities 0 and 1 itself, and leaves the rest to Boost
// inside Guarded. The only state kept between calls is the cached normal quantile.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

using Normal = boost::math::normal_distribution<double, DoublePolicy>;
using StudentT = boost::math::students_t_distribution<double, DoublePolicy>;
using ChiSquared = boost::math::chi_squared_distribution<double, DoublePolicy>;
using FisherF = boost::math::fisher_f_distribution<double, DoublePolicy>;

// A NaN fails both comparisons, so it is rejected without a test of its own.
bool Probability(double p) { return p >= 0.0 && p <= 1.0; }
// An infinite df passes and is left to Boost.
bool Df(double df) { return df > 0.0 && !std::isnan(df); }

// Boost throws on a domain or evaluation error under DoublePolicy; a value
// that could not be computed is shown empty, never half-converged.
template <class F>
double Guarded(F&& f) {
    // The callers' lambdas also construct the distribution, so an exception from its constructor
    // is caught here as well.
    try {
        return f();
    } catch (const std::exception&) {
        return kNaN;
    }
}

}  // namespace

double NormalCdf(double x) {
    if (std::isnan(x)) return kNaN;
    if (std::isinf(x)) return x > 0 ? 1.0 : 0.0;
    return Guarded([&] { return boost::math::cdf(Normal(), x); });
}

double NormalUpperTail(double x) {
    if (std::isnan(x)) return kNaN;
    if (std::isinf(x)) return x > 0 ? 0.0 : 1.0;
    // The complement makes Boost compute the tail directly: at x = 10 it is about 7.6e-24, where 1
    // − Φ(x) in doubles would be 0.
    return Guarded([&] { return boost::math::cdf(boost::math::complement(Normal(), x)); });
}

double NormalQuantile(double p) {
    if (!Probability(p)) return kNaN;
    if (p == 0.0) return -kInf;
    if (p == 1.0) return kInf;
    return Guarded([&] { return boost::math::quantile(Normal(), p); });
}

double NormalQuantile975() {
    // Computed on the first call and kept; the language makes this initialisation run once even
    // when threads race.
    static const double z = NormalQuantile(0.975);
    return z;
}

double Erf(double x) {
    if (std::isnan(x)) return kNaN;
    // The policy is an argument here because no distribution type carries it.
    return Guarded([&] { return boost::math::erf(x, DoublePolicy{}); });
}

double StudentTCdf(double t, double df) {
    if (std::isnan(t) || !Df(df)) return kNaN;
    if (std::isinf(t)) return t > 0 ? 1.0 : 0.0;
    return Guarded([&] { return boost::math::cdf(StudentT(df), t); });
}

double StudentTQuantile(double p, double df) {
    if (!Probability(p) || !Df(df)) return kNaN;
    if (p == 0.0) return -kInf;
    if (p == 1.0) return kInf;
    return Guarded([&] { return boost::math::quantile(StudentT(df), p); });
}

double StudentTTwoSidedP(double t, double df) {
    if (std::isnan(t) || !Df(df)) return kNaN;
    if (std::isinf(t)) return 0.0;
    // Taking |t| lets one upper tail serve both signs: t = −2.2 and t = 2.2 with df 28 both give
    // 0.0362. At t = 0 the tail is one half, so p is 1.
    return Guarded([&] { return 2.0 * boost::math::cdf(boost::math::complement(StudentT(df), std::fabs(t))); });
}

double ChiSquareCdf(double x, double df) {
    if (std::isnan(x) || !Df(df)) return kNaN;
    // This has to precede the infinity test: −∞ belongs here with 0, and only +∞ may reach the 1
    // below.
    if (x <= 0.0) return 0.0;
    if (std::isinf(x)) return 1.0;
    return Guarded([&] { return boost::math::cdf(ChiSquared(df), x); });
}

double ChiSquareUpperTail(double x, double df) {
    if (std::isnan(x) || !Df(df)) return kNaN;
    if (x <= 0.0) return 1.0;
    if (std::isinf(x)) return 0.0;
    return Guarded([&] { return boost::math::cdf(boost::math::complement(ChiSquared(df), x)); });
}

double ChiSquareQuantile(double p, double df) {
    if (!Probability(p) || !Df(df)) return kNaN;
    // The distribution starts at zero, so its lowest quantile is 0 and not −∞.
    if (p == 0.0) return 0.0;
    if (p == 1.0) return kInf;
    return Guarded([&] { return boost::math::quantile(ChiSquared(df), p); });
}

double FCdf(double f, double df1, double df2) {
    if (std::isnan(f) || !Df(df1) || !Df(df2)) return kNaN;
    if (f <= 0.0) return 0.0;
    if (std::isinf(f)) return 1.0;
    return Guarded([&] { return boost::math::cdf(FisherF(df1, df2), f); });
}

// With df1 = 1 this agrees with the two-sided t: f = 4.84 with df2 = 28 gives the p of t = 2.2,
// 0.0362.
double FUpperTail(double f, double df1, double df2) {
    if (std::isnan(f) || !Df(df1) || !Df(df2)) return kNaN;
    if (f <= 0.0) return 1.0;
    if (std::isinf(f)) return 0.0;
    return Guarded([&] { return boost::math::cdf(boost::math::complement(FisherF(df1, df2), f)); });
}

double GammaRatio(double a, double b) {
    // Written as negations so that a NaN is caught too. For example, a = 5 and b = 3 give 24/2 =
    // 12.
    if (!(a > 0.0) || !(b > 0.0)) return kNaN;
    return Guarded([&] { return boost::math::tgamma_ratio(a, b, DoublePolicy{}); });
}

}  // namespace quillmark
