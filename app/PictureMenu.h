#pragma once

#include "PictureExport.h"

#include <QObject>

#include <functional>

class QAction;
class QMenu;
class QWidget;

// The picture's context menu and the window-wide keys that export it:
// 画像をコピー, 画像を保存… (Ctrl+S) and 印刷… (Ctrl+P). Each entry acts only
// when chosen and runs through the application's guard, so a failure is
// reported and nothing else changes. The window adds its own entries to the
// same menu.
class TPictureMenu : public QObject {
    Q_OBJECT

public:
    using PictureSource = std::function<TPicture()>;
    using RasterSource = std::function<QImage()>;

    // The shortcuts act anywhere in `window`.
    TPictureMenu(QWidget *window, PictureSource picture, RasterSource raster);

    QMenu *Menu() const { return m_menu; }
    QAction *CopyAction() const { return m_copy; }
    QAction *SaveAction() const { return m_save; }
    QAction *PrintAction() const { return m_print; }

    // Enables the export entries once there is a picture to export.
    void SetPictureAvailable(bool available);

    // What the entries do.
    void Copy();
    void SaveAs();
    void Print();
    void SaveTo(const QString &path);

private:
    QAction *addGuarded(const QString &text, void (TPictureMenu::*handler)());

    QWidget *m_window;
    PictureSource m_picture;
    RasterSource m_raster;
    QMenu *m_menu;
    QAction *m_copy;
    QAction *m_save;
    QAction *m_print;
    QString m_saveFolder;
};
