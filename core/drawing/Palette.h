#pragma once

#include "base/Geometry.h"

#include <array>
#include <cstdint>
#include <vector>

class TPlotTarget;
struct TWorldPoint;

// What each line of the picture is drawn with: its colour, and what tells it
// apart besides colour (a dash pattern, its width, the marks along it). One
// value for every face and every target (the screen, saved and printed
// pictures); the widths a display multiplies are the display's own
// (TDisplayStyle), this only says each role's share of them.

// The roles a line plays in the picture.
enum class TLineRole {
    Baseline,      // step 1: the baseline, its ticks
    Semicircles,   // step 2: the semicircles and their radii
    Horizontals,   // step 3: the horizontal lines
    Intersections, // step 4: the short arcs and their radii
    Curve,         // step 5: the finished polyline
    TrueCycloid,   // the true cycloid laid over the steps
    RollingCircle, // the rolling circle, its radius and centre
    RollingTrace,  // the path its point has traced, the marks on Q[k]
    Ground,        // the ground y = -1 (なぜ？)
};
inline constexpr int LineRoleCount = int(TLineRole::Ground) + 1;

// A dash pattern in pixels along the line: on, off, on, off ...; empty for
// a solid line. Every line begins with a dash.
struct TDashPattern {
    std::array<std::uint8_t, 4> Lengths{};
    int Count = 0; // how many of Lengths are used: 0 (solid), 2 or 4
    bool Solid() const { return Count == 0; }
    bool operator==(const TDashPattern &) const = default;
};

struct TLineCue {
    TColor Color;
    int Width = 1; // the pen width in pixels, before the display's factor
    TDashPattern Dash;
    bool operator==(const TLineCue &) const = default;
};

struct TPalette {
    TColor Paper = Colors::White; // the background, and the cells of labels and the caption
    TColor Ink = Colors::Black;   // the labels' and the caption's text, the rolling point
    std::array<TLineCue, LineRoleCount> Lines{};
    // Every pen width times this (the system's high contrast: 2), dashes
    // as much longer.
    int WidthFactor = 1;

    const TLineCue &Cue(TLineRole role) const { return Lines[std::size_t(role)]; }
    bool operator==(const TPalette &) const = default;
};

// The colours as the lesson was written: black, lime, fuchsia, blue, red,
// every line solid. With it nothing is drawn otherwise than before.
const TPalette &WrittenPalette();

// 色覚に配慮した配色: the colour-universal-design colours (CUD ver.4) where
// they serve, moved as far apart as tools/palette_search.py found: the five
// step roles at least 24 apart (CIEDE2000) for every pair under normal
// vision and under full protan, deutan and tritan simulation, every line at
// least 3.3 : 1 on white, and each role also told apart by its dash pattern
// or width.
//   baseline      black (0, 0, 0)         solid, ticks
//   semicircles   blue (24, 140, 255)     long dashes
//   horizontals   green (26, 98, 86)      dots
//   step 4        purple (93, 0, 177)     short dashes
//   curve         red (245, 89, 2)        solid, twice as wide
//   true cycloid  grey (80, 80, 80)       short dashes along the curve
//   rolling circle teal (0, 128, 128)     solid; its trace brown (128, 64, 0), wide long dashes
//   ground        grey (118, 118, 118)    sparse dots
const TPalette &ColourSafePalette();

// The system's own colours (forced colours, a high-contrast theme), as a
// face resolves them.
struct TSystemColors {
    TColor Canvas;     // the background
    TColor CanvasText; // text, the baseline, the curve
    TColor LinkText;   // the semicircles, the rolling circle
    TColor Highlight;  // step 4, the rolling trace
    TColor GrayText;   // the horizontals, the true cycloid, the ground
    bool operator==(const TSystemColors &) const = default;
};
// The picture in the system's colours, the roles told apart by the dashes
// and widths of ColourSafePalette, the lines twice as wide.
TPalette SystemPalette(const TSystemColors &colors);

// Which palette the picture is drawn with: the system's colours where the
// face has them (forced colours), else 色覚に配慮した配色 when it is chosen
// or the system asks for more contrast (then with lines twice as wide),
// else the written colours.
TPalette ChoosePalette(bool colourSafe, bool highContrast, const TSystemColors *system = nullptr);

// The contrast ratio of two colours (WCAG 2): 1 to 21.
double ContrastRatio(TColor a, TColor b);
// Whether a theme's window and text colours are a high-contrast theme's:
// at least HighContrastRatio apart, as near black on white (or white on
// black) as such themes are; an ordinary light theme (black on #efefef,
// 18.1 : 1) or a dark one is not.
inline constexpr double HighContrastRatio = 19.5;
bool IsHighContrastTheme(TColor window, TColor text);

// Draws one role's lines onto a target with its cue: the pen set to its
// colour and width, then each line solid, or cut into its dashes by the
// pixels the target draws at (world lengths at a guess where it has none).
// A solid cue passes every line on unchanged.
class TCuePen {
public:
    TCuePen(TPlotTarget &target, const TPalette &palette, TLineRole role);

    // The pen as the cue has it: colour and width (times the palette's factor).
    void Apply();
    // The colour alone, for a line drawn at the width the line before set.
    void ApplyColour();
    // The cue's pen width in pixels, the palette's factor applied.
    int Width() const { return m_cue.Width * m_palette.WidthFactor; }
    void Segment(double x1, double y1, double x2, double y2);
    void Arc(double cx, double cy, double r, double t1, double t2);
    void Polyline(const std::vector<TWorldPoint> &points);

private:
    void dashed(const std::vector<TWorldPoint> &points);

    TPlotTarget &m_target;
    const TPalette &m_palette;
    TLineCue m_cue;
};
