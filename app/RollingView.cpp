#include "app/RollingView.h"

#include "surface/MyImageU.h"
#include "surface/PainterTarget.h"

#include <QEvent>
#include <QPainter>
#include <QScreen>

#include <algorithm>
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

void TRollingView::Start(const TLesson &lesson)
{
    m_lesson = &lesson;
    setGeometry(m_surface->rect());
    const QScreen *screen = this->screen();
    const double hz = screen && screen->refreshRate() > 1 ? screen->refreshRate() : 60.0;
    m_frames.setInterval(int(std::lround(1000.0 / hz)));
    m_clock.start();
    m_state.Start(now());
    m_frameAngle = m_state.Angle(now());
    m_frames.start();
    show();
    raise();
}

void TRollingView::Stop()
{
    if (!m_state.Running())
        return;
    m_frames.stop();
    m_state.Stop();
    hide();
    emit Finished();
}

void TRollingView::TogglePause()
{
    if (!Running())
        return;
    m_state.TogglePause(now());
    if (m_state.Paused())
        m_frames.stop();
    else
        m_frames.start();
}

double TRollingView::now() const
{
    return m_clock.isValid() ? double(m_clock.elapsed()) / 1000.0 : 0.0;
}

double TRollingView::Elapsed() const
{
    return m_state.Elapsed(now());
}

void TRollingView::tick()
{
    if (m_state.Finished(now())) {
        Stop();
        return;
    }
    // Only what moved is painted again: the surface's picture restored
    // under the last frame's circle, and this frame drawn over it.
    const double before = m_frameAngle;
    m_frameAngle = m_state.Angle(now());
    try {
        const TPixelRect box = m_lesson ? m_lesson->RollingFrameChange(m_surface->Mapping(),
                                                                      std::min(before, m_frameAngle),
                                                                      std::max(before, m_frameAngle))
                                        : TPixelRect{};
        if (!box.IsEmpty())
            update(QRect(box.Left, box.Top, box.Width, box.Height));
    } catch (...) {
        update(); // beyond what the mapping reaches: the whole view
    }
}

void TRollingView::PaintFrame(QPainter &painter, const TWorldMapping &mapping, QSize size, const TLesson &lesson,
                              double t)
{
    painter.setRenderHint(QPainter::Antialiasing);
    TPainterTarget target(painter, mapping, size);
    target.SetJoinedCurves(true);
    lesson.DrawRollingFrame(target, t);
}

void TRollingView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (m_lesson)
        PaintFrame(painter, m_surface->Mapping(), size(), *m_lesson, m_frameAngle);
}
