/*
 * Saves bytes through a temporary file in the target's own folder, so that the final rename stays
 * within one folder. WriteWholeFile returns the errno of the failing step, and FileErrorReason
 * turns such a number into text for the user. Once the temporary file exists, each failure goes
 * through abandon, which removes it and leaves the target as it was.
 */
#include "app/WholeFile.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Closes and removes the unfinished file; the error is what made it fail.
int abandon(int &fd, const QByteArray &temp, int error)
{
    if (fd >= 0)
        ::close(fd);
    fd = -1;
    ::unlink(temp.constData());
    // The caller's errno was copied into the argument before close and unlink ran, so they cannot
    // overwrite it.
    return error;
}

} // namespace

int WriteWholeFile(const QString &path, const QByteArray &bytes)
{
    QFileInfo info(path);
    // A link is followed: the file it points at is the one replaced.
    if (info.isSymLink())
        info = QFileInfo(info.symLinkTarget());
    const QByteArray target = QFile::encodeName(info.absoluteFilePath());
    const QByteArray folder = QFile::encodeName(info.absolutePath());

    struct stat existing {};
    // Any failure of stat counts as a new file; a missing folder then shows up as ENOENT when the
    // temporary file is opened.
    const bool replacing = ::stat(target.constData(), &existing) == 0;
    if (replacing && S_ISDIR(existing.st_mode))
        return EISDIR;

    // A hidden name of the same stem, short enough for any file name limit.
    const QByteArray stem = QFile::encodeName(info.fileName()).left(100);
    QByteArray temp;
    int fd = -1;
    for (int attempt = 0; fd < 0; ++attempt) {
        // At most 1 + 100 + 1 + 7 + 5 = 114 bytes: dot, stem, dash, a 32-bit number in base 36,
        // and the suffix.
        temp = folder + "/." + stem + '-' + QByteArray::number(QRandomGenerator::global()->generate(), 36) + ".part";
        // O_EXCL refuses a name already taken, and the loop draws another, giving up with EEXIST
        // after 101 tries. A replacement starts readable by its owner alone until the old mode is
        // copied; a new file gets the usual mode less the umask.
        fd = ::open(temp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, replacing ? 0600 : 0666);
        if (fd < 0 && (errno != EEXIST || attempt >= 100))
            return errno;
    }

    const char *data = bytes.constData();
    qsizetype left = bytes.size();
    // One write may take only part: if 4096 of 10000 bytes go, 5904 remain for the next pass.
    // Empty input skips the loop and gives an empty file.
    while (left > 0) {
        const ssize_t written = ::write(fd, data, size_t(left));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return abandon(fd, temp, errno);
        }
        // No progress and no errno to report; going on could loop forever.
        if (written == 0)
            return abandon(fd, temp, EIO);
        data += written;
        left -= written;
    }
    // The mask drops the file type and keeps the permission bits: 0100644 becomes 0644.
    if (replacing)
        (void)::fchmod(fd, existing.st_mode & 07777);
    // Some file systems cannot sync (EINVAL): the data is written all the same.
    if (::fsync(fd) != 0 && errno != EINVAL)
        return abandon(fd, temp, errno);
    const int closed = ::close(fd);
    // Cleared before the result is checked, so that abandon does not close the same descriptor
    // number twice.
    fd = -1;
    if (closed != 0 && errno != EINTR)
        return abandon(fd, temp, errno);
    // The rename swaps the name in one step: another process opening the target finds either the
    // old file or the complete new one.
    if (::rename(temp.constData(), target.constData()) != 0)
        return abandon(fd, temp, errno);
    return 0;
}

QString FileErrorReason(int error)
{
    switch (error) {
    // When saving, ENOENT comes from a missing folder, since the file itself need not exist; hence
    // the text speaks of the folder.
    case ENOENT:
        return QStringLiteral("フォルダーが見つかりません");
    case ENOTDIR:
        return QStringLiteral("保存先の途中にフォルダーではなくファイルがあります");
    case EISDIR:
        return QStringLiteral("同じ名前のフォルダーがあります");
    case EROFS:
        return QStringLiteral("読み取り専用のファイルシステムです");
    case ENOSPC:
        return QStringLiteral("ディスクの空きが足りません");
    case EDQUOT:
        return QStringLiteral("ディスクの使用量の上限を超えます");
    case EFBIG:
        return QStringLiteral("ファイルが大きすぎます");
    case EACCES:
    case EPERM:
        return QStringLiteral("書き込む権限がありません");
    case ENAMETOOLONG:
        return QStringLiteral("ファイル名が長すぎます");
    case ELOOP:
        return QStringLiteral("シンボリックリンクがループしています");
    case EMFILE:
    case ENFILE:
        return QStringLiteral("開いているファイルが多すぎます");
    case ENOMEM:
        return QStringLiteral("メモリーが足りません");
    case EIO:
        return QStringLiteral("ディスクの読み書きでエラーが起きました");
    case EBUSY:
    case ETXTBSY:
        return QStringLiteral("ファイルが使用中です");
    case EINVAL:
        return QStringLiteral("このファイル名は使えません");
    case EEXIST:
        return QStringLiteral("一時ファイルを作れませんでした");
    case EXDEV:
        return QStringLiteral("別のディスクをまたいで置き換えられません");
    case ENXIO:
    case ENODEV:
        return QStringLiteral("保存先の装置がありません");
    case ESTALE:
    case ENOTCONN:
    case EHOSTDOWN:
    case EHOSTUNREACH:
    case ENETDOWN:
    case ENETUNREACH:
    case ETIMEDOUT:
        return QStringLiteral("ネットワーク上の保存先に届きません");
    case EAGAIN:
        return QStringLiteral("保存先が今は応じません。しばらくしてからもう一度試してください");
    default:
        return QStringLiteral("システムのエラーです（エラー番号 %1）").arg(error);
    }
}
