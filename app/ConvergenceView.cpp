#include "ConvergenceView.h"

#include "ConvergencePlot.h"
#include "LabelMetrics.h"
#include "PainterTarget.h"

#include <QImage>
#include <QPainter>

TConvergenceView::TConvergenceView(QWidget *parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("ConvergenceView"));
    setWindowTitle(QStringLiteral("収束の様子"));
    setAccessibleName(QStringLiteral("ｎ と最大のずれのグラフ"));
    resize(560, 420);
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
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(LabelFont(12));
    const TWorldMapping mapping = ConvergenceMapping({size.width(), size.height()}, TLabelMetrics(12));
    TPainterTarget target(painter, mapping, size);
    DrawConvergencePlot(target, m_n);
    return image;
}

void TConvergenceView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.drawImage(0, 0, Render(size()));
}
