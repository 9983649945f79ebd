#!/usr/bin/env Rscript
# SPDX-License-Identifier: GPL-3.0-or-later
# Golden values of the standard effect sizes, computed once with R's peer
# packages and written as a C++ table that the core tests compare against
# (closed forms within 1e-12 relative, exact interval bounds within 1e-7 of
# the interval's width). The test command does not run R; run this script
# only to change the table:
#
#   scripts/standard-goldens.R > tests/core/standard_goldens.h
#
# Needs Debian's r-base-core, r-cran-effectsize (0.8.3) and r-cran-metafor (3.8).
#
# What it computes, per calculator mode and case (inputs are the doubles the
# typed texts read as; NA stands for an absent or unreadable input):
# - closed forms by their formulas in R's double arithmetic; Hedges' g and its
#   variance as metafor's escalc (vtype "LS") gives them, checked against it,
#   with J through lbeta; the risk ratio, odds ratio and risk difference with
#   their variances by escalc (½ added to every cell of a table with a zero
#   cell); Wald bounds with qnorm(0.975);
# - exact bounds by inverting pt, pf and pchisq with ncp at 0.025 and 0.975
#   with uniroot (a bound is 0 where no noncentrality reaches the percentile).
#   effectsize's own intervals come from an optimiser that sometimes stops
#   early, and R's pt with ncp loses accuracy for a large |t|, so the script
#   also integrates the noncentral t's definition and prints, on standard
#   error, how far effectsize's bounds (t_to_d, F_to_eta2, chisq_to_phi,
#   chisq_to_cramers_v, two-sided, unadjusted) and the integral lie from the
#   uniroot bounds, in units of the interval's width. Where pt disagrees with
#   the integral by more than 1e-9 of the width, the integral's bound is kept.
#   Beyond |t| = 1000, where pt and effectsize fail, the bounds come from the
#   noncentral t as a normal mixture (pt_mixture) alone.

suppressPackageStartupMessages({
    library(effectsize)
    library(metafor)
})

z975 <- qnorm(0.975)
emit <- list()          # C++ lines
agreement <- list()     # cross-check figures, printed at the end

near_zero <- function(x) !is.finite(x)

# P(T <= t) of a noncentral t, from its definition T = (Z + ncp) / sqrt(V/df):
# the mean of pnorm(t·sqrt(V/df) - ncp) over V ~ χ²(df), integrated over the
# range where χ²(df) has its mass.
pt_integral <- function(t, df, ncp) {
    lo <- max(0, df - 60 * sqrt(2 * df))
    hi <- df + 60 * sqrt(2 * df) + 60
    integrate(function(v) pnorm(t * sqrt(v / df) - ncp) * dchisq(v, df), lo, hi,
              rel.tol = 2e-14, abs.tol = 0, subdivisions = 2000L)$value
}

# The same from the other side of the definition, as a normal mixture:
# P(Z + ncp <= t·S) = ∫ φ(z) P(V >= df·((z + ncp)/t)²) dz for t > 0. Its
# integrand is smooth where t is large, where the χ² mixture above has a
# step too narrow for integrate to find.
pt_mixture <- function(t, df, ncp) {
    lo <- max(-ncp, -40)
    if (lo >= 40) return(pnorm(-ncp))
    pnorm(lo) + integrate(function(z) dnorm(z) * pchisq(df * ((z + ncp) / t)^2, df, lower.tail = FALSE),
                          lo, 40, rel.tol = 2e-14, abs.tol = 0, subdivisions = 2000L)$value
}

# The root of a falling function of the noncentrality, bracketed outward.
falling_root <- function(g, guess, step, floor = -Inf) {
    a <- max(floor, guess - step); b <- max(floor, guess + step)
    while (g(a) < 0) { step <- step * 2; b <- a; a <- max(floor, a - step) }
    while (g(b) > 0) { step <- step * 2; a <- b; b <- b + step }
    uniroot(g, c(a, b), tol = 1e-15 * max(1, abs(a)), maxiter = 1000)$root
}

t_limits_with <- function(cdf, t, df) {
    se <- sqrt(1 + t^2 / (2 * df))
    c(falling_root(function(x) cdf(t, df, x) - 0.975, t - z975 * se, se),
      falling_root(function(x) cdf(t, df, x) - 0.025, t + z975 * se, se))
}

