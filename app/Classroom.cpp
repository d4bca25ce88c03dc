#include "Classroom.h"

#include "Application.h"
#include "LessonModel.h"
#include "PictureMenu.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTimer>

TClassroom::TClassroom(QWidget *window, TLessonModel *lesson, TPictureMenu *pictureMenu, const TCommandRunner &run)
    : TWindowInput(window), m_lesson(lesson), m_timer(new QTimer(this))
{
    m_timer->setObjectName(QStringLiteral("TimerAutoPlay"));
    m_timer->setInterval(AutoPlayIntervalMs);
    connect(m_timer, &QTimer::timeout, this, &TClassroom::AutoPlayTick);

    QMenu *menu = pictureMenu->Menu();
    menu->addSeparator();
    m_next = AddCommandAction(menu, TCommand::Next, run);
    m_back = AddCommandAction(menu, TCommand::Back, run);
    m_first = AddCommandAction(menu, TCommand::First, run);
    m_last = AddCommandAction(menu, TCommand::Last, run);
    menu->addSeparator();
    m_autoPlay = AddCommandAction(menu, TCommand::AutoPlay, run);
    m_wholeView = AddCommandAction(menu, TCommand::WholeView, run);

    // The lesson says when auto-play started or stopped; its clock follows.
    connect(lesson, &TLessonModel::Changed, this, [this] {
        if (!m_lesson->AutoPlaying())
            m_timer->stop();
        else if (!m_timer->isActive())
            m_timer->start();
    });
    connect(lesson, &TLessonModel::Starting, this, &TClassroom::StopAutoPlay);
}

// Before any Start, as 開始; afterwards as 次 (nothing after the last step).
void TClassroom::Next()
{
    m_lesson->Forward();
}

void TClassroom::Back()
{
    m_lesson->Back();
}

void TClassroom::First()
{
    m_lesson->First();
}

void TClassroom::Last()
{
    m_lesson->Last();
}

bool TClassroom::AutoPlaying() const
{
    return m_lesson->AutoPlaying();
}

void TClassroom::StartAutoPlay()
{
    m_lesson->StartAutoPlay();
    if (m_lesson->AutoPlaying() && !m_timer->isActive())
        m_timer->start();
}

void TClassroom::StopAutoPlay()
{
    m_timer->stop();
    m_lesson->StopAutoPlay();
}

void TClassroom::AutoPlayTick()
{
    if (QApplication::activeModalWidget())
        return; // a report is open: wait for it
    TApplication::Instance().Guard([this] { m_lesson->AutoPlayTick(); });
    if (!m_lesson->AutoPlaying())
        StopAutoPlay();
}

