// The construction on its own: the tables n fixes, which failure a text for
// n meets first, and the true cycloid's deviation.
#include "construction/Construction.h"
#include "CoreTesting.h"
#include "base/RoundedSinCos.h"
#include "construction/TrueCycloid.h"

#include <cfloat>
#include <cmath>
#include <numbers>
#include <random>
#include <string>

using coretest::ErrorOf;

namespace {

constexpr long double Pi = std::numbers::pi_v<long double>;
const std::string RangeError = "範囲チェックエラー";
const std::string ZeroDivide = "0 による浮動小数点数除算";

} // namespace

// Every entry against k pi / n - pi and 3 pi / 2 - k pi / n worked out here
// in long double; entries past 2n stay zero.
TEST_CASE("tables")
{
    const struct {
        const char *text;
        int n;
    } rows[] = {{"1", 1}, {"2", 2}, {"12", 12}, {"50", 50}, {"0x32", 50}, {"   2", 2}};
    for (const auto &row : rows) {
        const TConstruction c = BuildConstruction(row.text);
        const int n = row.n;
        CHECK_EQ(int(c.N), n);
        CHECK_EQ(int(c.N2), 2 * n);
        for (int k = 0; k <= 2 * n; ++k) {
            const std::string at = std::string(row.text) + " k=" + std::to_string(k);
            const long double x = Pi * k / n - Pi;
            const long double theta = 1.5L * Pi - Pi * k / n;
            CHECK_MESSAGE(std::abs(c.X[k] - double(x)) <= 1e-15, at);
            CHECK_MESSAGE(std::abs(c.Theta[k] - double(theta)) <= 1e-15, at);
            CHECK_MESSAGE(std::abs(c.SinTheta[k] - std::sin(double(theta))) <= 1e-15, at);
            CHECK_MESSAGE(std::abs(c.CosTheta[k] - std::cos(double(theta))) <= 1e-15, at);
            // Q[k] lies on the cycloid (t - pi - sin t, -cos t), t = k pi / n.
            const double t = double(Pi * k / n);
            CHECK_MESSAGE(std::abs(c.X[k] + c.CosTheta[k] - (t - std::numbers::pi - std::sin(t))) <= 1e-14, at);
            CHECK_MESSAGE(std::abs(c.SinTheta[k] + std::cos(t)) <= 1e-14, at);
        }
        for (int k = 2 * n + 1; k < TConstruction::TableSize; ++k)
            CHECK_EQ(c.X[k], 0.0);
        CHECK(std::abs(c.X[n]) <= 1e-12); // pi - pi in long double, rounded
    }
}

// The tables' sines and cosines are the long double ones rounded to double,
// bit for bit, at every angle a lesson can reach (n = 1..50) and at angles
// all over |t| <= 64 and next to multiples of pi/2; the quick path decides
// nearly all of them itself (about 97 in 100 at the lesson's angles; none
// where doubles are worked out wider than they are stored).
TEST_CASE("sinCosAreTheLongDoubleOnesRounded")
{
    int angles = 0, quick = 0;
    const int quickAtLeast = FLT_EVAL_METHOD == 0 ? 9 : 0; // in ten
    // `at` names the angle, asked for only when a check fails.
    const auto check = [&](double t, const auto &at) {
        const double sinT = double(std::sin(static_cast<long double>(t)));
        const double cosT = double(std::cos(static_cast<long double>(t)));
        double s = 0.5, c = 0.5;
        // One check whichever path decides, so that every platform counts
        // the same number of checks.
        const bool decided = RoundedSinCosFast(t, s, c);
        quick += decided;
        CHECK_MESSAGE((!decided || (s == sinT && c == cosT)), at());
        RoundedSinCos(t, s, c);
        CHECK_MESSAGE((s == sinT && c == cosT), at());
        ++angles;
    };
    for (int n = 1; n <= 50; ++n) {
        const TConstruction table = BuildConstruction(std::to_string(n));
        for (int k = 0; k <= 2 * n; ++k) {
            const auto at = [&] { return "n=" + std::to_string(n) + " k=" + std::to_string(k); };
            check(table.Theta[k], at);
            CHECK_MESSAGE((table.SinTheta[k] == double(std::sin(static_cast<long double>(table.Theta[k]))) &&
                           table.CosTheta[k] == double(std::cos(static_cast<long double>(table.Theta[k])))),
                          at());
        }
    }
    CHECK(quick >= angles * quickAtLeast / 10);
    quick = angles = 0;
    std::mt19937_64 random(20261216);
    std::uniform_real_distribution<double> anywhere(-64, 64);
    for (int i = 0; i < 100000; ++i)
        check(anywhere(random), [&] { return "random " + std::to_string(i); });
    for (int m = -40; m <= 40; ++m) {
        double t = double(m * (Pi / 2));
        for (int step = 0; step < 8; ++step)
            t = std::nextafter(t, 100.0);
        for (int step = 0; step < 16; ++step, t = std::nextafter(t, -100.0))
            check(t, [&] { return "m=" + std::to_string(m) + " step " + std::to_string(step); });
    }
    CHECK(quick >= angles * quickAtLeast / 10);
    // Where cos t or sin t lies a hair from 1 - 2^-54 (t about 2^-26.5, or
    // pi/2 less that): halfway between 1 and the double below it, whose gap
    // is half the one above.
    for (const double middle : {std::sqrt(0x1p-53), double(Pi / 2) - std::sqrt(0x1p-53)}) {
        for (const double sign : {1.0, -1.0}) {
            double t = sign * middle;
            for (int step = 0; step < 2000; ++step)
                t = std::nextafter(t, -sign);
            for (int step = 0; step < 4000; ++step, t = std::nextafter(t, sign))
                check(t, [&] { return "near halfway below 1, step " + std::to_string(step); });
        }
    }
    // Beyond |t| <= 64, and for what is not a number, the long double ones.
    double s = 0, c = 0;
    CHECK((!RoundedSinCosFast(100.0, s, c) && !RoundedSinCosFast(std::nan(""), s, c)));
    RoundedSinCos(100.0, s, c);
    CHECK((s == double(std::sin(100.0L)) && c == double(std::cos(100.0L))));
}

