#include "base/RoundedSinCos.h"

#include "base/SysUtils.h"

#include <array>
#include <cfloat>
#include <cmath>
#include <limits>

// Every product and sum below is rounded on its own, in double: the error
// terms are worked out from that (the build compiles this file without
// contraction into fused multiply-adds).

namespace {

// A double-double: the unevaluated sum hi + lo, |lo| at most half an ulp of hi.
struct TDD {
    double Hi = 0;
    double Lo = 0;
};

TDD quickTwoSum(double a, double b) // |a| >= |b|
{
    const double s = a + b;
    return {s, b - (s - a)};
}

TDD twoSum(double a, double b)
{
    const double s = a + b;
    const double bb = s - a;
    return {s, (a - (s - bb)) + (b - bb)};
}

// Dekker's exact product, without a fused multiply-add (WebAssembly has none).
TDD twoProd(double a, double b)
{
    constexpr double Splitter = 134217729.0; // 2^27 + 1
    const double p = a * b;
    const double ta = Splitter * a;
    const double ah = ta - (ta - a);
    const double al = a - ah;
    const double tb = Splitter * b;
    const double bh = tb - (tb - b);
    const double bl = b - bh;
    return {p, ((ah * bh - p) + ah * bl + al * bh) + al * bl};
}

TDD mul(TDD a, TDD b)
{
    TDD p = twoProd(a.Hi, b.Hi);
    p.Lo += a.Hi * b.Lo + a.Lo * b.Hi;
    return quickTwoSum(p.Hi, p.Lo);
}

// Where no sum cancels much (as in the series below, each term well under
// the one before).
TDD add(TDD a, TDD b)
{
    TDD s = twoSum(a.Hi, b.Hi);
    s.Lo += a.Lo + b.Lo;
    return quickTwoSum(s.Hi, s.Lo);
}

TDD divide(TDD a, double b)
{
    const double q = a.Hi / b;
    const TDD p = twoProd(q, b);
    const double r = ((a.Hi - p.Hi) - p.Lo + a.Lo) / b;
    return quickTwoSum(q, r);
}

TDD negated(TDD a) { return {-a.Hi, -a.Lo}; }

// The series' coefficients (-1)^j / (2j + 1)! for sin and (-1)^j / (2j)!
// for cos, j = 0..10: on |r| <= pi/4 the first term left out is below
// 2^-75 of the sum.
constexpr int Terms = 11;
struct TSeries {
    std::array<TDD, Terms> Sin;
    std::array<TDD, Terms> Cos;
};

const TSeries &series()
{
    static const TSeries all = [] {
        TSeries s;
        TDD inverse{1, 0}; // 1 / m!
        for (int m = 0; m < 2 * Terms; ++m) {
            if (m)
                inverse = divide(inverse, m);
            const TDD signed_ = (m / 2) % 2 ? negated(inverse) : inverse;
            (m % 2 ? s.Sin[m / 2] : s.Cos[m / 2]) = signed_;
        }
        return s;
    }();
    return all;
}

TDD polynomial(const std::array<TDD, Terms> &coefficients, TDD x)
{
    TDD sum = coefficients[Terms - 1];
    for (int j = Terms - 2; j >= 0; --j)
        sum = add(coefficients[j], mul(x, sum));
    return sum;
}

// The double nearest to v, and whether that is sure: v's distance from
// halfway to the next double on lo's side more than 2^-60 of v. The sum is
// good to about 2^-77 of itself (the first series term left out); a sin or
// cos good to 2^-61 then rounds to the same double. The long double ones
// are good to about 2^-63 (80-bit, one unit in the last place) and 2^-112
// (128-bit).
bool roundedSurely(TDD v, double &rounded)
{
    if (v.Hi == 0 || !std::isfinite(v.Hi))
        return false;
    const double toward = v.Lo > 0 ? std::numeric_limits<double>::infinity() : -std::numeric_limits<double>::infinity();
    const double gap = std::abs(std::nextafter(v.Hi, toward) - v.Hi);
    if (gap / 2 - std::abs(v.Lo) <= std::ldexp(std::abs(v.Hi), -60))
        return false;
    rounded = v.Hi;
    return true;
}

} // namespace

bool RoundedSinCosFast(double t, double &s, double &c)
{
    // Where doubles are worked out wider than they are stored (x87), the
    // error terms above are not exact: the long double functions decide.
    if constexpr (FLT_EVAL_METHOD != 0)
        return false;
    if (!(std::abs(t) <= 64))
        return false;
    // t = m pi/2 + r, |r| about pi/4 at most, with pi/2 in four parts (the
    // first three of 33 bits, so that m times each is exact, and t less the
    // first exact as well): r comes out good to about 2^-150 absolutely.
    constexpr double Pio2_1 = 0x1.921fb544p+0;
    constexpr double Pio2_2 = 0x1.0b4611a6p-34;
    constexpr double Pio2_3 = 0x1.3198a2ep-69;
    constexpr double Pio2_3t = 0x1.b839a252049c1p-104;
    constexpr double TwoOverPi = 0x1.45f306dc9c883p-1;
    const double m = std::nearbyint(t * TwoOverPi);
    const double a = t - m * Pio2_1;
    const TDD ab = twoSum(a, -m * Pio2_2);
    TDD r = twoSum(ab.Hi, -m * Pio2_3);
    r.Lo += ab.Lo - m * Pio2_3t;
    r = quickTwoSum(r.Hi, r.Lo);

    const TSeries &terms = series();
    const TDD r2 = mul(r, r);
    const TDD sinR = mul(r, polynomial(terms.Sin, r2));
    const TDD cosR = polynomial(terms.Cos, r2);
    TDD sinT, cosT;
    switch (static_cast<int>(m) & 3) {
    case 0: sinT = sinR; cosT = cosR; break;
    case 1: sinT = cosR; cosT = negated(sinR); break;
    case 2: sinT = negated(sinR); cosT = negated(cosR); break;
    default: sinT = negated(cosR); cosT = sinR; break;
    }
    double sinRounded = 0, cosRounded = 0;
    if (!roundedSurely(sinT, sinRounded) || !roundedSurely(cosT, cosRounded))
        return false;
    s = sinRounded;
    c = cosRounded;
    return true;
}

void RoundedSinCos(double t, double &s, double &c)
{
    if (RoundedSinCosFast(t, s, c))
        return;
    long double sinT, cosT;
    SinCos(static_cast<long double>(t), sinT, cosT);
    s = static_cast<double>(sinT);
    c = static_cast<double>(cosT);
}
