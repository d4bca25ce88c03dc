#pragma once

#include <exception>
#include <string>
#include <string_view>

// The run-time library's errors. Each carries the text the learner sees in
// the error report, in UTF-8, and its kind, so that a front end can tell
// them apart without reading the text.
enum class TErrorKind {
    Range,       // a value does not fit its field, a table index out of bounds
    IntOverflow, // a checked 32-bit sum left the range
    ZeroDivide,  // x / 0 with x != 0
    InvalidOp,   // 0 / 0, NaN and the like
    Convert,     // a text that is not an integer
};

class ERtlError : public std::exception {
public:
    ERtlError(TErrorKind kind, std::string message);
    TErrorKind Kind() const noexcept { return m_kind; }
    // UTF-8, without the full stop the report adds.
    const std::string &Message() const noexcept { return m_message; }
    const char *what() const noexcept override { return m_message.c_str(); }

private:
    TErrorKind m_kind;
    std::string m_message;
};

class ERangeError : public ERtlError {
public:
    ERangeError();
};

class EIntOverflow : public ERtlError {
public:
    EIntOverflow();
};

class EZeroDivide : public ERtlError {
public:
    EZeroDivide();
};

class EInvalidOp : public ERtlError {
public:
    EInvalidOp();
};

// The report's texts (UTF-8, without the full stop) for what a handler may
// throw beyond these errors: memory that could not be had, and anything that
// is not an exception of the standard library's kind.
std::string OutOfMemoryMessage();
std::string UnknownErrorMessage();

// The text (UTF-8) is quoted in the message as it was typed, as QuotedText
// shows it: the characters that would not show made visible, a long text cut.
class EConvertError : public ERtlError {
public:
    explicit EConvertError(std::string_view text);
};
