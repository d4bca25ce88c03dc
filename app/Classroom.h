#pragma once

#include "app/CommandActions.h"
#include "app/WindowInput.h"

class QAction;
class QKeyEvent;
class QMenu;
class QTimer;
class QWidget;
class TLessonModel;
class TPictureMenu;

// Stepping the construction as a teacher presents it: keys that a
// presentation clicker sends, one step back, first and last step, auto-play
// and the whole view, with their entries in the picture's context menu.
//
// The entries come from the lesson's command table and give their command
// to the window's runner, which the keys go through too (PresenterKeys).
// A click gives the core's click commands (auto-play and the rolling
// circle stop); the table says which other commands stop auto-play.
class TClassroom : public TWindowInput {
    Q_OBJECT

public:
    // Clicks stop auto-play in `window`; the entries go into the picture's
    // menu and give their commands to `run`.
    TClassroom(QWidget *window, TLessonModel *lesson, TPictureMenu *menu, const TCommandRunner &run);

    QAction *NextAction() const { return m_next; }
    QAction *BackAction() const { return m_back; }
    QAction *FirstAction() const { return m_first; }
    QAction *LastAction() const { return m_last; }
    QAction *AutoPlayAction() const { return m_autoPlay; }
    QAction *WholeViewAction() const { return m_wholeView; }

    // The commands the keys and entries give, through the window's runner
    // like every other (Next before any Start is Start).
    void Next();
    void Back();
    void First();
    void Last();

    // Auto-play draws the next step at every tick of its timer until step 5.
    // Started and stopped by the table's commands; the timer follows the
    // view (FollowAutoPlay), ticking at the core's interval (AutoPlayIntervalMs).
    bool AutoPlaying() const;
    QTimer *AutoPlayTimer() const { return m_timer; }
    void StartAutoPlay();
    void StopAutoPlay();
    // One tick of the timer: the table's AutoPlayTick, as from the clock.
    void AutoPlayTick();
    // The clock runs while the view says the lesson plays.
    void FollowAutoPlay(bool playing);

protected:
    bool KeyPressed(QWidget *, const QKeyEvent &) override { return false; }
    void MousePressed() override;

private:
    TLessonModel *m_lesson;
    TCommandRunner m_run;
    QTimer *m_timer;
    QAction *m_next;
    QAction *m_back;
    QAction *m_first;
    QAction *m_last;
    QAction *m_autoPlay;
    QAction *m_wholeView;
};
