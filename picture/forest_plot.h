// SPDX-License-Identifier: GPL-3.0-or-later
// The forest plot of a pooled sheet as a standalone SVG document, 17 cm wide
// for a journal page and as tall as its rows need: one line per study (its
// label, the estimate as a square whose area follows its weight, the 95 %
// interval as a line, the estimate [interval] and the weight at the right),
// the pooled diamond with the prediction interval under it, the
// heterogeneity line, a line of no effect and the axis; subgroups as blocks
// with their own diamonds and the test of their differences. The sentence
// under it is also its text alternative.
//
// The input is plain data on the analysis scale (a log ratio for odds and
// risk ratios, which the axis then shows as ratios on a log scale); the
// sheet fills it from its pooling. Numbers are shown to two decimals
// through FixedText, p values as APA writes them ("p = .039", "p < .001").
//
// Domain and faults: nothing throws. A study row whose estimate or bounds are
// not finite is not drawn; an interval reaching past the axis is cut there
// with an arrowhead. Over kForestMaxRows study rows, the first are drawn and
// a note says how many were left out of the figure (not of the analysis).
//   ForestPlotSentence({2 studies, REML, estimate 0.3125 [−0.0787, 0.7037],
//                       τ² 0.035, I² 43.75})
//     -> "Forest plot of 2 studies. Pooled estimate (random effects, REML):
//         0.31 [95 % CI −0.08, 0.70]; τ² = 0.04, I² = 43.75 %."
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace quillmark {

inline constexpr int kForestMaxRows = 200;

struct ForestStudyRow {
    std::string label;
    double estimate, lower, upper;  // on the analysis scale
    double weightPercent;
};

// A pooled estimate: the whole sheet's, or one subgroup's.
struct ForestSummary {
    std::string label;  // "Random effects (REML)"
    int k = 0;
    double estimate, lower, upper;
    double predictionLower, predictionUpper;  // NaN: no prediction interval drawn
    double tau2, I2, Q, Qdf, Qp;              // tau2 NaN: an equal-effects model
};

struct ForestBlock {
    std::string title;  // the subgroup's name; empty for a plot without subgroups
    std::vector<ForestStudyRow> rows;
    std::optional<ForestSummary> summary;  // a subgroup's own diamond
};

struct ForestPlotData {
    std::vector<ForestBlock> blocks;
    ForestSummary overall;
    bool ratio = false;      // the scale is a log ratio: a log axis labelled as ratios
    std::string axisTitle;   // "Hedges' g", "Risk ratio (log scale)"
    std::string modelWords;  // "random effects, REML", for the sentence
    // The test of subgroup differences; Qdf NaN without subgroups.
    double Qbetween, QbetweenDf, QbetweenP;
};

// The heterogeneity line: "τ² = 0.31, I² = 92.22 %, Q(12) = 152.23, p < .001";
// without τ² for an equal-effects model.
std::string ForestHeterogeneityText(const ForestSummary& summary);
// "p < .001", "p = .039"
std::string ApaPText(double p);
std::string ForestPlotSentence(const ForestPlotData& data);
std::string ForestPlotSvg(const ForestPlotData& data);

}  // namespace quillmark
