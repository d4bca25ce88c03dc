// The construction on its own, with no window: the tables n fixes, and which
// failure a text for n meets first.
#include "Construction.h"
#include "RtlErrorOf.h"

#include <QTest>

#include <cmath>
#include <numbers>

namespace {

constexpr long double Pi = std::numbers::pi_v<long double>;

const QString RangeError = QStringLiteral("範囲チェックエラー");
const QString ZeroDivide = QStringLiteral("0 による浮動小数点数除算");

} // namespace

class TestConstruction : public QObject {
    Q_OBJECT

private slots:
    void tables_data();
    void tables();
    void smallTablesByHand();
    void failures_data();
    void failures();
};

void TestConstruction::tables_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("n");
    QTest::newRow("1") << "1" << 1;
    QTest::newRow("2") << "2" << 2;
    QTest::newRow("12") << "12" << 12;
    QTest::newRow("50") << "50" << 50;
    QTest::newRow("hex 0x32") << "0x32" << 50;
    QTest::newRow("leading blanks") << "   2" << 2;
}

// Every entry against k pi / n - pi and 3 pi / 2 - k pi / n worked out here
// in long double; entries past 2n stay zero.
void TestConstruction::tables()
{
    QFETCH(QString, text);
    QFETCH(int, n);
    const TConstruction c = BuildConstruction(text);
    QCOMPARE(int(c.N), n);
    QCOMPARE(int(c.N2), 2 * n);
    for (int k = 0; k <= 2 * n; ++k) {
        const long double x = Pi * k / n - Pi;
        const long double theta = 1.5L * Pi - Pi * k / n;
        QVERIFY2(std::abs(c.X[k] - double(x)) <= 1e-15, qPrintable(QString::number(k)));
        QVERIFY2(std::abs(c.Theta[k] - double(theta)) <= 1e-15, qPrintable(QString::number(k)));
        QVERIFY2(std::abs(c.SinTheta[k] - std::sin(double(theta))) <= 1e-15, qPrintable(QString::number(k)));
        QVERIFY2(std::abs(c.CosTheta[k] - std::cos(double(theta))) <= 1e-15, qPrintable(QString::number(k)));
        // Q[k] lies on the cycloid (t - pi - sin t, -cos t), t = k pi / n.
        const double t = double(Pi * k / n);
        QVERIFY(std::abs(c.X[k] + c.CosTheta[k] - (t - std::numbers::pi - std::sin(t))) <= 1e-14);
        QVERIFY(std::abs(c.SinTheta[k] + std::cos(t)) <= 1e-14);
    }
    for (int k = 2 * n + 1; k < TConstruction::TableSize; ++k)
        QCOMPARE(c.X[k], 0.0);
    QCOMPARE(c.X[n], 0.0);
}

void TestConstruction::smallTablesByHand()
{
    const TConstruction one = BuildConstruction(QStringLiteral("1"));
    const double pi = std::numbers::pi;
    QCOMPARE(one.X[0], -pi);
    QCOMPARE(one.X[1], 0.0);
    QCOMPARE(one.X[2], pi);
    QCOMPARE(one.Theta[0], 1.5 * pi);
    QCOMPARE(one.Theta[1], 0.5 * pi);
    QCOMPARE(one.Theta[2], -0.5 * pi);
    // P0 at the bottom, P1 at the top, P2 at the bottom again.
    QCOMPARE(one.SinTheta[0], -1.0);
    QCOMPARE(one.SinTheta[1], 1.0);
    QCOMPARE(one.SinTheta[2], -1.0);
    const TConstruction two = BuildConstruction(QStringLiteral("2"));
    // The intersections of n = 2: (-pi, -1), (-pi/2 - 1, 0), (0, 1), (pi/2 + 1, 0), (pi, -1).
    const double qx[] = {-pi, -pi / 2 - 1, 0, pi / 2 + 1, pi};
    const double qy[] = {-1, 0, 1, 0, -1};
    for (int k = 0; k <= 4; ++k) {
        QVERIFY(std::abs(two.X[k] + two.CosTheta[k] - qx[k]) < 1e-15);
        QVERIFY(std::abs(two.SinTheta[k] - qy[k]) < 1e-15);
    }
}

void TestConstruction::failures_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("error");
    QTest::newRow("not a number") << "abc" << "'abc' は整数ではありません";
    QTest::newRow("empty") << "" << "'' は整数ではありません";
    QTest::newRow("trailing blank") << "7 " << "'7 ' は整数ではありません";
    QTest::newRow("full-width digits") << "１２" << "'１２' は整数ではありません";
    QTest::newRow("beyond 32 bits") << "2147483648" << "'2147483648' は整数ではありません";
    QTest::newRow("negative") << "-1" << RangeError;
    QTest::newRow("above a byte") << "256" << RangeError;
    QTest::newRow("2n above a byte") << "128" << RangeError;
    QTest::newRow("2n above a signed byte") << "64" << RangeError;
    QTest::newRow("index past the tables") << "51" << RangeError;
    QTest::newRow("zero") << "0" << ZeroDivide;
}

void TestConstruction::failures()
{
    QFETCH(QString, text);
    QFETCH(QString, error);
    QCOMPARE(errorOf([&] { BuildConstruction(text); }), error);
}

QTEST_GUILESS_MAIN(TestConstruction)
#include "tst_construction.moc"
