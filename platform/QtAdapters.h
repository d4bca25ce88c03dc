#pragma once

// Between Qt's types and the core's plain ones: texts are UTF-8 in the core.
#include "base/Geometry.h"

#include <QColor>
#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QSize>
#include <QString>

#include <string>
#include <string_view>

inline QString ToQString(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

inline std::string ToUtf8(const QString &text)
{
    return text.toStdString();
}

inline QColor ToQColor(TColor color)
{
    return QColor(color.R, color.G, color.B);
}

inline TColor ToColor(const QColor &color)
{
    return {std::uint8_t(color.red()), std::uint8_t(color.green()), std::uint8_t(color.blue())};
}

inline QPoint ToQPoint(TPixelPoint p)
{
    return QPoint(p.X, p.Y);
}

inline TPixelPoint ToPixelPoint(QPoint p)
{
    return {p.x(), p.y()};
}

inline QSize ToQSize(TPixelSize size)
{
    return QSize(size.Width, size.Height);
}

inline TPixelSize ToPixelSize(QSize size)
{
    return {size.width(), size.height()};
}

inline QRect ToQRect(const TPixelRect &r)
{
    return r.IsEmpty() ? QRect() : QRect(r.Left, r.Top, r.Width, r.Height);
}

inline QPointF ToQPointF(TWorldPoint p)
{
    return QPointF(p.X, p.Y);
}
