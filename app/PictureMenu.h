#pragma once

#include "app/CommandActions.h"
#include "app/PictureExport.h"

#include <QObject>

#include <functional>

class QAction;
class QMenu;
class QWidget;

// The picture's context menu and what exports the picture:
// 画像をコピー, 画像を保存… (Ctrl+S), 印刷… (Ctrl+P) and 手順ごとに印刷 (a
// handout of the five steps). The entries come from the lesson's command
// table and give their commands to the window's runner, which the keys go
// through too; the runner calls what is below, in the application's guard,
// so a failure is reported and nothing else changes. The window adds its
// own entries to the same menu.
class TPictureMenu : public QObject {
    Q_OBJECT

public:
    using PictureSource = std::function<TPicture()>;
    using RasterSource = std::function<QImage()>;

    // The entries give their commands to `run`, the window's one entry of
    // commands.
    TPictureMenu(QWidget *window, PictureSource picture, RasterSource raster, TCommandRunner run);

    QMenu *Menu() const { return m_menu; }
    QAction *CopyAction() const { return m_copy; }
    QAction *SaveAction() const { return m_save; }
    QAction *PrintAction() const { return m_print; }
    QAction *HandoutAction() const { return m_handout; }

    // Enables the export entries once there is a picture to export.
    void SetPictureAvailable(bool available);

    // What the entries do.
    void Copy();
    void SaveAs();
    void Print();
    void PrintHandout();
    void SaveTo(const QString &path);

    // 収束の様子's plot, saved and printed as the picture is: what it
    // shows is the n marked and the size it is drawn at.
    struct TPlot {
        int N = 0;
        QSize Size;
    };
    using PlotSource = std::function<TPlot()>;
    void SetPlotSource(PlotSource plot) { m_plot = std::move(plot); }
    void SavePlotAs();
    void PrintPlot();
    void SavePlotTo(const QString &path);

private:
    // The save dialog for PNG or SVG, offering `name` in the folder last
    // saved to (never one of a pseudo file system); empty when cancelled.
    QString askSavePath(const QString &name);
    // The print dialog, "print to file" offering `pdfName` in the folder last
    // printed to; false when cancelled. The printer comes with the page's
    // orientation set, for the dialog's properties to show.
    bool askPrinter(QPrinter &printer, const QString &pdfName);
    static QString firstSaveFolder();
    static void rememberFolder(QString &remembered, const QString &path);

    QWidget *m_window;
    PictureSource m_picture;
    RasterSource m_raster;
    PlotSource m_plot;
    QMenu *m_menu;
    QAction *m_copy;
    QAction *m_save;
    QAction *m_print;
    QAction *m_handout;
    QString m_saveFolder;
    // Where "print to file" suggests its PDF: home, then the last folder printed to.
    QString m_printFolder;
};
