// SPDX-License-Identifier: GPL-3.0-or-later
#include "picture/svg_writer.h"

#include <gtest/gtest.h>

namespace quillmark {
namespace {

// Builds a small document and compares its whole text, which fixes element order, line breaks,
// escapes and number format together.
TEST(SvgWriterTest, WritesNestedElementsWithEverythingEscaped) {
    SvgWriter svg;
    svg.Declaration();
    svg.Open("g", {{"id", "axis"}, {"aria-label", "\"a\" & <b>"}});
    svg.NewLine();
    // Numbers get three decimals. -0.0625 lies exactly halfway between two of them and comes out
    // as -0.062, not -0.063.
    svg.Empty("line", {{"x1", SvgNumber(5)}, {"y1", SvgNumber(-0.0625)}});
    svg.Element("text", {{"x", SvgNumber(1234.5678)}}, "d < 0 & φ > 0");
    svg.Close();
    svg.Close();  // nothing left open: writes nothing
    EXPECT_EQ(svg.Text(),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
              "<g id=\"axis\" aria-label=\"&quot;a&quot; &amp; &lt;b&gt;\">\n"
              "<line x1=\"5.000\" y1=\"-0.062\"/>"
              "<text x=\"1234.568\">d &lt; 0 &amp; φ &gt; 0</text></g>");
}

}  // namespace
}  // namespace quillmark
