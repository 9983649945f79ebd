// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheet/sheet_row.h"

#include <cmath>
#include <limits>
#include <numbers>

#include "numtext/number_text.h"
#include "sheet/sheet_forms.h"
#include "sheet/sheet_number.h"
#include "standard/distributions.h"

namespace quillmark {
namespace {

// Stands for a number that is not known. GroupFactor, RToZ and ToMetric test for it with isfinite,
// so a field left at this default steers them to their fallback.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
// A d of 0.5 becomes a log odds ratio of 0.825 with this factor, and its variance is multiplied by
// 1.65² = 2.7225.
constexpr double kCoxFactor = 1.65;

// A row's fault: caught in ComputeSheetRow, never beyond it.
struct RowError {
    // Ends up as the row's error text through FailedSheetRow, so it is worded as a full sentence
    // for the user.
    std::string message;
};

// The user's text in quotes, its control bytes as \xNN so a message stays
// one line and cannot steer a terminal.
std::string Quoted(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string quoted = "'";
    for (const char c : text) {
        // Plain char may be signed. Without the cast the bytes of UTF-8 letters could count as
        // below 0x20 and be escaped. With it they pass unchanged, while a tab becomes \x09.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) {
            quoted += "\\x";
            quoted += kHex[byte >> 4];
            quoted += kHex[byte & 15];
        } else {
            quoted += c;
        }
    }
    return quoted + "'";
}

std::string Number(double value) {
    // Six significant digits with sign and exponent, such as -1.23457e-308, fit well within 32
    // bytes.
    char text[32];
    std::snprintf(text, sizeof text, "%.6g", value);
    return text;
}

// Hedges' exact J(df), the gamma ratio taken whole as the standard values take it.
double HedgesJ(double df) { return df > 1 ? GammaRatio(df / 2, (df - 1) / 2) / std::sqrt(df / 2) : kNaN; }

// The scale an effect is on at the moment, as against Metric, the scale the user asked for.
// ToMetric moves an effect from the one to the other.
enum class Scale { D, R, Z, LogOr, LogRr, Rd };

// The names carry their article where NoRoute's sentence needs one: "no route from a log risk
// ratio to ...".
std::string_view ScaleName(Scale scale) {
    switch (scale) {
    case Scale::D:
        return "d";
    case Scale::R:
        return "r";
    case Scale::Z:
        return "Fisher's z";
    case Scale::LogOr:
        return "a log odds ratio";
    case Scale::LogRr:
        return "a log risk ratio";
    case Scale::Rd:
        return "a risk difference";
    }
    return "";
}

// A row's effect on the scale its form gives, on its way to the metric.
struct Effect {
    Scale scale = Scale::D;
    // NaN until a form fills it in. ComputeSheetRow refuses a row whose value or variance is still
    // not finite at the end.
    double value = kNaN;
    double var = kNaN;
    // Group sizes where the form knows them: J and the a of d ↔ r need them.
    double n1 = kNaN, n2 = kNaN;
    // A correlation's own n: its z has the variance 1/(n − 3).
    double nCorrelation = kNaN;
    // The form's own value on the smd metric where it is not J·d with
    // escalc's variance (paired forms, Morris's d, d from U, an estimate).
    bool ownSmd = false;
    // Read by ToMetric only while ownSmd is set. Step clears that flag, because after a conversion
    // these two no longer belong to value and var.
    double smdValue = kNaN, smdVar = kNaN;
    std::string route;
    SheetFlags flags;
};

// Reads a form's inputs by column name and throws RowError at the first one that breaks its rule,
// so the formulas can take their numbers as checked. It keeps references, so header, cells and
// form must outlive it.
class RowReader {
public:
    RowReader(const SheetHeader& header, const SheetCells& cells, const SheetForm& form)
        : header_(header), cells_(cells), form_(form) {}

    std::string_view Text(std::string_view name) const { return TrimText(header_.Cell(cells_, name)); }
    // Trimmed text decides, so a cell with nothing but blanks counts as not given.
    bool Given(std::string_view name) const { return !Text(name).empty(); }

