// SPDX-License-Identifier: GPL-3.0-or-later
#include "picture/effect_picture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <limits>
#include <regex>
#include <string>
#include <utility>
#include <vector>

namespace quillmark {
namespace {

// Checks how an effect size becomes a picture: its conversion to d, the numbers and sentences
// derived from d, the benchmark wording and the finished SVG. The numeric tests compare against
// golden tables from an included file, the wording tests against exact strings. The SVG test reads
// the drawing back with regular expressions, recovering the scale from the axis ticks so that
// curve positions can be compared with d. It then passes the file to two command-line tools where
// these are installed.
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// One row of expected values for DescribeD, with d as its input. The golden tables included below
// are built from this struct and the next, so both must be declared before the include.
struct PictureGolden {
    double d, u3, overlap, superiority, nnt;
};
struct ConversionGolden {
    double from, d;
};
#include "golden/effect_picture.inc"

// Relative agreement, exact for zero and for infinities.
void ExpectClose(double actual, double expected, const char* name) {
    // Zero would make the relative tolerance zero, and infinity minus infinity is NaN, which fails
    // the comparison below even when both sides agree. These two cases therefore need plain
    // equality.
    if (std::isinf(expected) || expected == 0.0) {
        EXPECT_EQ(actual, expected) << name;
    } else {
        EXPECT_LE(std::abs(actual - expected), 1e-12 * std::abs(expected)) << name << ": " << actual;
    }
}

TEST(EffectPictureTest, NumbersAgreeWithR) {
    for (const PictureGolden& g : kPictureGolden) {
        SCOPED_TRACE(g.d);
        const NormalCurveNumbers n = DescribeD(g.d);
        ExpectClose(n.u3, g.u3, "U3");
        ExpectClose(n.overlap, g.overlap, "overlap");
        ExpectClose(n.superiority, g.superiority, "superiority");
        ExpectClose(n.nntKraemer, g.nnt, "NNT");
    }
}

TEST(EffectPictureTest, ConversionsAgreeWithEffectsize) {
    for (const ConversionGolden& g : kFromR) {
        ExpectClose(DFromCorrelation(g.from), g.d, "r_to_d");
        // Phi has no table of its own: it must convert exactly as r does, so the r rows serve for
        // both, here by way of PictureD and its choice of source.
        ExpectClose(PictureD({PictureSource::Phi, g.from, "phi"}), g.d, "phi");
    }
    for (const ConversionGolden& g : kFromOddsRatio) ExpectClose(DFromOddsRatio(g.from), g.d, "oddsratio_to_d");
    // The expected conversion is d = √2·Φ⁻¹(p), so a probability of 0.5 corresponds to d = 0.
    for (const ConversionGolden& g : kFromCommonLanguage) {
        ExpectClose(DFromCommonLanguage(g.from), g.d, "sqrt(2) qnorm");
    }
}

TEST(EffectPictureTest, InputsWithoutAFiniteDGiveNoPictureButAReason) {
    struct Case {
        PictureSource source;
        double value;
        double d;
        const char* why;
    };
    // The rows separate two kinds of refusal. A value on the edge of its range, such as r = 1 or
    // OR = 0, converts to an infinite d, and the reason quotes the formula. A value beyond the
    // edge, such as r = 1.5, gives NaN and is called out of range. A CohenD value needs no
    // conversion, so its reasons speak only of being infinite or empty.
    const Case cases[] = {
        {PictureSource::CorrelationR, 1.0, kInf, "No picture: r = 1 converts to an infinite d (d = 2r/√(1 − r²))."},
        {PictureSource::Phi, -1.0, -kInf, "No picture: phi = -1 converts to an infinite d (d = 2φ/√(1 − φ²))."},
        {PictureSource::CorrelationR, 1.5, kNaN, "No picture: r = 1.5 lies outside the range it can take."},
        {PictureSource::OddsRatio, 0.0, -kInf, "No picture: OR = 0 converts to an infinite d (d = ln(OR)·√3/π)."},
        {PictureSource::OddsRatio, -2.0, kNaN, "No picture: OR = -2 lies outside the range it can take."},
        {PictureSource::MannWhitneyCles, 1.0, kInf,
         "No picture: cles_u = 1 converts to an infinite d (d = √2·Φ⁻¹(cles_u))."},
        {PictureSource::MannWhitneyCles, 1.25, kNaN, "No picture: cles_u = 1.25 lies outside the range it can take."},
        {PictureSource::CohenD, kInf, kInf, "No picture: d_rm is not finite."},
        {PictureSource::CohenD, kNaN, kNaN, "No picture: d_rm is empty for these values."},
    };
    for (const Case& c : cases) {
        // The name is quoted in the reason text, so it has to match the one spelled out in the
        // expected string of the row.
        const char* name = c.source == PictureSource::Phi            ? "phi"
                           : c.source == PictureSource::CohenD       ? "d_rm"
                           : c.source == PictureSource::OddsRatio    ? "OR"
                           : c.source == PictureSource::CorrelationR ? "r"
                                                                     : "cles_u";
        const PictureInput input{c.source, c.value, name};
        SCOPED_TRACE(c.why);
        const double d = PictureD(input);
        // NaN is unequal to itself, so an expected NaN must be tested with isnan; infinities
        // compare normally, sign included.
        EXPECT_TRUE(std::isnan(c.d) ? std::isnan(d) : d == c.d) << d;
        EXPECT_FALSE(MakeEffectPicture(input).has_value());
        EXPECT_EQ(WhyNoPicture(input), c.why);
    }
}

TEST(EffectPictureTest, SentenceFollowsTheSignAndNeverRoundsToCertainty) {
    struct Case {
        double d;
        const char* sentence;
    };
    // For d = 0.5 the figures are Φ(0.5) = 0.69, 2Φ(−0.25) = 0.80 and Φ(0.5/√2) = 0.64. A negative
    // d keeps these figures and swaps the words to below and lower. At −0.004 the overlap is about
    // 99.8 %, which would round to 100, so the text says more than 99 %; only an exact zero may
    // say 100 %.
    const Case cases[] = {
        {0.5,
         "d = 0.50: 69 % of group 2 lies above the mean of group 1; the groups overlap by 80 %; a randomly chosen "
         "member of group 2 scores higher than one of group 1 with probability 0.64."},
        {-0.5,
         "d = −0.50: 69 % of group 2 lies below the mean of group 1; the groups overlap by 80 %; a randomly chosen "
         "member of group 2 scores lower than one of group 1 with probability 0.64."},
        // A d that shows as 0.00 has no sign to follow.
        {-0.004,
         "d = 0.00: 50 % of group 2 lies above the mean of group 1; the groups overlap by more than 99 %; a "
         "randomly chosen member of group 2 scores higher than one of group 1 with probability 0.50."},
        {0.0,
         "d = 0.00: 50 % of group 2 lies above the mean of group 1; the groups overlap by 100 %; a randomly chosen "
         "member of group 2 scores higher than one of group 1 with probability 0.50."},
        {-8.0,
         "d = −8.00: more than 99 % of group 2 lies below the mean of group 1; the groups overlap by less than 1 %; a "
         "randomly chosen member of group 2 scores lower than one of group 1 with probability more than 0.99."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.d);
        EXPECT_EQ(PictureSentence(c.d), c.sentence);
    }
    // NaN passes through without a fault: the sentence is empty and the numbers stay NaN.
    EXPECT_EQ(PictureSentence(kNaN), "");
    EXPECT_TRUE(std::isnan(DescribeD(kNaN).u3));
}

TEST(EffectPictureTest, BenchmarkWordsNameTheirSource) {
    const std::string caution = "; benchmarks from studies in your own field are a better guide.";
    const std::string cohenD = "By Cohen's (1988) benchmarks for d (0.2 small, 0.5 medium, 0.8 large) this is ";
    const std::string cohenR = "By Cohen's (1988) benchmarks for r and φ (0.1 small, 0.3 medium, 0.5 large) this is ";
    const std::string chen =
        "By the benchmarks of Chen, Cohen & Chen (2010) for the odds ratio (1.68 small, 3.47 medium, 6.71 large, "
        "for a 1 % rate of the event in the comparison group) this is ";
    struct Case {
        PictureSource source;
        double value;
        std::string words;
    };
    // Values are judged by size, whatever their direction. An odds ratio of 0.25 counts like its
    // reciprocal 4, which lies between 3.47 and 6.71 and so is medium. A cles_u of 0.638 is first
    // converted, to d = 0.499, which shows as 0.50 and reaches the medium mark. NaN and infinity
    // get no words at all.
    const Case cases[] = {
        {PictureSource::CohenD, 0.5, cohenD + "a medium effect" + caution},
        // Judged as shown: 0.499 shows as 0.50, and a mirrored d is as large.
        {PictureSource::CohenD, -0.499, cohenD + "a medium effect" + caution},
        {PictureSource::CohenD, 0.19, cohenD + "smaller than a small effect" + caution},
        {PictureSource::CohenD, 2.0, cohenD + "a large effect" + caution},
        {PictureSource::MannWhitneyCles, 0.638, cohenD + "a medium effect" + caution},
        {PictureSource::CorrelationR, -0.3, cohenR + "a medium effect" + caution},
        {PictureSource::Phi, 0.12, cohenR + "a small effect" + caution},
        {PictureSource::OddsRatio, 0.25, chen + "a medium effect" + caution},
        {PictureSource::OddsRatio, 1.5, chen + "smaller than a small effect" + caution},
        {PictureSource::OddsRatio, 7.0, chen + "a large effect" + caution},
        {PictureSource::CohenD, kNaN, ""},
        {PictureSource::CohenD, kInf, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(BenchmarkWords(c.source, c.value), c.words);
    }
    // The scales of the calculators without a picture.
    EXPECT_EQ(
        BenchmarkWords(BenchmarkScale::CohenF, 0.253),
        "By Cohen's (1988) benchmarks for f (0.10 small, 0.25 medium, 0.40 large) this is a medium effect" + caution);
    // 0.157 is past the large mark of 0.14 for η², though on the scale for d it would be smaller
    // than small; the scale has to be chosen along with the value.
    EXPECT_EQ(
        BenchmarkWords(BenchmarkScale::CohenEtaSquared, 0.157),
        "By Cohen's (1988) benchmarks for η² (0.01 small, 0.06 medium, 0.14 large) this is a large effect" + caution);
}

TEST(EffectPictureTest, LabelsKeepTheNntApartFromTheTablesAndNameTheConversion) {
    // ln(3.47) = 1.244, times √3/π gives d = 0.686, shown as 0.69. The labels are computed from
    // the unrounded d: the probability of superiority is 0.686, so the NNT is 1/(2·0.686 − 1) =
    // 2.69.
    const auto picture = MakeEffectPicture({PictureSource::OddsRatio, 3.47, "OR"});
    ASSERT_TRUE(picture.has_value());
    const std::vector<PictureLabel> labels = PictureLabels(*picture);
    // The labels are addressed by position below, so a wrong count must end the test before an
    // index runs past the end.
    ASSERT_EQ(labels.size(), 4u);
    EXPECT_EQ(labels[0].text, "U3 = 0.75");
    EXPECT_EQ(labels[1].text, "Overlap = 0.73");
    EXPECT_EQ(labels[2].text, "Probability of superiority = 0.69");
    EXPECT_EQ(labels[3].text, "NNT from d (Kraemer & Kupfer, 2006) = 2.69");
    // A 2×2 table has an NNT of its own that differs from this one, so the tooltip must say which
    // of the two it is not.
    EXPECT_NE(labels[3].tooltip.find("not the 2×2 table's NNT = 1/|RD|"), std::string::npos);
    EXPECT_EQ(ConversionLine(*picture), "d = 0.69, converted from OR = 3.47 by d = ln(OR)·√3/π");
    // At d = 0 the superiority is 0.5, so the NNT divides by 2·0.5 − 1 = 0 and must print as ∞. A
    // value that already is a d gets its name in the conversion line instead of a formula.
    const auto atZero = MakeEffectPicture({PictureSource::CohenD, 0.0, "d_pooled"});
    EXPECT_EQ(PictureLabels(*atZero)[3].text, "NNT from d (Kraemer & Kupfer, 2006) = ∞");
    EXPECT_EQ(ConversionLine(*atZero), "d = 0.00 (d_pooled)");
}

// --- The SVG figure -------------------------------------------------------

struct ToolRun {
    // The raw result of pclose, which is 0 only when the command exits normally with code 0; it
    // stays −1 when the pipe could not be opened.
    int status;
    std::string output;
};

// Error output is merged into the captured text, so a caller can demand silence from a tool and
// not just a zero status.
ToolRun RunTool(const std::string& command) {
    ToolRun run{-1, ""};
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe) return run;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe)) run.output += buffer;
    run.status = pclose(pipe);
    return run;
}

