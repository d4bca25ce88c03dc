#pragma once

#include "WindowInput.h"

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
// Keys act wherever the focus is in the window, except where they edit text:
// in the box for n, Left, Right, Home and End keep their editing meaning and
// P and F type. PageDown/Right: 次 (before any Start, PageDown is 開始);
// PageUp/Left: one step back; Home: step 1; End: step 5; P: auto-play on or
// off; F: whole view on or off. Any key, click or menu entry stops auto-play.
class TClassroom : public TWindowInput {
    Q_OBJECT

public:
    static constexpr int AutoPlayIntervalMs = 1500;

    // Keys act in `window`; the entries go into the picture's menu.
    TClassroom(QWidget *window, TLessonModel *lesson, TPictureMenu *menu);

    QAction *NextAction() const { return m_next; }
    QAction *BackAction() const { return m_back; }
    QAction *FirstAction() const { return m_first; }
    QAction *LastAction() const { return m_last; }
    QAction *AutoPlayAction() const { return m_autoPlay; }
    QAction *WholeViewAction() const { return m_wholeView; }

    // The commands the keys and entries give.
    void Next();
    void Back();
    void First();
    void Last();

    // Auto-play draws the next step at every tick of its timer until step 5.
    bool AutoPlaying() const;
    QTimer *AutoPlayTimer() const { return m_timer; }
    void StartAutoPlay();
    void StopAutoPlay();
    void AutoPlayTick();

protected:
    bool KeyPressed(QWidget *target, const QKeyEvent &key) override;
    void MousePressed() override { StopAutoPlay(); }

private:
    QAction *addEntry(QMenu *menu, const QString &text, void (TClassroom::*command)());
    bool handleKey(QWidget *target, const QKeyEvent &key);
    void toggleAutoPlay();
    void toggleWholeView();
    void updateEntries();

    TLessonModel *m_lesson;
    QTimer *m_timer;
    QAction *m_next;
    QAction *m_back;
    QAction *m_first;
    QAction *m_last;
    QAction *m_autoPlay;
    QAction *m_wholeView;
};
