// SPDX-License-Identifier: GPL-3.0-or-later
#include "picture/forest_plot.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <sstream>
#include <utility>

#include "numtext/double_text.h"
#include "picture/effect_picture.h"
#include "picture/svg_writer.h"

namespace quillmark {
namespace {

// Millimetres: the user unit is the figure's millimetre.
constexpr double kWidth = 170.0;
// 2.6 mm is 2.6 / 25.4 × 72, about 7.4 pt.
constexpr double kFont = 2.6;  // the effect picture's 7.4 pt
// The step from one text baseline to the next; y grows by it after each printed line.
constexpr double kRow = 4.2;
// A generous average advance of the generic sans-serif faces, so a label
// that is cut to its column never reaches the next one.
constexpr double kCharWidth = 0.62 * kFont;
constexpr double kLabelLeft = 2.0;
constexpr double kPlotLeft = 62.0;
constexpr double kNarrowestPlot = 30.0;
constexpr double kBold = 1.1;  // bold text is wider by about this factor
constexpr double kWeightRight = 168.0;
// Rounded down so that a full column still fits: (62 − 3 − 2) / 1.612 = 35.4 gives 35 characters
// for a label, and (170 − 4) / 1.612 = 102.98 gives 102 for a sentence line.
constexpr std::size_t kLabelColumns = static_cast<std::size_t>((kPlotLeft - 3.0 - kLabelLeft) / kCharWidth);
constexpr std::size_t kSentenceColumns = static_cast<std::size_t>((kWidth - 2 * kLabelLeft) / kCharWidth);
// Side lengths of the weight squares. The smallest is a quarter of the largest, so a study with
// less than 1/16 of the top weight is drawn at the minimum and its area no longer follows its
// weight.
constexpr double kMaxSquare = 3.2;
constexpr double kMinSquare = 0.8;
constexpr const char* kInk = "#000000";
constexpr const char* kGrey = "#595959";
constexpr const char* kDiamondFill = "#0072B2";  // blue, dark enough to print as a grey

// Counts the bytes that do not continue a UTF-8 sequence, so "τ²" is 2 although it takes 4 bytes.
// A combining mark counts as a character of its own.
std::size_t CodePoints(const std::string& s) {
    return static_cast<std::size_t>(std::count_if(s.begin(), s.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

// The text cut to `columns` code points with an ellipsis, never inside a
// UTF-8 sequence.
std::string Cut(const std::string& text, std::size_t columns) {
    if (CodePoints(text) <= columns) return text;
    std::size_t kept = 0, end = 0;
    while (end < text.size() && kept < columns - 1) {
        // Steps over the lead byte, then over its continuation bytes, so end rests on a character
        // boundary each time kept grows.
        ++end;
        while (end < text.size() && (text[end] & 0xC0) == 0x80) ++end;
        ++kept;
    }
    return text.substr(0, end) + "\u2026";
}

// Fills each line greedily. Runs of white space become one space, a word longer than the line gets
// a line to itself uncut, and an empty text gives no lines.
std::vector<std::string> WrapWords(const std::string& text, std::size_t columns) {
    std::vector<std::string> lines;
    std::istringstream words(text);
    std::string word, line;
    while (words >> word) {
        if (!line.empty() && CodePoints(line) + 1 + CodePoints(word) > columns) {
            lines.push_back(line);
            line.clear();
        }
        line += (line.empty() ? "" : " ") + word;
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

// An estimate in millimetres from the character count alone, as no font is measured here. Column
// widths and tick spacing rest on it.
double TextWidth(const std::string& text, bool bold = false) {
    return static_cast<double>(CodePoints(text)) * kCharWidth * (bold ? kBold : 1.0);
}

// Maps analysis-scale values to millimetres across the plot. X needs from < to and plotRight
// already set. It does not clamp, so a caller with a value past the ends must cut it first.
struct Axis {
    double from, to;  // analysis scale
    bool ratio;
    double plotRight = 0, numbersLeft = 0;  // the plot gives way to wide numbers
    double X(double value) const { return kPlotLeft + (value - from) / (to - from) * (plotRight - kPlotLeft); }
    bool Inside(double value) const { return value >= from && value <= to; }
};

// Values stay on the analysis scale until they are printed: with ratio set, 0.6931 is shown as
// 2.00, otherwise as 0.69.
std::string Shown(double value, bool ratio) { return FixedText(ratio ? std::exp(value) : value, 2); }

std::string BoundsText(double lower, double upper, bool ratio) {
    std::string text = "[";
    text += Shown(lower, ratio);
    text += ", ";
    text += Shown(upper, ratio);
    text += ']';
    return text;
}

std::string IntervalText(double estimate, double lower, double upper, bool ratio) {
    return Shown(estimate, ratio) + " [" + Shown(lower, ratio) + ", " + Shown(upper, ratio) + "]";
}

// The axis spans every drawn interval unless one study's is so wide that the
// rest would shrink to a point: then it spans the estimates and the pooled
// intervals with room either side, and the wide intervals are cut.
Axis AxisFor(const ForestPlotData& data, const std::vector<const ForestStudyRow*>& rows) {
    // Two ranges are gathered: the core holds what must stay visible, the full range also the
    // study bounds. Both start at 0, which is how the line of no effect gets onto every axis.
    double coreLo = 0.0, coreHi = 0.0;  // the line of no effect is always shown
    double fullLo = coreLo, fullHi = coreHi;
    auto core = [&](double v) {
        // A NaN prediction bound means there is none, and an infinite bound would leave the axis
        // without a finite length, so neither may count.
        if (!std::isfinite(v)) return;
        coreLo = std::min(coreLo, v);
        coreHi = std::max(coreHi, v);
    };
    auto full = [&](double v) {
        if (!std::isfinite(v)) return;
        fullLo = std::min(fullLo, v);
        fullHi = std::max(fullHi, v);
    };
    auto summary = [&](const ForestSummary& s) {
        for (double v : {s.estimate, s.lower, s.upper, s.predictionLower, s.predictionUpper}) {
            core(v);
            full(v);
        }
    };
    summary(data.overall);
    for (const ForestBlock& b : data.blocks)
        if (b.summary) summary(*b.summary);
    for (const ForestStudyRow* r : rows) {
        // Only the estimate enters the core. The bounds go to the full range alone, so one very
        // wide study cannot force the scale on the others.
        core(r->estimate);
        full(r->lower);
        full(r->upper);
    }
    double lo = fullLo, hi = fullHi;
    const double coreSpan = std::max(coreHi - coreLo, 1e-6);
    // With a core of −0.2 to 0.8 and a full range of −6 to 0.9, the span 6.9 exceeds 4 × 1.0, so
    // the axis becomes −1.2 to 0.9. The max and min keep a side that was not wide from being
    // stretched past its data.
    if (fullHi - fullLo > 4 * coreSpan) {
        lo = std::max(fullLo, coreLo - coreSpan);
        hi = std::min(fullHi, coreHi + coreSpan);
    }
    // When everything sits at 0 the span would be zero and X would divide by it; −0.5 to 0.5 is
    // used instead.
    if (hi - lo < 1e-6) {
        lo -= 0.5;
        hi += 0.5;
    }
    // A margin of 4 % at both ends: −1.2 to 0.9 becomes −1.284 to 0.984.
    const double pad = 0.04 * (hi - lo);
    // plotRight and numbersLeft are still 0 here, so X must not be used until both are set at the
    // end of this function.
    Axis axis{lo - pad, hi + pad, data.ratio};
    // The numbers column is as wide as its widest text (bold for the
    // diamonds), right of the plot and left of the weights.
    double widest = TextWidth("Estimate [95 % CI]", true);
    auto widen = [&](const ForestSummary& s) {
        widest = std::max(widest, TextWidth(IntervalText(s.estimate, s.lower, s.upper, data.ratio), true));
        widest = std::max(widest, TextWidth(BoundsText(s.predictionLower, s.predictionUpper, data.ratio)));
    };
    widen(data.overall);
    for (const ForestBlock& b : data.blocks)
        if (b.summary) widen(*b.summary);
    for (const ForestStudyRow* r : rows)
        widest = std::max(widest, TextWidth(IntervalText(r->estimate, r->lower, r->upper, data.ratio)));
    // Worked from the right edge: weights, a 3 mm gap, then the numbers. If the heading is the
    // widest text, the column starts at 168 − 14.2 − 3 − 31.9 = 118.9 and the plot ends at 114.9.
    // The other term of the max keeps the plot at least 30 mm wide however long the numbers are.
    axis.numbersLeft =
        std::max(kPlotLeft + kNarrowestPlot + 4.0, kWeightRight - TextWidth("100.00 %", true) - 3.0 - widest);
    axis.plotRight = axis.numbersLeft - 4.0;
    return axis;
}

struct Tick {
    double value;  // analysis scale
    std::string label;
};

std::vector<Tick> LinearTicks(const Axis& a) {
    const double rough = (a.to - a.from) / 6.0;
    const double magnitude = std::pow(10.0, std::floor(std::log10(rough)));
    double step = magnitude;
    for (double m : {1.0, 2.0, 5.0, 10.0})
        if (m * magnitude >= rough) {
            step = m * magnitude;
            break;
        }
    // As many decimals as the step needs: 0.5 gives 1, 0.02 gives 2, 10 gives 0. The small term
    // keeps a logarithm that lands just under a whole number, as may happen for 0.01, from adding
    // a decimal.
    const int decimals = std::max(0, static_cast<int>(-std::floor(std::log10(step) + 1e-9)));
    std::vector<Tick> ticks;
    // Each tick is a whole multiple of the step rather than a running sum, so rounding errors do
    // not build up along the axis.
    for (double n = std::ceil(a.from / step); n * step <= a.to; n += 1) {
        const double value = n * step;
        // The ceil of a small negative number is −0.0; replacing it keeps a minus sign away from
        // the zero label.
        ticks.push_back({value, FixedText(value == 0 ? 0.0 : value, decimals)});
    }
    return ticks;
}

// Ratios at 1, 2, 5 times a power of ten, more finely where the axis is short.
std::vector<Tick> RatioTicks(const Axis& a) {
    // The second, finer list is tried only when the first gives fewer than three ticks. An axis
    // from −0.5 to 0.5 covers ratios 0.61 to 1.65: the first list finds only 1, the second finds
    // 0.7, 1 and 1.5.
    for (const std::vector<double>& mantissas :
         {std::vector<double>{1, 2, 5}, std::vector<double>{1, 1.5, 2, 3, 5, 7}}) {
        std::vector<Tick> ticks;
        // The powers reach past both ends of the axis and Inside drops the surplus. Powers and
        // mantissas both rise, so the ticks come out in ascending order, which Thinned relies on.
        for (int power = static_cast<int>(std::floor(a.from / std::log(10.0))) - 1;
             power <= static_cast<int>(std::ceil(a.to / std::log(10.0))); ++power) {
            for (double m : mantissas) {
                // Dividing by an exact power of ten gives the double nearest the decimal: 3 / 10
                // is 0.3, while 3 × 0.1 is 0.30000000000000004 and would spoil the label.
                const double ratio = power >= 0 ? m * std::pow(10.0, power) : m / std::pow(10.0, -power);
                const double value = std::log(ratio);
                if (a.Inside(value)) ticks.push_back({value, ShortestDoubleText(ratio)});
            }
        }
        if (ticks.size() >= 3 || mantissas.size() > 3) return ticks;
    }
    return {};
}

// Ticks whose labels would touch the one before are left out.
std::vector<Tick> Thinned(const Axis& a, const std::vector<Tick>& ticks) {
    // Goes from left to right and compares with the last tick kept, not the last one seen. Labels
    // are centred, so two of three characters need 4.8 mm plus the 1.5 mm gap between their ticks.
    std::vector<Tick> kept;
    for (const Tick& t : ticks)
        if (kept.empty() ||
            a.X(t.value) - a.X(kept.back().value) >= (TextWidth(t.label) + TextWidth(kept.back().label)) / 2 + 1.5)
            kept.push_back(t);
    return kept;
}

// The y given is the text's baseline, and the extra attributes follow the position.
void Text(SvgWriter& svg, double x, double y, const std::string& text, SvgWriter::Attributes more = {}) {
    SvgWriter::Attributes attributes{{"x", SvgNumber(x)}, {"y", SvgNumber(y)}};
    attributes.insert(attributes.end(), more.begin(), more.end());
    svg.Element("text", attributes, text);
}

// An interval line cut to the axis, with an arrowhead where it was cut.
void IntervalLine(SvgWriter& svg, const Axis& a, double lower, double upper, double y, const char* cls,
                  const char* colour, double width) {
    // Only the drawn line is cut; the uncut bounds decide below whether an arrowhead is due. The
    // interval must overlap the axis, as it does when it contains an estimate that AxisFor has
    // placed on it.
    const double lo = std::max(lower, a.from), hi = std::min(upper, a.to);
    svg.Empty("line", {{"class", cls},
                       {"x1", SvgNumber(a.X(lo))},
                       {"y1", SvgNumber(y)},
                       {"x2", SvgNumber(a.X(hi))},
                       {"y2", SvgNumber(y)},
                       {"stroke", colour},
                       {"stroke-width", SvgNumber(width)}});
    // The tip lies on the axis end and the base 1 mm inside it, so the arrowhead does not leave
    // the plot. The direction is −1 for left and 1 for right.
    auto arrow = [&](double x, double direction) {
        std::string path;
        for (const auto& [px, py] : {std::pair{x, y}, {x - direction, y - 0.6}, {x - direction, y + 0.6}}) {
            path += path.empty() ? "M" : " L";
            path += SvgNumber(px);
            path += ' ';
            path += SvgNumber(py);
        }
        path += " Z";
        svg.Empty("path", {{"class", "cut"}, {"d", path}, {"fill", colour}});
    };
    if (lower < a.from) arrow(a.X(a.from), -1);
    if (upper > a.to) arrow(a.X(a.to), 1);
}

}  // namespace

std::string ApaPText(double p) {
    // An undefined p gives no text at all.
    if (std::isnan(p)) return "";
    if (p < 0.001) return "p < .001";
    std::string text = FixedDoubleText(p, 3);
    // The zero goes only when the text starts with "0.", so 0.0394 reads "p = .039" while a p that
    // rounds to 1 keeps its leading digit.
    if (text.starts_with("0.")) text.erase(0, 1);
    return "p = " + text;
}

std::string ForestHeterogeneityText(const ForestSummary& s) {
    std::string text;
    if (!std::isnan(s.tau2)) text += "\u03c4\u00b2 = " + FixedText(s.tau2, 2) + ", ";
    text += "I\u00b2 = " + FixedText(s.I2, 2) + " %, Q(" + FixedText(s.Qdf, 0) + ") = " + FixedText(s.Q, 2) + ", " +
            ApaPText(s.Qp);
    return text;
}

std::string ForestPlotSentence(const ForestPlotData& data) {
    const ForestSummary& s = data.overall;
    std::string text = "Forest plot of " + std::to_string(s.k) + (s.k == 1 ? " study" : " studies") +
                       ". Pooled estimate (" + data.modelWords + "): " + Shown(s.estimate, data.ratio) + " [95 % CI " +
                       Shown(s.lower, data.ratio) + ", " + Shown(s.upper, data.ratio) + "]";
    // The semicolon belongs to τ², so without it the text runs straight on to ", I²".
    if (!std::isnan(s.tau2)) text += "; \u03c4\u00b2 = " + FixedText(s.tau2, 2);
    text += ", I\u00b2 = " + FixedText(s.I2, 2) + " %.";
    if (data.ratio) text += " Ratios on a log scale.";
    return text;
}

std::string ForestPlotSvg(const ForestPlotData& data) {
    // The study rows drawn: the first kForestMaxRows with finite numbers.
    std::vector<const ForestStudyRow*> drawn;
    // Counts the finite rows beyond the limit too; its excess over drawn gives the number in the
    // note. Rows that are not finite enter neither count. The pointers in drawn refer into data,
    // whose blocks must not change while they are used.
    int studyRows = 0;
    for (const ForestBlock& b : data.blocks)
        for (const ForestStudyRow& r : b.rows) {
            if (!std::isfinite(r.estimate) || !std::isfinite(r.lower) || !std::isfinite(r.upper)) continue;
            ++studyRows;
            if (static_cast<int>(drawn.size()) < kForestMaxRows) drawn.push_back(&r);
        }
    const Axis axis = AxisFor(data, drawn);
    // Squares are scaled to the heaviest study drawn, not to 100 %, so the largest is full size
    // however many studies share the weight.
    double maxWeight = 0;
    for (const ForestStudyRow* r : drawn)
        if (std::isfinite(r->weightPercent)) maxWeight = std::max(maxWeight, r->weightPercent);

    // A single block without a title is a plain plot: its rows are not indented and its own
    // summary is not drawn, leaving just the overall one.
    const bool subgroups = data.blocks.size() > 1 || (data.blocks.size() == 1 && !data.blocks[0].title.empty());
    const std::string sentence = ForestPlotSentence(data);
    const std::vector<std::string> sentenceLines = WrapWords(sentence, kSentenceColumns);

    // The body is written first because the figure's height is known only once the last line is
    // placed; the opening tag that needs it is made at the end.
    SvgWriter body;
    double y = 6.0;
    Text(body, kLabelLeft, y, "Study", {{"font-weight", "bold"}});
    Text(body, axis.numbersLeft, y, "Estimate [95 % CI]", {{"font-weight", "bold"}});
    Text(body, kWeightRight, y, "Weight", {{"font-weight", "bold"}, {"text-anchor", "end"}});
    body.NewLine();
    const double ruleY = y + 1.4;
    body.Empty("line", {{"x1", SvgNumber(kLabelLeft)},
                        {"y1", SvgNumber(ruleY)},
                        {"x2", SvgNumber(kWeightRight)},
                        {"y2", SvgNumber(ruleY)},
                        {"stroke", kInk},
                        {"stroke-width", "0.200"}});
    body.NewLine();
    y = ruleY + kRow;

    // Draws at the current y and moves it on by two rows, or three with a prediction interval, so
    // the next caller can carry on from y.
    auto drawSummary = [&](const ForestSummary& s, bool overall) {
        body.Open("g", {{"class", overall ? "summary overall" : "summary subgroup"}});
        // Bold characters are wider, so the column holds 35 / 1.1, rounded down to 31. The count
        // of studies is part of the text that is cut.
        const std::string label = Cut(s.label + " (k = " + std::to_string(s.k) + ")",
                                      static_cast<std::size_t>(static_cast<double>(kLabelColumns) / kBold));
        Text(body, kLabelLeft, y, label, {{"font-weight", "bold"}});
        // Raises the symbols about half a digit's height above the baseline, so that they line up
        // with the middle of the text.
        const double mid = y - 0.35 * kFont;
        // Finite bounds already lie on the axis because AxisFor puts them in the core; the clamp
        // matters for infinite ones. Unlike an interval line, a cut diamond gets no arrowhead.
        const double lo = axis.X(std::max(s.lower, axis.from)), hi = axis.X(std::min(s.upper, axis.to));
        const double centre = axis.X(s.estimate);
        body.Empty("polygon", {{"class", "diamond"},
                               {"points", SvgNumber(lo) + "," + SvgNumber(mid) + " " + SvgNumber(centre) + "," +
                                              SvgNumber(mid - 1.4) + " " + SvgNumber(hi) + "," + SvgNumber(mid) + " " +
                                              SvgNumber(centre) + "," + SvgNumber(mid + 1.4)},
                               {"fill", kDiamondFill},
                               {"stroke", kInk},
                               {"stroke-width", "0.200"}});
        Text(body, axis.numbersLeft, y, IntervalText(s.estimate, s.lower, s.upper, axis.ratio),
             {{"font-weight", "bold"}});
        Text(body, kWeightRight, y, "100.00 %", {{"text-anchor", "end"}, {"font-weight", "bold"}});
        body.Close();
        body.NewLine();
        y += kRow;
        if (std::isfinite(s.predictionLower) && std::isfinite(s.predictionUpper) && !std::isnan(s.tau2)) {
            body.Open("g", {{"class", "prediction"}});
            Text(body, kLabelLeft + 2.0, y, "Prediction interval", {{"fill", kGrey}});
            IntervalLine(body, axis, s.predictionLower, s.predictionUpper, y - 0.35 * kFont, "prediction-line", kGrey,
                         0.5);
            Text(body, axis.numbersLeft, y, BoundsText(s.predictionLower, s.predictionUpper, axis.ratio),
                 {{"fill", kGrey}});
            body.Close();
            body.NewLine();
            y += kRow;
        }
        Text(body, kLabelLeft + 2.0, y, "Heterogeneity: " + ForestHeterogeneityText(s),
             {{"class", "heterogeneity"}, {"fill", kGrey}});
        body.NewLine();
        y += kRow;
    };

    int shown = 0;
    for (const ForestBlock& b : data.blocks) {
        // Once the limit is reached the later blocks are skipped whole, with their titles and
        // diamonds. The block in which it is reached still gets its diamond.
        if (shown >= kForestMaxRows) break;
        if (!b.title.empty()) {
            Text(body, kLabelLeft, y, Cut(b.title, kSentenceColumns),
                 {{"class", "subgroup-title"}, {"font-weight", "bold"}});
            body.NewLine();
            y += kRow;
        }
        for (const ForestStudyRow& r : b.rows) {
            if (shown >= kForestMaxRows) break;
            // Looks the row up by its address, so exactly the rows that shaped the axis and the
            // top weight are drawn, and a row that is not finite is passed over without counting.
            if (std::find(drawn.begin(), drawn.end(), &r) == drawn.end()) continue;
            ++shown;
            const double mid = y - 0.35 * kFont;
            body.Open("g", {{"class", "study"}});
            // An indent of 2 mm costs two columns of about 1.6 mm each, so an indented label still
            // ends before the plot.
            Text(body, kLabelLeft + (subgroups ? 2.0 : 0.0), y, Cut(r.label, kLabelColumns - (subgroups ? 2 : 0)));
            IntervalLine(body, axis, r.lower, r.upper, mid, "ci", kInk, 0.25);
            if (axis.Inside(r.estimate)) {
                // The square root makes the area, not the side, follow the weight: with a top
                // weight of 40, a weight of 10 gives a share of 0.25 and a side of 1.6 mm. A
                // missing weight or a top weight of zero gives the smallest square.
                const double share = maxWeight > 0 && std::isfinite(r.weightPercent) ? r.weightPercent / maxWeight : 0;
                const double side = std::max(kMinSquare, kMaxSquare * std::sqrt(share));
                body.Empty("rect", {{"class", "square"},
                                    {"x", SvgNumber(axis.X(r.estimate) - side / 2)},
                                    {"y", SvgNumber(mid - side / 2)},
                                    {"width", SvgNumber(side)},
                                    {"height", SvgNumber(side)},
                                    {"fill", kInk}});
            }
            Text(body, axis.numbersLeft, y, IntervalText(r.estimate, r.lower, r.upper, axis.ratio));
            Text(body, kWeightRight, y,
                 std::isfinite(r.weightPercent) ? FixedText(r.weightPercent, 2) + " %" : std::string(),
                 {{"text-anchor", "end"}});
            body.Close();
            body.NewLine();
            y += kRow;
        }
        if (b.summary && subgroups) drawSummary(*b.summary, false);
    }
    if (studyRows > static_cast<int>(drawn.size())) {
        Text(body, kLabelLeft, y,
             "The first " + std::to_string(drawn.size()) + " of " + std::to_string(studyRows) + " studies are drawn; " +
                 std::to_string(studyRows - static_cast<int>(drawn.size())) +
                 " are left out of the figure but not of the analysis.",
             {{"class", "note"}, {"fill", kGrey}});
        body.NewLine();
        y += kRow;
    }
    y += 0.6;
    drawSummary(data.overall, true);
    if (!std::isnan(data.QbetweenDf)) {
        Text(body, kLabelLeft, y,
             "Test of subgroup differences: Q(" + FixedText(data.QbetweenDf, 0) + ") = " + FixedText(data.Qbetween, 2) +
                 ", " + ApaPText(data.QbetweenP),
             {{"class", "subgroup-test"}});
        body.NewLine();
        y += kRow;
    }

    // The line of no effect, and the axis below everything.
    const double axisY = y - kRow + 2.2;
    // This serves both scales, since the logarithm of a ratio of 1 is 0.
    const double nullValue = 0.0;
    if (axis.Inside(nullValue)) {
        body.Empty("line", {{"class", "no-effect"},
                            {"x1", SvgNumber(axis.X(nullValue))},
                            {"y1", SvgNumber(ruleY)},
                            {"x2", SvgNumber(axis.X(nullValue))},
                            {"y2", SvgNumber(axisY)},
                            {"stroke", kGrey},
                            {"stroke-width", "0.250"},
                            {"stroke-dasharray", "0.800 0.600"}});
        body.NewLine();
    }
    body.Open("g", {{"id", "axis"}, {"stroke", kInk}, {"stroke-width", "0.250"}});
    body.Empty("line", {{"x1", SvgNumber(kPlotLeft)},
                        {"y1", SvgNumber(axisY)},
                        {"x2", SvgNumber(axis.plotRight)},
                        {"y2", SvgNumber(axisY)}});
    body.NewLine();
    for (const Tick& t : Thinned(axis, axis.ratio ? RatioTicks(axis) : LinearTicks(axis))) {
        // data-value stays on the analysis scale, so a tick labelled 2 on a ratio axis carries
        // about 0.693.
        body.Open("g", {{"class", "tick"}, {"data-value", ShortestDoubleText(t.value)}});
        body.Empty("line", {{"x1", SvgNumber(axis.X(t.value))},
                            {"y1", SvgNumber(axisY)},
                            {"x2", SvgNumber(axis.X(t.value))},
                            {"y2", SvgNumber(axisY + 1.0)}});
        // Text inherits the stroke of the axis group; without "none" the digits would be outlined
        // and look bold.
        Text(body, axis.X(t.value), axisY + 3.6, t.label, {{"stroke", "none"}, {"text-anchor", "middle"}});
        body.Close();
        body.NewLine();
    }
    body.Close();
    body.NewLine();
    Text(body, (kPlotLeft + axis.plotRight) / 2, axisY + 7.2, data.axisTitle,
         {{"class", "axis-title"}, {"text-anchor", "middle"}, {"fill", kGrey}});
    body.NewLine();
    // Clears the tick labels at 3.6 mm and the axis title at 7.2 mm below the axis.
    y = axisY + 12.0;
    body.Open("g", {{"id", "sentence"}, {"font-style", "italic"}});
    for (const std::string& line : sentenceLines) {
        Text(body, kLabelLeft, y, line);
        y += kRow;
    }
    body.Close();
    body.NewLine();
    // y has moved one row past the last sentence line, and that row is the bottom margin.
    const double height = y;

    SvgWriter svg;
    svg.OpenFigure(kWidth, height, kFont, "forest");
    svg.NewLine();
    svg.Element("title", {{"id", "forest-title"}}, "Forest plot");
    svg.NewLine();
    // The description takes the sentence unwrapped; the lines under the figure are the same text
    // broken to fit the width.
    svg.Element("desc", {{"id", "forest-desc"}}, sentence);
    svg.NewLine();
    // Painted first, as SVG draws in document order; placed after the body it would cover the
    // figure.
    svg.Empty("rect", {{"width", "100%"}, {"height", "100%"}, {"fill", "#ffffff"}});
    svg.NewLine();
    // The root element opened by OpenFigure stays open around both parts, so its end tag is added
    // by hand here.
    return svg.Text() + body.Text() + "</svg>\n";
}

}  // namespace quillmark