# Exact limits of the noncentrality of a t observed at t with df degrees of
# freedom, with the cross-checks recorded.
t_limits <- function(t, df, label) {
    if (!is.finite(t) || !is.finite(df) || df <= 0) return(c(NA, NA))
    # pt and effectsize lose their way for a large t: the mixture alone, checked
    # against the χ² mixture where both hold (t = 30, df = 5 and the like).
    # A negative t is mirrored: T(ncp) and -T(-ncp) have one distribution.
    if (t < -1000) return(-rev(t_limits_with(pt_mixture, -t, df)))
    if (t > 1000) return(t_limits_with(pt_mixture, t, df))
    by_pt <- suppressWarnings(t_limits_with(function(q, d, x) pt(q, d, ncp = x), t, df))
    by_integral <- t_limits_with(pt_integral, t, df)
    width <- by_integral[2] - by_integral[1]
    gap <- max(abs(by_pt - by_integral)) / width
    by_es <- effectsize:::.get_ncp_t(t, df, 0.95)
    agreement[[length(agreement) + 1]] <<- data.frame(
        case = label, check = "pt vs integral", gap = gap)
    if (t > 0) agreement[[length(agreement) + 1]] <<- data.frame(
        case = label, check = "normal mixture vs integral",
        gap = max(abs(t_limits_with(pt_mixture, t, df) - by_integral)) / width)
    agreement[[length(agreement) + 1]] <<- data.frame(
        case = label, check = "effectsize t", gap = max(abs(by_es - by_integral)) / width)
    if (gap > 1e-9) by_integral else by_pt
}

nonnegative_limits <- function(cdf, x, df_scale) {
    one <- function(p) {
        if (!(cdf(x, 0) > p)) return(0)
        lambda <- x * df_scale
        step <- sqrt(2 * (df_scale + 2 * lambda)) + 1
        falling_root(function(l) cdf(x, l) - p, lambda, step, 0)
    }
    c(one(0.975), one(0.025))
}

f_limits <- function(f, df1, df2) {
    if (!is.finite(f) || f < 0 || !is.finite(df1) || df1 <= 0 || !is.finite(df2) || df2 <= 0) return(c(NA, NA))
    nonnegative_limits(function(q, l) pf(q, df1, df2, ncp = l), f, df1)
}

chisq_limits <- function(chisq, df) {
    if (!is.finite(chisq) || chisq < 0 || !is.finite(df) || df <= 0) return(c(NA, NA))
    nonnegative_limits(function(q, l) pchisq(q, df, ncp = l), chisq, 1)
}

# Hedges' J = Γ(df/2) / (√(df/2)·Γ((df − 1)/2)) through R's lbeta, which keeps
# its digits for a large df; metafor's difference of log-gammas loses about
# 5e-12 relative at df = 9000 (the cross-check below prints the gap).
J <- function(df) {
    j <- sqrt(pi) / (exp(lbeta((df - 1) / 2, 0.5)) * sqrt(df / 2))
    agreement[[length(agreement) + 1]] <<- data.frame(
        case = sprintf("df %g", df), check = "metafor J (relative)", gap = abs(metafor:::.cmicalc(df) / j - 1))
    j
}
ok <- function(x) ifelse(is.finite(x), x, NA)

# A value with its kind: "Closed" (compared relatively) or "Exact" with the
# width of its interval.
closed <- function(name, v) list(name = name, value = ok(v), kind = "kClosed", width = 0)
exact <- function(name, v, lo, hi) list(name = name, value = ok(v), kind = "kExact",
                                         width = ifelse(is.finite(hi - lo), hi - lo, 0))

record <- function(calculator, mode, label, inputs, values) {
    num <- function(x) if (is.na(x)) "kAbsent" else sprintf("%.17g", x)
    val <- function(x) if (is.na(x)) "kEmpty" else sprintf("%.17g", x)
    ins <- paste(vapply(inputs, num, ""), collapse = ", ")
    vs <- vapply(values, function(v) sprintf("        {\"%s\", %s, %s, %s},", v$name, val(v$value), v$kind,
                                               sprintf("%.17g", v$width)), "")
    emit[[length(emit) + 1]] <<- c(
        sprintf("    {\"%s\", \"%s\", \"%s\", {%s}, {", calculator, mode, label, ins), vs, "    }},")
}

