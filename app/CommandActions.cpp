#include "app/CommandActions.h"

#include "platform/Memo.h"
#include "surface/MyImageU.h"
#include "platform/QtAdapters.h"
#include "lesson/LessonView.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QStyleOptionMenuItem>

namespace {

const char *const ValueProperty = "commandValue";
// The key the view names for the entry, as the menu draws it beside it.
const char *const KeyTextProperty = "keyText";

const struct {
    int Code;
    Qt::Key Key;
} NamedKeys[] = {
    {KeyPageDown, Qt::Key_PageDown}, {KeyPageUp, Qt::Key_PageUp}, {KeyLeft, Qt::Key_Left},
    {KeyRight, Qt::Key_Right},       {KeyUp, Qt::Key_Up},         {KeyDown, Qt::Key_Down},
    {KeyHome, Qt::Key_Home},         {KeyEnd, Qt::Key_End},       {KeySpace, Qt::Key_Space},
    {KeyEscape, Qt::Key_Escape},     {KeyTab, Qt::Key_Tab},       {KeyF1, Qt::Key_F1},
    {KeyF10, Qt::Key_F10},           {KeyF11, Qt::Key_F11},       {KeyMenu, Qt::Key_Menu},
    {KeyEnter, Qt::Key_Return},      {KeyEnter, Qt::Key_Enter},
};

// The plot's own menu: what acts on the plot alone.
const TCommand PlotMenuCommands[] = {TCommand::SavePlot, TCommand::PrintPlot};
// The buttons' commands: 開始, 次, 終了.
const TCommand ButtonCommands[] = {TCommand::Start, TCommand::Next, TCommand::Quit};

// The entry of this command with a submenu in the view's menu (文字の
//大きさ, 言語 / Language); null if there is none.
const TMenuItemView *submenuItem(const std::vector<std::vector<TMenuItemView>> &menu, TCommand command)
{
    for (const std::vector<TMenuItemView> &group : menu)
        for (const TMenuItemView &item : group)
            if (!item.Submenu.empty() && item.Command == command)
                return &item;
    return nullptr;
}

const TMenuItemView *labelSizeItem(const std::vector<std::vector<TMenuItemView>> &menu)
{
    return submenuItem(menu, TCommand::LabelSize);
}

} // namespace

TCommandActions::TCommandActions(QWidget *window, const TLessonView &view, TCommandRunner run)
    : QObject(window), m_window(window), m_run(std::move(run))
{
    m_pictureMenu = new TCommandMenu(window);
    m_pictureMenu->setObjectName(QStringLiteral("PictureMenu"));
    fill(m_pictureMenu, view.Menu);
    for (TCommand command : PlotMenuCommands)
        make(command, 0, ToQString(CommandInfo(command).Label), CommandInfo(command).Checkable);
    for (TCommand command : ButtonCommands)
        make(command, 0, ToQString(CommandInfo(command).Label), CommandInfo(command).Checkable);
    Render(view);
}

// The entry of a command, with its value (a label size), made once:
// checkable as the table says; the command's first key its shortcut, shown
// beside the entry (the key itself is read by the window's one key path,
// not by the entry).
QAction *TCommandActions::make(TCommand command, int value, const QString &label, bool checkable)
{
    auto &made = command == TCommand::LabelSize ? m_labelSizes[value]
                 : command == TCommand::Language ? m_languages[value]
                                                 : m_commands[command];
    if (made)
        return made;
    auto *action = new QAction(label, this);
    action->setData(int(command));
    action->setProperty(ValueProperty, value);
    action->setCheckable(checkable);
    if (command != TCommand::LabelSize && command != TCommand::Language) {
        const std::vector<TKey> keys = CommandKeys(command, FaceDesktop);
        if (!keys.empty()) {
            action->setShortcut(KeySequenceOf(keys.front()));
            action->setShortcutVisibleInContextMenu(true);
        }
    }
    connect(action, &QAction::triggered, this, [this, command, value] { m_run(command, value); });
    made = action;
    return action;
}