// The tools of `tools` that are not installed, as "xmllint (libxml2-utils)".
std::string MissingTools(const std::vector<std::pair<std::string, std::string>>& tools) {
    // Each entry starts with a space, so the list can follow directly after the colon of the skip
    // message. An empty string means that all the tools were found.
    std::string missing;
    for (const auto& [tool, package] : tools)
        if (RunTool("command -v " + tool).status != 0) missing += " " + tool + " (" + package + ")";
    return missing;
}

std::string Attribute(const std::string& svg, const std::string& elementId, const std::string& attribute) {
    // The attribute must come after the id within the same tag. The whitespace demanded before its
    // name matters for short names: without it, d would also match the tail of a longer name that
    // ends in d.
    const std::regex pattern("id=\"" + elementId + "\"[^>]*\\s" + attribute + "=\"([^\"]*)\"");
    std::smatch match;
    // A missing element, a missing attribute and an empty value all give the empty string.
    return std::regex_search(svg, match, pattern) ? match[1].str() : "";
}

// The highest vertex of a path "M x y L x y ...": SVG's y grows downwards.
PicturePoint Peak(const std::string& pathData) {
    const std::regex pair("([-0-9.]+) ([-0-9.]+)");
    // Starting at infinity lets the first vertex win. If no pair is found, x stays NaN and the
    // closeness checks on it fail.
    PicturePoint peak{kNaN, kInf};
    for (auto it = std::sregex_iterator(pathData.begin(), pathData.end(), pair); it != std::sregex_iterator(); ++it) {
        const double x = std::stod((*it)[1].str());
        const double y = std::stod((*it)[2].str());
        // The strict comparison keeps the leftmost of equally high vertices when the path runs
        // from left to right.
        if (y < peak.y) peak = {x, y};
    }
    return peak;
}

