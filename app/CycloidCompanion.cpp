#include "CycloidCompanion.h"

#include "Application.h"
#include "LessonModel.h"
#include "MyImageU.h"
#include "PictureMenu.h"
#include "RollingView.h"

#include <QAction>
#include <QApplication>
#include <QMenu>

TCycloidCompanion::TCycloidCompanion(QWidget *window, TLessonModel *lesson, TPictureMenu *pictureMenu,
                                     SurfaceSource surface, const TCommandRunner &run)
    : TWindowInput(window), m_lesson(lesson), m_surface(std::move(surface))
{
    QMenu *menu = pictureMenu->Menu();
    menu->addSeparator();
    m_trueCycloid = AddCommandAction(menu, TCommand::TrueCycloid, run);
    m_roll = AddCommandAction(menu, TCommand::Roll, run);
    connect(lesson, &TLessonModel::Changed, this, &TCycloidCompanion::followLesson);
    connect(lesson, &TLessonModel::Starting, this, &TCycloidCompanion::StopRolling);
}

void TCycloidCompanion::ToggleTrueCycloid()
{
    m_lesson->SetTrueCycloidShown(!m_lesson->TrueCycloidShown());
}

void TCycloidCompanion::Roll()
{
    TMyImage *image = m_surface();
    if (!image || m_lesson->Step() == 0)
        return;
    if (!m_rolling)
        m_rolling = new TRollingView(image);
    m_rolling->SetMarksShown(m_lesson->Lesson().RollingMarksShown());
    m_rolling->Start(m_lesson->Construction());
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

// The circle marks the intersections only once they are drawn.
void TCycloidCompanion::followLesson()
{
    if (m_rolling)
        m_rolling->SetMarksShown(m_lesson->Lesson().RollingMarksShown());
}
