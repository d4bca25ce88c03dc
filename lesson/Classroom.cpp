/*
 * Steps through the form's drawing by menu entries, keys and a timer. Commands act by clicking the
 * form's buttons or calling its GoToStep, and the current step is read from the form each time, so
 * no second copy can fall out of date. Auto-play has no flag of its own either: it is on while the
 * timer runs. updateEntries brings the menu into line with both after a change.
 */
#include "Classroom.h"

#include "Application.h"
#include "MainForm.h"
#include "Memo.h"
#include "PictureMenu.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTimer>

TClassroom::TClassroom(TFormMain *form) : TWindowInput(form), m_form(form), m_timer(new QTimer(this))
{
    m_timer->setObjectName(QStringLiteral("TimerAutoPlay"));
    m_timer->setInterval(AutoPlayIntervalMs);
    connect(m_timer, &QTimer::timeout, this, &TClassroom::AutoPlayTick);

    // The form must have made its picture menu before this object, since the entries are added to
    // it here.
    QMenu *menu = form->PictureMenu()->Menu();
    menu->addSeparator();
    m_next = addEntry(QStringLiteral("次の手順"), &TClassroom::Next);
    m_back = addEntry(QStringLiteral("前の手順"), &TClassroom::Back);
    m_first = addEntry(QStringLiteral("最初の手順"), &TClassroom::First);
    m_last = addEntry(QStringLiteral("最後の手順"), &TClassroom::Last);
    menu->addSeparator();
    m_autoPlay = addEntry(QStringLiteral("自動再生"), &TClassroom::toggleAutoPlay);
    m_autoPlay->setCheckable(true);
    m_wholeView = addEntry(QStringLiteral("全体を表示"), &TClassroom::toggleWholeView);
    m_wholeView->setCheckable(true);

    // Any entry other than auto-play itself stops auto-play.
    connect(menu, &QMenu::triggered, this, [this](QAction *action) {
        if (action != m_autoPlay)
            StopAutoPlay();
    });
    connect(menu, &QMenu::aboutToShow, this, &TClassroom::updateEntries);
    // The form sets Next's enabled state before it emits StepShown, so the entries read the new
    // state.
    connect(form, &TFormMain::StepShown, this, &TClassroom::updateEntries);
    // Starting comes before n is checked, so auto-play stops even when n is then rejected.
    connect(form, &TFormMain::Starting, this, &TClassroom::StopAutoPlay);
    updateEntries();
}

QAction *TClassroom::addEntry(const QString &text, void (TClassroom::*command)())
{
    QAction *action = m_form->PictureMenu()->Menu()->addAction(text);
    connect(action, &QAction::triggered, this,
            [this, command] { TApplication::Instance().Guard([this, command] { (this->*command)(); }); });
    return action;
}

void TClassroom::Next()
{
    // With nothing drawn yet this starts the construction; of the keys, only Page Down gets here
    // at step 0.
    if (m_form->Step() == 0)
        m_form->ButtonDraw()->click();
    else
        m_form->ButtonNext()->click(); // a disabled 次 does nothing
}

void TClassroom::Back()
{
    if (m_form->Step() > 1)
        m_form->GoToStep(m_form->Step() - 1);
}

void TClassroom::First()
{
    if (m_form->Step() >= 1)
        m_form->GoToStep(1);
}

void TClassroom::Last()
{
    if (m_form->Step() >= 1)
        m_form->GoToStep(5);
}

bool TClassroom::AutoPlaying() const
{
    return m_timer->isActive();
}

void TClassroom::StartAutoPlay()
{
    if (m_form->Step() >= 1 && m_form->ButtonNext()->isEnabled())
        m_timer->start();
    // Needed even when the timer was not started: choosing the checkable entry has already flipped
    // its mark, which must go back.
    updateEntries();
}

void TClassroom::StopAutoPlay()
{
    if (!m_timer->isActive())
        return;
    m_timer->stop();
    updateEntries();
}

void TClassroom::AutoPlayTick()
{
    // The timer keeps running, so the next tick tries again.
    if (QApplication::activeModalWidget())
        return; // a report is open: wait for it
    TApplication::Instance().Guard([this] { m_form->ButtonNext()->click(); });
    // Checked right after the click: from step 2 the ticks draw 3, 4 and 5, and the third one also
    // stops the timer.
    if (!m_form->ButtonNext()->isEnabled())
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
    m_form->SetWholeView(!m_form->WholeView());
    // SetWholeView emits no StepShown, so the check mark is refreshed here.
    updateEntries();
}

void TClassroom::updateEntries()
{
    const int step = m_form->Step();
    m_next->setEnabled(step >= 1 && m_form->ButtonNext()->isEnabled());
    m_back->setEnabled(step > 1);
    m_first->setEnabled(step > 1);
    m_last->setEnabled(step >= 1 && step < 5);
    // Stays enabled while playing, so that it can be switched off.
    m_autoPlay->setEnabled(AutoPlaying() || (step >= 1 && m_form->ButtonNext()->isEnabled()));
    m_autoPlay->setChecked(AutoPlaying());
    m_wholeView->setChecked(m_form->WholeView());
}

bool TClassroom::KeyPressed(QWidget *widget, const QKeyEvent &key)
{
    // Read before stopping: otherwise P would find auto-play off and start it again.
    const bool wasPlaying = AutoPlaying();
    StopAutoPlay();
    if (wasPlaying && key.key() == Qt::Key_P && !qobject_cast<QLineEdit *>(widget))
        return true; // P stops what P started
    // Stays false if the command throws, and the key then counts as unhandled.
    bool handled = false;
    TApplication::Instance().Guard([&] { handled = handleKey(widget, key); });
    // The procedure text is read-only: a key that would move its caret or
    // select in it does nothing, and the step's line stays highlighted.
    if (!handled && widget == m_form->MemoTejun() && movesCaret(key))
        return true;
    return handled;
}

bool TClassroom::movesCaret(const QKeyEvent &key)
{
    // Modifiers are not looked at here, so Shift+Down counts as well.
    switch (key.key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        return true;
    default:
        return key.matches(QKeySequence::SelectAll) || key.matches(QKeySequence::Deselect);
    }
}

// True when the key was a command and is used up.
bool TClassroom::handleKey(QWidget *target, const QKeyEvent &key)
{
    if (!Plain(key))
        return false;
    // A text box keeps the letters and the keys that move its caret; Page Up and Page Down work
    // from there too.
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
        // Unlike Page Down, Right never starts a drawing, but the key is used up all the same.
        if (m_form->Step() >= 1)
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
        // KeyPressed has already stopped any auto-play, so from here this can only start it.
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
