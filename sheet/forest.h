// SPDX-License-Identifier: GPL-3.0-or-later
// The forest plot of a sheet in one call: the rows' effects pooled under the
// chosen model and drawn, for quillmark-calc's --forest, the sheet window's
// panel and the page alike.
//
// What it takes: the studies as pooling takes them (a row with an error has
// a NaN yi and is left out), their subgroup names (empty: no subgroups) and
// the metric they are on, which names the axis and makes it a log axis of
// ratios for log-or and log-rr.
//
// Faults: nothing throws. When the sheet cannot be pooled (fewer than two
// usable studies, an estimator that does not converge) there is no figure:
// `svg` is empty and `message` says why.
//   MakeForestFigure({{0.5, 0.04, "A"}, {0.1, 0.05, "B"}}, {}, {}, Metric::Smd)
//     -> svg "<?xml …", sentence "Forest plot of 2 studies. Pooled estimate
//        (random effects, REML): 0.31 [95 % CI −0.08, 0.70]; τ² = 0.04, I² = 43.75 %."
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "picture/forest_plot.h"
#include "sheet/pooling.h"
#include "sheet/sheet_options.h"

namespace quillmark {

struct ForestFigure {
    std::string svg;       // empty when there is no figure
    std::string sentence;  // the text alternative
    std::string message;   // why there is no figure
};

// A row's label in the plot: "study" or "study, outcome".
std::string ForestLabel(std::string_view study, std::string_view outcome);

// The words of a model for sentences: "random effects, REML", "equal effects".
std::string PoolModelWords(PoolMethod method);

ForestPlotData ForestDataOf(std::span<const PoolStudy> studies, std::span<const std::string> groups,
                            const PoolOptions& options, Metric metric, std::string* message);

ForestFigure MakeForestFigure(std::span<const PoolStudy> studies, std::span<const std::string> groups,
                              const PoolOptions& options, Metric metric);

}  // namespace quillmark