    double Required(std::string_view name) const {
        if (!Given(name)) {
            // The message names all the form's required inputs, not just the missing one, so the
            // user can complete the row in one go.
            std::string inputs;
            for (const SheetInput& input : form_.inputs)
                if (input.required) inputs += (inputs.empty() ? "" : ", ") + std::string(input.name);
            throw RowError{"missing input: " + std::string(name) + " is " +
                           (header_.Column(name) ? "empty" : "not a column of the sheet") + "; " + FormName() +
                           " needs " + inputs + "."};
        }
        return Read(name);
    }
    // Makes no test for an empty cell. StatisticOf and PRecomputed may call it directly because
    // FormEffect has by then passed the same columns through the checked readers.
    double Read(std::string_view name) const {
        const std::string_view text = Text(name);
        const std::optional<double> value = ReadSheetNumber(text);
        if (!value) throw RowError{std::string(name) + ": " + Quoted(text) + " is not a number."};
        return *value;
    }
    // A group size: a whole number of at least 1.
    double Size(std::string_view name) const {
        const double n = Required(name);
        // Written as !(n >= 1) so that NaN fails too; 12.5 fails on the comparison with its floor.
        if (!(n >= 1) || n != std::floor(n))
            throw RowError{std::string(name) + ": a sample size must be a whole number of at least 1, not " +
                           Number(n) + "."};
        return n;
    }
    double Positive(std::string_view name) const {
        const double value = Required(name);
        // The negated comparison also turns NaN away, which value <= 0 would let through.
        if (!(value > 0)) throw RowError{std::string(name) + " must be above 0, not " + Number(value) + "."};
        return value;
    }
    double NonNegative(std::string_view name) const {
        const double value = Required(name);
        if (!(value >= 0)) throw RowError{std::string(name) + " must not be negative, not " + Number(value) + "."};
        return value;
    }
    double Correlation(std::string_view name) const {
        const double r = Required(name);
        // Both ends are excluded: at 1 the factor 2(1 - r) of the paired variances would be 0.
        if (!(r > -1 && r < 1))
            throw RowError{std::string(name) + " must lie between -1 and 1, not " + Number(r) + "."};
        return r;
    }
    std::string FormName() const {
        return std::string(form_.calculator) + (form_.mode.empty() ? "" : " " + std::string(form_.mode));
    }

private:
    const SheetHeader& header_;
    const SheetCells& cells_;
    const SheetForm& form_;
};

// The formulas divide by n1 + n2 - 2, and HedgesJ gives a number only above 1 df. A total of 3
// would leave 1 df and so NaN; a total of 4 leaves 2.
void CheckTwoGroupSizes(double n1, double n2) {
    if (n1 + n2 < 4) throw RowError{"n1 + n2 must be at least 4 for a variance, not " + Number(n1 + n2) + "."};
}

// d of two groups as escalc's SMD starts from it: J and the variance follow
// on the way to the metric.
Effect GroupsD(double d, double n1, double n2, std::string route) {
    // The scale stays at its default, D. The variance here uses d itself and serves the
    // conversions; for the smd metric ToMetric works it out again from g. With d = 0.5 and 20 per
    // group it is 0.05 + 0.05 + 0.25/80 = 0.103.
    Effect effect;
    effect.value = d;
    effect.var = 1 / n1 + 1 / n2 + d * d / (2 * (n1 + n2));
    effect.n1 = n1;
    effect.n2 = n2;
    effect.route = std::move(route);
    return effect;
}

Effect FromMeans(double m1, double s1, double m2, double s2, double n1, double n2, std::string route) {
    // Has to come before the pooled SD, whose divisor n1 + n2 - 2 would be 0 for two groups of
    // one.
    CheckTwoGroupSizes(n1, n2);
    const double pooled = std::sqrt(((n1 - 1) * s1 * s1 + (n2 - 1) * s2 * s2) / (n1 + n2 - 2));
    // The first mean is subtracted from the second, so a higher second group gives a positive d.
    // Means 10 and 15 with SDs 8 and 12 and equal groups pool to √104 = 10.2, hence d = 0.49.
    return GroupsD((m2 - m1) / pooled, n1, n2, std::move(route));
}

Effect TwoGroups(const RowReader& row, bool equal) {
    const double m1 = row.Required("m1"), s1 = row.Positive("s1");
    const double m2 = row.Required("m2"), s2 = row.Positive("s2");
    if (equal) {
        // Here n is the total of both groups. An odd total gives fractional halves, 21 becoming
        // 10.5 and 10.5, which the formulas take as they are.
        const double n = row.Size("n");
        return FromMeans(m1, s1, m2, s2, n / 2, n / 2, "smd.means");
    }
    return FromMeans(m1, s1, m2, s2, row.Size("n1"), row.Size("n2"), "smd.means");
}

Effect FromT(double t, double n1, double n2, std::string route) {
    CheckTwoGroupSizes(n1, n2);
    // Undoes the division by the standard error in t: t = 2.5 with 20 per group gives 2.5·√0.1 =
    // 0.79. The sign of t carries over.
    return GroupsD(t * std::sqrt(1 / n1 + 1 / n2), n1, n2, std::move(route));
}

// Raw-score g of one group measured twice (Becker 1988; escalc's SMCR).
Effect Paired(double dz, double r, double n, std::string route) {
    // J is taken at n - 1 df and HedgesJ needs more than 1, so two pairs would yield NaN.
    if (n < 3) throw RowError{"the number of pairs must be at least 3 for J(n - 1), not " + Number(n) + "."};
    // Moves from the SD of the differences to the raw-score SD. At r = 0.5 the factor is 1 and dz
    // stays; at r = 0.8 it is √0.4 = 0.63.
    const double drm = dz * std::sqrt(2 * (1 - r));
    Effect effect;
    effect.value = drm;
    effect.var = 2 * (1 - r) / n + drm * drm / (2 * n);
    const double g = HedgesJ(n - 1) * drm;
    effect.ownSmd = true;
    effect.smdValue = g;
    // The same formula as var, but with g in place of drm. The smd metric takes this pair, while
    // conversions to other metrics start from drm and var. As n1 and n2 stay unknown, DToR then
    // assumes equal groups and flags it.
    effect.smdVar = 2 * (1 - r) / n + g * g / (2 * n);
    effect.route = std::move(route);
    return effect;
}

Effect RepeatedMeasures(const RowReader& row) {
    const double m1 = row.Required("m1"), m2 = row.Required("m2");
    const double s1 = row.Positive("s1"), s2 = row.Positive("s2");
    const double r = row.Correlation("r");
    const double n = row.Size("n");
    // With both SDs at 10 and r = 0.5 this is √(100 + 100 - 100) = 10.
    const double sDiff = std::sqrt(s1 * s1 + s2 * s2 - 2 * r * s1 * s2);
    // Near r = 1 rounding may push the radicand to 0 or just below it. The negated test catches
    // the 0 as well as the NaN of a negative root.
    if (!(sDiff > 0)) throw RowError{"the SD of the differences is 0 (s1 = s2 and r near 1)."};
    return Paired((m2 - m1) / sDiff, r, n, "smcr.means");
}

// Morris (2008): d_ppc2 over the pooled pre-test SD, its variance eq. 25
// with the estimate in place of δ.
Effect PrePostControl(const RowReader& row, SheetFlags& flags) {
    const double mIPre = row.Required("mIPre"), mIPost = row.Required("mIPost");
    const double mCPre = row.Required("mCPre"), mCPost = row.Required("mCPost");
    const double sIPre = row.Positive("sIPre"), sCPre = row.Positive("sCPre");
    // The post-test SDs do not enter the result. They are read solely so that a value that is
    // given but not a positive number still stops the row.
    if (row.Given("sIPost")) row.Positive("sIPost");
    if (row.Given("sCPost")) row.Positive("sCPost");
    const double nT = row.Size("nIPre"), nC = row.Size("nCPre");
    // Calculation goes on with the pre-test sizes. Differing post-test sizes merely raise a flag,
    // which goes to the caller's set and is merged in ComputeSheetRow.
    if (row.Size("nIPost") != nT || row.Size("nCPost") != nC) flags.Set(SheetFlag::PrePostNsDiffer);
    const double r = row.Correlation("r");
    // The variance divides by nT + nC - 4, so a total of exactly 4 has to be refused too.
    if (nT + nC <= 4)
        throw RowError{"nIPre + nCPre must be above 4 for Morris's variance, not " + Number(nT + nC) + "."};
    const double pooled = std::sqrt(((nT - 1) * sIPre * sIPre + (nC - 1) * sCPre * sCPre) / (nT + nC - 2));
    // The treatment group's gain less the control group's. Gains of 6 and 2 over a pooled SD of 8
    // give d = 0.5.
    const double d = ((mIPost - mIPre) - (mCPost - mCPre)) / pooled;
    const double j = HedgesJ(nT + nC - 2);
    const double g = j * d;
    // Equal to 1/nT + 1/nC: for 20 and 20 it is 40/400 = 0.1.
    const double sizes = (nT + nC) / (nT * nC);
    // The variance of g, not of d: j² is already in it and the term subtracted last is g².
    const double vi =
        2 * j * j * (1 - r) * sizes * ((nT + nC - 2) / (nT + nC - 4)) * (1 + g * g / (2 * (1 - r) * sizes)) - g * g;
    if (!(vi > 0)) throw RowError{"Morris's variance is not positive at these values."};
    Effect effect;
    effect.value = d;
    // As g = j·d, the variance of d is that of g over j². This keeps value and var a matching pair
    // for conversions to other metrics.
    effect.var = vi / (j * j);
    effect.n1 = nT;
    effect.n2 = nC;
    effect.ownSmd = true;
    effect.smdValue = g;
    effect.smdVar = vi;
    effect.route = "ppc2.means";
    return effect;
}

Effect CorrelationEffect(double r, double n, std::string route) {
    // Fisher's z has the variance 1/(n - 3), which would divide by 0 at n = 3.
    if (n < 4) throw RowError{"n: a correlation needs n of at least 4, not " + Number(n) + "."};
    // Needed although RowReader has a check of its own, because several callers pass an r they
    // calculated. A χ² of 30 with n = 25 gives √1.2 = 1.095 and stops here.
    if (!(r > -1 && r < 1)) throw RowError{"r = " + Number(r) + " does not lie between -1 and 1."};
    Effect effect;
    effect.scale = Scale::R;
    effect.value = r;
    // With r = 0.5 and n = 26 this is 0.75²/25 = 0.0225.
    effect.var = (1 - r * r) * (1 - r * r) / (n - 1);
    effect.nCorrelation = n;
    effect.route = std::move(route);
    return effect;
}

Effect BetaWeight(const RowReader& row) {
    // The 0.05 is added from 0 upwards and left out below it: 0.3 becomes 0.35, 0 becomes 0.05 and
    // -0.3 stays -0.3.
    const double beta = row.Required("beta");
    if (!(beta >= -0.5 && beta <= 0.5))
        throw RowError{"beta: r from β holds only from -0.5 to 0.5, not " + Number(beta) + "."};
    // The calculator's approximation (Peterson & Brown 2005): r = β + 0.05λ.
    return CorrelationEffect(beta >= 0 ? beta + 0.05 : beta, row.Size("n"), "r.beta");
}

// d from U (√2·Φ⁻¹(U/(n1·n2))) with the delta method over Hanley &
// McNeil's (1982) variance of the area U/(n1·n2).
Effect MannWhitney(const RowReader& row) {
    const double u = row.NonNegative("U");
    const double n1 = row.Size("n1"), n2 = row.Size("n2");
    CheckTwoGroupSizes(n1, n2);
    // The share of pairs in which one group outranks the other. U = 120 with 20 per group gives
    // 120/400 = 0.3.
    const double area = u / (n1 * n2);
    // At 0 or 1 the normal quantile has no finite value, so complete separation of the groups is
    // refused.
    if (!(area > 0 && area < 1))
        throw RowError{"U/(n1·n2) = " + Number(area) + " must lie between 0 and 1 exclusive: d would be infinite."};
    const double z = NormalQuantile(area);
    const double q1 = area / (2 - area), q2 = 2 * area * area / (1 + area);
    const double varArea =
        (area * (1 - area) + (n1 - 1) * (q1 - area * area) + (n2 - 1) * (q2 - area * area)) / (n1 * n2);
    // The normal density at z. The slope of the normal quantile is 1 over this density, which is
    // why the variance of the area is divided by its square below.
    const double density = std::exp(-z * z / 2) / std::sqrt(2 * std::numbers::pi);
    Effect effect;
    // The absolute value drops the direction, since a smaller U names no group. The sign column
    // restores it through Flip. An area of 0.3 gives z = -0.524 and so 0.74.
    effect.value = std::abs(std::numbers::sqrt2 * z);
    effect.var = 2 * varArea / (density * density);
    effect.n1 = n1;
    effect.n2 = n2;
    const double j = HedgesJ(n1 + n2 - 2);
    // J scales d and its variance directly here. Without this mark ToMetric would replace the
    // variance with the formula for a d from means.
    effect.ownSmd = true;
    effect.smdValue = j * effect.value;
    effect.smdVar = j * j * effect.var;
    effect.route = "smd.mann_whitney";
    effect.flags.Set(SheetFlag::Approximate);
    return effect;
}

struct Table {
    // Treatment is a and b, control is c and d, with a and c as the events. They are doubles
    // because a correction may add halves.
    double a, b, c, d;
};

// A table with a zero cell gets ½ in every cell (escalc's to = "only0").
Table ReadTable(const RowReader& row, SheetFlags& flags) {
    Table t{row.NonNegative("a"), row.NonNegative("b"), row.NonNegative("c"), row.NonNegative("d")};
    // Tested before any halves are added: an empty group would otherwise turn into 0.5 and 0.5 and
    // pass as a risk of one half.
    if (t.a + t.b == 0) throw RowError{"the treatment group is empty: a + b = 0."};
    if (t.c + t.d == 0) throw RowError{"the control group is empty: c + d = 0."};
    if (t.a == 0 || t.b == 0 || t.c == 0 || t.d == 0) {
        // One zero changes all four cells: 0, 10, 3, 7 become 0.5, 10.5, 3.5, 7.5. No logarithm or
        // reciprocal then meets a 0.
        t = {t.a + 0.5, t.b + 0.5, t.c + 0.5, t.d + 0.5};
        flags.Set(SheetFlag::ContinuityCorrected);
    }
    return t;
}

Effect Counts(const RowReader& row, Metric metric) {
    Effect effect;
    // The group sizes come from the cells as typed, before ReadTable may add halves. A group of 0
    // and 10 thus counts as 10, not 11, in the later d ↔ r factor.
    const double groupT = row.NonNegative("a") + row.NonNegative("b");
    const double groupC = row.NonNegative("c") + row.NonNegative("d");
    const Table t = ReadTable(row, effect.flags);
    const double p1 = t.a / (t.a + t.b), p2 = t.c / (t.c + t.d);
    // The metric has to choose the scale here, as ToMetric has no route into or out of a risk
    // ratio or risk difference. All other metrics start from the log odds ratio.
    if (metric == Metric::LogRr) {
        effect.scale = Scale::LogRr;
        effect.value = std::log(p1 / p2);
        // For 10 of 100 against 20 of 100 the value is ln 0.5 = -0.693 and the variance 0.1 - 0.01
        // + 0.05 - 0.01 = 0.13.
        effect.var = 1 / t.a - 1 / (t.a + t.b) + 1 / t.c - 1 / (t.c + t.d);
        effect.route = "logrr.counts";
    } else if (metric == Metric::Rd) {
        effect.scale = Scale::Rd;
        effect.value = p1 - p2;
        effect.var = p1 * (1 - p1) / (t.a + t.b) + p2 * (1 - p2) / (t.c + t.d);
        effect.route = "rd.counts";
    } else {
        effect.scale = Scale::LogOr;
        effect.value = std::log(t.a * t.d / (t.b * t.c));
        // For cells 10, 90, 20, 80 the value is ln(800/1800) = -0.811 and the variance 0.1 +
        // 0.0111 + 0.05 + 0.0125 = 0.174.
        effect.var = 1 / t.a + 1 / t.b + 1 / t.c + 1 / t.d;
        effect.route = "logor.counts";
    }
    effect.n1 = groupT;
    effect.n2 = groupC;
    return effect;
}

double Ratio(const RowReader& row, std::string_view name) {
    const double value = row.Required(name);
    // The caller goes on to take the logarithm, which has no finite value at 0 or below.
    if (!(value > 0))
        throw RowError{std::string(name) + ": a ratio and its bounds must be above 0, not " + Number(value) + "."};
    return value;
}

void CheckBounds(double lower, double upper) {
    // Equal bounds pass. Callers test for them separately, because they mean a width of 0 rather
    // than swapped columns.
    if (lower > upper) throw RowError{"lower (" + Number(lower) + ") lies above upper (" + Number(upper) + ")."};
}

// Half a unit of the last digit typed, relative to the value: how far the
// log of a printed number may be off by its rounding alone.
double LogRounding(const RowReader& row, std::string_view name, double value) {
    // A relative error is close to the error of the log. For 0.80 typed with two decimals it is
    // 0.005/0.8 = 0.00625.
    return 0.5 * std::pow(10.0, -TypedDecimals(row.Text(name))) / value;
}

// Cochrane Handbook (ch. 6): the SE from a 95 % interval of the log ratio.
Effect RatioCi(const RowReader& row) {
    const std::string_view kind = row.Text("kind");
    if (kind != "or" && kind != "rr") throw RowError{"kind: " + Quoted(kind) + " is neither or nor rr."};
    const double ratio = Ratio(row, "ratio"), lower = Ratio(row, "lower"), upper = Ratio(row, "upper");
    CheckBounds(lower, upper);
    if (ratio < lower || ratio > upper)
        throw RowError{"ratio (" + Number(ratio) + ") lies outside its interval " + Number(lower) + " to " +
                       Number(upper) + "."};
    if (lower == upper) throw RowError{"lower and upper are equal: the interval gives no variance."};
    Effect effect;
    effect.scale = kind == "or" ? Scale::LogOr : Scale::LogRr;
    effect.value = std::log(ratio);
    // The interval is taken as symmetric on the log scale. From 1.20 to 3.00 the width is ln 2.5 =
    // 0.916, and over 2·1.96 that gives 0.234.
    const double se = (std::log(upper) - std::log(lower)) / (2 * NormalQuantile975());
    effect.var = se * se;
    const double below = std::log(ratio) - std::log(lower), above = std::log(upper) - std::log(ratio);
    // The ratio counts twice because its rounding lengthens one arm and shortens the other. For
    // 1.50 (1.20 to 3.00) the arms are 0.223 and 0.693; their difference of 0.47 far exceeds the
    // slack of 0.0125, so the row is flagged.
    const double slack =
        LogRounding(row, "lower", lower) + LogRounding(row, "upper", upper) + 2 * LogRounding(row, "ratio", ratio);
    if (std::abs(above - below) > slack) effect.flags.Set(SheetFlag::Asymmetric);
    effect.route = kind == "or" ? "logor.ratio_ci" : "logrr.ratio_ci";
    return effect;
}

Effect Estimate(const RowReader& row) {
    const std::string_view scaleText = row.Text("scale");
    // "or" and "rr" are ratios on their own scale, which are logged below. Wherever this is false,
    // the test that follows makes sure metric holds a value, so *metric may be read later.
    const bool ratioScale = scaleText == "or" || scaleText == "rr";
    const std::optional<Metric> metric = ParseMetric(scaleText);
    if (!metric && !ratioScale)
        throw RowError{"scale: " + Quoted(scaleText) + " is none of smd, log-or, log-rr, rd, z, r, or, rr."};
    double es = row.Required("es");
    double se = kNaN;
    // An SE takes precedence: when it is given, lower and upper are not read at all.
    if (row.Given("se")) {
        if (ratioScale)
            throw RowError{
                "an SE of a ratio on its own scale is no SE of its log: give lower and upper, or the log "
                "ratio with scale log-or or log-rr."};
        se = row.Positive("se");
    } else if (row.Given("lower") || row.Given("upper")) {
        double lower = row.Required("lower"), upper = row.Required("upper");
        CheckBounds(lower, upper);
        if (ratioScale) {
            lower = Ratio(row, "lower");
            upper = Ratio(row, "upper");
        }
        if (lower == upper) throw RowError{"lower and upper are equal: the interval gives no variance."};
        if (ratioScale) {
            // The logs come before the width is taken, since the SE wanted is that of the log
            // ratio.
            lower = std::log(lower);
            upper = std::log(upper);
        }
        se = (upper - lower) / (2 * NormalQuantile975());
    } else {
        throw RowError{"missing input: estimate needs se, or lower and upper."};
    }
    // From here on es is on the log scale, like se. Ratio refuses 0 and negative values first.
    if (ratioScale) es = std::log(Ratio(row, "es"));
    Effect effect;
    effect.value = es;
    effect.var = se * se;
    const Metric scale = ratioScale ? (scaleText == "or" ? Metric::LogOr : Metric::LogRr) : *metric;
    switch (scale) {
    case Metric::Smd:
        effect.scale = Scale::D;
        // An estimate on the smd metric is kept as it stands, so ToMetric does not apply J to it.
        effect.ownSmd = true;
        effect.smdValue = es;
        effect.smdVar = effect.var;
        break;
    case Metric::LogOr:
        effect.scale = Scale::LogOr;
        break;
    case Metric::LogRr:
        effect.scale = Scale::LogRr;
        break;
    case Metric::Rd:
        effect.scale = Scale::Rd;
        break;
    case Metric::Z:
        effect.scale = Scale::Z;
        break;
    case Metric::R:
        // Conversions from r take atanh(r) or divide by 1 - r², and neither works at -1 or 1.
        if (!(es > -1 && es < 1))
            throw RowError{"es: a correlation must lie between -1 and 1, not " + Number(es) + "."};
        effect.scale = Scale::R;
        break;
    }
    // A ratio is recorded under the log scale it was moved to: scale "or" gives the route
    // "estimate.log-or".
    effect.route = "estimate." + std::string(ratioScale ? (scaleText == "or" ? "log-or" : "log-rr") : scaleText);
    return effect;
}

// The SD of a mean from its SE or its 95 % interval (t with n − 1 df).
double SdFromMean(const RowReader& row, bool fromSe, std::string_view se, std::string_view lower,
                  std::string_view upper, double n) {
    // An SE of 2 with n = 25 gives an SD of 5·2 = 10.
    if (fromSe) return std::sqrt(n) * row.Positive(se);
    const double low = row.Required(lower), high = row.Required(upper);
    CheckBounds(low, high);
    if (low == high) throw RowError{std::string(lower) + " and " + std::string(upper) + " are equal: no SD follows."};
    // With n = 1 the t quantile would have 0 df.
    if (n < 2) throw RowError{"an interval of a mean needs n of at least 2 for its t."};
    // Half the width over the t quantile is the SE. For n = 25 that quantile is 2.064, so a width
    // of 4.128 means an SE of 1 and an SD of 5.
    return std::sqrt(n) * (high - low) / (2 * StudentTQuantile(0.975, n - 1));
}

Effect MeanSe(const RowReader& row) {
    const double m1 = row.Required("m1"), m2 = row.Required("m2");
    const double n1 = row.Size("n1"), n2 = row.Size("n2");
    // One SE settles the choice for both groups. If the other is missing, the row fails with that
    // name and does not fall back on an interval.
    const bool fromSe = row.Given("se1") || row.Given("se2");
    if (!fromSe && !(row.Given("lower1") || row.Given("upper1") || row.Given("lower2") || row.Given("upper2")))
        throw RowError{"missing input: mean-se needs se1 and se2, or lower1, upper1, lower2 and upper2."};
    const double s1 = SdFromMean(row, fromSe, "se1", "lower1", "upper1", n1);
    const double s2 = SdFromMean(row, fromSe, "se2", "lower2", "upper2", n2);
    Effect effect = FromMeans(m1, s1, m2, s2, n1, n2, "smd.mean_se");
    effect.flags.Set(SheetFlag::Derived);
    return effect;
}

Effect PValue(const RowReader& row) {
    const double p = row.Required("p");
    if (!(p > 0 && p < 1)) throw RowError{"p must lie above 0 and below 1, not " + Number(p) + "."};
    const double n1 = row.Size("n1"), n2 = row.Size("n2");
    CheckTwoGroupSizes(n1, n2);
    // The p is two-sided, so half of it lies in the upper tail and t comes out positive; the
    // direction has to come from the sign column. For p = 0.05 and 20 per group, t is 2.02 at 38
    // df and d is 0.64.
    Effect effect = FromT(StudentTQuantile(1 - p / 2, n1 + n2 - 2), n1, n2, "smd.p");
    effect.flags.Set(SheetFlag::Derived);
    return effect;
}

// The statistic a form's p comes from, and its df, for the p check.
struct Statistic {
    TestStatistic kind;
    // Doubles as the name of the column the statistic is read from, so it has to match the form's
    // input.
    std::string_view name;
    double df;
};

std::optional<Statistic> StatisticOf(const SheetForm& form, const RowReader& row) {
    const std::string_view calculator = form.calculator, mode = form.mode;
    // The mode is tested before the bare calculator below it. In the other order an independent t
    // would get the paired df of n1 - 1.
    if (calculator == "t-test" && mode == "independent")
        return Statistic{TestStatistic::T, "t", row.Read("n1") + row.Read("n2") - 2};
    if (calculator == "t-test") return Statistic{TestStatistic::T, "t", row.Read("n1") - 1};
    if (calculator == "anova-two-groups") return Statistic{TestStatistic::F, "F", row.Read("n1") + row.Read("n2") - 2};
    if (calculator == "chi-square-z" && mode == "2x2") return Statistic{TestStatistic::ChiSquare, "chi2", 1};
    // The df of 0 is a filler, as TwoSidedP does not use df for z.
    if (calculator == "chi-square-z") return Statistic{TestStatistic::Z, "z", 0};
    return std::nullopt;
}

// "an F": what a form without direction reports, for the missing sign's message.
std::string_view Undirected(const SheetForm& form) {
    if (form.calculator == "anova-two-groups") return "an F";
    if (form.calculator == "chi-square-z") return "a χ²";
    if (form.calculator == "non-parametric") return "min(U) of a Mann-Whitney test";
    return "a two-sided p";
}

// Picks the method by calculator and mode, with the special mode ahead of the general case. The
// last return takes whatever matched nothing above, so a new form needs its own branch before it.
Effect FormEffect(const SheetForm& form, const RowReader& row, Metric metric, SheetFlags& flags) {
    const std::string_view calculator = form.calculator, mode = form.mode;
    if (calculator == "two-groups") return TwoGroups(row, mode == "equal");
    if (calculator == "t-test" && mode == "independent")
        return FromT(row.Required("t"), row.Size("n1"), row.Size("n2"), "smd.t");
    if (calculator == "t-test") {
        const double t = row.Required("t"), n = row.Size("n1"), r = row.Correlation("r");
        // For paired data dz = t/√n: t = 3 with 36 pairs gives 0.5.
        return Paired(t / std::sqrt(n), r, n, "smcr.t");
    }
    // With two groups F is t², so its root is t without its sign.
    if (calculator == "anova-two-groups")
        return FromT(std::sqrt(row.NonNegative("F")), row.Size("n1"), row.Size("n2"), "smd.f");
    if (calculator == "repeated-measures") return RepeatedMeasures(row);
    if (calculator == "pre-post-control") return PrePostControl(row, flags);
    if (calculator == "chi-square-z" && mode == "2x2") {
        const double chi2 = row.NonNegative("chi2"), n = row.Size("n");
        // The phi coefficient: χ² = 4 with n = 100 gives r = 0.2. It is positive by construction,
        // unlike the r from z below, which keeps the sign of z.
        Effect effect = CorrelationEffect(std::sqrt(chi2 / n), n, "r.phi");
        effect.flags.Set(SheetFlag::Approximate);
        return effect;
    }
    if (calculator == "chi-square-z") {
        const double z = row.Required("z"), n = row.Size("n");
        Effect effect = CorrelationEffect(z / std::sqrt(n), n, "r.z");
        effect.flags.Set(SheetFlag::Approximate);
        return effect;
    }
    if (calculator == "beta-weight") {
        Effect effect = BetaWeight(row);
        effect.flags.Set(SheetFlag::Approximate);
        return effect;
    }
    if (calculator == "non-parametric") return MannWhitney(row);
    if (calculator == "risk-ratios") return Counts(row, metric);
    if (calculator == "correlation") return CorrelationEffect(row.Required("r"), row.Size("n"), "r.correlation");
    if (calculator == "estimate") return Estimate(row);
    if (calculator == "p-value") return PValue(row);
    if (calculator == "mean-se") return MeanSe(row);
    return RatioCi(row);
}

void Flip(Effect& effect) {
    // Both values turn together, or ToMetric would bring back the old sign from smdValue. The
    // variances do not depend on direction and stay.
    effect.value = -effect.value;
    effect.smdValue = -effect.smdValue;
}

// The a of d ↔ r: (n1 + n2)²/(n1·n2) from the group sizes, 4 without them.
double GroupFactor(Effect& effect) {
    // Equal groups give 4, as with 1600/400 for 20 and 20; sizes 10 and 30 give 1600/300 = 5.33.
    if (std::isfinite(effect.n1) && std::isfinite(effect.n2))
        return (effect.n1 + effect.n2) * (effect.n1 + effect.n2) / (effect.n1 * effect.n2);
    // Setting this flag is why the effect is taken by non-const reference.
    effect.flags.Set(SheetFlag::EqualGroupsAssumed);
    return 4;
}

void Step(Effect& effect, Scale scale, double value, double var, std::string_view route, bool converts = true) {
    effect.scale = scale;
    effect.value = value;
    effect.var = var;
    // Each step adds itself to the route, so "r.phi" becomes "r.phi>r_to_d".
    effect.route += ">" + std::string(route);
    effect.ownSmd = false;
    if (converts) effect.flags.Set(SheetFlag::Converted);
}

// Borenstein et al. (2009, ch. 7) and Hasselblad & Hedges (1995). Products
// rather than pow: rounded alike on every processor and library.
void DToLogOr(Effect& e, OrMethod method) {
    // The logit factor π/√3 is about 1.814, so d = 0.5 gives 0.907. Both methods are linear, hence
    // the variance takes the factor squared.
    if (method == OrMethod::Cox)
        Step(e, Scale::LogOr, e.value * kCoxFactor, e.var * kCoxFactor * kCoxFactor, "d_to_logor.cox");
    else
        Step(e, Scale::LogOr, e.value * std::numbers::pi / std::sqrt(3.0),
             e.var * std::numbers::pi * std::numbers::pi / 3, "d_to_logor.logit");
}

void LogOrToD(Effect& e, OrMethod method) {
    // The exact inverse of DToLogOr for the same method, so both directions have to keep the same
    // factor.
    if (method == OrMethod::Cox)
        Step(e, Scale::D, e.value / kCoxFactor, e.var / (kCoxFactor * kCoxFactor), "logor_to_d.cox");
    else
        Step(e, Scale::D, e.value * std::sqrt(3.0) / std::numbers::pi,
             e.var * 3 / (std::numbers::pi * std::numbers::pi), "logor_to_d.logit");
}

void DToR(Effect& e) {
    const double a = GroupFactor(e), d = e.value;
    // With d = 0.5 and a = 4, s is 4.25 and r = 0.5/√4.25 = 0.243. The variance is multiplied by
    // the squared slope, a²/s³ = 0.208.
    const double s = d * d + a;
    Step(e, Scale::R, d / std::sqrt(s), a * a * e.var / (s * s * s), "d_to_r");
}

void RToD(Effect& e) {
    const double a = GroupFactor(e), r = e.value;
    // Reverses DToR for the same a: r = 0.243 with a = 4 leads back to d = 0.5.
    const double s = 1 - r * r;
    Step(e, Scale::D, std::sqrt(a) * r / std::sqrt(s), a * e.var / (s * s * s), "r_to_d");
}

// Fisher's z is the correlation's own scale: not flagged as a conversion.
void RToZ(Effect& e) {
    const double r = e.value;
    // The short variance 1/(n - 3) holds just for a correlation that was observed as such. After
    // any conversion the variance is carried over through the slope 1/(1 - r²) instead.
    const bool ownN = std::isfinite(e.nCorrelation) && !e.flags.Has(SheetFlag::Converted);
    Step(e, Scale::Z, std::atanh(r), ownN ? 1 / (e.nCorrelation - 3) : e.var / ((1 - r * r) * (1 - r * r)), "r_to_z",
         false);
}

void ZToR(Effect& e) {
    // The slope of tanh at z is 1 - r², so the new r has to be known before the variance is
    // carried over.
    const double r = std::tanh(e.value);
    Step(e, Scale::R, r, e.var * (1 - r * r) * (1 - r * r), "z_to_r", false);
}

[[noreturn]] void NoRoute(const Effect& e, Metric metric) {
    throw RowError{"no route from " + std::string(ScaleName(e.scale)) + " to " + std::string(MetricName(metric)) +
                   ": a baseline risk would be needed."};
}

// Brings the effect to the metric's scale through d, r and z.
void ToMetric(Effect& e, const SheetOptions& options) {
    const Metric metric = options.metric;
    // Risk ratios and risk differences stand apart: they reach their own metric unchanged and no
    // other.
    if (e.scale == Scale::LogRr || e.scale == Scale::Rd || metric == Metric::LogRr || metric == Metric::Rd) {
        const bool same =
            (e.scale == Scale::LogRr && metric == Metric::LogRr) || (e.scale == Scale::Rd && metric == Metric::Rd);
        if (!same) NoRoute(e, metric);
        return;
    }
    // Has to come first, because the routes below start from r, d or a log odds ratio and have
    // none from z.
    if (e.scale == Scale::Z && metric != Metric::Z) ZToR(e);
    switch (metric) {
    case Metric::Smd:
        if (e.scale == Scale::R) RToD(e);
        if (e.scale == Scale::LogOr) LogOrToD(e, options.orMethod);
        // True only when no Step has run, since Step clears it. The form's own g and variance then
        // replace d and var.
        if (e.ownSmd) {
            e.value = e.smdValue;
            e.var = e.smdVar;
        } else if (!e.flags.Has(SheetFlag::Converted) && std::isfinite(e.n1)) {
            // J is for a d that came straight from two groups, not for a converted one. The value
            // changes first because the variance uses g: d = 0.5 with 20 per group becomes 0.490,
            // with variance 0.1 + 0.24/80 = 0.103.
            e.value *= HedgesJ(e.n1 + e.n2 - 2);
            e.var = 1 / e.n1 + 1 / e.n2 + e.value * e.value / (2 * (e.n1 + e.n2));
        }
        return;
    case Metric::LogOr:
        // The two tests form a chain through the scale that Step updates: r becomes d here, and
        // the next line takes that d on to the log odds ratio.
        if (e.scale == Scale::R) RToD(e);
        if (e.scale == Scale::D) DToLogOr(e, options.orMethod);
        return;
    case Metric::R:
    case Metric::Z:
        // Again a chain, from log odds ratio to d to r to z. The lines have to stay in this order,
        // as each one picks up the scale the one before has left.
        if (e.scale == Scale::LogOr) LogOrToD(e, options.orMethod);
        if (e.scale == Scale::D) DToR(e);
        if (metric == Metric::Z && e.scale == Scale::R) RToZ(e);
        return;
    default:
        return;
    }
}

// True keeps the effect as calculated, false has it flipped. A minus reverses whatever sign the
// statistic had, so t = -2 with "-" ends up positive.
bool Directed(std::string_view signText, const SheetForm& form) {
    if (signText == "-") return false;
    if (signText == "+") return true;
    if (!signText.empty()) throw RowError{"sign: " + Quoted(signText) + " is neither + nor -."};
    // An empty sign is an error just for forms whose statistic has no direction; elsewhere the
    // sign of the numbers stands.
    if (form.sign == SignRule::Required)
        throw RowError{"sign needed: " + std::string(Undirected(form)) +
                       " has no direction; give + or - in the sign column."};
    return true;
}

const SheetForm& FormOf(const SheetHeader& header, const SheetCells& cells) {
    const std::string_view calculator = TrimText(header.Cell(cells, header.Calculator()));
    const std::string_view mode = TrimText(header.Cell(cells, header.Mode()));
    if (calculator.empty()) throw RowError{"calculator is empty: name a calculator or a sheet form."};
    if (const SheetForm* form = FindSheetForm(calculator, mode)) return *form;
    std::string reason = NoCommonMetricReason(calculator, mode);
    // The text is rebuilt so that the user's own words pass through Quoted, which escapes control
    // bytes.
    if (reason.starts_with("unknown calculator")) reason = "unknown calculator or form " + Quoted(calculator);
    throw RowError{reason + "."};
}

double PRecomputed(const SheetForm& form, const RowReader& row) {
    const std::optional<Statistic> statistic = StatisticOf(form, row);
    // NaN means the form has no statistic from which to work out a p.
    if (!statistic) return kNaN;
    return TwoSidedP(statistic->kind, row.Read(statistic->name), statistic->df);
}

}  // namespace

