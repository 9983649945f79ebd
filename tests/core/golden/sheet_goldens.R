# SPDX-License-Identifier: GPL-3.0-or-later
# Golden yi and vi of study-sheet rows, from metafor's escalc (Debian
# r-cran-metafor 3.8) where it computes the same measure, and from the cited
# formulas written out in R where it has none. Run once from the top of the
# tree; the tests read the committed output and never need R:
#   Rscript tests/core/golden/sheet_goldens.R > tests/core/golden/sheet_goldens.inc
# Each case: a name, the metric, the --or-method, the row's cells as
# "column=text" pairs, and the expected yi and vi.
suppressPackageStartupMessages(library(metafor))

num <- function(x) sprintf("%.17g", x)
cases <- list()
add <- function(name, metric, cells, es, method = "logit") {
  cases[[length(cases) + 1]] <<- list(name = name, metric = metric, method = method, cells = cells,
                                      yi = as.numeric(es$yi), vi = as.numeric(es$vi))
}
formula <- function(yi, vi) list(yi = yi, vi = vi)
v <- function(text) as.numeric(text)
J <- function(df) exp(lgamma(df / 2) - log(sqrt(df / 2)) - lgamma((df - 1) / 2))
z975 <- qnorm(0.975)

# escalc's SMD takes m1i - m2i; the sheet's d is group 2 over group 1.
means <- list(c("10", "2", "12", "2", "20", "20"), c("5.2", "1.3", "6.1", "1.5", "30", "20"),
              c("3.4", "0.9", "2.1", "1.1", "7", "12"), c("100.5", "15.2", "103.1", "14.8", "50000", "49000"))
for (m in means) {
  cells <- sprintf("calculator=two-groups;mode=different;m1=%s;s1=%s;m2=%s;s2=%s;n1=%s;n2=%s",
                   m[1], m[2], m[3], m[4], m[5], m[6])
  add(paste("SMD from means", m[5], m[6]), "smd", cells,
      escalc("SMD", m1i = v(m[3]), sd1i = v(m[4]), n1i = v(m[6]), m2i = v(m[1]), sd2i = v(m[2]), n2i = v(m[5])))
  add(paste("D2ORL from means", m[5], m[6]), "log-or", cells,
      escalc("D2ORL", m1i = v(m[3]), sd1i = v(m[4]), n1i = v(m[6]), m2i = v(m[1]), sd2i = v(m[2]), n2i = v(m[5])))
}
add("SMD equal halves", "smd", "calculator=two-groups;mode=equal;m1=10;s1=2;m2=12;s2=2.5;n=40",
    escalc("SMD", m1i = 12, sd1i = 2.5, n1i = 20, m2i = 10, sd2i = 2, n2i = 20))
for (t in list(c("2.1", "20", "22"), c("-3.5", "150", "140"))) {
  add(paste("SMD from t", t[1]), "smd", sprintf("calculator=t-test;mode=independent;t=%s;n1=%s;n2=%s", t[1], t[2], t[3]),
      escalc("SMD", ti = v(t[1]), n1i = v(t[2]), n2i = v(t[3])))
}
add("SMD from F, sign -", "smd", "calculator=anova-two-groups;F=4;n1=20;n2=20;sign=-",
    escalc("SMD", ti = -2, n1i = 20, n2i = 20))

# SMCR: raw-score standardised mean change; with s1 = s2 the sheet's d_rm is
# (m2 - m1)/s, escalc's (m1i - m2i)/sd1i.
for (p in list(c("10", "12", "2", "0.5", "20"), c("3.1", "2.7", "1.1", "0.8", "50"))) {
  add(paste("SMCR from means r", p[4]), "smd",
      sprintf("calculator=repeated-measures;m1=%s;m2=%s;s1=%s;s2=%s;r=%s;n=%s", p[1], p[2], p[3], p[3], p[4], p[5]),
      escalc("SMCR", m1i = v(p[2]), m2i = v(p[1]), sd1i = v(p[3]), ri = v(p[4]), ni = v(p[5])))
}
drm <- 2.5 / sqrt(30) * sqrt(2 * (1 - 0.6))
add("SMCR from a paired t", "smd", "calculator=t-test;mode=dependent;t=2.5;n1=30;r=0.6",
    escalc("SMCR", m1i = drm, m2i = 0, sd1i = 1, ri = 0.6, ni = 30))

tables <- list(c("12", "38", "5", "45"), c("0", "20", "4", "16"), c("15", "5", "10", "10"))
for (t in tables) {
  cells <- sprintf("calculator=risk-ratios;a=%s;b=%s;c=%s;d=%s", t[1], t[2], t[3], t[4])
  for (m in list(c("OR", "log-or"), c("RR", "log-rr"), c("RD", "rd"), c("OR2DL", "smd")))
    add(paste(m[1], paste(t, collapse = " ")), m[2], cells,
        escalc(m[1], ai = v(t[1]), bi = v(t[2]), ci = v(t[3]), di = v(t[4]), to = "only0"))
}
for (r in list(c("0.3", "50"), c("-0.62", "8"), c("0.05", "100000"))) {
  cells <- sprintf("calculator=correlation;r=%s;n=%s", r[1], r[2])
  add(paste("ZCOR", r[1]), "z", cells, escalc("ZCOR", ri = v(r[1]), ni = v(r[2])))
  add(paste("COR", r[1]), "r", cells, escalc("COR", ri = v(r[1]), ni = v(r[2])))
}

# p-value: t = qt(1 - p/2, n1 + n2 - 2), then escalc's SMD from ti.
add("p-value", "smd", "calculator=p-value;p=0.03;n1=20;n2=20;sign=+",
    escalc("SMD", ti = qt(1 - 0.03 / 2, 38), n1i = 20, n2i = 20))
