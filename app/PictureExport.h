#pragma once

#include "Construction.h"
#include "WorldMapping.h"

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

#include <stdexcept>

class QPainter;
class QPrinter;

// The picture on the surface as a value: the construction, how many of its
// steps are drawn, and the mapping and size of the surface they are drawn on.
// Redrawn from this, it is the same picture on any paint device.
struct TPicture {
    TConstruction Construction;
    int Step = 0; // steps 1 ... Step are drawn; 0 is a blank picture
    TWorldMapping Mapping;
    QSize Size;   // the surface, in logical pixels
    bool TrueCycloid = false; // the true cycloid drawn over the steps
};

// Draws the picture into the rectangle (0, 0, Size) of the painter's
// coordinates: a white background, steps 1 ... Step and, when shown, the
// true cycloid over them.
void DrawPicture(QPainter &painter, const TPicture &picture);

// The picture as an SVG document of the surface's size: the same segments,
// arcs, dots and labels (as text), colours and widths.
QByteArray PictureSvg(const TPicture &picture);

// The picture in vector form, as large as fits the printer's page, centred,
// its aspect kept. The printer is set up by the caller (dialog or PDF file).
void PrintPicture(QPrinter &printer, const TPicture &picture);

// "cycloid-n12-step5", and with a suffix "cycloid-n12-step5.png".
QString PictureBaseName(const TPicture &picture);
QString DefaultPictureName(const TPicture &picture, const QString &suffix);

// Writes the picture to `path`: PNG (the raster as given) or SVG, by the
// name's extension. The file appears whole or not at all; an existing file
// is replaced only by a complete one. Throws ESaveError naming the file.
void SavePicture(const QString &path, const QImage &raster, const TPicture &picture);

// A picture that could not be saved; what() is the message for the learner.
class ESaveError : public std::runtime_error {
public:
    explicit ESaveError(const QString &message);
};
