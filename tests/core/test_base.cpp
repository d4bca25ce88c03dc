// The run-time library: integer conversion, checked arithmetic, their error
// texts and kinds, and the report's full stop.
#include "CoreTesting.h"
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

TEST_CASE("strToIntAccepts")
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
        CHECK_MESSAGE(ErrorOf([&] { value = StrToInt(row.text); }).empty(), row.text);
        CHECK_MESSAGE(value == row.value, row.text);
    }
}

TEST_CASE("strToIntRejects")
{
    const char *rows[] = {
        "", "   ", "7 ", "\t7", "７", "abc", "-", "+-7", "-$10", "$", "0x", "$1G", "00x10", "1.5",
        "2147483648", "-2147483649", "99999999999999999999", "$80000000", "$FFFFFFFF",
        "1２", "\xef\xbc\x91", // full-width one, as bytes
    };
    for (const char *text : rows)
        CHECK_EQ(ErrorOf([&] { StrToInt(text); }), "'" + std::string(text) + "' は整数ではありません");
    // A line break is quoted as a mark.
    CHECK_EQ(ErrorOf([] { StrToInt("7\n"); }), std::string("'7↵' は整数ではありません"));
}

// A text holding a NUL is not an integer, whatever follows it.
TEST_CASE("strToIntStopsAtNothing")
{
    const std::string text("12\0" "3", 4);
    CHECK_EQ(ErrorOf([&] { StrToInt(text); }), std::string("'12␀3' は整数ではありません"));
}

TEST_CASE("byteFields")
{
    const struct {
        std::int64_t value;
        bool byteOk, shortIntOk, indexOk;
    } rows[] = {
        {-129, false, false, false}, {-128, false, true, false}, {-1, false, true, false}, {0, true, true, true},
        {100, true, true, true},     {101, true, true, false},   {127, true, true, false}, {128, true, false, false},
        {255, true, false, false},   {256, false, false, false},
    };
    // The results are compared outside ErrorOf, as a check inside it would
    // catch the error itself; where the error is raised, a result keeps the
    // value it started with.
    for (const auto &row : rows) {
        const std::string name = std::to_string(row.value);
        std::int64_t byte = row.value, shortInt = row.value, index = row.value;
        CHECK_MESSAGE(ErrorOf([&] { byte = CheckByte(row.value); }) == (row.byteOk ? "" : RangeText), name);
        CHECK_MESSAGE(ErrorOf([&] { shortInt = CheckShortInt(row.value); }) == (row.shortIntOk ? "" : RangeText), name);
        CHECK_MESSAGE(ErrorOf([&] { index = CheckIndex(row.value); }) == (row.indexOk ? "" : RangeText), name);
        CHECK_MESSAGE(byte == row.value, name);
        CHECK_MESSAGE(shortInt == row.value, name);
        CHECK_MESSAGE(index == row.value, name);
    }
}

TEST_CASE("checkedSums")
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

TEST_CASE("roundHalfEven")
{
    const struct {
        double value;
        int rounded;
    } rows[] = {
        {2.5, 2}, {3.5, 4}, {-2.5, -2}, {-3.5, -4}, {0.5, 0}, {2.5000001, 3}, {-0.49, 0},
        {2147483647.4, 2147483647}, {-2147483648.5, std::numeric_limits<int>::min()},
    };
    for (const auto &row : rows)
        CHECK_MESSAGE(RoundInt32(row.value) == row.rounded, coretest::Show(row.value));
}

TEST_CASE("roundOutOfRange")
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
TEST_CASE("sinCosAreTheLibrarys")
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
    for (const double t : angles) {
        double s, c;
        SinCos(t, s, c);
        long double sl, cl;
        SinCos(static_cast<long double>(t), sl, cl);
        const double sine = std::sin(t), cosine = std::cos(t);
        const bool same = std::memcmp(&s, &sine, sizeof s) == 0 && std::memcmp(&c, &cosine, sizeof c) == 0 &&
                          sl == std::sin(static_cast<long double>(t)) && cl == std::cos(static_cast<long double>(t));
        CHECK_MESSAGE(same, coretest::Show(t));
    }
}

