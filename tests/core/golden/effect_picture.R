# SPDX-License-Identifier: GPL-3.0-or-later
# Golden values of the effect picture's numbers and of the conversions to d,
# from R and the effectsize package (Debian r-base-core, r-cran-effectsize).
# Run once from the top of the tree; the tests read the committed output and
# never need R:
#   Rscript tests/core/golden/effect_picture.R > tests/core/golden/effect_picture.inc
suppressPackageStartupMessages(library(effectsize))

num <- function(x) {
  if (is.infinite(x)) return(if (x > 0) "kInf" else "-kInf")
  sprintf("%.17g", x)
}

cat("// Made by tests/core/golden/effect_picture.R with R ", as.character(getRversion()),
    " and effectsize ", as.character(packageVersion("effectsize")), "; do not edit.\n", sep = "")

# d, U3 = pnorm(d), overlap = 2 pnorm(-|d|/2), superiority = pnorm(d/sqrt(2)),
# NNT (Kraemer & Kupfer 2006) = 1/(2 pnorm(|d|/sqrt(2)) - 1).
cat("constexpr PictureGolden kPictureGolden[] = {\n")
for (d in c(0, 0.05, 0.2, 0.5, -0.5, 0.8, 1, 1.3, -2.1, 3, 5, -7.5)) {
  nnt <- 1 / (2 * pnorm(abs(d) / sqrt(2)) - 1)
  cat(sprintf("    {%s, %s, %s, %s, %s},\n", num(d), num(pnorm(d)), num(2 * pnorm(-abs(d) / 2)),
              num(pnorm(d / sqrt(2))), num(nnt)))
}
cat("};\n")

cat("constexpr ConversionGolden kFromR[] = {\n")
for (r in c(0, 0.1, 0.3, -0.3, 0.5, 0.9, -0.99, 0.999999)) {
  cat(sprintf("    {%s, %s},\n", num(r), num(r_to_d(r))))
}
cat("};\n")

cat("constexpr ConversionGolden kFromOddsRatio[] = {\n")
for (or in c(1, 1.68, 3.47, 6.71, 0.25, 0.01, 150)) {
  cat(sprintf("    {%s, %s},\n", num(or), num(oddsratio_to_d(or))))
}
cat("};\n")

# Mann-Whitney: d = sqrt(2) qnorm(U / (n1 n2)).
cat("constexpr ConversionGolden kFromCommonLanguage[] = {\n")
for (p in c(0.5, 0.6, 0.638, 0.25, 0.9, 0.001, 0.9999)) {
  cat(sprintf("    {%s, %s},\n", num(p), num(sqrt(2) * qnorm(p))))
}
cat("};\n")
