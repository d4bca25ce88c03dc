/*
 * Matrix first, then scale and shift: with Origin (100, 100), Scale 10 and Identity, world (1, 2)
 * gives pixel (110, 80).
 */
#include "plot/WorldMapping.h"

#include "base/SysUtils.h"

TPixelPoint TWorldMapping::WorldToPixel(double x, double y) const
{
    const double a = Matrix[0] * x + Matrix[1] * y + Matrix[2];
    const double b = Matrix[3] * x + Matrix[4] * y + Matrix[5];
    const double scale = Scale;
    return {RoundInt32(Origin.X + scale * a), RoundInt32(Origin.Y - scale * b)};
}
