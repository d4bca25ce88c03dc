#include "app/Classroom.h"

#include "platform/Application.h"
#include "app/LessonModel.h"
#include "app/PictureMenu.h"
#include "lesson/LessonView.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTimer>

TClassroom::TClassroom(QWidget *window, TLessonModel *lesson, TPictureMenu *pictureMenu, const TCommandRunner &run)
    : TWindowInput(window), m_lesson(lesson), m_run(run), m_timer(new QTimer(this))
{
    m_timer->setObjectName(QStringLiteral("TimerAutoPlay"));
    m_timer->setInterval(::AutoPlayIntervalMs); // the core's
    connect(m_timer, &QTimer::timeout, this, &TClassroom::AutoPlayTick);

    QMenu *menu = pictureMenu->Menu();
    m_next = AddCommandAction(menu, TCommand::Next, run);
    m_back = AddCommandAction(menu, TCommand::Back, run);
    m_first = AddCommandAction(menu, TCommand::First, run);
    m_last = AddCommandAction(menu, TCommand::Last, run);
    m_autoPlay = AddCommandAction(menu, TCommand::AutoPlay, run);
    m_wholeView = AddCommandAction(menu, TCommand::WholeView, run);
}

void TClassroom::FollowAutoPlay(bool playing)
{
    if (!playing)
        m_timer->stop();
    else if (!m_timer->isActive())
        m_timer->start();
}

void TClassroom::MousePressed()
{
    for (TCommand command : ClickCommands())
        m_run(command, 0);
}

// Before any Start, as 開始; afterwards as 次 (nothing after the last step).
void TClassroom::Next()
{
    m_run(m_lesson->Step() == 0 ? TCommand::Start : TCommand::Next, 0);
}

void TClassroom::Back()
{
    m_run(TCommand::Back, 0);
}

void TClassroom::First()
{
    m_run(TCommand::First, 0);
}

void TClassroom::Last()
{
    m_run(TCommand::Last, 0);
}

bool TClassroom::AutoPlaying() const
{
    return m_lesson->AutoPlaying();
}

void TClassroom::StartAutoPlay()
{
    if (!m_lesson->AutoPlaying())
        m_run(TCommand::AutoPlay, 0);
}

void TClassroom::StopAutoPlay()
{
    if (m_lesson->AutoPlaying())
        m_run(TCommand::StopAutoPlay, 0);
}

void TClassroom::AutoPlayTick()
{
    if (QApplication::activeModalWidget())
        return; // a report is open: wait for it
    m_run(TCommand::AutoPlayTick, 0);
}

