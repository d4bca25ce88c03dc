#include "lesson/LineLegend.h"

#include "base/Language.h"

#include <string>

namespace {

// The lines in the legend's order, each with its look in ColourSafePalette
// (colour and dashes, one phrase: the colour's place in it is the
// language's) and in the system's colours (dashes alone). Each a key of
// the catalogue, translated as the legend is made.
struct TLegendLine {
    TLineRole Role;
    const char *Coloured;
    const char *Look;
    const char *What;
};

const TLegendLine Lines[] = {
    {TLineRole::Baseline, N_("黒の実線（目盛り付き）"), N_("実線（目盛り付き）"), N_("(1) 基線")},
    {TLineRole::Semicircles, N_("青の長い破線"), N_("長い破線"), N_("(2) 半円とその半径")},
    {TLineRole::Horizontals, N_("緑の点線"), N_("点線"), N_("(3) 横の線")},
    {TLineRole::Intersections, N_("紫の短い破線"), N_("短い破線"), N_("(4) 短い弧と半径")},
    {TLineRole::Curve, N_("赤の太い実線"), N_("太い実線"), N_("(5) 曲線")},
    {TLineRole::TrueCycloid, N_("灰色の細かい破線"), N_("細かい破線"), N_("本当のサイクロイド")},
    {TLineRole::RollingCircle, N_("青緑の実線の円"), N_("実線の円"), N_("転がる円")},
    {TLineRole::RollingTrace, N_("茶色の太い破線"), N_("太い破線"), N_("円の点が描いた跡")},
    {TLineRole::Ground, N_("灰色のまばらな点線"), N_("まばらな点線"), N_("地面（なぜ？）")},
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
        rows.push_back({Tr(named ? line.Coloured : line.Look), Tr(line.What)});
    return rows;
}
