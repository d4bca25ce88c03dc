#include "PictureExport.h"

#include "CycloidDrawing.h"
#include "PainterTarget.h"
#include "StepDrawing.h"
#include "WholeFile.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageWriter>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QRegularExpression>
#include <QSvgGenerator>

#include <algorithm>

ESaveError::ESaveError(const QString &message) : std::runtime_error(message.toStdString()) {}

namespace {

// The generator gives the document's size in millimetres at its resolution;
// viewers differ in how they turn those back into pixels. Given in plain
// pixels, the picture opens at the surface's size everywhere.
QByteArray withPixelSize(QByteArray svg, QSize size)
{
    // Only the <svg ...> start tag is rewritten; the rest stays as it is.
    const qsizetype start = svg.indexOf("<svg");
    const qsizetype end = start < 0 ? -1 : svg.indexOf('>', start);
    if (end < 0)
        return svg;
    static const QRegularExpression sizeAttributes(QStringLiteral(R"( width="[^"]*" height="[^"]*")"));
    QString tag = QString::fromUtf8(svg.constData() + start, end - start);
    tag.replace(sizeAttributes, QStringLiteral(R"( width="%1" height="%2")").arg(size.width()).arg(size.height()));
    svg.replace(start, end - start, tag.toUtf8());
    return svg;
}

} // namespace

void DrawPicture(QPainter &painter, const TPicture &picture)
{
    TPainterTarget target(painter, picture.Mapping, picture.Size);
    target.Clear();
    DrawConstructionUpTo(target, picture.Construction, picture.Step);
    if (picture.TrueCycloid && picture.Step >= 1)
        DrawTrueCycloid(target, picture.Construction);
}

QByteArray PictureSvg(const TPicture &picture)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    generator.setSize(picture.Size);
    generator.setViewBox(QRect(QPoint(0, 0), picture.Size));
    generator.setTitle(QStringLiteral("サイクロイド（によく似た曲線）"));
    generator.setDescription(QStringLiteral("n = %1, 手順 %2").arg(picture.Construction.N).arg(picture.Step));
    QPainter painter(&generator);
    DrawPicture(painter, picture);
    painter.end();
    return withPixelSize(buffer.data(), picture.Size);
}

void PrintPicture(QPagedPaintDevice &printer, const TPicture &picture)
{
    QPainter painter(&printer);
    if (!painter.isActive())
        throw ESaveError(QStringLiteral("印刷を始められませんでした"));
    const int resolution = printer.logicalDpiX();
    const QRectF page = printer.pageLayout().paintRectPixels(resolution).translated(
        -printer.pageLayout().paintRectPixels(resolution).topLeft());
    const QSizeF size = picture.Size;
    if (size.isEmpty())
        return;
    const qreal scale = std::min(page.width() / size.width(), page.height() / size.height());
    painter.translate(page.center() - QPointF(size.width() * scale / 2, size.height() * scale / 2));
    painter.scale(scale, scale);
    DrawPicture(painter, picture);
}

QString PictureBaseName(const TPicture &picture)
{
    return QStringLiteral("cycloid-n%1-step%2").arg(picture.Construction.N).arg(picture.Step);
}

QString DefaultPictureName(const TPicture &picture, const QString &suffix)
{
    return PictureBaseName(picture) + u'.' + suffix;
}

namespace {

QString cannotSave(const QString &path, const QString &reason)
{
    return QStringLiteral("「%1」に保存できませんでした: %2").arg(path, reason);
}

// A name with a line break or another control character (pasted along with
// the name, say) would make a file that is hard to find and to remove.
void checkName(const QString &path)
{
    const QString name = QFileInfo(path).fileName();
    if (std::none_of(name.begin(), name.end(), [](QChar ch) { return ch.category() == QChar::Other_Control; }))
        return;
    // Shown with the breaks as marks, so that the message keeps its one line.
    QString shown = path;
    for (QChar &ch : shown)
        if (ch.category() == QChar::Other_Control)
            ch = ch == u'\n' || ch == u'\r' ? QChar(u'↵') : QChar(u'�');
    throw ESaveError(
        QStringLiteral("「%1」には保存できません: ファイル名に改行やタブなどの制御文字は使えません").arg(shown));
}

void writeWhole(const QString &path, const QByteArray &bytes)
{
    if (const int error = WriteWholeFile(path, bytes))
        throw ESaveError(cannotSave(path, FileErrorReason(error)));
}

} // namespace

void SavePicture(const QString &path, const QImage &raster, const TPicture &picture)
{
    checkName(path);
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == u"png") {
        // Encoded in memory first: a failing disk never meets the encoder.
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        QImageWriter writer(&buffer, "png");
        if (!writer.write(raster))
            throw ESaveError(cannotSave(path, QStringLiteral("PNG 画像を作れませんでした")));
        writeWhole(path, buffer.data());
    } else if (suffix == u"svg") {
        writeWhole(path, PictureSvg(picture));
    } else {
        throw ESaveError(
            QStringLiteral("「%1」には保存できません: ファイル名の拡張子を .png か .svg にしてください").arg(path));
    }
}

void PrintPictureTo(QPrinter &printer, const TPicture &picture)
{
    const QString path = printer.outputFileName();
    if (printer.outputFormat() != QPrinter::PdfFormat || path.isEmpty()) {
        PrintPicture(printer, picture);
        return;
    }
    checkName(path);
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
        PrintPicture(pdf, picture);
    }
    writeWhole(path, buffer.data());
}
