// Texts of quillmark-calc's messages: what the user typed shown safely, names
// joined into lists, and the one error that ends a command with status 2.
#pragma once

#include <cstdio>
#include <iterator>
#include <string>
#include <string_view>

namespace quillmark::cli {

// Anything the user has to change in the command: exit status 2, the message
// on one line of standard error.
struct UsageError {
    std::string message;
};

// Control characters of the user's own text escaped as \xNN, so a message
// stays one line and cannot steer the terminal.
//   Printable("a\tb") -> "a\x09b"
std::string Printable(std::string_view text);
// Printable(text) in single quotes.
std::string Quoted(std::string_view text);
// Writes the text and a line feed.
void PrintLine(std::FILE* stream, std::string_view text);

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
