// SPDX-License-Identifier: GPL-3.0-or-later
// A small writer of SVG documents for the program's figures (the effect
// picture, and any later figure). Its own rather than Qt's SVG generator:
// the core has no Qt, and a figure must come out byte for byte the same on
// every build and in the browser, with its text kept as text a reader can
// select and an editor can change, which a painter-based generator does not
// promise.
//
// Elements are written in the order called; the writer escapes every text and
// attribute value, keeps the open elements on a stack so each is closed by
// name, and writes a newline only where asked (the figure's layout of lines is
// part of its bytes).
// Numbers go through SvgNumber: fixed three decimals with "." whatever the C
// locale, a thousandth of the user unit.
//   SvgWriter svg;
//   svg.Open("g", {{"id", "axis"}});
//   svg.Element("text", {{"x", SvgNumber(5)}}, "a < b");
//   svg.Close();
//   svg.Text() -> "<g id=\"axis\"><text x=\"5.000\">a &lt; b</text></g>"
// Faults: none; Close() with nothing open does nothing.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quillmark {

struct SvgAttribute {
    std::string_view name;
    std::string value;
};

// The text with &, <, > and " written as XML entities; other bytes (UTF-8
// included) as they are.
//   EscapeXml("a < b & \"c\"") -> "a &lt; b &amp; &quot;c&quot;"
std::string EscapeXml(std::string_view text);

// A coordinate or length to three decimals: SvgNumber(2.6) -> "2.600".
std::string SvgNumber(double value);

class SvgWriter {
public:
    using Attributes = std::vector<SvgAttribute>;

    // The XML declaration and a newline, as a standalone file begins.
    void Declaration();
    // A standalone figure's start: the declaration and the open <svg> root,
    // widthMm × heightMm with a viewBox in millimetres, read by a screen
    // reader as an image labelled by the elements "ID-title" and "ID-desc".
    void OpenFigure(double widthMm, double heightMm, double fontSize, std::string_view id);
    // <name attributes...>, left open until Close().
    void Open(std::string_view name, const Attributes& attributes = {});
    // The end tag of the element opened last.
    void Close();
    // <name attributes.../>
    void Empty(std::string_view name, const Attributes& attributes = {});
    // <name attributes...>text</name>, the text escaped.
    void Element(std::string_view name, const Attributes& attributes, std::string_view text);
    // Character data, escaped.
    void Characters(std::string_view text);
    void NewLine() { out_ += '\n'; }

    const std::string& Text() const { return out_; }

private:
    void StartTag(std::string_view name, const Attributes& attributes);

    std::string out_;
    std::vector<std::string> open_;
};

}  // namespace quillmark
