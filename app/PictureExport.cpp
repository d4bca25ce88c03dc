#include "app/PictureExport.h"

#include "plot/BoundsTarget.h"
#include "drawing/CycloidDrawing.h"
#include "surface/LabelMetrics.h"
#include "lesson/Procedure.h"
#include "drawing/LabelThinning.h"
#include "lesson/LessonTexts.h"
#include "platform/QtAdapters.h"
#include "surface/PainterTarget.h"
#include "drawing/PictureSvg.h"
#include "drawing/StepDrawing.h"
#include "plot/SvgTarget.h"
#include "app/WholeFile.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageWriter>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>

#include <algorithm>

ESaveError::ESaveError(const QString &message) : std::runtime_error(message.toStdString()) {}

namespace {

// Steps 1 ... Step on a cleared target with what is shown beside them,
// crowded labels thinned out as the picture says.
void drawPictureOnto(TPlotTarget &target, const TPicture &picture, const TTextMetrics &metrics)
{
    target.Clear();
    const TPictureCompanions companions{picture.TrueCycloid, picture.Why};
    if (picture.LabelsThinned && picture.Step >= 1) {
        TThinnedLabelsTarget thinned(target, KeptLabels(picture.Construction, picture.Mapping, metrics));
        DrawShownPicture(thinned, picture.Construction, picture.Step, companions);
    } else {
        DrawShownPicture(target, picture.Construction, picture.Step, companions);
    }
}

} // namespace

void DrawPicture(QPainter &painter, const TPicture &picture, TCurveMode curves)
{
    TPainterTarget target(painter, picture.Mapping, picture.Size, curves);
    if (picture.LabelSize != WrittenLabelSize)
        target.SetLabelSize(picture.LabelSize);
    drawPictureOnto(target, picture, TLabelMetrics(picture.LabelSize));
}

QByteArray PictureSvg(const TPicture &picture)
{
    const QFont font = LabelFont(picture.LabelSize);
    const QFontMetrics fontMetrics(font);
    TSvgPage page;
    page.Size = ToPixelSize(picture.Size);
    page.Title = PictureSvgTitle();
    page.Description = PictureSvgDescription(picture.Construction, picture.Step);
    page.FontFamily = ToUtf8(font.family());
    page.FontFamily += ", sans-serif";
    page.FontSize = font.pixelSize();
    page.FontAscent = fontMetrics.ascent();
    const TLabelMetrics metrics(picture.LabelSize);
    TSvgTarget target(picture.Mapping, metrics, page);
    drawPictureOnto(target, picture, metrics);
    const std::string document = target.TakeDocument();
    return QByteArray(document.data(), qsizetype(document.size()));
}

// Printed pages are laid out in pixels of 1/96 inch, the screen's, so that
// the labels come out at the size they have on a screen of that density.
constexpr double LayoutDpi = 96;

