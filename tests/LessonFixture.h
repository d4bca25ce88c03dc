#pragma once

// Shared by the window tests: opening the main window, collecting error
// reports and reading the surface.
#include "platform/Application.h"
#include "app/MainForm.h"
#include "surface/MyImageU.h"

#include <QLineEdit>
#include <QPushButton>
#include <QApplication>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <memory>

constexpr QRgb rgb(int r, int g, int b)
{
    return qRgb(r, g, b) & RGB_MASK;
}

// Every error report, as "title|text".
class ReportLog {
public:
    ReportLog()
    {
        TApplication::Instance().SetErrorReport(
            [this](const QString &title, const QString &text) { m_reports.append(title + u'|' + text); });
    }
    ~ReportLog() { TApplication::Instance().SetErrorReport({}); }
    QStringList take() { return std::exchange(m_reports, {}); }

private:
    QStringList m_reports;
};

// Opens the window: maximised, or with the given size of the free client
// area above the procedure text; returns once the surface exists.
inline std::unique_ptr<TFormMain> openForm(QSize surface = QSize())
{
    auto form = std::make_unique<TFormMain>();
    if (surface.isEmpty()) {
        form->ShowMaximizedCentred();
    } else {
        form->resize(surface.width(), surface.height() + 219 + 41);
        form->show();
    }
    if (!QTest::qWaitForWindowExposed(form.get()))
        return nullptr;
    form->activateWindow();
    // Focus matters to the highlight tests; a window that is not active yet
    // only shows up there.
    (void)QTest::qWaitForWindowActive(form.get());
    for (int i = 0; i < 200 && !form->Image(); ++i)
        QTest::qWait(5);
    return form->Image() ? std::move(form) : nullptr;
}

inline void start(TFormMain &form, const QString &n)
{
    form.EditN()->setText(n);
    QTest::mouseClick(form.ButtonDraw(), Qt::LeftButton);
}

inline void next(TFormMain &form, int presses = 1)
{
    for (int i = 0; i < presses; ++i)
        QTest::mouseClick(form.ButtonNext(), Qt::LeftButton);
}

inline QImage raster(TFormMain &form)
{
    return form.Image()->Canvas().Raster().copy();
}

// The rows holding dark ink in the cell where a label below the point (as
// x[k] below the baseline) is drawn: from 3 pixels under p, `size` pixels
// either side, 2 sizes down. Ink is any pixel darker than mid-grey.
inline int inkHeight(const QImage &image, QPoint p, int size)
{
    int top = -1, bottom = -1;
    for (int y = p.y() + 3; y < p.y() + 3 + 2 * size && y < image.height(); ++y)
        for (int x = std::max(0, p.x() - size); x <= p.x() + size && x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128) {
                if (top < 0)
                    top = y;
                bottom = y;
                break;
            }
    return top < 0 ? 0 : bottom - top + 1;
}

inline QRgb pixel(const QImage &image, QPoint p)
{
    return image.pixel(p) & RGB_MASK;
}

// Runs `inspect` once a modal dialog of type T is up, from inside its own
// event loop; `inspect` closes it.
template<typename T>
void whenModal(std::function<void(T &)> inspect)
{
    auto *timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, inspect] {
        auto *dialog = qobject_cast<T *>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible())
            return;
        timer->stop();
        timer->deleteLater();
        inspect(*dialog);
    });
    timer->start();
}
