#include "lesson/Sheet.h"

#include "drawing/StepDrawing.h"
#include "lesson/LessonTexts.h"
#include "lesson/PracticeTexts.h"
#include "lesson/Procedure.h"
#include "drawing/ConvergencePlot.h"
#include "plot/BoundsTarget.h"

#include <algorithm>
#include <utility>

TSheetOutline PrintOutline(const TLessonPicture &picture)
{
    TSheetOutline outline;
    outline.Landscape = picture.Size.Width > picture.Size.Height;
    const int steps = std::clamp(picture.Step, 0, TLesson::LastStep);
    outline.Title = PrintTitle(int(picture.Construction.N), steps);
    outline.Panels.push_back({steps, std::string(), picture});
    for (int step = 1; step <= steps; ++step)
        if (!StepText(step).empty())
            outline.Lines.push_back(StepText(step));
    return outline;
}

int PrintedLabelSize(int labelSize, double zoom)
{
    const double least = PrintLeastPoints * SheetDpi / 72 * zoom;
    for (int size : LabelSizes)
        if (size >= labelSize && size >= least - 1e-9)
            return size;
    return std::max(labelSize, LabelSizes.back());
}

TSheetOutline HandoutOutline(const TLessonPicture &picture)
{
    TSheetOutline outline;
    outline.Landscape = true;
    outline.Framed = true;
    outline.Title = PrintTitle(int(picture.Construction.N), TLesson::LastStep);
    TLessonPicture alone = picture;
    alone.TrueCycloid = false;
    alone.Why = false;
    alone.LabelSize = PrintedLabelSize(picture.LabelSize, PanelZoom);
    for (int step = 1; step <= TLesson::LastStep; ++step)
        outline.Panels.push_back({step, StepText(step), alone});
    return outline;
}

namespace {

// A size in sheet units to whole pixels, halves away from zero; what is
// not positive in either direction holds nothing.
int rounded(double length)
{
    return length >= 0 ? int(length + 0.5) : -int(-length + 0.5);
}

TPixelSize pixels(double width, double height)
{
    return {rounded(width), rounded(height)};
}

bool empty(TPixelSize size)
{
    return size.Width <= 0 || size.Height <= 0;
}

// The construction up to `step`, whole, as large as fits `area`: drawn
// `zoom` times as large and scaled down by as much. Nothing where the
// area holds no pixel.
void addPicture(TSheet &sheet, const TSheetPanel &panel, const TSheetRect &area, const TTextMetrics &metrics,
                double zoom = 1)
{
    const TPixelSize size = pixels(area.Width * zoom, area.Height * zoom);
    if (empty(size))
        return;
    TSheetItem item;
    item.Kind = TSheetItem::Picture;
    item.Box = area;
    item.Art = WholePicture(panel.Picture, panel.Step, size, metrics);
    item.Zoom = zoom;
    sheet.push_back(std::move(item));
}

void addText(TSheet &sheet, TSheetItem::TKind kind, const TSheetRect &box, const std::string &text)
{
    TSheetItem item;
    item.Kind = kind;
    item.Box = box;
    item.Text = text;
    sheet.push_back(std::move(item));
}

// How much of an area of this size the whole construction takes, fitted
// and centred in it as addPicture draws it, from the area's top:
// (top, bottom).
std::pair<double, double> wholeExtent(const TLessonPicture &picture, double width, double height,
                                      const TTextMetrics &metrics)
{
    const TPixelSize size = pixels(width, height);
    if (empty(size))
        return {0, 0};
    TBoundsTarget bounds(WholeViewMapping(picture.Construction, size, metrics), metrics);
    DrawConstructionUpTo(bounds, picture.Construction, TLesson::LastStep);
    return {bounds.Bounds().Top, bounds.Bounds().Bottom() + 1};
}

} // namespace

TSheet LayOutPrint(const TSheetOutline &outline, const TSheetRect &page, const TSheetFonts &fonts,
                   const TTextMetrics &metrics)
{
    TSheet sheet;
    if (outline.Panels.empty() || empty(outline.Panels.front().Picture.Size))
        return sheet;
    const TSheetPanel &panel = outline.Panels.front();
    const double lines = double(outline.Lines.size());
    const double pictureTop = page.Top + fonts.TitleHeight + SheetGap;
    TSheetRect area{page.Left, pictureTop, page.Width, page.Bottom() - fonts.LineHeight * lines - SheetGap - pictureTop};
    auto [inkTop, inkBottom] = wholeExtent(panel.Picture, area.Width, area.Height, metrics);
    if (panel.Picture.TrueCycloid)
        inkTop = 0;
    const double free = area.Height - (inkBottom - inkTop);
    area.Top += free / 2 - inkTop;
    addPicture(sheet, panel, area, metrics);
    addText(sheet, TSheetItem::Title, {page.Left, page.Top, page.Width, fonts.TitleHeight}, outline.Title);
    const double linesTop = area.Top + inkBottom + SheetGap;
    for (std::size_t i = 0; i < outline.Lines.size(); ++i)
        addText(sheet, TSheetItem::Line, {page.Left, linesTop + fonts.LineHeight * double(i), page.Width, fonts.LineHeight},
                outline.Lines[i]);
    return sheet;
}

