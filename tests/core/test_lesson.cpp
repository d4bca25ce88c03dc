// The lesson's rules of stepping, without any window.
#include "CoreTesting.h"
#include "drawing/CycloidDrawing.h"
#include "lesson/Commands.h"
#include "lesson/Lesson.h"
#include "lesson/LessonLink.h"
#include "lesson/Picture.h"
#include "lesson/Procedure.h"
#include "plot/RecordingTarget.h"
#include "drawing/StepDrawing.h"
#include "drawing/LabelThinning.h"

#include <functional>
#include <cmath>

#include <set>
#include <string>

using coretest::ErrorOf;

namespace {

class TFixedMetrics : public TTextMetrics {
public:
    TPixelSize TextExtent(const std::string &text) const override { return {7 * int(text.size()), 12}; }
};

int clears(const TRecordingTarget &r)
{
    int found = 0;
    for (const TPlotOp &op : r.Ops())
        found += op.Kind == TPlotOp::Clear;
    return found;
}

} // namespace

TEST_CASE("beforeAnyStart")
{
    TLesson lesson;
    CHECK_EQ(lesson.Step(), 0);
    CHECK(!lesson.CanAdvance());
    CHECK(!lesson.Next());
    CHECK(!lesson.Back());
    CHECK(!lesson.First());
    CHECK(!lesson.Last());
    CHECK(!lesson.GoTo(3));
    CHECK(!lesson.StartAutoPlay());
    CHECK_EQ(lesson.Step(), 0);
    CHECK_EQ(lesson.Description(), std::string("まだ何も描かれていません"));
    TRecordingTarget r;
    lesson.DrawPicture(r);
    CHECK(r.Ops().empty());
}

TEST_CASE("stepping")
{
    TLesson lesson;
    CHECK(lesson.Forward("12")); // starts
    CHECK_EQ(lesson.Step(), 1);
    CHECK(lesson.CanAdvance());
    CHECK(!lesson.Back()); // nothing before step 1
    for (int step = 2; step <= 5; ++step) {
        CHECK(lesson.Forward("99")); // the text is read only by a Start
        CHECK_EQ(lesson.Step(), step);
    }
    CHECK(!lesson.CanAdvance());
    CHECK(!lesson.Next()); // at step 5 Next does nothing
    CHECK_EQ(lesson.Step(), 5);
    CHECK(lesson.Back());
    CHECK_EQ(lesson.Step(), 4);
    CHECK(lesson.First());
    CHECK_EQ(lesson.Step(), 1);
    CHECK(lesson.First()); // shown again
    CHECK(lesson.Last());
    CHECK_EQ(lesson.Step(), 5);
    CHECK(!lesson.GoTo(0));
    CHECK(!lesson.GoTo(6));
    CHECK(lesson.GoTo(3));
    CHECK_EQ(lesson.Description(), std::string("ｎ＝12 の作図，手順 (3) まで"));
    CHECK_EQ(int(lesson.Construction().N), 12);
}

// A rejected n changes nothing: construction, step and picture stay.
TEST_CASE("failedStartChangesNothing")
{
    const struct {
        const char *text;
        std::string report;
    } rows[] = {
        {"abc", "'abc' は整数ではありません"}, {"-1", "範囲チェックエラー"}, {"200", "範囲チェックエラー"},
        {"100", "範囲チェックエラー"},         {"60", "範囲チェックエラー"}, {"0", "0 による浮動小数点数除算"},
    };
    for (const auto &row : rows) {
        TLesson lesson;
        lesson.Start("3");
        lesson.Next();
        lesson.Next();
        TRecordingTarget before, after;
        lesson.DrawPicture(before);
        CHECK_EQ(ErrorOf([&] { lesson.Start(row.text); }), row.report);
        CHECK_MESSAGE((lesson.Step() == 3 && lesson.Construction().N == 3), row.text);
        lesson.DrawPicture(after);
        CHECK_MESSAGE(after.Ops().size() == before.Ops().size(), row.text);
        TLesson fresh;
        CHECK_EQ(ErrorOf([&] { fresh.Forward(row.text); }), row.report);
        CHECK_EQ(fresh.Step(), 0);
    }
}

