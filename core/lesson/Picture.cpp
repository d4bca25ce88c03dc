#include "lesson/Picture.h"

#include "drawing/CycloidDrawing.h"
#include "drawing/LabelThinning.h"
#include "drawing/PictureSvg.h"
#include "drawing/StepDrawing.h"
#include "lesson/LessonTexts.h"
#include "lesson/PracticeDrawing.h"
#include "plot/BoundsTarget.h"
#include "plot/SvgTarget.h"

#include <algorithm>

TLessonPicture ShownPicture(const TLesson &lesson, const TWorldMapping &mapping, TPixelSize size)
{
    TLessonPicture picture;
    picture.Construction = lesson.Construction();
    picture.Step = lesson.Step();
    picture.Mapping = mapping;
    picture.Size = size;
    picture.TrueCycloid = lesson.TrueCycloidShown();
    picture.LabelSize = lesson.LabelSize();
    picture.LabelsThinned = lesson.LabelsThinned();
    picture.Why = lesson.WhyShown();
    picture.Display = lesson.Display();
    picture.Palette = lesson.Palette();
    picture.Practice = lesson.Practice();
    picture.CrossHair = lesson.Practice().Asked(lesson.Step()).has_value();
    return picture;
}

void DrawPicture(TPlotTarget &target, const TLessonPicture &picture, const TTextMetrics &metrics)
{
    // 練習's picture keeps its own colours on white.
    const bool practising = picture.Practice.Active() && picture.Step >= 1;
    if (!practising && !(picture.Palette == WrittenPalette()))
        target.SetPaper(picture.Palette.Paper, picture.Palette.Ink);
    target.Clear();
    if (practising) {
        auto draw = [&](TPlotTarget &on) {
            DrawPracticePicture(on, picture.Construction, picture.Step, picture.Practice, picture.CrossHair);
        };
        if (picture.LabelsThinned) {
            TThinnedLabelsTarget thinned(target, KeptLabels(picture.Construction, picture.Mapping, metrics));
            draw(thinned);
        } else {
            draw(target);
        }
        return;
    }
    const TPictureCompanions companions{picture.TrueCycloid, picture.Why};
    TWidenedTarget widened(target, picture.Display.LineWidthFactor);
    if (picture.LabelsThinned && picture.Step >= 1) {
        TThinnedLabelsTarget thinned(
            widened, KeptLabels(picture.Construction, picture.Mapping, metrics, picture.Display.LabelsApart));
        DrawShownPicture(thinned, picture.Construction, picture.Step, companions, picture.Palette);
    } else {
        DrawShownPicture(widened, picture.Construction, picture.Step, companions, picture.Palette);
    }
}

namespace {

TSvgPage svgPage(TPixelSize size, const TSvgFont &font)
{
    TSvgPage page;
    page.Size = size;
    page.FontFamily = font.Family;
    page.FontSize = font.Size;
    page.FontAscent = font.Ascent;
    return page;
}

} // namespace

std::string PictureSvg(const TLessonPicture &picture, const TSvgFont &font, const TTextMetrics &metrics)
{
    TSvgPage page = svgPage(picture.Size, font);
    page.Title = PictureSvgTitle();
    page.Description = PictureSvgDescription(picture.Construction, picture.Step);
    TSvgTarget target(picture.Mapping, metrics, page);
    DrawPicture(target, picture, metrics);
    return target.TakeDocument();
}

TLessonPicture WholePicture(const TLessonPicture &picture, int lastStep, TPixelSize size, const TTextMetrics &metrics)
{
    TLessonPicture whole = picture;
    whole.Step = lastStep;
    whole.Size = size;
    whole.Mapping = WholeViewMapping(picture.Construction, size, metrics);
    return whole;
}

int ConvergenceMarkedN(const TLesson &lesson)
{
    return lesson.Started() ? int(lesson.Construction().N) : 0;
}

TLessonPlot ShownConvergence(const TLesson &lesson)
{
    TLessonPlot plot;
    plot.N = ConvergenceMarkedN(lesson);
    plot.LabelSize = lesson.LabelSize();
    plot.LeastLabelSize = lesson.Display().TextPixels;
    return plot;
}

int ConvergenceLabelSize(int labelSize, TPixelSize surface, const TLabelMeasure &measure)
{
    if (labelSize <= WrittenLabelSize || !measure)
        return labelSize;
    const std::int64_t written = ConvergenceMapping(surface, TLabelMeasureAt(measure, WrittenLabelSize)).Scale;
    // Scale 1 is what the mapping falls to where nothing fits: there the
    // texts stay as written rather than grow over a plot already lost.
    if (written <= 1)
        return WrittenLabelSize;
    for (auto size = LabelSizes.rbegin(); size != LabelSizes.rend(); ++size) {
        if (*size > labelSize || *size <= WrittenLabelSize)
            continue;
        const std::int64_t scale = ConvergenceMapping(surface, TLabelMeasureAt(measure, *size)).Scale;
        if (scale * ConvergenceKeptShareDenominator >= written * ConvergenceKeptShareNumerator)
            return *size;
    }
    return WrittenLabelSize;
}

int ConvergenceLabelSize(const TLessonPlot &plot, TPixelSize surface, const TLabelMeasure &measure)
{
    return std::max(plot.LeastLabelSize, ConvergenceLabelSize(plot.LabelSize, surface, measure));
}

std::string ConvergenceSvg(int n, TPixelSize size, const TSvgFont &font, const TTextMetrics &metrics)
{
    TSvgPage page = svgPage(size, font);
    page.Title = ConvergenceSvgTitle();
    page.Description = ConvergenceSvgDescription(n);
    TSvgTarget target(ConvergenceMapping(page.Size, metrics), metrics, page);
    DrawConvergencePlot(target, n);
    return target.TakeDocument();
}

namespace {

// The scale the lesson, once started, draws with on a surface of this size.
std::int32_t startedScale(const TLesson &lesson, const TConstruction &c, TPixelSize surface,
                          const TTextMetrics &metrics)
{
    if (!lesson.WholeView()) {
        const TWorldMapping written = TLesson::WrittenMapping(surface);
        TBoundsTarget bounds(written, metrics);
        DrawConstructionUpTo(bounds, c, TLesson::LastStep);
        if (TPixelRect{0, 0, surface.Width, surface.Height}.Contains(bounds.Bounds()))
            return written.Scale;
    }
    return WholeViewMapping(c, surface, metrics).Scale;
}

} // namespace

int ConstructionHeight(const TLesson &lesson, int width, const TTextMetrics &metrics)
{
    const std::int32_t w = std::max(1, width);
    // Before any Start, the construction a lesson opens with (ｎ＝12).
    const TConstruction c = lesson.Started() ? lesson.Construction() : BuildConstruction("12");
    // Eight times the width is taller than any construction (wider than
    // two units) needs: there the width alone limits the scale.
    std::int32_t high = 8 * w;
    const std::int32_t widest = startedScale(lesson, c, {w, high}, metrics);
    // The scale grows with the height up to that one: the least height
    // reaching it, by halving.
    std::int32_t low = 1;
    while (low < high) {
        const std::int32_t middle = low + (high - low) / 2;
        if (startedScale(lesson, c, {w, middle}, metrics) >= widest)
            high = middle;
        else
            low = middle + 1;
    }
    return low;
}
