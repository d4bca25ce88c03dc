#include "PresenterKeys.h"

#include "Application.h"
#include "Classroom.h"
#include "CycloidCompanion.h"
#include "LabelThinning.h"
#include "LessonModel.h"
#include "PictureMenu.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Shows the key beside the entry. The shortcut stays the entry's own: only
// the copy, save and print entries are the window's, and their keys act
// there; the others' keys are read by the window's key handlers.
void showKey(QAction *action, const QKeySequence &key)
{
    action->setShortcut(key);
    action->setShortcutVisibleInContextMenu(true);
}

} // namespace

TPresenterKeys::TPresenterKeys(QWidget *window, TLessonModel *lesson, TPictureMenu *menu, TClassroom *classroom,
                               TCycloidCompanion *companion, AnchorSource anchor)
    : TWindowInput(window), m_window(window), m_lesson(lesson), m_menu(menu), m_anchor(std::move(anchor))
{
    showKey(menu->CopyAction(), QKeySequence(Qt::CTRL | Qt::Key_C));
    showKey(classroom->NextAction(), QKeySequence(Qt::Key_PageDown));
    showKey(classroom->BackAction(), QKeySequence(Qt::Key_PageUp));
    showKey(classroom->FirstAction(), QKeySequence(Qt::Key_Home));
    showKey(classroom->LastAction(), QKeySequence(Qt::Key_End));
    showKey(classroom->AutoPlayAction(), QKeySequence(Qt::Key_P));
    showKey(classroom->WholeViewAction(), QKeySequence(Qt::Key_F));
    showKey(companion->TrueCycloidAction(), QKeySequence(Qt::Key_C));
    showKey(companion->RollAction(), QKeySequence(Qt::Key_R));

    menu->Menu()->addSeparator();
    m_sizeMenu = menu->Menu()->addMenu(QStringLiteral("文字の大きさ"));
    m_sizeMenu->setObjectName(QStringLiteral("LabelSizeMenu"));
    m_larger = m_sizeMenu->addAction(QStringLiteral("大きく"));
    showKey(m_larger, QKeySequence(Qt::CTRL | Qt::Key_Plus));
    m_smaller = m_sizeMenu->addAction(QStringLiteral("小さく"));
    showKey(m_smaller, QKeySequence(Qt::CTRL | Qt::Key_Minus));
    m_written = m_sizeMenu->addAction(QStringLiteral("元の大きさ"));
    showKey(m_written, QKeySequence(Qt::CTRL | Qt::Key_0));
    m_sizeMenu->addSeparator();
    for (int size : LabelSizes) {
        QAction *action = m_sizeMenu->addAction(QStringLiteral("%1 ピクセル").arg(size));
        action->setCheckable(true);
        connect(action, &QAction::triggered, this,
                [this, size] { TApplication::Instance().Guard([this, size] { m_lesson->SetLabelSize(size); }); });
        m_sizes.append(action);
    }
    connect(m_larger, &QAction::triggered, this, [this] { ChangeLabelSize(1); });
    connect(m_smaller, &QAction::triggered, this, [this] { ChangeLabelSize(-1); });
    connect(m_written, &QAction::triggered, this, [this] { ChangeLabelSize(0); });
    m_thin = menu->Menu()->addAction(QStringLiteral("ラベルを間引く"));
    m_thin->setCheckable(true);
    showKey(m_thin, QKeySequence(Qt::Key_L));
    connect(m_thin, &QAction::triggered, this, &TPresenterKeys::ToggleThinLabels);
    connect(menu->Menu(), &QMenu::aboutToShow, this, &TPresenterKeys::updateEntries);
    connect(lesson, &TLessonModel::Changed, this, &TPresenterKeys::updateEntries);
    updateEntries();

    menu->Menu()->addSeparator();
    m_keyListAction = menu->Menu()->addAction(QStringLiteral("キー操作"));
    showKey(m_keyListAction, QKeySequence(Qt::Key_F1));
    connect(m_keyListAction, &QAction::triggered, this, &TPresenterKeys::ShowKeyList);
}

QList<QPair<QString, QString>> TPresenterKeys::KeyRows()
{
    return {
        {QStringLiteral("PageDown，→"), QStringLiteral("次の手順（最初の 開始 の前は PageDown で 開始）")},
        {QStringLiteral("PageUp，←"), QStringLiteral("前の手順")},
        {QStringLiteral("Home"), QStringLiteral("最初の手順")},
        {QStringLiteral("End"), QStringLiteral("最後の手順")},
        {QStringLiteral("P"), QStringLiteral("自動再生（1.5 秒ごとに次の手順）の開始と停止")},
        {QStringLiteral("F"), QStringLiteral("全体を表示の切り替え")},
        {QStringLiteral("C"), QStringLiteral("本当のサイクロイドを重ねる・外す")},
        {QStringLiteral("R"), QStringLiteral("円を転がす（Space で一時停止・再開，Esc で止める）")},
        {QStringLiteral("L"), QStringLiteral("ラベルを間引く・元に戻す")},
        {QStringLiteral("Ctrl+＋，Ctrl+－"), QStringLiteral("文字（ラベル）を大きく・小さく（12，16，20，24，32 ピクセル）")},
        {QStringLiteral("Ctrl+0"), QStringLiteral("文字を元の大きさ（12 ピクセル）に")},
        {QStringLiteral("Ctrl+C"), QStringLiteral("画像をコピー")},
        {QStringLiteral("Ctrl+S"), QStringLiteral("画像を保存")},
        {QStringLiteral("Ctrl+P"), QStringLiteral("印刷")},
        {QStringLiteral("Menu キー，Shift+F10"), QStringLiteral("画像のメニューを開く")},
        {QStringLiteral("右クリック"), QStringLiteral("画像のメニューを開く（作図の上で）")},
        {QStringLiteral("任意のキー，クリック"), QStringLiteral("自動再生を止める")},
        {QStringLiteral("Esc，クリック"), QStringLiteral("円の回転を止める（Space で一時停止・再開）")},
        {QStringLiteral("Tab"), QStringLiteral("次の欄・ボタンへ")},
        {QStringLiteral("F1"), QStringLiteral("この一覧（Esc で閉じる）")},
        {QStringLiteral("ｎ＝ の欄で"), QStringLiteral("←，→，Home，End，文字キー，Ctrl+C は文字の編集に使われます")},
    };
}

