// The run-time library: integer conversion, checked arithmetic, their error
// texts and kinds, and the report's full stop.
#include "CoreTest.h"
#include "base/Errors.h"
#include "base/Geometry.h"
#include "base/ReportText.h"
#include "base/SysUtils.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

using coretest::ErrorOf;
using coretest::TUniform;

namespace {

const std::string RangeText = "範囲チェックエラー";
const std::string OverflowText = "整数のオーバーフロー";
const std::string ZeroDivideText = "0 による浮動小数点数除算";
const std::string InvalidOpText = "不正な浮動小数点数演算命令";

} // namespace

TEST(strToIntAccepts)
{
    const struct {
        const char *text;
        int value;
    } rows[] = {
        {"12", 12},
        {"   7", 7},
        {"+7", 7},
        {"-7", -7},
        {"-0", 0},
        {"000000000000012", 12},
        {"2147483647", 2147483647},
        {"-2147483648", std::numeric_limits<int>::min()},
        {"$1F", 31},
        {"x10", 16},
        {"Xff", 255},
        {"0x7FFFFFFF", 2147483647},
        {"0X0c", 12},
        {"  $32", 50},
    };
    for (const auto &row : rows) {
        std::int32_t value = 0;
        CHECK_ROW(ErrorOf([&] { value = StrToInt(row.text); }).empty(), row.text);
        CHECK_ROW(value == row.value, row.text);
    }
}

TEST(strToIntRejects)
{
    const char *rows[] = {
        "", "   ", "7 ", "\t7", "７", "abc", "-", "+-7", "-$10", "$", "0x", "$1G", "00x10", "1.5",
        "2147483648", "-2147483649", "99999999999999999999", "$80000000", "$FFFFFFFF",
        "7\n", "1２", "\xef\xbc\x91", // full-width one, as bytes
    };
    for (const char *text : rows)
        CHECK_EQ(ErrorOf([&] { StrToInt(text); }), "'" + std::string(text) + "' は整数ではありません");
}

// A text holding a NUL is not an integer, whatever follows it.
TEST(strToIntStopsAtNothing)
{
    const std::string text("12\0" "3", 4);
    CHECK_EQ(ErrorOf([&] { StrToInt(text); }), "'" + text + "' は整数ではありません");
}

TEST(byteFields)
{
    const struct {
        std::int64_t value;
        bool byteOk, shortIntOk, indexOk;
    } rows[] = {
        {-129, false, false, false}, {-128, false, true, false}, {-1, false, true, false}, {0, true, true, true},
        {100, true, true, true},     {101, true, true, false},   {127, true, true, false}, {128, true, false, false},
        {255, true, false, false},   {256, false, false, false},
    };
    for (const auto &row : rows) {
        const std::string name = std::to_string(row.value);
        CHECK_ROW(ErrorOf([&] { CHECK_EQ(std::int64_t(CheckByte(row.value)), row.value); }) ==
                      (row.byteOk ? "" : RangeText),
                  name);
        CHECK_ROW(ErrorOf([&] { CHECK_EQ(std::int64_t(CheckShortInt(row.value)), row.value); }) ==
                      (row.shortIntOk ? "" : RangeText),
                  name);
        CHECK_ROW(ErrorOf([&] { CHECK_EQ(std::int64_t(CheckIndex(row.value)), row.value); }) ==
                      (row.indexOk ? "" : RangeText),
                  name);
    }
}

TEST(checkedSums)
{
    const int max = std::numeric_limits<int>::max();
    const int min = std::numeric_limits<int>::min();
    CHECK_EQ(AddInt32(max - 1, 1), max);
    CHECK_EQ(SubInt32(min + 1, 1), min);
    CHECK_EQ(AddInt32(-5, 3), -2);
    CHECK_EQ(ErrorOf([&] { AddInt32(max, 1); }), OverflowText);
    CHECK_EQ(ErrorOf([&] { AddInt32(min, -1); }), OverflowText);
    CHECK_EQ(ErrorOf([&] { SubInt32(min, 1); }), OverflowText);
    CHECK_EQ(ErrorOf([&] { SubInt32(0, min); }), OverflowText);
}

TEST(roundHalfEven)
{
    const struct {
        double value;
        int rounded;
    } rows[] = {
        {2.5, 2}, {3.5, 4}, {-2.5, -2}, {-3.5, -4}, {0.5, 0}, {2.5000001, 3}, {-0.49, 0},
        {2147483647.4, 2147483647}, {-2147483648.5, std::numeric_limits<int>::min()},
    };
    for (const auto &row : rows)
        CHECK_ROW(RoundInt32(row.value) == row.rounded, coretest::Show(row.value));
}