TEST_CASE("smallTablesByHand")
{
    const TConstruction one = BuildConstruction("1");
    const double pi = std::numbers::pi;
    CHECK_EQ(one.X[0], -pi);
    CHECK_EQ(one.X[1], 0.0);
    CHECK_EQ(one.X[2], pi);
    CHECK_EQ(one.Theta[0], 1.5 * pi);
    CHECK_EQ(one.Theta[1], 0.5 * pi);
    CHECK_EQ(one.Theta[2], -0.5 * pi);
    // P0 at the bottom, P1 at the top, P2 at the bottom again.
    CHECK_EQ(one.SinTheta[0], -1.0);
    CHECK_EQ(one.SinTheta[1], 1.0);
    CHECK_EQ(one.SinTheta[2], -1.0);
    const TConstruction two = BuildConstruction("2");
    // The intersections of n = 2: (-pi, -1), (-pi/2 - 1, 0), (0, 1), (pi/2 + 1, 0), (pi, -1).
    const double qx[] = {-pi, -pi / 2 - 1, 0, pi / 2 + 1, pi};
    const double qy[] = {-1, 0, 1, 0, -1};
    for (int k = 0; k <= 4; ++k) {
        CHECK(std::abs(two.X[k] + two.CosTheta[k] - qx[k]) < 1e-15);
        CHECK(std::abs(two.SinTheta[k] - qy[k]) < 1e-15);
    }
}

TEST_CASE("failures")
{
    const struct {
        const char *text;
        std::string error;
    } rows[] = {
        {"abc", "'abc' は整数ではありません"},
        {"", "'' は整数ではありません"},
        {"7 ", "'7 ' は整数ではありません"},
        {"１２", "'１２' は整数ではありません"},
        {"2147483648", "'2147483648' は整数ではありません"},
        {"-1", RangeError},
        {"256", RangeError},
        {"128", RangeError},
        {"64", RangeError},
        {"51", RangeError},
        {"0", ZeroDivide},
    };
    for (const auto &row : rows)
        CHECK_EQ(ErrorOf([&] { BuildConstruction(row.text); }), row.error);
}

TEST_CASE("scaleForHeight")
{
    CHECK_EQ(ScaleForHeight(400), 100);
    CHECK_EQ(ScaleForHeight(403), 100);
    CHECK_EQ(ScaleForHeight(404), 101);
}

// The deviation against a brute-force search over the curve: the distance
// from each of many cycloid points to the nearest of all 2n chords.
TEST_CASE("maxDeviationAgainstBruteForce")
{
    for (const char *text : {"1", "3", "12", "50"}) {
        const TConstruction c = BuildConstruction(text);
        const int n = c.N;
        double brute = 0;
        const int samples = 20000;
        for (int i = 0; i <= samples; ++i) {
            const double t = 2 * std::numbers::pi * i / samples;
            const double px = t - std::numbers::pi - std::sin(t), py = -std::cos(t);
            double best = 1e9;
            for (int k = 0; k < 2 * n; ++k) {
                const double t0 = std::numbers::pi * k / n, t1 = std::numbers::pi * (k + 1) / n;
                const double ax = t0 - std::numbers::pi - std::sin(t0), ay = -std::cos(t0);
                const double bx = t1 - std::numbers::pi - std::sin(t1), by = -std::cos(t1);
                const double dx = bx - ax, dy = by - ay;
                double u = ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy);
                u = u < 0 ? 0 : (u > 1 ? 1 : u);
                best = std::min(best, std::hypot(px - ax - u * dx, py - ay - u * dy));
            }
            brute = std::max(brute, best);
        }
        const double found = MaxDeviation(c);
        // The search refines past the sampling, so it finds at least as much.
        CHECK_MESSAGE((found >= brute - 1e-12 && found <= brute * 1.001 + 1e-9), text);
    }
    CHECK_EQ(MaxDeviation(TConstruction{}), 0.0);
}

TEST_CASE("cycloidPoints")
{
    const TWorldPoint start = CycloidPoint(0), top = CycloidPoint(std::numbers::pi);
    CHECK_EQ(start.X, -std::numbers::pi);
    CHECK_EQ(start.Y, -1.0);
    CHECK((std::abs(top.X) < 1e-15 && top.Y == 1.0));
    CHECK(RollingCentre(std::numbers::pi) == (TWorldPoint{0, 0}));
}