std::string FlagsText(SheetFlags flags) {
    // The position in this list is the bit's number, so the order has to follow the bits in
    // SheetFlags. Bits 0 and 2 together give "converted;cc".
    static constexpr std::string_view kNames[] = {"converted", "approximate", "cc",         "a_assumed",
                                                  "ns_differ", "derived",     "asymmetric", "p_mismatch"};
    std::string text;
    for (std::size_t bit = 0; bit < std::size(kNames); ++bit)
        if (flags.bits & (1u << bit)) text += (text.empty() ? "" : ";") + std::string(kNames[bit]);
    return text;
}

double TwoSidedP(TestStatistic kind, double value, double df) {
    // The tails below are taken at the size of the statistic, so t = -2 and t = 2 give the same p.
    value = std::abs(value);
    switch (kind) {
    case TestStatistic::T:
        return StudentTTwoSidedP(value, df);
    case TestStatistic::F:
        return FUpperTail(value, 1, df);
    case TestStatistic::ChiSquare:
        return ChiSquareUpperTail(value, 1);
    case TestStatistic::Z:
        // Doubled because this is a one-sided tail, whereas the t function already covers both
        // sides.
        return 2 * NormalUpperTail(value);
    }
    return kNaN;
}

// Asks whether the reported p is possible for any statistic that rounds to the typed one. If the
// statistic or the p cannot be read, the answer is false: nothing is flagged without evidence.
bool PReportedMismatch(TestStatistic kind, std::string_view statisticText, double df, std::string_view reportedText) {
    const std::optional<double> statistic = ReadSheetNumber(statisticText);
    std::string_view text = TrimText(reportedText);
    if (!statistic || text.empty()) return false;
    // Accepts "p < .05" as well as "< .05".
    if (text.front() == 'p' || text.front() == 'P') text = TrimText(text.substr(1));
    enum class Relation { Equal, Below, AtMost, Above, AtLeast } relation = Relation::Equal;
    // The two-character signs are tested before "<" and ">", which they start with. A bare number
    // or "=" keeps Equal.
    if (text.starts_with("<=") || text.starts_with("\u2264"))
        relation = Relation::AtMost;
    else if (text.starts_with(">=") || text.starts_with("\u2265"))
        relation = Relation::AtLeast;
    else if (text.starts_with("<"))
        relation = Relation::Below;
    else if (text.starts_with(">"))
        relation = Relation::Above;
    // The signs ≤ and ≥ take three bytes each in UTF-8, and the length here counts bytes.
    const std::size_t operatorLength = text.starts_with("\u2264") || text.starts_with("\u2265")                  ? 3
                                       : text.starts_with("<=") || text.starts_with(">=")                        ? 2
                                       : text.starts_with("<") || text.starts_with(">") || text.starts_with("=") ? 1
                                                                                                                 : 0;
    text = TrimText(text.substr(operatorLength));
    const std::optional<double> reported = ReadSheetNumber(text);
    if (!reported) return false;

    const double x = std::abs(*statistic);
    // A statistic typed as 2.10 may stand for anything from 2.095 to 2.105, so half is 0.005.
    const double half = 0.5 * std::pow(10.0, -TypedDecimals(statisticText));
    // A larger statistic has a smaller p, so the upper end of the rounding range gives the lowest
    // possible p.
    const double pLow = TwoSidedP(kind, x + half, df);
    // Held at 0, because a negative value would be made positive in TwoSidedP and give too small a
    // p.
    const double pHigh = TwoSidedP(kind, std::max(0.0, x - half), df);
    if (!std::isfinite(pLow) || !std::isfinite(pHigh)) return false;
    switch (relation) {
    case Relation::Below:
        // "p < .05" is contradicted only when even the lowest possible p is not below .05. The
        // other inequalities follow the same idea, with pHigh for the ones that point upwards.
        return pLow >= *reported;
    case Relation::AtMost:
        return pLow > *reported;
    case Relation::Above:
        return pHigh <= *reported;
    case Relation::AtLeast:
        return pHigh < *reported;
    case Relation::Equal:
        break;
    }
    // At the reported p's own decimals, as the paper would have rounded.
    const double scale = std::pow(10.0, TypedDecimals(text));
    // Compared in whole units of the last decimal. A reported 0.03 is 3 units; a possible range of
    // 0.034 to 0.036 rounds to 3 and 4, so it fits, while 0.05 would not.
    const double units = std::round(*reported * scale);
    return units < std::round(pLow * scale) || units > std::round(pHigh * scale);
}

