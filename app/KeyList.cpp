#include "app/KeyList.h"

#include "lesson/LessonView.h"
#include "platform/QtAdapters.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

TKeyList::TKeyList(QWidget *window) : QObject(window), m_window(window) {}

void TKeyList::Show(const TLessonView &view)
{
    if (m_dialog) {
        m_dialog->raise();
        m_dialog->activateWindow();
        return;
    }
    const TKeyListTexts &texts = view.KeyList;
    auto *dialog = new QDialog(m_window);
    dialog->setObjectName(QStringLiteral("KeyList"));
    dialog->setWindowTitle(ToQString(texts.Title));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    auto *layout = new QVBoxLayout(dialog);
    const std::span<const TKeyRow> rows = view.KeyRows;
    auto *table = new QTableWidget(int(rows.size()), 2, dialog);
    table->setObjectName(QStringLiteral("KeyTable"));
    table->setAccessibleName(ToQString(texts.AccessibleName));
    table->setHorizontalHeaderLabels({ToQString(texts.KeysHeader), ToQString(texts.WhatHeader)});
    table->verticalHeader()->hide();
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    for (int i = 0; i < int(rows.size()); ++i) {
        table->setItem(i, 0, new QTableWidgetItem(ToQString(rows[i].Keys)));
        table->setItem(i, 1, new QTableWidgetItem(ToQString(rows[i].What)));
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
    m_dialog = dialog;
    connect(dialog, &QObject::destroyed, this, [this] { m_dialog = nullptr; });
    dialog->show();
    table->setFocus();
}