// The groups in order, a separator between them; an entry with a submenu
// (文字の大きさ) stands as that submenu.
void TCommandActions::fill(QMenu *menu, const std::vector<std::vector<TMenuItemView>> &groups)
{
    for (const std::vector<TMenuItemView> &group : groups) {
        if (!menu->actions().isEmpty())
            menu->addSeparator();
        for (const TMenuItemView &item : group) {
            if (!item.Submenu.empty()) {
                const bool languages = item.Command == TCommand::Language;
                TCommandMenu *submenu = new TCommandMenu(ToQString(item.Label), menu);
                submenu->setObjectName(languages ? QStringLiteral("LanguageMenu") : QStringLiteral("LabelSizeMenu"));
                (languages ? m_languageMenu : m_labelSizeMenu) = submenu;
                menu->addMenu(submenu);
                fill(submenu, item.Submenu);
                continue;
            }
            const bool valued = item.Command == TCommand::LabelSize || item.Command == TCommand::Language;
            menu->addAction(make(item.Command, valued ? item.Pixels : 0, ToQString(item.Label),
                                 valued || CommandInfo(item.Command).Checkable));
        }
    }
}

QAction *TCommandActions::Of(TCommand command) const
{
    const auto found = m_commands.find(command);
    return found == m_commands.end() ? nullptr : found->second;
}

QAction *TCommandActions::OfLanguage(int language) const
{
    const auto found = m_languages.find(language);
    return found == m_languages.end() ? nullptr : found->second;
}

QAction *TCommandActions::OfLabelSize(int pixels) const
{
    const auto found = m_labelSizes.find(pixels);
    return found == m_labelSizes.end() ? nullptr : found->second;
}

void TCommandActions::FillPlotMenu(QMenu *menu) const
{
    for (TCommand command : PlotMenuCommands)
        menu->addAction(Of(command));
}

// Whether the action is to be given these texts: the first time, and
// when they differ from the ones it was given last.
bool TCommandActions::shownChanged(const QAction *action, std::string_view label, std::string_view keyText)
{
    TShownTexts &shown = m_shown[action];
    if (shown.Set && shown.Label == label && shown.KeyText == keyText)
        return false;
    shown = {true, label, keyText};
    return true;
}

void TCommandActions::Render(const TLessonView &view)
{
    for (const auto &[command, action] : m_commands) {
        const TCommandView &shown = view.Of(command);
        if (shownChanged(action, shown.Label, shown.KeyText)) {
            action->setText(ToQString(shown.Label));
            action->setProperty(KeyTextProperty, ToQString(shown.KeyText));
        }
        action->setEnabled(shown.Enabled);
        if (action->isCheckable())
            action->setChecked(shown.Checked);
    }
    if (const TMenuItemView *sizes = labelSizeItem(view.Menu)) {
        if (m_labelSizeMenu) {
            if (shownChanged(m_labelSizeMenu->menuAction(), sizes->Label, {}))
                m_labelSizeMenu->setTitle(ToQString(sizes->Label));
            m_labelSizeMenu->menuAction()->setEnabled(sizes->Enabled);
        }
        for (const std::vector<TMenuItemView> &group : sizes->Submenu)
            for (const TMenuItemView &item : group)
                if (QAction *action = item.Command == TCommand::LabelSize ? OfLabelSize(item.Pixels) : nullptr) {
                    if (shownChanged(action, item.Label, {}))
                        action->setText(ToQString(item.Label));
                    action->setEnabled(item.Enabled);
                    action->setChecked(item.Checked);
                }
    }
    if (const TMenuItemView *languages = submenuItem(view.Menu, TCommand::Language)) {
        if (m_languageMenu)
            m_languageMenu->setTitle(ToQString(languages->Label));
        for (const std::vector<TMenuItemView> &group : languages->Submenu)
            for (const TMenuItemView &item : group)
                if (QAction *action = item.Command == TCommand::Language ? OfLanguage(item.Pixels) : nullptr) {
                    action->setEnabled(item.Enabled);
                    action->setChecked(item.Checked);
                }
    }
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
    const QString key = action->property(KeyTextProperty).toString();
    if (tab >= 0 && !key.isEmpty())
        option->text = option->text.left(tab + 1) + key;
}

TCommand CommandOf(const QAction *action)
{
    const QVariant data = action->data();
    return data.isValid() ? TCommand(data.toInt()) : TCommand::None;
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
