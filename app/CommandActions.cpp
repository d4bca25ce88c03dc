#include "app/CommandActions.h"

#include "platform/Memo.h"
#include "surface/MyImageU.h"
#include "platform/QtAdapters.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QStyleOptionMenuItem>

namespace {

const char *const PixelsProperty = "labelPixels";

const struct {
    int Code;
    Qt::Key Key;
} NamedKeys[] = {
    {KeyPageDown, Qt::Key_PageDown}, {KeyPageUp, Qt::Key_PageUp}, {KeyLeft, Qt::Key_Left},
    {KeyRight, Qt::Key_Right},       {KeyUp, Qt::Key_Up},         {KeyDown, Qt::Key_Down},
    {KeyHome, Qt::Key_Home},         {KeyEnd, Qt::Key_End},       {KeySpace, Qt::Key_Space},
    {KeyEscape, Qt::Key_Escape},     {KeyTab, Qt::Key_Tab},       {KeyF1, Qt::Key_F1},
    {KeyF10, Qt::Key_F10},           {KeyF11, Qt::Key_F11},       {KeyMenu, Qt::Key_Menu},
};

QAction *addEntry(QMenu *menu, const QString &text, TCommand command, int pixels, const TCommandRunner &run)
{
    QAction *action = menu->addAction(text);
    action->setData(int(command));
    action->setProperty(PixelsProperty, pixels);
    QObject::connect(action, &QAction::triggered, action, [run, command, pixels] { run(command, pixels); });
    return action;
}

} // namespace

QAction *AddCommandAction(QMenu *menu, TCommand command, const TCommandRunner &run)
{
    const TCommandInfo &info = CommandInfo(command);
    QAction *action = addEntry(menu, QString::fromUtf8(info.Label), command, 0, run);
    action->setCheckable(info.Checkable);
    const std::vector<TKey> keys = CommandKeys(command);
    if (!keys.empty()) {
        // Shown beside the entry; the key itself is read by the window's
        // one key path, not by the entry.
        action->setShortcut(KeySequenceOf(keys.front()));
        action->setShortcutVisibleInContextMenu(true);
    }
    return action;
}

QString TCommandMenu::ShownText(const QAction *action) const
{
    QStyleOptionMenuItem option;
    initStyleOption(&option, action);
    return option.text;
}

void TCommandMenu::initStyleOption(QStyleOptionMenuItem *option, const QAction *action) const
{
    QMenu::initStyleOption(option, action);
    const qsizetype tab = option->text.indexOf(u'\t');
    if (tab < 0)
        return;
    const std::vector<TKey> keys = CommandKeys(CommandOf(action));
    if (!keys.empty() && KeySequenceOf(keys.front()) == action->shortcut())
        option->text = option->text.left(tab + 1) + ToQString(KeyText(keys.front()));
}

QAction *AddLabelSizeAction(QMenu *menu, int pixels, const TCommandRunner &run)
{
    QAction *action = addEntry(menu, ToQString(LabelSizeText(pixels)), TCommand::LabelSize, pixels, run);
    action->setCheckable(true);
    return action;
}

TCommand CommandOf(const QAction *action)
{
    const QVariant data = action->data();
    return data.isValid() ? TCommand(data.toInt()) : TCommand::None;
}

void ArrangePictureMenu(QMenu *menu)
{
    QList<QAction *> left;
    for (QAction *action : menu->actions()) {
        menu->removeAction(action);
        if (action->isSeparator())
            action->deleteLater();
        else
            left.append(action);
    }
    auto take = [&left](TCommand command) -> QAction * {
        for (QAction *action : left)
            if (action->menu() ? command == TCommand::LabelSize : CommandOf(action) == command) {
                left.removeOne(action);
                return action;
            }
        return nullptr;
    };
    for (const std::vector<TMenuEntry> &group : PictureMenuLayout(FaceDesktop)) {
        if (!menu->actions().isEmpty())
            menu->addSeparator();
        for (const TMenuEntry &entry : group)
            if (QAction *action = take(entry.Command))
                menu->addAction(action);
    }
    menu->addActions(left);
}

void UpdateCommandActions(QMenu *menu, const TLessonState &state)
{
    for (QAction *action : menu->actions()) {
        if (QMenu *sub = action->menu()) {
            UpdateCommandActions(sub, state);
            continue;
        }
        const TCommand command = CommandOf(action);
        if (command == TCommand::None)
            continue;
        const int pixels = action->property(PixelsProperty).toInt();
        // A size entry is always there to choose.
        action->setEnabled(command == TCommand::LabelSize || CanAct(state, command));
        if (action->isCheckable())
            action->setChecked(Checked(state, command, pixels));
    }
}

QKeySequence KeySequenceOf(const TKey &key)
{
    int code = key.Code;
    for (const auto &named : NamedKeys)
        if (named.Code == key.Code)
            code = named.Key;
    int modifiers = 0;
    if (key.Modifiers & ModCtrl)
        modifiers |= Qt::CTRL;
    if (key.Modifiers & ModShift)
        modifiers |= Qt::SHIFT;
    if (key.Modifiers & ModAlt)
        modifiers |= Qt::ALT;
    if (key.Modifiers & ModMeta)
        modifiers |= Qt::META;
    return QKeySequence(code | modifiers);
}

TKey KeyOf(const QKeyEvent &event)
{
    TKey key;
    const int qtKey = event.key();
    key.Code = KeyOther;
    // Qt names the printable keys by their upper-case character.
    if (qtKey > 0x20 && qtKey < 0x7f)
        key.Code = qtKey;
    for (const auto &named : NamedKeys)
        if (named.Key == qtKey)
            key.Code = named.Code;
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    if (modifiers & Qt::ControlModifier)
        key.Modifiers |= ModCtrl;
    if (modifiers & Qt::ShiftModifier)
        key.Modifiers |= ModShift;
    if (modifiers & Qt::AltModifier)
        key.Modifiers |= ModAlt;
    if (modifiers & Qt::MetaModifier)
        key.Modifiers |= ModMeta;
    return key;
}

TKeyFocus FocusOf(const QWidget *target)
{
    // A key the box for n leaves goes on to the widgets around it: the box
    // is where the focus is all the same.
    const QWidget *focus = QApplication::focusWidget();
    if (qobject_cast<const QLineEdit *>(target) || qobject_cast<const QLineEdit *>(focus))
        return TKeyFocus::NumberBox;
    if (qobject_cast<const TMemo *>(target))
        return TKeyFocus::Procedure;
    for (const QWidget *w = target; w; w = w->parentWidget())
        if (qobject_cast<const TMyImage *>(w))
            return TKeyFocus::Drawing;
    return TKeyFocus::Elsewhere;
}
