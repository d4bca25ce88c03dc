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

namespace {

// The frame around the plot over the picture, as the browser draws it.
const QColor FrameColour(0x88, 0x88, 0x88);
constexpr int LabelPixels = 12;

} // namespace

TConvergenceView::TConvergenceView(QWidget *parent) : QWidget(parent), m_menu(new TCommandMenu(this))
{
    setObjectName(QStringLiteral("ConvergenceView"));
    setAccessibleName(QStringLiteral("収束の様子：ｎ と最大のずれのグラフ（両対数）"));
    m_menu->setObjectName(QStringLiteral("ConvergenceMenu"));
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this, [this](QPoint at) { m_menu->popup(mapToGlobal(at)); });
    setAttribute(Qt::WA_OpaquePaintEvent);
    hide();
}

void TConvergenceView::SetMarkedN(int n)
{
    if (n == m_n)
        return;
    m_n = n;
    update();
}

QImage TConvergenceView::Render(QSize size) const
{
    return ConvergenceImage(m_n, size);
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

QImage ConvergenceImage(int n, QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(LabelFont(LabelPixels));
    const TWorldMapping mapping = ConvergenceMapping(ToPixelSize(size), TLabelMetrics(LabelPixels));
    TPainterTarget target(painter, mapping, size);
    DrawConvergencePlot(target, n);
    return image;
}

QByteArray ConvergenceSvg(int n, QSize size)
{
    const std::string document =
        ::ConvergenceSvg(n, ToPixelSize(size), SvgLabelFont(LabelPixels), TLabelMetrics(LabelPixels));
    return QByteArray(document.data(), qsizetype(document.size()));
}

void SaveConvergence(const QString &path, int n, QSize size)
{
    SaveImageFile(path, [&] { return ConvergenceImage(n, size); }, [&] { return ConvergenceSvg(n, size); });
}

void PrintConvergence(QPagedPaintDevice &printer, int n)
{
    printer.setPageOrientation(QPageLayout::Landscape);
    QPainter painter;
    const QRectF page = BeginPrintedPage(painter, printer);
    painter.setFont(PrintFont(PrintTitlePixels, true));
    const TSheetFonts fonts{double(painter.fontMetrics().height()), 0};
    const TSheet sheet = LayOutPlot(n, {page.left(), page.top(), page.width(), page.height()}, fonts,
                                    TLabelMetrics(LabelPixels));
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
            painter.setFont(LabelFont(LabelPixels));
            TPainterTarget target(painter, item.PlotMapping, area, TCurveMode::Smooth);
            DrawConvergencePlot(target, item.PlotN);
            painter.restore();
        }
    }
}

void PrintConvergenceTo(QPrinter &printer, int n)
{
    PrintTo(printer, [n](QPagedPaintDevice &device) { PrintConvergence(device, n); });
}