TEST_CASE("whatIsDrawn")
{
    TLesson lesson;
    lesson.Start("2");
    lesson.GoTo(4);
    TRecordingTarget picture, latest;
    lesson.DrawPicture(picture);
    lesson.DrawLatestStep(latest);
    CHECK_EQ(clears(picture), 1); // steps 1 to 4 from a cleared target
    CHECK_EQ(clears(latest), 0);  // step 4 only, over what is there
    CHECK(latest.Ops().size() < picture.Ops().size());
    lesson.SetTrueCycloidShown(true);
    TRecordingTarget overlaid;
    lesson.DrawPicture(overlaid);
    CHECK(overlaid.Ops().back().Kind == TPlotOp::Caption);
    CHECK_EQ(overlaid.Ops().back().Text.rfind("最大のずれ ", 0), std::size_t(0));
}

// Label cells as wide as 7/12 of their height a character, `height` high.
class TSizedMetrics : public TTextMetrics {
public:
    explicit TSizedMetrics(int height) : m_height(height) {}
    TPixelSize TextExtent(const std::string &text) const override
    {
        return {m_height * 7 / 12 * int(text.size()), m_height};
    }

private:
    int m_height;
};


// Whether every point, line end, arc point, dot and label cell of the five
// steps drawn through the mapping lands inside a surface of this size,
// worked out here from the recorded world coordinates.
bool pictureInside(const TConstruction &c, const TWorldMapping &m, TPixelSize size, const TTextMetrics &metrics)
{
    TPlacedRecording r(m, metrics);
    DrawConstructionUpTo(r, c, 5);
    bool inside = true;
    auto px = [&](double x) { return m.Origin.X + std::lround(x * m.Scale); };
    auto py = [&](double y) { return m.Origin.Y - std::lround(y * m.Scale); };
    auto cell = [&](long left, long top, long width, long height) {
        inside = inside && left >= 0 && top >= 0 && left + width <= size.Width && top + height <= size.Height;
    };
    auto point = [&](double x, double y) { cell(px(x) - 1, py(y) - 1, 3, 3); };
    for (const TPlotOp &op : r.Ops()) {
        switch (op.Kind) {
        case TPlotOp::Segment:
            point(op.A, op.B);
            point(op.C, op.D);
            break;
        case TPlotOp::Dot:
            cell(px(op.A) - op.HalfW, py(op.B) - op.HalfH, 2 * op.HalfW + 1, 2 * op.HalfH + 1);
            break;
        case TPlotOp::Arc:
            for (int i = 0; i <= 360; ++i) {
                const double t = op.D + (op.E - op.D) * i / 360;
                point(op.A + op.C * std::cos(t), op.B + op.C * std::sin(t));
            }
            break;
        case TPlotOp::Label: {
            const TPixelSize e = metrics.TextExtent(op.Text);
            const long x = px(op.A), y = py(op.B);
            const long left = op.Dx == 0 ? x - e.Width / 2 : op.Dx > 0 ? x + op.Dx : x - e.Width + op.Dx;
            const long top = op.Dy == 0 ? y - e.Height / 2 : op.Dy > 0 ? y - e.Height - op.Dy : y - op.Dy;
            cell(left, top, e.Width, e.Height);
            break;
        }
        default:
            break;
        }
    }
    return inside;
}

