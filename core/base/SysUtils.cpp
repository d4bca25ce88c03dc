/*
 * Parses integers, narrows them to small ranges, adds, subtracts and divides with checks, and
 * formats one figure. The numeric functions hand back a result or throw, so BuildConstruction can
 * run StrToInt, the range checks and FDiv in a row and the first failure ends the work. No state
 * is shared between the functions.
 */
#include "base/SysUtils.h"

#include "base/Errors.h"

#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <cstddef>

namespace {

// The grammar is ASCII only: every byte of a character beyond ASCII is at
// least 0x80 and so is neither a digit, a blank, a sign nor a prefix.
int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

int decimalDigit(char c)
{
    return c >= '0' && c <= '9' ? c - '0' : -1;
}

template<typename T>
T checkedDivide(T numerator, T denominator)
{
    // Minus zero compares equal to 0 and is caught too; a NaN denominator is not, and the plain
    // division passes it on as NaN.
    if (denominator == 0) {
        if (numerator == 0 || std::isnan(numerator))
            throw EInvalidOp();
        throw EZeroDivide();
    }
    return numerator / denominator;
}

} // namespace

std::int32_t StrToInt(std::string_view text)
{
    const std::size_t length = text.size();
    std::size_t i = 0;
    while (i < length && text[i] == ' ')
        ++i;

    bool negative = false;
    int base = 10;
    if (i < length && text[i] == '$') {
        base = 16;
        ++i;
    } else if (i < length && (text[i] == 'x' || text[i] == 'X')) {
        base = 16;
        ++i;
    } else if (i + 1 < length && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
        // A lone "0" fails the length test and is read as a decimal digit.
        base = 16;
        i += 2;
    } else if (i < length && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }

    // Magnitude limit: 2^31 for a negative decimal, 2^31 - 1 otherwise.
    const std::int64_t limit = negative ? std::int64_t(1) << 31 : (std::int64_t(1) << 31) - 1;
    std::int64_t value = 0;
    std::size_t digits = 0;
    for (; i < length; ++i, ++digits) {
        const int d = base == 16 ? hexDigit(text[i]) : decimalDigit(text[i]);
        if (d < 0)
            break;
        // Testing the limit after each digit keeps value below 2^31 before the next
        // multiplication, or at 2^31 for a negative, so 64 bits cannot overflow however long the
        // text. "$80000000" reaches 2147483648 at its last digit and is refused.
        value = value * base + d;
        if (value > limit)
            throw EConvertError(text);
    }
    // No digits covers an empty text, blanks alone and a bare "$" or "-"; stopping early covers
    // "12 " and "-$5".
    if (digits == 0 || i != length)
        throw EConvertError(text);
    // Negated while still 64 bits wide, so that 2147483648 can become the lowest 32-bit value.
    return static_cast<std::int32_t>(negative ? -value : value);
}

std::uint8_t CheckByte(std::int64_t value)
{
    if (value < 0 || value > 255)
        throw ERangeError();
    return static_cast<std::uint8_t>(value);
}

std::int8_t CheckShortInt(std::int64_t value)
{
    if (value < -128 || value > 127)
        throw ERangeError();
    return static_cast<std::int8_t>(value);
}

int CheckIndex(std::int64_t index)
{
    if (index < 0 || index > 100)
        throw ERangeError();
    return static_cast<int>(index);
}

std::int32_t AddInt32(std::int32_t a, std::int32_t b)
{
    std::int32_t sum;
    if (__builtin_add_overflow(a, b, &sum))
        throw EIntOverflow();
    return sum;
}

std::int32_t SubInt32(std::int32_t a, std::int32_t b)
{
    std::int32_t difference;
    if (__builtin_sub_overflow(a, b, &difference))
        throw EIntOverflow();
    return difference;
}

void RaiseRoundError(double value)
{
    // RoundInt32 comes here for NaN and for values out of range alike; they are told apart here.
    if (std::isnan(value))
        throw EInvalidOp();
    throw ERangeError();
}

double FDiv(double numerator, double denominator)
{
    return checkedDivide(numerator, denominator);
}

long double FDiv(long double numerator, long double denominator)
{
    return checkedDivide(numerator, denominator);
}

std::string FormatFigure(const char *format, double value)
{
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    std::string figure = text;
    const char *point = std::localeconv()->decimal_point;
    // The locale's point may be several bytes long, so its whole length is replaced: "0,03"
    // becomes "0.03".
    if (point && *point && std::strcmp(point, ".") != 0) {
        const auto at = figure.find(point);
        if (at != std::string::npos)
            figure.replace(at, std::strlen(point), ".");
    }
    return figure;
}