SheetResult ComputeSheetRow(const SheetHeader& header, const SheetCells& cells, const SheetOptions& options) {
    SheetResult result;
    result.pRecomputed = kNaN;
    try {
        const SheetForm& form = FormOf(header, cells);
        const RowReader row(header, cells, form);
        // Settled before the numbers are read, so a missing sign is reported ahead of a bad input.
        const bool positive = Directed(TrimText(header.Cell(cells, header.Sign())), form);
        SheetFlags formFlags;
        Effect effect = FormEffect(form, row, options.metric, formFlags);
        effect.flags.bits |= formFlags.bits;
        // The flip has to come before ToMetric, which may copy smdValue and add J or conversions
        // on top.
        if (!positive) Flip(effect);
        ToMetric(effect, options);
        // The last guard for all forms: overflow or NaN from any step ends here as an error
        // instead of reaching the result.
        if (!std::isfinite(effect.value) || !std::isfinite(effect.var) || !(effect.var > 0))
            throw RowError{"the values give no finite effect with a positive variance."};
        // A mismatch sets a flag and leaves the effect as it is, so the row still counts.
        if (form.checksP) {
            result.pRecomputed = PRecomputed(form, row);
            const std::optional<Statistic> statistic = StatisticOf(form, row);
            const std::string_view reported = header.Cell(cells, header.PReported());
            // The statistic is passed as typed text, not as a number, because its decimals set the
            // rounding range.
            if (statistic && PReportedMismatch(statistic->kind, row.Text(statistic->name), statistic->df, reported))
                effect.flags.Set(SheetFlag::PMismatch);
        }
        result.yi = effect.value;
        result.vi = effect.var;
        result.sei = std::sqrt(effect.var);
        // A normal 95 % interval on the metric's own scale, so for log ratios the bounds are logs
        // too.
        result.ciLower = effect.value - NormalQuantile975() * result.sei;
        result.ciUpper = effect.value + NormalQuantile975() * result.sei;
        result.measure = MeasureName(options.metric);
        result.route = std::move(effect.route);
        result.flags = effect.flags;
    } catch (const RowError& error) {
        // Returns a fresh result, so nothing already filled in, such as pRecomputed, goes out with
        // an error.
        return FailedSheetRow(error.message);
    }
    return result;
}

SheetResult FailedSheetRow(std::string message) {
    SheetResult result;
    // Every number is NaN, so a failed row cannot be mistaken for an effect of 0.
    result.yi = result.vi = result.sei = result.ciLower = result.ciUpper = result.pRecomputed = kNaN;
    result.error = std::move(message);
    return result;
}

}  // namespace quillmark
