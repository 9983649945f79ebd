// SPDX-License-Identifier: GPL-3.0-or-later
// Where the effect picture's texts go, for every painter alike: tick labels
// that never touch and curve labels that never meet, whatever the d. Each
// painter measures texts in its own units: the window with its font's
// metrics, the SVG figure with the wider of Liberation Sans's and DejaVu
// Sans's advance widths: the figure names the generic sans-serif family, which
// resolves to one of these on Debian, and Liberation Sans has the metrics of
// Arial and Helvetica, which it resolves to elsewhere.
#pragma once

#include <array>
#include <functional>
#include <string_view>
#include <vector>

namespace quillmark {

// The advance width of a text in the painter's units.
using TextWidth = std::function<double(std::string_view)>;

// The advance width of a UTF-8 text at `fontSize` in the wider of the two
// fonts, character by character: printable ASCII, −, ∞, φ and ² by their own
// widths, any other character as an "M" (wider than most, so a box is never
// too small).
//   SansTextWidth("10", 2.0) -> 2.544921875 (two digits of 1303/2048 em)
double SansTextWidth(std::string_view text, double fontSize);

// Axis ticks from `from` to `to` on an axis `width` long: whole multiples of
// the first step of 1, 2, 5, 10, 20, 50, ... that leaves at most ten
// intervals and at least `gap` between neighbouring labels (FixedText(t, 0),
// centred under their ticks).
//   AxisTicksThatFit(-3.5, 4.5, 60, SansTextWidth at 2.8, 1) -> -3 -2 -1 0 1 2 3 4
std::vector<double> AxisTicksThatFit(double from, double to, double width, const TextWidth& measure, double gap);

// A curve label's box: from `left` to `right` on the painter's x axis, on the
// labels' own line (line 0) or one line above it (line 1).
struct LabelBox {
    double left = 0;
    double right = 0;
    int line = 0;
};

// The labels of the two curves, of widths `width1` and `width2`, beside their
// peaks at x1 (group 1) and x2 (group 2) in a figure from 0 to `figureWidth`:
// each on the outer side of its peak, `gap` away from it (group 1 on the left
// when the peaks coincide), moved inside the figure where it would leave it,
// and group 2's lifted a line where the two would still come closer than
// `gap`.
//   CurveLabelBoxes(40, 40, 10, 10, 1, 85) -> {29, 39, 0}, {41, 51, 0}
std::array<LabelBox, 2> CurveLabelBoxes(double x1, double x2, double width1, double width2, double gap,
                                        double figureWidth);

}  // namespace quillmark
