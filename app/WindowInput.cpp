#include "app/WindowInput.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>

#include <algorithm>
#include <vector>

// One filter on the application for every watcher: the application calls
// the filter installed last first, which would turn the watchers' order
// round; this one calls them in the order they were made.
class TWindowInputDispatch : public QObject {
public:
    static TWindowInputDispatch &Instance()
    {
        if (!current()) {
            current() = new TWindowInputDispatch(qApp);
            qApp->installEventFilter(current());
        }
        return *current();
    }
    // The dispatcher while the application lasts; null before and after.
    static QPointer<TWindowInputDispatch> &current()
    {
        static QPointer<TWindowInputDispatch> instance;
        return instance;
    }

    void Add(TWindowInput *watcher) { m_watchers.push_back(watcher); }
    void Remove(TWindowInput *watcher) { std::erase(m_watchers, watcher); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        if (type != QEvent::KeyPress && type != QEvent::MouseButtonPress)
            return false;
        // A watcher may go while another acts: walk a copy, skip the gone.
        const std::vector<TWindowInput *> watchers = m_watchers;
        for (TWindowInput *watcher : watchers) {
            if (std::find(m_watchers.begin(), m_watchers.end(), watcher) == m_watchers.end())
                continue;
            if (watcher->dispatch(watched, event))
                return true;
        }
        return false;
    }

private:
    using QObject::QObject;
    std::vector<TWindowInput *> m_watchers;
};

TWindowInput::TWindowInput(QWidget *window) : QObject(window), m_window(window)
{
    TWindowInputDispatch::Instance().Add(this);
}

TWindowInput::~TWindowInput()
{
    if (TWindowInputDispatch *dispatch = TWindowInputDispatch::current())
        dispatch->Remove(this);
}

bool TWindowInput::Plain(const QKeyEvent &key)
{
    return (key.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

bool TWindowInput::dispatch(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    auto *widget = qobject_cast<QWidget *>(watched);
    if (!widget || widget->window() != m_window)
        return false;
    if (type == QEvent::MouseButtonPress) {
        MousePressed();
        return false;
    }
    return KeyPressed(widget, static_cast<const QKeyEvent &>(*event));
}
