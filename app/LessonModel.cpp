#include "LessonModel.h"

#include "QtAdapters.h"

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

void TLessonModel::Start()
{
    emit Starting();
    const QString text = m_text ? m_text() : QString();
    shown(m_lesson.Start(ToUtf8(text)), TChange::Started);
}

void TLessonModel::Next()
{
    shown(m_lesson.Next(), TChange::Advanced);
}

void TLessonModel::Forward()
{
    if (m_lesson.Started())
        Next();
    else
        Start();
}

void TLessonModel::Back()
{
    shown(m_lesson.Back(), TChange::Jumped);
}

void TLessonModel::First()
{
    shown(m_lesson.First(), TChange::Jumped);
}

void TLessonModel::Last()
{
    shown(m_lesson.Last(), TChange::Jumped);
}

void TLessonModel::GoTo(int step)
{
    shown(m_lesson.GoTo(step), TChange::Jumped);
}

void TLessonModel::SetWholeView(bool on)
{
    if (on == m_lesson.WholeView())
        return;
    m_lesson.SetWholeView(on);
    if (m_lesson.Started() && m_render)
        m_render(TChange::Remapped); // else it takes effect at Start
    emit Changed();
}

void TLessonModel::SetTrueCycloidShown(bool on)
{
    if (on == m_lesson.TrueCycloidShown())
        return;
    m_lesson.SetTrueCycloidShown(on);
    if (m_lesson.Started() && m_render)
        m_render(TChange::Overlaid);
    emit Changed();
}

void TLessonModel::SetLabelSize(int pixels)
{
    const int before = m_lesson.LabelSize();
    m_lesson.SetLabelSize(pixels);
    if (m_lesson.LabelSize() == before)
        return;
    if (m_lesson.Started() && m_render)
        m_render(TChange::Relabelled);
    emit Changed();
}

void TLessonModel::SetLabelsThinned(bool on)
{
    if (on == m_lesson.LabelsThinned())
        return;
    m_lesson.SetLabelsThinned(on);
    if (m_lesson.Started() && m_render)
        m_render(TChange::Relabelled);
    emit Changed();
}

void TLessonModel::StartAutoPlay()
{
    m_lesson.StartAutoPlay();
    emit Changed();
}

void TLessonModel::StopAutoPlay()
{
    if (!m_lesson.AutoPlaying())
        return;
    m_lesson.StopAutoPlay();
    emit Changed();
}

void TLessonModel::AutoPlayTick()
{
    const bool wasPlaying = m_lesson.AutoPlaying();
    if (m_lesson.AutoPlayTick())
        shown(true, TChange::Advanced);
    else if (wasPlaying != m_lesson.AutoPlaying())
        emit Changed();
}
