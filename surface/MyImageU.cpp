#include "surface/MyImageU.h"

#include "plot/PlotGeometry.h"
#include "base/SysUtils.h"

#include <cmath>

namespace {

constexpr double Epsilon = 1e-10;

} // namespace

// ---------------------------------------------------------------- TMyImage2

TMyImage2::TMyImage2(QWidget *owner) : TImage(owner)
{
    AlignToClient();
    SetOrigin(width() / 2, height() / 2);
    SetScale(60);
    ResetMatrix();
}

void TMyImage2::SetPenColor(const QColor &color)
{
    Canvas().SetPenColor(color);
}

void TMyImage2::SetPenWidth(int width)
{
    if (m_witness)
        m_witness->SetPenWidth(width);
    Canvas().SetPenWidth(width);
}

void TMyImage2::FillBackground(const QColor &color)
{
    TCanvas &canvas = Canvas();
    const QColor brushColor = canvas.BrushColor();
    const TCanvas::BrushStyle brushStyle = canvas.Brush();
    canvas.SetBrushColor(color);
    canvas.SetBrushStyle(TCanvas::BrushStyle::Solid);
    canvas.FillRect(canvas.ClipRect());
    canvas.SetBrushColor(brushColor);
    canvas.SetBrushStyle(brushStyle);
}

void TMyImage2::Clear()
{
    if (m_witness)
        m_witness->Clear();
    FillBackground(Qt::white);
}

void TMyImage2::SetOrigin(std::int32_t x, std::int32_t y)
{
    FOrigin = QPoint(x, y);
}

void TMyImage2::SetScale(std::int32_t pixelsPerUnit)
{
    FScale = pixelsPerUnit;
}

void TMyImage2::ResetMatrix()
{
    FMatrix = {1, 0, 0, 0, 1, 0};
}

QPoint TMyImage2::WorldToPixel(double x, double y) const
{
    return ToQPoint(Mapping().WorldToPixel(x, y));
}

void TMyImage2::PlotDot(double x, double y, std::uint8_t halfW, std::uint8_t halfH)
{
    if (m_witness)
        m_witness->PlotDot(x, y, halfW, halfH);
    const QPoint p = WorldToPixel(x, y);
    const std::int32_t left = SubInt32(p.x(), halfW);
    const std::int32_t right = AddInt32(p.x(), halfW);
    const std::int32_t top = SubInt32(p.y(), halfH);
    const std::int32_t bottom = AddInt32(p.y(), halfH);
    TCanvas &canvas = Canvas();
    const QColor color = canvas.PenColor();
    for (std::int64_t i = left; i <= right; ++i)
        for (std::int64_t j = top; j <= bottom; ++j)
            canvas.SetPixel(static_cast<int>(i), static_cast<int>(j), color);
}

void TMyImage2::MoveToW(double x, double y)
{
    const QPoint p = WorldToPixel(x, y);
    Canvas().MoveTo(p.x(), p.y());
}

void TMyImage2::LineToW(double x, double y)
{
    const QPoint p = WorldToPixel(x, y);
    Canvas().LineTo(p.x(), p.y());
}

void TMyImage2::DrawSegment(double x1, double y1, double x2, double y2)
{
    if (m_witness)
        m_witness->DrawSegment(x1, y1, x2, y2);
    MoveToW(x1, y1);
    LineToW(x2, y2);
}

TPixelSize TMyImage2::LabelExtent(const std::string &text) const
{
    return ToPixelSize(const_cast<TMyImage2 *>(this)->Canvas().TextExtent(ToQString(text)));
}

void TMyImage2::DrawLabel(double x, double y, const QString &text, std::int8_t dx, std::int8_t dy)
{
    TCanvas &canvas = Canvas();
    const TPixelPoint topLeft = LabelTopLeft(ToPixelPoint(WorldToPixel(x, y)), ToPixelSize(canvas.TextExtent(text)), dx, dy);
    canvas.TextOut(topLeft.X, topLeft.Y, text);
}

void TMyImage2::DrawArcN(double cx, double cy, double rx, double ry, double t1, double t2, std::int32_t n, bool pie)
{
    TraceArc(
        cx, cy, rx, ry, t1, t2, n, pie, [this](double x, double y) { MoveToW(x, y); },
        [this](double x, double y) { LineToW(x, y); });
}

