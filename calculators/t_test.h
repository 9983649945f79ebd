// SPDX-License-Identifier: GPL-3.0-or-later
// Cohen's d from the t-value of a Student t-test, for two dependent groups
// (paired measurements with correlation r) or two independent groups.
#pragma once

#include <cstdint>

#include "numtext/extended.h"

namespace quillmark {

// t: single-precision t-value; its sign carries into d. Paired
// measurements: n1 pairs whose two measurements correlate with r (single
// precision).
struct TTestDependentInputs {
    Single t;
    std::int32_t n1;
    Single r;
};

// Two independent samples of sizes n1 and n2.
struct TTestIndependentInputs {
    Single t;
    std::int32_t n1;
    std::int32_t n2;
};

struct TTestResults {
    Single d;
};

// Every step is extended; only d is rounded to single.
//
// Dependent groups, d = t · √((1 − r) · 2 / n1). Faults:
//   n1 = 0                      -> EZeroDivide (EInvalidOp when r = 1 too)
//   (1 − r) / n1 < 0            -> EInvalidOp (e.g. r > 1 with n1 > 0)
//   |d| beyond single           -> EOverflow
//
// Independent groups, d = t · √((n1 + n2) / (n1 · n2)). The sum and the
// product are formed in 64-bit integers and enter exactly, so sizes such as
// n1 = n2 = 50000, whose product exceeds the 32-bit range, still give the
// right d. Faults:
//   n1 = 0 or n2 = 0            -> EZeroDivide (EInvalidOp when both are 0)
//   (n1 + n2) / (n1 · n2) < 0   -> EInvalidOp (e.g. n1 = −3, n2 = 5)
//   |d| beyond single           -> EOverflow
//
//   ComputeTTest(TTestDependentInputs{2.5f, 20, 0.5f})  -> d shown as "0.55901700258255"
//   ComputeTTest(TTestIndependentInputs{2.5f, 20, 25})  -> d shown as "0.75"
TTestResults ComputeTTest(const TTestDependentInputs& inputs);
TTestResults ComputeTTest(const TTestIndependentInputs& inputs);

}  // namespace quillmark