TEST_CASE("floatingDivision")
{
    CHECK_EQ(FDiv(1.0, 4.0), 0.25);
    CHECK_EQ(ErrorOf([] { FDiv(3.0, 0.0); }), ZeroDivideText);
    CHECK_EQ(ErrorOf([] { FDiv(-3.0, 0.0); }), ZeroDivideText);
    CHECK_EQ(ErrorOf([] { FDiv(0.0, 0.0); }), InvalidOpText);
    CHECK_EQ(ErrorOf([] { FDiv(3.0L, 0.0L); }), ZeroDivideText);
}

// Each error names its kind, so that a front end need not read the text.
TEST_CASE("errorKinds")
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
TEST_CASE("reportText")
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

// A quoted text shows every character as it is but those that would not
// show or would turn the sentence around: line breaks as ↵, other controls
// as their pictures, C1 controls and invisible formatting as \u escapes,
// bytes that are not UTF-8 as �; cut after 64 shown characters with "…".
TEST_CASE("quotedText")
{
    const std::string x64(64, 'x'), seven64(64, '7');
    std::string a64, rlo10;
    for (int i = 0; i < 64; ++i)
        a64 += "あ";
    for (int i = 0; i < 10; ++i)
        rlo10 += "\\u202E";
    std::string manyRlo;
    for (int i = 0; i < 100000; ++i)
        manyRlo += "\u202E";
    struct TRow {
        std::string text, quoted;
    };
    const std::vector<TRow> rows = {
        {"12", "12"},
        {"", ""},
        {"1\x01" "2", "1␁2"},
        {std::string("a\0b", 3), "a␀b"},
        {"\x1b[31m", "␛[31m"},
        {"\x1f\x7f", "␟␡"},
        {"a\tb", "a\tb"},
        {"a\nb", "a↵b"},
        {"a\r\nb", "a↵↵b"},
        {"a\u0085b\u2028c\u2029d", "a↵b↵c↵d"},
        {"\u0080\u009F", "\\u0080\\u009F"},
        {"abc\u202Edef", "abc\\u202Edef"},
        {"\u202A\u202B\u202C\u202D", "\\u202A\\u202B\\u202C\\u202D"},
        {"\u2066x\u2067\u2068\u2069", "\\u2066x\\u2067\\u2068\\u2069"},
        {"\u200Bx\u200E\u200F\uFEFF", "\\u200Bx\\u200E\\u200F\\uFEFF"},
        {"\u061C\u00AD", "\\u061C\\u00AD"},
        {"tag\U000E0041", "tag\\U000E0041"},
        {"あ１２　π😀 <img src=x>\\ '\"", "あ１２　π😀 <img src=x>\\ '\""},
        {"\xFF", "\xEF\xBF\xBD"},
        {"a\xC0\xAF" "b", "a\xEF\xBF\xBD\xEF\xBF\xBD" "b"},
        {"\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"\xE3\x81", "\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"\xF4\x90\x80\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"\xF4\x8F\xBF\xBF", "\xF4\x8F\xBF\xBF"},
        {x64, x64},
        {x64 + "y", x64 + "…"},
        {std::string(100000, '7'), seven64 + "…"},
        {a64, a64},
        {a64 + "い", a64 + "…"},
        {manyRlo, rlo10 + "…"},
        {std::string(58, 'x') + "\u202E", std::string(58, 'x') + "\\u202E"},
        {std::string(59, 'x') + "\u202E", std::string(59, 'x') + "…"},
        {std::string(63, 'x') + "\n", std::string(63, 'x') + "↵"},
    };
    for (const auto &row : rows)
        CHECK_MESSAGE(QuotedText(row.text) == row.quoted, QuotedText(row.text).substr(0, 80));
    CHECK_EQ(std::string(EConvertError("1\x01" "2").Message()), std::string("'1␁2' は整数ではありません"));
    CHECK_EQ(std::string(EConvertError("1\u202E2").Message()), std::string("'1\\u202E2' は整数ではありません"));
    const std::string cut = "'" + std::string(64, '9') + "…' は整数ではありません";
    CHECK_EQ(std::string(EConvertError(std::string(70, '9')).Message()), cut);
}

TEST_CASE("rectangles")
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
