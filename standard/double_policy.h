// SPDX-License-Identifier: GPL-3.0-or-later
// The Boost.Math policy of every value computed beside the calculator's own: double
// stays double (no promotion to the x87 format, so x86, aarch64 and
// WebAssembly compute the same values), an overflow gives an infinity that
// the caller shows empty, and a domain or evaluation failure throws, so that
// no half-converged value is ever shown.
#pragma once

#include <boost/math/policies/policy.hpp>

namespace quillmark {

using DoublePolicy =
    boost::math::policies::policy<boost::math::policies::promote_double<false>,
                                  boost::math::policies::promote_float<false>,
                                  boost::math::policies::overflow_error<boost::math::policies::ignore_error>,
                                  boost::math::policies::underflow_error<boost::math::policies::ignore_error>,
                                  boost::math::policies::denorm_error<boost::math::policies::ignore_error>>;

}  // namespace quillmark
