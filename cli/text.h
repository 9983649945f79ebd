// SPDX-License-Identifier: GPL-3.0-or-later
// Texts of quillmark-calc's messages: what the user typed shown safely, names
// joined into lists, and the one error that ends a command with status 2.
#pragma once

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace quillmark::cli {

// Anything the user has to change in the command: exit status 2, the message
// on one line of standard error.
struct UsageError {
    std::string message;
};

// The user's own text made safe to show on a terminal and to keep a message on
// one line: its bytes as \xNN where they are C0 or C1 control characters
// (NUL included), DEL, a bidirectional mark, embedding, override or isolate
// (IsBidirectionalControl), or not well-formed UTF-8.
//   Printable("a\tb") -> "a\x09b"   Printable("\xC2\x9B" "1") -> "\xC2\x9B1"
//   Printable("\xE2\x80\xAE" "abc") -> "\xE2\x80\xAEabc"   Printable("\u00B7") -> "\u00B7" (kept)
std::string Printable(std::string_view text);

// The characters that change the order in which a terminal shows the text
// around them: the marks U+061C, U+200E, U+200F, the embeddings and overrides
// U+202A-U+202E and the isolates U+2066-U+2069.
bool IsBidirectionalControl(char32_t c);

// The code point of the well-formed UTF-8 sequence `text` starts with, and its
// length; length 0 for an empty text, a stray or missing continuation byte,
// an overlong form, a surrogate or a value beyond U+10FFFF.
//   DecodeUtf8("\xC2\xB7x") -> {0xB7, 2}   DecodeUtf8("\xC0\x80") -> {0, 0}
struct CodePoint {
    char32_t value = 0;
    std::size_t length = 0;
};
CodePoint DecodeUtf8(std::string_view text);
// Printable(text) in single quotes.
std::string Quoted(std::string_view text);
// The value of `option` at args[at], given as "--name value" (`at` then moves
// past the value) or "--name=value"; nullopt when args[at] is another option.
// Throws UsageError when the value is missing.
//   {"--csv", "a.csv"} -> "a.csv"   {"--csv=a.csv"} -> "a.csv"   {"--csv"} -> throws
std::optional<std::string_view> OptionValue(std::span<const std::string_view> args, std::size_t& at,
                                            std::string_view option);
// Writes the text and a line feed.
void PrintLine(std::FILE* stream, std::string_view text);
// "the output could not be written: REASON", REASON from `error` (an errno).
std::string OutputFailure(int error);
// Flushes `out`: 0 when everything written to it got through, else 2 after
// OutputFailure on `err`. Every command that writes ends with it.
int FinishOutput(std::FILE* out, std::FILE* err);

// Runs `read(in, shownName)` on the named file, or on standard input for "-",
// and returns what it returns; shownName is what messages call the source
// ("standard input", or the file's name quoted). The file is closed however
// `read` ends, a throw included. Throws UsageError when it cannot be opened.
//   ReadFrom("-", [](std::FILE* in, const std::string& shown) { ... })  // in == stdin, shown == "standard input"
template <typename Read>
int ReadFrom(std::string_view fileName, Read&& read) {
    if (fileName == "-") return read(stdin, std::string("standard input"));
    const std::string name(fileName);
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> in(std::fopen(name.c_str(), "rb"), &std::fclose);
    if (!in) {
        const int error = errno;
        throw UsageError{"cannot open " + Quoted(fileName) + ": " + std::strerror(error)};
    }
    return read(in.get(), Quoted(fileName));
}

inline std::string_view NameOf(std::string_view name) { return name; }
template <typename Entry>
std::string_view NameOf(const Entry& entry) requires requires {
    entry.name;
}
{ return entry.name; }

// The names of `items` (texts, or catalogue entries by their name) with
// `separator` between them.
//   Join({"m1", "s1"}, ", ") -> "m1, s1"
template <typename Items>
std::string Join(const Items& items, std::string_view separator) {
    std::string joined;
    for (auto item = std::begin(items); item != std::end(items); ++item) {
        if (item != std::begin(items)) joined += separator;
        joined += NameOf(*item);
    }
    return joined;
}

}  // namespace quillmark::cli