pooled_values <- function(d, n1, n2, label, t_for_limits = NULL) {
    df <- n1 + n2 - 2
    if (!is.finite(d) || !is.finite(n1) || !is.finite(n2) || n1 <= 0 || n2 <= 0 || df <= 0) {
        return(list(d = NA, lo = NA, hi = NA, g = NA, glo = NA, ghi = NA, gvar = NA))
    }
    factor <- sqrt(1 / n1 + 1 / n2)
    t <- if (is.null(t_for_limits)) d / factor else t_for_limits
    l <- t_limits(t, df, label) * factor
    j <- if (df > 1) J(df) else NA
    g <- j * d
    list(d = d, lo = l[1], hi = l[2], g = g, glo = j * l[1], ghi = j * l[2],
         gvar = 1 / n1 + 1 / n2 + g^2 / (2 * (n1 + n2)))
}

# ------------------------------------------------------------------ two groups
two_groups <- function(mode, label, m1, s1, m2, s2, n1, n2, typed) {
    ok_sd <- is.finite(s1) && is.finite(s2) && s1 >= 0 && s2 >= 0
    d <- NA
    if (ok_sd && is.finite(n1) && is.finite(n2) && n1 > 0 && n2 > 0 && n1 + n2 - 2 > 0)
        d <- (m2 - m1) / sqrt(((n1 - 1) * s1^2 + (n2 - 1) * s2^2) / (n1 + n2 - 2))
    p <- pooled_values(ok(d), n1, n2, label)
    if (is.finite(p$g) && n1 > 1 && n2 > 1) {
        # metafor's g and its variance: group 2 first, so that g is group 2 minus group 1.
        es <- escalc("SMD", m1i = m2, sd1i = s2, n1i = n2, m2i = m1, sd2i = s1, n2i = n1, vtype = "LS")
        agreement[[length(agreement) + 1]] <<- data.frame(
            case = label, check = "metafor g, g_var (relative)",
            gap = max(abs(es$yi - p$g) / abs(p$g), abs(es$vi - p$gvar) / p$gvar, na.rm = TRUE))
    }
    spread <- sqrt(s1^2 + s2^2)
    cles <- if (ok_sd && spread > 0) pnorm(abs(m2 - m1) / spread) else NA
    record("two-groups", mode, label, typed, list(
        closed("d_pooled", p$d), exact("d_pooled_lo95", p$lo, p$lo, p$hi), exact("d_pooled_hi95", p$hi, p$lo, p$hi),
        closed("g_exact", p$g), exact("g_lo95", p$glo, p$glo, p$ghi), exact("g_hi95", p$ghi, p$glo, p$ghi),
        closed("g_var", p$gvar), closed("cles_exact", cles),
        closed("u3", if (is.finite(p$d)) as.numeric(d_to_u3(p$d)) else NA),
        closed("overlap", if (is.finite(p$d)) as.numeric(d_to_overlap(p$d)) else NA)))
}

# ------------------------------------------------------------ two correlations
two_correlations <- function(label, r1, r2, n1, n2) {
    q <- if (is.finite(r1) && is.finite(r2) && abs(r1) < 1 && abs(r2) < 1) abs(atanh(r1) - atanh(r2)) else NA
    lo <- hi <- NA
    if (is.finite(q) && is.finite(n1) && is.finite(n2) && n1 > 3 && n2 > 3) {
        m <- z975 * sqrt(1 / (n1 - 3) + 1 / (n2 - 3))
        lo <- q - m; hi <- q + m
    }
    record("two-correlations", "", label, c(r1, r2, n1, n2), list(
        closed("q_lo95", lo), closed("q_hi95", hi), closed("q", q)))
}

paired_values <- function(dz, n, label) {
    if (!is.finite(dz) || !is.finite(n) || n <= 1) return(list(dz = NA, lo = NA, hi = NA, var = NA))
    l <- t_limits(dz * sqrt(n), n - 1, label) / sqrt(n)
    list(dz = dz, lo = l[1], hi = l[2], var = 1 / n + dz^2 / (2 * n))
}
drm <- function(dz, r) if (is.finite(dz) && is.finite(r) && abs(r) <= 1) dz * sqrt(2 * (1 - r)) else NA

