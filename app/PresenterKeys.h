#pragma once

#include "app/CommandActions.h"
#include "app/WindowInput.h"

#include <QString>

#include <functional>

class QAction;
class QDialog;
class QMenu;
class TLessonModel;
class TPictureMenu;

// The window's keys, on one path: every key press in the window is read
// into the lesson's command table (MapKey: the key, where the focus is, the
// lesson's state), and the command it names goes to the window's runner,
// as the menu's entries do; the widget gets the key only where the table
// says so. Beside it, what a presenter needs: the label sizes and thinning
// in the picture's menu, the list of every key and mouse action (キー操作,
// F1), and the picture's menu opened from the keyboard at the drawing's
// centre.
class TPresenterKeys : public TWindowInput {
    Q_OBJECT

public:
    // Where the picture's menu opens from the keyboard (null before the
    // surface exists).
    using AnchorSource = std::function<QWidget *()>;
    // The lesson's state as the commands see it (the rolling circle's too).
    using StateSource = std::function<TLessonState()>;

    TPresenterKeys(QWidget *window, TLessonModel *lesson, TPictureMenu *menu, AnchorSource anchor,
                   StateSource state, TCommandRunner run);

    QAction *KeyListAction() const { return m_keyListAction; }
    // 文字の大きさ: a submenu of the label sizes and larger / smaller /
    // as written (Ctrl+＋, Ctrl+－, Ctrl+0); ラベルを間引く (L).
    QMenu *LabelSizeMenu() const { return m_sizeMenu; }
    QAction *LargerAction() const { return m_larger; }
    QAction *SmallerAction() const { return m_smaller; }
    QAction *WrittenSizeAction() const { return m_written; }
    QAction *ThinLabelsAction() const { return m_thin; }
    // The list of keys, while it is open; null otherwise.
    QDialog *KeyList() const { return m_keyList; }
    void ShowKeyList();
    void OpenPictureMenu();

    // The rows of the key list: key, what it does.
    static QList<QPair<QString, QString>> KeyRows();

protected:
    bool KeyPressed(QWidget *target, const QKeyEvent &key) override;
    void MousePressed() override {}

private:
    QWidget *m_window;
    TLessonModel *m_lesson;
    TPictureMenu *m_menu;
    AnchorSource m_anchor;
    StateSource m_state;
    TCommandRunner m_run;
    QAction *m_keyListAction;
    QMenu *m_sizeMenu;
    QList<QAction *> m_sizes;
    QAction *m_larger;
    QAction *m_smaller;
    QAction *m_written;
    QAction *m_thin;
    QDialog *m_keyList = nullptr;
};
