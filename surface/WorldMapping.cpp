/*
 * Applies the matrix, then scale and origin, rounding last; b is subtracted because pixel rows
 * grow downward.
 */
#include "WorldMapping.h"

#include "SysUtils.h"

QPoint TWorldMapping::WorldToPixel(double x, double y) const
{
    const double a = Matrix[0] * x + Matrix[1] * y + Matrix[2];
    const double b = Matrix[3] * x + Matrix[4] * y + Matrix[5];
    const double scale = Scale;
    return QPoint(RoundInt32(Origin.x() + scale * a), RoundInt32(Origin.y() - scale * b));
}
