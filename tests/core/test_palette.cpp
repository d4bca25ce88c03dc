// 色覚に配慮した配色 measured from the pixels each step draws: the lesson's
// steps rasterised here, each step's colour read from what it changed,
// simulated for protan, deutan and tritan vision (Machado, Oliveira and
// Fernandes 2009, severity 1, in linear sRGB) and compared by CIEDE2000
// (checked against Sharma, Wu and Dalal's published pairs), and the lines'
// contrast on the background read from the raster too.
#include "CoreTesting.h"
#include "drawing/Palette.h"
#include "lesson/Commands.h"
#include "lesson/Lesson.h"
#include "lesson/LessonLink.h"
#include "lesson/LessonView.h"
#include "lesson/Picture.h"
#include "plot/PlotTarget.h"
#include "plot/WorldMapping.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <array>
#include <cmath>
#include <map>
#include <numbers>
#include <string>
#include <tuple>
#include <vector>

namespace {

// A figure as the log shows it: to `places` decimals, so that the log reads
// the same under every compiler (the rasters agree to a pixel or two, not
// to the last bit).
std::string rounded(double value, int places)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", places, value);
    return text;
}


constexpr double Pi = std::numbers::pi;

// --- Colour science, written here from the papers ---------------------

struct TLab {
    double L, A, B;
};