// Standard-deviation units of a figure x, read off the labelled axis ticks.
struct Axis {
    double x0, sd0, x1, sd1;
    // Linear interpolation through two ticks. With −3 at x = 10 and 3 at x = 70, x = 40 gives −3 +
    // 30/60·6 = 0.
    double ToSd(double x) const { return sd0 + (x - x0) / (x1 - x0) * (sd1 - sd0); }
};

Axis ReadAxis(const std::string& svg) {
    const std::regex tick("<g class=\"tick\"><line x1=\"([-0-9.]+)\"[^>]*/><text[^>]*>([^<]*)</text>");
    std::vector<std::pair<double, double>> ticks;
    for (auto it = std::sregex_iterator(svg.begin(), svg.end(), tick); it != std::sregex_iterator(); ++it) {
        std::string label = (*it)[2].str();
        const std::string minus = "−";
        double sign = 1.0;
        // The labels use the typographic minus, which std::stod cannot parse. It takes several
        // bytes in UTF-8, so it is cut off by its byte length and the sign is applied by hand.
        if (label.starts_with(minus)) {
            sign = -1.0;
            label = label.substr(minus.size());
        }
        ticks.emplace_back(std::stod((*it)[1].str()), sign * std::stod(label));
    }
    // The NaN makes each later conversion NaN, so a figure without a readable axis fails the
    // position checks and the front and back of an empty list are never touched.
    if (ticks.size() < 2) return {0, 0, 1, kNaN};
    // The outermost ticks are used because the rounding of the printed coordinates weighs least
    // over the longest distance.
    return {ticks.front().first, ticks.front().second, ticks.back().first, ticks.back().second};
}