// The mapping of the picture: as written (the origin at the centre, a
// quarter of the height to the unit) where the whole construction with its
// labels fits, the whole view where it would not or when it is switched
// on; either way every label and point of all five steps inside.
TEST_CASE("mappingAsWrittenWhereItFits")
{
    const struct {
        const char *n;
        TPixelSize surface;
        int labels;
        bool whole;    // switched on
        bool expected; // the whole view
    } cases[] = {
        // The semicircles reach pi + 1 units, 663 pixels, from the centre
        // at a quarter of 640 to the unit: past half of 1024.
        {"12", {1024, 640}, 12, false, true},
        {"12", {1024, 640}, 32, false, true},
        {"3", {1024, 768}, 12, false, true},
        // 140 to the unit: the labels P at 1.1 units past the ends, some
        // 610 pixels out, well inside half of 1366.
        {"12", {1366, 560}, 12, false, false},
        {"12", {1366, 560}, 12, true, true},
        {"50", {1366, 560}, 20, false, false},
        {"12", {1920, 880}, 12, false, false},
        // 150 to the unit: the semicircles' ends 621 pixels out, past 550.
        {"12", {1100, 600}, 12, false, true},
        // The phone: far too narrow for a quarter of its height.
        {"12", {390, 844}, 12, false, true},
        // 97 to the unit: the labels P some 425 pixels out, inside 450.
        {"12", {900, 390}, 16, false, false},
    };
    for (const auto &row : cases) {
        TLesson lesson;
        lesson.Start(row.n);
        lesson.SetWholeView(row.whole);
        const TSizedMetrics metrics(row.labels);
        const TWorldMapping written{{row.surface.Width / 2, row.surface.Height / 2}, row.surface.Height / 4,
                                    TWorldMapping::Identity};
        const TConstruction &all = lesson.Construction();
        const std::string name = std::string(row.n) + " at " + std::to_string(row.surface.Width) + "x" +
                                 std::to_string(row.surface.Height) + ", labels " + std::to_string(row.labels);
        CHECK_MESSAGE(pictureInside(all, written, row.surface, metrics) == (!row.expected || row.whole), name);
        const TWorldMapping m = lesson.Mapping(row.surface, written, metrics);
        CHECK_MESSAGE(lesson.ShowsWhole(row.surface, written, metrics) == row.expected, name);
        CHECK_MESSAGE((m == written) == !row.expected, name);
        CHECK_MESSAGE(pictureInside(all, m, row.surface, metrics), name);
        if (row.expected) {
            CHECK_MESSAGE(m.Origin == (TPixelPoint{row.surface.Width / 2, row.surface.Height / 2}), name);
            TWorldMapping larger = m;
            larger.Scale += 1;
            CHECK_MESSAGE(!pictureInside(all, larger, row.surface, metrics), name); // as large as fits
        }
    }
}

// The height a drawing of a given width takes for the construction to be
// drawn as large as that width allows (a phone upright, a page zoomed in):
// there the picture's scale is the largest any height gives at that width,
// found here by trying every scale against the pixels' extent, and one
// pixel less loses it; all five steps inside.
TEST_CASE("constructionHeightForAWidth")
{
    const struct {
        const char *n;
        int width;
        int labels;
        bool whole;
    } cases[] = {
        {"12", 390, 12, false}, // a phone upright
        {"12", 390, 16, false},
        {"50", 390, 12, false},
        {"12", 512, 12, false}, // 1024 pixels at twice the size
        {"12", 683, 12, false}, // at one and a half times
        {"12", 1024, 12, false},
        {"3", 683, 24, false},
        {"12", 390, 12, true},  // whole view on
    };
    for (const auto &row : cases) {
        TLesson lesson;
        lesson.SetWholeView(row.whole);
        const TSizedMetrics metrics(row.labels);
        const std::string name = std::string(row.n) + " at " + std::to_string(row.width) + " wide, labels " +
                                 std::to_string(row.labels) + (row.whole ? ", whole view" : "");
        // Before any Start as for the ｎ＝12 a lesson opens with.
        const int before = ConstructionHeight(lesson, row.width, metrics);
        lesson.Start("12");
        CHECK_MESSAGE(ConstructionHeight(lesson, row.width, metrics) == before, name);
        lesson.Start(row.n);
        const int height = ConstructionHeight(lesson, row.width, metrics);
        // The largest scale at which the five steps fit this width on a
        // surface far taller than they are, its origin at its centre.
        const TConstruction &all = lesson.Construction();
        const TPixelSize tall{row.width, 10 * row.width};
        std::int32_t widest = 1;
        while (pictureInside(all, {{tall.Width / 2, tall.Height / 2}, widest + 1, TWorldMapping::Identity}, tall, metrics))
            ++widest;
        auto drawnScale = [&](int h) {
            const TPixelSize surface{row.width, h};
            return lesson.Mapping(surface, TLesson::WrittenMapping(surface), metrics).Scale;
        };
        CHECK_MESSAGE(drawnScale(height) == widest, name);
        CHECK_MESSAGE(drawnScale(height - 1) < widest, name);
        const TPixelSize surface{row.width, height};
        CHECK_MESSAGE(pictureInside(all, lesson.Mapping(surface, TLesson::WrittenMapping(surface), metrics), surface, metrics),
                      name);
    }
}

