// SPDX-License-Identifier: GPL-3.0-or-later
// The picture of a standardized mean difference d: two normal curves, N(0, 1)
// for group 1 and N(d, 1) for group 2, with the numbers that describe them,
// one plain sentence, benchmark words that name their source, and the figure
// as a standalone SVG. Double precision throughout, the normal distribution
// from Boost.Math; no Qt, so every front end draws the same figure.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "standard/normal_curve.h"

namespace quillmark {

// How the picture's d was obtained from a calculator's value.
enum class PictureSource {
    CohenD,           // a d itself (d_pooled, d_rm, Morris' d)
    Phi,              // φ of a 2×2 table, converted as a correlation
    CorrelationR,     // r, converted by d = 2r/√(1 − r²)
    OddsRatio,        // OR, converted by d = ln(OR)·√3/π
    MannWhitneyCles,  // cles_u = U/(n1·n2), converted by d = √2·Φ⁻¹(cles_u)
};

// The value a calculator offers the picture, and what it is. d > 0 puts the
// compared group's curve N(d, 1) right of the reference group's N(0, 1).
struct PictureInput {
    PictureSource source;
    double value;                       // d, φ, r, OR or cles_u as the source says
    std::string valueName;              // the name the value is shown under, e.g. "d_pooled"
    std::string reference = "group 1";  // as the sentence names them: "group 1",
    std::string compared = "group 2";   // "the control group"
};

// Conversions to d. Each returns NaN outside its domain (|r| > 1, OR ≤ 0 or
// NaN, cles_u outside [0, 1]) and ±∞ at its edge (|r| = 1, OR → 0 or ∞,
// cles_u = 0 or 1).
//   DFromCorrelation(0.3)        -> 0.62897090203315...
//   DFromOddsRatio(3.47)         -> 0.68593837802123...
double DFromCorrelation(double r);
double DFromOddsRatio(double oddsRatio);

// The d the picture draws for an input: the value itself or its conversion.
double PictureD(const PictureInput& input);

// The formula of a conversion in words for the figure, e.g.
// "d = 2r/√(1 − r²)"; empty for a d taken as it is.
std::string ConversionFormula(PictureSource source);

// The finished picture of one input: its numbers, the sentence under it and
// the benchmark words. No picture (nullopt) when the input does not give a
// finite d; WhyNoPicture then says why in one sentence.
struct EffectPicture {
    PictureInput input;
    NormalCurveNumbers numbers;
    std::string sentence;   // also the figure's text alternative
    std::string benchmark;  // benchmark words with their source and a caution
    std::string caution;    // what the picture cannot show (φ has no sign), or empty
};

std::optional<EffectPicture> MakeEffectPicture(const PictureInput& input);
std::string WhyNoPicture(const PictureInput& input);

// The sentence under the picture; the words follow the sign of d, so a
// negative d reads "below" and "lower" with the mirrored shares. Empty for a
// NaN d.
//   PictureSentence(0.5) -> "d = 0.50: 69 % of group 2 lies above the mean of
//     group 1; the groups overlap by 80 %; a randomly chosen member of group 2
//     scores higher than one of group 1 with probability 0.64."
std::string PictureSentence(double d, const std::string& reference = "group 1",
                            const std::string& compared = "group 2");

// Benchmark words, never bare: the labels of Cohen (1988) for d, φ and r, f
// and η², and of Chen, Cohen & Chen (2010) for the odds ratio, named with
// their source and followed by the caution that benchmarks of the reader's
// field are better (f and η² serve calculators that draw no picture). The value is judged as shown, to two
// decimals, and by its magnitude (an odds ratio below 1 by its reciprocal);
// a NaN or infinite value gives an empty text.
//   BenchmarkWords(BenchmarkScale::CohenD, 0.5) -> "By Cohen's (1988)
//     benchmarks for d (0.2 small, 0.5 medium, 0.8 large) this is a medium
//     effect; benchmarks from studies in your own field are a better guide."
enum class BenchmarkScale { CohenD, CohenR, ChenOddsRatio, CohenF, CohenEtaSquared };
std::string BenchmarkWords(BenchmarkScale scale, double value);
// The scale of a picture's value: d for a d and for cles_u (converted), r for
// φ and r, Chen, Cohen & Chen for the odds ratio.
std::string BenchmarkWords(PictureSource source, double value);

// The curves in data units (x in standard deviations, y the normal density),
// for any painter to map onto its own area. Each curve spans its mean ± 3.5
// on a 0.05 grid through the mean, so its peak is a vertex; the axis spans
// min(0, d) − 3.5 to max(0, d) + 3.5. The shared area is min of the two
// densities, closed along the baseline (empty when the curves do not meet).
struct PicturePoint {
    double x;
    double y;
};

struct PictureGeometry {
    double xMin;
    double xMax;
    double yMax;                       // the peak density 1/√(2π)
    std::vector<PicturePoint> group1;  // N(0, 1)
    std::vector<PicturePoint> group2;  // N(d, 1)
    std::vector<PicturePoint> shared;  // closed polygon
};

PictureGeometry PictureCurves(double d);
// The axis ticks and the curve labels' places: picture_layout.h.

// Short texts shared by every front end that draws the picture: a value to
// two decimals with a true minus sign ("−0.50"), a share as a whole percent
// ("80 %", "more than 99 %", "less than 1 %"), and a probability to two
// decimals ("0.64", "more than 0.99"). The label and tooltip of each number.
std::string FixedText(double value, int decimals);
std::string PercentText(double share);
std::string ProbabilityText(double p);

struct PictureLabel {
    std::string text;     // e.g. "U3 = 0.69"
    std::string tooltip;  // its formula, meaning and reference
};
std::vector<PictureLabel> PictureLabels(const EffectPicture& picture);

// One line naming where d came from, e.g. "d = 0.63, converted from r = 0.30
// by d = 2r/√(1 − r²)" or "d = 0.50 (d_pooled)".
std::string ConversionLine(const EffectPicture& picture);

// The figure's colours, shared by every painter: blue and vermillion stay
// apart in the common colour-vision deficiencies, and the curves differ by
// dash and label as well; the shared area is hatched grey with an outline.
inline constexpr const char* kReferenceColour = "#0072B2";
inline constexpr const char* kComparedColour = "#D55E00";
inline constexpr const char* kSharedFill = "#D9D9D9";
inline constexpr const char* kSharedHatch = "#404040";

// The figure as a standalone SVG document, 8.5 cm wide for a manuscript
// column: the two curves on one axis in standard-deviation units, the shared
// area filled and hatched with an outline (so it does not rest on hue), both
// means marked, the four numbers (their formulas as tooltips), the conversion
// used, the caution if any, and the sentence, which is also the figure's title/description for
// screen readers. Text stays text in generic font families.
std::string EffectPictureSvg(const EffectPicture& picture);

}  // namespace quillmark
