// SPDX-License-Identifier: GPL-3.0-or-later
// A small JSON text writer: what the page reads from the core. Strings are
// taken as UTF-8 and escaped where JSON requires it (quote, backslash and the
// control characters), so any caption or typed text passes through intact.
//   JsonWriter j; j.BeginObject(); j.Key("q").String("0.2\"");  j.EndObject();
//   j.Take() -> {"q":"0.2\""}
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace quillmark {

class JsonWriter {
public:
    JsonWriter& BeginObject() { return Open('{'); }
    JsonWriter& EndObject() { return Close('}'); }
    JsonWriter& BeginArray() { return Open('['); }
    JsonWriter& EndArray() { return Close(']'); }
    JsonWriter& Key(std::string_view key) {
        String(key);
        out_ += ':';
        afterKey_ = true;
        return *this;
    }
    JsonWriter& String(std::string_view text) {
        Separate();
        out_ += '"';
        for (char c : text) {
            const auto byte = static_cast<unsigned char>(c);
            if (c == '"' || c == '\\') {
                out_ += '\\';
                out_ += c;
            } else if (byte < 0x20) {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
                out_ += escaped;
            } else {
                out_ += c;
            }
        }
        out_ += '"';
        return *this;
    }
    JsonWriter& Number(int value) {
        Separate();
        out_ += std::to_string(value);
        return *this;
    }
    JsonWriter& Bool(bool value) {
        Separate();
        out_ += value ? "true" : "false";
        return *this;
    }
    JsonWriter& Null() {
        Separate();
        out_ += "null";
        return *this;
    }
    std::string Take() { return std::move(out_); }

private:
    JsonWriter& Open(char bracket) {
        Separate();
        out_ += bracket;
        first_ = true;
        return *this;
    }
    JsonWriter& Close(char bracket) {
        out_ += bracket;
        first_ = false;
        return *this;
    }
    // A comma before every element but the first of its container and a value after its key.
    void Separate() {
        if (afterKey_) {
            afterKey_ = false;
            return;
        }
        if (!first_) out_ += ',';
        first_ = false;
    }

    std::string out_;
    bool first_ = true;
    bool afterKey_ = false;
};

}  // namespace quillmark