// The written mapping of a surface, what a face draws with when its drawing
// takes a new size: the centre with halves rounded down, a quarter of the
// height to the unit.
TEST_CASE("writtenMappingOfASurface")
{
    const struct {
        TPixelSize surface;
        TPixelPoint origin;
        int scale;
    } cases[] = {
        {{1200, 500}, {600, 250}, 125},
        {{1920, 820}, {960, 410}, 205},
        {{1025, 403}, {512, 201}, 100},
        {{798, 298}, {399, 149}, 74},
        {{1, 3}, {0, 1}, 0},
    };
    for (const auto &row : cases) {
        const TWorldMapping m = TLesson::WrittenMapping(row.surface);
        const std::string name = std::to_string(row.surface.Width) + "x" + std::to_string(row.surface.Height);
        CHECK_MESSAGE(m.Origin == row.origin, name);
        CHECK_MESSAGE(m.Scale == row.scale, name);
        CHECK_MESSAGE(m.Matrix == TWorldMapping::Identity, name);
    }
}

// The same surface and the same construction: larger labels that no longer
// fit as written take the whole view, and back at the written size the
// written mapping comes back.
TEST_CASE("mappingFollowsTheLabelSize")
{
    TLesson lesson;
    lesson.Start("12");
    const TPixelSize surface{1240, 560};
    const TWorldMapping written{{620, 280}, 140, TWorldMapping::Identity};
    const TConstruction &all = lesson.Construction();
    // The outermost labels P6 and P18 centred 594 pixels out, 14 pixels
    // beyond their points, and half as wide as "P18" further: 10, 13, 16,
    // 21 and 27 pixels; 620 fit. From 24 pixels on, a cell 14 pixels out
    // would cover its point: it moves out and past the edge.
    const bool expected[] = {false, false, false, true, true}; // 12, 16, 20, 24, 32
    int i = 0;
    for (int size : {12, 16, 20, 24, 32}) {
        lesson.SetLabelSize(size);
        const TSizedMetrics metrics(size);
        CHECK_MESSAGE(pictureInside(all, written, surface, metrics) == !expected[i], std::to_string(size));
        const TWorldMapping m = lesson.Mapping(surface, written, metrics);
        CHECK_MESSAGE((m == written) == !expected[i], std::to_string(size));
        CHECK_MESSAGE(pictureInside(all, m, surface, metrics), std::to_string(size));
        ++i;
    }
    // Back at the written size, the written mapping.
    lesson.SetLabelSize(12);
    CHECK(lesson.Mapping(surface, written, TSizedMetrics(12)) == written);
    // The answer is kept between calls: after each change it is the one a
    // lesson asked for the first time gives.
    const std::function<void(TLesson &, TPixelSize &, TWorldMapping &)> changes[] = {
        [](TLesson &, TPixelSize &s, TWorldMapping &) { s = {700, 400}; },
        [](TLesson &, TPixelSize &s, TWorldMapping &) { s = {1240, 560}; },
        [](TLesson &l, TPixelSize &, TWorldMapping &) { l.Start("3"); },
        [](TLesson &, TPixelSize &, TWorldMapping &w) { w.Scale = 300; },
        [](TLesson &, TPixelSize &, TWorldMapping &w) { w.Scale = 140; },
        [](TLesson &l, TPixelSize &, TWorldMapping &) { l.SetWholeView(true); },
        [](TLesson &l, TPixelSize &, TWorldMapping &) { l.SetWholeView(false); },
        [](TLesson &l, TPixelSize &, TWorldMapping &) { l.SetLabelSize(32); },
        [](TLesson &l, TPixelSize &, TWorldMapping &) { l.Start("12"); },
    };
    TPixelSize now = surface;
    TWorldMapping asWritten = written;
    int change = 0;
    for (const auto &apply : changes) {
        apply(lesson, now, asWritten);
        TLesson first = lesson;
        first.ForgetMapping();
        const TSizedMetrics metrics(lesson.LabelSize());
        CHECK_MESSAGE(lesson.Mapping(now, asWritten, metrics) == first.Mapping(now, asWritten, metrics), std::to_string(change));
        ++change;
    }
    // Before any Start there is nothing to fit.
    TLesson fresh;
    CHECK(fresh.Mapping(surface, written, TSizedMetrics(32)) == written);
    CHECK(!fresh.ShowsWhole({10, 10}, written, TSizedMetrics(32)));
}

