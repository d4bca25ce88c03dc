#include "app/LessonModel.h"

#include "platform/QtAdapters.h"

TLessonModel::TLessonModel(QObject *parent) : QObject(parent) {}

TChanges TLessonModel::Do(TCommand command, const TFaceState &face, int value)
{
    const QString text = ReadsNumberBox(command) && m_text ? m_text() : QString();
    return DoCommand(m_lesson, command, face, ToUtf8(text), value);
}

TChanges TLessonModel::Do(TCommand command, const TFaceState &face, const TCommandInput &input)
{
    return DoCommand(m_lesson, command, face, input);
}
