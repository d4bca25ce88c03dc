#pragma once

#include "app/PictureExport.h"
#include "lesson/Picture.h"

#include <QObject>

#include <functional>

class QWidget;

// What exports the picture and the plot, asking where through the save and
// print dialogs: 画像をコピー, 画像を保存… (Ctrl+S), 印刷… (Ctrl+P), 手順ごとに
// 印刷 (a handout of the five steps), グラフを保存… and グラフを印刷…. The
// window calls these for the effects of the core's view, in the
// application's guard, so a failure is reported and nothing else changes.
class TExportDialogs : public QObject {
    Q_OBJECT

public:
    using PictureSource = std::function<TPicture()>;
    using RasterSource = std::function<QImage()>;

    TExportDialogs(QWidget *window, PictureSource picture, RasterSource raster);

    void Copy();
    void SaveAs();
    void Print();
    void PrintHandout();
    void SaveTo(const QString &path);
    // 練習's record (記録を保存): the save dialog for PNG, offering its name;
    // once a practice has ended, 印刷… prints the record.
    void SaveRecordAs();
    void SaveRecordTo(const QString &path);

    // 収束の様子's plot, saved and printed as the picture is: what it
    // shows (the n marked, its texts' size) and the size it is drawn at.
    struct TPlot {
        TLessonPlot Shown;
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
    QString askSavePath(const QString &name, bool pngOnly = false);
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
    QString m_saveFolder;
    // Where "print to file" suggests its PDF: home, then the last folder printed to.
    QString m_printFolder;
};
