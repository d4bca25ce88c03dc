#pragma once

#include "lesson/Picture.h"

#include <QImage>
#include <QSize>
#include <QWidget>

class QMenu;
class QPagedPaintDevice;
class QPrinter;

// 収束の様子: the largest deviation for n = 1 ... 50 on log-log axes, the
// fitted slope written on it and the lesson's n marked, laid over the
// picture's top right in a thin frame (where the core's ConvergencePlace
// puts it, as the browser does). It draws the core's plot as the lesson
// shows it (ShownConvergence: the n marked, its texts at the label size as
// far as the plot keeps its shape there, ConvergenceLabelSize);
// the window hands that over and says where it lies. Its context menu is
// the window's (グラフを保存…, グラフを印刷… from the command table).
class TConvergenceView : public QWidget {
    Q_OBJECT

public:
    explicit TConvergenceView(QWidget *parent = nullptr);

    // The plot shown: the n marked (0 for none) and its texts' size; drawn
    // anew when it changes.
    const TLessonPlot &Plot() const { return m_plot; }
    int MarkedN() const { return m_plot.N; }
    void SetPlot(const TLessonPlot &plot);
    // The plot as the frame holds it, at this size.
    QImage Render(QSize size) const;
    // The plot's own size: inside the frame.
    QSize PlotSize() const;
    // The menu a right-click on the plot opens.
    QMenu *Menu() const { return m_menu; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    TLessonPlot m_plot;
    QMenu *m_menu;
};

// The plot (its n marked, 0 for none, its texts at its label size), drawn as
// the view draws it, at this size.
QImage ConvergenceImage(const TLessonPlot &plot, QSize size);
// The same as an SVG document of that size, written by the core's SVG
// target: title and description from the core's texts.
QByteArray ConvergenceSvg(const TLessonPlot &plot, QSize size);
// Writes the plot to `path`, PNG or SVG by the name's extension, whole or
// not at all, as SavePicture writes the picture (throws ESaveError).
void SaveConvergence(const QString &path, const TLessonPlot &plot, QSize size);
// The plot on one landscape page of its own: the title line
// (ConvergencePrintTitle) and the plot below it as large as fits, in vector
// form, its texts at its label size. PrintConvergenceTo prints as the print
// dialog left the printer.
void PrintConvergence(QPagedPaintDevice &printer, const TLessonPlot &plot);
void PrintConvergenceTo(QPrinter &printer, const TLessonPlot &plot);
