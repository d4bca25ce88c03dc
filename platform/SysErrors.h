#pragma once

#include <QString>

#include <exception>
#include <string>

// The run-time library's error classes. Each carries the localised text the
// learner sees in the error report; what() gives the same text in UTF-8.
class ERtlError : public std::exception {
public:
    explicit ERtlError(QString message);
    const QString &Message() const noexcept { return m_message; }
    const char *what() const noexcept override { return m_utf8.c_str(); }

private:
    QString m_message;
    std::string m_utf8;
};

// A value does not fit its field, or a table index is out of bounds.
class ERangeError : public ERtlError {
public:
    ERangeError();
};

// A checked integer sum left the 32-bit signed range.
class EIntOverflow : public ERtlError {
public:
    EIntOverflow();
};

// x / 0 with x != 0.
class EZeroDivide : public ERtlError {
public:
    EZeroDivide();
};

// 0 / 0 and the like.
class EInvalidOp : public ERtlError {
public:
    EInvalidOp();
};

// A text that is not an integer; the text is quoted in the message.
class EConvertError : public ERtlError {
public:
    explicit EConvertError(const QString &text);
};
