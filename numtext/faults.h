// SPDX-License-Identifier: GPL-3.0-or-later
// Failures of reading and of arithmetic. Each carries the exact message the
// error report shows (the report adds the closing full stop, WithFullStop).
#pragma once

#include <stdexcept>
#include <string>

namespace quillmark {

// Base of every failure this program raises; Message() is the message shown.
// what() holds the same text but ends at a NUL byte, which a field text
// quoted in the message may hold; Message() keeps every byte.
//   EConvertError(std::string("'0.\0" "5' is not ...", 18)).Message().size() -> 18
class Exception : public std::runtime_error {
public:
    explicit Exception(const std::string& message) : std::runtime_error(message), message_(message) {}
    explicit Exception(const char* message) : Exception(std::string(message)) {}
    const std::string& Message() const { return message_; }

private:
    std::string message_;
};

// A field text that is not a number. Raised by the text rules only.
class EConvertError : public Exception {
public:
    using Exception::Exception;
};

// Arithmetic faults, raised at the operation that meets the condition. The
// operation's result is never stored, so nothing of a fault outlives it.
class EMathError : public Exception {
public:
    using Exception::Exception;
};

// 0/0, the square root or logarithm of a negative number.
class EInvalidOp : public EMathError {
public:
    EInvalidOp() : EMathError("Invalid floating point operation") {}
};

// A non-zero number divided by zero, the logarithm of zero.
class EZeroDivide : public EMathError {
public:
    EZeroDivide() : EMathError("Floating point division by zero") {}
};

// A result beyond the extended range, or ToSingle beyond the single range.
class EOverflow : public EMathError {
public:
    EOverflow() : EMathError("Floating point overflow") {}
};

// A message as it is reported: a full stop is appended when its last
// character comes after "." in code order (letters, digits, ":", "?", and
// every non-ASCII character); it is left as it is otherwise.
//   WithFullStop("Floating point overflow") -> "Floating point overflow."
inline std::string WithFullStop(std::string message) {
    if (!message.empty() && static_cast<unsigned char>(message.back()) > '.') message += '.';
    return message;
}

}  // namespace quillmark
