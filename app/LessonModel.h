#pragma once

#include "lesson/Commands.h"
#include "lesson/Lesson.h"

#include <QObject>
#include <QString>

#include <functional>

// The core's lesson behind a QObject, for the Qt front end: the window and
// its companions (stepping keys, auto-play, the true cycloid, the rolling
// circle) all give their commands here and hear what changed from here, so
// that none of them knows another. The host window supplies two hooks, as a
// plotter's host does: where the text for n comes from, and how a change is
// drawn. Commands run the hook at once, so an error raised while drawing
// reaches the caller's guard.
class TLessonModel : public QObject {
    Q_OBJECT

public:
    // What a command changed, for the window to draw.
    enum class TChange {
        Started,  // a new construction at step 1
        Advanced, // the next step, drawn over the picture
        Jumped,   // another step: the picture drawn anew
        Remapped, // whole view switched: a new mapping, the picture anew
        Overlaid, // the true cycloid switched: the picture anew
        Relabelled, // label size or thinning switched: the picture anew
        Renumbered, // n changed live: as a Start at the new n, at the same step
    };
    using TextSource = std::function<QString()>;
    using Renderer = std::function<void(TChange)>;

    explicit TLessonModel(QObject *parent = nullptr);

    void SetTextSource(TextSource source) { m_text = std::move(source); }
    void SetRenderer(Renderer renderer) { m_render = std::move(renderer); }

    const TLesson &Lesson() const { return m_lesson; }
    int Step() const { return m_lesson.Step(); }
    bool CanAdvance() const { return m_lesson.CanAdvance(); }
    const TConstruction &Construction() const { return m_lesson.Construction(); }
    bool WholeView() const { return m_lesson.WholeView(); }
    bool TrueCycloidShown() const { return m_lesson.TrueCycloidShown(); }
    bool AutoPlaying() const { return m_lesson.AutoPlaying(); }

    // Any command of the table (Commands.h): the lesson changes as the
    // table says, the picture is drawn anew where it changed, and the answer
    // says what the window is to do itself (copy, save, the key list, ...).
    // A refused Start leaves its error in the answer, for the caller to
    // report once it has done the rest.
    TChanges Do(TCommand command, const TFaceState &face, int pixels = 0);
    TLessonState State(const TFaceState &face) const { return StateOf(m_lesson, face); }

    int LabelSize() const { return m_lesson.LabelSize(); }
    bool LabelsThinned() const { return m_lesson.LabelsThinned(); }

    // Beside the table, what no key or entry gives: a jump to step k (1 to
    // 5, the picture drawn anew; needs a Start), and one tick of auto-play's
    // clock (the next step, and auto-play ends after the last).
    void GoTo(int step);
    void AutoPlayTick();

signals:
    // Before a Start reads n.
    void Starting();
    // After any command that changed the step, a view flag or auto-play.
    void Changed();

private:
    void shown(bool changed, TChange change);

    TLesson m_lesson;
    TextSource m_text;
    Renderer m_render;
};
