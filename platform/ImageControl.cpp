#include "platform/ImageControl.h"

#include <QBoxLayout>
#include <QPaintEvent>
#include <QPainter>
#include <QSpacerItem>

TImage::TImage(QWidget *owner) : QWidget(owner)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

TImage::~TImage() = default;

TCanvas &TImage::Canvas()
{
    if (!m_canvas) {
        m_canvas = std::make_unique<TCanvas>(size(), devicePixelRatioF());
        m_canvas->SetOnChange([this] { update(); });
    }
    return *m_canvas;
}

void TImage::AlignToClient()
{
    QWidget *parent = parentWidget();
    auto *box = parent ? qobject_cast<QBoxLayout *>(parent->layout()) : nullptr;
    if (!box) {
        if (parent)
            setGeometry(parent->rect());
        return;
    }
    int slot = 0;
    for (int i = 0; i < box->count(); ++i) {
        if (box->itemAt(i)->spacerItem()) {
            slot = i;
            delete box->takeAt(i);
            break;
        }
    }
    box->insertWidget(slot, this, 1);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    show();
    box->invalidate();
    box->activate();
}

void TImage::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    QRegion outside(event->rect());
    if (m_canvas) {
        m_canvas->PaintOn(painter, event->rect());
        outside -= QRegion(m_canvas->ClipRect());
    }
    for (const QRect &r : outside)
        painter.fillRect(r, palette().window());
}

void TImage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    followSize();
}

bool TImage::event(QEvent *event)
{
    const bool handled = QWidget::event(event);
    // The ratio changes with the screen the window is on.
    if (event->type() == QEvent::ScreenChangeInternal)
        followSize();
#if QT_VERSION >= QT_VERSION_CHECK(6, 6, 0)
    if (event->type() == QEvent::DevicePixelRatioChange)
        followSize();
#endif
    return handled;
}

void TImage::followSize()
{
    if (!m_canvas || !(m_followWhileBlank || m_followWhenDrawn))
        return;
    const qreal ratio = devicePixelRatioF();
    if (m_canvas->Width() == width() && m_canvas->Height() == height() && m_canvas->DevicePixelRatio() == ratio)
        return;
    if (m_canvas->IsBlank()) {
        if (m_followWhileBlank && m_canvas->Reshape(size(), ratio)) {
            update();
            emit BlankReshaped();
        }
        return;
    }
    // A window shrunk to nothing above the procedure keeps its picture for
    // when it grows again.
    if (m_followWhenDrawn && !size().isEmpty()) {
        m_canvas->Renew(size(), ratio, Qt::white);
        update();
        emit DrawnReshaped();
    }
}
