// SPDX-License-Identifier: GPL-3.0-or-later
#include "standard/standard_effect_sizes.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>

#include <boost/math/special_functions/gamma.hpp>

#include "standard/distributions.h"
#include "standard/double_policy.h"
#include "standard/noncentral_intervals.h"
#include "standard/normal_curve.h"

namespace quillmark {

namespace {

// Computes effect sizes with 95% limits and variances from the summary numbers of a calculator
// mode. A caller finds the mode's StandardSet by id or by names and hands it to
// ComputeStandardValues, which fills the output with NaN, runs the set's compute function and then
// blanks coefficients that came out beyond 1. The compute functions read inputs by position and
// write results by enum index, so the input-name tables, the enums and the description tables have
// to keep the same order. An input outside its domain makes a function return early or pass NaN
// on, and the results that depend on it stay empty.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The finiteness test refuses NaN and both infinities, so an absent number given as NaN fails here
// and needs no test of its own in the compute functions.
bool Positive(double x) { return std::isfinite(x) && x > 0; }
bool NonNegative(double x) { return std::isfinite(x) && x >= 0; }
bool Correlation(double r) { return std::isfinite(r) && r >= -1 && r <= 1; }

// Whatever went wrong on the way, a value is a finite number or empty.
double Finite(double x) { return std::isfinite(x) ? x : kNaN; }

// Hedges' exact small-sample factor J(df) = Γ(df/2) / (√(df/2) · Γ((df − 1)/2)),
// defined for df > 1. The gamma ratio is taken whole, not as a difference of
// log-gammas, so a large df keeps its digits.
double HedgesJ(double df) {
    // At df = 1 the denominator is Γ(0), a pole, so J starts strictly above 1. At df = 2 it is
    // Γ(1) / (1·Γ(½)) = 1/√π ≈ 0.564, and it rises towards 1 as df grows.
    if (!std::isfinite(df) || !(df > 1)) return kNaN;
    try {
        // A gamma function overflows a double once its argument passes about 171, which here is a
        // df near 343. The ratio itself grows like √(df/2), so it stays representable and the
        // division brings it back to a number below 1.
        return boost::math::tgamma_ratio(df / 2, (df - 1) / 2, DoublePolicy()) / std::sqrt(df / 2);
    } catch (const std::exception&) {
        // An exception from Boost becomes an empty J, and with it an empty g, while d and its
        // interval are unaffected.
        return kNaN;
    }
}

// Cohen's d with the pooled SD of two groups of sizes n1 and n2, its exact
// interval, and Hedges' g with its interval and variance.
struct PooledD {
    // The NaN defaults are what PooledFamily returns for unusable input, so callers can copy the
    // fields without testing whether the computation took place.
    double d = kNaN, lo = kNaN, hi = kNaN;
    double g = kNaN, gLo = kNaN, gHi = kNaN, gVar = kNaN;
};

// Shared by the modes that start from means, from F and from t: each brings its statistic to a d
// first, and this function derives the rest. Sizes may be fractions, since the equal-groups mode
// passes n/2.
PooledD PooledFamily(double d, double n1, double n2) {
    PooledD r;
    // The degrees of freedom must be above 0 for the noncentral t. Sizes 1 and 2 leave df = 1,
    // which is enough for d and its interval but not for HedgesJ, so g and its limits and variance
    // are then empty.
    if (!Positive(n1) || !Positive(n2) || !(n1 + n2 - 2 > 0) || !std::isfinite(d)) return r;
    const double df = n1 + n2 - 2;
    const double factor = std::sqrt(1 / n1 + 1 / n2);
    r.d = d;
    // Dividing d by the factor gives the t statistic, and multiplying the limits of δ by the same
    // factor brings them back to the scale of d. With n1 = n2 = 20 the factor is √0.1 ≈ 0.3162, so
    // d = 0.7906 means t = 2.5 at df = 38; the limits 0.4464 and 4.5232 become 0.1412 and 1.4304.
    const NcpLimits limits = NoncentralTLimits(d / factor, df);
    r.lo = Finite(limits.lower * factor);
    r.hi = Finite(limits.upper * factor);
    const double j = HedgesJ(df);
    r.g = Finite(j * d);
    // J is a constant for a given df, so scaling the limits of d by it gives the limits of g
    // without a second inversion.
    r.gLo = Finite(j * r.lo);
    r.gHi = Finite(j * r.hi);
    // The variance uses the corrected g, not d, so r.g has to be set before this line. With n1 =
    // n2 = 20 and g = 0.8 it is 0.05 + 0.05 + 0.64/80 = 0.108.
    r.gVar = Finite(1 / n1 + 1 / n2 + r.g * r.g / (2 * (n1 + n2)));
    return r;
}

// d_z of n paired differences with its exact interval and variance.
struct PairedD {
    double dz = kNaN, lo = kNaN, hi = kNaN, var = kNaN;
};

// Takes a d_z that is already computed, so means with a correlation and a paired t statistic can
// share it. At least one degree of freedom's worth of data beyond the mean is needed, hence n > 1.
PairedD PairedFamily(double dz, double n) {
    PairedD r;
    if (!std::isfinite(n) || !(n > 1) || !std::isfinite(dz)) return r;
    r.dz = dz;
    const double root = std::sqrt(n);
    // For pairs the t statistic is d_z·√n, so the limits are divided by √n on the way back. With n
    // = 39 a t of 2.5 is d_z = 0.400, and the limits 0.4464 and 4.5232 become 0.0715 and 0.7243.
    const NcpLimits limits = NoncentralTLimits(dz * root, n - 1);
    r.lo = Finite(limits.lower / root);
    r.hi = Finite(limits.upper / root);
    // With n = 25 and d_z = 0.4 this is 0.04 + 0.16/50 = 0.0432.
    r.var = Finite(1 / n + dz * dz / (2 * n));
    return r;
}

// d_rm = d_z · √(2(1 − r)): d_z back on the scale of one measurement's SD.
double RepeatedMeasuresD(double dz, double r) {
    // The range test keeps the radicand from going negative. At r = 0.5 the factor is 1 and d_rm
    // equals d_z, at r = 0 it is √2, and at r = 1 it is 0. A NaN d_z passes through as NaN.
    if (!Correlation(r)) return kNaN;
    return Finite(dz * std::sqrt(2 * (1 - r)));
}

// A value with its 95% interval, written to three consecutive positions.
struct Estimate {
    double value = kNaN, lo = kNaN, hi = kNaN;
};

// The enum behind out must list value, lower and upper limit in that order starting at first, as
// kAnEta2, kEta2p and kCoefficient do. TwoCorrelationsValue puts its limits before the value, so
// that mode writes its places one by one.
void Put(std::span<double> out, int first, const Estimate& e) {
    out[first] = e.value;
    out[first + 1] = e.lo;
    out[first + 2] = e.hi;
}

// η² (or partial ηp²) of an F with df1 and df2 degrees of freedom and its
// exact interval λ / (λ + df2).
Estimate EtaSquaredFamily(double f, double df1, double df2) {
    Estimate r;
    // F = 0 is a valid observation and gives η² = 0, whereas both degrees of freedom must be above
    // 0.
    if (!NonNegative(f) || !Positive(df1) || !Positive(df2)) return r;
    // F·df1/df2 is the ratio of explained to error sum of squares, so no sums are needed. F = 4
    // with 1 and 38 degrees of freedom gives 4/42 ≈ 0.095.
    r.value = Finite(f * df1 / (f * df1 + df2));
    const NcpLimits limits = NoncentralFLimits(f, df1, df2);
    // A limit of λ = 0 gives a bound of 0 without a special case, because df2 is above 0. The
    // ratio rises with λ, so lower and upper keep their order.
    r.lo = Finite(limits.lower / (limits.lower + df2));
    r.hi = Finite(limits.upper / (limits.upper + df2));
    return r;
}

// √(χ² / divisor) with the exact limits of a noncentral χ² with df degrees of
// freedom, both bounds at most 1 (φ and V cannot exceed it).
Estimate ChiSquareFamily(double chiSquare, double divisor, double df) {
    Estimate r;
    if (!NonNegative(chiSquare) || !Positive(divisor) || !Positive(df)) return r;
    // The value itself is not capped, unlike the bounds. A χ² of 50 with a divisor of 40 gives
    // √1.25 ≈ 1.118, which ComputeStandardValues then reports and blanks; capping it here would
    // hide an impossible input.
    r.value = Finite(std::sqrt(chiSquare / divisor));
    const NcpLimits limits = NoncentralChiSquareLimits(chiSquare, df);
    r.lo = Finite(std::min(1.0, std::sqrt(limits.lower / divisor)));
    r.hi = Finite(std::min(1.0, std::sqrt(limits.upper / divisor)));
    return r;
}

// ---------------------------------------------------------------- two groups

enum TwoGroupsValue { kDPooled, kDPooledLo, kDPooledHi, kGExact, kGLo, kGHi, kGVar, kClesExact, kU3, kOverlap };

void ComputeTwoGroupsStandard(double m1, double s1, double m2, double s2, double n1, double n2, std::span<double> out) {
    // Kept as a flag because d and the common-language effect size both need valid deviations, but
    // the latter does not need the sample sizes and can be given without them.
    const bool deviations = NonNegative(s1) && NonNegative(s2);
    double d = kNaN;
    if (deviations && Positive(n1) && Positive(n2) && n1 + n2 - 2 > 0) {
        const double pooled = std::sqrt(((n1 - 1) * s1 * s1 + (n2 - 1) * s2 * s2) / (n1 + n2 - 2));
        // If both deviations are 0 the pooled SD is 0 and the quotient is infinite or NaN. Finite
        // makes both NaN, and PooledFamily then leaves the whole family empty. A positive d means
        // that group 2 has the higher mean.
        d = Finite((m2 - m1) / pooled);
    }
    const PooledD p = PooledFamily(d, n1, n2);
    out[kDPooled] = p.d;
    out[kDPooledLo] = p.lo;
    out[kDPooledHi] = p.hi;
    out[kGExact] = p.g;
    out[kGLo] = p.gLo;
    out[kGHi] = p.gHi;
    out[kGVar] = p.gVar;
    const double spread = std::sqrt(s1 * s1 + s2 * s2);
    // The means enter as an absolute difference, so this value is at least 0.5 whichever group is
    // higher, while U3 below keeps the sign of d. Means 10 and 12 with deviations 3 and 4 give
    // Φ(2/5) ≈ 0.655.
    out[kClesExact] = deviations && spread > 0 ? Finite(NormalCdf(std::fabs(m2 - m1) / spread)) : kNaN;
    // The same numbers the effect picture draws for this d.
    const NormalCurveNumbers picture = DescribeD(p.d);
    // An empty d makes DescribeD return NaN, so U3 and the overlap are empty together with d.
    out[kU3] = Finite(picture.u3);
    out[kOverlap] = Finite(picture.overlap);
}

// m1 s1 m2 s2 n: two groups of n/2 each (a real number when n is odd).
void TwoGroupsEqual(std::span<const double> in, std::span<double> out) {
    // A total of 41 becomes 20.5 per group, which keeps df = n − 2 = 39 exact; rounding to whole
    // groups would change it.
    ComputeTwoGroupsStandard(in[0], in[1], in[2], in[3], in[4] / 2, in[4] / 2, out);
}

// m1 s1 m2 s2 n1 n2.
void TwoGroupsDifferent(std::span<const double> in, std::span<double> out) {
    ComputeTwoGroupsStandard(in[0], in[1], in[2], in[3], in[4], in[5], out);
}

// ---------------------------------------------------------- two correlations

enum TwoCorrelationsValue { kQLo, kQHi, kQ };

// r1 r2, optional n1 n2. The interval is that of z1 − z2 turned to the side
// of q = |z1 − z2|; it may reach below 0.
void TwoCorrelations(std::span<const double> in, std::span<double> out) {
    const double r1 = in[0], r2 = in[1], n1 = in[2], n2 = in[3];
    // Fisher's z is infinite at r = ±1, so the ends are excluded here although Correlation accepts
    // them. Returning without writing relies on ComputeStandardValues having filled out with NaN.
    if (!(std::fabs(r1) < 1) || !(std::fabs(r2) < 1)) return;
    const double q = std::fabs(std::atanh(r1) - std::atanh(r2));
    // Written before the sample sizes are tested, so q is given even when its interval cannot be.
    out[kQ] = Finite(q);
    if (!std::isfinite(n1) || !std::isfinite(n2) || !(n1 > 3) || !(n2 > 3)) return;
    // The variance of each z is 1/(n − 3), hence sizes above 3. For r1 = 0.5, r2 = 0.3 and 103
    // cases each, q = 0.240 and the margin is 1.96·√0.02 ≈ 0.277, which gives the interval from
    // −0.037 to 0.517.
    const double margin = NormalQuantile975() * std::sqrt(1 / (n1 - 3) + 1 / (n2 - 3));
    out[kQLo] = Finite(q - margin);
    out[kQHi] = Finite(q + margin);
}

// ---------------------------------------------------------- repeated measures

enum RepeatedMeasuresValue { kRmDz, kRmDzLo, kRmDzHi, kRmDzVar, kRmDrm };

// m1 m2 s1 s2 r n.
void RepeatedMeasures(std::span<const double> in, std::span<double> out) {
    const double m1 = in[0], m2 = in[1], s1 = in[2], s2 = in[3], r = in[4], n = in[5];
    // A bad correlation empties the whole mode, because r is already part of the SD of the
    // differences and not just of d_rm.
    if (!NonNegative(s1) || !NonNegative(s2) || !Correlation(r)) return;
    // With s1 = s2 = 2 and r = 0.5 this is √(4 + 4 − 4) = 2. Equal deviations with r = 1 give 0,
    // and the division below then yields no finite d_z, which leaves all five values empty.
    const double differenceSd = std::sqrt(s1 * s1 + s2 * s2 - 2 * r * s1 * s2);
    const PairedD p = PairedFamily(Finite((m2 - m1) / differenceSd), n);
    out[kRmDz] = p.dz;
    out[kRmDzLo] = p.lo;
    out[kRmDzHi] = p.hi;
    out[kRmDzVar] = p.var;
    // Uses the d_z that PairedFamily returned, not the raw quotient, so an unusable n leaves d_rm
    // empty too.
    out[kRmDrm] = RepeatedMeasuresD(p.dz, r);
}

// ----------------------------------------------------------- ANOVA, 2 groups

enum AnovaTwoGroupsValue { kAnD, kAnDLo, kAnDHi, kAnG, kAnGVar, kAnEta2, kAnEta2Lo, kAnEta2Hi };

// F n1 n2. The d bounds invert the noncentral t at t = √F.
void AnovaTwoGroups(std::span<const double> in, std::span<double> out) {
    const double f = in[0], n1 = in[1], n2 = in[2];
    if (!NonNegative(f)) return;
    // F carries no direction, so d is never negative here, though its lower limit can be.
    // PooledFamily divides by the same root again and so inverts at √F: F = 6.25 with 20 per group
    // gives d = 0.791 and t = 2.5.
    const PooledD p =
        Positive(n1) && Positive(n2) ? PooledFamily(std::sqrt(f) * std::sqrt(1 / n1 + 1 / n2), n1, n2) : PooledD{};
    out[kAnD] = p.d;
    out[kAnDLo] = p.lo;
    out[kAnDHi] = p.hi;
    out[kAnG] = p.g;
    out[kAnGVar] = p.gVar;
    // With two groups the numerator has one degree of freedom. Put overwrites three places with
    // NaN when n1 + n2 − 2 is not above 0, which leaves them as empty as before.
    if (Positive(n1) && Positive(n2)) Put(out, kAnEta2, EtaSquaredFamily(f, 1, n1 + n2 - 2));
}

// ------------------------------------------------------ ANOVA, F of k groups

enum AnovaFValueValue { kFDf, kEta2p, kEta2pLo, kEta2pHi };

// F k, optional N.
void AnovaFValue(std::span<const double> in, std::span<double> out) {
    const double f = in[0], k = in[1], n = in[2];
    // A NaN N makes df2 NaN, so the test below covers an absent N as well as one that does not
    // exceed k.
    const double df1 = k - 1, df2 = n - k;
    if (!NonNegative(f) || !Positive(df1) || !Positive(df2)) return;
    // F = 5 with k = 3 and N = 33 has 2 and 30 degrees of freedom: f = √(10/30) ≈ 0.577 and ηp² =
    // 10/40 = 0.25, which agree through f² = η²/(1 − η²).
    out[kFDf] = Finite(std::sqrt(f * df1 / df2));
    Put(out, kEta2p, EtaSquaredFamily(f, df1, df2));
}

// ------------------------------------------------------------------- t-tests

enum TTestDependentValue { kTdDz, kTdDzLo, kTdDzHi, kTdDrm };

// t n1 r.
void TTestDependent(std::span<const double> in, std::span<double> out) {
    const double t = in[0], n = in[1], r = in[2];
    if (!std::isfinite(n) || !(n > 1)) return;
    // PairedFamily multiplies by √n again, so the interval is inverted at the t that was entered,
    // up to rounding.
    const PairedD p = PairedFamily(Finite(t / std::sqrt(n)), n);
    out[kTdDz] = p.dz;
    out[kTdDzLo] = p.lo;
    out[kTdDzHi] = p.hi;
    // Here r serves d_rm alone. An r outside −1 … 1 empties that one value and leaves d_z with its
    // interval.
    out[kTdDrm] = RepeatedMeasuresD(p.dz, r);
}

// The variance of g stands before its limits, unlike in TwoGroupsValue. kTTestIndependentValues
// follows this order, and the two have to be changed together.
enum TTestIndependentValue { kTiD, kTiDLo, kTiDHi, kTiG, kTiGVar, kTiGLo, kTiGHi };

// t n1 n2.
void TTestIndependent(std::span<const double> in, std::span<double> out) {
    const double t = in[0], n1 = in[1], n2 = in[2];
    if (!Positive(n1) || !Positive(n2)) return;
    // The sign of t passes on to d, g and their limits, unlike in AnovaTwoGroups, where the
    // statistic is a square.
    const PooledD p = PooledFamily(Finite(t * std::sqrt(1 / n1 + 1 / n2)), n1, n2);
    out[kTiD] = p.d;
    out[kTiDLo] = p.lo;
    out[kTiDHi] = p.hi;
    out[kTiG] = p.g;
    out[kTiGVar] = p.gVar;
    out[kTiGLo] = p.gLo;
    out[kTiGHi] = p.gHi;
}

// ------------------------------------------------------------------ χ² and z

enum CoefficientValue { kCoefficient, kCoefficientLo, kCoefficientHi };

// chi2 n.
void ChiSquare2x2(std::span<const double> in, std::span<double> out) {
    // A 2×2 table has one degree of freedom and φ divides by n itself, so n goes in as the
    // divisor.
    Put(out, kCoefficient, ChiSquareFamily(in[0], in[1], 1));
}

// chi2 R C, optional N.
void ChiSquareRxC(std::span<const double> in, std::span<double> out) {
    const double chiSquare = in[0], rows = in[1], columns = in[2], n = in[3];
    if (!(rows >= 2) || !(columns >= 2) || !Positive(n)) return;
    // A table with at least two rows and columns keeps both the divisor and the degrees of freedom
    // above 0. For 3 × 4 cells and N = 100 the divisor is 100·2 = 200 and df = 2·3 = 6.
    Put(out, kCoefficient, ChiSquareFamily(chiSquare, n * (std::min(rows, columns) - 1), (rows - 1) * (columns - 1)));
}

// z n. The bounds are Fisher's: tanh(atanh(r) ∓ z/√(n − 3)).
void ZStatistic(std::span<const double> in, std::span<double> out) {
    const double z = in[0], n = in[1];
    if (!Positive(n)) return;
    const double r = Finite(z / std::sqrt(n));
    // Stored before the test on |r|, so an r beyond 1 still reaches ComputeStandardValues, which
    // reports it and then blanks it. An r of exactly ±1 stays, without bounds, because atanh has
    // no finite value there.
    out[kCoefficient] = r;
    if (!(std::fabs(r) < 1) || !(n > 3)) return;
    // z = 2 with n = 100 gives r = 0.2. Its atanh is 0.2027 and the margin 1.96/√97 = 0.1990, so
    // the bounds are tanh(0.0037) ≈ 0.004 and tanh(0.4017) ≈ 0.381; working on the atanh scale
    // keeps them within −1 … 1.
    const double margin = NormalQuantile975() / std::sqrt(n - 3);
    out[kCoefficientLo] = Finite(std::tanh(std::atanh(r) - margin));
    out[kCoefficientHi] = Finite(std::tanh(std::atanh(r) + margin));
}

// ------------------------------------------------------------ rank-based tests

enum MannWhitneyValue { kClesU, kRankBiserialU };

// U n1 n2. U counts the pairs in which the group-1 member ranks higher; a U
// outside 0 … n1·n2 is no count of pairs and gives nothing.
void MannWhitney(std::span<const double> in, std::span<double> out) {
    const double u = in[0], n1 = in[1], n2 = in[2];
    if (!Positive(n1) || !Positive(n2) || !NonNegative(u) || u > n1 * n2) return;
    out[kClesU] = Finite(u / (n1 * n2));
    // Reads back the share written just above, so the order of the two lines matters. U = 60 of
    // 10·10 pairs gives 0.6 and then 0.2; a share of one half gives 0.
    out[kRankBiserialU] = Finite(2 * out[kClesU] - 1);
}

enum WilcoxonValue { kRankBiserialW };

// W n. W is the sum of the ranks of the positive differences, 0 … n(n + 1)/2.
void Wilcoxon(std::span<const double> in, std::span<double> out) {
    const double w = in[0], n = in[1];
    if (!Positive(n) || !NonNegative(w) || w > n * (n + 1) / 2) return;
    // Stretches W from 0 … n(n + 1)/2 onto −1 … 1. For n = 10 the largest rank sum is 55: W = 55
    // gives 1, W = 27.5 gives 0 and W = 0 gives −1.
    out[kRankBiserialW] = Finite(4 * w / (n * (n + 1)) - 1);
}

enum KruskalWallisValue { kEpsilon2, kEta2H };

// H n k.
void KruskalWallis(std::span<const double> in, std::span<double> out) {
    const double h = in[0], n = in[1], k = in[2];
    if (!NonNegative(h) || !std::isfinite(n)) return;
    // Needs no k, so ε² is given even when k is unusable. H = 8 with n = 30 gives 8/29 ≈ 0.276.
    if (n > 1) out[kEpsilon2] = Finite(h / (n - 1));
    // An H below k − 1 makes the estimate negative, and it is then raised to 0. H = 8, n = 30, k =
    // 3 gives 6/27 ≈ 0.222. Both coefficients pass 1 at the same point, when H exceeds n − 1.
    if (std::isfinite(k) && k >= 2 && n > k) out[kEta2H] = Finite(std::max(0.0, (h - k + 1) / (n - k)));
}

// ---------------------------------------------------------------- 2×2 counts

enum RiskRatiosValue {
    // These positions are those of kRiskRatiosValues: intervals, variances, NNT and the correction
    // come first, and the four estimates RR, OR, Q and RD close the list.
    kRrLo,
    kRrHi,
    kLogRrVar,
    kOrLo,
    kOrHi,
    kLogOrVar,
    kRdLo,
    kRdHi,
    kRdVar,
    kQLo95,
    kQHi95,
    kNnt,
    kCc,
    kRr,
    kOr,
    kYulesQ,
    kRd
};

// a b c d: treatment incidence and non-incidence, control incidence and
// non-incidence. Wald intervals on the log scale for RR and OR, on the raw
// scale for RD, with ½ added to every cell when one is 0.
void RiskRatios(std::span<const double> in, std::span<double> out) {
    if (!std::all_of(in.begin(), in.begin() + 4, NonNegative)) return;
    // One zero cell would put a 0 into a logarithm or a denominator. The half goes to all four
    // cells and enters RD and NNT too, not just the ratios: 0, 10, 5, 5 becomes 0.5, 10.5, 5.5,
    // 5.5, and RR = 0.5/5.5 ≈ 0.091.
    const double cc = std::any_of(in.begin(), in.begin() + 4, [](double x) { return x == 0; }) ? 0.5 : 0.0;
    const double a = in[0] + cc, b = in[1] + cc, c = in[2] + cc, d = in[3] + cc;
    const double z = NormalQuantile975();
    const double n1 = a + b, n2 = c + d;
    const double p1 = a / n1, p2 = c / n2;

    const double logRr = std::log(p1 / p2);
    // 1/a − 1/n1 equals b/(a·n1), so in exact arithmetic neither pair of terms can be negative and
    // the root below exists.
    const double logRrVar = 1 / a - 1 / n1 + 1 / c - 1 / n2;
    out[kRr] = Finite(p1 / p2);
    out[kLogRrVar] = Finite(logRrVar);
    // Exponentiating keeps the bounds above 0 and equally far from RR as factors. Cells 10, 90,
    // 20, 80 give RR = 0.5 and a variance of 0.13, so the interval runs from about 0.247 to 1.014.
    out[kRrLo] = Finite(std::exp(logRr - z * std::sqrt(logRrVar)));
    out[kRrHi] = Finite(std::exp(logRr + z * std::sqrt(logRrVar)));

    const double logOr = std::log(a * d / (b * c));
    // All four cells contribute, so the smallest one dominates the width of the interval. Cells
    // 10, 90, 20, 80 give OR = 800/1800 ≈ 0.444 and a variance of about 0.174.
    const double logOrVar = 1 / a + 1 / b + 1 / c + 1 / d;
    out[kOr] = Finite(a * d / (b * c));
    out[kLogOrVar] = Finite(logOrVar);
    out[kOrLo] = Finite(std::exp(logOr - z * std::sqrt(logOrVar)));
    out[kOrHi] = Finite(std::exp(logOr + z * std::sqrt(logOrVar)));

    const double rd = p1 - p2;
    // Each share has its own binomial variance. Shares 0.1 and 0.2 of 100 each give 0.0009 +
    // 0.0016 = 0.0025, so RD = −0.1 has the bounds −0.198 and −0.002.
    const double rdVar = p1 * (1 - p1) / n1 + p2 * (1 - p2) / n2;
    out[kRd] = Finite(rd);
    out[kRdVar] = Finite(rdVar);
    out[kRdLo] = Finite(rd - z * std::sqrt(rdVar));
    out[kRdHi] = Finite(rd + z * std::sqrt(rdVar));

    // This mapping rises with the odds ratio, so the bounds of OR turn into the bounds of Q in the
    // same order. It takes 0 to −1, 1 to 0 and 0.444 to about −0.385; an empty OR stays empty.
    auto yule = [](double oddsRatio) { return Finite((oddsRatio - 1) / (oddsRatio + 1)); };
    out[kYulesQ] = yule(out[kOr]);
    out[kQLo95] = yule(out[kOrLo]);
    out[kQHi95] = yule(out[kOrHi]);
    // Equal risks have no finite number needed to treat, so the value is empty there. A difference
    // of −0.1 gives 10; its direction is visible in RD alone.
    out[kNnt] = rd != 0 ? Finite(1 / std::fabs(rd)) : kNaN;
    out[kCc] = cc;
}

// ------------------------------------------------------------- descriptions

using D = StandardValueDescription;
using Row = StandardIndexRow;

constexpr const char* kCohen1988 = "Cohen (1988)";
constexpr const char* kSteigerFouladi = "Steiger & Fouladi (1997)";

// The kAbout descriptions are shared where the quantity and its formula read the same in several
// modes. This one is for d from means; the modes that start from F or t state their own formula
// for d.
constexpr D kAboutDPooledFromMeans{"d_pooled", "Cohen's d, pooled SD",
                                   "(m2 - m1) / sp, sp = √(((n1 - 1)s1² + (n2 - 1)s2²) / (n1 + n2 - 2)); "
                                   "equal sizes: n1 = n2 = n/2",
                                   kCohen1988};
constexpr D kAboutDPooledLo{"d_pooled_lo95", "lower bound of the exact 95% interval of d",
                            "noncentral t, df = n1 + n2 - 2, inverted at t = d / √(1/n1 + 1/n2)", kSteigerFouladi};
constexpr D kAboutDPooledHi{"d_pooled_hi95", "upper bound of the exact 95% interval of d",
                            "noncentral t, df = n1 + n2 - 2, inverted at t = d / √(1/n1 + 1/n2)", kSteigerFouladi};
constexpr D kAboutGExact{"g_exact", "Hedges' g, exact correction",
                         "J·d, J = Γ(df/2) / (√(df/2)·Γ((df - 1)/2)), df = n1 + n2 - 2", "Hedges (1981)"};
constexpr D kAboutGLo{"g_lo95", "lower bound of the exact 95% interval of g", "J × the exact lower bound of d",
                      "Hedges (1981); Steiger & Fouladi (1997)"};
constexpr D kAboutGHi{"g_hi95", "upper bound of the exact 95% interval of g", "J × the exact upper bound of d",
                      "Hedges (1981); Steiger & Fouladi (1997)"};
constexpr D kAboutGVar{"g_var", "sampling variance of g", "1/n1 + 1/n2 + g² / (2(n1 + n2))", "Hedges & Olkin (1985)"};

// The entries follow TwoGroupsValue, so the entry at position i describes out[i]. A value added to
// the enum needs its description at the same place.
constexpr D kTwoGroupsValues[] = {
    kAboutDPooledFromMeans,
    kAboutDPooledLo,
    kAboutDPooledHi,
    kAboutGExact,
    kAboutGLo,
    kAboutGHi,
    kAboutGVar,
    {"cles_exact", "common-language effect size, normal distribution function", "Φ(|m2 - m1| / √(s1² + s2²))",
     "McGraw & Wong (1992)"},
    {"u3", "Cohen's U3: share of group 2 above group 1's mean", "Φ(d_pooled)", kCohen1988},
    {"overlap", "overlap of the two normal distributions", "2Φ(-|d_pooled| / 2)", "Inman & Bradley (1989)"},
};
// A row gathers the positions of a value, its limits and its variance; kNoValue stands for a part
// the index does not have. The closing true marks a coefficient that may not exceed 1 in size,
// which d and g may.
constexpr Row kTwoGroupsRows[] = {
    {"d", "Cohen's d (pooled SD)", kDPooled, kDPooledLo, kDPooledHi},
    {"g", "Hedges' g (exact J)", kGExact, kGLo, kGHi, kGVar},
    {"CLES", "common-language effect size", kClesExact, kNoValue, kNoValue, kNoValue, true},
    {"U3", "Cohen's U3", kU3, kNoValue, kNoValue, kNoValue, true},
    {"OVL", "overlap", kOverlap, kNoValue, kNoValue, kNoValue, true},
};
// The order is the one in which TwoGroupsEqual reads in, with mean and deviation of a group side
// by side. RepeatedMeasures takes both means before both deviations.
constexpr std::string_view kTwoGroupsEqualInputs[] = {"m1", "s1", "m2", "s2", "n"};
constexpr std::string_view kTwoGroupsDifferentInputs[] = {"m1", "s1", "m2", "s2", "n1", "n2"};

constexpr D kTwoCorrelationsValues[] = {
    {"q_lo95", "lower bound of the 95% interval of Cohen's q",
     "|z1 - z2| - z·√(1/(n1 - 3) + 1/(n2 - 3)), z_i = atanh(r_i), z = Φ⁻¹(0.975)", "Cohen (1988); Fisher (1921)"},
    {"q_hi95", "upper bound of the 95% interval of Cohen's q",
     "|z1 - z2| + z·√(1/(n1 - 3) + 1/(n2 - 3)), z_i = atanh(r_i), z = Φ⁻¹(0.975)", "Cohen (1988); Fisher (1921)"},
    {"q", "Cohen's q", "|atanh(r1) - atanh(r2)|", kCohen1988, false},
};
// The row names its places explicitly because q stands after its limits in the output.
constexpr Row kTwoCorrelationsRows[] = {{"q", "Cohen's q", kQ, kQLo, kQHi}};
constexpr std::string_view kTwoCorrelationsInputs[] = {"r1", "r2", "n1", "n2"};
// The minimum of 4 is the smallest whole number that passes the n > 3 test in TwoCorrelations; it
// makes the variance of z exactly 1.
constexpr StandardOptionalInput kTwoCorrelationsOptional[] = {
    {"n1",
     "sample size of the first correlation",
     "The interval of q needs the sample sizes n1 and n2.",
     4,
     {},
     "at least 4: the variance of Fisher's z is 1/(n - 3)"},
    {"n2",
     "sample size of the second correlation",
     "The interval of q needs the sample sizes n1 and n2.",
     4,
     {},
     "at least 4: the variance of Fisher's z is 1/(n - 3)"},
};

constexpr D kAboutDzLo{"d_z_lo95", "lower bound of the exact 95% interval of d_z",
                       "noncentral t, df = n - 1, inverted at t = d_z·√n", kSteigerFouladi};
constexpr D kAboutDzHi{"d_z_hi95", "upper bound of the exact 95% interval of d_z",
                       "noncentral t, df = n - 1, inverted at t = d_z·√n", kSteigerFouladi};
constexpr D kAboutDrm{"d_rm", "d_rm: d_z on the scale of one measurement's SD", "d_z·√(2(1 - r))",
                      "Lakens (2013); Morris & DeShon (2002)"};

constexpr D kRepeatedMeasuresValues[] = {
    {"d_z", "d_z: the mean difference over the SD of the differences",
     "(m2 - m1) / s_diff, s_diff = √(s1² + s2² - 2r·s1·s2)", "Cohen (1988); Lakens (2013)"},
    kAboutDzLo,
    kAboutDzHi,
    {"d_z_var", "sampling variance of d_z", "1/n + d_z² / (2n)", "Becker (1988); Morris & DeShon (2002)"},
    kAboutDrm,
};
constexpr Row kRepeatedMeasuresRows[] = {
    {"dz", "d_z", kRmDz, kRmDzLo, kRmDzHi, kRmDzVar},
    {"drm", "d_rm (Lakens)", kRmDrm},
};
constexpr std::string_view kRepeatedMeasuresInputs[] = {"m1", "m2", "s1", "s2", "r", "n"};

constexpr D kAboutEta2Lo{"eta2_lo95", "lower bound of the exact 95% interval of η²",
                         "λ / (λ + n1 + n2 - 2), λ the limit of a noncentral F(1, n1 + n2 - 2)", "Steiger (2004)"};
constexpr D kAboutEta2Hi{"eta2_hi95", "upper bound of the exact 95% interval of η²",
                         "λ / (λ + n1 + n2 - 2), λ the limit of a noncentral F(1, n1 + n2 - 2)", "Steiger (2004)"};
constexpr D kAnovaTwoGroupsValues[] = {
    {"d_pooled", "Cohen's d, pooled SD", "√F·√(1/n1 + 1/n2)", kCohen1988},
    {"d_pooled_lo95", "lower bound of the exact 95% interval of d",
     "noncentral t, df = n1 + n2 - 2, inverted at t = √F", kSteigerFouladi},
    {"d_pooled_hi95", "upper bound of the exact 95% interval of d",
     "noncentral t, df = n1 + n2 - 2, inverted at t = √F", kSteigerFouladi},
    kAboutGExact,
    kAboutGVar,
    {"eta2", "η²", "F / (F + n1 + n2 - 2)", kCohen1988},
    kAboutEta2Lo,
    kAboutEta2Hi,
};
// g appears here with a variance but without limits: PooledFamily computes them, but
// AnovaTwoGroups does not pass them on.
constexpr Row kAnovaTwoGroupsRows[] = {
    {"d", "Cohen's d (pooled SD)", kAnD, kAnDLo, kAnDHi},
    {"g", "Hedges' g (exact J)", kAnG, kNoValue, kNoValue, kAnGVar},
    {"η²", "η²", kAnEta2, kAnEta2Lo, kAnEta2Hi, kNoValue, true},
};
constexpr std::string_view kAnovaTwoGroupsInputs[] = {"F", "n1", "n2"};

constexpr D kAnovaFValueValues[] = {
    {"f_df", "Cohen's f from F and its degrees of freedom", "√(F(k - 1) / (N - k))", kCohen1988},
    {"eta2p", "partial ηp²", "F(k - 1) / (F(k - 1) + N - k)", kCohen1988},
    {"eta2p_lo95", "lower bound of the exact 95% interval of ηp²",
     "λ / (λ + N - k), λ the limit of a noncentral F(k - 1, N - k)", "Steiger (2004)"},
    {"eta2p_hi95", "upper bound of the exact 95% interval of ηp²",
     "λ / (λ + N - k), λ the limit of a noncentral F(k - 1, N - k)", "Steiger (2004)"},
};
// f is not marked as limited to 1, since f = √(η²/(1 − η²)) passes 1 once η² exceeds one half.
constexpr Row kAnovaFValueRows[] = {
    {"f", "Cohen's f", kFDf},
    {"ηp²", "partial ηp²", kEta2p, kEta2pLo, kEta2pHi, kNoValue, true},
};
constexpr std::string_view kAnovaFValueInputs[] = {"F", "k", "N"};
// The "k" names the input that N must exceed, the same condition as df2 > 0 in AnovaFValue. With
// two groups, N = 3 is the smallest whole number that leaves an error term.
constexpr StandardOptionalInput kGroupsTotalSizeOptional[] = {
    {"N", "total sample size N", "These values need the total sample size N.", 3, "k",
     "larger than k: the error term of F has N - k degrees of freedom"},
};

constexpr D kTTestDependentValues[] = {
    {"d_z", "d_z: the mean difference over the SD of the differences", "t / √n1", "Cohen (1988); Lakens (2013)"},
    {"d_z_lo95", "lower bound of the exact 95% interval of d_z", "noncentral t, df = n1 - 1, inverted at t",
     kSteigerFouladi},
    {"d_z_hi95", "upper bound of the exact 95% interval of d_z", "noncentral t, df = n1 - 1, inverted at t",
     kSteigerFouladi},
    kAboutDrm,
};
constexpr Row kTTestDependentRows[] = {
    {"dz", "d_z", kTdDz, kTdDzLo, kTdDzHi},
    {"drm", "d_rm (Lakens)", kTdDrm},
};
constexpr std::string_view kTTestDependentInputs[] = {"t", "n1", "r"};

constexpr D kTTestIndependentValues[] = {
    {"d_pooled", "Cohen's d, pooled SD", "t·√(1/n1 + 1/n2)", kCohen1988},
    {"d_pooled_lo95", "lower bound of the exact 95% interval of d", "noncentral t, df = n1 + n2 - 2, inverted at t",
     kSteigerFouladi},
    {"d_pooled_hi95", "upper bound of the exact 95% interval of d", "noncentral t, df = n1 + n2 - 2, inverted at t",
     kSteigerFouladi},
    kAboutGExact,
    kAboutGVar,
    kAboutGLo,
    kAboutGHi,
};
constexpr Row kTTestIndependentRows[] = {
    {"d", "Cohen's d (pooled SD)", kTiD, kTiDLo, kTiDHi},
    {"g", "Hedges' g (exact J)", kTiG, kTiGLo, kTiGHi, kTiGVar},
};
constexpr std::string_view kTTestIndependentInputs[] = {"t", "n1", "n2"};

constexpr D kChiSquare2x2Values[] = {
    {"phi", "φ coefficient", "√(χ² / n)", kCohen1988},
    {"phi_lo95", "lower bound of the exact 95% interval of φ", "√(λ / n), λ the limit of a noncentral χ²(1); at most 1",
     kSteigerFouladi},
    {"phi_hi95", "upper bound of the exact 95% interval of φ", "√(λ / n), λ the limit of a noncentral χ²(1); at most 1",
     kSteigerFouladi},
};
// The limit of 1 matters here: a χ² larger than n gives φ above 1, and the row then loses its
// value and both bounds together.
constexpr Row kChiSquare2x2Rows[] = {{"φ", "φ", kCoefficient, kCoefficientLo, kCoefficientHi, kNoValue, true}};
constexpr std::string_view kChiSquare2x2Inputs[] = {"chi2", "n"};

constexpr StandardOptionalInput kTableTotalSizeOptional[] = {
    {"N",
     "total sample size N",
     "These values need the total sample size N.",
     1,
     {},
     "at least 1: V divides by the number of cases"},
};

constexpr D kChiSquareRxCValues[] = {
    {"cramers_v", "Cramér's V", "√(χ² / (N·min(R - 1, C - 1)))", "Cramér (1946)"},
    {"cramers_v_lo95", "lower bound of the exact 95% interval of V",
     "√(λ / (N·min(R - 1, C - 1))), λ the limit of a noncentral χ²((R - 1)(C - 1)); at most 1", kSteigerFouladi},
    {"cramers_v_hi95", "upper bound of the exact 95% interval of V",
     "√(λ / (N·min(R - 1, C - 1))), λ the limit of a noncentral χ²((R - 1)(C - 1)); at most 1", kSteigerFouladi},
};
constexpr Row kChiSquareRxCRows[] = {{"V", "Cramér's V", kCoefficient, kCoefficientLo, kCoefficientHi, kNoValue, true}};
constexpr std::string_view kChiSquareRxCInputs[] = {"chi2", "R", "C", "N"};

constexpr D kZValues[] = {
    {"r", "r from z", "z / √n", "Rosenthal (1994)"},
    {"r_lo95", "lower bound of the 95% interval of r", "tanh(atanh(r) - Φ⁻¹(0.975) / √(n - 3))", "Fisher (1921)"},
    {"r_hi95", "upper bound of the 95% interval of r", "tanh(atanh(r) + Φ⁻¹(0.975) / √(n - 3))", "Fisher (1921)"},
};
// Marked as at most 1 because z/√n has no ceiling of its own: z = 12 with n = 100 would be r =
// 1.2.
constexpr Row kZRows[] = {{"r", "r", kCoefficient, kCoefficientLo, kCoefficientHi, kNoValue, true}};
constexpr std::string_view kZInputs[] = {"z", "n"};

constexpr D kMannWhitneyValues[] = {
    {"cles_u", "common-language effect size from U (the pairs in which group 1 ranks higher)", "U / (n1·n2)",
     "McGraw & Wong (1992)"},
    {"r_rb", "rank-biserial correlation", "2·cles_u - 1", "Glass (1965); Kerby (2014)"},
};
constexpr Row kMannWhitneyRows[] = {
    {"CLES", "common-language effect size", kClesU, kNoValue, kNoValue, kNoValue, true},
    {"rrb", "rank-biserial r", kRankBiserialU, kNoValue, kNoValue, kNoValue, true},
};
constexpr std::string_view kMannWhitneyInputs[] = {"U", "n1", "n2"};

constexpr D kWilcoxonValues[] = {
    {"r_rb", "matched-pairs rank-biserial correlation (W: the rank sum of the positive differences)",
     "4W / (n(n + 1)) - 1", "Kerby (2014)"},
};
constexpr Row kWilcoxonRows[] = {{"rrb", "rank-biserial r", kRankBiserialW, kNoValue, kNoValue, kNoValue, true}};
constexpr std::string_view kWilcoxonInputs[] = {"W", "n"};

constexpr D kKruskalWallisValues[] = {
    {"epsilon2", "rank ε²", "H / (n - 1)", "Tomczak & Tomczak (2014)"},
    {"eta2_h", "η² from H", "max(0, (H - k + 1) / (n - k))", "Tomczak & Tomczak (2014)"},
};
// Both rows carry the limit of 1, so an H above n − 1 reports and empties both coefficients, given
// a usable k.
constexpr Row kKruskalWallisRows[] = {
    {"ε²", "rank ε²", kEpsilon2, kNoValue, kNoValue, kNoValue, true},
    {"η²H", "η² from H", kEta2H, kNoValue, kNoValue, kNoValue, true},
};
constexpr std::string_view kKruskalWallisInputs[] = {"H", "n", "k"};

constexpr const char* kWald = "Wald interval as metafor's escalc (Viechtbauer, 2010)";
// In the order of RiskRatiosValue, not in that of the rows below, which start from the estimates.
constexpr D kRiskRatiosValues[] = {
    {"RR_lo95", "lower bound of the 95% interval of RR", "exp(ln RR - z·√log_RR_var)", kWald},
    {"RR_hi95", "upper bound of the 95% interval of RR", "exp(ln RR + z·√log_RR_var)", kWald},
    {"log_RR_var", "sampling variance of ln RR", "1/a - 1/(a + b) + 1/c - 1/(c + d)", kWald},
    {"OR_lo95", "lower bound of the 95% interval of OR", "exp(ln OR - z·√log_OR_var)", kWald},
    {"OR_hi95", "upper bound of the 95% interval of OR", "exp(ln OR + z·√log_OR_var)", kWald},
    {"log_OR_var", "sampling variance of ln OR", "1/a + 1/b + 1/c + 1/d", kWald},
    {"RD_lo95", "lower bound of the 95% interval of RD", "RD - z·√RD_var", kWald},
    {"RD_hi95", "upper bound of the 95% interval of RD", "RD + z·√RD_var", kWald},
    {"RD_var", "sampling variance of RD", "p1(1 - p1)/(a + b) + p2(1 - p2)/(c + d), p1 = a/(a + b), p2 = c/(c + d)",
     kWald},
    {"Q_lo95", "lower bound of the 95% interval of Yule's Q", "(OR_lo95 - 1) / (OR_lo95 + 1)", "Yule (1912)"},
    {"Q_hi95", "upper bound of the 95% interval of Yule's Q", "(OR_hi95 - 1) / (OR_hi95 + 1)", "Yule (1912)"},
    {"NNT", "number needed to treat", "1 / |RD|", "Laupacis, Sackett & Roberts (1988)"},
    {"cc", "continuity correction added to every cell", "0.5 when a cell is 0, else 0", kWald},
    {"RR", "risk ratio", "(a/(a + b)) / (c/(c + d))", kWald, false},
    {"OR", "odds ratio", "a·d / (b·c)", kWald, false},
    {"Q", "Yule's Q", "(OR - 1) / (OR + 1)", "Yule (1912)", false},
    {"RD", "risk difference", "a/(a + b) - c/(c + d)", kWald, false},
};
// RR, OR and NNT can grow without bound and carry no limit of 1, while Q and RD do. The rows for
// NNT and cc have a value alone.
constexpr Row kRiskRatiosRows[] = {
    {"RR", "risk ratio (variance of ln RR)", kRr, kRrLo, kRrHi, kLogRrVar},
    {"OR", "odds ratio (variance of ln OR)", kOr, kOrLo, kOrHi, kLogOrVar},
    {"Q", "Yule's Q", kYulesQ, kQLo95, kQHi95, kNoValue, true},
    {"RD", "risk difference", kRd, kRdLo, kRdHi, kRdVar, true},
    {"NNT", "number needed to treat", kNnt},
    {"cc", "continuity correction", kCc},
};
constexpr std::string_view kRiskRatiosInputs[] = {"a", "b", "c", "d"};

struct ModeSet {
    ModeId mode;
    StandardSet set;
};

// Ties a mode to its input names, optional inputs, descriptions, rows and compute function, which
// have to agree on positions. The two modes for two groups share descriptions and rows because
// they write the same values and differ just in how the sizes are entered.
const ModeSet kSets[] = {
    {ModeId::TwoGroupsEqual, {kTwoGroupsEqualInputs, {}, kTwoGroupsValues, kTwoGroupsRows, &TwoGroupsEqual}},
    {ModeId::TwoGroupsDifferent,
     {kTwoGroupsDifferentInputs, {}, kTwoGroupsValues, kTwoGroupsRows, &TwoGroupsDifferent}},
    {ModeId::TwoCorrelations,
     {kTwoCorrelationsInputs, kTwoCorrelationsOptional, kTwoCorrelationsValues, kTwoCorrelationsRows,
      &TwoCorrelations}},
    {ModeId::RepeatedMeasures,
     {kRepeatedMeasuresInputs, {}, kRepeatedMeasuresValues, kRepeatedMeasuresRows, &RepeatedMeasures}},
    {ModeId::AnovaTwoGroups, {kAnovaTwoGroupsInputs, {}, kAnovaTwoGroupsValues, kAnovaTwoGroupsRows, &AnovaTwoGroups}},
    {ModeId::AnovaGroupsIIFValue,
     {kAnovaFValueInputs, kGroupsTotalSizeOptional, kAnovaFValueValues, kAnovaFValueRows, &AnovaFValue}},
    {ModeId::TTestDependent, {kTTestDependentInputs, {}, kTTestDependentValues, kTTestDependentRows, &TTestDependent}},
    {ModeId::TTestIndependent,
     {kTTestIndependentInputs, {}, kTTestIndependentValues, kTTestIndependentRows, &TTestIndependent}},
    {ModeId::ChiSquare2x2, {kChiSquare2x2Inputs, {}, kChiSquare2x2Values, kChiSquare2x2Rows, &ChiSquare2x2}},
    {ModeId::ChiSquareRxC,
     {kChiSquareRxCInputs, kTableTotalSizeOptional, kChiSquareRxCValues, kChiSquareRxCRows, &ChiSquareRxC}},
    {ModeId::ChiSquareZ, {kZInputs, {}, kZValues, kZRows, &ZStatistic}},
    {ModeId::MannWhitney, {kMannWhitneyInputs, {}, kMannWhitneyValues, kMannWhitneyRows, &MannWhitney}},
    {ModeId::Wilcoxon, {kWilcoxonInputs, {}, kWilcoxonValues, kWilcoxonRows, &Wilcoxon}},
    {ModeId::KruskalWallis, {kKruskalWallisInputs, {}, kKruskalWallisValues, kKruskalWallisRows, &KruskalWallis}},
    {ModeId::RiskRatios, {kRiskRatiosInputs, {}, kRiskRatiosValues, kRiskRatiosRows, &RiskRatios}},
};

}  // namespace

// in must hold the set's inputs in the order of its name table, and out must have a place for each
// index its function writes. The result lists the rows that were blanked, in row order, and is
// empty when there were none.
std::vector<BeyondRange> ComputeStandardValues(const StandardSet& set, std::span<const double> in,
                                               std::span<double> out) {
    // Must come before the compute call: the functions return early on bad input and leave places
    // unwritten, which would otherwise keep what the caller's buffer held.
    std::fill(out.begin(), out.end(), kNaN);
    set.compute(in, out);
    std::vector<BeyondRange> beyond;
    for (std::size_t r = 0; r < set.rows.size(); ++r) {
        const StandardIndexRow& row = set.rows[r];
        // A NaN value compares false and is passed over, so an empty coefficient is not reported.
        // The test is strict, and exactly 1 or −1 stays.
        if (!row.atMostOne || row.value == kNoValue || !(std::fabs(out[row.value]) > 1)) continue;
        // The number is saved before the loop below overwrites it. For φ from χ² = 50 and n = 40
        // the entry holds 1.118 and the index of the row.
        beyond.push_back({static_cast<int>(r), out[row.value]});
        // Limits and variance go with the value, since they rest on the same impossible input;
        // leaving them would show an interval without its estimate.
        for (const int index : {row.value, row.lower, row.upper, row.variance})
            if (index != kNoValue) out[index] = kNaN;
    }
    return beyond;
}

const StandardSet* StandardSetOf(ModeId mode) {
    // Returns a pointer into the static table, so it stays valid for the whole run and the caller
    // must not free it. A mode without an entry gives a null pointer.
    for (const ModeSet& each : kSets)
        if (each.mode == mode) return &each.set;
    return nullptr;
}

const StandardSet* FindStandardSet(std::string_view calculator, std::string_view mode) {
    // An unknown calculator skips the mode lookup, because FindMode needs an entry to search. An
    // empty mode name is accepted where the calculator has just one mode.
    const CalculatorEntry* entry = FindCalculator(calculator);
    const ModeEntry* found = entry ? FindMode(*entry, mode) : nullptr;
    // FindMode takes "" for the default mode; a set is named by its own mode.
    if (!found || (mode.empty() && entry->modes.size() > 1)) return nullptr;
    // The mode may exist and still have no set, so the caller has to expect a null pointer here as
    // well.
    return StandardSetOf(IdOf(*found));
}

}  // namespace quillmark
