#pragma once

#include <QWidget>

// 収束の様子: the largest deviation for n = 1 ... 50 on log-log axes, the
// fitted slope written on it and the lesson's n marked, in a window of its
// own beside the main one. It draws the core's plot; the window only says
// which n to mark.
class TConvergenceView : public QWidget {
    Q_OBJECT

public:
    explicit TConvergenceView(QWidget *parent = nullptr);

    // The n marked (0 for none); the plot is drawn anew when it changes.
    int MarkedN() const { return m_n; }
    void SetMarkedN(int n);
    // The plot as the window shows it, at this size.
    QImage Render(QSize size) const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_n = 0;
};
