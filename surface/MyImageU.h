#pragma once

#include "platform/ImageControl.h"
#include "plot/PlotTarget.h"
#include "platform/QtAdapters.h"
#include "plot/WorldMapping.h"

#include <QColor>
#include <QPoint>
#include <QString>

#include <array>
#include <cstdint>

// The plotting surface: an image control that draws in world coordinates
// (x to the right, y upward) through an origin, a scale and a 2x3 affine
// matrix. Every primitive draws at once onto the control's raster.

// Plane layer; a plotting target on the control's raster.
class TMyImage2 : public TImage, public TPlotTarget {
    Q_OBJECT

public:
    // Rows of the matrix: m11 m12 m13 / m21 m22 m23.
    using TMatrix = TWorldMapping::TMatrix;

    // Makes owner the parent, takes the parent's free client area and puts
    // the origin at its centre; scale 60, identity matrix.
    explicit TMyImage2(QWidget *owner);

    void SetPenColor(TColor color) override
    {
        if (m_witness)
            m_witness->SetPenColor(color);
        SetPenColor(ToQColor(color));
    }
    void SetPenColor(const QColor &color);
    void SetPenWidth(int width) override;
    void FillBackground(const QColor &color);
    void Clear() override;

    void SetOrigin(std::int32_t x, std::int32_t y);
    void SetScale(std::int32_t pixelsPerUnit);
    void ResetMatrix();

    QPoint Origin() const { return FOrigin; }
    std::int32_t Scale() const { return FScale; }
    const TMatrix &Matrix() const { return FMatrix; }
    // Origin, scale and matrix as one value, for drawing the same picture
    // elsewhere.
    TWorldMapping Mapping() const { return {ToPixelPoint(FOrigin), FScale, FMatrix}; }

    QPoint WorldToPixel(double x, double y) const;

    void PlotDot(double x, double y, std::uint8_t halfW, std::uint8_t halfH) override;
    void MoveToW(double x, double y);
    void LineToW(double x, double y);
    void DrawSegment(double x1, double y1, double x2, double y2) override;
    void DrawLabel(double x, double y, const std::string &text, std::int8_t dx, std::int8_t dy) override
    {
        if (m_witness)
            m_witness->DrawLabel(x, y, text, dx, dy);
        DrawLabel(x, y, ToQString(text), dx, dy);
    }
    void DrawLabel(double x, double y, const QString &text, std::int8_t dx, std::int8_t dy);
    void DrawArcN(double cx, double cy, double rx, double ry, double t1, double t2, std::int32_t n, bool pie);
    void DrawArc(double cx, double cy, double rx, double ry, double t1, double t2, bool pie);
    void DrawCircleArc(double cx, double cy, double r, double t1, double t2) override;
    void DrawCaption(const std::string &text) override
    {
        if (m_witness)
            m_witness->DrawCaption(text);
        DrawCaption(ToQString(text));
    }
    void DrawCaption(const QString &text);
    bool PixelMapping(TWorldMapping &mapping) const override
    {
        mapping = Mapping();
        return true;
    }
    TPixelSize LabelExtent(const std::string &text) const override;

    // A target that is told every call the surface gets as a plotting
    // target, as it gets it (null: none). For tests that compare what the
    // window draws with what another front end draws.
    void SetWitness(TPlotTarget *witness) { m_witness = witness; }

protected:
    QPoint FOrigin;
    std::int32_t FScale = 0;
    TMatrix FMatrix{};

private:
    TPlotTarget *m_witness = nullptr;
};

// Spatial view layer: a rotation and a parallel projection.
class TMyImage3 : public TMyImage2 {
    Q_OBJECT

public:
    using TVector = std::array<double, 3>;

    explicit TMyImage3(QWidget *owner);

    void InitView();
    void SetViewDir(double x, double y, double z);
    void SetUpDir(double x, double y, double z);
    void SetEye(double x, double y, double z);
    void SetRefPoint(double x, double y, double z);
    TVector ToViewCoords(const TVector &point) const;
    void RebuildRotation();
    void RebuildProjection();

    // Columns (p1k, p2k) stored one after the other.
    const std::array<double, 6> &Proj() const { return FProj; }
    // Rows R1, R2, R3 stored one after the other.
    const std::array<double, 9> &Rot() const { return FRot; }
    const TVector &Eye() const { return FEye; }
    const TVector &RefPoint() const { return FRefPoint; }
    const TVector &RefView() const { return FRefView; }
    const TVector &ViewDir() const { return FViewDir; }
    const TVector &UpDir() const { return FUpDir; }

protected:
    std::array<double, 6> FProj{};
    std::array<double, 9> FRot{};
    TVector FEye{};
    TVector FRefPoint{};
    TVector FRefView{};
    TVector FViewDir{};
    TVector FUpDir{};
};

// The surface the main window creates.
class TMyImage : public TMyImage3 {
    Q_OBJECT

public:
    using TMyImage3::TMyImage3;
};