QFont PrintFont(int pixels, bool bold)
{
    QFont font(QStringLiteral("IPAPGothic"));
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

QRectF BeginPrintedPage(QPainter &painter, QPagedPaintDevice &printer)
{
    if (!painter.begin(&printer))
        throw ESaveError(QStringLiteral("印刷を始められませんでした"));
    const int resolution = printer.logicalDpiX();
    const double scale = resolution / LayoutDpi;
    const QRectF paint = printer.pageLayout().paintRectPixels(resolution);
    painter.scale(scale, scale);
    return QRectF(QPointF(0, 0), paint.size() / scale);
}

namespace {

constexpr int LinePixels = 15;
const QColor PanelFrame(176, 176, 176);

// The construction up to `lastStep`, whole, as large as fits `area` and
// centred in it. Drawn `zoom` times as large and scaled down by as much, the
// labels come out smaller beside the lines.
void drawWhole(QPainter &painter, const TPicture &picture, int lastStep, const QRectF &area, double zoom = 1)
{
    TPicture fitted = picture;
    fitted.Step = lastStep;
    fitted.Size = (area.size() * zoom).toSize();
    if (fitted.Size.isEmpty())
        return;
    fitted.Mapping = WholeViewMapping(picture.Construction, ToPixelSize(fitted.Size), TLabelMetrics(picture.LabelSize));
    painter.save();
    painter.translate(area.topLeft());
    painter.scale(1 / zoom, 1 / zoom);
    painter.setClipRect(QRect(QPoint(0, 0), fitted.Size));
    DrawPicture(painter, fitted, TCurveMode::Smooth);
    painter.restore();
}

// How much of `area`'s height the whole construction takes, centred in it at
// the mapping drawWhole uses, from the top of `area`: (top, bottom).
std::pair<double, double> wholeExtent(const TPicture &picture, const QSizeF &area)
{
    const QSize size = area.toSize();
    if (size.isEmpty())
        return {0, 0};
    const TLabelMetrics metrics(picture.LabelSize);
    TBoundsTarget bounds(WholeViewMapping(picture.Construction, ToPixelSize(size), metrics), metrics);
    DrawConstructionUpTo(bounds, picture.Construction, 5);
    return {bounds.Bounds().Top, bounds.Bounds().Bottom() + 1};
}

// The procedure's line of a step, as the learner reads it beside the drawing.
QString procedureLine(int step)
{
    return ToQString(StepText(step));
}

} // namespace

QString PrintTitle(const TPicture &picture, int lastStep)
{
    return ToQString(::PrintTitle(int(picture.Construction.N), lastStep));
}

QPageLayout::Orientation PrintOrientation(const TPicture &picture)
{
    return picture.Size.width() > picture.Size.height() ? QPageLayout::Landscape : QPageLayout::Portrait;
}

void PrintPicture(QPagedPaintDevice &printer, const TPicture &picture)
{
    const QSizeF size = picture.Size;
    printer.setPageOrientation(PrintOrientation(picture));
    QPainter painter;
    const QRectF page = BeginPrintedPage(painter, printer);
    if (size.isEmpty())
        return;
    const int steps = std::clamp(picture.Step, 0, 5);
    painter.setFont(PrintFont(PrintTitlePixels, true));
    const double titleHeight = painter.fontMetrics().height();

    QStringList lines;
    for (int step = 1; step <= steps; ++step)
        if (!procedureLine(step).isEmpty())
            lines.append(procedureLine(step));
    painter.setFont(PrintFont(LinePixels, false));
    const double lineHeight = painter.fontMetrics().lineSpacing();

    // The picture takes the height the lines leave; the lines follow right
    // under what it draws (the true cycloid's caption keeps its corner), and
    // the two together are centred under the title.
    const double pictureTop = page.top() + titleHeight + PrintGap;
    const double linesHeight = lineHeight * lines.size();
    QRectF area(page.left(), pictureTop, page.width(), page.bottom() - linesHeight - PrintGap - pictureTop);
    auto [inkTop, inkBottom] = wholeExtent(picture, area.size());
    if (picture.TrueCycloid)
        inkTop = 0;
    const double free = area.height() - (inkBottom - inkTop);
    area.translate(0, free / 2 - inkTop);
    drawWhole(painter, picture, steps, area);

    painter.setPen(Qt::black);
    painter.setFont(PrintFont(PrintTitlePixels, true));
    painter.drawText(QRectF(page.left(), page.top(), page.width(), titleHeight), Qt::AlignLeft | Qt::AlignVCenter,
                     PrintTitle(picture, steps));
    painter.setFont(PrintFont(LinePixels, false));
    const double linesTop = area.top() + inkBottom + PrintGap;
    for (int i = 0; i < lines.size(); ++i)
        painter.drawText(QRectF(page.left(), linesTop + lineHeight * i, page.width(), lineHeight),
                         Qt::AlignLeft | Qt::AlignVCenter, lines.at(i));
}

void PrintHandout(QPagedPaintDevice &printer, const TPicture &shown)
{
    TPicture picture = shown;
    picture.TrueCycloid = false;
    picture.Why = false;
    printer.setPageOrientation(QPageLayout::Landscape);
    QPainter painter;
    const QRectF page = BeginPrintedPage(painter, printer);
    painter.setPen(Qt::black);
    painter.setFont(PrintFont(PrintTitlePixels, true));
    const double titleHeight = painter.fontMetrics().height();
    painter.drawText(QRectF(page.left(), page.top(), page.width(), titleHeight), Qt::AlignLeft | Qt::AlignVCenter,
                     PrintTitle(picture, 5));

    // Two columns of three rows, in reading order; the sixth place stays free.
    constexpr int Columns = 2, Rows = 3;
    const double top = page.top() + titleHeight + PrintGap;
    const double width = (page.width() - PrintGap * (Columns - 1)) / Columns;
    const double height = (page.bottom() - top - PrintGap * (Rows - 1)) / Rows;
    painter.setFont(PrintFont(LinePixels, false));
    const double lineHeight = painter.fontMetrics().lineSpacing();
    constexpr double Inset = 6;
    // The panels are small: labels at two thirds of their size stay apart.
    constexpr double PanelZoom = 1.5;
    for (int step = 1; step <= 5; ++step) {
        const int row = (step - 1) / Columns, column = (step - 1) % Columns;
        const QRectF panel(page.left() + column * (width + PrintGap), top + row * (height + PrintGap), width, height);
        const QRectF inside = panel.adjusted(Inset, Inset, -Inset, -Inset);
        painter.setPen(Qt::black);
        painter.setFont(PrintFont(LinePixels, false));
        const QString line = procedureLine(step);
        painter.drawText(QRectF(inside.left(), inside.top(), inside.width(), lineHeight), Qt::AlignLeft | Qt::AlignVCenter, line);
        drawWhole(painter, picture, step, inside.adjusted(0, lineHeight + Inset, 0, 0), PanelZoom);
        painter.setPen(QPen(PanelFrame, 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(panel);
    }
}

QString PictureBaseName(const TPicture &picture)
{
    return ToQString(::PictureBaseName(int(picture.Construction.N), picture.Step));
}

QString DefaultPictureName(const TPicture &picture, const QString &suffix)
{
    return PictureBaseName(picture) + u'.' + suffix;
}

namespace {

QString cannotSave(const QString &path, const QString &reason)
{
    return ToQString(SaveFailedText(ToUtf8(path), ToUtf8(reason)));
}

} // namespace

// A name with a line break or another control character (pasted along with
// the name, say) would make a file that is hard to find and to remove. A
// double quote, in the name or a folder's, would not even be taken as
// typed: the file dialog reads quotes as a list of names, and another file
// would be written elsewhere.
void CheckSaveName(const QString &path)
{
    const QString name = QFileInfo(path).fileName();
    if (std::any_of(name.begin(), name.end(), [](QChar ch) { return ch.category() == QChar::Other_Control; })) {
        // Shown with the breaks as marks, so that the message keeps its one line.
        QString shown = path;
        for (QChar &ch : shown)
            if (ch.category() == QChar::Other_Control)
                ch = ch == u'\n' || ch == u'\r' ? QChar(u'↵') : QChar(u'�');
        throw ESaveError(
            QStringLiteral("「%1」には保存できません: ファイル名に改行やタブなどの制御文字は使えません").arg(shown));
    }
    if (path.contains(u'"'))
        throw ESaveError(
            QStringLiteral("「%1」には保存できません: ファイル名やフォルダー名に二重引用符（\"）は使えません").arg(path));
}

namespace {

void writeWhole(const QString &path, const QByteArray &bytes)
{
    if (const int error = WriteWholeFile(path, bytes))
        throw ESaveError(cannotSave(path, FileErrorReason(error)));
}

} // namespace

void SavePicture(const QString &path, const QImage &raster, const TPicture &picture)
{
    SaveImageFile(path, [&raster] { return raster; }, [&picture] { return PictureSvg(picture); });
}

void SaveImageFile(const QString &path, const std::function<QImage()> &raster, const std::function<QByteArray()> &svg)
{
    CheckSaveName(path);
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == u"png") {
        // Encoded in memory first: a failing disk never meets the encoder.
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        QImageWriter writer(&buffer, "png");
        if (!writer.write(raster()))
            throw ESaveError(cannotSave(path, QStringLiteral("PNG 画像を作れませんでした")));
        writeWhole(path, buffer.data());
    } else if (suffix == u"svg") {
        writeWhole(path, svg());
    } else {
        throw ESaveError(
            QStringLiteral("「%1」には保存できません: ファイル名の拡張子を .png か .svg にしてください").arg(path));
    }
}

void PrintPictureTo(QPrinter &printer, const TPicture &picture)
{
    PrintTo(printer, [&picture](QPagedPaintDevice &device) { PrintPicture(device, picture); });
}

void PrintHandoutTo(QPrinter &printer, const TPicture &picture)
{
    PrintTo(printer, [&picture](QPagedPaintDevice &device) { PrintHandout(device, picture); });
}

void PrintTo(QPrinter &printer, const std::function<void(QPagedPaintDevice &)> &print)
{
    const QString path = printer.outputFileName();
    if (printer.outputFormat() != QPrinter::PdfFormat || path.isEmpty()) {
        print(printer);
        return;
    }
    CheckSaveName(path);
    // The PDF is made in memory with the printer's page and resolution, then
    // written whole: a full disk leaves no broken PDF and an old file as it was.
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter pdf(&buffer);
        pdf.setPageLayout(printer.pageLayout());
        pdf.setResolution(printer.resolution());
        pdf.setTitle(printer.docName());
        pdf.setCreator(printer.creator());
        print(pdf);
    }
    writeWhole(path, buffer.data());
}
