// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheet/pool_report.h"

#include <cmath>

#include "sheet/sheet_writers.h"

namespace quillmark {
namespace {

using Use = PoolLineUse;

// One row for each possible line of the report, in output order; PoolReportText walks it and
// PoolReportEntries hands it out, so a new value needs only a new row here. The lambdas capture
// nothing, which lets them convert to the plain function pointer of the entry. "z" and "t" read
// the same statistic, and the use column decides which name it appears under.
constexpr PoolReportEntry kEntries[] = {
    {"k", "studies pooled", Use::Always, [](const PoolResult& r) { return double(r.k); }},
    {"excluded", "rows left out (no yi or vi); their names go to standard error", Use::Always,
     [](const PoolResult& r) { return double(r.excluded.size()); }},
    {"estimate", "the pooled estimate", Use::Always, [](const PoolResult& r) { return r.estimate; }},
    {"se", "its standard error (Knapp-Hartung's under knha)", Use::Always, [](const PoolResult& r) { return r.se; }},
    {"z", "estimate / se, against the normal (test z)", Use::ZTest, [](const PoolResult& r) { return r.statistic; }},
    {"t", "estimate / se, against t(k - 1) (test knha)", Use::TTest, [](const PoolResult& r) { return r.statistic; }},
    {"t_df", "the t's degrees of freedom, k - 1", Use::TTest, [](const PoolResult& r) { return r.t_df; }},
    {"p", "two-sided p of z or t", Use::Always, [](const PoolResult& r) { return r.p; }},
    {"ci_lb", "95% confidence interval of the estimate, lower bound", Use::Always,
     [](const PoolResult& r) { return r.ci_lb; }},
    {"ci_ub", "upper bound", Use::Always, [](const PoolResult& r) { return r.ci_ub; }},
    {"Q", "Cochran's Q (inverse-variance weights)", Use::Always, [](const PoolResult& r) { return r.Q; }},
    {"Q_df", "its degrees of freedom, k - 1", Use::Always, [](const PoolResult& r) { return r.Q_df; }},
    {"Q_p", "p of Q against chi-square(k - 1)", Use::Always, [](const PoolResult& r) { return r.Q_p; }},
    {"tau2", "between-study variance tau^2 (0 under ee)", Use::Always, [](const PoolResult& r) { return r.tau2; }},
    {"tau2_lb", "Q-profile 95% interval of tau^2, lower bound (empty under ee)", Use::Always,
     [](const PoolResult& r) { return r.tau2_lb; }},
    {"tau2_ub", "upper bound", Use::Always, [](const PoolResult& r) { return r.tau2_ub; }},
    {"tau", "tau, the square root of tau^2", Use::Always, [](const PoolResult& r) { return r.tau; }},
    {"tau_lb", "its interval, lower bound", Use::Always, [](const PoolResult& r) { return r.tau_lb; }},
    {"tau_ub", "upper bound", Use::Always, [](const PoolResult& r) { return r.tau_ub; }},
    {"I2", "I^2 in percent (ee: from Q; otherwise tau^2 / (tau^2 + typical vi))", Use::Always,
     [](const PoolResult& r) { return r.I2; }},
    {"I2_lb", "its interval from tau^2's, lower bound", Use::Always, [](const PoolResult& r) { return r.I2_lb; }},
    {"I2_ub", "upper bound", Use::Always, [](const PoolResult& r) { return r.I2_ub; }},
    {"H2", "H^2 (ee: Q / (k - 1); otherwise tau^2 / typical vi + 1)", Use::Always,
     [](const PoolResult& r) { return r.H2; }},
    {"H2_lb", "its interval, lower bound", Use::Always, [](const PoolResult& r) { return r.H2_lb; }},
    {"H2_ub", "upper bound", Use::Always, [](const PoolResult& r) { return r.H2_ub; }},
    {"pi_lb", "95% prediction interval of a new study's true effect, lower bound", Use::Always,
     [](const PoolResult& r) { return r.pi_lb; }},
    {"pi_ub", "upper bound", Use::Always, [](const PoolResult& r) { return r.pi_ub; }},
    {"estimate_exp", "the estimate as a ratio, exp(estimate)", Use::Ratio,
     [](const PoolResult& r) { return std::exp(r.estimate); }},
    {"ci_lb_exp", "exp(ci_lb)", Use::Ratio, [](const PoolResult& r) { return std::exp(r.ci_lb); }},
    {"ci_ub_exp", "exp(ci_ub)", Use::Ratio, [](const PoolResult& r) { return std::exp(r.ci_ub); }},
    {"pi_lb_exp", "exp(pi_lb)", Use::Ratio, [](const PoolResult& r) { return std::exp(r.pi_lb); }},
    {"pi_ub_exp", "exp(pi_ub)", Use::Ratio, [](const PoolResult& r) { return std::exp(r.pi_ub); }},
};

// Both the order PoolMethods() offers and the list ParsePoolMethod searches: a method left out
// here cannot be chosen by name, even if PoolMethodName knows it.
constexpr PoolMethod kMethods[] = {PoolMethod::Reml, PoolMethod::DerSimonianLaird, PoolMethod::PauleMandel,
                                   PoolMethod::EqualEffects};

// Z and TTest exclude each other, so the statistic is printed once. Of the 32 entries, test z
// without a ratio shows 25; knha with a ratio shows 31. The ratio flag is the caller's word and is
// not checked against a metric.
bool Shown(Use use, const PoolOptions& options, bool ratio) {
    switch (use) {
    case Use::Always:
        return true;
    case Use::ZTest:
        return options.test == PoolTest::Z;
    case Use::TTest:
        return options.test == PoolTest::KnappHartung;
    case Use::Ratio:
        return ratio;
    }
    return false;
}

}  // namespace

// A view of the static table, valid for the whole run; nothing is copied.
std::span<const PoolReportEntry> PoolReportEntries() { return kEntries; }

// The prefix goes before each name exactly as given, so the caller supplies any colon. Every line
// ends in a newline, which lets SubgroupReportText join several reports without a separator.
std::string PoolReportText(const PoolResult& result, const PoolOptions& options, bool ratio, std::string_view separator,
                           std::string_view prefix) {
    std::string text;
    for (const PoolReportEntry& entry : kEntries) {
        if (!Shown(entry.use, options, ratio)) continue;
        // Without a fit only the counts mean anything.
        const std::string_view name = entry.name;
        // Pool fills k and excluded before it can fail, so both hold here: three rows with one
        // usable give k 1 and excluded 2. The reason for the failure is not part of the text.
        if (!result.ok && name != "k" && name != "excluded") continue;
        text += prefix;
        text += entry.name;
        text += '\t';
        text += SheetNumberText(entry.value(result), separator);
        text += '\n';
    }
    return text;
}

// A failed pool, of the sheet or of a group, shrinks to its two counts and the report goes on. The
// three Q_between lines are always written, whatever the test or the ratio flag.
std::string SubgroupReportText(const SubgroupPool& pooled, const PoolOptions& options, bool ratio,
                               std::string_view separator) {
    std::string text = PoolReportText(pooled.overall, options, ratio, separator);
    for (const PoolGroup& g : pooled.groups) {
        // A group's name comes from a cell and must not break the lines.
        std::string name = g.name;
        // Each such character becomes one space in a copy, so the pooled data keeps the real name.
        // A group with an empty name gets the bare prefix ":", as in ":k".
        for (char& c : name)
            if (c == '\t' || c == '\n' || c == '\r') c = ' ';
        text += PoolReportText(g.result, options, ratio, separator, name + ":");
    }
    text += "Q_between\t" + SheetNumberText(pooled.Q_between, separator) + "\n";
    // Counts only groups with a fit and a standard error above 0: three groups of which one failed
    // give 1. With a single tested group this line still says 0 while Q_between and Q_between_p
    // are empty.
    text += "Q_between_df\t" + SheetNumberText(pooled.Q_between_df, separator) + "\n";
    text += "Q_between_p\t" + SheetNumberText(pooled.Q_between_p, separator) + "\n";
    return text;
}

std::span<const PoolMethod> PoolMethods() { return kMethods; }

// ParsePoolMethod compares against these texts, so changing one also changes what is accepted as
// input.
std::string_view PoolMethodName(PoolMethod method) {
    switch (method) {
    case PoolMethod::EqualEffects:
        return "ee";
    case PoolMethod::Reml:
        return "reml";
    case PoolMethod::DerSimonianLaird:
        return "dl";
    case PoolMethod::PauleMandel:
        return "pm";
    }
    return "";
}

// The match is exact and case-sensitive: "dl" gives DerSimonianLaird, "DL" and an empty name give
// nullopt.
std::optional<PoolMethod> ParsePoolMethod(std::string_view name) {
    for (const PoolMethod method : kMethods)
        if (PoolMethodName(method) == name) return method;
    return std::nullopt;
}

// Anything other than Z is reported as "knha", so a further test would need its own branch here.
std::string_view PoolTestName(PoolTest test) { return test == PoolTest::Z ? "z" : "knha"; }

// The two names are spelled out again rather than taken from PoolTestName; change them together or
// a written name no longer parses.
std::optional<PoolTest> ParsePoolTest(std::string_view name) {
    if (name == "z") return PoolTest::Z;
    if (name == "knha") return PoolTest::KnappHartung;
    return std::nullopt;
}

}  // namespace quillmark
