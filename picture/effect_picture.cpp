// SPDX-License-Identifier: GPL-3.0-or-later
#include "picture/effect_picture.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>
#include <sstream>
#include <utility>

#include "numtext/double_text.h"
#include "numtext/number_text.h"
#include "picture/picture_layout.h"
#include "picture/svg_writer.h"
#include "standard/distributions.h"

namespace quillmark {
namespace {

// Turns an effect size into a picture of two unit-variance normal curves, with numbers and words
// about them, and renders it as SVG. PictureD brings each kind of input to Cohen's d;
// MakeEffectPicture stops there when d is not finite, and WhyNoPicture then words the reason from
// the same conversion. Otherwise the picture carries its numbers, sentence and benchmark words,
// and EffectPictureSvg later draws from that record, recomputing the curves from the stored d.
// Number texts go through shared helpers for the minus sign and decimal separator, so sentence,
// labels and tooltips agree.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
// FixedText writes this sign and PictureSentence looks for it at the front of that text to choose
// its words, so both must keep using the same constant.
constexpr const char* kMinus = "\u2212";

// The standard normal density, highest at 0 with about 0.399; a curve with mean m is had by
// passing x - m.
double Density(double x) { return std::exp(-0.5 * x * x) / std::sqrt(2.0 * std::numbers::pi); }

// The program's decimal separator in place of every point between two
// digits, so the picture's numbers read as the table's beside them.
std::string WithDecimalSeparator(std::string text) {
    const std::string& separator = DecimalSeparator();
    if (separator == ".") return text;
    auto digit = [](char c) { return c >= '0' && c <= '9'; };
    // Starting at 1 and stopping before the last character keeps both neighbours in range, also
    // for an empty text. A full stop at the end of a sentence has no digit after it and stays.
    for (std::size_t i = 1; i + 1 < text.size(); ++i)
        if (text[i] == '.' && digit(text[i - 1]) && digit(text[i + 1])) {
            text.replace(i, 1, separator);
            // Steps over the rest of a separator longer than one byte, so the scan goes on after
            // it.
            i += separator.size() - 1;
        }
    return text;
}

// The shortest text that reads back to the same double, for tooltips.
std::string ShortestText(double value) {
    // The infinities are written as signs here, before the number formatter sees the value.
    if (std::isinf(value)) return value > 0 ? "\u221e" : "\u2212\u221e";
    return WithDecimalSeparator(ShortestDoubleText(value));
}

// The value as shown, so a benchmark never contradicts the digits beside it.
double RoundedTo2(double value) { return std::round(value * 100.0) / 100.0; }

const char* SourceSymbol(PictureSource source) {
    switch (source) {
    case PictureSource::CohenD:
        return "d";
    case PictureSource::Phi:
        return "\u03c6";
    case PictureSource::CorrelationR:
        return "r";
    case PictureSource::OddsRatio:
        return "OR";
    case PictureSource::MannWhitneyCles:
        return "cles_u";
    }
    return "";
}

// Curve samples at mean + k·step, clipped to the axis, so the mean is a vertex.
std::vector<PicturePoint> SampleCurve(double mean, double from, double to) {
    constexpr double kStep = 0.05;
    // 70 steps of 0.05 reach 3.5 on either side, which gives 141 samples. PictureCurves pads its
    // axis by the same 3.5, and SharedArea cuts its ends there too, so a change here must be made
    // in all three.
    constexpr int kHalfWidth = 70;  // 3.5 standard deviations
    std::vector<PicturePoint> points;
    points.reserve(2 * kHalfWidth + 1);
    for (int k = -kHalfWidth; k <= kHalfWidth; ++k) {
        const double x = mean + k * kStep;
        // The range from PictureCurves holds both curves in full; the test matters for a caller
        // with a narrower one.
        if (x < from || x > to) continue;
        points.push_back({x, Density(x - mean)});
    }
    return points;
}

// Builds the polygon under the lower of the two curves, starting and ending on the baseline. For d
// = 1 it runs from -2.5 to 3.5; for a negative d the max and min swap roles, so no separate case
// is needed.
std::vector<PicturePoint> SharedArea(double d) {
    // Both curves are drawn only within 3.5 of their means; the shared area
    // lies where both are drawn and peaks where they cross, at d/2.
    const double from = std::max(0.0, d) - 3.5;
    const double to = std::min(0.0, d) + 3.5;
    // At |d| = 7 or more the drawn parts no longer meet. The empty result tells EffectPictureSvg
    // to leave the area out.
    if (from >= to) return {};
    std::vector<PicturePoint> polygon;
    polygon.push_back({from, 0.0});
    constexpr double kStep = 0.05;
    const double centre = d / 2.0;
    // Counting steps from the crossing point, not from the left end, makes k = 0 a vertex exactly
    // at the peak. With d = 1 the centre is 0.5 and k runs from -60 to 60.
    for (int k = static_cast<int>(std::ceil((from - centre) / kStep)); centre + k * kStep <= to; ++k) {
        const double x = centre + k * kStep;
        polygon.push_back({x, std::min(Density(x), Density(x - d))});
    }
    polygon.push_back({to, 0.0});
    return polygon;
}

// Lower bounds of the size classes in ascending order, each belonging to the class it opens. The
// text repeats them for the reader, so the two must be changed together.
struct Benchmarks {
    const char* text;  // the labels with their source
    double small, medium, large;
};

// Tests from the largest bound down, so the first match is the right class: on the d scale 0.5 is
// medium and 0.49 small. It expects a magnitude already rounded to two places.
std::string Size(double shown, const Benchmarks& b) {
    if (shown >= b.large) return "a large effect";
    if (shown >= b.medium) return "a medium effect";
    if (shown >= b.small) return "a small effect";
    return "smaller than a small effect";
}

}  // namespace

double DFromCorrelation(double r) {
    // Written as a negated comparison so that NaN is turned away along with values beyond ±1.
    // Exactly ±1 passes and divides by zero, giving an infinite d that the callers handle. As an
    // ordinary case, r = 0.6 gives 1.2 / 0.8 = 1.5.
    if (!(std::abs(r) <= 1.0)) return kNaN;
    return 2.0 * r / std::sqrt(1.0 - r * r);
}

double DFromOddsRatio(double oddsRatio) {
    // Zero is let through: its logarithm is minus infinity, which counts as an infinite d and not
    // as an invalid input. An odds ratio of 1 gives d = 0, and 3 gives about 0.61.
    if (!(oddsRatio >= 0.0)) return kNaN;
    return std::log(oddsRatio) * std::sqrt(3.0) / std::numbers::pi;
}

// The one place where a source is turned into d. MakeEffectPicture and WhyNoPicture both call it,
// so they cannot disagree on whether d is finite. ConversionFormula spells out the same
// conversions and has to follow any change here.
double PictureD(const PictureInput& input) {
    switch (input.source) {
    case PictureSource::CohenD:
        return input.value;
    case PictureSource::Phi:
    case PictureSource::CorrelationR:
        return DFromCorrelation(input.value);
    case PictureSource::OddsRatio:
        return DFromOddsRatio(input.value);
    case PictureSource::MannWhitneyCles:
        return DFromCommonLanguage(input.value);
    }
    return kNaN;
}

// Empty for a d that needs no conversion; ConversionLine and WhyNoPicture both treat that source
// separately before they ask for a formula.
std::string ConversionFormula(PictureSource source) {
    switch (source) {
    case PictureSource::CohenD:
        return "";
    case PictureSource::Phi:
        return "d = 2\u03c6/\u221a(1 \u2212 \u03c6\u00b2)";
    case PictureSource::CorrelationR:
        return "d = 2r/\u221a(1 \u2212 r\u00b2)";
    case PictureSource::OddsRatio:
        return "d = ln(OR)\u00b7\u221a3/\u03c0";
    case PictureSource::MannWhitneyCles:
        return "d = \u221a2\u00b7\u03a6\u207b\u00b9(cles_u)";
    }
    return "";
}

std::string FixedText(double value, int decimals) {
    // NaN becomes an empty text, infinity a sign. The hyphen is replaced after formatting, because
    // the formatter's output is what shows whether a sign is printed.
    if (std::isnan(value)) return "";
    if (std::isinf(value)) return ShortestText(value);
    std::string text = FixedDecimalsText(value, decimals);
    if (text.starts_with('-')) text.replace(0, 1, kMinus);
    return WithDecimalSeparator(text);
}

std::string PercentText(double share) {
    const double percent = std::round(share * 100.0);
    // Rounding must not claim certainty: 0.997 rounds to 100 but reads "more than 99 %", and 0.004
    // reads "less than 1 %". Exact 1 and 0 still print as "100 %" and "0 %".
    if (percent >= 100.0 && share < 1.0) return "more than 99 %";
    if (percent <= 0.0 && share > 0.0) return "less than 1 %";
    return FixedDecimalsText(percent, 0) + " %";
}

std::string ProbabilityText(double p) {
    // The comparisons below are against texts with a point, so the decimal separator may go in
    // only afterwards. A probability of 0.997 formats as "1.00" and becomes "more than 0.99".
    const std::string text = FixedDecimalsText(p, 2);
    if (text == "1.00" && p < 1.0) return WithDecimalSeparator("more than 0.99");
    if (text == "0.00" && p > 0.0) return WithDecimalSeparator("less than 0.01");
    return WithDecimalSeparator(text);
}

std::string PictureSentence(double d, const std::string& reference, const std::string& compared) {
    if (std::isnan(d)) return "";
    const std::string shownD = FixedText(d, 2);
    // The direction is read from the printed text and not from d, so the words match the sign the
    // reader sees.
    const bool below = shownD.starts_with(kMinus);
    // The words carry the sign, so the numbers are those of |d|.
    const NormalCurveNumbers of = DescribeD(std::abs(d));
    return "d = " + shownD + ": " + PercentText(of.u3) + " of " + compared + " lies " + (below ? "below" : "above") +
           " the mean of " + reference + "; the groups overlap by " + PercentText(of.overlap) +
           "; a randomly chosen member of " + compared + " scores " + (below ? "lower" : "higher") + " than one of " +
           reference + " with probability " + ProbabilityText(of.superiority) + ".";
}

// Places the value on the given scale and names its size class. The d scale is the starting
// choice, which the switch replaces for the others; sign is dropped because it is direction, not
// size.
std::string BenchmarkWords(BenchmarkScale scale, double value) {
    static constexpr Benchmarks kCohenD{"By Cohen's (1988) benchmarks for d (0.2 small, 0.5 medium, 0.8 large)", 0.2,
                                        0.5, 0.8};
    static constexpr Benchmarks kCohenR{
        "By Cohen's (1988) benchmarks for r and \u03c6 (0.1 small, 0.3 medium, 0.5 large)", 0.1, 0.3, 0.5};
    static constexpr Benchmarks kChen{
        "By the benchmarks of Chen, Cohen & Chen (2010) for the odds ratio (1.68 small, 3.47 medium, 6.71 large, "
        "for a 1 % rate of the event in the comparison group)",
        1.68, 3.47, 6.71};
    static constexpr Benchmarks kCohenF{"By Cohen's (1988) benchmarks for f (0.10 small, 0.25 medium, 0.40 large)",
                                        0.10, 0.25, 0.40};
    static constexpr Benchmarks kCohenEta{
        "By Cohen's (1988) benchmarks for \u03b7\u00b2 (0.01 small, 0.06 medium, 0.14 large)", 0.01, 0.06, 0.14};
    if (std::isnan(value)) return "";
    const Benchmarks* benchmarks = &kCohenD;
    double shown = RoundedTo2(std::abs(value));
    switch (scale) {
    case BenchmarkScale::CohenD:
        break;
    case BenchmarkScale::CohenR:
        benchmarks = &kCohenR;
        break;
    case BenchmarkScale::CohenF:
        benchmarks = &kCohenF;
        break;
    case BenchmarkScale::CohenEtaSquared:
        benchmarks = &kCohenEta;
        break;
    case BenchmarkScale::ChenOddsRatio:
        // An odds ratio below 1 is the same size as its reciprocal.
        benchmarks = &kChen;
        // Zero has no finite reciprocal and a negative ratio has no meaning, so neither gets
        // words.
        if (!(value > 0.0)) return "";
        // Inverts first and rounds second, so the bounds meet the figure on the side above 1: 0.25
        // becomes 4 and counts as medium, between 3.47 and 6.71.
        shown = RoundedTo2(value >= 1.0 ? value : 1.0 / value);
        break;
    }
    if (!std::isfinite(shown)) return "";
    return WithDecimalSeparator(benchmarks->text) + " this is " + Size(shown, *benchmarks) +
           "; benchmarks from studies in your own field are a better guide.";
}

// Picks the scale on which the source is judged. Only the common language effect size is converted
// to d first; correlations and odds ratios keep their own benchmarks, so their class need not be
// the one their converted d would get.
std::string BenchmarkWords(PictureSource source, double value) {
    switch (source) {
    case PictureSource::CohenD:
        return BenchmarkWords(BenchmarkScale::CohenD, value);
    case PictureSource::MannWhitneyCles:
        return BenchmarkWords(BenchmarkScale::CohenD, DFromCommonLanguage(value));
    case PictureSource::Phi:
    case PictureSource::CorrelationR:
        return BenchmarkWords(BenchmarkScale::CohenR, value);
    case PictureSource::OddsRatio:
        return BenchmarkWords(BenchmarkScale::ChenOddsRatio, value);
    }
    return "";
}

std::optional<EffectPicture> MakeEffectPicture(const PictureInput& input) {
    const double d = PictureD(input);
    // Rejects NaN and both infinities, since axis and curves are built around d and need it
    // finite.
    if (!std::isfinite(d)) return std::nullopt;
    // The numbers here are those of the signed d, while the sentence works with |d|. For d = -0.5
    // the U3 label therefore shows 0.31 where the sentence says 69 % lie below.
    return EffectPicture{input, DescribeD(d), PictureSentence(d, input.reference, input.compared),
                         BenchmarkWords(input.source, input.value), ""};
}

// The order of the tests decides the message: a missing value, then one outside its range (r =
// 1.2), then one whose d is infinite (r = 1). An empty result means that d is finite.
std::string WhyNoPicture(const PictureInput& input) {
    const std::string name = input.valueName.empty() ? SourceSymbol(input.source) : input.valueName;
    if (std::isnan(input.value)) return "No picture: " + name + " is empty for these values.";
    const std::string shown = name + " = " + ShortestText(input.value);
    const double d = PictureD(input);
    if (std::isnan(d)) return "No picture: " + shown + " lies outside the range it can take.";
    if (!std::isfinite(d)) {
        if (input.source == PictureSource::CohenD) return "No picture: " + name + " is not finite.";
        return "No picture: " + shown + " converts to an infinite d (" + ConversionFormula(input.source) + ").";
    }
    return "";
}

// Needs a finite d. The axis reaches 3.5 beyond the outer means, so d = 1 gives -3.5 to 4.5 and
// the width is at least 7. Both curves have the same height, hence one yMax for the two.
PictureGeometry PictureCurves(double d) {
    PictureGeometry g;
    g.xMin = std::min(0.0, d) - 3.5;
    g.xMax = std::max(0.0, d) + 3.5;
    g.yMax = Density(0.0);
    g.group1 = SampleCurve(0.0, g.xMin, g.xMax);
    g.group2 = SampleCurve(d, g.xMin, g.xMax);
    g.shared = SharedArea(d);
    return g;
}

std::vector<PictureLabel> PictureLabels(const EffectPicture& picture) {
    const NormalCurveNumbers& n = picture.numbers;
    // At d = 0 the formula divides by 2Φ(0) - 1 = 0, so the number needed to treat is infinite.
    // For d = 0.5 it is about 3.62.
    const std::string nnt = std::isinf(n.nntKraemer) ? "\u221e" : FixedText(n.nntKraemer, 2);
    return {
        {"U3 = " + ProbabilityText(n.u3),
         "U3 = \u03a6(d) = " + ShortestText(n.u3) + ": the share of group 2 above the mean of group 1 (Cohen, 1988)."},
        {"Overlap = " + ProbabilityText(n.overlap),
         "Overlap = 2\u03a6(\u2212|d|/2) = " + ShortestText(n.overlap) +
             ": the share of the area the two curves have in common (Inman & Bradley, 1989)."},
        {"Probability of superiority = " + ProbabilityText(n.superiority),
         "Probability of superiority = \u03a6(d/\u221a2) = " + ShortestText(n.superiority) +
             ": the chance that a randomly chosen member of group 2 scores higher than one of group 1 "
             "(McGraw & Wong, 1992)."},
        {"NNT from d (Kraemer & Kupfer, 2006) = " + nnt,
         "NNT from d = 1/(2\u03a6(|d|/\u221a2) \u2212 1) = " + ShortestText(n.nntKraemer) +
             ": Kraemer & Kupfer's (2006) number needed to treat, read off d under normal curves; it is not the "
             "2\u00d72 table's NNT = 1/|RD|."},
    };
}

// States where d comes from. EffectPictureSvg breaks a long line at its last " by ", so that word
// has to stay directly before the formula.
std::string ConversionLine(const EffectPicture& picture) {
    const std::string d = "d = " + FixedText(picture.numbers.d, 2);
    if (picture.input.source == PictureSource::CohenD) {
        return picture.input.valueName.empty() ? d : d + " (" + picture.input.valueName + ")";
    }
    const std::string name =
        picture.input.valueName.empty() ? SourceSymbol(picture.input.source) : picture.input.valueName;
    const int decimals = picture.input.source == PictureSource::MannWhitneyCles ? 3 : 2;
    return d + ", converted from " + name + " = " + FixedText(picture.input.value, decimals) + " by " +
           ConversionFormula(picture.input.source);
}

namespace {

// Layout of the figure, in millimetres (the SVG's user unit).
constexpr double kWidth = 85.0;
constexpr double kLeft = 5.0;
constexpr double kRight = 80.0;
constexpr double kPlotTop = 7.0;
constexpr double kBaseline = 36.0;
constexpr double kFont = 2.6;  // about 7.4 pt
constexpr double kLineHeight = 3.6;
constexpr std::size_t kWrapColumns = 54;

std::size_t TextLength(const std::string& s) {
    // Bytes of the form 10xxxxxx continue a UTF-8 character and are skipped, so "φ²" counts as 2
    // although it takes 4 bytes.
    return static_cast<std::size_t>(std::count_if(s.begin(), s.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

// A group's label beside its curve: its name without the sentence's article.
std::string CurveName(const std::string& name) { return name.starts_with("the ") ? name.substr(4) : name; }

// Words wrapped to lines of about `columns` characters (a UTF-8 sequence
// counts as one), for text that SVG will not wrap itself.
std::vector<std::string> Wrap(const std::string& text, std::size_t columns) {
    // Runs of white space shrink to one space, and an empty text gives no lines. A word longer
    // than the limit is kept whole on its own line, and a short word held back with its neighbour
    // can push a line slightly past the limit.
    std::vector<std::string> lines;
    std::istringstream words(text);
    std::string word;
    std::string line;
    while (words >> word) {
        // A short word ("1;", "%") stays with the word before it.
        if (!line.empty() && TextLength(word) > 2 && TextLength(line) + 1 + TextLength(word) > columns) {
            lines.push_back(line);
            line.clear();
        }
        line += (line.empty() ? "" : " ") + word;
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

struct Mapping {
    double xMin, xMax, yMax;
    // Linear from the axis range to the margins. With d = 1, 8 units share 75 mm, so x = 0 lands
    // at 5 + 3.5 · 9.375 ≈ 37.8.
    double X(double x) const { return kLeft + (x - xMin) / (xMax - xMin) * (kRight - kLeft); }
    // SVG's y grows downwards, so height is subtracted from the baseline. The peak comes out at 36
    // - 28 = 8, one millimetre below kPlotTop.
    double Y(double y) const { return kBaseline - y / yMax * (kBaseline - kPlotTop - 1.0); }
};

std::string PathData(const std::vector<PicturePoint>& points, const Mapping& m, bool close) {
    std::string data;
    for (std::size_t i = 0; i < points.size(); ++i) {
        data += (i == 0 ? "M" : " L") + SvgNumber(m.X(points[i].x)) + " " + SvgNumber(m.Y(points[i].y));
    }
    if (close && !points.empty()) data += " Z";
    return data;
}

// A line of text at (x, y) in user units, with any further attributes.
void TextAt(SvgWriter& svg, double x, double y, const std::string& text, SvgWriter::Attributes more = {}) {
    SvgWriter::Attributes attributes{{"x", SvgNumber(x)}, {"y", SvgNumber(y)}};
    attributes.insert(attributes.end(), more.begin(), more.end());
    svg.Element("text", attributes, text);
}

}  // namespace

// Wraps the texts first, because the figure's height depends on their line counts and is needed
// when the figure is opened. Elements are then written from back to front, as later ones cover
// earlier ones, and each Open needs its Close.
std::string EffectPictureSvg(const EffectPicture& picture) {
    const double d = picture.numbers.d;
    const PictureGeometry g = PictureCurves(d);
    const Mapping m{g.xMin, g.xMax, g.yMax};
    const std::vector<PictureLabel> labels = PictureLabels(picture);
    const std::vector<std::string> sentenceLines = Wrap(picture.sentence, kWrapColumns);
    // A long conversion line breaks before its formula, never inside it.
    std::vector<std::string> conversionLines;
    const std::string conversion = ConversionLine(picture);
    // The last " by " is taken, since a value name might contain one too.
    const std::size_t by = conversion.rfind(" by ");
    // The line for an odds ratio of 3.00 has 53 characters and stays whole; the one for 100.00 has
    // 55 and is split after the value.
    if (TextLength(conversion) <= kWrapColumns || by == std::string::npos) {
        conversionLines = Wrap(conversion, kWrapColumns);
    } else {
        conversionLines = Wrap(conversion.substr(0, by), kWrapColumns);
        conversionLines.push_back(conversion.substr(by + 1));
    }
    for (std::string& line : Wrap(picture.caution, kWrapColumns)) conversionLines.push_back(std::move(line));

    double y = kBaseline + 8.5;  // below the tick labels and the axis title
    const double numbersTop = y + 1.5;
    // Allows one line height per text line, just as the drawing loops below advance y. A line
    // added there must be counted here, or the sentence overlaps it and the figure is too short.
    const double sentenceTop = numbersTop + kLineHeight * static_cast<double>(labels.size() + conversionLines.size());
    const double height = sentenceTop + kLineHeight * static_cast<double>(sentenceLines.size()) + 1.0;

    SvgWriter svg;
    svg.OpenFigure(kWidth, height, kFont, "picture");
    svg.NewLine();
    svg.Element("title", {{"id", "picture-title"}}, "Two normal distributions, d = " + FixedText(d, 2));
    svg.NewLine();
    svg.Element("desc", {{"id", "picture-desc"}}, picture.sentence);
    svg.NewLine();
    svg.Open("defs");
    // The shared area is filled by reference to this id, so the two names must stay equal.
    svg.Open("pattern", {{"id", "shared-hatch"},
                         {"patternUnits", "userSpaceOnUse"},
                         {"width", "1.2"},
                         {"height", "1.2"},
                         {"patternTransform", "rotate(45)"}});
    svg.Empty("rect", {{"width", "1.2"}, {"height", "1.2"}, {"fill", kSharedFill}});
    svg.Empty(
        "line",
        {{"x1", "0"}, {"y1", "0"}, {"x2", "0"}, {"y2", "1.2"}, {"stroke", kSharedHatch}, {"stroke-width", "0.25"}});
    svg.Close();
    svg.Close();
    svg.NewLine();
    // Comes before the drawing so that it lies behind it; without it the figure would have a
    // transparent ground.
    svg.Empty("rect", {{"width", "100%"}, {"height", "100%"}, {"fill", "#ffffff"}});
    svg.NewLine();

    // The shared area: grey hatching with an outline, readable without hue.
    if (!g.shared.empty()) {
        svg.Open("path", {{"id", "shared-area"},
                          {"d", PathData(g.shared, m, true)},
                          {"fill", "url(#shared-hatch)"},
                          {"stroke", "#000000"},
                          {"stroke-width", "0.2"}});
        svg.Element("title", {}, "Shared area: " + ProbabilityText(picture.numbers.overlap) + " of each curve");
        svg.Close();
        svg.NewLine();
    }

    // The axis in standard deviations, with ticks.
    svg.Open("g", {{"id", "axis"}, {"stroke", "#000000"}, {"stroke-width", "0.25"}});
    svg.NewLine();
    svg.Empty("line", {{"x1", SvgNumber(kLeft)},
                       {"y1", SvgNumber(kBaseline)},
                       {"x2", SvgNumber(kRight)},
                       {"y2", SvgNumber(kBaseline)}});
    svg.NewLine();
    const auto sansWidth = [](std::string_view text) { return SansTextWidth(text, kFont); };
    for (const double t : AxisTicksThatFit(g.xMin, g.xMax, kRight - kLeft, sansWidth, kFont / 2)) {
        svg.Open("g", {{"class", "tick"}});
        svg.Empty("line", {{"x1", SvgNumber(m.X(t))},
                           {"y1", SvgNumber(kBaseline)},
                           {"x2", SvgNumber(m.X(t))},
                           {"y2", SvgNumber(kBaseline + 1.0)}});
        // The axis group's stroke is inherited, and would outline the digits if it were not
        // switched off.
        TextAt(svg, m.X(t), kBaseline + 3.6, FixedText(t, 0), {{"stroke", "none"}, {"text-anchor", "middle"}});
        svg.Close();
        svg.NewLine();
    }
    svg.Close();
    svg.NewLine();
    TextAt(svg, (kLeft + kRight) / 2.0, kBaseline + 7.0, "standard deviations",
           {{"text-anchor", "middle"}, {"fill", "#404040"}});
    svg.NewLine();

    // The curves and their means: colour, dash and label all tell them apart.
    struct Curve {
        const char* id;
        std::string name;
        // Points into g, which lives until the function returns, so the samples are not copied.
        const std::vector<PicturePoint>* points;
        double mean;
        const char* colour;
        bool dashed;
    };
    const std::string referenceName = CurveName(picture.input.reference);
    const std::string comparedName = CurveName(picture.input.compared);
    const Curve curves[] = {{"group1", referenceName, &g.group1, 0.0, kReferenceColour, false},
                            {"group2", comparedName, &g.group2, d, kComparedColour, true}};
    // Both labels are placed in one call, because their position depends on each other's. The
    // boxes come in the order of the curves array and are matched by index.
    const std::array<LabelBox, 2> labelBoxes =
        CurveLabelBoxes(m.X(0.0), m.X(d), sansWidth(referenceName), sansWidth(comparedName), 1.2, kWidth);
    for (std::size_t i = 0; i < 2; ++i) {
        const Curve& c = curves[i];
        const double peakX = m.X(c.mean);
        const std::string id = c.id;
        svg.Open("g", {{"id", id}});
        svg.NewLine();
        SvgWriter::Attributes curve{{"id", "curve-" + id},
                                    {"d", PathData(*c.points, m, false)},
                                    {"fill", "none"},
                                    {"stroke", c.colour},
                                    {"stroke-width", "0.45"}};
        if (c.dashed) curve.push_back({"stroke-dasharray", "1.6 0.8"});
        // Opened rather than written empty, so that the title can sit inside it as the curve's
        // tooltip.
        svg.Open("path", curve);
        svg.Element("title", {}, c.name + ": normal, mean " + FixedText(c.mean, 2) + ", standard deviation 1");
        svg.Close();
        svg.NewLine();
        svg.Open("line", {{"id", "mean-" + id},
                          {"x1", SvgNumber(peakX)},
                          {"y1", SvgNumber(kBaseline)},
                          {"x2", SvgNumber(peakX)},
                          {"y2", SvgNumber(m.Y(g.yMax))},
                          {"stroke", c.colour},
                          {"stroke-width", "0.3"},
                          {"stroke-dasharray", "0.5 0.5"}});
        svg.Element("title", {}, "Mean of " + c.name + ": " + FixedText(c.mean, 2));
        svg.Close();
        svg.NewLine();
        const LabelBox& box = labelBoxes[i];
        TextAt(svg, box.left, m.Y(g.yMax) - 1.2 - box.line * kLineHeight, c.name, {{"fill", c.colour}});
        svg.NewLine();
        svg.Close();
        svg.NewLine();
    }

    // The numbers, each with its formula as a tooltip, then the conversion.
    y = numbersTop;
    svg.Open("g", {{"id", "numbers"}});
    svg.NewLine();
    for (const PictureLabel& label : labels) {
        // The group ties the tooltip to the text drawn after it.
        svg.Open("g");
        svg.Element("title", {}, label.tooltip);
        TextAt(svg, kLeft, y, label.text);
        svg.Close();
        svg.NewLine();
        y += kLineHeight;
    }
    for (const std::string& line : conversionLines) {
        TextAt(svg, kLeft, y, line, {{"class", "conversion"}, {"fill", "#404040"}});
        svg.NewLine();
        y += kLineHeight;
    }
    svg.Close();
    svg.NewLine();
    svg.Open("g", {{"id", "sentence"}, {"font-style", "italic"}});
    svg.NewLine();
    y = sentenceTop;
    for (const std::string& line : sentenceLines) {
        TextAt(svg, kLeft, y, line);
        svg.NewLine();
        y += kLineHeight;
    }
    svg.Close();
    svg.NewLine();
    // Closes the figure itself, opened by OpenFigure, before the text is taken.
    svg.Close();
    svg.NewLine();
    return svg.Text();
}

}  // namespace quillmark
