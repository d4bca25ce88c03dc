/*
 * Plays a timed rolling animation on an overlay laid over the drawing surface. Start() copies the
 * construction and starts a clock and a frame timer; each tick either asks for a repaint or, once
 * the time is up, stops. Frames are drawn from the elapsed time rather than counted, so late or
 * dropped ticks do not slow the motion.
 */
#include "RollingView.h"

#include "CycloidDrawing.h"
#include "MyImageU.h"
#include "PainterTarget.h"

#include <QEvent>
#include <QPainter>
#include <QScreen>

#include <cmath>

TRollingView::TRollingView(TMyImage *surface) : QWidget(surface), m_surface(surface)
{
    setObjectName(QStringLiteral("RollingView"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    hide();
    m_frames.setTimerType(Qt::PreciseTimer);
    connect(&m_frames, &QTimer::timeout, this, &TRollingView::tick);
    // The window may grow or shrink while the circle rolls: the view covers
    // the surface whatever its size.
    surface->installEventFilter(this);
}

bool TRollingView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_surface && event->type() == QEvent::Resize)
        setGeometry(m_surface->rect());
    return QWidget::eventFilter(watched, event);
}

void TRollingView::Start(const TConstruction &c)
{
    m_construction = c;
    m_paused = false;
    m_pausedMs = 0;
    setGeometry(m_surface->rect());
    const QScreen *screen = this->screen();
    // A missing screen or a rate of 1 or less falls back to 60 Hz, which gives 1000 / 60 = 16.67,
    // rounded to 17 ms.
    const double hz = screen && screen->refreshRate() > 1 ? screen->refreshRate() : 60.0;
    m_frames.setInterval(int(std::lround(1000.0 / hz)));
    m_clock.start();
    m_frames.start();
    show();
    raise();
}

void TRollingView::Stop()
{
    // A view already hidden returns here, so a second call does not emit Finished again.
    if (!isVisible())
        return;
    m_frames.stop();
    hide();
    emit Finished();
}

void TRollingView::TogglePause()
{
    if (!Running())
        return;
    if (m_paused) {
        // Paused at 2000 ms and resumed at 5000, this adds 3000, so Elapsed() goes on from 2.0 s.
        m_pausedMs += m_clock.elapsed() - m_pausedAtMs;
        m_frames.start();
    } else {
        m_pausedAtMs = m_clock.elapsed();
        m_frames.stop();
    }
    m_paused = !m_paused;
}

double TRollingView::Elapsed() const
{
    const qint64 now = m_paused ? m_pausedAtMs : m_clock.elapsed();
    return double(now - m_pausedMs) / 1000.0;
}

void TRollingView::tick()
{
    if (Elapsed() >= RollingSeconds + MarkSeconds)
        Stop();
    else
        update();
}

void TRollingView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    TPainterTarget target(painter, m_surface->Mapping(), size());
    DrawRollingFrame(target, m_construction, RolledAngle(Elapsed()));
}
