#pragma once

#include "WindowInput.h"

#include <QString>

#include <functional>

class QAction;
class QDialog;
class QMenu;
class TClassroom;
class TCycloidCompanion;
class TLessonModel;
class TPictureMenu;

// What a presenter needs beyond the stepping keys: every entry of the
// picture's menu shows its key, and a list of every key and mouse action
// (キー操作, F1) is at hand. Outside the box for n, Ctrl+C copies the picture
// and the Menu key or Shift+F10 opens the picture's menu at the drawing's
// centre; in the box they keep their editing meaning.
class TPresenterKeys : public TWindowInput {
    Q_OBJECT

public:
    // Where the picture's menu opens from the keyboard (null before the
    // surface exists).
    using AnchorSource = std::function<QWidget *()>;

    TPresenterKeys(QWidget *window, TLessonModel *lesson, TPictureMenu *menu, TClassroom *classroom,
                   TCycloidCompanion *companion, AnchorSource anchor);

    QAction *KeyListAction() const { return m_keyListAction; }
    // 文字の大きさ: a submenu of the label sizes and larger / smaller /
    // as written (Ctrl+＋, Ctrl+－, Ctrl+0); ラベルを間引く (L).
    QMenu *LabelSizeMenu() const { return m_sizeMenu; }
    QAction *LargerAction() const { return m_larger; }
    QAction *SmallerAction() const { return m_smaller; }
    QAction *WrittenSizeAction() const { return m_written; }
    QAction *ThinLabelsAction() const { return m_thin; }
    void ChangeLabelSize(int direction); // > 0 larger, < 0 smaller, 0 as written
    void ToggleThinLabels();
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
    QAction *m_keyListAction;
    QMenu *m_sizeMenu;
    QList<QAction *> m_sizes;
    QAction *m_larger;
    QAction *m_smaller;
    QAction *m_written;
    QAction *m_thin;
    void updateEntries();
    QDialog *m_keyList = nullptr;
};
