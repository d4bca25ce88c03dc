#include "app/LessonModel.h"

#include "platform/QtAdapters.h"

TLessonModel::TLessonModel(QObject *parent) : QObject(parent) {}

void TLessonModel::shown(bool changed, TChange change)
{
    if (!changed)
        return;
    if (m_render)
        m_render(change);
    emit Changed();
}

TChanges TLessonModel::Do(TCommand command, const TFaceState &face, int pixels)
{
    QString text;
    if (command == TCommand::Start) {
        emit Starting();
        text = m_text ? m_text() : QString();
    } else if (command == TCommand::NUp || command == TCommand::NDown) {
        text = m_text ? m_text() : QString();
    }
    const TChanges changes = DoCommand(m_lesson, command, face, ToUtf8(text), pixels);
    const bool picture = changes.Has(ChangePicture);
    if (m_render) {
        if (changes.Has(ChangeStarted))
            m_render(TChange::Started);
        else if (picture && changes.Has(ChangeN))
            m_render(TChange::Renumbered);
        else if (changes.Has(ChangeAdvanced))
            m_render(TChange::Advanced);
        else if (changes.Has(ChangeStep))
            m_render(TChange::Jumped);
        else if (picture && changes.Has(ChangeLabels))
            m_render(TChange::Relabelled);
        else if (picture && changes.Has(ChangeMapping))
            m_render(TChange::Remapped);
        else if (picture && changes.Has(ChangeOverlay))
            m_render(TChange::Overlaid);
    }
    const unsigned lessonChanges = ChangeStarted | ChangeAdvanced | ChangeStep | ChangePicture | ChangeMapping
                                   | ChangeOverlay | ChangeLabels | ChangeAutoPlay | ChangeConvergence | ChangeWhy;
    if (changes.Flags & lessonChanges)
        emit Changed();
    return changes;
}

void TLessonModel::GoTo(int step)
{
    shown(m_lesson.GoTo(step), TChange::Jumped);
}

void TLessonModel::AutoPlayTick()
{
    const bool wasPlaying = m_lesson.AutoPlaying();
    if (m_lesson.AutoPlayTick())
        shown(true, TChange::Advanced);
    else if (wasPlaying != m_lesson.AutoPlaying())
        emit Changed();
}
