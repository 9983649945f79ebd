// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheet/sheet_options.h"

#include <array>

namespace quillmark {
namespace {

// Translates the metric and the odds ratio method to their option names and back. The getters go
// through NamesOf and ParseMetric searches by name, both over kMetricNames, so one row serves both
// directions; ParseOrMethod instead compares against what OrMethodName returns.
struct MetricNames {
    Metric metric;
    std::string_view name, measure, caption;
};

constexpr std::array kMetricNames{
    MetricNames{Metric::Smd, "smd", "SMD", "Hedges' g with the exact J (escalc's SMD)"},
    MetricNames{Metric::LogOr, "log-or", "OR", "the natural log of the odds ratio"},
    MetricNames{Metric::LogRr, "log-rr", "RR", "the natural log of the risk ratio"},
    MetricNames{Metric::Rd, "rd", "RD", "the risk difference"},
    MetricNames{Metric::Z, "z", "ZCOR", "Fisher's z of a correlation"},
    MetricNames{Metric::R, "r", "COR", "the correlation r"},
};
// A new metric needs an entry here to be offered and a row in kMetricNames to be named.
constexpr std::array kMetrics{Metric::Smd, Metric::LogOr, Metric::LogRr, Metric::Rd, Metric::Z, Metric::R};
constexpr std::array kOrMethods{OrMethod::Logit, OrMethod::Cox};

const MetricNames& NamesOf(Metric metric) {
    for (const MetricNames& names : kMetricNames)
        if (names.metric == metric) return names;
    // A metric without a row takes the first row's names, "smd" and "SMD", so the reference
    // returned is valid in any case.
    return kMetricNames.front();
}

}  // namespace

std::span<const Metric> Metrics() { return kMetrics; }
std::string_view MetricName(Metric metric) { return NamesOf(metric).name; }
std::string_view MeasureName(Metric metric) { return NamesOf(metric).measure; }
std::string_view MetricCaption(Metric metric) { return NamesOf(metric).caption; }

std::optional<Metric> ParseMetric(std::string_view name) {
    for (const MetricNames& names : kMetricNames)
        if (names.name == name) return names.metric;
    return std::nullopt;
}

std::span<const OrMethod> OrMethods() { return kOrMethods; }
// Every value but Cox reads as "logit", so a third method needs its own branch to be told apart by
// ParseOrMethod.
std::string_view OrMethodName(OrMethod method) { return method == OrMethod::Cox ? "cox" : "logit"; }

std::optional<OrMethod> ParseOrMethod(std::string_view name) {
    for (const OrMethod method : kOrMethods)
        if (OrMethodName(method) == name) return method;
    return std::nullopt;
}

}  // namespace quillmark
