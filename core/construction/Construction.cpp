#include "construction/Construction.h"

#include "base/RoundedSinCos.h"
#include "base/SysUtils.h"

#include <cmath>
#include <numbers>

TConstruction BuildConstruction(std::string_view text)
{
    constexpr long double Pi = std::numbers::pi_v<long double>;
    constexpr long double ThreeHalvesPi = 3 * Pi / 2;

    TConstruction c;
    const std::int32_t value = StrToInt(text);
    c.N = CheckByte(value);
    c.N2 = CheckByte(2 * std::int64_t(c.N));
    const std::int8_t last = CheckShortInt(c.N2);
    // The same for every k: n = 0 fails here, as it would at the first.
    const long double step = FDiv(Pi, static_cast<long double>(c.N));
    for (std::int8_t k = 0; k <= last; ++k) {
        const int i = CheckIndex(k);
        const long double along = step * k;
        c.X[i] = static_cast<double>(along - Pi);
        c.Theta[i] = static_cast<double>(ThreeHalvesPi - along);
        // The long double sin and cos rounded, without their cost.
        RoundedSinCos(c.Theta[i], c.SinTheta[i], c.CosTheta[i]);
        if (k == last)
            break; // a signed byte cannot step past 127
    }
    return c;
}