TEST(EffectPictureSvgTest, CurvesPeakWhereDSaysAndTheFileIsCleanSvg) {
    const PictureInput inputs[] = {
        {PictureSource::CohenD, 0.5, "d_pooled"},
        {PictureSource::CohenD, -1.2, "d_rm"},
        {PictureSource::CohenD, 0.0, "d_pooled"},
        {PictureSource::CorrelationR, 0.3, "r"},
        {PictureSource::OddsRatio, 0.04, "OR"},
        {PictureSource::CohenD, 37.0, "d_pooled"},
        {PictureSource::MannWhitneyCles, 0.638, "cles_u"},
    };
    // Without the tools the drawing is still checked, then the test skips.
    const std::string missingTools = MissingTools({{"xmllint", "libxml2-utils"}, {"rsvg-convert", "librsvg2-bin"}});
    for (const PictureInput& input : inputs) {
        SCOPED_TRACE(input.valueName + " = " + std::to_string(input.value));
        const auto picture = MakeEffectPicture(input);
        ASSERT_TRUE(picture.has_value());
        const std::string svg = EffectPictureSvg(*picture);
        const double d = picture->numbers.d;

        const Axis axis = ReadAxis(svg);
        const PicturePoint peak1 = Peak(Attribute(svg, "curve-group1", "d"));
        const PicturePoint peak2 = Peak(Attribute(svg, "curve-group2", "d"));
        // The position tolerance is 0.002 in the figure's own x units. This factor turns it into
        // standard deviations, because the axis covers a different span for d = 37 than for d =
        // 0.5.
        const double sdPerMm = std::abs((axis.sd1 - axis.sd0) / (axis.x1 - axis.x0));
        EXPECT_NEAR(axis.ToSd(peak1.x), 0.0, 1e-3 * sdPerMm * 2);
        EXPECT_NEAR(axis.ToSd(peak2.x), d, 1e-3 * sdPerMm * 2);
        EXPECT_NEAR(peak1.y, peak2.y, 2e-3);  // equal spread, equal height
        // Comparing the two truth values tests both directions at once: group 2 peaks to the left
        // exactly when d is negative, and for d = 0 it must not.
        EXPECT_EQ(peak2.x < peak1.x, d < 0);

        // The shared area is marked by hatching and an outline, not by hue alone.
        if (std::abs(d) < 7) {
            // Only the input with d = 37 exceeds the limit of 7 and leaves out the check of the
            // shared area; its curves are too far apart to share a visible one.
            EXPECT_EQ(Attribute(svg, "shared-area", "fill"), "url(#shared-hatch)");
            EXPECT_FALSE(Attribute(svg, "shared-area", "stroke").empty());
        }
        EXPECT_NE(svg.find("width=\"85.000mm\""), std::string::npos);
        // The search takes the sentence verbatim, so the accessible description must be the same
        // text that the picture carries.
        EXPECT_NE(svg.find("<desc id=\"picture-desc\">" + picture->sentence + "</desc>"), std::string::npos);
        EXPECT_NE(svg.find("aria-labelledby=\"picture-title picture-desc\""), std::string::npos);

        if (!missingTools.empty()) continue;
        const std::string path = testing::TempDir() + "effect_picture_test.svg";
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before the tools open it. Each input overwrites the same path.
        std::ofstream(path) << svg;
        // With --noout the tool prints nothing for well-formed input, so any output is a
        // complaint, including warnings that leave the status at zero.
        const ToolRun xml = RunTool("xmllint --noout '" + path + "'");
        EXPECT_EQ(xml.status, 0);
        EXPECT_EQ(xml.output, "");
        const ToolRun render = RunTool("rsvg-convert -o '" + path + ".png' '" + path + "'");
        EXPECT_EQ(render.status, 0);
        EXPECT_EQ(render.output, "");
    }
    // Skipping comes last so that the checks on the drawing have run for all inputs; a failure
    // recorded before it still counts as a failure.
    if (!missingTools.empty()) GTEST_SKIP() << "not installed:" << missingTools;
}

}  // namespace
}  // namespace quillmark
