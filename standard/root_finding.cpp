// SPDX-License-Identifier: GPL-3.0-or-later
#include "standard/root_finding.h"

#include <boost/math/tools/roots.hpp>
#include <boost/math/tools/toms748_solve.hpp>
#include <cmath>
#include <cstdint>
#include <exception>

#include "standard/double_policy.h"

namespace quillmark {

std::optional<double> FindRoot(const std::function<double(double)>& f, double lo, double hi) {
    const double flo = f(lo);
    const double fhi = f(hi);
    if (std::isnan(flo) || std::isnan(fhi)) return std::nullopt;
    if (flo == 0.0) return lo;
    if (fhi == 0.0) return hi;
    if ((flo < 0) == (fhi < 0)) return std::nullopt;
    // 43 bits: the bracket closes to about 1e-13 of the root, a thousandth of
    // what the comparisons with other programs need, before rounding noise in
    // f decides the sign.
    std::uintmax_t evaluations = 200;
    bool nan_seen = false;
    auto checked = [&](double x) {
        const double y = f(x);
        if (std::isnan(y)) nan_seen = true;
        return std::isnan(y) ? 0.0 : y;
    };
    try {
        const auto bracket = boost::math::tools::toms748_solve(
            checked, lo, hi, flo, fhi,
            [](double a, double b) { return std::fabs(a - b) <= 1e-13 * std::fabs(a) || std::fabs(a - b) < 1e-300; },
            evaluations, DoublePolicy{});
        if (nan_seen || evaluations >= 200) return std::nullopt;
        return 0.5 * (bracket.first + bracket.second);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

}  // namespace quillmark
