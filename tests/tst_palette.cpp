// The desktop's picture in the colour-safe palette: chosen from the picture
// menu (色覚に配慮した配色), and followed under a high-contrast theme the
// application's palette tells of. Measured on the surface's raster.
#include "LessonFixture.h"

#include "app/CommandActions.h"
#include "drawing/Palette.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPalette>

namespace {

// How many pixels of the raster have this colour exactly.
int count(const QImage &image, QRgb colour)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += pixel(image, QPoint(x, y)) == colour ? 1 : 0;
    return n;
}

QRgb rgbOf(TColor c)
{
    return qRgb(c.R, c.G, c.B) & RGB_MASK;
}

// A high-contrast theme's palette: black text on white, as such themes
// have it.
QPalette highContrast()
{
    QPalette p = QApplication::palette();
    p.setColor(QPalette::Window, Qt::white);
    p.setColor(QPalette::WindowText, Qt::black);
    p.setColor(QPalette::Base, Qt::white);
    p.setColor(QPalette::Text, Qt::black);
    return p;
}

QAction *menuEntry(TFormMain &form, const QString &label)
{
    for (QAction *action : form.PictureMenu()->actions())
        if (action->text() == label)
            return action;
    return nullptr;
}

} // namespace

class TestPalette : public QObject {
    Q_OBJECT

private slots:
    // The entry in the picture's menu, checkable; chosen, every step's
    // colour is the colour-safe palette's and none of the written ones is
    // left; chosen again, the picture is as written to the pixel.
    void colourSafeFromTheMenu()
    {
        auto form = openForm(QSize(798, 298));
        QVERIFY(form);
        start(*form, QStringLiteral("12"));
        next(*form, 4);
        const QImage written = raster(*form);
        QAction *entry = menuEntry(*form, QStringLiteral("色覚に配慮した配色"));
        QVERIFY(entry);
        QVERIFY(entry->isCheckable());
        QVERIFY(!entry->isChecked());
        entry->trigger();
        QVERIFY(entry->isChecked());
        const QImage safe = raster(*form);
        for (TLineRole role : {TLineRole::Semicircles, TLineRole::Horizontals, TLineRole::Intersections,
                               TLineRole::Curve})
            QVERIFY2(count(safe, rgbOf(ColourSafePalette().Cue(role).Color)) > 50, qPrintable(QString::number(int(role))));
        for (TColor c : {Colors::Lime, Colors::Fuchsia, Colors::Blue, Colors::Red})
            QCOMPARE(count(safe, rgbOf(c)), 0);
        entry->trigger();
        QCOMPARE(raster(*form), written);
    }

    // A high-contrast theme: the colour-safe palette, its lines twice as
    // wide (the curve's pixels twice as many, at least 1.5 times); the
    // ordinary palette back, the picture as written.
    void highContrastThemeFollowed()
    {
        const QPalette ordinary = QApplication::palette();
        auto form = openForm(QSize(798, 298));
        QVERIFY(form);
        start(*form, QStringLiteral("12"));
        next(*form, 4);
        const QImage written = raster(*form);
        form->RunCommand(TCommand::ColourSafe);
        const int curveSafe = count(raster(*form), rgbOf(ColourSafePalette().Cue(TLineRole::Curve).Color));
        form->RunCommand(TCommand::ColourSafe);

        QApplication::setPalette(highContrast());
        QApplication::processEvents();
        const QImage high = raster(*form);
        QApplication::setPalette(ordinary);
        QApplication::processEvents();
        QCOMPARE(count(high, rgbOf(Colors::Red)), 0);
        const int curveHigh = count(high, rgbOf(ColourSafePalette().Cue(TLineRole::Curve).Color));
        QVERIFY2(curveHigh * 2 > curveSafe * 3, qPrintable(QStringLiteral("%1 %2").arg(curveHigh).arg(curveSafe)));
        QCOMPARE(raster(*form), written);
    }
};

QTEST_MAIN(TestPalette)
#include "tst_palette.moc"
