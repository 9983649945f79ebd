// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheet/pooling.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <limits>
#include <map>
#include <optional>

#include "standard/distributions.h"
#include "standard/root_finding.h"

namespace quillmark {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kTwoPi = 6.283185307179586;
constexpr int kMaxIterations = 1000;
// Where a bracket for τ² stops growing: beyond it the studies disagree by
// more than any effect metric spans.
constexpr double kTau2Ceiling = 1e12;

bool Usable(const PoolStudy& s) { return std::isfinite(s.yi) && std::isfinite(s.vi) && s.vi > 0; }

// The weighted sums of an intercept-only model at one τ², from which every
// estimator below takes what it needs.
struct Fit {
    double sum_w = 0, sum_w2 = 0, sum_w3 = 0;
    double mu = 0;
    double rss = 0;     // Σ w (y − μ̂)²
    double rss_w2 = 0;  // Σ w² (y − μ̂)², yᵀPPy
};

Fit FitAt(std::span<const double> y, std::span<const double> v, double tau2) {
    Fit f;
    double sum_wy = 0;
    for (size_t i = 0; i < y.size(); ++i) {
        const double w = 1.0 / (v[i] + tau2);
        f.sum_w += w;
        f.sum_w2 += w * w;
        f.sum_w3 += w * w * w;
        sum_wy += w * y[i];
    }
    f.mu = sum_wy / f.sum_w;
    for (size_t i = 0; i < y.size(); ++i) {
        const double w = 1.0 / (v[i] + tau2);
        const double r = y[i] - f.mu;
        f.rss += w * r * r;
        f.rss_w2 += w * w * r * r;
    }
    return f;
}

// tr(P) and tr(PP) of P = W − w wᵀ/Σw.
double TraceP(const Fit& f) { return f.sum_w - f.sum_w2 / f.sum_w; }
double TracePP(const Fit& f) {
    return f.sum_w2 - 2.0 * f.sum_w3 / f.sum_w + (f.sum_w2 * f.sum_w2) / (f.sum_w * f.sum_w);
}

double RemlLogLikelihood(std::span<const double> y, std::span<const double> v, double tau2) {
    const Fit f = FitAt(y, v, tau2);
    double sum_log_v = 0;
    for (const double vi : v) sum_log_v += std::log(vi + tau2);
    return -0.5 * static_cast<double>(y.size() - 1) * std::log(kTwoPi) - 0.5 * sum_log_v - 0.5 * std::log(f.sum_w) -
           0.5 * f.rss;
}

// The generalised Q at τ², which falls as τ² grows; Paule–Mandel and the
// Q-profile interval solve Q(τ²) = target.
double GeneralisedQ(std::span<const double> y, std::span<const double> v, double tau2) { return FitAt(y, v, tau2).rss; }

// The τ² ≥ 0 with Q(τ²) = target, or 0 when Q(0) is already below it.
// Empty when no bracket up to the ceiling holds the root.
std::optional<double> SolveQ(std::span<const double> y, std::span<const double> v, double target, double start) {
    const auto q = [&](double t) { return GeneralisedQ(y, v, t) - target; };
    if (q(0.0) <= 0.0) return 0.0;
    double hi = std::max(100.0, 10.0 * start);
    while (q(hi) > 0.0) {
        if (hi >= kTau2Ceiling) return std::nullopt;
        hi *= 10.0;
    }
    return FindRoot(q, 0.0, hi);
}

struct Tau2Estimate {
    double tau2 = 0;
    int iterations = 0;
    std::string failure;
};

Tau2Estimate Reml(std::span<const double> y, std::span<const double> v) {
    const int k = static_cast<int>(y.size());
    // The Hedges (HE) start: the unweighted moment estimate.
    double mean_y = 0, mean_v = 0;
    for (int i = 0; i < k; ++i) {
        mean_y += y[i];
        mean_v += v[i];
    }
    mean_y /= k;
    mean_v /= k;
    double ss = 0;
    for (int i = 0; i < k; ++i) ss += (y[i] - mean_y) * (y[i] - mean_y);
    Tau2Estimate e;
    // metafor's HE: (RSS − tr(PV))/(k − 1) with tr(PV) = (k − 1)/k · Σv.
    e.tau2 = std::max(0.0, (ss - (k - 1) * mean_v) / (k - 1));
    // Converged at a relative change of 1e-10; near τ² = 0, where step
    // halving approaches the boundary geometrically, at a change that is
    // negligible beside the sampling variances.
    const double floor = 1e-14 * mean_v;
    for (;;) {
        if (e.iterations >= kMaxIterations) {
            e.failure = "REML did not converge in 1000 Fisher-scoring steps";
            return e;
        }
        ++e.iterations;
        const Fit f = FitAt(y, v, e.tau2);
        double step = (f.rss_w2 - TraceP(f)) / TracePP(f);
        if (std::isnan(step)) step = 0;
        if (e.tau2 == 0.0 && step < 0) step = 0;
        while (e.tau2 + step < 0.0) step /= 2;
        const double next = e.tau2 + step;
        const double change = std::fabs(next - e.tau2);
        e.tau2 = next;
        if (change <= 1e-10 * e.tau2 || change <= floor) break;
    }
    // Fisher scoring can stop at a local maximum; as metafor, a likelihood
    // at τ² = 0 above the one found wins.
    if (e.tau2 > 0) {
        if (RemlLogLikelihood(y, v, 0.0) - RemlLogLikelihood(y, v, e.tau2) > 1e-12) e.tau2 = 0;
    }
    return e;
}

void FillTau2Interval(PoolResult& r, std::span<const double> y, std::span<const double> v, double vt) {
    const double df = r.k - 1;
    const double crit_upper = ChiSquareQuantile(0.975, df);  // gives the lower bound
    const double crit_lower = ChiSquareQuantile(0.025, df);  // gives the upper bound
    const auto lb = SolveQ(y, v, crit_upper, r.tau2);
    const auto ub = SolveQ(y, v, crit_lower, r.tau2);
    r.tau2_lb = lb.value_or(kNaN);
    r.tau2_ub = ub.value_or(kNaN);
    if (!lb || !ub) r.tau2_bound_message = "a bound of the tau2 interval lies beyond 1e12 or could not be found";
    r.tau_lb = std::sqrt(r.tau2_lb);
    r.tau_ub = std::sqrt(r.tau2_ub);
    r.I2_lb = 100 * r.tau2_lb / (vt + r.tau2_lb);
    r.I2_ub = 100 * r.tau2_ub / (vt + r.tau2_ub);
    r.H2_lb = r.tau2_lb / vt + 1;
    r.H2_ub = r.tau2_ub / vt + 1;
}

PoolResult Failed(PoolResult r, std::string message) {
    r.ok = false;
    r.message = std::move(message);
    return r;
}

}  // namespace