# ------------------------------------------------------------ repeated measures
repeated_measures <- function(label, m1, m2, s1, s2, r, n) {
    dz <- NA
    if (s1 >= 0 && s2 >= 0 && abs(r) <= 1) dz <- ok((m2 - m1) / sqrt(s1^2 + s2^2 - 2 * r * s1 * s2))
    p <- paired_values(dz, n, label)
    record("repeated-measures", "", label, c(m1, m2, s1, s2, r, n), list(
        closed("d_z", p$dz), exact("d_z_lo95", p$lo, p$lo, p$hi), exact("d_z_hi95", p$hi, p$lo, p$hi),
        closed("d_z_var", p$var), closed("d_rm", drm(p$dz, r))))
}

eta_values <- function(f, df1, df2, label) {
    if (!is.finite(f) || f < 0 || !is.finite(df1) || df1 <= 0 || !is.finite(df2) || df2 <= 0)
        return(list(v = NA, lo = NA, hi = NA))
    l <- f_limits(f, df1, df2)
    es <- F_to_eta2(f, df1, df2, ci = 0.95, alternative = "two.sided")
    width <- max(l[2] / (l[2] + df2) - l[1] / (l[1] + df2), .Machine$double.eps)
    agreement[[length(agreement) + 1]] <<- data.frame(
        case = label, check = "effectsize F_to_eta2",
        gap = max(abs(c(es$CI_low, es$CI_high) - l / (l + df2))) / width)
    list(v = f * df1 / (f * df1 + df2), lo = l[1] / (l[1] + df2), hi = l[2] / (l[2] + df2))
}

anova_two_groups <- function(label, f, n1, n2) {
    p <- if (f >= 0 && n1 > 0 && n2 > 0) pooled_values(sqrt(f) * sqrt(1 / n1 + 1 / n2), n1, n2, label, sqrt(f))
         else pooled_values(NA, n1, n2, label)
    e <- if (n1 > 0 && n2 > 0) eta_values(f, 1, n1 + n2 - 2, label) else list(v = NA, lo = NA, hi = NA)
    record("anova-two-groups", "", label, c(f, n1, n2), list(
        closed("d_pooled", p$d), exact("d_pooled_lo95", p$lo, p$lo, p$hi), exact("d_pooled_hi95", p$hi, p$lo, p$hi),
        closed("g_exact", p$g), closed("g_var", p$gvar),
        closed("eta2", e$v), exact("eta2_lo95", e$lo, e$lo, e$hi), exact("eta2_hi95", e$hi, e$lo, e$hi)))
}

anova_f_value <- function(label, f, k, n) {
    df1 <- k - 1; df2 <- n - k
    valid <- is.finite(f) && f >= 0 && is.finite(df1) && df1 > 0 && is.finite(df2) && df2 > 0
    e <- if (valid) eta_values(f, df1, df2, label) else list(v = NA, lo = NA, hi = NA)
    record("anova-groups-ii", "f-value", label, c(f, k, n), list(
        closed("f_df", if (valid) sqrt(f * df1 / df2) else NA),
        closed("eta2p", e$v), exact("eta2p_lo95", e$lo, e$lo, e$hi), exact("eta2p_hi95", e$hi, e$lo, e$hi)))
}

t_dependent <- function(label, t, n, r) {
    p <- paired_values(if (is.finite(n) && n > 1) t / sqrt(n) else NA, n, label)
    if (is.finite(p$dz)) {
        es <- t_to_d(t, n - 1, paired = TRUE, ci = 0.95)  # 2·/2: d = t/√df, bounds ncp/√df
        agreement[[length(agreement) + 1]] <<- data.frame(
            case = label, check = "effectsize t_to_d (paired, ncp)",
            gap = max(abs(c(es$CI_low, es$CI_high) * sqrt(n - 1) / sqrt(n) - c(p$lo, p$hi))) / (p$hi - p$lo))
    }
    record("t-test", "dependent", label, c(t, n, r), list(
        closed("d_z", p$dz), exact("d_z_lo95", p$lo, p$lo, p$hi), exact("d_z_hi95", p$hi, p$lo, p$hi),
        closed("d_rm", drm(p$dz, r))))
}

t_independent <- function(label, t, n1, n2) {
    p <- if (n1 > 0 && n2 > 0) pooled_values(t * sqrt(1 / n1 + 1 / n2), n1, n2, label, t)
         else pooled_values(NA, n1, n2, label)
    record("t-test", "independent", label, c(t, n1, n2), list(
        closed("d_pooled", p$d), exact("d_pooled_lo95", p$lo, p$lo, p$hi), exact("d_pooled_hi95", p$hi, p$lo, p$hi),
        closed("g_exact", p$g), closed("g_var", p$gvar),
        exact("g_lo95", p$glo, p$glo, p$ghi), exact("g_hi95", p$ghi, p$glo, p$ghi)))
}

