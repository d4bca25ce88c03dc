// The run-time library: integer conversion, checked arithmetic and their
// error texts.
#include "RtlErrorOf.h"
#include "SysErrors.h"
#include "SysUtils.h"

#include <QTest>

#include <cmath>
#include <functional>
#include <limits>

namespace {

// Full message texts, compared with what errorOf returns. A call that raises nothing gives an
// empty string, which byteFields relies on.
const QString RangeText = QStringLiteral("範囲チェックエラー");
const QString OverflowText = QStringLiteral("整数のオーバーフロー");
const QString ZeroDivideText = QStringLiteral("0 による浮動小数点数除算");
const QString InvalidOpText = QStringLiteral("不正な浮動小数点数演算命令");

} // namespace

class TestSysUtils : public QObject {
    Q_OBJECT

private slots:
    void strToIntAccepts_data();
    void strToIntAccepts();
    void strToIntRejects_data();
    void strToIntRejects();
    void byteFields_data();
    void byteFields();
    void checkedSums();
    void roundHalfEven_data();
    void roundHalfEven();
    void roundOutOfRange_data();
    void roundOutOfRange();
    void floatingDivision();
    void errorsCarryUtf8();
};

void TestSysUtils::strToIntAccepts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("value");
    QTest::newRow("default") << "12" << 12;
    QTest::newRow("leading blanks") << "   7" << 7;
    QTest::newRow("plus") << "+7" << 7;
    QTest::newRow("minus") << "-7" << -7;
    QTest::newRow("minus zero") << "-0" << 0;
    // The value decides, not the number of digits: fifteen digits are accepted because they amount
    // to 12.
    QTest::newRow("leading zeros") << "000000000000012" << 12;
    QTest::newRow("max") << "2147483647" << 2147483647;
    QTest::newRow("min") << "-2147483648" << std::numeric_limits<int>::min();
    QTest::newRow("dollar hex") << "$1F" << 31;
    QTest::newRow("x hex") << "x10" << 16;
    QTest::newRow("X hex") << "Xff" << 255;
    QTest::newRow("0x hex") << "0x7FFFFFFF" << 2147483647;
    QTest::newRow("0X hex") << "0X0c" << 12;
    QTest::newRow("blanks then hex") << "  $32" << 50;
}

void TestSysUtils::strToIntAccepts()
{
    QFETCH(QString, text);
    QFETCH(int, value);
    QCOMPARE(StrToInt(text), value);
}

void TestSysUtils::strToIntRejects_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << "";
    QTest::newRow("blanks only") << "   ";
    // Blanks are skipped only in front of the number, and the next row shows that a tab doesn't
    // count as a blank.
    QTest::newRow("trailing blank") << "7 ";
    QTest::newRow("tab before") << "\t7";
    QTest::newRow("full-width digit") << "７";
    QTest::newRow("letters") << "abc";
    QTest::newRow("sign only") << "-";
    QTest::newRow("two signs") << "+-7";
    // A sign and a hex prefix exclude each other, although each is accepted alone.
    QTest::newRow("sign before hex") << "-$10";
    QTest::newRow("prefix only") << "$";
    QTest::newRow("0x only") << "0x";
    QTest::newRow("bad hex digit") << "$1G";
    QTest::newRow("decimal then x") << "00x10";
    QTest::newRow("decimal point") << "1.5";
    QTest::newRow("above max") << "2147483648";
    QTest::newRow("below min") << "-2147483649";
    QTest::newRow("far above") << "99999999999999999999";
    // $80000000 is 2147483648, one above the largest int. Hex digits aren't read as a bit pattern,
    // so this isn't the smallest int, nor is $FFFFFFFF -1.
    QTest::newRow("hex above max") << "$80000000";
    QTest::newRow("hex all ones") << "$FFFFFFFF";
}

void TestSysUtils::strToIntRejects()
{
    QFETCH(QString, text);
    // The message quotes the text as given, blanks included, so "7 " appears as '7 '.
    QCOMPARE(errorOf([&] { StrToInt(text); }), QStringLiteral("'%1' は整数ではありません").arg(text));
}

// The rows stand on both sides of each limit: 0 to 255 for a byte, -128 to 127 for a short integer
// and 0 to 100 for an index.
void TestSysUtils::byteFields_data()
{
    QTest::addColumn<qint64>("value");
    QTest::addColumn<bool>("byteOk");
    QTest::addColumn<bool>("shortIntOk");
    QTest::addColumn<bool>("indexOk");
    // The cast is needed because the column holds qint64 and a plain int would not match its type.
    QTest::newRow("-129") << qint64(-129) << false << false << false;
    QTest::newRow("-128") << qint64(-128) << false << true << false;
    QTest::newRow("-1") << qint64(-1) << false << true << false;
    QTest::newRow("0") << qint64(0) << true << true << true;
    QTest::newRow("100") << qint64(100) << true << true << true;
    QTest::newRow("101") << qint64(101) << true << true << false;
    QTest::newRow("127") << qint64(127) << true << true << false;
    QTest::newRow("128") << qint64(128) << true << false << false;
    QTest::newRow("255") << qint64(255) << true << false << false;
    QTest::newRow("256") << qint64(256) << false << false << false;
}