PoolResult Pool(std::span<const PoolStudy> studies, const PoolOptions& options) {
    PoolResult r;
    std::vector<double> y, v;
    y.reserve(studies.size());
    v.reserve(studies.size());
    for (const PoolStudy& s : studies) {
        if (!Usable(s)) {
            r.excluded.push_back(s.label);
            continue;
        }
        y.push_back(s.yi);
        v.push_back(s.vi);
    }
    r.k = static_cast<int>(y.size());
    if (r.k < 2)
        return Failed(
            r, "pooling needs at least two studies with an effect and a variance; " + std::to_string(r.k) + " found");

    const Fit fixed = FitAt(y, v, 0.0);
    const double df = r.k - 1;
    r.Q = std::max(0.0, fixed.rss);
    r.Q_df = df;
    r.Q_p = ChiSquareUpperTail(r.Q, df);
    // The "typical" sampling variance behind I² and H² (Higgins & Thompson).
    const double vt = df / TraceP(fixed);

    switch (options.method) {
    case PoolMethod::EqualEffects:
        r.tau2 = 0;
        break;
    case PoolMethod::DerSimonianLaird:
        r.tau2 = std::max(0.0, (fixed.rss - df) / TraceP(fixed));
        break;
    case PoolMethod::PauleMandel: {
        const auto root = SolveQ(y, v, df, 0.0);
        if (!root) return Failed(r, "Paule-Mandel: no tau2 up to 1e12 brings Q to its degrees of freedom");
        r.tau2 = *root;
        break;
    }
    case PoolMethod::Reml: {
        const Tau2Estimate e = Reml(y, v);
        r.iterations = e.iterations;
        if (!e.failure.empty()) return Failed(r, e.failure);
        r.tau2 = e.tau2;
        break;
    }
    }

    const Fit fit = FitAt(y, v, r.tau2);
    r.estimate = fit.mu;
    double variance = 1.0 / fit.sum_w;
    if (options.test == PoolTest::KnappHartung) {
        // Knapp & Hartung's scale factor; metafor sets it to 0 when the
        // residuals vanish (identical effects), and so do we.
        const double s2w = fit.rss <= DBL_EPSILON ? 0.0 : fit.rss / df;
        variance *= s2w;
    }
    r.se = std::sqrt(variance);
    r.statistic = r.estimate / r.se;
    double crit;
    if (options.test == PoolTest::KnappHartung) {
        r.t_df = df;
        r.p = StudentTTwoSidedP(r.statistic, df);
        crit = StudentTQuantile(0.975, df);
    } else {
        r.t_df = kNaN;
        r.p = 2.0 * NormalUpperTail(std::fabs(r.statistic));
        crit = NormalQuantile975();
    }
    r.ci_lb = r.estimate - crit * r.se;
    r.ci_ub = r.estimate + crit * r.se;
    const double predictive_sd = std::sqrt(r.se * r.se + r.tau2);
    r.pi_lb = r.estimate - crit * predictive_sd;
    r.pi_ub = r.estimate + crit * predictive_sd;

    r.tau = std::sqrt(r.tau2);
    if (options.method == PoolMethod::EqualEffects) {
        r.I2 = std::max(0.0, 100 * (r.Q - df) / r.Q);
        if (std::isnan(r.I2)) r.I2 = 0;
        r.H2 = r.Q / df;
        r.tau2_lb = r.tau2_ub = r.tau_lb = r.tau_ub = kNaN;
        r.I2_lb = r.I2_ub = r.H2_lb = r.H2_ub = kNaN;
    } else {
        r.I2 = 100 * r.tau2 / (vt + r.tau2);
        r.H2 = r.tau2 / vt + 1;
        FillTau2Interval(r, y, v, vt);
    }

    r.weight_percent.reserve(studies.size());
    for (const PoolStudy& s : studies)
        r.weight_percent.push_back(Usable(s) ? 100.0 / (s.vi + r.tau2) / fit.sum_w : kNaN);
    r.ok = true;
    return r;
}