coefficient_values <- function(chisq, divisor, df, label, peer) {
    if (!is.finite(chisq) || chisq < 0 || !is.finite(divisor) || divisor <= 0 || !is.finite(df) || df <= 0)
        return(list(v = NA, lo = NA, hi = NA))
    l <- pmin(1, sqrt(chisq_limits(chisq, df) / divisor))
    es <- peer()
    width <- max(l[2] - l[1], .Machine$double.eps)
    agreement[[length(agreement) + 1]] <<- data.frame(
        case = label, check = "effectsize chisq_to_phi / cramers_v",
        gap = max(abs(pmin(1, c(es$CI_low, es$CI_high)) - l)) / width)
    v <- sqrt(chisq / divisor)
    # φ and V cannot exceed 1: beyond it the inputs cannot come from one table.
    if (v > 1) return(list(v = NA, lo = NA, hi = NA))
    list(v = v, lo = l[1], hi = l[2])
}

chi_2x2 <- function(label, chisq, n) {
    c <- coefficient_values(chisq, n, 1, label,
                            function() chisq_to_phi(chisq, n, adjust = FALSE, ci = 0.95, alternative = "two.sided"))
    record("chi-square-z", "2x2", label, c(chisq, n), list(
        closed("phi", c$v), exact("phi_lo95", c$lo, c$lo, c$hi), exact("phi_hi95", c$hi, c$lo, c$hi)))
}

chi_rxc <- function(label, chisq, R, C, N) {
    c <- if (R >= 2 && C >= 2 && is.finite(N) && N > 0)
        coefficient_values(chisq, N * (min(R, C) - 1), (R - 1) * (C - 1), label, function()
            chisq_to_cramers_v(chisq, N, R, C, adjust = FALSE, ci = 0.95, alternative = "two.sided"))
    else list(v = NA, lo = NA, hi = NA)
    record("chi-square-z", "rxc", label, c(chisq, R, C, N), list(
        closed("cramers_v", c$v), exact("cramers_v_lo95", c$lo, c$lo, c$hi),
        exact("cramers_v_hi95", c$hi, c$lo, c$hi)))
}

z_stat <- function(label, z, n) {
    r <- if (n > 0) z / sqrt(n) else NA
    if (is.finite(r) && abs(r) > 1) r <- NA  # no correlation lies beyond ±1
    lo <- hi <- NA
    if (is.finite(r) && abs(r) < 1 && n > 3) {
        lo <- tanh(atanh(r) - z975 / sqrt(n - 3)); hi <- tanh(atanh(r) + z975 / sqrt(n - 3))
    }
    record("chi-square-z", "z", label, c(z, n), list(closed("r", r), closed("r_lo95", lo), closed("r_hi95", hi)))
}

mann_whitney <- function(label, u, n1, n2) {
    ok_in <- n1 > 0 && n2 > 0 && u >= 0 && u <= n1 * n2
    cles <- if (ok_in) u / (n1 * n2) else NA
    record("non-parametric", "mann-whitney", label, c(u, n1, n2), list(
        closed("cles_u", cles), closed("r_rb", 2 * cles - 1)))
}

wilcoxon <- function(label, w, n) {
    v <- if (n > 0 && w >= 0 && w <= n * (n + 1) / 2) 4 * w / (n * (n + 1)) - 1 else NA
    record("non-parametric", "wilcoxon", label, c(w, n), list(closed("r_rb", v)))
}

kruskal_wallis <- function(label, h, n, k) {
    e <- if (h >= 0 && n > 1) h / (n - 1) else NA
    eh <- if (h >= 0 && k >= 2 && n > k) max(0, (h - k + 1) / (n - k)) else NA
    # Neither can exceed 1: an H that large does not come from n ranks.
    if (is.finite(e) && e > 1) e <- NA
    if (is.finite(eh) && eh > 1) eh <- NA
    record("non-parametric", "kruskal-wallis", label, c(h, n, k), list(closed("epsilon2", e), closed("eta2_h", eh)))
}