TSheet LayOutHandout(const TSheetOutline &outline, const TSheetRect &page, const TSheetFonts &fonts,
                     const TTextMetrics &metrics)
{
    TSheet sheet;
    addText(sheet, TSheetItem::Title, {page.Left, page.Top, page.Width, fonts.TitleHeight}, outline.Title);
    constexpr int Columns = 2, Rows = 3;
    const double top = page.Top + fonts.TitleHeight + SheetGap;
    const double width = (page.Width - SheetGap * (Columns - 1)) / Columns;
    const double height = (page.Bottom() - top - SheetGap * (Rows - 1)) / Rows;
    for (std::size_t i = 0; i < outline.Panels.size() && i < std::size_t(Columns * Rows); ++i) {
        const TSheetPanel &panel = outline.Panels[i];
        const int row = int(i) / Columns, column = int(i) % Columns;
        const TSheetRect frame{page.Left + column * (width + SheetGap), top + row * (height + SheetGap), width, height};
        const TSheetRect inside{frame.Left + PanelInset, frame.Top + PanelInset, frame.Width + -PanelInset - PanelInset,
                                frame.Height + -PanelInset - PanelInset};
        addText(sheet, TSheetItem::Line, {inside.Left, inside.Top, inside.Width, fonts.LineHeight}, panel.Line);
        const double below = fonts.LineHeight + PanelInset;
        addPicture(sheet, panel, {inside.Left, inside.Top + below, inside.Width, inside.Height + 0 - below}, metrics,
                   PanelZoom);
        if (outline.Framed) {
            TSheetItem item;
            item.Kind = TSheetItem::Frame;
            item.Box = frame;
            sheet.push_back(std::move(item));
        }
    }
    return sheet;
}

TSheet LayOutPlot(int n, const TSheetRect &page, const TSheetFonts &fonts, const TTextMetrics &metrics)
{
    TSheet sheet;
    addText(sheet, TSheetItem::Title, {page.Left, page.Top, page.Width, fonts.TitleHeight}, ConvergencePrintTitle(n));
    const TPixelSize size = pixels(page.Width, page.Height - fonts.TitleHeight - SheetGap);
    if (empty(size))
        return sheet;
    TSheetItem item;
    item.Kind = TSheetItem::Plot;
    item.Box = {page.Left, page.Top + fonts.TitleHeight + SheetGap, double(size.Width), double(size.Height)};
    item.PlotN = n;
    item.PlotSize = size;
    item.PlotMapping = ConvergenceMapping(size, metrics);
    sheet.push_back(std::move(item));
    return sheet;
}

TSheet LayOutPlot(const TLessonPlot &plot, const TSheetRect &page, const TSheetFonts &fonts,
                  const TLabelMeasure &measure)
{
    const TPixelSize size = pixels(page.Width, page.Height - fonts.TitleHeight - SheetGap);
    const int labelSize = empty(size) ? plot.LabelSize : ConvergenceLabelSize(plot, size, measure);
    TSheet sheet = LayOutPlot(plot.N, page, fonts, TLabelMeasureAt(measure, labelSize));
    for (TSheetItem &item : sheet)
        if (item.Kind == TSheetItem::Plot)
            item.PlotLabelSize = labelSize;
    return sheet;
}

TSheetOutline RecordOutline(const TLessonPicture &picture)
{
    TSheetOutline outline;
    outline.Landscape = true;
    outline.Framed = true;
    outline.Title = RecordTitle(int(picture.Construction.N));
    TLessonPicture learner = picture;
    learner.TrueCycloid = false;
    learner.Why = false;
    learner.CrossHair = false;
    TLessonPicture truth = learner;
    truth.Practice = TPractice();
    outline.Panels.push_back({TLesson::LastStep, RecordLearnerCaption(), learner});
    outline.Panels.push_back({TLesson::LastStep, RecordTrueCaption(), truth});
    outline.Lines = RecordLines(picture.Practice);
    return outline;
}

TSheet LayOutRecord(const TSheetOutline &outline, const TSheetRect &page, const TSheetFonts &fonts,
                    const TTextMetrics &metrics)
{
    TSheet sheet;
    addText(sheet, TSheetItem::Title, {page.Left, page.Top, page.Width, fonts.TitleHeight}, outline.Title);
    const double lines = fonts.LineHeight * double(outline.Lines.size());
    const double top = page.Top + fonts.TitleHeight + SheetGap;
    const double height = page.Bottom() - top - SheetGap - lines;
    const double width = (page.Width - SheetGap) / 2;
    for (std::size_t i = 0; i < outline.Panels.size() && i < 2; ++i) {
        const TSheetPanel &panel = outline.Panels[i];
        const TSheetRect frame{page.Left + double(i) * (width + SheetGap), top, width, height};
        const TSheetRect inside{frame.Left + PanelInset, frame.Top + PanelInset, frame.Width - 2 * PanelInset,
                                frame.Height - 2 * PanelInset};
        addText(sheet, TSheetItem::Line, {inside.Left, inside.Top, inside.Width, fonts.LineHeight}, panel.Line);
        const double below = fonts.LineHeight + PanelInset;
        addPicture(sheet, panel, {inside.Left, inside.Top + below, inside.Width, inside.Height - below}, metrics);
        if (outline.Framed) {
            TSheetItem item;
            item.Kind = TSheetItem::Frame;
            item.Box = frame;
            sheet.push_back(std::move(item));
        }
    }
    const double linesTop = top + height + SheetGap;
    for (std::size_t i = 0; i < outline.Lines.size(); ++i)
        addText(sheet, TSheetItem::Line,
                {page.Left, linesTop + fonts.LineHeight * double(i), page.Width, fonts.LineHeight}, outline.Lines[i]);
    return sheet;
}
