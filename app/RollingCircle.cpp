#include "app/RollingCircle.h"

#include "app/LessonModel.h"
#include "app/RollingView.h"
#include "surface/MyImageU.h"

TRollingCircle::TRollingCircle(QObject *parent, TLessonModel *lesson, SurfaceSource surface)
    : QObject(parent), m_lesson(lesson), m_surface(std::move(surface))
{
}

void TRollingCircle::Roll()
{
    TMyImage *image = m_surface();
    if (!image || m_lesson->Step() == 0)
        return;
    if (!m_view)
        m_view = new TRollingView(image);
    m_view->Start(m_lesson->Lesson());
}

void TRollingCircle::TogglePause()
{
    if (m_view)
        m_view->TogglePause();
}

void TRollingCircle::Stop()
{
    if (m_view)
        m_view->Stop();
}

bool TRollingCircle::Running() const
{
    return m_view && m_view->Running();
}

bool TRollingCircle::Paused() const
{
    return m_view && m_view->Paused();
}