TEST(roundOutOfRange)
{
    const struct {
        double value;
        const std::string &error;
    } rows[] = {
        {2147483647.5, RangeText},
        {-2147483649.0, RangeText},
        {1e300, RangeText},
        {std::numeric_limits<double>::infinity(), RangeText},
        {std::numeric_limits<double>::quiet_NaN(), InvalidOpText},
    };
    for (const auto &row : rows)
        CHECK_EQ(ErrorOf([&] { RoundInt32(row.value); }), row.error);
}

// Sine and cosine together are the library's sine and cosine, to the bit:
// near nought, near the quarter turns where arguments are reduced, far out,
// and at the construction's angles 3 pi / 2 - k pi / n.
TEST(sinCosAreTheLibrarys)
{
    std::vector<double> angles{0.0, -0.0, 1e-300, 1e-9, 0.785398163397448, 0.7853981633974484, 1.5707963267948966,
                               3.141592653589793, 4.71238898038469, -2.5, 100.0, 1e6, 1e22};
    TUniform uniform(5);
    for (int i = 0; i < 20000; ++i)
        angles.push_back(uniform(-0.5, 0.5) * (i % 2 ? 20 : 2000));
    const long double pi = 3.141592653589793238462643383279502884L;
    for (int n = 1; n <= 63; ++n)
        for (int k = 0; k <= 2 * n; ++k)
            angles.push_back(static_cast<double>(3 * pi / 2 - pi / n * k));
    int i = 0;
    for (const double t : angles) {
        double s, c;
        SinCos(t, s, c);
        long double sl, cl;
        SinCos(static_cast<long double>(t), sl, cl);
        const double sine = std::sin(t), cosine = std::cos(t);
        const bool same = std::memcmp(&s, &sine, sizeof s) == 0 && std::memcmp(&c, &cosine, sizeof c) == 0 &&
                          sl == std::sin(static_cast<long double>(t)) && cl == std::cos(static_cast<long double>(t));
        CHECK_ROW(same, std::to_string(i++));
    }
}

TEST(floatingDivision)
{
    CHECK_EQ(FDiv(1.0, 4.0), 0.25);
    CHECK_EQ(ErrorOf([] { FDiv(3.0, 0.0); }), ZeroDivideText);
    CHECK_EQ(ErrorOf([] { FDiv(-3.0, 0.0); }), ZeroDivideText);
    CHECK_EQ(ErrorOf([] { FDiv(0.0, 0.0); }), InvalidOpText);
    CHECK_EQ(ErrorOf([] { FDiv(3.0L, 0.0L); }), ZeroDivideText);
}

// Each error names its kind, so that a front end need not read the text.
TEST(errorKinds)
{
    auto kindOf = [](auto &&action) {
        try {
            action();
        } catch (const ERtlError &error) {
            return int(error.Kind());
        }
        return -1;
    };
    CHECK_EQ(kindOf([] { CheckByte(256); }), int(TErrorKind::Range));
    CHECK_EQ(kindOf([] { AddInt32(std::numeric_limits<int>::max(), 1); }), int(TErrorKind::IntOverflow));
    CHECK_EQ(kindOf([] { FDiv(1.0, 0.0); }), int(TErrorKind::ZeroDivide));
    CHECK_EQ(kindOf([] { FDiv(0.0, 0.0); }), int(TErrorKind::InvalidOp));
    CHECK_EQ(kindOf([] { StrToInt("a"); }), int(TErrorKind::Convert));
    const EConvertError error("７");
    CHECK_EQ(std::string(error.what()), "'７' は整数ではありません");
}

// The report adds a full stop unless the last character sorts at or below
// "." in byte order; characters beyond ASCII sort above it.
TEST(reportText)
{
    const struct {
        const char *message, *report;
    } rows[] = {
        {"範囲チェックエラー", "範囲チェックエラー."},
        {"'abc' は整数ではありません", "'abc' は整数ではありません."},
        {"done.", "done."},
        {"stop!", "stop!"},
        {"trailing ", "trailing "},
        {"slash/", "slash/."},
        {"zero0", "zero0."},
        {"'-' は整数ではありません", "'-' は整数ではありません."},
        {"", "."},
    };
    for (const auto &row : rows)
        CHECK_EQ(ReportText(row.message), std::string(row.report));
}

TEST(rectangles)
{
    const TPixelRect area{0, 0, 10, 5};
    CHECK(area.Contains({0, 0, 10, 5}));
    CHECK(area.Contains({9, 4, 1, 1}));
    CHECK(!area.Contains({9, 4, 2, 1}));
    CHECK(!area.Contains({-1, 0, 1, 1}));
    CHECK(!area.Contains({}));
    CHECK_EQ(TPixelRect{}.United({2, 3, 1, 1}).Left, 2);
    const TPixelRect both = TPixelRect{2, 3, 1, 1}.United({-4, 5, 2, 2});
    CHECK(both == (TPixelRect{-4, 3, 7, 4}));
}

CORE_TEST_MAIN("core base")
