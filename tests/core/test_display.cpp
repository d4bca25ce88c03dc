// 発表用の表示: the lesson for a projector, drawn by the core for every
// face. Every line at least 3 pixels (the red curve wider), labels at 24
// pixels or more with no two of them touching, whatever row they are of.
#include "CoreTesting.h"
#include "lesson/Commands.h"
#include "lesson/Lesson.h"
#include "lesson/LessonLink.h"
#include "lesson/LessonView.h"
#include "lesson/Picture.h"
#include "lesson/WhyPlace.h"
#include "plot/RecordingTarget.h"

#include <string>
#include <vector>

namespace {


// Keeps every call, and places labels through a mapping as a surface does.
struct TPlacingRecording : TRecordingTarget {
    TWorldMapping Mapping;
    const TTextMetrics *Metrics = nullptr;
    bool PixelMapping(TWorldMapping &mapping) const override
    {
        mapping = Mapping;
        return true;
    }
    TPixelSize LabelExtent(const std::string &text) const override { return Metrics->TextExtent(text); }
};

struct TBox {
    int Left, Top, Right, Bottom; // inclusive
    std::string Text;
};

// Two boxes touch when they share a pixel or lie side by side with no
// pixel between them, across, down or at a corner.
bool touch(const TBox &a, const TBox &b)
{
    return a.Left <= b.Right + 1 && b.Left <= a.Right + 1 && a.Top <= b.Bottom + 1 && b.Top <= a.Bottom + 1;
}

// The labels' boxes as drawn: a label's cell beside its point as dx and dy
// say (0 centres it, -3 puts it 3 pixels left or below, 3 right or above).
std::vector<TBox> labelBoxes(const TRecordingTarget &recorded, const TWorldMapping &mapping,
                             const TTextMetrics &metrics)
{
    std::vector<TBox> boxes;
    for (const TPlotOp &op : recorded.Ops()) {
        if (op.Kind != TPlotOp::Label)
            continue;
        const TPixelPoint p = mapping.WorldToPixel(op.A, op.B);
        const TPixelSize e = metrics.TextExtent(op.Text);
        const int left = op.Dx == 0 ? p.X - e.Width / 2 : op.Dx < 0 ? p.X - 3 - e.Width : p.X + 3;
        const int top = op.Dy == 0 ? p.Y - e.Height / 2 : op.Dy < 0 ? p.Y + 3 : p.Y - 3 - e.Height;
        boxes.push_back({left, top, left + e.Width - 1, top + e.Height - 1, op.Text});
    }
    return boxes;
}

TLesson presentingLesson(int n, bool why, int chosenSize)
{
    TLesson lesson;
    DoCommand(lesson, TCommand::LabelSize, {}, {}, chosenSize);
    if (why)
        DoCommand(lesson, TCommand::Why);
    DoCommand(lesson, TCommand::Presentation);
    DoCommand(lesson, TCommand::Start, {}, std::to_string(n));
    DoCommand(lesson, TCommand::Last);
    return lesson;
}

} // namespace

// At every n, on the drawings a 1024 x 768 projector gives the picture (the
// page's, the window's, full screen) and a phone's, with なぜ？'s Q labels
// and without: each label drawn is at least 24 pixels high and touches no
// other, of its own row or another.
TEST_CASE("presentationLabelsNeverTouch")
{
    const TPixelSize surfaces[] = {{1024, 440}, {1024, 500}, {1024, 768}, {390, 420}};
    int drawn = 0;
    for (int n = 1; n <= LargestLiveN; ++n)
        for (const bool why : {false, true})
            for (const int chosen : {12, 32})
                for (const TPixelSize surface : surfaces) {
                    const TLesson lesson = presentingLesson(n, why, chosen);
                    REQUIRE(lesson.LabelSize() >= 24);
                    const coretest::TSizedMetrics metrics(lesson.LabelSize());
                    const TWorldMapping mapping =
                        lesson.Mapping(surface, TLesson::WrittenMapping(surface), metrics);
                    TPlacingRecording recorded;
                    recorded.Mapping = mapping;
                    recorded.Metrics = &metrics;
                    lesson.DrawThinned(recorded, mapping, metrics,
                                       [&](TPlotTarget &target) { lesson.DrawPicture(target); });
                    const std::vector<TBox> boxes = labelBoxes(recorded, mapping, metrics);
                    drawn += int(boxes.size());
                    for (std::size_t i = 0; i < boxes.size(); ++i) {
                        CHECK(boxes[i].Bottom - boxes[i].Top + 1 >= 24);
                        for (std::size_t j = i + 1; j < boxes.size(); ++j)
                            CHECK_MESSAGE(!touch(boxes[i], boxes[j]),
                                          "n = " << n << (why ? " W " : " ") << surface.Width << "x" << surface.Height
                                                 << ": " << boxes[i].Text << " " << boxes[j].Text);
                    }
                }
    CHECK(drawn > 0);
}

