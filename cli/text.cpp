// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/text.h"

#include <cerrno>
#include <cstring>

namespace quillmark::cli {
namespace {

// Makes untrusted text fit for one-line messages, reports output failures and reads option values.
// Printable walks the text one UTF-8 sequence at a time: DecodeUtf8 measures it, Unsafe judges the
// code point, and Escape writes out the bytes of whatever may not be shown. DecodeUtf8 signals
// malformed input by a length of 0, not by its value, and its callers must test the length.
void Escape(std::string& shown, std::string_view bytes) {
    for (const char c : bytes) {
        char escaped[8];
        // The cast keeps a byte such as 0x9B from being sign-extended to FFFFFF9B where char is
        // signed. Four characters and the NUL fit the buffer.
        std::snprintf(escaped, sizeof escaped, "\\x%02X", static_cast<unsigned char>(c));
        shown += escaped;
    }
}

// Characters that steer a terminal or reorder what follows them on screen.
bool Unsafe(char32_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F) || IsBidirectionalControl(c); }

}  // namespace

bool IsBidirectionalControl(char32_t c) {
    return c == 0x061C || c == 0x200E || c == 0x200F || (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

CodePoint DecodeUtf8(std::string_view text) {
    if (text.empty()) return {};
    const auto lead = static_cast<unsigned char>(text[0]);
    // A NUL byte gives the value 0 with length 1, which tells it from a failure.
    if (lead < 0x80) return {lead, 1};
    std::size_t length = 0;
    char32_t value = 0;
    char32_t smallest = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2, value = lead & 0x1F, smallest = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, value = lead & 0x0F, smallest = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, value = lead & 0x07, smallest = 0x10000;
    } else {
        return {};
    }
    if (text.size() < length) return {};
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[i]);
        if ((next & 0xC0) != 0x80) return {};
        // Each continuation byte adds six bits: for C2 B7 the lead leaves 2, and 2 * 64 + 0x37 is
        // 0xB7.
        value = (value << 6) | (next & 0x3F);
    }
    // `smallest` catches overlong forms: C0 80 decodes to 0, which is below 0x80.
    if (value < smallest || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return {};
    return {value, length};
}

std::string Printable(std::string_view text) {
    std::string shown;
    shown.reserve(text.size());
    while (!text.empty()) {
        const CodePoint c = DecodeUtf8(text);
        // A malformed sequence gives up one byte only, so the loop always advances and picks up
        // the next good character: E2 80 41 is shown as "\xE2\x80A".
        const std::size_t length = c.length == 0 ? 1 : c.length;
        if (c.length == 0 || Unsafe(c.value))
            Escape(shown, text.substr(0, length));
        else
            shown.append(text.substr(0, length));
        text.remove_prefix(length);
    }
    return shown;
}

std::string Quoted(std::string_view text) { return "'" + Printable(text) + "'"; }

void PrintLine(std::FILE* stream, std::string_view text) {
    std::fwrite(text.data(), 1, text.size(), stream);
    std::fputc('\n', stream);
}

std::string OutputFailure(int error) { return std::string("the output could not be written: ") + std::strerror(error); }

int FinishOutput(std::FILE* out, std::FILE* err) {
    // Cleared so that an old errno is not taken for the reason of this failure.
    errno = 0;
    const bool flushed = std::fflush(out) == 0;
    if (flushed && !std::ferror(out)) return 0;
    // A failure of an earlier buffered write left no errno of its own.
    PrintLine(err, OutputFailure(errno != 0 ? errno : EIO));
    return 2;
}

std::optional<std::string_view> OptionValue(std::span<const std::string_view> args, std::size_t& at,
                                            std::string_view option) {
    const std::string_view arg = args[at];
    if (arg == option) {
        if (at + 1 == args.size()) throw UsageError{std::string(option) + " needs a value"};
        // The next argument is taken whatever it looks like, so "--csv -" works.
        return args[++at];
    }
    // The "=" must follow the name directly, so "--metrics=x" is not read as --metric. "--csv="
    // gives an empty value.
    if (arg.size() > option.size() && arg.starts_with(option) && arg[option.size()] == '=')
        return arg.substr(option.size() + 1);
    return std::nullopt;
}

}  // namespace quillmark::cli