add("p-value, sign -", "smd", "calculator=p-value;p=0.0004;n1=45;n2=50;sign=-",
    escalc("SMD", ti = -qt(1 - 0.0004 / 2, 93), n1i = 45, n2i = 50))
# mean-se: SD = sqrt(n) SE, SE from a 95% interval of a mean with t(0.975, n - 1).
add("mean-se from SEs", "smd", "calculator=mean-se;m1=10;m2=12;n1=20;n2=25;se1=0.45;se2=0.4",
    escalc("SMD", m1i = 12, sd1i = sqrt(25) * 0.4, n1i = 25, m2i = 10, sd2i = sqrt(20) * 0.45, n2i = 20))
se1 <- (10.9 - 9.1) / (2 * qt(0.975, 19)); se2 <- (12.8 - 11.2) / (2 * qt(0.975, 24))
add("mean-se from intervals", "smd",
    "calculator=mean-se;m1=10;m2=12;n1=20;n2=25;lower1=9.1;upper1=10.9;lower2=11.2;upper2=12.8",
    escalc("SMD", m1i = 12, sd1i = sqrt(25) * se2, n1i = 25, m2i = 10, sd2i = sqrt(20) * se1, n2i = 20))
# ratio-ci: Cochrane Handbook ch. 6.
add("ratio-ci OR", "log-or", "calculator=ratio-ci;kind=or;ratio=2.0;lower=1.2;upper=3.4",
    formula(log(2), ((log(3.4) - log(1.2)) / (2 * z975))^2))
add("ratio-ci RR", "log-rr", "calculator=ratio-ci;kind=rr;ratio=0.8;lower=0.65;upper=0.98",
    formula(log(0.8), ((log(0.98) - log(0.65)) / (2 * z975))^2))

# The routes escalc does not share, from their formulas.
# Morris (2008) d_ppc2 with exact J and eq. 25 with the estimate for delta.
nT <- 25; nC <- 22; r <- 0.7
sp <- sqrt(((nT - 1) * 4.1^2 + (nC - 1) * 3.8^2) / (nT + nC - 2))
g <- J(nT + nC - 2) * ((24.5 - 20.1) - (21.9 - 20.4)) / sp
k <- (nT + nC) / (nT * nC)
add("Morris ppc2", "smd",
    "calculator=pre-post-control;mIPre=20.1;mIPost=24.5;mCPre=20.4;mCPost=21.9;sIPre=4.1;sIPost=4.4;sCPre=3.8;sCPost=3.9;nIPre=25;nIPost=25;nCPre=22;nCPost=22;r=0.7",
    formula(g, 2 * J(nT + nC - 2)^2 * (1 - r) * k * ((nT + nC - 2) / (nT + nC - 4)) * (1 + g^2 / (2 * (1 - r) * k)) - g^2))
# Mann-Whitney: d = sqrt(2) qnorm(A), delta method over Hanley & McNeil's var(A).
A <- 120 / (20 * 24); q1 <- A / (2 - A); q2 <- 2 * A^2 / (1 + A)
varA <- (A * (1 - A) + 19 * (q1 - A^2) + 23 * (q2 - A^2)) / (20 * 24)
d <- abs(sqrt(2) * qnorm(A)); vd <- 2 * varA / dnorm(qnorm(A))^2
add("Mann-Whitney", "smd", "calculator=non-parametric;mode=mann-whitney;U=120;n1=20;n2=24;sign=+",
    formula(J(42) * d, J(42)^2 * vd))
# Borenstein et al. (2009, ch. 7): d to r with a from the group sizes, r to d
# with a = 4, Cox's 1.65.
d <- (6.1 - 5.2) / sqrt((29 * 1.3^2 + 19 * 1.5^2) / 48); vd <- 1 / 30 + 1 / 20 + d^2 / 100; a <- 50^2 / 600
add("d to r", "r", "calculator=two-groups;mode=different;m1=5.2;s1=1.3;m2=6.1;s2=1.5;n1=30;n2=20",
    formula(d / sqrt(d^2 + a), a^2 * vd / (d^2 + a)^3))
rr <- d / sqrt(d^2 + a); vr <- a^2 * vd / (d^2 + a)^3
add("d to z", "z", "calculator=two-groups;mode=different;m1=5.2;s1=1.3;m2=6.1;s2=1.5;n1=30;n2=20",
    formula(atanh(rr), vr / (1 - rr^2)^2))
add("d to log OR, Cox", "log-or", "calculator=two-groups;mode=different;m1=5.2;s1=1.3;m2=6.1;s2=1.5;n1=30;n2=20",
    formula(1.65 * d, 1.65^2 * vd), "cox")
vr <- (1 - 0.3^2)^2 / 49
add("r to d", "smd", "calculator=correlation;r=0.3;n=50",
    formula(2 * 0.3 / sqrt(1 - 0.3^2), 4 * vr / (1 - 0.3^2)^3))
add("estimate r from z", "r", "calculator=estimate;es=0.4;se=0.1;scale=z",
    formula(tanh(0.4), 0.01 * (1 - tanh(0.4)^2)^2))

cat("// Made by tests/core/golden/sheet_goldens.R with R ", as.character(getRversion()),
    " and metafor ", as.character(packageVersion("metafor")), "; do not edit.\n", sep = "")
cat("// clang-format off\n")
cat("const SheetGolden kSheetGoldens[] = {\n")
for (c in cases)
  cat(sprintf("    {\"%s\", \"%s\", \"%s\", \"%s\", %s, %s},\n", c$name, c$metric, c$method, c$cells, num(c$yi), num(c$vi)))
cat("};\n")
cat("// clang-format on\n")