double toLinear(double channel255)
{
    const double c = channel255 / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

using TLinear = std::array<double, 3>;

TLinear linearOf(TColor c)
{
    return {toLinear(c.R), toLinear(c.G), toLinear(c.B)};
}

// Machado, Oliveira & Fernandes (2009), Table 1 at severity 1.0.
using TMatrix = std::array<std::array<double, 3>, 3>;
const TMatrix Protan{{{0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216}, {-0.003882, -0.048116, 1.051998}}};
const TMatrix Deutan{{{0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}}};
const TMatrix Tritan{{{1.255528, -0.076749, -0.178779}, {-0.078411, 0.930809, 0.147602}, {0.004733, 0.691367, 0.303900}}};

TLinear simulate(const TMatrix *m, TLinear c)
{
    if (!m)
        return c;
    TLinear out{};
    for (int i = 0; i < 3; ++i)
        out[i] = std::clamp((*m)[i][0] * c[0] + (*m)[i][1] * c[1] + (*m)[i][2] * c[2], 0.0, 1.0);
    return out;
}

// Linear sRGB to CIELAB under D65.
TLab labOf(TLinear c)
{
    const double x = (0.4124564 * c[0] + 0.3575761 * c[1] + 0.1804375 * c[2]) / 0.95047;
    const double y = 0.2126729 * c[0] + 0.7151522 * c[1] + 0.0721750 * c[2];
    const double z = (0.0193339 * c[0] + 0.1191920 * c[1] + 0.9503041 * c[2]) / 1.08883;
    auto f = [](double t) { return t > 216.0 / 24389 ? std::cbrt(t) : (24389.0 / 27 * t + 16) / 116; };
    return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

double degrees(double radians)
{
    return radians * 180 / Pi;
}

double radians(double degrees)
{
    return degrees * Pi / 180;
}

// CIEDE2000 (Sharma, Wu & Dalal 2005), kL = kC = kH = 1.
double ciede2000(TLab p, TLab q)
{
    const double cBar = (std::hypot(p.A, p.B) + std::hypot(q.A, q.B)) / 2;
    const double c7 = std::pow(cBar, 7);
    const double g = 0.5 * (1 - std::sqrt(c7 / (c7 + std::pow(25.0, 7))));
    const double a1 = (1 + g) * p.A, a2 = (1 + g) * q.A;
    const double c1 = std::hypot(a1, p.B), c2 = std::hypot(a2, q.B);
    auto hue = [](double a, double b) {
        if (a == 0 && b == 0)
            return 0.0;
        const double h = degrees(std::atan2(b, a));
        return h < 0 ? h + 360 : h;
    };
    const double h1 = hue(a1, p.B), h2 = hue(a2, q.B);
    const double dL = q.L - p.L, dC = c2 - c1;
    double dh = 0;
    if (c1 * c2 != 0) {
        dh = h2 - h1;
        if (dh > 180)
            dh -= 360;
        else if (dh < -180)
            dh += 360;
    }
    const double dH = 2 * std::sqrt(c1 * c2) * std::sin(radians(dh / 2));
    const double lBar = (p.L + q.L) / 2, cBarP = (c1 + c2) / 2;
    double hBar = h1 + h2;
    if (c1 * c2 != 0) {
        if (std::abs(h1 - h2) <= 180)
            hBar = (h1 + h2) / 2;
        else
            hBar = h1 + h2 < 360 ? (h1 + h2 + 360) / 2 : (h1 + h2 - 360) / 2;
    }
    const double t = 1 - 0.17 * std::cos(radians(hBar - 30)) + 0.24 * std::cos(radians(2 * hBar)) +
                     0.32 * std::cos(radians(3 * hBar + 6)) - 0.20 * std::cos(radians(4 * hBar - 63));
    const double dTheta = 30 * std::exp(-std::pow((hBar - 275) / 25, 2));
    const double cp7 = std::pow(cBarP, 7);
    const double rC = 2 * std::sqrt(cp7 / (cp7 + std::pow(25.0, 7)));
    const double sL = 1 + 0.015 * (lBar - 50) * (lBar - 50) / std::sqrt(20 + (lBar - 50) * (lBar - 50));
    const double sC = 1 + 0.045 * cBarP, sH = 1 + 0.015 * cBarP * t;
    const double rT = -std::sin(radians(2 * dTheta)) * rC;
    return std::sqrt(std::pow(dL / sL, 2) + std::pow(dC / sC, 2) + std::pow(dH / sH, 2) +
                     rT * (dC / sC) * (dH / sH));
}

double relativeLuminance(TColor c)
{
    const TLinear l = linearOf(c);
    return 0.2126 * l[0] + 0.7152 * l[1] + 0.0722 * l[2];
}

double contrast(TColor a, TColor b)
{
    const double la = relativeLuminance(a), lb = relativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// --- A raster of the picture -----------------------------------------

// Draws square pens of the pen's width along each segment, one pixel per
// step of the longer axis, and arcs as 360 segments; labels and the
// caption are left out: only lines are measured.
class TRaster : public TPlotTarget {
public:
    TRaster(const TWorldMapping &mapping, TPixelSize size)
        : m_mapping(mapping), m_size(size), m_pixels(std::size_t(size.Width * size.Height), Colors::White)
    {
    }

    void SetPenColor(TColor color) override { m_pen = color; }
    void SetPenWidth(int width) override { m_width = std::max(1, width); }
    void SetPaper(TColor paper, TColor) override { m_paper = paper; }
    void Clear() override { std::fill(m_pixels.begin(), m_pixels.end(), m_paper); }
    void PlotDot(double x, double y, std::uint8_t halfW, std::uint8_t halfH) override
    {
        const TPixelPoint p = m_mapping.WorldToPixel(x, y);
        for (int dy = -halfH; dy <= halfH; ++dy)
            for (int dx = -halfW; dx <= halfW; ++dx)
                set(p.X + dx, p.Y + dy);
    }
    void DrawSegment(double x1, double y1, double x2, double y2) override
    {
        const TPixelPoint a = m_mapping.WorldToPixel(x1, y1), b = m_mapping.WorldToPixel(x2, y2);
        const int steps = std::max(std::abs(b.X - a.X), std::abs(b.Y - a.Y));
        for (int i = 0; i <= steps; ++i) {
            const double f = steps ? double(i) / steps : 0;
            stamp(int(std::lround(a.X + (b.X - a.X) * f)), int(std::lround(a.Y + (b.Y - a.Y) * f)));
        }
    }
    void DrawLabel(double, double, const std::string &, std::int8_t, std::int8_t) override {}
    void DrawCircleArc(double cx, double cy, double r, double t1, double t2) override
    {
        for (int i = 0; i < 360; ++i) {
            const double a = t1 + (t2 - t1) * i / 360, b = t1 + (t2 - t1) * (i + 1) / 360;
            DrawSegment(cx + r * std::cos(a), cy + r * std::sin(a), cx + r * std::cos(b), cy + r * std::sin(b));
        }
    }
    void DrawCaption(const std::string &) override {}
    bool PixelMapping(TWorldMapping &mapping) const override
    {
        mapping = m_mapping;
        return true;
    }

    const std::vector<TColor> &Pixels() const { return m_pixels; }
    TColor At(int x, int y) const { return m_pixels[std::size_t(y * m_size.Width + x)]; }

private:
    void set(int x, int y)
    {
        if (x >= 0 && y >= 0 && x < m_size.Width && y < m_size.Height)
            m_pixels[std::size_t(y * m_size.Width + x)] = m_pen;
    }
    void stamp(int x, int y)
    {
        for (int dy = 0; dy < m_width; ++dy)
            for (int dx = 0; dx < m_width; ++dx)
                set(x + dx - (m_width - 1) / 2, y + dy - (m_width - 1) / 2);
    }

    TWorldMapping m_mapping;
    TPixelSize m_size;
    std::vector<TColor> m_pixels;
    TColor m_pen = Colors::Black;
    TColor m_paper = Colors::White;
    int m_width = 1;
};

constexpr TPixelSize Surface{800, 300};

// What one step changed on the picture of the steps before it: its
// pixels, and the colour most of them took.
struct TStepInk {
    TColor Colour;
    int Pixels = 0;
    int Thickness = 0; // its typical run of pixels down a column
    TColor Background;
};

std::vector<TStepInk> stepInks(const TLesson &lesson)
{
    const TWorldMapping mapping = TLesson::WrittenMapping(Surface);
    TRaster raster(mapping, Surface);
    std::vector<TStepInk> inks;
    std::vector<TColor> before = raster.Pixels();
    for (int step = 1; step <= TLesson::LastStep; ++step) {
        lesson.DrawStep(raster, step);
        const std::vector<TColor> &after = raster.Pixels();
        std::map<std::tuple<int, int, int>, int> counts;
        for (std::size_t i = 0; i < after.size(); ++i)
            if (step == 1 ? !(after[i] == raster.At(0, 0)) : !(after[i] == before[i]))
                ++counts[{after[i].R, after[i].G, after[i].B}];
        TStepInk ink;
        ink.Background = raster.At(0, 0);
        int most = 0;
        for (const auto &[rgb, n] : counts)
            if (n > most) {
                most = n;
                ink.Colour = {std::uint8_t(std::get<0>(rgb)), std::uint8_t(std::get<1>(rgb)),
                              std::uint8_t(std::get<2>(rgb))};
            }
        ink.Pixels = most;
        // Thickness: the median, over the columns it reaches, of its
        // longest run down a column.
        std::vector<int> runs;
        for (int x = 0; x < Surface.Width; ++x) {
            int run = 0, longest = 0;
            for (int y = 0; y < Surface.Height; ++y) {
                const std::size_t i = std::size_t(y * Surface.Width + x);
                const bool mine = after[i] == ink.Colour && (step == 1 || !(after[i] == before[i]));
                run = mine ? run + 1 : 0;
                longest = std::max(longest, run);
            }
            if (longest > 0)
                runs.push_back(longest);
        }
        std::sort(runs.begin(), runs.end());
        ink.Thickness = runs.empty() ? 0 : runs[runs.size() / 2];
        inks.push_back(ink);
        before = after;
    }
    return inks;
}

TLesson startedLesson(bool colourSafe)
{
    TLesson lesson;
    if (colourSafe)
        DoCommand(lesson, TCommand::ColourSafe);
    DoCommand(lesson, TCommand::Start, {}, "12");
    return lesson;
}

struct TVision {
    const char *Name;
    const TMatrix *Matrix;
};
const TVision Visions[] = {{"normal", nullptr}, {"protan", &Protan}, {"deutan", &Deutan}, {"tritan", &Tritan}};

double worstPair(const std::vector<TStepInk> &inks, const TMatrix *m)
{
    double worst = 1e9;
    for (std::size_t i = 0; i < inks.size(); ++i)
        for (std::size_t j = i + 1; j < inks.size(); ++j)
            worst = std::min(worst, ciede2000(labOf(simulate(m, linearOf(inks[i].Colour))),
                                              labOf(simulate(m, linearOf(inks[j].Colour)))));
    return worst;
}

} // namespace

// Sharma, Wu & Dalal (2005), Table 1: the published pairs and their ΔE00,
// taken as written there (four decimals).
TEST_CASE("ciede2000AgainstSharmasPairs")
{
    const struct {
        TLab p, q;
        double expected;
    } rows[] = {
        {{50, 2.6772, -79.7751}, {50, 0, -82.7485}, 2.0425},
        {{50, 3.1571, -77.2803}, {50, 0, -82.7485}, 2.8615},
        {{50, 2.8361, -74.0200}, {50, 0, -82.7485}, 3.4412},
        {{50, -1.3802, -84.2814}, {50, 0, -82.7485}, 1.0000},
        {{50, -1.1848, -84.8006}, {50, 0, -82.7485}, 1.0000},
        {{50, -0.9009, -85.5211}, {50, 0, -82.7485}, 1.0000},
        {{50, 0, 0}, {50, -1, 2}, 2.3669},
        {{50, -1, 2}, {50, 0, 0}, 2.3669},
        {{50, 2.4900, -0.0010}, {50, -2.4900, 0.0009}, 7.1792},
        {{50, 2.4900, -0.0010}, {50, -2.4900, 0.0010}, 7.1792},
        {{50, 2.4900, -0.0010}, {50, -2.4900, 0.0011}, 7.2195},
        {{50, 2.4900, -0.0010}, {50, -2.4900, 0.0012}, 7.2195},
        {{50, -0.0010, 2.4900}, {50, 0.0009, -2.4900}, 4.8045},
        {{50, -0.0010, 2.4900}, {50, 0.0010, -2.4900}, 4.8045},
        {{50, -0.0010, 2.4900}, {50, 0.0011, -2.4900}, 4.7461},
        {{50, 2.5, 0}, {50, 0, -2.5}, 4.3065},
        {{50, 2.5, 0}, {73, 25, -18}, 27.1492},
        {{50, 2.5, 0}, {61, -5, 29}, 22.8977},
        {{50, 2.5, 0}, {56, -27, -3}, 31.9030},
        {{50, 2.5, 0}, {58, 24, 15}, 19.4535},
        {{50, 2.5, 0}, {50, 3.1736, 0.5854}, 1.0000},
        {{50, 2.5, 0}, {50, 3.2972, 0}, 1.0000},
        {{50, 2.5, 0}, {50, 1.8634, 0.5757}, 1.0000},
        {{50, 2.5, 0}, {50, 3.2592, 0.3350}, 1.0000},
        {{60.2574, -34.0099, 36.2677}, {60.4626, -34.1751, 39.4387}, 1.2644},
        {{63.0109, -31.0961, -5.8663}, {62.8187, -29.7946, -4.0864}, 1.2630},
        {{61.2901, 3.7196, -5.3901}, {61.4292, 2.2480, -4.9620}, 1.8731},
        {{35.0831, -44.1164, 3.7933}, {35.0232, -40.0716, 1.5901}, 1.8645},
        {{22.7233, 20.0904, -46.6940}, {23.0331, 14.9730, -42.5619}, 2.0373},
        {{36.4612, 47.8580, 18.3852}, {36.2715, 50.5065, 21.2231}, 1.4146},
        {{90.8027, -2.0831, 1.4410}, {91.1528, -1.6435, 0.0447}, 1.4441},
        {{90.9257, -0.5406, -0.9208}, {88.6381, -0.8985, -0.7239}, 1.5381},
        {{6.7747, -0.2908, -2.4247}, {5.8714, -0.0985, -2.2286}, 0.6377},
        {{2.0776, 0.0795, -1.1350}, {0.9033, -0.0636, -0.5514}, 0.9082},
    };
    for (const auto &row : rows)
        CHECK(std::abs(ciede2000(row.p, row.q) - row.expected) < 1e-4);
}

// The five steps under each vision, from what each step drew: every pair
// at least 20 apart, every line at least 3 : 1 on the background. The
// colours as written fail it (lime on white 1.37 : 1; deutan lime and red
// 19.4 apart), which is what the entry mends.
TEST_CASE("colourSafeStepsFromPixels")
{
    const TLesson lesson = startedLesson(true);
    const std::vector<TStepInk> inks = stepInks(lesson);
    REQUIRE_EQ(inks.size(), std::size_t(5));
    for (const TVision &vision : Visions) {
        const double worst = worstPair(inks, vision.Matrix);
        MESSAGE(vision.Name << " worst pair " << rounded(worst, 1));
        CHECK_MESSAGE(worst >= 20, vision.Name);
    }
    double least = 99;
    for (const TStepInk &ink : inks) {
        CHECK(ink.Pixels > 50);
        least = std::min(least, contrast(ink.Colour, ink.Background));
    }
    MESSAGE("least contrast " << rounded(least, 2));
    CHECK(least >= 3);

    // As written the same measure fails: what the test sees is real.
    const std::vector<TStepInk> written = stepInks(startedLesson(false));
    CHECK(worstPair(written, &Deutan) < 20);
    CHECK(contrast(written[1].Colour, written[1].Background) < 3);
}

// Each step's lines told apart without colour: drawn in the colour-safe
// palette against the same step drawn solid as written, the share of its
// pixels kept (the dashes' duty) and its thickness; no two steps alike in
// both.
TEST_CASE("colourSafeStepsByDashAndWidth")
{
    const std::vector<TStepInk> safe = stepInks(startedLesson(true));
    const std::vector<TStepInk> solid = stepInks(startedLesson(false));
    std::vector<std::pair<double, int>> looks;
    for (std::size_t i = 0; i < safe.size(); ++i)
        looks.push_back({double(safe[i].Pixels) / solid[i].Pixels, safe[i].Thickness});
    for (std::size_t i = 0; i < looks.size(); ++i) {
        MESSAGE("step " << i + 1 << " duty " << rounded(looks[i].first, 2) << " thickness " << looks[i].second);
        for (std::size_t j = i + 1; j < looks.size(); ++j) {
            const bool dutyApart = std::abs(looks[i].first - looks[j].first) >= 0.05;
            const bool widthApart = looks[i].second != looks[j].second;
            CHECK_MESSAGE((dutyApart || widthApart), "steps " << i + 1 << " and " << j + 1);
        }
    }
}

// The companions have cues of their own too: the true cycloid's dashes, the
// rolling circle's trace wide and dashed, the ground dotted: none of them
// solid in the colour that the curve of step 5 has.
TEST_CASE("companionsCuesDiffer")
{
    const TPalette &p = ColourSafePalette();
    const TLineCue &curve = p.Cue(TLineRole::Curve);
    for (TLineRole role : {TLineRole::RollingTrace, TLineRole::Ground, TLineRole::Semicircles,
                           TLineRole::Horizontals, TLineRole::Intersections})
        CHECK_FALSE(p.Cue(role).Dash.Solid());
    CHECK_FALSE(p.Cue(TLineRole::RollingTrace).Color == curve.Color);
    CHECK(contrast(p.Cue(TLineRole::RollingTrace).Color, p.Paper) >= 3);
    CHECK(contrast(p.Cue(TLineRole::Ground).Color, p.Paper) >= 3);
    CHECK(contrast(p.Cue(TLineRole::TrueCycloid).Color, p.Paper) >= 3);
    CHECK(contrast(p.Cue(TLineRole::RollingCircle).Color, p.Paper) >= 3);
}

// The command, its check mark, the link and the key list's legend.
TEST_CASE("colourSafeCommand")
{
    TLesson lesson;
    CHECK(CommandById("coloursafe") == TCommand::ColourSafe);
    CHECK(CommandInfo(TCommand::ColourSafe).Checkable);
    CHECK_EQ(std::string(CommandInfo(TCommand::ColourSafe).Label), std::string("色覚に配慮した配色"));
    CHECK_FALSE(Checked(StateOf(lesson), TCommand::ColourSafe));
    DoCommand(lesson, TCommand::Start, {}, "6");
    const TChanges on = DoCommand(lesson, TCommand::ColourSafe);
    CHECK(on.Has(ChangePicture));
    CHECK(Checked(StateOf(lesson), TCommand::ColourSafe));
    CHECK(lesson.Palette() == ColourSafePalette());
    CHECK_EQ(FormatLessonLink(lesson), std::string("n=6&step=1&colours=1"));

    const TLinkParse parsed = ParseLessonLink("n=6&colours=1");
    CHECK(parsed.Note.empty());
    TLesson opened;
    for (const TLinkCommand &command : LinkCommands(parsed.Link, opened))
        DoCommand(opened, command.Command, {}, command.Text, command.Pixels);
    CHECK(opened.ColourSafe());
    CHECK(ParseLessonOptions({"--colours"}).Link.ColourSafe);

    // The key list names each line's look while the palette is on.
    const TLessonView view = LessonView(lesson, FaceBrowser, {}, on);
    std::string all;
    for (const TKeyRow &row : view.KeyRows)
        all += row.Keys + "|" + row.What + "\n";
    CHECK(all.find("青の長い破線|(2) 半円とその半径\n") != std::string::npos);
    CHECK(all.find("赤の太い実線|(5) 曲線\n") != std::string::npos);
    DoCommand(lesson, TCommand::ColourSafe);
    const TLessonView off = LessonView(lesson, FaceBrowser, {});
    CHECK_EQ(off.KeyRows.size(), KeyListRows(FaceBrowser).size());
    CHECK(lesson.Palette() == WrittenPalette());
}

// The rule the faces ask: more contrast chooses the colour-safe palette
// with lines twice as wide; forced colours take the system's own, the
// roles still dashed apart; a theme is high-contrast when its window and
// text are as far apart as black and white nearly are.
TEST_CASE("paletteRule")
{
    CHECK(ChoosePalette(false, false) == WrittenPalette());
    CHECK(ChoosePalette(true, false) == ColourSafePalette());
    const TPalette more = ChoosePalette(false, true);
    CHECK(more.Lines == ColourSafePalette().Lines);
    CHECK_EQ(more.WidthFactor, 2);
    const TSystemColors system{{0, 0, 0}, {255, 255, 255}, {255, 255, 0}, {26, 235, 255}, {63, 242, 63}};
    const TPalette forced = ChoosePalette(false, false, &system);
    CHECK(forced.Paper == system.Canvas);
    CHECK(forced.Ink == system.CanvasText);
    CHECK(forced.Cue(TLineRole::Semicircles).Color == system.LinkText);
    CHECK(forced.Cue(TLineRole::Semicircles).Dash == ColourSafePalette().Cue(TLineRole::Semicircles).Dash);

    const struct {
        TColor window, text;
        bool high;
    } themes[] = {
        {{255, 255, 255}, {0, 0, 0}, true},   // high contrast white
        {{0, 0, 0}, {255, 255, 255}, true},   // high contrast black
        {{239, 239, 239}, {0, 0, 0}, false},  // Fusion's light palette
        {{53, 53, 53}, {255, 255, 255}, false}, // a dark theme
        {{255, 255, 255}, {51, 51, 51}, false}, // grey text
    };
    for (const auto &theme : themes)
        CHECK_EQ(IsHighContrastTheme(theme.window, theme.text), theme.high);
}

// Under forced colours the picture is drawn on the system's canvas colour,
// every step in the system's colours; measured from the pixels.
TEST_CASE("systemColoursFromPixels")
{
    TLesson lesson;
    const TSystemColors system{{0, 0, 0}, {255, 255, 255}, {255, 255, 0}, {26, 235, 255}, {63, 242, 63}};
    lesson.SetSystemColors(system);
    DoCommand(lesson, TCommand::Start, {}, "12");
    const std::vector<TStepInk> inks = stepInks(lesson);
    CHECK(inks[0].Background == system.Canvas);
    CHECK(inks[0].Colour == system.CanvasText);
    CHECK(inks[1].Colour == system.LinkText);
    CHECK(inks[2].Colour == system.GrayText);
    CHECK(inks[3].Colour == system.Highlight);
    CHECK(inks[4].Colour == system.CanvasText);
    // Lines twice as wide: the curve four pixels, the baseline two.
    CHECK(inks[4].Thickness >= 4);
    CHECK_EQ(inks[0].Thickness, 2);
}

// A saved picture in the system's colours is drawn on their canvas colour,
// its labels in their text colour (not white on white under a dark theme).
TEST_CASE("systemColoursInTheSvg")
{
    struct : TTextMetrics {
        TPixelSize TextExtent(const std::string &text) const override { return {7 * int(text.size()), 12}; }
    } metrics;
    TLesson lesson;
    const TSystemColors dark{{0, 0, 0}, {255, 255, 255}, {255, 255, 0}, {26, 235, 255}, {63, 242, 63}};
    lesson.SetSystemColors(dark);
    DoCommand(lesson, TCommand::Start, {}, "6");
    const std::string svg =
        PictureSvg(ShownPicture(lesson, TLesson::WrittenMapping(Surface), Surface), {"sans-serif", 12, 11}, metrics);
    CHECK(svg.find("width=\"800\" height=\"300\" fill=\"#000000\"/>") != std::string::npos);
    CHECK(svg.find("fill=\"#ffffff\">x0</text>") != std::string::npos);
    CHECK(svg.find("stroke=\"#ffffff\"") != std::string::npos); // the baseline in CanvasText
    // As written: white paper, black labels, as before.
    TLesson written;
    DoCommand(written, TCommand::Start, {}, "6");
    const std::string plain =
        PictureSvg(ShownPicture(written, TLesson::WrittenMapping(Surface), Surface), {"sans-serif", 12, 11}, metrics);
    CHECK(plain.find("width=\"800\" height=\"300\" fill=\"#ffffff\"/>") != std::string::npos);
    CHECK(plain.find("fill=\"#000000\">x0</text>") != std::string::npos);
}
