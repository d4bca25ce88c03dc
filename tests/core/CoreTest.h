#pragma once

// A small test runner for the core's tests: plain C++, so that they build
// with any C++20 compiler, the browser's included, and need no toolkit.
// TEST(name) { ... } registers a case; CHECK and CHECK_EQ record failures
// with the file and line and carry on. main() runs every case and ends with
// "N passed, N failed".

#include "base/Errors.h"

#include <cstdint>
#include <functional>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace coretest {

struct TCase {
    const char *Name;
    void (*Run)();
};

inline std::vector<TCase> &Cases()
{
    static std::vector<TCase> cases;
    return cases;
}

inline int &Failures()
{
    static int failures = 0;
    return failures;
}

struct TRegistrar {
    TRegistrar(const char *name, void (*run)()) { Cases().push_back({name, run}); }
};

inline void Fail(const char *file, int line, const std::string &what)
{
    ++Failures();
    std::cerr << file << ":" << line << ": FAIL: " << what << "\n";
}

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
// when it raises none.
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

inline int RunAll(const char *suite)
{
    int passed = 0, failed = 0;
    for (const TCase &c : Cases()) {
        const int before = Failures();
        try {
            c.Run();
        } catch (const std::exception &error) {
            Fail(c.Name, 0, std::string("unexpected exception: ") + error.what());
        }
        if (Failures() == before) {
            ++passed;
        } else {
            ++failed;
            std::cerr << "  in " << c.Name << "\n";
        }
    }
    std::cout << suite << ": " << passed << " passed, " << failed << " failed\n";
    return failed == 0 ? 0 : 1;
}

} // namespace coretest

#define CORE_CONCAT2(a, b) a##b
#define CORE_CONCAT(a, b) CORE_CONCAT2(a, b)
#define TEST(name)                                                                                                     \
    static void name();                                                                                                \
    static const coretest::TRegistrar CORE_CONCAT(registrar_, name)(#name, &name);                                     \
    static void name()

#define CHECK(condition)                                                                                               \
    do {                                                                                                               \
        if (!(condition))                                                                                              \
            coretest::Fail(__FILE__, __LINE__, #condition);                                                            \
    } while (false)

// Names the row of a table in the failure message.
#define CHECK_ROW(condition, row)                                                                                      \
    do {                                                                                                               \
        if (!(condition))                                                                                              \
            coretest::Fail(__FILE__, __LINE__, std::string(#condition) + " [" + (row) + "]");                         \
    } while (false)

#define CHECK_EQ(actual, expected)                                                                                     \
    do {                                                                                                               \
        const auto &a_ = (actual);                                                                                     \
        const auto &e_ = (expected);                                                                                   \
        if (!(a_ == e_))                                                                                               \
            coretest::Fail(__FILE__, __LINE__,                                                                         \
                           std::string(#actual) + " is " + coretest::Show(a_) + ", expected " + coretest::Show(e_));   \
    } while (false)

#define CORE_TEST_MAIN(suite)                                                                                          \
    int main() { return coretest::RunAll(suite); }
