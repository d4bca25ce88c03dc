// The printed sheets as the core describes and lays them out: what each
// holds (title, panels, lines) and where it lies on a page, in sheet units.
#include "CoreTesting.h"
#include "lesson/LessonTexts.h"
#include "lesson/Picture.h"
#include "lesson/Procedure.h"
#include "lesson/Sheet.h"

#include <cmath>
#include <string>
#include <vector>

namespace {

// Every byte 7 pixels wide, lines 12 pixels high.
class TFixedMetrics : public TTextMetrics {
public:
    TPixelSize TextExtent(const std::string &text) const override { return {7 * int(text.size()), 12}; }
};

TLessonPicture shown(const char *n, int step, TPixelSize size)
{
    TLesson lesson;
    lesson.Start(n);
    lesson.GoTo(step);
    return ShownPicture(lesson, TLesson::WrittenMapping(size), size);
}

bool near(double a, double b)
{
    return std::fabs(a - b) < 1e-9;
}

std::vector<TSheetItem::TKind> kinds(const TSheet &sheet)
{
    std::vector<TSheetItem::TKind> all;
    for (const TSheetItem &item : sheet)
        all.push_back(item.Kind);
    return all;
}

} // namespace

TEST_CASE("printHoldsTheStepsDrawn")
{
    struct {
        const char *name;
        int step;
        TPixelSize size;
        bool landscape;
        std::size_t lines;
        const char *steps;
    } rows[] = {
        {"step 1, wide", 1, {800, 600}, true, 1, "(1)"},
        {"step 3, tall", 3, {500, 700}, false, 3, "(1)〜(3)"},
        {"step 5, square", 5, {600, 600}, false, 5, "(1)〜(5)"},
    };
    for (const auto &row : rows) {
        const TSheetOutline outline = PrintOutline(shown("12", row.step, row.size));
        CHECK_MESSAGE(outline.Landscape == row.landscape, row.name);
        CHECK_MESSAGE(outline.Lines.size() == row.lines, row.name);
        CHECK_MESSAGE((outline.Panels.size() == 1 && outline.Panels[0].Step == row.step), row.name);
        CHECK_MESSAGE(outline.Title == std::string("サイクロイド（によく似た曲線）を描く方法の説明　ｎ＝12，手順 ") + row.steps,
                  row.name);
        CHECK_MESSAGE(outline.Lines.back() == StepText(row.step), row.name);
    }
}

// With the true cycloid its caption keeps the corner: the picture's box
// starts where the ink starts, and the room above it equals the room
// below the last line.
TEST_CASE("printCentresPictureAndLines")
{
    TLessonPicture picture = shown("6", 5, {800, 600});
    picture.TrueCycloid = true;
    const TSheetRect page{10, 20, 1000, 700};
    const TSheetFonts fonts{30, 20};
    const TFixedMetrics metrics;
    const TSheet sheet = LayOutPrint(PrintOutline(picture), page, fonts, metrics);
    const std::vector<TSheetItem::TKind> expected{TSheetItem::Picture, TSheetItem::Title, TSheetItem::Line,
                                                  TSheetItem::Line, TSheetItem::Line, TSheetItem::Line,
                                                  TSheetItem::Line};
    CHECK(kinds(sheet) == expected);
    if (sheet.size() != expected.size())
        return;
    const TSheetItem &art = sheet[0];
    CHECK((near(sheet[1].Box.Top, 20) && near(sheet[1].Box.Height, 30) && near(sheet[1].Box.Left, 10)));
    CHECK((art.Art.TrueCycloid && art.Art.Step == 5));
    CHECK(art.Art.Size.Width == 1000);
    const double above = art.Box.Top - (20 + 30 + 12);
    const double below = page.Bottom() - sheet.back().Box.Bottom();
    CHECK(near(above, below));
    CHECK(above > 0);
    for (std::size_t i = 3; i < sheet.size(); ++i)
        CHECK(near(sheet[i].Box.Top, sheet[i - 1].Box.Bottom()));
}

