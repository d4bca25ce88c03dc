#include "app/PictureExport.h"

#include "surface/LabelMetrics.h"
#include "lesson/DesktopTexts.h"
#include "lesson/LessonTexts.h"
#include "lesson/PracticeTexts.h"
#include "lesson/Sheet.h"
#include "platform/QtAdapters.h"
#include "surface/PainterTarget.h"
#include "app/WholeFile.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageWriter>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>

#include <algorithm>

ESaveError::ESaveError(const QString &message) : std::runtime_error(message.toStdString()) {}

TLessonPicture LessonPictureOf(const TPicture &picture)
{
    TLessonPicture shown;
    shown.Construction = picture.Construction;
    shown.Step = picture.Step;
    shown.Mapping = picture.Mapping;
    shown.Size = ToPixelSize(picture.Size);
    shown.TrueCycloid = picture.TrueCycloid;
    shown.LabelSize = picture.LabelSize;
    shown.LabelsThinned = picture.LabelsThinned;
    shown.Why = picture.Why;
    shown.Display = picture.Display;
    shown.Practice = picture.Practice;
    return shown;
}

namespace {

// The core's picture onto the painter, in the rectangle (0, 0, Size).
void paintPicture(QPainter &painter, const TLessonPicture &picture, TCurveMode curves)
{
    TPainterTarget target(painter, picture.Mapping, QSize(picture.Size.Width, picture.Size.Height), curves);
    if (picture.LabelSize != WrittenLabelSize)
        target.SetLabelSize(picture.LabelSize);
    ::DrawPicture(target, picture, TLabelMetrics(picture.LabelSize));
}

} // namespace

void DrawPicture(QPainter &painter, const TPicture &picture, TCurveMode curves)
{
    paintPicture(painter, LessonPictureOf(picture), curves);
}

TSvgFont SvgLabelFont(int pixels)
{
    const QFont font = LabelFont(pixels);
    return {ToUtf8(font.family()) + ", sans-serif", font.pixelSize(), QFontMetrics(font).ascent()};
}

QByteArray PictureSvg(const TPicture &picture)
{
    const std::string document =
        ::PictureSvg(LessonPictureOf(picture), SvgLabelFont(picture.LabelSize), TLabelMetrics(picture.LabelSize));
    return QByteArray(document.data(), qsizetype(document.size()));
}

// Printed pages are laid out in pixels of 1/96 inch, the screen's, so that
// the labels come out at the size they have on a screen of that density.
constexpr double LayoutDpi = SheetDpi;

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
        throw ESaveError(ToQString(PrintNotStartedText()));
    const int resolution = printer.logicalDpiX();
    const double scale = resolution / LayoutDpi;
    const QRectF paint = printer.pageLayout().paintRectPixels(resolution);
    painter.scale(scale, scale);
    return QRectF(QPointF(0, 0), paint.size() / scale);
}

namespace {

constexpr int LinePixels = 15;

QRectF toQRectF(const TSheetRect &box)
{
    return QRectF(box.Left, box.Top, box.Width, box.Height);
}

// A sheet the core laid out on this page, painted in its order: texts in
// their fonts, the pictures in vector form, the frames.
enum class TSheetKind { Print, Handout, Record };

void paintSheet(QPainter &painter, const TSheetOutline &outline, const QRectF &page, TSheetKind kind)
{
    painter.setFont(PrintFont(PrintTitlePixels, true));
    TSheetFonts fonts;
    fonts.TitleHeight = painter.fontMetrics().height();
    painter.setFont(PrintFont(LinePixels, false));
    fonts.LineHeight = painter.fontMetrics().lineSpacing();
    const TSheetRect area{page.left(), page.top(), page.width(), page.height()};
    const int labels = outline.Panels.empty() ? WrittenLabelSize : outline.Panels.front().Picture.LabelSize;
    const TLabelMetrics metrics(labels);
    const TSheet sheet = kind == TSheetKind::Record    ? LayOutRecord(outline, area, fonts, metrics)
                         : kind == TSheetKind::Handout ? LayOutHandout(outline, area, fonts, metrics)
                                                       : LayOutPrint(outline, area, fonts, metrics);
    for (const TSheetItem &item : sheet) {
        switch (item.Kind) {
        case TSheetItem::Title:
        case TSheetItem::Line:
            painter.setPen(Qt::black);
            painter.setFont(PrintFont(item.Kind == TSheetItem::Title ? PrintTitlePixels : LinePixels,
                                      item.Kind == TSheetItem::Title));
            painter.drawText(toQRectF(item.Box), Qt::AlignLeft | Qt::AlignVCenter, ToQString(item.Text));
            break;
        case TSheetItem::Picture:
            painter.save();
            painter.translate(item.Box.Left, item.Box.Top);
            painter.scale(1 / item.Zoom, 1 / item.Zoom);
            painter.setClipRect(QRect(0, 0, item.Art.Size.Width, item.Art.Size.Height));
            paintPicture(painter, item.Art, TCurveMode::Smooth);
            painter.restore();
            break;
        case TSheetItem::Frame:
            painter.setPen(QPen(ToQColor(SheetFrameColor), 1));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(toQRectF(item.Box));
            break;
        }
    }
}

} // namespace