void TestSysUtils::byteFields()
{
    QFETCH(qint64, value);
    QFETCH(bool, byteOk);
    QFETCH(bool, shortIntOk);
    QFETCH(bool, indexOk);
    // The inner comparison checks that an accepted value comes back unchanged. If it fails, it
    // marks the test as failed and leaves only the lambda.
    QCOMPARE(errorOf([&] { QCOMPARE(qint64(CheckByte(value)), value); }), byteOk ? QString() : RangeText);
    QCOMPARE(errorOf([&] { QCOMPARE(qint64(CheckShortInt(value)), value); }), shortIntOk ? QString() : RangeText);
    QCOMPARE(errorOf([&] { QCOMPARE(qint64(CheckIndex(value)), value); }), indexOk ? QString() : RangeText);
}

void TestSysUtils::checkedSums()
{
    const int max = std::numeric_limits<int>::max();
    const int min = std::numeric_limits<int>::min();
    QCOMPARE(AddInt32(max - 1, 1), max);
    QCOMPARE(SubInt32(min + 1, 1), min);
    QCOMPARE(AddInt32(-5, 3), -2);
    QCOMPARE(errorOf([&] { AddInt32(max, 1); }), OverflowText);
    QCOMPARE(errorOf([&] { AddInt32(min, -1); }), OverflowText);
    QCOMPARE(errorOf([&] { SubInt32(min, 1); }), OverflowText);
    // 0 - min is 2147483648, one more than an int holds, although neither operand is out of range.
    QCOMPARE(errorOf([&] { SubInt32(0, min); }), OverflowText);
}

void TestSysUtils::roundHalfEven_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("rounded");
    QTest::newRow("2.5") << 2.5 << 2;
    QTest::newRow("3.5") << 3.5 << 4;
    QTest::newRow("-2.5") << -2.5 << -2;
    QTest::newRow("-3.5") << -3.5 << -4;
    QTest::newRow("0.5") << 0.5 << 0;
    // Only exact halves go to the even neighbour. Anything above the half goes up to 3.
    QTest::newRow("2.5000001") << 2.5000001 << 3;
    QTest::newRow("-0.49") << -0.49 << 0;
    // The limit applies to the rounded result, so 2147483647.4 still fits. In the next row the tie
    // goes to the even -2147483648, which fits as well.
    QTest::newRow("max") << 2147483647.4 << 2147483647;
    QTest::newRow("min") << -2147483648.5 << std::numeric_limits<int>::min();
}

void TestSysUtils::roundHalfEven()
{
    QFETCH(double, value);
    QFETCH(int, rounded);
    QCOMPARE(RoundInt32(value), rounded);
}

void TestSysUtils::roundOutOfRange_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("error");
    // A tie between 2147483647 and 2147483648 goes to the even one, which is out of range.
    QTest::newRow("just above") << 2147483647.5 << RangeText;
    QTest::newRow("just below") << -2147483649.0 << RangeText;
    QTest::newRow("huge") << 1e300 << RangeText;
    QTest::newRow("infinity") << std::numeric_limits<double>::infinity() << RangeText;
    // NaN is neither too large nor too small, so it is reported as an invalid operation. Infinity
    // counts as out of range.
    QTest::newRow("nan") << std::numeric_limits<double>::quiet_NaN() << InvalidOpText;
}

void TestSysUtils::roundOutOfRange()
{
    QFETCH(double, value);
    QFETCH(QString, error);
    QCOMPARE(errorOf([&] { RoundInt32(value); }), error);
}

void TestSysUtils::floatingDivision()
{
    QCOMPARE(FDiv(1.0, 4.0), 0.25);
    QCOMPARE(errorOf([] { FDiv(3.0, 0.0); }), ZeroDivideText);
    QCOMPARE(errorOf([] { FDiv(-3.0, 0.0); }), ZeroDivideText);
    // A zero numerator makes the result undefined rather than infinite, so the error differs from
    // that of 3 / 0, whose sign plays no part.
    QCOMPARE(errorOf([] { FDiv(0.0, 0.0); }), InvalidOpText);
    QCOMPARE(errorOf([] { FDiv(3.0L, 0.0L); }), ZeroDivideText);
}

void TestSysUtils::errorsCarryUtf8()
{
    const EConvertError error(QStringLiteral("７"));
    // what() hands out bytes. Decoding them as UTF-8 must give back both the Japanese text and the
    // full-width digit.
    QCOMPARE(QString::fromUtf8(error.what()), QStringLiteral("'７' は整数ではありません"));
}

// The tests call plain functions only, so no application object is created.
QTEST_APPLESS_MAIN(TestSysUtils)
#include "tst_sysutils.moc"
