// SPDX-License-Identifier: GPL-3.0-or-later
#include "picture/forest_plot.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <regex>
#include <string>
#include <vector>

#include "sheet/forest.h"

namespace quillmark {
namespace {

// Checks the forest plot by reading its SVG back: shapes must sit where the figure's own axis puts
// their values, texts must not collide, and the wording must match a worked example. Small
// regular-expression helpers pull elements and attributes out of the markup, and the axis is
// rebuilt from its first and last tick. Positions may differ from the computed ones by half a
// pixel at 96 pixels per inch, which is about 0.13 mm. Text widths are estimated from character
// counts, as no font is loaded.
constexpr double kHalfPixel = 25.4 / 96 / 2;  // in the figure's millimetres
// The text height in millimetres from which TextBoxes estimates its boxes; it has to follow the
// font size of the figure, or the overlap test measures the wrong boxes.
constexpr double kFont = 2.6;

double Attribute(const std::string& element, const std::string& name) {
    std::smatch m;
    // The leading space keeps a short name from matching the end of a longer one, such as width
    // inside stroke-width.
    const std::regex pattern(" " + name + "=\"([^\"]*)\"");
    // NaN fails every closeness check, so a missing attribute shows up as a failure and not as a
    // position of zero.
    if (!std::regex_search(element, m, pattern)) return std::nan("");
    return std::stod(m[1]);
}

std::vector<std::string> Elements(const std::string& svg, const std::string& pattern) {
    std::vector<std::string> found;
    const std::regex re(pattern);
    for (auto it = std::sregex_iterator(svg.begin(), svg.end(), re); it != std::sregex_iterator(); ++it)
        found.push_back(it->str());
    return found;
}

// The axis read back from the figure: x of an analysis-scale value, from
// the first and last tick.
struct ReadAxis {
    double value0, x0, value1, x1;
    // Linear interpolation from value to position. With −1 at x = 60 and 1 at x = 120, the value 0
    // lies at 60 + 1/2·60 = 90.
    double X(double value) const { return x0 + (value - value0) / (value1 - value0) * (x1 - x0); }
};

ReadAxis AxisOf(const std::string& svg) {
    // The match runs on into the tick's line element, so one string holds both the value and its
    // x. The value comes from data-value because the visible label of a ratio need not be on the
    // analysis scale.
    const auto ticks = Elements(svg, "<g class=\"tick\" data-value=\"[^\"]*\"><line x1=\"[^\"]*\"");
    EXPECT_GE(ticks.size(), 2u);
    // The expectation above has already recorded the failure but does not return; this keeps front
    // and back off an empty list.
    if (ticks.size() < 2) return {0, 0, 1, 1};
    return {Attribute(ticks.front(), "data-value"), Attribute(ticks.front(), "x1"),
            Attribute(ticks.back(), "data-value"), Attribute(ticks.back(), "x1")};
}

TEST(ForestPlot, SquaresIntervalsAndDiamondSitWhereTheAxisSays) {
    // One difference and one log ratio, so that both a linear and a logarithmic axis are checked
    // with the same numbers.
    for (const Metric metric : {Metric::Smd, Metric::LogRr}) {
        SCOPED_TRACE(std::string(MetricName(metric)));
        const std::vector<PoolStudy> studies = {
            {0.5, 0.04, "A"}, {0.1, 0.05, "B"}, {-0.2, 0.09, "C"}, {0.35, 0.02, "D"}};
        const ForestPlotData data = ForestDataOf(studies, {}, PoolOptions{}, metric, nullptr);
        const std::string svg = ForestPlotSvg(data);
        const ReadAxis axis = AxisOf(svg);
        const auto squares = Elements(svg, "<rect class=\"square\"[^>]*>");
        const auto intervals = Elements(svg, "<line class=\"ci\"[^>]*>");
        ASSERT_EQ(squares.size(), studies.size());
        ASSERT_EQ(intervals.size(), studies.size());
        // The 97.5 % point of the standard normal distribution. Study A with variance 0.04 thus
        // spans 0.5 ± 1.96·0.2, from 0.108 to 0.892.
        const double z = 1.959963984540054;
        for (size_t i = 0; i < studies.size(); ++i) {
            SCOPED_TRACE(studies[i].label);
            // A rectangle's x is its left edge, so half the width is added to reach the point that
            // marks the estimate.
            const double centre = Attribute(squares[i], "x") + Attribute(squares[i], "width") / 2;
            EXPECT_NEAR(centre, axis.X(studies[i].yi), kHalfPixel);
            EXPECT_NEAR(Attribute(intervals[i], "x1"), axis.X(studies[i].yi - z * std::sqrt(studies[i].vi)),
                        kHalfPixel);
            EXPECT_NEAR(Attribute(intervals[i], "x2"), axis.X(studies[i].yi + z * std::sqrt(studies[i].vi)),
                        kHalfPixel);
        }
        std::smatch m;
        ASSERT_TRUE(std::regex_search(svg, m, std::regex("class=\"diamond\" points=\"([^\"]*)\"")));
        double left, top, centre, mid;
        // The points are expected in the order left, top, right. The two y values are read only to
        // get past them.
        ASSERT_EQ(std::sscanf(m[1].str().c_str(), "%lf,%lf %lf,%lf", &left, &mid, &centre, &top), 4);
        // The third point starts after the second space, and std::stod stops at the comma behind
        // its x.
        const double right = std::stod(m[1].str().substr(m[1].str().find(' ', m[1].str().find(' ') + 1) + 1));
        EXPECT_NEAR(left, axis.X(data.overall.lower), kHalfPixel);
        EXPECT_NEAR(centre, axis.X(data.overall.estimate), kHalfPixel);
        EXPECT_NEAR(right, axis.X(data.overall.upper), kHalfPixel);
        // The line of no effect at 0 (a ratio of 1).
        ASSERT_TRUE(std::regex_search(svg, m, std::regex("<line class=\"no-effect\"[^>]*>")));
        // Zero on the analysis scale is no effect for both metrics, since ln(1) = 0.
        EXPECT_NEAR(Attribute(m.str(), "x1"), axis.X(0.0), kHalfPixel);
    }
}

struct TextBox {
    std::string text;
    double left, right, top, bottom;
};

std::string Unescaped(std::string text) {
    // The ampersand comes last: were it first, an escaped text such as &amp;lt; would turn into
    // &lt; and then wrongly into a bracket.
    for (const auto& [entity, character] : {std::pair{"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&amp;", "&"}})
        for (size_t at; (at = text.find(entity)) != std::string::npos;)
            text.replace(at, std::strlen(entity), character);
    return text;
}

// Every text's box, at a generous advance per character (bold wider still).
std::vector<TextBox> TextBoxes(const std::string& svg) {
    std::vector<TextBox> boxes;
    const std::regex re("<text x=\"([^\"]*)\" y=\"([^\"]*)\"([^>]*)>([^<]*)</text>");
    for (auto it = std::sregex_iterator(svg.begin(), svg.end(), re); it != std::sregex_iterator(); ++it) {
        const std::string text = Unescaped((*it)[4]);
        const std::string more = (*it)[3];
        size_t codePoints = 0;
        // Continuation bytes of UTF-8 have the top bits 10 and are not counted, so an umlaut of
        // two bytes counts as one character.
        for (char c : text) codePoints += (c & 0xC0) != 0x80;
        // Ten characters come to 10·0.6·2.6 = 15.6 mm, or about 16.8 mm in bold.
        const double width = codePoints * 0.6 * kFont * (more.find("bold") != std::string::npos ? 1.08 : 1.0);
        double left = std::stod((*it)[1]);
        // x marks the end or the middle of such a text and not its start, so the left edge has to
        // be moved back.
        if (more.find("text-anchor=\"end\"") != std::string::npos) left -= width;
        if (more.find("text-anchor=\"middle\"") != std::string::npos) left -= width / 2;
        const double baseline = std::stod((*it)[2]);
        boxes.push_back({text, left, left + width, baseline - 0.75 * kFont, baseline + 0.22 * kFont});
    }
    return boxes;
}

// Builds k studies by formula, so each run sees the same figure. Estimates stay between −0.1 and
// 0.7, and variances between 0.01 and about 0.056, so none is zero.
std::vector<PoolStudy> Sheet(int k, const std::string& name) {
    std::vector<PoolStudy> studies;
    for (int i = 0; i < k; ++i)
        studies.push_back(
            {0.3 + 0.4 * std::sin(i * 1.7), 0.01 + 0.05 * ((i * 7) % 11) / 11.0, name + " " + std::to_string(i + 1)});
    return studies;
}

TEST(ForestPlot, TextsNeverOverlap) {
    const std::string longName =
        "Österreichische Längsschnittstudie zur Lesekompetenz in der Sekundarstufe, Welle 3, Subskala Verstehen";
    struct Case {
        const char* name;
        std::vector<PoolStudy> studies;
        bool subgroups;
        Metric metric;
    };
    std::vector<PoolStudy> wide = Sheet(6, "Wide");
    // Its interval reaches from about −74 to −7 while the other studies lie near zero, which
    // stretches the axis and would push out any text placed by its value.
    wide[2] = {-40.5, 300.0, "Huge variance"};
    const Case cases[] = {
        {"2 rows", Sheet(2, "Study"), false, Metric::Smd},
        {"40 rows", Sheet(40, "Study"), false, Metric::Smd},
        {"250 rows", Sheet(250, "Study"), false, Metric::Smd},
        {"long names", Sheet(12, longName), false, Metric::Smd},
        {"subgroups", Sheet(30, longName), true, Metric::Smd},
        {"ratios on a log axis", Sheet(20, "Trial"), true, Metric::LogOr},
        {"one wide interval", wide, false, Metric::Rd},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> groups;
        // Each third study goes to the first group, so 30 studies split into 10 and 20. Without
        // subgroups the list stays empty.
        if (c.subgroups)
            for (size_t i = 0; i < c.studies.size(); ++i)
                groups.push_back(i % 3 == 0 ? "Adults" : "Children and adolescents");
        const ForestFigure figure = MakeForestFigure(c.studies, groups, PoolOptions{}, c.metric);
        ASSERT_TRUE(figure.message.empty()) << figure.message;
        const std::vector<TextBox> boxes = TextBoxes(figure.svg);
        // The figure's full width in millimetres; a text past it would be cut off.
        const double width = 170.0;
        for (size_t i = 0; i < boxes.size(); ++i) {
            EXPECT_GE(boxes[i].left, 0.0) << boxes[i].text;
            EXPECT_LE(boxes[i].right, width) << boxes[i].text;
            for (size_t j = i + 1; j < boxes.size(); ++j) {
                // Two boxes are apart when one ends before the other begins in at least one
                // direction. Edges that just touch still count as apart.
                const bool apart = boxes[i].right <= boxes[j].left || boxes[j].right <= boxes[i].left ||
                                   boxes[i].bottom <= boxes[j].top || boxes[j].bottom <= boxes[i].top;
                EXPECT_TRUE(apart) << "'" << boxes[i].text << "' and '" << boxes[j].text << "'";
            }
        }
        // A study's label stays left of the plot.
        const double plotLeft = Attribute(Elements(figure.svg, "<g id=\"axis\"[^>]*><line [^>]*>").at(0), "x1");
        // The pattern ends after the first text of a study's group, which is its label; texts
        // further right in the row are not meant to stay left of the plot.
        for (const auto& group : Elements(figure.svg, "<g class=\"study\"><text [^>]*>[^<]*</text>")) {
            const auto box = TextBoxes(group).at(0);
            EXPECT_LE(box.right, plotLeft) << box.text;
        }
    }
}

TEST(ForestPlot, OverTwoHundredRowsTheRestAreNamedNotDrawn) {
    // Drawing stops at 200 rows but pooling does not, so the sentence must still speak of 250
    // studies while the note in the figure accounts for the other 50.
    const ForestFigure figure = MakeForestFigure(Sheet(250, "Study"), {}, PoolOptions{}, Metric::Smd);
    EXPECT_EQ(Elements(figure.svg, "<g class=\"study\">").size(), 200u);
    EXPECT_NE(figure.svg.find("The first 200 of 250 studies are drawn; 50 are left out of the figure but not of the "
                              "analysis."),
              std::string::npos);
    EXPECT_NE(figure.sentence.find("Forest plot of 250 studies."), std::string::npos);
}

TEST(ForestPlot, SentenceAndTextsOfTheWorkedExample) {
    // By hand: Q = 0.4²/(0.04 + 0.05) = 1.78, I² = (1.78 − 1)/1.78 = 43.75 % and τ² = 0.08 − 0.045
    // = 0.035. The weights 1/0.075 and 1/0.085 then give 0.3125 with a standard error of 0.20,
    // hence the interval from −0.08 to 0.70.
    const std::vector<PoolStudy> studies = {{0.5, 0.04, "A"}, {0.1, 0.05, "B"}};
    const ForestFigure figure = MakeForestFigure(studies, {}, PoolOptions{}, Metric::Smd);
    EXPECT_EQ(figure.sentence,
              "Forest plot of 2 studies. Pooled estimate (random effects, REML): 0.31 [95 % CI \u22120.08, 0.70]; "
              "\u03c4\u00b2 = 0.04, I\u00b2 = 43.75 %.");
    EXPECT_NE(figure.svg.find("<desc id=\"forest-desc\">" + figure.sentence + "</desc>"), std::string::npos);
    EXPECT_NE(figure.svg.find("Heterogeneity: \u03c4\u00b2 = 0.04, I\u00b2 = 43.75 %, Q(1) = 1.78, p = .182"),
              std::string::npos);
    // Three decimals would show 0.0004 as .000, so values below .001 are given as a bound.
    EXPECT_EQ(ApaPText(0.0004), "p < .001");
    EXPECT_EQ(ApaPText(0.0391), "p = .039");
    // One usable study: no figure, and why.
    const ForestFigure none =
        MakeForestFigure(std::vector<PoolStudy>{{0.5, 0.04, "A"}}, {}, PoolOptions{}, Metric::Smd);
    // The picture and the message exclude each other: here the SVG is empty and the message says
    // why, while the overlap test expects an empty message beside a drawn figure.
    EXPECT_TRUE(none.svg.empty());
    EXPECT_NE(none.message.find("at least two studies"), std::string::npos);
}

}  // namespace
}  // namespace quillmark
