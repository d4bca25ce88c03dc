#include "lesson/PracticeDrawing.h"

#include "drawing/StepDrawing.h"
#include "plot/PlotTarget.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace {

constexpr double Pi = std::numbers::pi;

void drawGivenBaseline(TPlotTarget &target, const TConstruction &c)
{
    target.Clear();
    target.SetPenColor(Colors::Black);
    target.SetPenWidth(1);
    target.DrawSegment(-Pi, 0, Pi, 0);
    target.PlotDot(-Pi, 0, 1, 2);
    target.DrawLabel(-Pi, 0, "x0", 0, -3);
    target.PlotDot(Pi, 0, 1, 2);
    target.DrawLabel(Pi, 0, "x" + std::to_string(int(c.N2)), 0, -3);
}

void drawGivenSemicircles(TPlotTarget &target)
{
    target.SetPenColor(Colors::Lime);
    target.DrawCircleArc(-Pi, 0, 1, Pi / 2, 3 * Pi / 2);
    target.DrawCircleArc(Pi, 0, 1, -Pi / 2, Pi / 2);
}

// The horizontal through a learner's point, from the left semicircle to
// the right one at its height.
void drawHorizontals(TPlotTarget &target, const TPractice &practice)
{
    target.SetPenColor(Colors::Fuchsia);
    for (const TPracticePoint &point : practice.Points()) {
        if (point.Point.Kind != TPointKind::Semicircle || !point.Done())
            continue;
        const double y = std::clamp(point.At.Y, -1.0, 1.0);
        const double w = std::sqrt(1 - y * y);
        target.DrawSegment(-Pi - w, y, Pi + w, y);
    }
}

void drawCurves(TPlotTarget &target, const TConstruction &c, const TPractice &practice)
{
    const int last = std::min<int>(c.N2, TConstruction::TableSize - 1);
    std::vector<TWorldPoint> placed{TruePosition(c, {TPointKind::Intersection, 0})};
    for (const TPracticePoint &point : practice.Points())
        if (point.Point.Kind == TPointKind::Intersection && point.Done())
            placed.push_back(point.At);
    placed.push_back(TruePosition(c, {TPointKind::Intersection, last}));
    // The true polyline thin under the learner's, to compare.
    target.SetPenColor(PracticeTruePointColor);
    target.SetPenWidth(1);
    for (int k = 0; k < last; ++k) {
        const TWorldPoint a = TruePosition(c, {TPointKind::Intersection, k});
        const TWorldPoint b = TruePosition(c, {TPointKind::Intersection, k + 1});
        target.DrawSegment(a.X, a.Y, b.X, b.Y);
    }
    target.SetPenColor(Colors::Red);
    target.SetPenWidth(2);
    for (std::size_t i = 0; i + 1 < placed.size(); ++i)
        target.DrawSegment(placed[i].X, placed[i].Y, placed[i + 1].X, placed[i + 1].Y);
    target.SetPenWidth(1);
    target.SetPenColor(PracticeTruePointColor);
    for (int k = 0; k <= last; ++k) {
        const TWorldPoint q = TruePosition(c, {TPointKind::Intersection, k});
        target.PlotDot(q.X, q.Y, 2, 2);
    }
}

void drawMarks(TPlotTarget &target, int step, const TPractice &practice)
{
    target.SetPenWidth(1);
    for (const TPracticePoint &point : practice.Points()) {
        if (!point.Done() || StepOf(point.Point.Kind) > step)
            continue;
        target.SetPenColor(point.Right ? PracticeRightColor : PracticeShownColor);
        target.PlotDot(point.At.X, point.At.Y, 3, 3);
    }
    if (const std::optional<TWorldPoint> miss = practice.LastMiss()) {
        target.SetPenColor(PracticeMissColor);
        target.PlotDot(miss->X, miss->Y, 5, 1);
        target.PlotDot(miss->X, miss->Y, 1, 5);
    }
}

void drawCrossHair(TPlotTarget &target, const TPractice &practice)
{
    const TWorldPoint at = practice.CrossHair();
    target.SetPenColor(PracticeCrossHairColor);
    target.SetPenWidth(1);
    target.PlotDot(at.X, at.Y, 12, 0);
    target.PlotDot(at.X, at.Y, 0, 12);
    target.DrawCircleArc(at.X, at.Y, ToleranceFor(practice.N()), 0, 2 * Pi);
}

} // namespace

void DrawPracticePicture(TPlotTarget &target, const TConstruction &c, int step, const TPractice &practice,
                         bool crossHair)
{
    if (step <= 1) {
        drawGivenBaseline(target, c);
    } else {
        DrawBaselineStep(target, c);
        if (step == 2)
            drawGivenSemicircles(target);
        else
            DrawSemicirclesStep(target, c);
    }
    if (step >= 3)
        drawHorizontals(target, practice);
    if (step >= 5)
        drawCurves(target, c, practice);
    drawMarks(target, step, practice);
    if (crossHair)
        drawCrossHair(target, practice);
}
