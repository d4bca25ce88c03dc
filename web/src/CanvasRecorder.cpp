#include "CanvasRecorder.h"

#include "plot/PlotGeometry.h"
#include "base/SysUtils.h"

// The mapping is copied, but the metrics are kept by reference and must outlive the recorder.
TCanvasRecorder::TCanvasRecorder(const TWorldMapping &mapping, const TTextMetrics &metrics)
    : m_mapping(mapping), m_metrics(metrics)
{
}

void TCanvasRecorder::Reset()
{
    // Both lists are emptied together, because text operations hold indices into m_texts.
    m_ops.clear();
    m_texts.clear();
}

void TCanvasRecorder::SetPenColor(TColor color)
{
    m_ops.insert(m_ops.end(), {OpPenColor, color.R, color.G, color.B});
}

void TCanvasRecorder::SetPenWidth(int width)
{
    m_ops.insert(m_ops.end(), {OpPenWidth, width});
}

void TCanvasRecorder::SetPaper(TColor paper, TColor ink)
{
    m_ops.insert(m_ops.end(), {OpPaper, paper.R, paper.G, paper.B, ink.R, ink.G, ink.B});
}

void TCanvasRecorder::Clear()
{
    m_ops.push_back(OpClear);
}

void TCanvasRecorder::PlotDot(double x, double y, std::uint8_t halfW, std::uint8_t halfH)
{
    const TPixelPoint p = m_mapping.WorldToPixel(x, y);
    // The edges are worked out before the list is touched, so a sum that throws leaves no partial
    // dot. Pixel 460 with halfW 1 gives 459 to 461.
    m_ops.insert(m_ops.end(),
                 {OpDot, SubInt32(p.X, halfW), SubInt32(p.Y, halfH), AddInt32(p.X, halfW), AddInt32(p.Y, halfH)});
}

void TCanvasRecorder::DrawSegment(double x1, double y1, double x2, double y2)
{
    const TPixelPoint from = m_mapping.WorldToPixel(x1, y1);
    const TPixelPoint to = m_mapping.WorldToPixel(x2, y2);
    m_ops.insert(m_ops.end(), {OpPolyline, 2, from.X, from.Y, to.X, to.Y});
}

// A polyline's points go to the page without the points that repeat the
// one before: a segment of no length adds no pixel to a line of any pen,
// and most points of an arc fall on the pixel of the one before. A polyline
// all on one pixel keeps that pixel twice, a polyline still.
namespace {

class TPolylinePoints {
public:
    explicit TPolylinePoints(std::int32_t *first) : m_first(first), m_out(first) {}

    void Add(TPixelPoint p)
    {
        if (m_out != m_first && m_out[-2] == p.X && m_out[-1] == p.Y)
            return;
        m_out[0] = p.X;
        m_out[1] = p.Y;
        m_out += 2;
    }
    // The count of points kept: at least 2, where room for 2 was made.
    std::int32_t Finish()
    {
        if (m_out - m_first == 2) {
            m_out[0] = m_first[0];
            m_out[1] = m_first[1];
            m_out += 2;
        }
        return static_cast<std::int32_t>((m_out - m_first) / 2);
    }

private:
    std::int32_t *m_first;
    std::int32_t *m_out;
};

} // namespace

void TCanvasRecorder::DrawPolyline(const std::vector<TWorldPoint> &points)
{
    if (points.size() < 2)
        return;
    const std::size_t at = m_ops.size();
    m_ops.resize(at + 2 + 2 * points.size());
    TPolylinePoints kept(m_ops.data() + at + 2);
    try {
        for (const TWorldPoint &point : points)
            kept.Add(m_mapping.WorldToPixel(point.X, point.Y));
    } catch (...) {
        m_ops.resize(at); // nothing of a polyline that could not be drawn
        throw;
    }
    const std::int32_t count = kept.Finish();
    m_ops[at] = OpPolyline;
    m_ops[at + 1] = count;
    m_ops.resize(at + 2 + 2 * std::size_t(count));
}

void TCanvasRecorder::DrawCircleArc(double cx, double cy, double r, double t1, double t2)
{
    // The polyline's room made at once (its start, then one point a
    // segment and the end): each of the many points of a step's arcs is
    // then a comparison and at most two stores.
    const std::size_t at = m_ops.size();
    m_ops.resize(at + 2 + 2 * (std::size_t(CircleArcSegments) + 2));
    TPolylinePoints kept(m_ops.data() + at + 2);
    try {
        TraceArcPixels(m_mapping, cx, cy, r, t1, t2, CircleArcSegments, [&](TPixelPoint p) { kept.Add(p); });
    } catch (...) {
        m_ops.resize(at); // nothing of an arc that could not be drawn
        throw;
    }
    const std::int32_t count = kept.Finish();
    m_ops[at] = OpPolyline;
    m_ops[at + 1] = count;
    m_ops.resize(at + 2 + 2 * std::size_t(count));
}

void TCanvasRecorder::DrawLabel(double x, double y, const std::string &label, std::int8_t dx, std::int8_t dy)
{
    const TPixelSize extent = m_metrics.TextExtent(label);
    text(LabelTopLeft(m_mapping.WorldToPixel(x, y), extent, dx, dy), label);
}

void TCanvasRecorder::DrawCaption(const std::string &caption)
{
    text({CaptionInset, CaptionInset}, caption);
}

void TCanvasRecorder::text(TPixelPoint topLeft, const std::string &label)
{
    const TPixelSize extent = m_metrics.TextExtent(label);
    // The index is the size before the label is added below: 0 for the first text.
    m_ops.insert(m_ops.end(), {OpText, topLeft.X, topLeft.Y, extent.Width, extent.Height,
                               static_cast<std::int32_t>(m_texts.size())});
    m_texts.push_back(label);
}
