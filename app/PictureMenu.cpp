#include "PictureMenu.h"

#include "Application.h"

#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QGuiApplication>
#include <QMenu>
#include <QPrintDialog>
#include <QPrinter>
#include <QStandardPaths>
#include <QWidget>

namespace {

const QString PngFilter = QStringLiteral("PNG 画像 (*.png)");
const QString SvgFilter = QStringLiteral("SVG 画像 (*.svg)");

} // namespace

TPictureMenu::TPictureMenu(QWidget *window, PictureSource picture, RasterSource raster)
    : QObject(window), m_window(window), m_picture(std::move(picture)), m_raster(std::move(raster)),
      m_menu(new QMenu(window))
{
    m_menu->setObjectName(QStringLiteral("PictureMenu"));
    m_copy = addGuarded(QStringLiteral("画像をコピー"), &TPictureMenu::Copy);
    m_save = addGuarded(QStringLiteral("画像を保存…"), &TPictureMenu::SaveAs);
    m_save->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    m_print = addGuarded(QStringLiteral("印刷…"), &TPictureMenu::Print);
    m_print->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    for (QAction *action : {m_copy, m_save, m_print}) {
        action->setShortcutContext(Qt::WindowShortcut);
        window->addAction(action);
    }
    SetPictureAvailable(false);
    m_saveFolder = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    if (m_saveFolder.isEmpty() || !QDir(m_saveFolder).exists())
        m_saveFolder = QDir::homePath();
}

QAction *TPictureMenu::addGuarded(const QString &text, void (TPictureMenu::*handler)())
{
    QAction *action = m_menu->addAction(text);
    connect(action, &QAction::triggered, this,
            [this, handler] { TApplication::Instance().Guard([this, handler] { (this->*handler)(); }); });
    return action;
}

void TPictureMenu::SetPictureAvailable(bool available)
{
    for (QAction *action : {m_copy, m_save, m_print})
        action->setEnabled(available);
}

void TPictureMenu::Copy()
{
    QGuiApplication::clipboard()->setImage(m_raster());
}

void TPictureMenu::SaveAs()
{
    const TPicture picture = m_picture();
    QFileDialog dialog(m_window, QStringLiteral("画像を保存"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilters({PngFilter, SvgFilter});
    dialog.setDefaultSuffix(QStringLiteral("png"));
    connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog](const QString &filter) {
        dialog.setDefaultSuffix(filter == SvgFilter ? QStringLiteral("svg") : QStringLiteral("png"));
    });
    dialog.setDirectory(m_saveFolder);
    dialog.selectFile(DefaultPictureName(picture, QStringLiteral("png")));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QString path = dialog.selectedFiles().constFirst();
    m_saveFolder = QFileInfo(path).absolutePath();
    SaveTo(path);
}

void TPictureMenu::SaveTo(const QString &path)
{
    SavePicture(path, m_raster(), m_picture());
}

void TPictureMenu::Print()
{
    const TPicture picture = m_picture();
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(PictureBaseName(picture));
    QPrintDialog dialog(&printer, m_window);
    if (dialog.exec() != QDialog::Accepted)
        return;
    PrintPicture(printer, picture);
}