void TMyImage2::DrawArc(double cx, double cy, double rx, double ry, double t1, double t2, bool pie)
{
    DrawArcN(cx, cy, rx, ry, t1, t2, CircleArcSegments, pie);
}

void TMyImage2::DrawCircleArc(double cx, double cy, double r, double t1, double t2)
{
    if (m_witness)
        m_witness->DrawCircleArc(cx, cy, r, t1, t2);
    // The pixels DrawArc would map its points to, each turned from the one
    // before rather than taken from a sine and a cosine: the same lines.
    TCanvas &canvas = Canvas();
    bool first = true;
    TraceArcPixels(Mapping(), cx, cy, r, t1, t2, CircleArcSegments, [&](TPixelPoint p) {
        if (first) {
            canvas.MoveTo(p.X, p.Y);
            first = false;
        } else {
            canvas.LineTo(p.X, p.Y);
        }
    });
}

void TMyImage2::DrawCaption(const QString &text)
{
    Canvas().TextOut(CaptionInset, CaptionInset, text);
}

// ---------------------------------------------------------------- TMyImage3

TMyImage3::TMyImage3(QWidget *owner) : TMyImage2(owner)
{
    InitView();
}

void TMyImage3::InitView()
{
    SetViewDir(0, 0, 1);
    SetUpDir(0, 1, 0);
    SetEye(0, 0, 0);
    SetRefPoint(std::sqrt(3.0), 1, 6);
}

void TMyImage3::SetViewDir(double x, double y, double z)
{
    const double length = std::sqrt(x * x + y * y + z * z);
    FViewDir = {FDiv(x, length), FDiv(y, length), FDiv(z, length)};
    RebuildRotation();
}

void TMyImage3::SetUpDir(double x, double y, double z)
{
    FUpDir = {x, y, z};
    RebuildRotation();
}

void TMyImage3::SetEye(double x, double y, double z)
{
    FEye = {x, y, z};
    RebuildProjection();
}

void TMyImage3::SetRefPoint(double x, double y, double z)
{
    FRefPoint = {x, y, z};
    RebuildProjection();
}

TMyImage3::TVector TMyImage3::ToViewCoords(const TVector &point) const
{
    const TVector d = {point[0] - FEye[0], point[1] - FEye[1], point[2] - FEye[2]};
    TVector view;
    for (int i = 0; i < 3; ++i)
        view[i] = FRot[3 * i] * d[0] + FRot[3 * i + 1] * d[1] + FRot[3 * i + 2] * d[2];
    return view;
}

void TMyImage3::RebuildRotation()
{
    // Rotations mix two rows of Rot column by column, from the old values.
    auto rotateRows = [this](int a, int b, double c, double s) {
        for (int k = 0; k < 3; ++k) {
            const double ra = FRot[3 * a + k];
            const double rb = FRot[3 * b + k];
            FRot[3 * a + k] = c * ra - s * rb;
            FRot[3 * b + k] = s * ra + c * rb;
        }
    };
    const double d1 = FViewDir[0], d2 = FViewDir[1], d3 = FViewDir[2];

    FRot = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    // Turn the view direction into the x-z plane (about the x axis)...
    const double h = std::sqrt(d2 * d2 + d3 * d3);
    if (h > Epsilon)
        rotateRows(1, 2, d3 / h, d2 / h);
    // ...then onto the z axis (about the y axis).
    rotateRows(2, 0, h, -d1);
    // Turn the up direction to the view's y axis (about the z axis).
    const double w1 = FRot[0] * FUpDir[0] + FRot[1] * FUpDir[1] + FRot[2] * FUpDir[2];
    const double w2 = FRot[3] * FUpDir[0] + FRot[4] * FUpDir[1] + FRot[5] * FUpDir[2];
    const double g = std::sqrt(w1 * w1 + w2 * w2);
    if (g > Epsilon)
        rotateRows(0, 1, w2 / g, w1 / g);
    RebuildProjection();
}

void TMyImage3::RebuildProjection()
{
    FRefView = ToViewCoords(FRefPoint);
    double u = 1e20, v = 1e20;
    if (std::abs(FRefView[2]) >= Epsilon) {
        u = FRefView[0] / FRefView[2];
        v = FRefView[1] / FRefView[2];
    }
    for (int k = 0; k < 3; ++k) {
        FProj[2 * k] = FRot[k] - u * FRot[6 + k];
        FProj[2 * k + 1] = FRot[3 + k] - v * FRot[6 + k];
    }
}