TEST_CASE("emptyPicturePrintsNothing")
{
    const TSheetFonts fonts{30, 20};
    CHECK(LayOutPrint(PrintOutline(shown("6", 2, {0, 0})), {0, 0, 1000, 700}, fonts, TFixedMetrics()).empty());
}

// Five panels in two columns of three rows, 12 apart under the title; in
// each, 6 in, the step's line and under it the construction alone, drawn
// one and a half times as large.
TEST_CASE("handoutPanels")
{
    TLessonPicture picture = shown("12", 3, {500, 700});
    picture.TrueCycloid = true;
    picture.Why = true;
    picture.LabelsThinned = true;
    const TSheetOutline outline = HandoutOutline(picture);
    CHECK((outline.Landscape && outline.Framed));
    CHECK(outline.Title == "サイクロイド（によく似た曲線）を描く方法の説明　ｎ＝12，手順 (1)〜(5)");
    CHECK(outline.Panels.size() == 5);
    const TSheet sheet = LayOutHandout(outline, {0, 0, 1000, 700}, {30, 20}, TFixedMetrics());
    CHECK(sheet.size() == 1 + 5 * 3);
    if (sheet.size() != 16)
        return;
    // The panel's frame: 494 wide ((1000 - 12) / 2), (700 - 42 - 24) / 3 high.
    const double height = (700.0 - 42 - 24) / 3;
    struct {
        int step;
        double left, top;
    } rows[] = {{1, 0, 42}, {2, 506, 42}, {3, 0, 42 + height + 12}, {4, 506, 42 + height + 12},
                {5, 0, 42 + 2 * (height + 12)}};
    for (const auto &row : rows) {
        const std::string name = "step " + std::to_string(row.step);
        const TSheetItem &line = sheet[1 + 3 * (row.step - 1)];
        const TSheetItem &art = sheet[2 + 3 * (row.step - 1)];
        const TSheetItem &frame = sheet[3 + 3 * (row.step - 1)];
        CHECK_MESSAGE((line.Kind == TSheetItem::Line && line.Text == StepText(row.step)), name);
        CHECK_MESSAGE((near(line.Box.Left, row.left + 6) && near(line.Box.Top, row.top + 6) && near(line.Box.Width, 482)),
                  name);
        CHECK_MESSAGE((frame.Kind == TSheetItem::Frame && near(frame.Box.Left, row.left) && near(frame.Box.Top, row.top) &&
                      near(frame.Box.Width, 494) && near(frame.Box.Height, height)),
                  name);
        CHECK_MESSAGE((art.Kind == TSheetItem::Picture && art.Art.Step == row.step && art.Zoom == 1.5), name);
        CHECK_MESSAGE(near(art.Box.Top, row.top + 6 + 20 + 6), name);
        // 482 by height - 12 - 26, half as large again, to whole pixels.
        CHECK_MESSAGE((art.Art.Size.Width == 723 && art.Art.Size.Height == int((height - 38) * 1.5 + 0.5)), name);
        CHECK_MESSAGE((!art.Art.TrueCycloid && !art.Art.Why && art.Art.LabelsThinned), name);
    }
}

TEST_CASE("plotSheet")
{
    const TSheet sheet = LayOutPlot(12, {0, 0, 1000, 700}, {30, 0}, TFixedMetrics());
    CHECK(sheet.size() == 2);
    if (sheet.size() != 2)
        return;
    CHECK((sheet[0].Kind == TSheetItem::Title && sheet[0].Text == ConvergencePrintTitle(12)));
    CHECK((sheet[1].Kind == TSheetItem::Plot && sheet[1].PlotN == 12));
    CHECK((near(sheet[1].Box.Top, 42) && sheet[1].PlotSize.Width == 1000 && sheet[1].PlotSize.Height == 658));
    CHECK(LayOutPlot(12, {0, 0, 1000, 40}, {30, 0}, TFixedMetrics()).size() == 1);
}

