/*
 * Places a label cell beside a pixel, or centred on it for zero offsets.
 */
#include "PlotGeometry.h"

#include "SysUtils.h"

QPoint LabelTopLeft(QPoint p, QSize extent, std::int8_t dx, std::int8_t dy)
{
    const std::int32_t w = extent.width();
    const std::int32_t h = extent.height();

    std::int32_t left;
    if (dx == 0)
        left = SubInt32(p.x(), w / 2);
    else if (dx > 0)
        left = AddInt32(p.x(), dx);
    else
        left = AddInt32(SubInt32(p.x(), w), dx);

    // Positive dy lifts the cell: with p.y 100 and h 12, dy 4 gives 84, dy -4 gives 104.
    std::int32_t top;
    if (dy == 0)
        top = SubInt32(p.y(), h / 2);
    else if (dy > 0)
        top = SubInt32(SubInt32(p.y(), h), dy);
    else
        top = SubInt32(p.y(), dy);
    return QPoint(left, top);
}
