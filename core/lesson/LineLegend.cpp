#include "lesson/LineLegend.h"

#include <string>

namespace {

// The lines in the legend's order, each with its look in ColourSafePalette
// (colour, then dashes) and in the system's colours (dashes alone).
struct TLegendLine {
    TLineRole Role;
    const char *Colour;
    const char *Look;
    const char *What;
};

const TLegendLine Lines[] = {
    {TLineRole::Baseline, "黒の", "実線（目盛り付き）", "(1) 基線"},
    {TLineRole::Semicircles, "青の", "長い破線", "(2) 半円とその半径"},
    {TLineRole::Horizontals, "緑の", "点線", "(3) 横の線"},
    {TLineRole::Intersections, "紫の", "短い破線", "(4) 短い弧と半径"},
    {TLineRole::Curve, "赤の", "太い実線", "(5) 曲線"},
    {TLineRole::TrueCycloid, "灰色の", "細かい破線", "本当のサイクロイド"},
    {TLineRole::RollingCircle, "青緑の", "実線の円", "転がる円"},
    {TLineRole::RollingTrace, "茶色の", "太い破線", "円の点が描いた跡"},
    {TLineRole::Ground, "灰色の", "まばらな点線", "地面（なぜ？）"},
};

} // namespace

std::vector<TKeyRow> LineLegendRows(const TPalette &palette)
{
    std::vector<TKeyRow> rows;
    if (palette == WrittenPalette())
        return rows;
    // The colours named are ColourSafePalette's; in any other colours (the
    // system's) only the lines' looks are.
    const bool named = palette.Lines == ColourSafePalette().Lines;
    for (const TLegendLine &line : Lines)
        rows.push_back({std::string(named ? line.Colour : "") + line.Look, line.What});
    return rows;
}