// 収束の様子 as the lesson shows it: n marked once started, its texts at the
// lesson's label size (the room's choice, kept across Starts).
TEST_CASE("plotShownAsTheLessonHasIt")
{
    struct {
        const char *n; // nullptr: not started
        int labelSize;
        int markedN;
    } const rows[] = {
        {nullptr, 12, 0},
        {nullptr, 24, 0},
        {"12", 12, 12},
        {"6", 16, 6},
        {"50", 32, 50},
    };
    for (const auto &row : rows) {
        TLesson lesson;
        lesson.SetLabelSize(row.labelSize);
        if (row.n)
            CHECK(lesson.Start(row.n));
        const TLessonPlot plot = ShownConvergence(lesson);
        CHECK_EQ(plot.N, row.markedN);
        CHECK_EQ(plot.LabelSize, row.labelSize);
    }
}

namespace {

// A label font at any size: each character (UTF-8 lead byte) under U+0080
// six tenths of the size wide, every other as wide as the size; lines a
// quarter taller than the size.
TPixelSize sizedExtent(const std::string &text, int pixels)
{
    int narrow = 0, wide = 0;
    for (unsigned char c : text) {
        if (c < 0x80)
            ++narrow;
        else if (c >= 0xC0)
            ++wide;
    }
    return {(narrow * 6 * pixels + 9) / 10 + wide * pixels, (pixels * 5 + 3) / 4};
}

} // namespace

// The plot's texts take the lesson's label size only as far as its axes
// keep two thirds of their 12 px scale on the surface it is drawn on.
// The scales for this font (ConvergenceMapping at 12, 16, 20, 24, 32 px):
// 558 x 308: 175, 124 (71 %), 74 (42 %), 1, 1; 700 x 400: 264, 212, 162
// (61 %), 112, 1; 378 x 300: 62, then 1 (nothing fits); 1096 x 733: 512,
// 460, 410, 359 (70 %), 257 (50 %); 2000 x 1400: 1070, ..., 822 (77 %) at
// 32 px; 40 x 30: 1 at every size.
TEST_CASE("plotLabelSizeKeepsItsShape")
{
    struct {
        TPixelSize size;
        int labelSize;
        int chosen;
    } const rows[] = {
        {{558, 308}, 12, 12}, {{558, 308}, 16, 16}, {{558, 308}, 20, 16}, {{558, 308}, 32, 16},
        {{700, 400}, 20, 16}, {{700, 400}, 24, 16},
        {{378, 300}, 16, 12}, {{378, 300}, 32, 12},
        {{1096, 733}, 20, 20}, {{1096, 733}, 24, 24}, {{1096, 733}, 32, 24},
        {{2000, 1400}, 24, 24}, {{2000, 1400}, 32, 32},
        {{40, 30}, 24, 12}, // nothing fits at any size: as written
    };
    for (const auto &row : rows) {
        const std::string name = std::to_string(row.size.Width) + "x" + std::to_string(row.size.Height) + " at " +
                                 std::to_string(row.labelSize);
        CHECK_MESSAGE(ConvergenceLabelSize(row.labelSize, row.size, sizedExtent) == row.chosen, name);
    }
}

// On the printed sheet, the plot's texts at the size chosen for the plot's
// place on the page (here 1096 x 733 below a 30-unit title): 24 px for 32.
TEST_CASE("plotSheetLabelSize")
{
    const TSheet sheet = LayOutPlot(TLessonPlot{12, 32}, {0, 0, 1096, 733 + 30 + SheetGap}, {30, 0}, sizedExtent);
    REQUIRE_EQ(sheet.size(), 2u);
    CHECK_EQ(sheet[1].PlotSize, (TPixelSize{1096, 733}));
    CHECK_EQ(sheet[1].PlotLabelSize, 24);
}