// The labels kept when thinned are kept between calls too: each answer is
// the one worked out afresh for the construction, mapping and label size
// asked about, each of which changes it here.
TEST_CASE("labelsKeptFollowTheirInputs")
{
    const TWorldMapping small{{200, 100}, 30, TWorldMapping::Identity};
    const TWorldMapping smaller{{200, 100}, 20, TWorldMapping::Identity};
    struct TRow {
        const char *n;
        TWorldMapping mapping;
        int labels;
    } const rows[] = {
        {"12", small, 12}, {"12", small, 32}, {"12", smaller, 32}, {"24", smaller, 32}, {"24", small, 12},
    };
    TLesson lesson;
    std::set<std::string> before;
    int i = 0;
    for (const TRow &row : rows) {
        const std::string name = std::to_string(i++);
        if (lesson.Construction().N != std::stoi(row.n))
            lesson.Start(row.n);
        lesson.SetLabelSize(row.labels);
        const TSizedMetrics metrics(row.labels);
        const std::set<std::string> expected = KeptLabels(lesson.Construction(), row.mapping, metrics);
        CHECK_MESSAGE(expected != before, name); // each row changes the answer
        CHECK_MESSAGE(lesson.LabelsKept(row.mapping, metrics) == expected, name);
        CHECK_MESSAGE(lesson.LabelsKept(row.mapping, metrics) == expected, name); // asked again
        before = expected;
    }
}

TEST_CASE("autoPlay")
{
    TLesson lesson;
    lesson.Start("4");
    CHECK(lesson.StartAutoPlay());
    int ticks = 0;
    while (lesson.AutoPlaying() && ticks < 10) {
        CHECK(lesson.AutoPlayTick());
        ++ticks;
    }
    CHECK_EQ(ticks, 4); // steps 2 to 5, then it stops by itself
    CHECK_EQ(lesson.Step(), 5);
    CHECK(!lesson.AutoPlayTick());
    CHECK(!lesson.StartAutoPlay()); // nothing left to play
    lesson.Back();
    CHECK(lesson.StartAutoPlay());
    lesson.StopAutoPlay();
    CHECK(!lesson.AutoPlayTick());
    CHECK_EQ(lesson.Step(), 4);
}

TEST_CASE("rollingClock")
{
    TRolling rolling;
    CHECK(!rolling.Running());
    CHECK_EQ(rolling.Elapsed(10), 0.0);
    rolling.Start(10);
    CHECK_EQ(rolling.Elapsed(11.5), 1.5);
    rolling.TogglePause(12); // paused after 2 s
    CHECK(rolling.Paused());
    CHECK_EQ(rolling.Elapsed(20), 2.0);
    rolling.TogglePause(20); // 8 s of pause left out
    CHECK_EQ(rolling.Elapsed(21), 3.0);
    CHECK(!rolling.Finished(24.3)); // 6 s rolled, the last mark still shown
    CHECK(rolling.Finished(24.41));
    CHECK((rolling.Angle(100) > 6.28 && rolling.Angle(100) < 6.29));
    rolling.Stop();
    CHECK((!rolling.Running() && !rolling.Finished(100)));
}

// With the true cycloid laid over the picture, the description also gives
// the figure the caption shows; off again, it is as before.
TEST_CASE("descriptionWithTheOverlay")
{
    TLesson lesson;
    lesson.Start("12");
    lesson.Last();
    lesson.SetTrueCycloidShown(true);
    // 0.00854: the deviation for n = 12 that a brute-force search over the
    // curve gives (tst_cycloid works it out).
    CHECK_EQ(lesson.Description(),
             std::string("ｎ＝12 の作図，手順 (5) まで，本当のサイクロイドを重ねて，最大のずれ 0.00854 a"));
    lesson.SetTrueCycloidShown(false);
    CHECK_EQ(lesson.Description(), std::string("ｎ＝12 の作図，手順 (5) まで"));
}

