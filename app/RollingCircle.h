#pragma once

#include <QObject>

#include <functional>

class TLessonModel;
class TMyImage;
class TRollingView;

// 円を転がす (R): the circle that traces the cycloid, rolled over the
// surface without changing its picture; its view is made the first time it
// rolls. Started, paused and stopped as the core's view says (its effects);
// its state goes back to the core with every command.
class TRollingCircle : public QObject {
    Q_OBJECT

public:
    // The surface is asked for when the circle rolls (none before it exists).
    using SurfaceSource = std::function<TMyImage *()>;

    TRollingCircle(QObject *parent, TLessonModel *lesson, SurfaceSource surface);

    // The rolling view; null until the circle first rolls.
    TRollingView *View() const { return m_view; }

    void Roll();
    void TogglePause();
    void Stop();
    bool Running() const;
    bool Paused() const;

private:
    TLessonModel *m_lesson;
    SurfaceSource m_surface;
    TRollingView *m_view = nullptr;
};
