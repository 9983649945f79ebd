// Failures of reading and of arithmetic. Each carries the exact message the
// error report shows (the report adds the closing full stop, WithFullStop).
#pragma once

#include <stdexcept>
#include <string>

namespace quillmark {

// Base of every failure this program raises; what() is the message shown.
class Exception : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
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
