#pragma once

#include <QByteArray>
#include <QString>

// Writes `bytes` to the file `path` whole or not at all: into a new file
// beside it, flushed to the disk, then renamed over it. An existing file is
// replaced only by a complete one and keeps its permissions; after a
// failure the folder holds exactly what it held before. Returns 0, or the
// system's error number (errno) of the step that failed.
int WriteWholeFile(const QString &path, const QByteArray &bytes);

// Why a file could not be written, in the language shown, for a system error number;
// never the C library's text, whose language follows the locale.
QString FileErrorReason(int error);

// Whether `folder` lies on one of the system's pseudo file systems (/proc,
// /sys, /dev and the like), where listing the files reads them: a file
// dialog opened there can wait for ever (/proc/kmsg). Decided by the file
// system's type where the system says it, by the folder's place otherwise.
// A folder that does not exist is judged by the nearest one above it.
bool IsPseudoFileSystemFolder(const QString &folder);
