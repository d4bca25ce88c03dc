#pragma once

// What the core's tests share: doctest's macros (TEST_CASE, CHECK,
// CHECK_EQ, CHECK_MESSAGE, ...) and a few helpers of their own. The runner's
// main() is in CoreTestMain.cpp, built once and linked into every test.

#include "base/Errors.h"
#include "plot/TextMetrics.h"

#include <doctest/doctest.h>

#include <cstdint>
#include <functional>
#include <sstream>
#include <string>
#include <type_traits>

namespace coretest {

// A value as a failure message shows it: numbers with every digit that
// tells them apart, texts in quotes.
template<typename T>
std::string Show(const T &value)
{
    std::ostringstream out;
    out.precision(17);
    if constexpr (std::is_same_v<T, std::string>)
        out << '"' << value << '"';
    else if constexpr (std::is_integral_v<T> && sizeof(T) == 1)
        out << int(value);
    else
        out << value;
    return out.str();
}

// The message of the run-time error that `action` raises, or an empty text
// when it raises none. A CHECK inside `action` would catch the error itself:
// check what `action` gives after it.
inline std::string ErrorOf(const std::function<void()> &action)
{
    try {
        action();
    } catch (const ERtlError &error) {
        return error.Message();
    }
    return {};
}

// Numbers drawn evenly from [low, high) after a fixed seed: the same rows
// on every platform, for tables of many drawn cases.
class TUniform {
public:
    explicit TUniform(std::uint32_t seed) : m_seed(seed) {}
    double operator()(double low, double high)
    {
        m_seed = m_seed * 1664525u + 1013904223u;
        return low + (high - low) * (m_seed >> 8) / double(1u << 24);
    }

private:
    std::uint32_t m_seed;
};

// Cells as a font of this pixel height would give them: 0.6 of the height
// a character, the height and 2 more a line.
class TSizedMetrics : public TTextMetrics {
public:
    explicit TSizedMetrics(int size) : m_size(size) {}
    TPixelSize TextExtent(const std::string &text) const override
    {
        return {int(text.size()) * (m_size * 6 + 9) / 10, m_size + 2};
    }

private:
    int m_size;
};

} // namespace coretest

// A C string, as the row a failed check names or as a value it shows, is
// its text (doctest shows any other pointer as an address, which differs
// between runs and builds). Comparisons stay as written.
template<>
struct doctest::StringMaker<const char *> {
    static doctest::String convert(const char *text) { return text ? text : "nullptr"; }
};
template<>
struct doctest::StringMaker<char *> {
    static doctest::String convert(const char *text) { return doctest::StringMaker<const char *>::convert(text); }
};
