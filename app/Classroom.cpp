#include "Classroom.h"

#include "Application.h"
#include "LessonModel.h"
#include "PictureMenu.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QTimer>

TClassroom::TClassroom(QWidget *window, TLessonModel *lesson, TPictureMenu *pictureMenu)
    : TWindowInput(window), m_lesson(lesson), m_timer(new QTimer(this))
{
    m_timer->setObjectName(QStringLiteral("TimerAutoPlay"));
    m_timer->setInterval(AutoPlayIntervalMs);
    connect(m_timer, &QTimer::timeout, this, &TClassroom::AutoPlayTick);

    QMenu *menu = pictureMenu->Menu();
    menu->addSeparator();
    m_next = addEntry(menu, QStringLiteral("次の手順"), &TClassroom::Next);
    m_back = addEntry(menu, QStringLiteral("前の手順"), &TClassroom::Back);
    m_first = addEntry(menu, QStringLiteral("最初の手順"), &TClassroom::First);
    m_last = addEntry(menu, QStringLiteral("最後の手順"), &TClassroom::Last);
    menu->addSeparator();
    m_autoPlay = addEntry(menu, QStringLiteral("自動再生"), &TClassroom::toggleAutoPlay);
    m_autoPlay->setCheckable(true);
    m_wholeView = addEntry(menu, QStringLiteral("全体を表示"), &TClassroom::toggleWholeView);
    m_wholeView->setCheckable(true);

    // Any entry other than auto-play itself stops auto-play.
    connect(menu, &QMenu::triggered, this, [this](QAction *action) {
        if (action != m_autoPlay)
            StopAutoPlay();
    });
    connect(menu, &QMenu::aboutToShow, this, &TClassroom::updateEntries);
    // The lesson says when the step or auto-play changed; the clock follows
    // auto-play's state there.
    connect(lesson, &TLessonModel::Changed, this, [this] {
        if (!m_lesson->AutoPlaying())
            m_timer->stop();
        updateEntries();
    });
    connect(lesson, &TLessonModel::Starting, this, &TClassroom::StopAutoPlay);
    updateEntries();
}

QAction *TClassroom::addEntry(QMenu *menu, const QString &text, void (TClassroom::*command)())
{
    QAction *action = menu->addAction(text);
    connect(action, &QAction::triggered, this,
            [this, command] { TApplication::Instance().Guard([this, command] { (this->*command)(); }); });
    return action;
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
    if (m_lesson->AutoPlaying())
        m_timer->start();
    updateEntries();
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

void TClassroom::toggleAutoPlay()
{
    if (AutoPlaying())
        StopAutoPlay();
    else
        StartAutoPlay();
}

void TClassroom::toggleWholeView()
{
    m_lesson->SetWholeView(!m_lesson->WholeView());
    updateEntries();
}

void TClassroom::updateEntries()
{
    const int step = m_lesson->Step();
    m_next->setEnabled(m_lesson->CanAdvance());
    m_back->setEnabled(step > 1);
    m_first->setEnabled(step > 1);
    m_last->setEnabled(step >= 1 && step < 5);
    m_autoPlay->setEnabled(AutoPlaying() || m_lesson->CanAdvance());
    m_autoPlay->setChecked(AutoPlaying());
    m_wholeView->setChecked(m_lesson->WholeView());
}

bool TClassroom::KeyPressed(QWidget *widget, const QKeyEvent &key)
{
    const bool wasPlaying = AutoPlaying();
    StopAutoPlay();
    if (wasPlaying && key.key() == Qt::Key_P && !qobject_cast<QLineEdit *>(widget))
        return true; // P stops what P started
    bool handled = false;
    TApplication::Instance().Guard([&] { handled = handleKey(widget, key); });
    return handled;
}

// True when the key was a command and is used up.
bool TClassroom::handleKey(QWidget *target, const QKeyEvent &key)
{
    if (!Plain(key))
        return false;
    const bool inTextBox = qobject_cast<QLineEdit *>(target) != nullptr;
    switch (key.key()) {
    case Qt::Key_PageDown:
        Next();
        return true;
    case Qt::Key_PageUp:
        Back();
        return true;
    case Qt::Key_Right:
        if (inTextBox)
            return false;
        if (m_lesson->Step() >= 1)
            Next();
        return true;
    case Qt::Key_Left:
        if (inTextBox)
            return false;
        Back();
        return true;
    case Qt::Key_Home:
        if (inTextBox)
            return false;
        First();
        return true;
    case Qt::Key_End:
        if (inTextBox)
            return false;
        Last();
        return true;
    case Qt::Key_P:
        if (inTextBox)
            return false;
        toggleAutoPlay();
        return true;
    case Qt::Key_F:
        if (inTextBox)
            return false;
        toggleWholeView();
        return true;
    default:
        return false;
    }
}
