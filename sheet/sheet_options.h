// SPDX-License-Identifier: GPL-3.0-or-later
// The choices a sheet is computed under: the one metric every row is put on,
// and the factor between a d and a log odds ratio. Every front end offers
// them by these names (quillmark-calc's --metric and --or-method, the
// window's and the page's menus).
#pragma once

#include <optional>
#include <span>
#include <string_view>

namespace quillmark {

// The common metric, with escalc's measure name for the `measure` column.
//   Smd    "smd"     Hedges' g (exact J), vi = 1/n1 + 1/n2 + g²/(2(n1 + n2))   measure "SMD"
//   LogOr  "log-or"  ln odds ratio                                               measure "OR"
//   LogRr  "log-rr"  ln risk ratio                                               measure "RR"
//   Rd     "rd"      risk difference                                             measure "RD"
//   Z      "z"       Fisher's z of a correlation                                 measure "ZCOR"
//   R      "r"       the correlation itself                                      measure "COR"
enum class Metric { Smd, LogOr, LogRr, Rd, Z, R };

// How a d and a log odds ratio convert: Logit ×π/√3 (Hasselblad & Hedges
// 1995), Cox ×1.65 (Cox 1970).
enum class OrMethod { Logit, Cox };

struct SheetOptions {
    Metric metric = Metric::Smd;
    OrMethod orMethod = OrMethod::Logit;
};

// Every metric in the order front ends list them; the first is the default.
std::span<const Metric> Metrics();
// The option's name ("log-or") and the measure's ("OR").
std::string_view MetricName(Metric metric);
std::string_view MeasureName(Metric metric);
// One line for help texts: "Hedges' g with the exact J".
std::string_view MetricCaption(Metric metric);
// nullopt for a name that is none of MetricName's.
//   ParseMetric("log-or") -> Metric::LogOr   ParseMetric("OR") -> nullopt
std::optional<Metric> ParseMetric(std::string_view name);

std::span<const OrMethod> OrMethods();
std::string_view OrMethodName(OrMethod method);  // "logit", "cox"
std::optional<OrMethod> ParseOrMethod(std::string_view name);

}  // namespace quillmark
