#pragma once

#include <string>
#include <string_view>

#include <cmath>
#include <cstdint>
#include <type_traits>

// Checked arithmetic and conversions of the run-time library. Every failure
// raises one of the errors in Errors.h; nothing here touches widgets.

// Text (UTF-8) to a 32-bit signed integer: leading spaces, then either decimal digits
// with an optional sign, or hexadecimal digits after "$", "x", "X", "0x" or
// "0X"; nothing may follow. Anything else raises EConvertError.
std::int32_t StrToInt(std::string_view text);

// Assignment to an unsigned byte field: 0..255, else ERangeError.
std::uint8_t CheckByte(std::int64_t value);

// A loop bound counted with a signed byte: -128..127, else ERangeError.
std::int8_t CheckShortInt(std::int64_t value);

// An index into a table of 101 entries: 0..100, else ERangeError.
int CheckIndex(std::int64_t index);

// 32-bit sums; EIntOverflow when the result leaves the 32-bit range.
std::int32_t AddInt32(std::int32_t a, std::int32_t b);
std::int32_t SubInt32(std::int32_t a, std::int32_t b);

// Round to nearest, ties to even. ERangeError outside the 32-bit range,
// EInvalidOp for NaN. Inline: every point drawn goes through it twice.
[[noreturn]] void RaiseRoundError(double value);
inline std::int32_t RoundInt32(double value)
{
    // rint follows the current rounding mode, which is to-nearest-even (as
    // nearbyint does, without its care for the inexact flag, which nothing
    // reads: WebAssembly does it in one instruction). NaN fails both tests.
    const double rounded = std::rint(value);
    if (!(rounded >= -2147483648.0 && rounded <= 2147483647.0))
        RaiseRoundError(value);
    return static_cast<std::int32_t>(rounded);
}

// sin t and cos t (double or long double), to the same bits as std::sin
// and std::cos. The WebAssembly build's C library computes both from one
// reduction of t with the same kernels as its sin and cos; GCC already
// pairs the two calls.
template<typename T>
void SinCos(T t, T &s, T &c)
{
    static_assert(std::is_same_v<T, double> || std::is_same_v<T, long double>);
#if defined(__EMSCRIPTEN__)
    if constexpr (std::is_same_v<T, double>)
        ::sincos(t, &s, &c);
    else
        ::sincosl(t, &s, &c);
#else
    s = std::sin(t);
    c = std::cos(t);
#endif
}

// Floating division as the platform traps it: x / 0 raises EZeroDivide
// (x != 0), 0 / 0 raises EInvalidOp.
double FDiv(double numerator, double denominator);
long double FDiv(long double numerator, long double denominator);

// One number as printf's format writes it ("%.3g", "%.2f"), with a decimal
// point whatever the user's locale. (A stream imbued with the classic
// locale would do the same, but brings the whole of the library's locale
// machinery into the browser's module.)
std::string FormatFigure(const char *format, double value);