namespace {

// A group of one study: its own estimate with the z interval of its vi.
PoolResult SingleStudy(const PoolStudy& s) {
    PoolResult r;
    r.ok = true;
    r.k = 1;
    r.estimate = s.yi;
    r.se = std::sqrt(s.vi);
    r.statistic = r.estimate / r.se;
    r.t_df = kNaN;
    r.p = 2.0 * NormalUpperTail(std::fabs(r.statistic));
    r.ci_lb = r.pi_lb = r.estimate - NormalQuantile975() * r.se;
    r.ci_ub = r.pi_ub = r.estimate + NormalQuantile975() * r.se;
    r.Q = 0;
    r.Q_df = 0;
    r.Q_p = 1;
    r.tau2 = r.tau = 0;
    r.I2 = 0;
    r.H2 = 1;
    r.tau2_lb = r.tau2_ub = r.tau_lb = r.tau_ub = r.I2_lb = r.I2_ub = r.H2_lb = r.H2_ub = kNaN;
    r.weight_percent = {100.0};
    return r;
}

}  // namespace

SubgroupPool PoolBySubgroup(std::span<const PoolStudy> studies, std::span<const std::string> group_of,
                            const PoolOptions& options) {
    SubgroupPool out;
    out.overall = Pool(studies, options);
    std::map<std::string, size_t> index;
    std::vector<std::vector<PoolStudy>> members;
    for (size_t i = 0; i < studies.size(); ++i) {
        const std::string& name = i < group_of.size() ? group_of[i] : std::string();
        auto [it, fresh] = index.try_emplace(name, members.size());
        if (fresh) {
            members.emplace_back();
            out.groups.push_back({name, {}});
        }
        members[it->second].push_back(studies[i]);
    }
    double sum_w = 0, sum_wy = 0;
    for (size_t g = 0; g < members.size(); ++g) {
        const auto usable = std::count_if(members[g].begin(), members[g].end(), Usable);
        PoolResult& r = out.groups[g].result;
        if (usable == 1) {
            const auto it = std::find_if(members[g].begin(), members[g].end(), Usable);
            r = SingleStudy(*it);
            for (const PoolStudy& s : members[g])
                if (!Usable(s)) r.excluded.push_back(s.label);
            r.weight_percent.clear();
            for (const PoolStudy& s : members[g]) r.weight_percent.push_back(Usable(s) ? 100.0 : kNaN);
        } else {
            r = Pool(members[g], options);
        }
        if (!r.ok || !(r.se > 0)) continue;
        const double w = 1.0 / (r.se * r.se);
        sum_w += w;
        sum_wy += w * r.estimate;
        ++out.groups_tested;
    }
    out.Q_between_df = out.groups_tested - 1;
    if (out.groups_tested >= 2) {
        const double mu = sum_wy / sum_w;
        out.Q_between = 0;
        for (const PoolGroup& g : out.groups) {
            if (!g.result.ok || !(g.result.se > 0)) continue;
            const double d = g.result.estimate - mu;
            out.Q_between += d * d / (g.result.se * g.result.se);
        }
        out.Q_between_p = ChiSquareUpperTail(out.Q_between, out.Q_between_df);
    } else {
        out.Q_between = out.Q_between_p = kNaN;
    }
    return out;
}

}  // namespace quillmark
