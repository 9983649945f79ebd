// SPDX-License-Identifier: GPL-3.0-or-later
#include "picture/svg_writer.h"

#include "numtext/double_text.h"

namespace quillmark {

// Going byte by byte is sound for UTF-8, since the bytes of a multi-byte character are all 0x80 or
// above and cannot match these four. The apostrophe is left alone because StartTag encloses values
// in double quotes.
std::string EscapeXml(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

std::string SvgNumber(double value) { return FixedDoubleText(value, 3); }

void SvgWriter::Declaration() { out_ += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"; }

// The viewBox repeats the size in millimetres, so one user unit is one millimetre, for the font
// size too. The caller must write the elements with the two ids and call Close() for the root.
void SvgWriter::OpenFigure(double widthMm, double heightMm, double fontSize, std::string_view id) {
    Declaration();
    const std::string prefix(id);
    Open("svg", {{"xmlns", "http://www.w3.org/2000/svg"},
                 {"version", "1.1"},
                 {"width", SvgNumber(widthMm) + "mm"},
                 {"height", SvgNumber(heightMm) + "mm"},
                 {"viewBox", "0 0 " + SvgNumber(widthMm) + " " + SvgNumber(heightMm)},
                 {"role", "img"},
                 {"aria-labelledby", prefix + "-title " + prefix + "-desc"},
                 {"font-family", "sans-serif"},
                 {"font-size", SvgNumber(fontSize)}});
}

// Stops short of the closing bracket, so that Open can end the tag with ">" and Empty with "/>".
// Names are written unescaped; only values are escaped.
void SvgWriter::StartTag(std::string_view name, const Attributes& attributes) {
    out_ += '<';
    out_ += name;
    for (const SvgAttribute& attribute : attributes) {
        out_ += ' ';
        out_ += attribute.name;
        out_ += "=\"";
        out_ += EscapeXml(attribute.value);
        out_ += '"';
    }
}

void SvgWriter::Open(std::string_view name, const Attributes& attributes) {
    StartTag(name, attributes);
    out_ += '>';
    // Keeps a copy of the name, so the caller's text need not live until Close().
    open_.emplace_back(name);
}

void SvgWriter::Close() {
    if (open_.empty()) return;
    out_ += "</" + open_.back() + ">";
    open_.pop_back();
}

void SvgWriter::Empty(std::string_view name, const Attributes& attributes) {
    StartTag(name, attributes);
    out_ += "/>";
}

// No line break is put around the text, where it would become part of the content.
void SvgWriter::Element(std::string_view name, const Attributes& attributes, std::string_view text) {
    Open(name, attributes);
    Characters(text);
    Close();
}

void SvgWriter::Characters(std::string_view text) { out_ += EscapeXml(text); }

}  // namespace quillmark
