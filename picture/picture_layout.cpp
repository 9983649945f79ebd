// SPDX-License-Identifier: GPL-3.0-or-later
#include "picture/picture_layout.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "picture/effect_picture.h"

namespace quillmark {
namespace {

// The wider of Liberation Sans's and DejaVu Sans's advance widths (Debian's
// two fonts for the generic sans-serif family), in units of 1/2048 em, of
// the characters U+0020 to U+007E, read from their hmtx tables.
constexpr int kUnitsPerEm = 2048;
constexpr int kAsciiWidths[] = {
    651,  821,  942,  1716, 1303, 1946, 1597, 563,  799,  799,  1024, 1716, 651,  739,  651,  690,  1303, 1303, 1303,
    1303, 1303, 1303, 1303, 1303, 1303, 1303, 690,  690,  1716, 1716, 1716, 1139, 2079, 1401, 1405, 1479, 1577, 1366,
    1251, 1593, 1540, 604,  1024, 1366, 1141, 1767, 1532, 1612, 1366, 1612, 1479, 1366, 1251, 1499, 1401, 2025, 1403,
    1366, 1403, 799,  690,  799,  1716, 1139, 1024, 1255, 1300, 1126, 1300, 1260, 721,  1300, 1298, 569,  569,  1186,
    569,  1995, 1298, 1253, 1300, 1300, 842,  1067, 803,  1298, 1212, 1675, 1212, 1212, 1075, 1303, 690,  1303, 1716,
};
// Equal to the table's own entry for "M" (0x4D - 0x20 = 45), so a fallback character is as wide as
// a real M.
constexpr int kWidthOfM = 1767;

// The table starts at the space, so the character code less 0x20 is its index: "1" is 0x31, index
// 17, 1303 units.
int AdvanceOf(char32_t c) {
    if (c >= 0x20 && c <= 0x7E) return kAsciiWidths[c - 0x20];
    switch (c) {
    case 0x2212:  // minus sign
        return 1716;
    case 0x221E:  // infinity
        return 1706;
    case 0x03C6:  // φ
        return 1351;
    case 0x00B2:  // superscript two
        return 821;
    default:
        return kWidthOfM;
    }
}

// Ticks at whole multiples of `step` from `from` to `to`.
std::vector<double> TicksOf(double from, double to, double step) {
    std::vector<double> ticks;
    // ceil gives the first multiple inside the range: from -3.5 with step 1 it is -3. From -0.5 it
    // gives negative zero, which compares equal to 0.0 and is stored as plain zero, so no label is
    // made from a signed zero.
    for (double t = std::ceil(from / step) * step; t <= to; t += step) ticks.push_back(t == 0.0 ? 0.0 : t);
    return ticks;
}

// Centred labels each reach half their width towards the neighbour, so half of both widths plus
// the gap must fit in one spacing. Fewer than two ticks fit by definition.
bool LabelsFit(const std::vector<double>& ticks, double spacing, const TextWidth& measure, double gap) {
    for (std::size_t i = 1; i < ticks.size(); ++i) {
        const double halves = (measure(FixedText(ticks[i - 1], 0)) + measure(FixedText(ticks[i], 0))) / 2;
        if (halves + gap > spacing) return false;
    }
    return true;
}

}  // namespace

double SansTextWidth(std::string_view text, double fontSize) {
    int units = 0;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The lead byte gives the sequence length, and the mask below drops its length bits. For φ
        // (CF 86) the length is 2, CF & 1F is 0F, and 0F shifted by six with 06 added is 3C6.
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        char32_t c = length == 1 ? lead : lead & (0x3F >> (length - 1));
        // A sequence cut off by the end of the text is decoded from the bytes there are; adding
        // the full length to i then ends the outer loop.
        for (std::size_t k = 1; k < length && i + k < text.size(); ++k)
            c = (c << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        units += AdvanceOf(c);
        i += length;
    }
    return fontSize * units / kUnitsPerEm;
}

std::vector<double> AxisTicksThatFit(double from, double to, double width, const TextWidth& measure, double gap) {
    // The negated comparison also turns away NaN ends. An infinite span must not get through: no
    // step would ever exceed it, and the loop below would not end.
    if (!(to > from) || !std::isfinite(to - from)) return {};
    constexpr double kMantissas[] = {1.0, 2.0, 5.0};
    double step = 1.0;
    // i numbers the next step to try: 1 gives 2, 2 gives 5, 3 gives 10, 4 gives 20.
    for (int i = 1;; ++i) {
        // Tested before the ticks are built, so a wide range with a small step never makes a long
        // list.
        if ((to - from) / step <= 10.0) {
            const std::vector<double> ticks = TicksOf(from, to, step);
            if (LabelsFit(ticks, step / (to - from) * width, measure, gap)) return ticks;
        }
        step = kMantissas[i % 3] * std::pow(10.0, i / 3);
        if (step > to - from) return TicksOf(from, to, step);  // at most one tick is left
    }
}

std::array<LabelBox, 2> CurveLabelBoxes(double x1, double x2, double width1, double width2, double gap,
                                        double figureWidth) {
    const bool firstOnTheLeft = x1 <= x2;
    auto place = [&](double peak, double width, bool onTheLeft) {
        double left = onTheLeft ? peak - gap - width : peak + gap;
        // The inner max keeps the upper bound from falling below 0, which std::clamp requires; a
        // label wider than the figure starts at 0 and runs over the right edge.
        left = std::clamp(left, 0.0, std::max(0.0, figureWidth - width));
        return LabelBox{left, left + width, 0};
    };
    std::array<LabelBox, 2> boxes = {place(x1, width1, firstOnTheLeft), place(x2, width2, !firstOnTheLeft)};
    // Left and right follow the peaks, not the group numbers, so the test below compares facing
    // edges in either order.
    const LabelBox& leftBox = firstOnTheLeft ? boxes[0] : boxes[1];
    const LabelBox& rightBox = firstOnTheLeft ? boxes[1] : boxes[0];
    // Moving a label inside the figure is what can bring the two together. Peaks at 2 and 3,
    // widths 10 and gap 1 give 0 to 10 and 4 to 14; 10 + 1 > 4, so group 2 is lifted.
    if (leftBox.right + gap > rightBox.left) boxes[1].line = 1;
    return boxes;
}

}  // namespace quillmark
