// SPDX-License-Identifier: GPL-3.0-or-later
// What a standardized mean difference d says about two normal curves of equal
// spread a d apart: the quantities the standard values report (U3, the
// overlap) and the effect picture draws. Double precision; all functions of d
// alone.
//
// Domain: any double; a NaN d gives NaN everywhere, an infinite d the limits.
//   DescribeD(0.5) -> {0.5, 0.69146..., 0.80259..., 0.63816..., 3.61891...}
#pragma once

namespace quillmark {

struct NormalCurveNumbers {
    double d;            // group 2 minus group 1, in standard deviations
    double u3;           // Cohen's U3 = Φ(d): share of group 2 above the mean of group 1
    double overlap;      // 2Φ(−|d|/2): the area the two curves share (Inman & Bradley)
    double superiority;  // Φ(d/√2): P(a member of group 2 scores higher than one of group 1)
    double nntKraemer;   // 1/(2Φ(|d|/√2) − 1), Kraemer & Kupfer (2006); +∞ at d = 0
};

// 2Φ(x) − 1 is taken as erf(x/√2), so the NNT keeps its digits for a d near 0
// where the difference would cancel.
NormalCurveNumbers DescribeD(double d);

// d from the probability of superiority: √2·Φ⁻¹(p); NaN outside [0, 1], ±∞
// at its ends.
//   DFromCommonLanguage(0.638) -> 0.49938422508287...
double DFromCommonLanguage(double clesU);

}  // namespace quillmark
