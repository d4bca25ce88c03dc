#include "lesson/WhyPlace.h"

#include <algorithm>

TWhyPlace PlaceWhy(int width, int height, int procedureWidest, int procedureWidestAtLeast, int whyLineHeight,
                   bool keepProcedureFont)
{
    TWhyPlace place;
    const int beside = std::max(WhyProcedureLeastWidth, width * WhyProcedureShareNumerator / WhyProcedureShareDenominator);
    if (beside >= procedureWidest || (!keepProcedureFont && beside >= procedureWidestAtLeast)) {
        place.ProcedureWidth = beside;
        return place;
    }
    place.Beside = false;
    place.ProcedureWidth = width;
    place.Height = std::max(WhyLeastLinesBelow * whyLineHeight, height / WhyShareBelowDenominator);
    return place;
}