QString PrintTitle(const TPicture &picture, int lastStep)
{
    return ToQString(::PrintTitle(int(picture.Construction.N), lastStep));
}

QPageLayout::Orientation PrintOrientation(const TPicture &picture)
{
    return PrintOutline(LessonPictureOf(picture)).Landscape ? QPageLayout::Landscape : QPageLayout::Portrait;
}

void PrintPicture(QPagedPaintDevice &printer, const TPicture &picture)
{
    const TSheetOutline outline = PrintOutline(LessonPictureOf(picture));
    printer.setPageOrientation(outline.Landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    QPainter painter;
    const QRectF page = BeginPrintedPage(painter, printer);
    paintSheet(painter, outline, page, TSheetKind::Print);
}

void PrintHandout(QPagedPaintDevice &printer, const TPicture &picture)
{
    const TSheetOutline outline = HandoutOutline(LessonPictureOf(picture));
    printer.setPageOrientation(outline.Landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    QPainter painter;
    const QRectF page = BeginPrintedPage(painter, printer);
    paintSheet(painter, outline, page, TSheetKind::Handout);
}

QImage RecordImage(const TPicture &picture)
{
    QImage image(int(RecordPageWidth), int(RecordPageHeight), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const QRectF page(SheetGap, SheetGap, RecordPageWidth - 2 * SheetGap, RecordPageHeight - 2 * SheetGap);
    paintSheet(painter, RecordOutline(LessonPictureOf(picture)), page, TSheetKind::Record);
    return image;
}

void PrintRecord(QPagedPaintDevice &printer, const TPicture &picture)
{
    printer.setPageOrientation(QPageLayout::Landscape);
    QPainter painter;
    const QRectF page = BeginPrintedPage(painter, printer);
    paintSheet(painter, RecordOutline(LessonPictureOf(picture)), page, TSheetKind::Record);
}

QString RecordFileName(const TPicture &picture)
{
    return ToQString(RecordBaseName(int(picture.Construction.N), picture.Practice.Score())) + QStringLiteral(".png");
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
            ToQString(RefusedNameText(TRefusedName::ControlCharacter, ToUtf8(shown))));
    }
    if (path.contains(u'"'))
        throw ESaveError(
            ToQString(RefusedNameText(TRefusedName::DoubleQuote, ToUtf8(path))));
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
            throw ESaveError(cannotSave(path, ToQString(PngNotMadeText())));
        writeWhole(path, buffer.data());
    } else if (suffix == u"svg") {
        writeWhole(path, svg());
    } else {
        throw ESaveError(
            ToQString(RefusedNameText(TRefusedName::NotPngOrSvg, ToUtf8(path))));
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

// The record is a PNG alone: a name of any other kind is refused, naming it.
void SaveRecord(const QString &path, const TPicture &picture)
{
    CheckSaveName(path);
    if (QFileInfo(path).suffix().toLower() != u"png")
        throw ESaveError(cannotSave(path, ToQString(RecordNotPngText())));
    SaveImageFile(path, [&picture] { return RecordImage(picture); }, {});
}

void PrintRecordTo(QPrinter &printer, const TPicture &picture)
{
    PrintTo(printer, [&picture](QPagedPaintDevice &device) { PrintRecord(device, picture); });
}
