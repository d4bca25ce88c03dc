#include "plot/RecordingTarget.h"

TPlotOp &TRecordingTarget::add(TPlotOp::TKind kind)
{
    TPlotOp &op = m_ops.emplace_back();
    op.Kind = kind;
    return op;
}

void TRecordingTarget::SetPenColor(TColor color)
{
    add(TPlotOp::PenColor).Color = color;
}

void TRecordingTarget::SetPenWidth(int width)
{
    add(TPlotOp::PenWidth).Width = width;
}

void TRecordingTarget::Clear()
{
    add(TPlotOp::Clear);
}

void TRecordingTarget::PlotDot(double x, double y, std::uint8_t halfW, std::uint8_t halfH)
{
    TPlotOp &op = add(TPlotOp::Dot);
    op.A = x, op.B = y, op.HalfW = halfW, op.HalfH = halfH;
}

void TRecordingTarget::DrawSegment(double x1, double y1, double x2, double y2)
{
    TPlotOp &op = add(TPlotOp::Segment);
    op.A = x1, op.B = y1, op.C = x2, op.D = y2;
}

void TRecordingTarget::DrawLabel(double x, double y, const std::string &text, std::int8_t dx, std::int8_t dy)
{
    TPlotOp &op = add(TPlotOp::Label);
    op.A = x, op.B = y, op.Dx = dx, op.Dy = dy, op.Text = text;
}

void TRecordingTarget::DrawCircleArc(double cx, double cy, double r, double t1, double t2)
{
    TPlotOp &op = add(TPlotOp::Arc);
    op.A = cx, op.B = cy, op.C = r, op.D = t1, op.E = t2;
}

void TRecordingTarget::DrawCaption(const std::string &text)
{
    add(TPlotOp::Caption).Text = text;
}

void TRecordingTarget::DrawPolyline(const std::vector<TWorldPoint> &points)
{
    add(TPlotOp::Polyline).Points = points;
}

void TRecordingTarget::ReplayOnto(TPlotTarget &target) const
{
    for (const TPlotOp &op : m_ops) {
        switch (op.Kind) {
        case TPlotOp::PenColor:
            target.SetPenColor(op.Color);
            break;
        case TPlotOp::PenWidth:
            target.SetPenWidth(op.Width);
            break;
        case TPlotOp::Clear:
            target.Clear();
            break;
        case TPlotOp::Dot:
            target.PlotDot(op.A, op.B, op.HalfW, op.HalfH);
            break;
        case TPlotOp::Segment:
            target.DrawSegment(op.A, op.B, op.C, op.D);
            break;
        case TPlotOp::Label:
            target.DrawLabel(op.A, op.B, op.Text, op.Dx, op.Dy);
            break;
        case TPlotOp::Arc:
            target.DrawCircleArc(op.A, op.B, op.C, op.D, op.E);
            break;
        case TPlotOp::Caption:
            target.DrawCaption(op.Text);
            break;
        case TPlotOp::Polyline:
            target.DrawPolyline(op.Points);
            break;
        }
    }
}
