#pragma once

#include "lesson/Lesson.h"
#include "drawing/ConvergencePlot.h"
#include "drawing/DisplayStyle.h"
#include "base/Geometry.h"
#include "plot/TextMetrics.h"
#include "plot/WorldMapping.h"

#include <functional>
#include <string>

class TPlotTarget;

// The pictures a face shows, saves and prints, drawn by the core onto the
// face's plotting target: the lesson's picture as a value, and the error
// against n (収束の様子). A face makes the target (its painter, canvas or
// an SVG document) and hands it over; what is drawn is decided here.

// The picture on a surface as a value: the construction, how many of its
// steps are drawn, the mapping and size of the surface they are drawn on,
// and what is shown beside them. Drawn from this, it is the same picture on
// any target.
struct TLessonPicture {
    TConstruction Construction;
    int Step = 0; // steps 1 ... Step are drawn; 0 is a blank picture
    TWorldMapping Mapping;
    TPixelSize Size;            // the surface, in pixels
    bool TrueCycloid = false;   // the true cycloid drawn over the steps, with its caption
    int LabelSize = 12;         // labels and caption, in pixels
    bool LabelsThinned = false; // crowded rows of labels thinned out (KeptLabels)
    bool Why = false;           // what なぜ？ names: the ground, Q0 ... Q2n from step 4
    TDisplayStyle Display = {}; // its widths and how far apart thinned labels are (発表用の表示)
    TPalette Palette = WrittenPalette(); // the colours and dashes of its lines
    // 練習: while Practice.Active() the picture is the practice's at Step
    // (PracticeDrawing.h): what is given, the learner's points, the marks.
    TPractice Practice;
    bool CrossHair = false; // the keyboard's cross-hair drawn (a point asked)
};

// The lesson's picture as it is shown on a surface of this size drawn at
// this mapping.
TLessonPicture ShownPicture(const TLesson &lesson, const TWorldMapping &mapping, TPixelSize size);

// The picture on a cleared target: steps 1 ... Step and, when shown, the
// true cycloid and what なぜ？ names, in the order the screen draws them;
// crowded labels thinned out (measured by the metrics) as the picture says.
void DrawPicture(TPlotTarget &target, const TLessonPicture &picture, const TTextMetrics &metrics);

// The labels' font of an SVG document as the face has it: a CSS
// font-family list, ending in a generic family; its size and ascent in
// pixels.
struct TSvgFont {
    std::string Family;
    int Size = 12;
    int Ascent = 11;
};

// The picture as an SVG document of the surface's size (title
// "サイクロイド（によく似た曲線）", description "n = 12, 手順 5"), drawn as
// DrawPicture draws it; arcs and the true cycloid as smooth curves.
std::string PictureSvg(const TLessonPicture &picture, const TSvgFont &font, const TTextMetrics &metrics);

// The picture's construction up to `lastStep`, whole: fitted and centred
// on a surface of this size (WholeViewMapping, every label measured by the
// metrics), with what the picture shows beside it.
TLessonPicture WholePicture(const TLessonPicture &picture, int lastStep, TPixelSize size, const TTextMetrics &metrics);

// 収束の様子, the lesson's n marked (0, none, before any Start).
int ConvergenceMarkedN(const TLesson &lesson);
// 収束の様子 as the lesson shows it, on screen, saved and printed alike:
// the n marked (ConvergenceMarkedN) and the size of its texts (ticks,
// captions, the slope and the mark's figure) in pixels, the lesson's
// label size as the picture's labels have it. A face draws the plot's
// texts in its label font, and measures them, at the size
// ConvergenceLabelSize gives for this size on the surface it draws on.
struct TLessonPlot {
    int N = 0;
    int LabelSize = 12;
    // Its texts at least this size in pixels whatever the room (the
    // display's TextPixels, 発表用の表示); 0 for none.
    int LeastLabelSize = 0;
};
TLessonPlot ShownConvergence(const TLesson &lesson);
// A text's cell in the label font at a size in pixels, as a face measures
// it (TTextMetrics at each size).
using TLabelMeasure = std::function<TPixelSize(const std::string &text, int pixels)>;
// The face's measure at one size, as text metrics (what the plot's mapping
// and layout ask for).
class TLabelMeasureAt : public TTextMetrics {
public:
    TLabelMeasureAt(const TLabelMeasure &measure, int pixels) : m_measure(measure), m_pixels(pixels) {}
    TPixelSize TextExtent(const std::string &text) const override { return m_measure(text, m_pixels); }

private:
    const TLabelMeasure &m_measure;
    int m_pixels;
};
// How much of its size the plot may give up to larger texts: its texts are
// made larger only while the axes keep at least this share (2/3) of their
// scale at WrittenLabelSize. Measured in the faces' label fonts, a plot of
// a window's size keeps 70 % (471 by 376) to 81 % (558 by 308) at 16 px
// but at most 57 % at 20 px, where the ticks start to crowd and soon
// nothing fits at all; a phone's keeps 50 % at 16 px. Two thirds lies
// between, so both faces choose alike despite their fonts' few pixels.
inline constexpr int ConvergenceKeptShareNumerator = 2;
inline constexpr int ConvergenceKeptShareDenominator = 3;
// The size the plot's texts are drawn and measured at on a surface of this
// size (logical pixels), for texts at labelSize: the largest of LabelSizes
// not above it at which ConvergenceMapping's scale is still at least
// ConvergenceKept... of its scale at WrittenLabelSize; WrittenLabelSize (or
// below it, the size asked) when none is. On screen, saved and printed, a
// face draws the plot's texts at this size for the surface it draws on.
int ConvergenceLabelSize(int labelSize, TPixelSize surface, const TLabelMeasure &measure);
// The plot's: that size for its label size, and never below its LeastLabelSize.
int ConvergenceLabelSize(const TLessonPlot &plot, TPixelSize surface, const TLabelMeasure &measure);
// The plot for n (0 for none) as an SVG document of this size, titled and
// described as the core's texts say, at the mapping ConvergenceMapping
// gives there.
std::string ConvergenceSvg(int n, TPixelSize size, const TSvgFont &font, const TTextMetrics &metrics);
// The height a drawing this wide (logical pixels) takes for the lesson's
// construction to be drawn there as large as its width allows: the least
// height at which the mapping the lesson draws with (TLesson::Mapping's
// rule: the surface's written mapping where all five steps fit through it,
// the whole view where they do not or where whole view is on) reaches the
// scale no taller drawing of this width exceeds. Measured as after a
// Start; before any, for the construction a lesson opens with (ｎ＝12), so
// that a page keeps its layout through its first Start. A face that lays its drawing out by its width
// (a phone held upright, a page zoomed in) gives it this height.
int ConstructionHeight(const TLesson &lesson, int width, const TTextMetrics &metrics);
