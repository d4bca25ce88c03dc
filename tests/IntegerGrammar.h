#pragma once

// The integer grammar of the box for n, written straight from its
// description as regular expressions: leading spaces, then a decimal with an
// optional sign, or hexadecimal digits after "$", "x", "X", "0x" or "0X";
// the value within 32 bits. Serves as the reference the library's
// conversion is checked against.
#include <QString>

#include <optional>
#include <regex>
#include <string>

namespace grammar {

// The value of a digit string in the base, or nothing when it is far too big.
inline std::optional<__int128> digitsValue(const std::string &digits, int base)
{
    __int128 value = 0;
    for (char c : digits) {
        const int d = c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10;
        value = value * base + d;
        if (value > (__int128(1) << 64))
            return std::nullopt;
    }
    return value;
}

// The integer the text stands for, or nothing when it is not an integer.
// Multi-byte characters never match the ASCII classes below.
inline std::optional<int> integerOf(const QString &text)
{
    static const std::regex decimal("^ *([+-]?)([0-9]+)$");
    static const std::regex hexadecimal("^ *(\\$|x|X|0x|0X)([0-9a-fA-F]+)$");
    const std::string utf8 = text.toStdString();
    std::smatch match;
    std::optional<__int128> value;
    if (std::regex_match(utf8, match, decimal)) {
        value = digitsValue(match[2].str(), 10);
        if (value && match[1].str() == "-")
            value = -*value;
    } else if (std::regex_match(utf8, match, hexadecimal)) {
        value = digitsValue(match[2].str(), 16);
    }
    if (!value || *value < -2147483648LL || *value > 2147483647LL)
        return std::nullopt;
    return int(*value);
}

} // namespace grammar