risk_ratios <- function(label, a, b, c, d) {
    v <- rep(NA, 17)
    names(v) <- c("RR_lo95", "RR_hi95", "log_RR_var", "OR_lo95", "OR_hi95", "log_OR_var", "RD_lo95", "RD_hi95",
                  "RD_var", "Q_lo95", "Q_hi95", "NNT", "cc", "RR", "OR", "Q", "RD")
    if (all(c(a, b, c, d) >= 0)) {
        wald <- function(measure) escalc(measure, ai = a, bi = b, ci = c, di = d)
        rr <- wald("RR"); or <- wald("OR"); rd <- wald("RD")
        yule <- function(o) (o - 1) / (o + 1)
        v["RR_lo95"] <- exp(rr$yi - z975 * sqrt(rr$vi)); v["RR_hi95"] <- exp(rr$yi + z975 * sqrt(rr$vi))
        v["log_RR_var"] <- rr$vi
        v["OR_lo95"] <- exp(or$yi - z975 * sqrt(or$vi)); v["OR_hi95"] <- exp(or$yi + z975 * sqrt(or$vi))
        v["log_OR_var"] <- or$vi
        v["RD_lo95"] <- rd$yi - z975 * sqrt(rd$vi); v["RD_hi95"] <- rd$yi + z975 * sqrt(rd$vi)
        v["RD_var"] <- rd$vi
        v["Q_lo95"] <- yule(v["OR_lo95"]); v["Q_hi95"] <- yule(v["OR_hi95"])
        v["NNT"] <- if (rd$yi != 0) 1 / abs(rd$yi) else NA
        v["cc"] <- if (any(c(a, b, c, d) == 0)) 0.5 else 0
        v["RR"] <- exp(rr$yi); v["OR"] <- exp(or$yi); v["Q"] <- yule(exp(or$yi)); v["RD"] <- rd$yi
    }
    record("risk-ratios", "", label, c(a, b, c, d),
           lapply(names(v), function(n) closed(n, as.numeric(v[n]))))
}

# --------------------------------------------------------------------- cases
two_groups("different", "realistic", 5.2, 1.3, 6.1, 1.5, 30, 20, c(5.2, 1.3, 6.1, 1.5, 30, 20))
two_groups("different", "equal sizes, d = 1", 10, 2, 12, 2, 20, 20, c(10, 2, 12, 2, 20, 20))
two_groups("different", "group 2 lower, small", 12, 2, 10, 3, 8, 5, c(12, 2, 10, 3, 8, 5))
two_groups("different", "large d", 0, 1, 10, 1.5, 10, 12, c(0, 1, 10, 1.5, 10, 12))
two_groups("different", "df 1: no J", 10, 2, 12, 3, 1, 2, c(10, 2, 12, 3, 1, 2))
two_groups("different", "df 0", 10, 2, 12, 3, 1, 1, c(10, 2, 12, 3, 1, 1))
two_groups("different", "no spread", 10, 0, 12, 0, 20, 20, c(10, 0, 12, 0, 20, 20))
two_groups("different", "negative n", 10, 2, 12, 2, -3, 20, c(10, 2, 12, 2, -3, 20))
two_groups("different", "large samples", 100, 15, 103, 15, 5000, 4000, c(100, 15, 103, 15, 5000, 4000))
two_groups("equal", "odd n", 10, 2, 12, 2.5, 41 / 2, 41 / 2, c(10, 2, 12, 2.5, 41))
two_groups("equal", "n 2", 10, 2, 12, 2.5, 1, 1, c(10, 2, 12, 2.5, 2))
two_groups("equal", "m unreadable", NA, 2, 12, 2.5, 20, 20, c(NA, 2, 12, 2.5, 40))

two_correlations("realistic", 0.5, 0.3, 50, 60)
two_correlations("reversed", 0.3, 0.5, 50, 60)
two_correlations("no sizes", 0.5, 0.3, NA, NA)
two_correlations("n 3", 0.5, 0.3, 3, 60)
two_correlations("r 1", 1, 0.3, 50, 60)

repeated_measures("realistic", 10, 12, 4, 5, 0.6, 30)
repeated_measures("r .99", 10, 12, 4, 4, 0.99, 30)
repeated_measures("n 1", 10, 12, 4, 5, 0.6, 1)
repeated_measures("no spread of differences", 10, 12, 4, 4, 1, 30)
repeated_measures("negative r", 3.1, 2.5, 1.2, 0.9, -0.4, 12)

