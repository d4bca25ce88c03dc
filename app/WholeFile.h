#pragma once

#include <QByteArray>
#include <QString>

// Writes `bytes` to the file `path` whole or not at all: into a new file
// beside it, flushed to the disk, then renamed over it. An existing file is
// replaced only by a complete one and keeps its permissions; after a
// failure the folder holds exactly what it held before. Returns 0, or the
// system's error number (errno) of the step that failed.
int WriteWholeFile(const QString &path, const QByteArray &bytes);

// Why a file could not be written, in Japanese, for a system error number;
// never the C library's text, whose language follows the locale.
QString FileErrorReason(int error);
