#include "platform/Panel.h"

#include <QPainter>

TPanel::TPanel(QWidget *parent) : QFrame(parent)
{
    setOuterBevel(true);
}

void TPanel::setCaption(const QString &caption)
{
    m_caption = caption;
    update();
}

void TPanel::setOuterBevel(bool bevel)
{
    m_outerBevel = bevel;
    setFrameStyle(bevel ? QFrame::Panel | QFrame::Raised : QFrame::NoFrame);
    setLineWidth(1);
}

void TPanel::paintEvent(QPaintEvent *event)
{
    QFrame::paintEvent(event);
    if (m_caption.isEmpty())
        return;
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(contentsRect(), Qt::AlignLeft | Qt::AlignVCenter, m_caption);
}
