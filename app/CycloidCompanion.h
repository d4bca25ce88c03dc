#pragma once

#include "WindowInput.h"

#include <functional>

class QAction;
class TLessonModel;
class TMyImage;
class TPictureMenu;
class TRollingView;

// The true cycloid beside the construction, with its entries in the
// picture's context menu and its keys (outside the box for n):
// 本当のサイクロイドを重ねる (C) lays the exact curve and the largest
// deviation over the picture; 円を転がす (R) rolls the circle that traces
// it, over the picture without changing it. Space pauses and resumes the
// rolling; Esc, a click or 開始 stops it.
class TCycloidCompanion : public TWindowInput {
    Q_OBJECT

public:
    // The surface is asked for when the circle rolls (none before it exists).
    using SurfaceSource = std::function<TMyImage *()>;

    // Keys act in `window`; the entries go into the picture's menu.
    TCycloidCompanion(QWidget *window, TLessonModel *lesson, TPictureMenu *menu, SurfaceSource surface);

    QAction *TrueCycloidAction() const { return m_trueCycloid; }
    QAction *RollAction() const { return m_roll; }
    TRollingView *Rolling() const { return m_rolling; }

    void ToggleTrueCycloid();
    void Roll();
    void StopRolling();

protected:
    bool KeyPressed(QWidget *target, const QKeyEvent &key) override;
    void MousePressed() override { StopRolling(); }

private:
    void updateEntries();

    TLessonModel *m_lesson;
    SurfaceSource m_surface;
    QAction *m_trueCycloid;
    QAction *m_roll;
    TRollingView *m_rolling = nullptr;
};
