// SPDX-License-Identifier: GPL-3.0-or-later
// Pooling a sheet's effects: the equal-effects (inverse-variance) model and
// the random-effects model with τ² by REML, DerSimonian–Laird or
// Paule–Mandel, each with a z test or the Knapp–Hartung t test, computed in
// double precision as metafor 3.8's rma(), confint() and predict() compute
// them for an intercept-only model (method "EE", "REML", "DL", "PM"; test
// "z" or "knha"; level 95 %).
//
// What it takes: each study's yi and vi (any metric on which effects add up:
// a d, a log ratio, a Fisher z), with a label that is only passed through.
// A study whose yi is not finite, or whose vi is not finite and positive,
// is left out and listed in `excluded`, never guessed.
//
// Faults: nothing throws. Fewer than two usable studies, or an estimator
// that does not converge (REML after 1000 Fisher-scoring steps; a root that
// cannot be bracketed), give ok = false with a message saying which; a
// τ² interval bound that cannot be found is NaN with `tau2_bound_message`.
//
// Worked example (two studies, REML, z):
//   yi = {0.5, 0.1}, vi = {0.04, 0.05}
//   -> estimate 0.3125, se 0.19961, ci [−0.07873, 0.70373], Q 1.7778 (df 1),
//      tau2 0.035, I2 43.75 %, H2 1.7778
#pragma once

#include <span>
#include <string>
#include <vector>

namespace quillmark {

enum class PoolMethod { EqualEffects, Reml, DerSimonianLaird, PauleMandel };
enum class PoolTest { Z, KnappHartung };

struct PoolStudy {
    double yi;
    double vi;
    std::string label;
};

struct PoolOptions {
    PoolMethod method = PoolMethod::Reml;
    PoolTest test = PoolTest::Z;
};

struct PoolResult {
    bool ok = false;
    std::string message;                // why there is no result, when !ok
    std::vector<std::string> excluded;  // labels of the studies left out
    int k = 0;                          // studies used

    double estimate, se;
    double statistic;  // z, or t under Knapp–Hartung
    double t_df;       // NaN under z
    double p, ci_lb, ci_ub;
    double Q, Q_df, Q_p;
    double tau2, tau2_lb, tau2_ub;  // 0, NaN, NaN for equal effects
    double tau, tau_lb, tau_ub;
    double I2, I2_lb, I2_ub;  // in percent
    double H2, H2_lb, H2_ub;
    double pi_lb, pi_ub;             // 95 % prediction interval
    std::string tau2_bound_message;  // a τ² bound that could not be found
    int iterations = 0;              // Fisher-scoring steps (REML)

    // Per used study, in input order: its weight in percent, and whether it
    // took part (false for the excluded ones, whose weight is NaN).
    std::vector<double> weight_percent;
};

PoolResult Pool(std::span<const PoolStudy> studies, const PoolOptions& options);

// Subgroups by a column: each group pooled on its own with the same model,
// the whole sheet pooled as one, and the test of subgroup differences, Q of
// an equal-effects model of the groups' estimates with their standard errors
// (df = groups − 1). A group of one study stands for itself (its yi with the
// z interval of its vi, as metafor's k = 1 fit); a group that cannot be
// pooled is reported and left out of Q_between.
struct PoolGroup {
    std::string name;
    PoolResult result;
};

struct SubgroupPool {
    PoolResult overall;
    std::vector<PoolGroup> groups;  // in order of first appearance
    int groups_tested = 0;
    double Q_between, Q_between_df, Q_between_p;
};

SubgroupPool PoolBySubgroup(std::span<const PoolStudy> studies, std::span<const std::string> group_of,
                            const PoolOptions& options);

}  // namespace quillmark
