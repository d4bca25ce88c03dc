#include "app/ConvergenceView.h"

#include "app/CommandActions.h"
#include "surface/LabelMetrics.h"
#include "lesson/LessonTexts.h"
#include "lesson/Picture.h"
#include "surface/PainterTarget.h"
#include "app/PictureExport.h"
#include "platform/QtAdapters.h"

#include <QFontMetrics>
#include <QMenu>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>

#include <map>
#include <memory>

namespace {

// The frame around the plot over the picture, as the browser draws it.
const QColor FrameColour(0x88, 0x88, 0x88);

// The label font's cells at any size, as the core's choice of the plot's
// text size measures them.
TPixelSize labelExtent(const std::string &text, int pixels)
{
    static std::map<int, std::unique_ptr<TLabelMetrics>> metrics;
    std::unique_ptr<TLabelMetrics> &at = metrics[pixels];
    if (!at)
        at = std::make_unique<TLabelMetrics>(pixels);
    return at->TextExtent(text);
}

// The size the plot's texts take on a surface of this size.
int plotLabelSize(const TLessonPlot &plot, QSize size)
{
    return ConvergenceLabelSize(plot, ToPixelSize(size), labelExtent);
}

} // namespace

TConvergenceView::TConvergenceView(QWidget *parent) : QWidget(parent), m_menu(new TCommandMenu(this))
{
    setObjectName(QStringLiteral("ConvergenceView"));
    m_menu->setObjectName(QStringLiteral("ConvergenceMenu"));
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this, [this](QPoint at) { m_menu->popup(mapToGlobal(at)); });
    setAttribute(Qt::WA_OpaquePaintEvent);
    hide();
}

void TConvergenceView::SetPlot(const TLessonPlot &plot)
{
    if (plot.N == m_plot.N && plot.LabelSize == m_plot.LabelSize && plot.LeastLabelSize == m_plot.LeastLabelSize)
        return;
    m_plot = plot;
    update();
}

QImage TConvergenceView::Render(QSize size) const
{
    return ConvergenceImage(m_plot, size);
}

QSize TConvergenceView::PlotSize() const
{
    return size().shrunkBy(QMargins(1, 1, 1, 1)).expandedTo(QSize(1, 1));
}

void TConvergenceView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.drawImage(1, 1, Render(PlotSize()));
    painter.setPen(FrameColour);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

QImage ConvergenceImage(const TLessonPlot &plot, QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    const int labelSize = plotLabelSize(plot, size);
    const TWorldMapping mapping = ConvergenceMapping(ToPixelSize(size), TLabelMetrics(labelSize));
    TPainterTarget target(painter, mapping, size);
    target.SetLabelSize(labelSize);
    DrawConvergencePlot(target, plot.N);
    return image;
}

QByteArray ConvergenceSvg(const TLessonPlot &plot, QSize size)
{
    const int labelSize = plotLabelSize(plot, size);
    const std::string document = ::ConvergenceSvg(plot.N, ToPixelSize(size), SvgLabelFont(labelSize),
                                                  TLabelMetrics(labelSize));
    return QByteArray(document.data(), qsizetype(document.size()));
}

void SaveConvergence(const QString &path, const TLessonPlot &plot, QSize size)
{
    SaveImageFile(path, [&] { return ConvergenceImage(plot, size); }, [&] { return ConvergenceSvg(plot, size); });
}

void PrintConvergence(QPagedPaintDevice &printer, const TLessonPlot &plot)
{
    printer.setPageOrientation(QPageLayout::Landscape);
    QPainter painter;
    const QRectF page = BeginPrintedPage(painter, printer);
    painter.setFont(PrintFont(PrintTitlePixels, true));
    const TSheetFonts fonts{double(painter.fontMetrics().height()), 0};
    const TSheet sheet =
        LayOutPlot(plot, {page.left(), page.top(), page.width(), page.height()}, fonts, labelExtent);
    for (const TSheetItem &item : sheet) {
        if (item.Kind == TSheetItem::Title) {
            painter.setPen(Qt::black);
            painter.drawText(QRectF(item.Box.Left, item.Box.Top, item.Box.Width, item.Box.Height),
                             Qt::AlignLeft | Qt::AlignVCenter, ToQString(item.Text));
        } else if (item.Kind == TSheetItem::Plot) {
            const QSize area(item.PlotSize.Width, item.PlotSize.Height);
            painter.save();
            painter.translate(item.Box.Left, item.Box.Top);
            painter.setClipRect(QRect(QPoint(0, 0), area));
            TPainterTarget target(painter, item.PlotMapping, area, TCurveMode::Smooth);
            target.SetLabelSize(item.PlotLabelSize);
            DrawConvergencePlot(target, item.PlotN);
            painter.restore();
        }
    }
}

void PrintConvergenceTo(QPrinter &printer, const TLessonPlot &plot)
{
    PrintTo(printer, [plot](QPagedPaintDevice &device) { PrintConvergence(device, plot); });
}
