#include "plot/PlotGeometry.h"

#include "base/SysUtils.h"

TPixelPoint LabelTopLeft(TPixelPoint p, TPixelSize extent, std::int8_t dx, std::int8_t dy)
{
    const std::int32_t w = extent.Width;
    const std::int32_t h = extent.Height;

    std::int32_t left;
    if (dx == 0)
        left = SubInt32(p.X, w / 2);
    else if (dx > 0)
        left = AddInt32(p.X, dx);
    else
        left = AddInt32(SubInt32(p.X, w), dx);

    std::int32_t top;
    if (dy == 0)
        top = SubInt32(p.Y, h / 2);
    else if (dy > 0)
        top = SubInt32(SubInt32(p.Y, h), dy);
    else
        top = SubInt32(p.Y, dy);
    return {left, top};
}
