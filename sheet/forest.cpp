// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheet/forest.h"

#include <cmath>
#include <limits>

#include "standard/distributions.h"

namespace quillmark {
namespace {

// Pools a sheet's studies and turns the result into the data, the SVG and the sentence of a forest
// plot. MakeForestFigure drives it: ForestDataOf pools the studies whole or by subgroup, and
// RowsOf and SummaryOf translate studies and pooled results into rows and summaries. A failure
// travels as text in the message, and drawing starts only if that is still empty. NaN stands for a
// number that does not exist.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

std::string AxisTitle(Metric metric) {
    switch (metric) {
    case Metric::Smd:
        return "Standardised mean difference (Hedges\u2019 g)";
    case Metric::LogOr:
        return "Odds ratio (log scale)";
    case Metric::LogRr:
        return "Risk ratio (log scale)";
    case Metric::Rd:
        return "Risk difference";
    case Metric::Z:
        return "Fisher\u2019s z";
    case Metric::R:
        return "Correlation r";
    }
    return "";
}

std::string SummaryLabel(PoolMethod method) {
    switch (method) {
    case PoolMethod::EqualEffects:
        return "Equal effects";
    case PoolMethod::Reml:
        return "Random effects, REML";
    case PoolMethod::DerSimonianLaird:
        return "Random effects, DL";
    case PoolMethod::PauleMandel:
        return "Random effects, PM";
    }
    return "";
}

// Under equal effects τ² is 0, so Pool's prediction interval equals its confidence interval; NaN
// keeps both from being shown as findings. The list below is positional and must follow
// ForestSummary's field order.
ForestSummary SummaryOf(const PoolResult& r, PoolMethod method, std::string label) {
    const bool equal = method == PoolMethod::EqualEffects;
    return {std::move(label),      r.k,  r.estimate, r.ci_lb, r.ci_ub, equal ? kNaN : r.pi_lb, equal ? kNaN : r.pi_ub,
            equal ? kNaN : r.tau2, r.I2, r.Q,        r.Q_df,  r.Q_p};
}

// The interval is yi ± z·√vi whatever test the options choose: yi 0.5 with vi 0.04 gives half ≈
// 0.392, so 0.108 to 0.892. A study that pooling excluded still gets its row, with a NaN weight.
std::vector<ForestStudyRow> RowsOf(std::span<const PoolStudy> studies, const PoolResult& r) {
    std::vector<ForestStudyRow> rows;
    const double z = NormalQuantile975();
    for (size_t i = 0; i < studies.size(); ++i) {
        const PoolStudy& s = studies[i];
        const double half = z * std::sqrt(s.vi);
        // Pool stores a weight for every study, excluded ones too, so i fits both lists; a failed
        // pool stores none.
        const double weight = i < r.weight_percent.size() ? r.weight_percent[i] : kNaN;
        rows.push_back({s.label, s.yi, s.yi - half, s.yi + half, weight});
    }
    return rows;
}

}  // namespace

std::string ForestLabel(std::string_view study, std::string_view outcome) {
    std::string label(study);
    if (!outcome.empty()) label += ", " + std::string(outcome);
    return label;
}

std::string PoolModelWords(PoolMethod method) {
    switch (method) {
    case PoolMethod::EqualEffects:
        return "equal effects";
    case PoolMethod::Reml:
        return "random effects, REML";
    case PoolMethod::DerSimonianLaird:
        return "random effects, DerSimonian\u2013Laird";
    case PoolMethod::PauleMandel:
        return "random effects, Paule\u2013Mandel";
    }
    return "";
}

ForestPlotData ForestDataOf(std::span<const PoolStudy> studies, std::span<const std::string> groups,
                            const PoolOptions& options, Metric metric, std::string* message) {
    ForestPlotData data;
    data.ratio = metric == Metric::LogOr || metric == Metric::LogRr;
    data.axisTitle = AxisTitle(metric);
    data.modelWords = PoolModelWords(options.method);
    data.Qbetween = data.QbetweenDf = data.QbetweenP = kNaN;
    const std::string label = SummaryLabel(options.method);
    if (groups.empty()) {
        const PoolResult r = Pool(studies, options);
        if (!r.ok) {
            if (message) *message = r.message;
            return data;
        }
        data.overall = SummaryOf(r, options.method, label);
        data.blocks.push_back({"", RowsOf(studies, r), std::nullopt});
        return data;
    }
    const SubgroupPool pooled = PoolBySubgroup(studies, groups, options);
    if (!pooled.overall.ok) {
        if (message) *message = pooled.overall.message;
        return data;
    }
    data.overall = SummaryOf(pooled.overall, options.method, "Overall");
    for (const PoolGroup& g : pooled.groups) {
        std::vector<PoolStudy> members;
        // Given a name for each study, this keeps the order PoolBySubgroup used, which RowsOf
        // needs to match weights to members.
        for (size_t i = 0; i < studies.size(); ++i)
            if (i < groups.size() && groups[i] == g.name) members.push_back(studies[i]);
        ForestBlock block{g.name.empty() ? std::string("(no group)") : g.name, {}, std::nullopt};
        if (g.result.ok) {
            block.rows = RowsOf(members, g.result);
            block.summary = SummaryOf(g.result, options.method, "Subtotal");
        } else {
            // A group that cannot be pooled keeps its rows, without weights or subtotal, and does
            // not stop the plot.
            block.rows = RowsOf(members, PoolResult{});
        }
        data.blocks.push_back(std::move(block));
    }
    // With one tested group Q_between_df is 0 while Q and p are NaN; the test leaves all three
    // NaN.
    if (pooled.groups_tested >= 2) {
        data.Qbetween = pooled.Q_between;
        data.QbetweenDf = pooled.Q_between_df;
        data.QbetweenP = pooled.Q_between_p;
    }
    return data;
}

ForestFigure MakeForestFigure(std::span<const PoolStudy> studies, std::span<const std::string> groups,
                              const PoolOptions& options, Metric metric) {
    ForestFigure figure;
    const ForestPlotData data = ForestDataOf(studies, groups, options, metric, &figure.message);
    // Relies on ForestDataOf leaving the message untouched on success.
    if (!figure.message.empty()) return figure;
    figure.sentence = ForestPlotSentence(data);
    figure.svg = ForestPlotSvg(data);
    return figure;
}

}  // namespace quillmark