// Every pen the picture draws with is at least 3 pixels wide, the red
// curve's at least twice that; as written, 1 and 2 as before. The same in
// the picture saved or printed (TLessonPicture) and the rolling circle.
TEST_CASE("presentationWidensEveryLine")
{
    for (const bool presenting : {false, true}) {
        TLesson lesson;
        DoCommand(lesson, TCommand::TrueCycloid);
        DoCommand(lesson, TCommand::Why);
        if (presenting)
            DoCommand(lesson, TCommand::Presentation);
        DoCommand(lesson, TCommand::Start, {}, "12");
        DoCommand(lesson, TCommand::Last);
        const coretest::TSizedMetrics metrics(lesson.LabelSize());
        const TPixelSize size{1024, 500};
        TRecordingTarget shown, saved, rolling;
        lesson.DrawPicture(shown);
        DrawPicture(saved, ShownPicture(lesson, TLesson::WrittenMapping(size), size), metrics);
        lesson.DrawRollingFrame(rolling, 2.0);
        for (const TRecordingTarget *recorded : {&shown, &saved, &rolling}) {
            int least = 1000, red = 0, dots = 0;
            TColor color{};
            for (const TPlotOp &op : recorded->Ops()) {
                if (op.Kind == TPlotOp::PenColor)
                    color = op.Color;
                if (op.Kind == TPlotOp::PenWidth) {
                    least = std::min(least, op.Width);
                    if (color == TColor{255, 0, 0})
                        red = std::max(red, op.Width);
                }
                if (op.Kind == TPlotOp::Dot)
                    dots = std::max(dots, int(op.HalfW));
            }
            CHECK_EQ(least, presenting ? 3 : 1);
            if (recorded != &rolling) {
                CHECK_EQ(red, presenting ? 6 : 2);
                CHECK_EQ(dots, presenting ? 3 : 1); // a tick 3 pixels wide, 7 while presenting
            }
        }
    }
}

// The command: checked while on, the labels' and texts' sizes in force at
// least 24 pixels, thinning on and not to be switched off, and the sizes
// and thinning chosen back when it is switched off; a link keeps it.
TEST_CASE("presentationCommand")
{
    TLesson lesson;
    DoCommand(lesson, TCommand::Start, {}, "12");
    CHECK_FALSE(Checked(StateOf(lesson), TCommand::Presentation));
    const TChanges on = DoCommand(lesson, TCommand::Presentation);
    CHECK(on.Has(ChangePicture));
    CHECK(on.Has(ChangeMapping));
    const TLessonView view = LessonView(lesson, FaceBrowser, {}, on);
    CHECK(view.Of(TCommand::Presentation).Checked);
    CHECK_EQ(view.Of(TCommand::Presentation).KeyText, std::string("D"));
    CHECK_EQ(view.Display.TextPixels, 24);
    CHECK(view.Redraw == TRedraw::Whole);
    CHECK_EQ(view.State.LabelSize, 24);
    CHECK(view.State.LabelsThinned);
    CHECK_FALSE(view.Of(TCommand::ThinLabels).Enabled);
    CHECK_FALSE(view.Of(TCommand::Smaller).Enabled);
    CHECK(view.Of(TCommand::Larger).Enabled);
    CHECK(view.Announcement.rfind("発表用の表示にしました。手順 (1) ", 0) == 0);
    CHECK_EQ(ShownConvergence(lesson).LeastLabelSize, 24);
    CHECK_EQ(FormatLessonLink(lesson), std::string("n=12&step=1&present=1"));
    DoCommand(lesson, TCommand::Larger);
    CHECK_EQ(lesson.LabelSize(), 32);
    CHECK_EQ(FormatLessonLink(lesson), std::string("n=12&step=1&labels=32&present=1"));

    const TChanges off = DoCommand(lesson, TCommand::Presentation);
    CHECK(off.Has(ChangePicture));
    CHECK_EQ(lesson.LabelSize(), 32);
    CHECK_FALSE(lesson.LabelsThinned());
    CHECK_EQ(LessonView(lesson, FaceDesktop, {}, off).Display.TextPixels, 0);
    CHECK_EQ(ShownConvergence(lesson).LeastLabelSize, 0);

    // The link and the options open it.
    for (const TLinkParse &parse : {ParseLessonLink("n=6&step=5&present=1"), ParseLessonOptions({"--n=6", "--step=5", "--present"})}) {
        CHECK_EQ(parse.Note, std::string());
        CHECK(parse.Link.Presenting);
        TLesson opened;
        ApplyLessonLink(opened, parse.Link);
        CHECK(opened.Presenting());
        CHECK_EQ(opened.Step(), 5);
        CHECK_EQ(FormatLessonLink(opened), std::string("n=6&step=5&present=1"));
    }
    CHECK(ParseLessonLink("present=2").Note.find("present=2") != std::string::npos);
}

// Where なぜ？ goes: beside the procedure (its part 11/20 of the width, 240
// at least) while the procedure's lines fit there at some font it may take;
// below it, across the window, when they do not, or when the procedure keeps
// its font (発表用の表示) and its lines would shrink.
TEST_CASE("whyPlacedBesideOrBelow")
{
    const struct {
        int width, height, widest, widestAtLeast, line;
        bool keep;
        bool beside;
        int procedureWidth, height_;
    } rows[] = {
        // Japanese at 1024: the lines fit beside at their own font.
        {1024, 768, 500, 350, 20, false, true, 563, 0},
        // They fit only once shrunk: beside, the font shrinks there.
        {1024, 768, 700, 500, 20, false, true, 563, 0},
        // Longer lines (Portuguese) that do not fit even at the least font.
        {1024, 768, 1100, 700, 20, false, false, 1024, 192},
        // Presenting: the procedure keeps its font, so below.
        {1024, 768, 700, 500, 30, true, false, 1024, 192},
        // A narrow window: the procedure's least width, 240.
        {400, 600, 230, 200, 20, false, true, 240, 0},
        // Below, three of なぜ？'s lines at least.
        {1024, 200, 1100, 900, 24, false, false, 1024, 72},
    };
    for (const auto &row : rows) {
        const TWhyPlace place = PlaceWhy(row.width, row.height, row.widest, row.widestAtLeast, row.line, row.keep);
        CHECK_EQ(place.Beside, row.beside);
        CHECK_EQ(place.ProcedureWidth, row.procedureWidth);
        CHECK_EQ(place.Height, row.height_);
    }
}
