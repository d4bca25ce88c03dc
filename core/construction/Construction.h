#pragma once

#include <string_view>

#include <array>
#include <cstdint>

// The construction fixed by one whole number n: the baseline's division
// points and the angles of the division points P[k] on the semicircles.
struct TConstruction {
    static constexpr int TableSize = 101;
    using TTable = std::array<double, TableSize>;

    std::uint8_t N = 0;  // n
    std::uint8_t N2 = 0; // 2n
    TTable X{};          // x[k] = (pi/n) k - pi
    TTable Theta{};      // 3pi/2 - (pi/n) k, the angle of P[k]
    TTable SinTheta{};
    TTable CosTheta{};

    bool operator==(const TConstruction &) const = default;
};

// Reads n from the text (UTF-8) and works out the tables, with every check of Start
// in its order: not an integer, n outside a byte, 2n outside a byte, 2n beyond
// a signed byte, an index beyond the tables, n = 0. Throws the first failure.
TConstruction BuildConstruction(std::string_view text);

// One world unit, the circle radius, spans a quarter of the surface height.
constexpr std::int32_t ScaleForHeight(std::int32_t height)
{
    return height / 4;
}
