#include "SysUtils.h"

#include "SysErrors.h"

#include <cmath>
#include <limits>

namespace {

int hexDigit(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    return -1;
}

bool isDecimalDigit(QChar c)
{
    return c.unicode() >= u'0' && c.unicode() <= u'9';
}

template<typename T>
T checkedDivide(T numerator, T denominator)
{
    if (denominator == 0) {
        if (numerator == 0 || std::isnan(numerator))
            throw EInvalidOp();
        throw EZeroDivide();
    }
    return numerator / denominator;
}

} // namespace

std::int32_t StrToInt(const QString &text)
{
    const qsizetype length = text.size();
    qsizetype i = 0;
    while (i < length && text[i] == u' ')
        ++i;

    bool negative = false;
    int base = 10;
    if (i < length && text[i] == u'$') {
        base = 16;
        ++i;
    } else if (i < length && (text[i] == u'x' || text[i] == u'X')) {
        base = 16;
        ++i;
    } else if (i + 1 < length && text[i] == u'0' && (text[i + 1] == u'x' || text[i + 1] == u'X')) {
        base = 16;
        i += 2;
    } else if (i < length && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }

    // Magnitude limit: 2^31 for a negative decimal, 2^31 - 1 otherwise.
    const std::int64_t limit = negative ? std::int64_t(1) << 31 : (std::int64_t(1) << 31) - 1;
    std::int64_t value = 0;
    qsizetype digits = 0;
    for (; i < length; ++i, ++digits) {
        const int d = base == 16 ? hexDigit(text[i]) : (isDecimalDigit(text[i]) ? text[i].unicode() - u'0' : -1);
        if (d < 0)
            break;
        value = value * base + d;
        if (value > limit)
            throw EConvertError(text);
    }
    if (digits == 0 || i != length)
        throw EConvertError(text);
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

std::int32_t RoundInt32(double value)
{
    if (std::isnan(value))
        throw EInvalidOp();
    // nearbyint follows the current rounding mode, which is to-nearest-even.
    const double rounded = std::nearbyint(value);
    if (rounded < -2147483648.0 || rounded > 2147483647.0)
        throw ERangeError();
    return static_cast<std::int32_t>(rounded);
}

double FDiv(double numerator, double denominator)
{
    return checkedDivide(numerator, denominator);
}

long double FDiv(long double numerator, long double denominator)
{
    return checkedDivide(numerator, denominator);
}
