#pragma once

#include "lesson/Commands.h"

#include <QKeySequence>
#include <QMenu>

#include <functional>

class QAction;
class QKeyEvent;
class QWidget;

// The desktop's side of the core's command table: menu entries made from
// it, keys read into it, and the entries' state rendered from the lesson's.

// A menu of command entries that names each entry's key as the core names
// it, the key list's name ("PageDown", "Ctrl+＋"), where Qt would write its
// own ("PgDown", "Ctrl++"); the entry's shortcut stays Qt's, for screen
// readers.
class TCommandMenu : public QMenu {
    Q_OBJECT

public:
    using QMenu::QMenu;

    // The entry's text as the menu draws it: its label, then after a tab
    // the key shown beside it, if any.
    QString ShownText(const QAction *action) const;

protected:
    void initStyleOption(QStyleOptionMenuItem *option, const QAction *action) const override;
};

// Gives a command to the lesson; `pixels` for TCommand::LabelSize.
using TCommandRunner = std::function<void(TCommand command, int pixels)>;

// An entry of the command in `menu`: its label, checkable or not, the key
// its entry shows; choosing it gives the command to `run`.
QAction *AddCommandAction(QMenu *menu, TCommand command, const TCommandRunner &run);
// One of 文字の大きさ's size entries.
QAction *AddLabelSizeAction(QMenu *menu, int pixels, const TCommandRunner &run);
// Every entry made above in `menu` and its submenus enabled where its
// command can act and checked where it is checked.
void UpdateCommandActions(QMenu *menu, const TLessonState &state);
// The command an entry gives (None for any other entry).
TCommand CommandOf(const QAction *action);
// Puts the entries made in `menu` in the order and groups the core lays
// the desktop's picture menu out in, a separator between groups; a submenu
// stands where its LabelSize is. Entries the layout does not name go last.
void ArrangePictureMenu(QMenu *menu);

QKeySequence KeySequenceOf(const TKey &key);
TKey KeyOf(const QKeyEvent &event);
// Where a key comes to: the widget it is sent to, or the one with the focus.
TKeyFocus FocusOf(const QWidget *target);
