// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheet/sheet_routes.h"

namespace quillmark {
namespace {

constexpr SheetRouteDescription kRoutes[] = {
    {"smd.means",
     "d = (m2 - m1)/sp, sp = √(((n1 - 1)s1² + (n2 - 1)s2²)/(n1 + n2 - 2)); on smd g = J·d, "
     "J = Γ(df/2)/(√(df/2)·Γ((df - 1)/2)), df = n1 + n2 - 2, vi = 1/n1 + 1/n2 + g²/(2(n1 + n2))",
     "Hedges (1981); Hedges & Olkin (1985); escalc's SMD"},
    {"smd.t", "d = t·√(1/n1 + 1/n2), then as smd.means", "Hedges & Olkin (1985); escalc's SMD with ti"},
    {"smd.f", "d = ±√F·√(1/n1 + 1/n2) (sign from the sign column), then as smd.means", "Hedges & Olkin (1985)"},
    {"smd.p", "t = t quantile at 1 - p/2, df = n1 + n2 - 2; then as smd.t", "Borenstein et al. (2009, ch. 7)"},
    {"smd.mean_se", "SD = √n·SE, SE from a 95% interval = (upper - lower)/(2·t(0.975, n - 1)); then as smd.means",
     "Cochrane Handbook (Higgins et al., ch. 6)"},
    {"smcr.t", "d_z = t/√n, d_rm = d_z·√(2(1 - r)); g = J(n - 1)·d_rm, vi = 2(1 - r)/n + g²/(2n)",
     "Becker (1988); Morris & DeShon (2002); escalc's SMCR"},
    {"smcr.means", "d_z = (m2 - m1)/√(s1² + s2² - 2r·s1·s2), then as smcr.t",
     "Becker (1988); Morris & DeShon (2002); escalc's SMCR"},
    {"ppc2.means",
     "d_ppc2 = J(nT + nC - 2)·((mIPost - mIPre) - (mCPost - mCPre))/SDpre, SDpre pooled over the "
     "pre-tests; vi = 2J²(1 - r)·((nT + nC)/(nT·nC))·((nT + nC - 2)/(nT + nC - 4))·"
     "(1 + d²/(2(1 - r)(nT + nC)/(nT·nC))) - d²",
     "Morris (2008), eq. 25"},
    {"smd.mann_whitney",
     "d = √2·Φ⁻¹(U/(n1·n2)), its size from U and its sign from the sign column; V by the delta "
     "method from var(A) = (A(1 - A) + (n1 - 1)(Q1 - A²) + (n2 - 1)(Q2 - A²))/(n1·n2), "
     "Q1 = A/(2 - A), Q2 = 2A²/(1 + A); on smd J·d with J²·V",
     "Hanley & McNeil (1982)"},
    {"r.phi", "r = φ = √(χ²/n) (sign from the sign column), vi = (1 - r²)²/(n - 1)", "Cohen (1988); escalc's COR"},
    {"r.z", "r = z/√n, vi = (1 - r²)²/(n - 1)", "Rosenthal (1994)"},
    {"r.beta", "r = β + 0.05 for β ≥ 0, r = β below (-0.5 ≤ β ≤ 0.5), vi = (1 - r²)²/(n - 1)",
     "Peterson & Brown (2005)"},
    {"r.correlation", "r as given, vi = (1 - r²)²/(n - 1)", "escalc's COR"},
    {"logor.counts", "ln((a·d)/(b·c)), vi = 1/a + 1/b + 1/c + 1/d; ½ added to every cell of a table with a 0",
     "escalc's OR with to = \"only0\""},
    {"logrr.counts", "ln((a/(a + b))/(c/(c + d))), vi = 1/a - 1/(a + b) + 1/c - 1/(c + d)",
     "escalc's RR with to = \"only0\""},
    {"rd.counts", "a/(a + b) - c/(c + d), vi = p1(1 - p1)/(a + b) + p2(1 - p2)/(c + d)",
     "escalc's RD with to = \"only0\""},
    {"logor.ratio_ci", "ln OR, SE = (ln upper - ln lower)/(2·Φ⁻¹(0.975))", "Cochrane Handbook (Higgins et al., ch. 6)"},
    {"logrr.ratio_ci", "ln RR, SE = (ln upper - ln lower)/(2·Φ⁻¹(0.975))", "Cochrane Handbook (Higgins et al., ch. 6)"},
    {"estimate.SCALE",
     "es on its scale, vi = se² or ((upper - lower)/(2·Φ⁻¹(0.975)))²; a ratio (scale or, rr) "
     "and its bounds logged first",
     "Cochrane Handbook (Higgins et al., ch. 6)"},
    {"d_to_logor.logit", "ln OR = d·π/√3, V = V_d·π²/3 (d uncorrected, V_d = 1/n1 + 1/n2 + d²/(2(n1 + n2)))",
     "Hasselblad & Hedges (1995); escalc's D2ORL"},
    {"d_to_logor.cox", "ln OR = 1.65·d, V = 1.65²·V_d", "Cox (1970); Sánchez-Meca et al. (2003)"},
    {"logor_to_d.logit", "d = ln OR·√3/π, V_d = V·3/π²", "Hasselblad & Hedges (1995); escalc's OR2DL"},
    {"logor_to_d.cox", "d = ln OR/1.65, V_d = V/1.65²", "Cox (1970); Sánchez-Meca et al. (2003)"},
    {"d_to_r", "r = d/√(d² + a), V_r = a²·V_d/(d² + a)³, a = (n1 + n2)²/(n1·n2), 4 without the group sizes",
     "Borenstein et al. (2009, ch. 7)"},
    {"r_to_d", "d = √a·r/√(1 - r²), V_d = a·V_r/(1 - r²)³, a as d_to_r", "Borenstein et al. (2009, ch. 7)"},
    {"r_to_z", "z = atanh(r), V = 1/(n - 3) for a correlation with its n, V_r/(1 - r²)² for a converted r",
     "Fisher (1921); escalc's ZCOR"},
    {"z_to_r", "r = tanh(z), V_r = V·(1 - r²)²", "Fisher (1921)"},
};

constexpr SheetFlagDescription kFlags[] = {
    {"converted", "the value reached the metric by a conversion between d, r and the log odds ratio (see route)"},
    {"approximate", "the form gives the effect only approximately: φ, r from z or β, d from U"},
    {"cc", "½ was added to every cell of a table with a zero cell"},
    {"a_assumed", "d ↔ r took a = 4 (equal groups): the group sizes were not known"},
    {"ns_differ", "the pre- and post-test sizes of a group differ; the pre-test sizes were used"},
    {"derived", "from a p value, standard errors or intervals rather than the statistics themselves"},
    {"asymmetric", "the ratio's interval is not symmetric on the log scale beyond the rounding of its bounds"},
    {"p_mismatch", "p_reported does not follow from the test statistic, even allowing for rounding"},
};

}  // namespace

// The rows can be followed as a chain. For smd.t with t = 2 and 20 in each group, d = 2·√0.1 =
// 0.632; smd.means then gives J = 0.980 at df 38, g = 0.620 and vi = 0.1 + 0.384/80 = 0.105.
std::span<const SheetRouteDescription> SheetRoutes() { return kRoutes; }
// The span covers static data, so callers may keep it.
std::span<const SheetFlagDescription> SheetFlagDescriptions() { return kFlags; }

}  // namespace quillmark
