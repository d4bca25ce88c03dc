/*
 * Adds the true cycloid's menu entries and runs the rolling circle over the drawing surface. The
 * rolling view is made at the first roll and reused; until then, stopping does nothing and both
 * state queries answer false.
 */
#include "app/CycloidCompanion.h"

#include "platform/Application.h"
#include "app/LessonModel.h"
#include "surface/MyImageU.h"
#include "app/PictureMenu.h"
#include "app/RollingView.h"

#include <QAction>
#include <QApplication>
#include <QMenu>

TCycloidCompanion::TCycloidCompanion(QWidget *window, TLessonModel *lesson, TPictureMenu *pictureMenu,
                                     SurfaceSource surface, const TCommandRunner &run)
    : TWindowInput(window), m_lesson(lesson), m_surface(std::move(surface))
{
    QMenu *menu = pictureMenu->Menu();
    m_trueCycloid = AddCommandAction(menu, TCommand::TrueCycloid, run);
    m_roll = AddCommandAction(menu, TCommand::Roll, run);
}

void TCycloidCompanion::Roll()
{
    // Asked for at each roll, since the surface may not exist yet. Before a Start there is no
    // construction to roll along.
    TMyImage *image = m_surface();
    if (!image || m_lesson->Step() == 0)
        return;
    if (!m_rolling)
        m_rolling = new TRollingView(image);
    m_rolling->Start(m_lesson->Lesson());
}

void TCycloidCompanion::StopRolling()
{
    if (m_rolling)
        m_rolling->Stop();
}

bool TCycloidCompanion::RollingRunning() const
{
    return m_rolling && m_rolling->Running();
}

bool TCycloidCompanion::RollingPaused() const
{
    return m_rolling && m_rolling->Paused();
}
