#pragma once

#include "lesson/Picture.h"

#include <string>
#include <vector>

// The printed sheets, described by the core and laid onto paper by each
// face: 印刷… (the picture with the procedure's lines of the steps drawn)
// and 手順ごとに印刷 (the handout: five framed panels, one a step). What a
// sheet holds is here; the face's paper, painter and fonts are the face's.

// Units of the sheet: pixels of 1/96 inch, the screen's, so that labels
// come out at the size they have on a screen of that density.
inline constexpr double SheetDpi = 96;
// Between the parts of a sheet (the title, the picture, the lines).
inline constexpr double SheetGap = 12;
// The handout's panels: the frame's colour, the room inside it, and how
// much larger than the panel its picture is drawn (then scaled down: the
// labels come out at two thirds of their size and stay apart).
inline constexpr TColor SheetFrameColor{176, 176, 176};
inline constexpr double PanelInset = 6;
inline constexpr double PanelZoom = 1.5;
// No text on paper is smaller than this, in points (1/72 inch): what a
// class reads on a handout at arm's length.
inline constexpr double PrintLeastPoints = 8;
// The label size a picture drawn `zoom` times as large and scaled down by
// as much is printed with: the size shown, or the least of LabelSizes that
// comes out at PrintLeastPoints or more (16 px on the handout's panels).
int PrintedLabelSize(int labelSize, double zoom);

// What a sheet holds, before it is laid out: its title line, the pictures
// (each the construction up to its step, whole, with the procedure's line of
// that step above it on the handout) and, under the picture on 印刷…, the
// procedure's lines of the steps drawn.
struct TSheetPanel {
    int Step = 0;     // the construction up to this step
    std::string Line; // the line above the panel ("" on 印刷…)
    TLessonPicture Picture; // what is drawn: its mapping is worked out where it is laid
};
struct TSheetOutline {
    bool Landscape = false;
    std::string Title;
    std::vector<TSheetPanel> Panels;
    std::vector<std::string> Lines; // under the picture, one a step
    bool Framed = false;            // each panel in a thin frame
};

// 印刷…: landscape when the picture is wider than tall; the title for the
// steps drawn, the picture up to the step shown as the screen shows it
// (the true cycloid and what なぜ？ names included), the lines of steps
// 1 ... Step.
TSheetOutline PrintOutline(const TLessonPicture &picture);
// The handout, always landscape: the title for steps 1 to 5 and five panels
// in reading order, each the construction alone up to its step (without
// the true cycloid or what なぜ？ names), labels as the screen thins them,
// at PrintedLabelSize for the panels' PanelZoom.
TSheetOutline HandoutOutline(const TLessonPicture &picture);

// The sheet laid out on a page (its printable area in sheet units), with
// the face's fonts measured: the title's and the lines' height. Items are
// in the order they are painted; texts are left-aligned and centred
// vertically in their box, in the title's bold font or the lines' font.
struct TSheetRect {
    double Left = 0, Top = 0, Width = 0, Height = 0;
    double Bottom() const { return Top + Height; }
};
struct TSheetFonts {
    double TitleHeight = 0; // the title font's height
    double LineHeight = 0;  // the lines' font's line spacing
};
struct TSheetItem {
    enum TKind { Title, Line, Picture, Frame, Plot };
    TKind Kind = Title;
    TSheetRect Box;         // where it lies on the page
    std::string Text;       // Title, Line
    // Picture: drawn at Art.Size (Box's size times Zoom, rounded) into
    // Box's top left, scaled down by Zoom, clipped to Art.Size; arcs and
    // curves smooth.
    TLessonPicture Art;
    double Zoom = 1;
    // Plot: 収束の様子 for PlotN (0 for none) drawn at PlotMapping on a
    // surface of PlotSize into Box's top left, clipped to it; curves smooth;
    // its texts at PlotLabelSize.
    int PlotN = 0;
    TPixelSize PlotSize;
    TWorldMapping PlotMapping;
    int PlotLabelSize = WrittenLabelSize;
};
using TSheet = std::vector<TSheetItem>;

// 印刷…: the title across the top; the picture as large as the room the
// lines leave, and the lines right under what it draws (the true cycloid's
// caption keeps its corner), the two together centred under the title.
TSheet LayOutPrint(const TSheetOutline &outline, const TSheetRect &page, const TSheetFonts &fonts,
                   const TTextMetrics &metrics);
// The handout: the title across the top; two columns of three rows below
// it, SheetGap apart, in reading order (the sixth place stays free); in
// each panel, PanelInset inside its frame, the step's line and under it
// the construction as large as fits, drawn PanelZoom times as large.
TSheet LayOutHandout(const TSheetOutline &outline, const TSheetRect &page, const TSheetFonts &fonts,
                     const TTextMetrics &metrics);

// 収束の様子 on a sheet of its own, landscape: its title (ConvergencePrintTitle)
// across the top and the plot for n below it, SheetGap apart, as large as
// the rest of the page holds, its labels measured by the metrics.
TSheet LayOutPlot(int n, const TSheetRect &page, const TSheetFonts &fonts, const TTextMetrics &metrics);
// The plot as the lesson shows it (ShownConvergence), so laid out: its
// texts at the size ConvergenceLabelSize gives for the plot's surface on
// the page, measured there by the face's measure.
TSheet LayOutPlot(const TLessonPlot &plot, const TSheetRect &page, const TSheetFonts &fonts,
                  const TLabelMeasure &measure);

// 練習's record (記録を保存, and 印刷… once a practice has ended): the
// title with n, the learner's construction beside the true one (each
// whole, with its caption above it), and under them the figures and a line
// for the learner's name. From the picture as shown, its Practice ended.
TSheetOutline RecordOutline(const TLessonPicture &picture);
// The record on a page: the title across the top; the two panels side by
// side below it, SheetGap apart, each its caption over its picture as
// large as fits; the lines under them.
TSheet LayOutRecord(const TSheetOutline &outline, const TSheetRect &page, const TSheetFonts &fonts,
                    const TTextMetrics &metrics);
// The record's page as a PNG is laid out on: landscape, this many sheet
// units (pixels) wide and high, a margin of SheetGap.
inline constexpr double RecordPageWidth = 1400;
inline constexpr double RecordPageHeight = 800;