anova_two_groups("realistic", 4, 10, 10)
anova_two_groups("larger", 7.57, 60, 60)
anova_two_groups("small F", 0.5, 10, 12)
anova_two_groups("F 0", 0, 10, 12)
anova_two_groups("n 1 and 1", 4, 1, 1)

anova_f_value("realistic", 7.57, 2, 120)
anova_f_value("small F", 0.3, 4, 40)
anova_f_value("no N", 5.2, 3, NA)
anova_f_value("N equals k", 5.2, 3, 3)
anova_f_value("large F", 45, 5, 200)

t_dependent("realistic", 2.5, 20, 0.5)
t_dependent("negative t", -1.2, 12, 0.3)
t_dependent("n 1", 2.5, 1, 0.5)
t_dependent("r unreadable", 2.5, 20, NA)
t_dependent("large t", 30, 6, 0.8)

t_independent("realistic", 2.5, 20, 25)
t_independent("negative t", -3.1, 8, 9)
t_independent("n 1 and 1", 2.5, 1, 1)
t_independent("t 0", 0, 15, 15)
for (t in c(5e4, 1e6)) for (n in list(c(2, 2), c(10, 12), c(101, 101)))
    t_independent(sprintf("t %g, df %g", t, sum(n) - 2), t, n[1], n[2])
t_dependent("t -1e6, df 20", -1e6, 21, 0.5)

chi_2x2("realistic", 3.84, 100)
chi_2x2("small", 0.5, 40)
chi_2x2("zero", 0, 50)
chi_2x2("near n: capped", 90, 100)
chi_2x2("n 0", 3.84, 0)
chi_2x2("phi above 1", 50, 20)
chi_2x2("phi exactly 1", 20, 20)

chi_rxc("realistic", 24.57, 2, 3, 1000)
chi_rxc("3 by 4", 12, 3, 4, 200)
chi_rxc("no N", 24.57, 2, 3, NA)
chi_rxc("one row", 24.57, 1, 3, 1000)
chi_rxc("V above 1", 1000, 3, 4, 100)

z_stat("realistic", -2.5, 50)
z_stat("n 3", 1.96, 3)
z_stat("r beyond 1", 20, 100)

mann_whitney("realistic", 20, 10, 12)
mann_whitney("group 1 higher", 100, 10, 12)
mann_whitney("U beyond n1 n2", 130, 10, 12)

wilcoxon("realistic", 40, 15)
wilcoxon("W 0", 0, 10)

kruskal_wallis("realistic", 12.3, 60, 4)
kruskal_wallis("eta2_h clamped", 1, 30, 3)
kruskal_wallis("n equals k", 5, 4, 4)
kruskal_wallis("H beyond n ranks", 40, 20, 3)

risk_ratios("realistic", 15, 35, 25, 25)
risk_ratios("zero cell", 0, 10, 5, 5)
risk_ratios("no difference", 5, 5, 5, 5)
risk_ratios("empty row", 0, 0, 3, 7)
risk_ratios("fractional counts", 2.5, 7.5, 4, 6)
risk_ratios("negative count", -1, 10, 5, 5)

# --------------------------------------------------------------------- output
cat("// SPDX-License-Identifier: GPL-3.0-or-later\n")
cat("// Golden values of the standard effect sizes, written by scripts/standard-goldens.R\n")
cat("// from R's effectsize 0.8.3 and metafor 3.8 and uniroot inversions of pt, pf and\n")
cat("// pchisq; do not edit by hand. kAbsent: an input absent or not a number;\n")
cat("// kEmpty: a value shown empty.\n")
cat("#pragma once\n\n#include \"standard_golden_types.h\"\n\nnamespace quillmark {\n\n// clang-format off\n")
cat("inline const StandardGoldenCase kStandardGoldens[] = {\n")
cat(unlist(emit), sep = "\n")
cat("\n};\n// clang-format on\n\n}  // namespace quillmark\n")

checks <- do.call(rbind, agreement)
for (i in which(checks$gap > 1e-6)) message(sprintf("  over 1e-6: %s, %s: %.3g", checks$case[i], checks$check[i], checks$gap[i]))
summary <- aggregate(gap ~ check, data = checks, FUN = max)
message("Largest gap of each cross-check (in units of the interval's width, unless marked relative):")
for (i in seq_len(nrow(summary))) message(sprintf("  %-40s %.3g", summary$check[i], summary$gap[i]))
