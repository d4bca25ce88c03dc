#pragma once

#include "lesson/Sheet.h"
#include "surface/PainterTarget.h"
#include "plot/WorldMapping.h"

#include <QByteArray>
#include <QImage>
#include <QPageLayout>
#include <QSize>
#include <QString>

#include <functional>
#include <stdexcept>

class QFont;
class QPagedPaintDevice;
class QPainter;
class QPrinter;
class QRectF;

// Printed pages: a title in bold at PrintTitlePixels, PrintGap between the
// parts of a page (the core's SheetGap), in pixels of 1/96 inch.
constexpr int PrintTitlePixels = 20;
constexpr int PrintGap = int(SheetGap);
// The printed pages' font at a size in those pixels.
QFont PrintFont(int pixels, bool bold);
// Starts painting on the printer with the page laid out in those pixels;
// the page's printable area in them. ESaveError when printing cannot start.
QRectF BeginPrintedPage(QPainter &painter, QPagedPaintDevice &printer);

// The picture on the surface as a value: the construction, how many of its
// steps are drawn, and the mapping and size of the surface they are drawn on.
// Redrawn from this, it is the same picture on any paint device.
struct TPicture {
    TConstruction Construction;
    int Step = 0; // steps 1 ... Step are drawn; 0 is a blank picture
    TWorldMapping Mapping;
    QSize Size;   // the surface, in logical pixels
    bool TrueCycloid = false; // the true cycloid drawn over the steps
    int LabelSize = 12;       // labels and caption, in pixels
    bool LabelsThinned = false; // crowded rows of labels thinned out
    bool Why = false;           // what なぜ？ names: the ground, Q0 ... Q2n from step 4
    TDisplayStyle Display = {}; // widths and thinning as shown (発表用の表示)
    TPractice Practice{};       // 練習: the learner's points, while one is under way or ended
};
// The same picture as the core draws it.
TLessonPicture LessonPictureOf(const TPicture &picture);

// Draws the picture into the rectangle (0, 0, Size) of the painter's
// coordinates: a white background, steps 1 ... Step and, when shown, the
// true cycloid and what なぜ？ names, as on the screen. Arcs and curves as the surface draws them, or
// smooth (SVG and print).
void DrawPicture(QPainter &painter, const TPicture &picture, TCurveMode curves = TCurveMode::Pixels);

// The labels' font in saved SVG documents: the surface's label font at
// this size, falling back on any sans-serif.
TSvgFont SvgLabelFont(int pixels);

// The picture as an SVG document of the surface's size in plain pixels,
// written by the core's SVG target: the same segments, dots and labels (as
// text in the label font), colours and widths; arcs and the true cycloid as
// smooth curves.
QByteArray PictureSvg(const TPicture &picture);

// The picture in vector form on one page, landscape when it is wider than
// tall: the title line (PrintTitle), the whole construction up to the step
// drawn as large as fits, centred, and below it the procedure's lines of the
// steps drawn. The printer is set up by the caller (dialog or PDF file).
void PrintPicture(QPagedPaintDevice &printer, const TPicture &picture);
// The page's orientation PrintPicture prints the picture on: landscape
// when it is wider than tall. The print dialog is opened with it.
QPageLayout::Orientation PrintOrientation(const TPicture &picture);

// A handout on one landscape page: the title line for steps 1 to 5 and five
// framed panels in reading order, each the construction up to its step with
// that step's line above it.
void PrintHandout(QPagedPaintDevice &printer, const TPicture &picture);

// Print as the print dialog left the printer: to the printer, or, printing
// to a PDF file, to that file whole or not at all (as SavePicture writes;
// throws ESaveError naming the file).
void PrintPictureTo(QPrinter &printer, const TPicture &picture);
void PrintHandoutTo(QPrinter &printer, const TPicture &picture);
void PrintTo(QPrinter &printer, const std::function<void(QPagedPaintDevice &)> &print);

// "サイクロイド（によく似た曲線）を描く方法の説明　ｎ＝12，手順 (1)〜(5)",
// for n and the last step drawn.
QString PrintTitle(const TPicture &picture, int lastStep);

// 練習's record (RecordOutline): its page as a PNG image of RecordPageWidth
// by RecordPageHeight on white, and printed on one landscape page; its
// file name "cycloid-practice-n6-score78.png".
QImage RecordImage(const TPicture &picture);
void PrintRecord(QPagedPaintDevice &printer, const TPicture &picture);
void PrintRecordTo(QPrinter &printer, const TPicture &picture);
QString RecordFileName(const TPicture &picture);
// Writes the record as a PNG to `path`, whole or not at all (ESaveError).
void SaveRecord(const QString &path, const TPicture &picture);

// "cycloid-n12-step5", and with a suffix "cycloid-n12-step5.png".
QString PictureBaseName(const TPicture &picture);
QString DefaultPictureName(const TPicture &picture, const QString &suffix);

// Writes the picture to `path`: PNG (the raster as given) or SVG, by the
// name's extension. The file appears whole or not at all; an existing file
// is replaced only by a complete one. Throws ESaveError naming the file and
// why, in Japanese; a name CheckSaveName refuses is refused.
void SavePicture(const QString &path, const QImage &raster, const TPicture &picture);

// Writes an image to `path` as SavePicture does: PNG from `raster` or SVG
// from `svg` by the name's extension, whole or not at all; throws ESaveError.
void SaveImageFile(const QString &path, const std::function<QImage()> &raster, const std::function<QByteArray()> &svg);

// Refuses, with ESaveError, a name the program will not save under: one
// with a control character (a pasted line break), or a path with a double
// quote.
void CheckSaveName(const QString &path);

// A picture that could not be saved; what() is the message for the learner.
class ESaveError : public std::runtime_error {
public:
    explicit ESaveError(const QString &message);
};