void TPresenterKeys::ChangeLabelSize(int direction)
{
    TApplication::Instance().Guard([this, direction] {
        m_lesson->SetLabelSize(direction == 0 ? WrittenLabelSize : NextLabelSize(m_lesson->LabelSize(), direction));
    });
    updateEntries();
}

void TPresenterKeys::ToggleThinLabels()
{
    TApplication::Instance().Guard([this] { m_lesson->SetLabelsThinned(!m_lesson->LabelsThinned()); });
    updateEntries();
}

void TPresenterKeys::updateEntries()
{
    const int size = m_lesson->LabelSize();
    for (int i = 0; i < m_sizes.size(); ++i)
        m_sizes[i]->setChecked(LabelSizes[i] == size);
    m_larger->setEnabled(size < LabelSizes.back());
    m_smaller->setEnabled(size > LabelSizes.front());
    m_thin->setChecked(m_lesson->LabelsThinned());
}

void TPresenterKeys::ShowKeyList()
{
    if (m_keyList) {
        m_keyList->raise();
        m_keyList->activateWindow();
        return;
    }
    auto *dialog = new QDialog(m_window);
    dialog->setObjectName(QStringLiteral("KeyList"));
    dialog->setWindowTitle(QStringLiteral("キー操作"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    auto *layout = new QVBoxLayout(dialog);
    const auto rows = KeyRows();
    auto *table = new QTableWidget(int(rows.size()), 2, dialog);
    table->setObjectName(QStringLiteral("KeyTable"));
    table->setAccessibleName(QStringLiteral("キーとマウスの操作の一覧"));
    table->setHorizontalHeaderLabels({QStringLiteral("キー"), QStringLiteral("操作")});
    table->verticalHeader()->hide();
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    for (int i = 0; i < rows.size(); ++i) {
        table->setItem(i, 0, new QTableWidgetItem(rows[i].first));
        table->setItem(i, 1, new QTableWidgetItem(rows[i].second));
    }
    table->resizeColumnsToContents();
    table->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(table);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, dialog);
    buttons->button(QDialogButtonBox::Close)->setText(QStringLiteral("閉じる"));
    connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    layout->addWidget(buttons);
    const int width = table->horizontalHeader()->length() + 2 * table->frameWidth() + 40;
    dialog->resize(qMax(width, 480), qMin(table->verticalHeader()->length() + 140, 640));
    m_keyList = dialog;
    connect(dialog, &QObject::destroyed, this, [this] { m_keyList = nullptr; });
    dialog->show();
    table->setFocus();
}

void TPresenterKeys::OpenPictureMenu()
{
    QWidget *anchor = m_anchor();
    QWidget *at = anchor ? anchor : m_window;
    m_menu->Menu()->popup(at->mapToGlobal(at->rect().center()));
}

bool TPresenterKeys::KeyPressed(QWidget *target, const QKeyEvent &key)
{
    // A key the box for n leaves goes on to the widgets around it: the box
    // is where the focus is.
    const bool inTextBox = qobject_cast<QLineEdit *>(target) || qobject_cast<QLineEdit *>(QApplication::focusWidget());
    const Qt::KeyboardModifiers modifiers = key.modifiers() & ~Qt::KeypadModifier;
    if (key.key() == Qt::Key_F1 && modifiers == Qt::NoModifier) {
        m_lesson->StopAutoPlay();
        ShowKeyList();
        return true;
    }
    if (modifiers.testFlag(Qt::ControlModifier) && !modifiers.testFlag(Qt::AltModifier)) {
        // Ctrl+＋ comes as Plus (with Shift on many layouts) or as Equal.
        const int k = key.key();
        const int direction = k == Qt::Key_Plus || k == Qt::Key_Equal ? 1 : k == Qt::Key_Minus ? -1 : k == Qt::Key_0 ? 0 : 2;
        if (direction != 2) {
            m_lesson->StopAutoPlay();
            ChangeLabelSize(direction);
            return true;
        }
    }
    if (inTextBox)
        return false; // the box for n edits with the rest
    if (key.key() == Qt::Key_L && modifiers == Qt::NoModifier) {
        m_lesson->StopAutoPlay();
        ToggleThinLabels();
        return true;
    }
    if (key.key() == Qt::Key_C && modifiers == Qt::ControlModifier) {
        m_lesson->StopAutoPlay();
        if (m_lesson->Step() >= 1) // a picture to copy
            m_menu->CopyAction()->trigger();
        return true;
    }
    if ((key.key() == Qt::Key_Menu && modifiers == Qt::NoModifier)
        || (key.key() == Qt::Key_F10 && modifiers == Qt::ShiftModifier)) {
        m_lesson->StopAutoPlay();
        OpenPictureMenu();
        return true;
    }
    return false;
}
