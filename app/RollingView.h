#pragma once

#include "lesson/Lesson.h"

#include "plot/WorldMapping.h"

#include <QElapsedTimer>
#include <QRect>
#include <QTimer>
#include <QWidget>

// The rolling circle, animated over the surface without touching its
// raster: a transparent child laid over the surface that paints one frame
// at a time. Positions come from the lesson's rolling state, told the time
// elapsed on a steady clock, so the circle rolls at the same speed however
// often frames come;
// frames come at the screen's refresh rate. When it ends or is stopped the
// view hides, and the surface shows exactly what it showed before.
class TMyImage;

class TRollingView : public QWidget {
    Q_OBJECT

public:
    explicit TRollingView(TMyImage *surface);

    // Rolls the circle of this lesson's construction from the beginning,
    // drawn by the lesson (which marks Q[k] only once they are drawn)
    // through the surface's mapping as it is at each frame. The lesson
    // outlives the roll.
    void Start(const TLesson &lesson);
    // Whether the frames mark the intersections Q[k] the point passes, as
    // the lesson says now.
    bool MarksShown() const { return m_lesson && m_lesson->RollingMarksShown(); }
    void Stop();
    void TogglePause();
    bool Running() const { return m_state.Running(); }
    bool Paused() const { return m_state.Paused(); }
    // Seconds rolled so far, pauses left out.
    double Elapsed() const;

    // Paints the lesson's frame at angle t, as the view paints it, within
    // the painter's clip.
    static void PaintFrame(QPainter &painter, const TWorldMapping &mapping, QSize size, const TLesson &lesson,
                           double t);

signals:
    void Finished();

protected:
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void tick();
    // Seconds on the clock since the start.
    double now() const;

    TMyImage *m_surface;
    const TLesson *m_lesson = nullptr;
    QTimer m_frames;
    QElapsedTimer m_clock;
    TRolling m_state;
    // The angle of the frame shown, as the last tick set it: the frame
    // painted and the box repainted for it agree.
    double m_frameAngle = 0;
};
