#pragma once

#include "platform/Canvas.h"

#include <QWidget>

#include <memory>

// The image control: shows its raster unscaled at its top-left corner and
// lends its canvas for drawing. The raster is made the first time the canvas
// is used, at the control's size and device pixel ratio at that moment, and
// keeps that size (unless told to follow resizes). What is drawn
// shows on screen at the next repaint, which the first change after a
// repaint schedules.
class TImage : public QWidget {
    Q_OBJECT

public:
    explicit TImage(QWidget *owner);
    ~TImage() override;

    TCanvas &Canvas();
    bool HasCanvas() const { return m_canvas != nullptr; }

    // Takes the free client area of the parent: the slot its box layout keeps
    // for the client (a spacer), or the top of the layout when there is none.
    // The geometry is settled before this returns.
    void AlignToClient();

    // While the canvas holds nothing but whole-raster fills, it takes the
    // control's new size and device pixel ratio and BlankReshaped() is
    // emitted; the first drawing ends that, unless it follows when drawn on.
    void SetFollowSizeWhileBlank(bool follow) { m_followWhileBlank = follow; }
    // Drawn on, the canvas takes the new size and ratio too: what was drawn
    // is dropped, the raster made anew all white, and DrawnReshaped() is
    // emitted for the owner to draw its picture on it again.
    void SetFollowSizeWhenDrawn(bool follow) { m_followWhenDrawn = follow; }

signals:
    void BlankReshaped();
    void DrawnReshaped();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool event(QEvent *event) override;

private:
    void followSize();

    std::unique_ptr<TCanvas> m_canvas;
    bool m_followWhileBlank = false;
    bool m_followWhenDrawn = false;
};
