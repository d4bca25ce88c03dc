// The lesson's rules of stepping, without any window.
#include "CoreTest.h"
#include "CycloidDrawing.h"
#include "Lesson.h"
#include "Procedure.h"
#include "RecordingTarget.h"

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

TEST(beforeAnyStart)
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

TEST(stepping)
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
TEST(failedStartChangesNothing)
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
        CHECK_ROW(lesson.Step() == 3 && lesson.Construction().N == 3, row.text);
        lesson.DrawPicture(after);
        CHECK_ROW(after.Ops().size() == before.Ops().size(), row.text);
        TLesson fresh;
        CHECK_EQ(ErrorOf([&] { fresh.Forward(row.text); }), row.report);
        CHECK_EQ(fresh.Step(), 0);
    }
}

TEST(whatIsDrawn)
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

TEST(mappingAsWrittenOrWhole)
{
    TLesson lesson;
    lesson.Start("12");
    const TFixedMetrics metrics;
    const TWorldMapping asStarted{{480, 200}, 125, TWorldMapping::Identity};
    // As written: what Start set, whatever the surface's size is now.
    CHECK(lesson.Mapping({700, 300}, asStarted, metrics) == asStarted);
    lesson.SetWholeView(true);
    const TWorldMapping whole = lesson.Mapping({1000, 501}, asStarted, metrics);
    CHECK(whole.Origin == (TPixelPoint{500, 250}));
    CHECK(whole.Scale != 125 && whole.Scale > 50);
}

TEST(autoPlay)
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

TEST(rollingClock)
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
    CHECK(rolling.Angle(100) > 6.28 && rolling.Angle(100) < 6.29);
    rolling.Stop();
    CHECK(!rolling.Running() && !rolling.Finished(100));
}

// With the true cycloid laid over the picture, the description also gives
// the figure the caption shows; off again, it is as before.
TEST(descriptionWithTheOverlay)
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

TEST(labelSizeAndThinningAreKept)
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

TEST(rollingMarksFromStepFour)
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

TEST(procedureTexts)
{
    CHECK_EQ(StepText(1), std::string("(1) 長さ 2πa の水平線を描いて 2n 等分する"));
    CHECK_EQ(StepText(5), std::string("(5) 交点を結ぶ"));
    CHECK(StepText(0).empty() && StepText(6).empty());
}

CORE_TEST_MAIN("core lesson")
