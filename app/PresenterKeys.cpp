#include "app/PresenterKeys.h"

#include "platform/Application.h"
#include "lesson/Lesson.h"
#include "app/LessonModel.h"
#include "app/PictureMenu.h"
#include "lesson/LessonView.h"
#include "platform/QtAdapters.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

TPresenterKeys::TPresenterKeys(QWidget *window, TLessonModel *lesson, TPictureMenu *menu, AnchorSource anchor,
                               StateSource state, TCommandRunner run)
    : TWindowInput(window), m_window(window), m_lesson(lesson), m_menu(menu), m_anchor(std::move(anchor)),
      m_state(std::move(state)), m_run(std::move(run))
{
    m_sizeMenu = new TCommandMenu(ToQString(CommandInfo(TCommand::LabelSize).Label), menu->Menu());
    menu->Menu()->addMenu(m_sizeMenu);
    m_sizeMenu->setObjectName(QStringLiteral("LabelSizeMenu"));
    m_larger = AddCommandAction(m_sizeMenu, TCommand::Larger, m_run);
    m_smaller = AddCommandAction(m_sizeMenu, TCommand::Smaller, m_run);
    m_written = AddCommandAction(m_sizeMenu, TCommand::WrittenSize, m_run);
    m_sizeMenu->addSeparator();
    for (int size : LabelSizes)
        m_sizes.append(AddLabelSizeAction(m_sizeMenu, size, m_run));
    m_thin = AddCommandAction(menu->Menu(), TCommand::ThinLabels, m_run);
    m_keyListAction = AddCommandAction(menu->Menu(), TCommand::KeyList, m_run);
}

QList<QPair<QString, QString>> TPresenterKeys::KeyRows()
{
    QList<QPair<QString, QString>> rows;
    for (const TKeyRow &row : KeyListRows(FaceDesktop))
        rows.append({ToQString(row.Keys), ToQString(row.What)});
    return rows;
}

void TPresenterKeys::ShowKeyList()
{
    if (m_keyList) {
        m_keyList->raise();
        m_keyList->activateWindow();
        return;
    }
    const TKeyListTexts texts;
    auto *dialog = new QDialog(m_window);
    dialog->setObjectName(QStringLiteral("KeyList"));
    dialog->setWindowTitle(ToQString(texts.Title));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    auto *layout = new QVBoxLayout(dialog);
    const auto rows = KeyRows();
    auto *table = new QTableWidget(int(rows.size()), 2, dialog);
    table->setObjectName(QStringLiteral("KeyTable"));
    table->setAccessibleName(ToQString(texts.AccessibleName));
    table->setHorizontalHeaderLabels({ToQString(texts.KeysHeader), ToQString(texts.WhatHeader)});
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
    buttons->button(QDialogButtonBox::Close)->setText(ToQString(texts.Close));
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
    const TKeyOutcome outcome = MapKey(FaceDesktop, KeyOf(key), FocusOf(target), m_state());
    if (outcome.Command != TCommand::None)
        m_run(outcome.Command, 0);
    return !outcome.ToWidget;
}
