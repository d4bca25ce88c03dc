#include "drawing/DisplayStyle.h"

#include <algorithm>

int DisplayedLabelSize(const TDisplayStyle &style, int chosen)
{
    return std::max(chosen, style.LeastLabelPixels);
}

std::uint8_t WidenedHalf(std::uint8_t half, int factor)
{
    if (factor <= 1)
        return half;
    return std::uint8_t(std::min(255, int(half) + factor - 1));
}
