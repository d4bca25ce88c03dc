#include "PictureExport.h"

#include "CycloidDrawing.h"
#include "PainterTarget.h"
#include "StepDrawing.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageWriter>
#include <QPainter>
#include <QPrinter>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSvgGenerator>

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

void PrintPicture(QPrinter &printer, const TPicture &picture)
{
    QPainter painter(&printer);
    if (!painter.isActive())
        throw ESaveError(QStringLiteral("印刷を始められませんでした"));
    const QRectF page = printer.pageLayout().paintRectPixels(printer.resolution()).translated(
        -printer.pageLayout().paintRectPixels(printer.resolution()).topLeft());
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

void writeWhole(const QString &path, const std::function<bool(QIODevice &)> &write)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw ESaveError(QStringLiteral("「%1」に保存できませんでした: %2").arg(path, file.errorString()));
    if (!write(file)) {
        file.cancelWriting();
        throw ESaveError(QStringLiteral("「%1」に保存できませんでした: %2").arg(path, file.errorString()));
    }
    if (!file.commit())
        throw ESaveError(QStringLiteral("「%1」に保存できませんでした: %2").arg(path, file.errorString()));
}

} // namespace

void SavePicture(const QString &path, const QImage &raster, const TPicture &picture)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == u"png") {
        writeWhole(path, [&](QIODevice &device) {
            QImageWriter writer(&device, "png");
            return writer.write(raster);
        });
    } else if (suffix == u"svg") {
        const QByteArray svg = PictureSvg(picture);
        writeWhole(path, [&](QIODevice &device) { return device.write(svg) == svg.size(); });
    } else {
        throw ESaveError(
            QStringLiteral("「%1」には保存できません: ファイル名の拡張子を .png か .svg にしてください").arg(path));
    }
}
