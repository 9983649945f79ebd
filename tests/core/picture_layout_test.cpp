// SPDX-License-Identifier: GPL-3.0-or-later
#include "picture/picture_layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "numtext/number_text.h"
#include "picture/effect_picture.h"

namespace quillmark {
namespace {

constexpr double kFontSize = 2.6;  // the figure's font size, in mm

double Width(std::string_view text) { return SansTextWidth(text, kFontSize); }

struct TextBox {
    std::string text;
    double left, right, y;
};

// The <text> elements of the figure inside the element that `opening` starts,
// each as the box its advance widths fill.
std::vector<TextBox> TextsIn(const std::string& svg, const std::string& opening) {
    std::vector<TextBox> boxes;
    const std::regex text(R"re(<text x="([-0-9.]+)" y="([-0-9.]+)"([^>]*)>([^<]*)</text>)re");
    for (std::size_t at = svg.find(opening); at != std::string::npos; at = svg.find(opening, at + 1)) {
        std::smatch m;
        const std::string rest = svg.substr(at);
        if (!std::regex_search(rest, m, text)) continue;
        const double x = std::stod(m[1].str());
        const double width = Width(m[4].str());
        const bool middle = m[3].str().find("text-anchor=\"middle\"") != std::string::npos;
        const bool end = m[3].str().find("text-anchor=\"end\"") != std::string::npos;
        const double left = middle ? x - width / 2 : end ? x - width : x;
        boxes.push_back({m[4].str(), left, left + width, std::stod(m[2].str())});
    }
    return boxes;
}

std::string FigureOf(double d, const char* reference = "group 1", const char* compared = "group 2") {
    const std::optional<EffectPicture> picture =
        MakeEffectPicture(PictureInput{PictureSource::CohenD, d, "d", reference, compared});
    EXPECT_TRUE(picture.has_value()) << d;
    return picture ? EffectPictureSvg(*picture) : std::string();
}

// The two curve labels never meet, whatever the d: near 0 the peaks coincide,
// far out a label would leave the figure.
TEST(PictureLayout, CurveLabelsNeverMeet) {
    struct Case {
        double d;
        const char* reference;
        const char* compared;
    } const cases[] = {
        {0, "group 1", "group 2"},
        {1e-6, "group 1", "group 2"},
        {-1e-6, "group 1", "group 2"},
        {0.5, "group 1", "group 2"},
        {-0.5, "group 1", "group 2"},
        {5, "group 1", "group 2"},
        {-5, "group 1", "group 2"},
        {1e-6, "the control group", "the treatment group after the course"},
        {-0.5, "the control group", "the treatment group after the course"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.d) + " " + c.compared);
        const std::string svg = FigureOf(c.d, c.reference, c.compared);
        const std::vector<TextBox> first = TextsIn(svg, "<g id=\"group1\">");
        const std::vector<TextBox> second = TextsIn(svg, "<g id=\"group2\">");
        ASSERT_EQ(first.size(), 1u);
        ASSERT_EQ(second.size(), 1u);
        const TextBox& a = first[0];
        const TextBox& b = second[0];
        // Within the figure, but for the rounding of x to 0.001 mm.
        EXPECT_GE(std::min(a.left, b.left), -1e-3);
        EXPECT_LE(std::max(a.right, b.right), 85 + 1e-3);
        const bool apart = a.right < b.left || b.right < a.left || a.y != b.y;
        EXPECT_TRUE(apart) << a.text << " [" << a.left << ", " << a.right << "] " << b.text << " [" << b.left << ", "
                           << b.right << "]";
    }
}

// Neighbouring tick labels never touch, up to the d of a t of 10⁶.
TEST(PictureLayout, TickLabelsNeverTouch) {
    for (const double d : {0.0, 0.65, -3.0, 12.0, 47.0, 999.0, -7000.0, 14825.27, 280000.0, 428174.4, 1e6}) {
        SCOPED_TRACE(d);
        const std::vector<TextBox> ticks = TextsIn(FigureOf(d), "<g class=\"tick\">");
        ASSERT_GE(ticks.size(), 2u);
        for (std::size_t i = 1; i < ticks.size(); ++i)
            EXPECT_LT(ticks[i - 1].right + kFontSize / 2, ticks[i].left + 1e-9)
                << ticks[i - 1].text << " then " << ticks[i].text;
    }
}

TEST(PictureLayout, PlacesAsItsContractSays) {
    const std::array<LabelBox, 2> apart = CurveLabelBoxes(40, 40, 10, 10, 1, 85);
    EXPECT_EQ(apart[0].left, 29);
    EXPECT_EQ(apart[1].left, 41);
    EXPECT_EQ(apart[1].line, 0);
    // Group 1's label would leave the figure on the left, and moves in onto group 2's.
    const std::array<LabelBox, 2> lifted = CurveLabelBoxes(3, 6, 10, 10, 1, 85);
    EXPECT_EQ(lifted[0].left, 0);
    EXPECT_EQ(lifted[1].line, 1);
    EXPECT_DOUBLE_EQ(SansTextWidth("10", 2.0), 2.0 * 2 * 1303 / 2048);
}

// The picture's numbers and words use the program's decimal separator, as
// the table beside them does; the SVG's own numbers (coordinates) do not.
TEST(PictureLayout, TextsFollowTheDecimalSeparator) {
    SetDecimalSeparator(",");
    const std::optional<EffectPicture> picture =
        MakeEffectPicture(PictureInput{PictureSource::CohenD, 0.65, "d_pooled"});
    ASSERT_TRUE(picture);
    const std::vector<PictureLabel> labels = PictureLabels(*picture);
    const std::string svg = EffectPictureSvg(*picture);
    SetDecimalSeparator(".");
    EXPECT_EQ(labels[0].text, "U3 = 0,74");
    EXPECT_NE(labels[0].tooltip.find("= 0,742"), std::string::npos) << labels[0].tooltip;
    EXPECT_EQ(picture->sentence.substr(0, 10), "d = 0,65: ");
    EXPECT_TRUE(picture->benchmark.starts_with("By Cohen's (1988) benchmarks for d (0,2 small, 0,5 medium"))
        << picture->benchmark;
    EXPECT_NE(svg.find("d = 0,65 (d_pooled)"), std::string::npos);
    EXPECT_NE(svg.find("width=\"85.000mm\""), std::string::npos);
}

}  // namespace
}  // namespace quillmark
