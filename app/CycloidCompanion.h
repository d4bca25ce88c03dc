#pragma once

#include "app/CommandActions.h"
#include "app/WindowInput.h"

#include <functional>

class QAction;
class TLessonModel;
class TMyImage;
class TPictureMenu;
class TRollingView;

// The true cycloid beside the construction, with its entries in the
// picture's context menu (their keys come through the window's one key
// path): 本当のサイクロイドを重ねる (C) lays the exact curve and the largest
// deviation over the picture; 円を転がす (R) rolls the circle that traces
// it, over the picture without changing it. Space pauses and resumes the
// rolling; Esc, a click (the core's click commands, given by TClassroom) or
// a command that changes the picture (the table's StopsRolling) stops it.
class TCycloidCompanion : public TWindowInput {
    Q_OBJECT

public:
    // The surface is asked for when the circle rolls (none before it exists).
    using SurfaceSource = std::function<TMyImage *()>;

    // Clicks stop the rolling in `window`; the entries go into the
    // picture's menu and give their commands to `run`.
    TCycloidCompanion(QWidget *window, TLessonModel *lesson, TPictureMenu *menu, SurfaceSource surface,
                      const TCommandRunner &run);

    QAction *TrueCycloidAction() const { return m_trueCycloid; }
    QAction *RollAction() const { return m_roll; }
    TRollingView *Rolling() const { return m_rolling; }

    void Roll();
    void StopRolling();
    // The rolling circle's state, for the lesson's commands.
    bool RollingRunning() const;
    bool RollingPaused() const;

protected:
    bool KeyPressed(QWidget *, const QKeyEvent &) override { return false; }
    void MousePressed() override {}

private:
    TLessonModel *m_lesson;
    SurfaceSource m_surface;
    QAction *m_trueCycloid;
    QAction *m_roll;
    TRollingView *m_rolling = nullptr;
};
