// SPDX-License-Identifier: GPL-3.0-or-later
// A root of a continuous function inside a bracket, for the estimators that
// solve an equation in one unknown (a τ² that makes a Q statistic hit its
// target). Boost.Math's TOMS 748, kept here so callers above this library do
// not include Boost.
//
// Domain and faults: f(lo) and f(hi) must differ in sign (or one be 0);
// otherwise, or when f gives a NaN, or when 200 evaluations do not close the
// bracket to about 1e-13 relative (an absolute 1e-300 near 0), the result is
// empty. Nothing throws.
//   FindRoot([](double x) { return x * x - 2; }, 0, 2) -> 1.4142135623731
#pragma once

#include <functional>
#include <optional>

namespace quillmark {

std::optional<double> FindRoot(const std::function<double(double)>& f, double lo, double hi);

}  // namespace quillmark