TEST_CASE("labelSizeAndThinningAreKept")
{
    TLesson lesson;
    CHECK_EQ(lesson.LabelSize(), 12);
    CHECK(!lesson.LabelsThinned());
    lesson.SetLabelSize(24);
    lesson.SetLabelsThinned(true);
    lesson.Start("5");
    lesson.Last();
    lesson.Start("7"); // a new construction keeps them
    CHECK_EQ(lesson.LabelSize(), 24);
    CHECK(lesson.LabelsThinned());
    lesson.SetLabelSize(15); // not offered: as written
    CHECK_EQ(lesson.LabelSize(), 12);
}

TEST_CASE("labelsThinnedOnSmallDrawingsUntilChosen")
{
    // A phone upright, a phone held sideways, a tablet, a laptop.
    const struct {
        TPixelSize drawing;
        bool thinned;
    } rows[] = {
        {{390, 560}, true}, {{599, 400}, true}, {{844, 299}, true},
        {{600, 300}, false}, {{1024, 585}, false}, {{1920, 900}, false},
    };
    for (const auto &row : rows) {
        TLesson lesson;
        lesson.FitLabelsToDrawing(row.drawing);
        CHECK_EQ(lesson.LabelsThinned(), row.thinned);
    }

    // The user's choice holds through any later size.
    TLesson lesson;
    lesson.FitLabelsToDrawing({390, 560});
    CHECK((DoCommand(lesson, TCommand::ThinLabels, {}).Flags & ChangeLabels));
    CHECK(!lesson.LabelsThinned());
    lesson.FitLabelsToDrawing({320, 480});
    CHECK(!lesson.LabelsThinned());

    // A link without thin= leaves a phone's labels thinned; one with it
    // makes thinning the choice, kept on a wider drawing.
    TLesson phone;
    phone.FitLabelsToDrawing({390, 560});
    ApplyLessonLink(phone, ParseLessonLink("n=6&step=4").Link);
    CHECK(phone.LabelsThinned());
    phone.FitLabelsToDrawing({1024, 585});
    CHECK(!phone.LabelsThinned());
    TLesson linked;
    linked.FitLabelsToDrawing({390, 560});
    ApplyLessonLink(linked, ParseLessonLink("n=6&step=4&thin=1").Link);
    linked.FitLabelsToDrawing({1024, 585});
    CHECK(linked.LabelsThinned());
}

TEST_CASE("rollingMarksFromStepFour")
{
    TLesson lesson;
    CHECK(!lesson.RollingMarksShown());
    lesson.Start("3");
    const bool expected[] = {false, false, false, true, true}; // steps 1 to 5
    for (int step = 1; step <= 5; ++step) {
        lesson.GoTo(step);
        CHECK_EQ(lesson.RollingMarksShown(), expected[step - 1]);
    }
}

// The lesson draws the rolling circle's frame with the marks rule, for every
// face: just past Q[2] (t = 2 pi / 12 for n = 6, within the mark's while),
// the 9 x 9 mark on Q[2] at step 4 and after, none before.
TEST_CASE("rollingFrameMarksFromStepFour")
{
    TLesson lesson;
    TRecordingTarget none;
    lesson.DrawRollingFrame(none, 1.0);
    CHECK(none.Ops().empty()); // nothing before any Start
    lesson.Start("6");
    const double t = 2 * 3.141592653589793 / 12 + 0.01;
    const double qx = t - 0.01 - std::sin(t - 0.01), qy = -std::cos(t - 0.01); // Q[2] on the cycloid
    for (int step = 1; step <= 5; ++step) {
        lesson.GoTo(step);
        TRecordingTarget frame;
        lesson.DrawRollingFrame(frame, t);
        int marks = 0;
        for (const TPlotOp &op : frame.Ops())
            if (op.Kind == TPlotOp::Dot && op.HalfW == 4 && std::abs(op.A - (qx - 3.141592653589793)) < 1e-9 &&
                std::abs(op.B - qy) < 1e-9)
                ++marks;
        CHECK_MESSAGE(marks == (step >= 4 ? 1 : 0), std::to_string(step));
        CHECK_MESSAGE(!frame.Ops().empty(), std::to_string(step)); // the circle itself at every step
    }
}

TEST_CASE("procedureTexts")
{
    CHECK_EQ(StepText(1), std::string("(1) 長さ 2πa の水平線を描いて 2n 等分する"));
    CHECK_EQ(StepText(5), std::string("(5) 交点を結ぶ"));
    CHECK((StepText(0).empty() && StepText(6).empty()));
}
