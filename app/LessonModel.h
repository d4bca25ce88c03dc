#pragma once

#include "lesson/Commands.h"
#include "lesson/Lesson.h"

#include <QObject>
#include <QString>

#include <functional>

// The core's lesson behind a QObject, for the Qt front end: every command
// of the window goes through Do, to the core's command table. The host
// window supplies where the text of the box for n comes from, for the
// commands that read it (ReadsNumberBox); it renders the core's view of
// the answer itself.
class TLessonModel : public QObject {
    Q_OBJECT

public:
    using TextSource = std::function<QString()>;

    explicit TLessonModel(QObject *parent = nullptr);

    void SetTextSource(TextSource source) { m_text = std::move(source); }

    const TLesson &Lesson() const { return m_lesson; }
    int Step() const { return m_lesson.Step(); }
    bool CanAdvance() const { return m_lesson.CanAdvance(); }
    const TConstruction &Construction() const { return m_lesson.Construction(); }
    bool WholeView() const { return m_lesson.WholeView(); }
    bool TrueCycloidShown() const { return m_lesson.TrueCycloidShown(); }
    bool AutoPlaying() const { return m_lesson.AutoPlaying(); }

    // Any command of the table (Commands.h): the lesson changes as the
    // table says; the answer is for the core's view (LessonView). A refused
    // Start leaves its error in the answer.
    TChanges Do(TCommand command, const TFaceState &face, int value = 0);
    // The same with what the command takes beside (a pixel, typed texts).
    TChanges Do(TCommand command, const TFaceState &face, const TCommandInput &input);
    TLessonState State(const TFaceState &face) const { return StateOf(m_lesson, face); }

    int LabelSize() const { return m_lesson.LabelSize(); }
    // The system's theme asks for high contrast (the core picks the palette).
    void SetHighContrast(bool on) { m_lesson.SetHighContrast(on); }
    bool LabelsThinned() const { return m_lesson.LabelsThinned(); }

private:
    TLesson m_lesson;
    TextSource m_text;
};
