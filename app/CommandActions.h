#pragma once

#include "lesson/Commands.h"

#include <QKeySequence>
#include <QMenu>
#include <QObject>

#include <functional>
#include <map>
#include <string_view>
#include <vector>

class QAction;
class QKeyEvent;
class QWidget;
struct TLessonView;
struct TMenuItemView;

// The desktop's side of the core's command table: one action per command,
// the picture's menu built from the core's layout, and keys read into the
// table.

// A menu of command entries that names each entry's key as the core's view
// names it, the key list's name ("PageDown", "Ctrl+＋"), where Qt would
// write its own ("PgDown", "Ctrl++"); the entry's shortcut stays Qt's, for
// screen readers.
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

// Gives a command to the lesson; `value` for the commands that take one
// (TCommand::LabelSize its size, SetN its n, GoToStep its step).
using TCommandRunner = std::function<void(TCommand command, int value)>;

// One action per command of the desktop's table and one per label size,
// made once from the table (label, checkable, the key shown as its
// shortcut): the picture's menu, the plot's menu and the buttons share
// them, and choosing one gives its command to the runner. The picture's
// menu is built once, from the core's layout (the view's Menu); after every
// command the window renders the view into them (Render): enabled, checked,
// label and the key's text.
class TCommandActions : public QObject {
    Q_OBJECT

public:
    // Actions for the commands of the desktop's table; the picture's menu
    // as `view` lays it out, parented to `window`.
    TCommandActions(QWidget *window, const TLessonView &view, TCommandRunner run);

    // The command's action; null for a command the desktop does not offer.
    QAction *Of(TCommand command) const;
    // 文字の大きさ's entry of one size.
    QAction *OfLabelSize(int pixels) const;
    // A language's entry of 言語 / Language, by its number (TLanguage).
    QAction *OfLanguage(int language) const;
    // The picture's context menu; 文字の大きさ is its submenu.
    TCommandMenu *PictureMenu() const { return m_pictureMenu; }
    QMenu *LabelSizeMenu() const { return m_labelSizeMenu; }
    QMenu *LanguageMenu() const { return m_languageMenu; }
    // The plot's context menu (グラフを保存…, グラフを印刷…), filled with the
    // same actions.
    void FillPlotMenu(QMenu *menu) const;

    // Every action as the view says: enabled, checked, label, key text.
    void Render(const TLessonView &view);

private:
    QAction *make(TCommand command, int value, const QString &label, bool checkable);
    void fill(QMenu *menu, const std::vector<std::vector<TMenuItemView>> &groups);

    QWidget *m_window;
    TCommandRunner m_run;
    std::map<TCommand, QAction *> m_commands;
    std::map<int, QAction *> m_labelSizes;
    std::map<int, QAction *> m_languages;
    // The label and key text each action was last given (the view's texts
    // live as long as the program): a text is set only when it changes.
    struct TShownTexts {
        bool Set = false;
        std::string_view Label, KeyText;
    };
    std::map<const QAction *, TShownTexts> m_shown;
    bool shownChanged(const QAction *action, std::string_view label, std::string_view keyText);
    TCommandMenu *m_pictureMenu = nullptr;
    QMenu *m_labelSizeMenu = nullptr;
    QMenu *m_languageMenu = nullptr;
};

// The command an entry gives (None for any other entry).
TCommand CommandOf(const QAction *action);

QKeySequence KeySequenceOf(const TKey &key);
TKey KeyOf(const QKeyEvent &event);
// Where a key comes to: the widget it is sent to, or the one with the focus.
TKeyFocus FocusOf(const QWidget *target);
