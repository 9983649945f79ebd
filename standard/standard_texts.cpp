// SPDX-License-Identifier: GPL-3.0-or-later
#include "standard/standard_texts.h"

#include <cmath>

#include "numtext/double_text.h"
#include "numtext/number_text.h"

namespace quillmark {

namespace {

// Swaps the first point for the separator in force; a text without one, such as "1e-20", passes
// through unchanged. With a comma in force, "0.54" becomes "0,54". Callers must do any work that
// looks for "." before this step.
std::string WithSeparator(std::string text) {
    const std::string& separator = DecimalSeparator();
    if (const std::size_t point = text.find('.'); point != std::string::npos && separator != ".")
        text.replace(point, 1, separator);
    return text;
}

}  // namespace

double StandardValueAt(const StandardValues& values, int index) {
    // The check comes first because kNoValue is -1: cast to size_t, it would index far past the
    // array. The NaN returned instead makes the formatters give an empty text.
    return index == kNoValue ? std::nan("") : values[static_cast<std::size_t>(index)];
}

std::string FormatFullInterval(double lower, double upper) {
    const std::string lowerText = FormatStandardValue(lower);
    const std::string upperText = FormatStandardValue(upper);
    if (lowerText.empty() || upperText.empty()) return {};
    return "[" + lowerText + "; " + upperText + "]";
}

std::string FormatStandardValue(double value) {
    if (!std::isfinite(value)) return {};
    // Negative zero compares equal to 0, so the assignment drops its sign.
    if (value == 0) value = 0;  // no "-0"
    return WithSeparator(ShortestDoubleText(value));
}

std::string FormatApaValue(double value, bool atMostOne) {
    if (!std::isfinite(value)) return {};
    std::string text = FixedDecimalsText(value, 2);
    // "0.54" becomes ".54" and "-0.54" becomes "-.54", while "1.00" keeps its digit. This must
    // precede WithSeparator, since the tests look for a point.
    if (atMostOne) {
        if (text.starts_with("0.")) text.erase(0, 1);
        if (text.starts_with("-0.")) text.erase(1, 1);
    }
    return WithSeparator(text);
}

std::string FormatApaInterval(double lower, double upper, bool atMostOne) {
    if (!std::isfinite(lower) || !std::isfinite(upper)) return {};
    const char* between = DecimalSeparator() == "," ? "; " : ", ";
    return "[" + FormatApaValue(lower, atMostOne) + between + FormatApaValue(upper, atMostOne) + "]";
}

std::string StandardApaText(const StandardSet& set, const StandardValues& values) {
    std::string text;
    for (const StandardIndexRow& row : set.rows) {
        const double value = StandardValueAt(values, row.value);
        // A row without a value is dropped whole, and the joiner is added only after earlier text,
        // so the sentence never starts with "; ".
        if (!std::isfinite(value)) continue;
        if (!text.empty()) text += "; ";
        text += std::string(row.symbol) + " = " + FormatApaValue(value, row.atMostOne);
        const std::string interval =
            FormatApaInterval(StandardValueAt(values, row.lower), StandardValueAt(values, row.upper), row.atMostOne);
        // A row without bounds yields an empty interval and ends after its value, as in "CLES =
        // .65".
        if (!interval.empty()) text += ", 95% CI " + interval;
    }
    return text;
}

std::string StandardTabSeparated(const StandardSet& set, const StandardValues& values) {
    std::string text = "Index\tValue\tLower 95%\tUpper 95%\tVariance\tReference\n";
    for (const StandardIndexRow& row : set.rows) {
        // Unlike the sentence, the table keeps rows without a value: their cells stay empty but
        // the tabs are written, so columns line up.
        text += row.caption;
        for (int index : {row.value, row.lower, row.upper, row.variance}) {
            text += '\t';
            text += FormatStandardValue(StandardValueAt(values, index));
        }
        text += '\t';
        if (row.value != kNoValue) text += set.values[static_cast<std::size_t>(row.value)].reference;
        text += '\n';
    }
    return text;
}

}  // namespace quillmark
