#include "app/WholeFile.h"

#include "lesson/DesktopTexts.h"
#include "platform/QtAdapters.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#if defined(__linux__)
#include <sys/vfs.h>
#endif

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

namespace {

// What the system's error number says of the file not written.
TFileProblem problemOf(int error)
{
    switch (error) {
    case ENOENT:
        return TFileProblem::NoFolder;
    case ENOTDIR:
        return TFileProblem::FileInPath;
    case EISDIR:
        return TFileProblem::FolderOfThatName;
    case EROFS:
        return TFileProblem::ReadOnly;
    case ENOSPC:
        return TFileProblem::DiskFull;
    case EDQUOT:
        return TFileProblem::QuotaExceeded;
    case EFBIG:
        return TFileProblem::FileTooLarge;
    case EACCES:
    case EPERM:
        return TFileProblem::NoPermission;
    case ENAMETOOLONG:
        return TFileProblem::NameTooLong;
    case ELOOP:
        return TFileProblem::LinkLoop;
    case EMFILE:
    case ENFILE:
        return TFileProblem::TooManyOpen;
    case ENOMEM:
        return TFileProblem::NoMemory;
    case EIO:
        return TFileProblem::DiskError;
    case EBUSY:
    case ETXTBSY:
        return TFileProblem::InUse;
    case EINVAL:
        return TFileProblem::BadName;
    case EEXIST:
        return TFileProblem::NoTemporary;
    case EXDEV:
        return TFileProblem::AcrossDisks;
    case ENXIO:
    case ENODEV:
        return TFileProblem::NoDevice;
    case ESTALE:
    case ENOTCONN:
    case EHOSTDOWN:
    case EHOSTUNREACH:
    case ENETDOWN:
    case ENETUNREACH:
    case ETIMEDOUT:
        return TFileProblem::NetworkUnreachable;
    case EAGAIN:
        return TFileProblem::TryAgain;
    default:
        return TFileProblem::Other;
    }
}

} // namespace

QString FileErrorReason(int error)
{
    return ToQString(FileProblemText(problemOf(error), error));
}

namespace {

// The places of the pseudo file systems, for a system that does not say a
// file system's type; /dev also where it says tmpfs (devtmpfs), which
// ordinary folders (/tmp) have too.
bool inPseudoPlace(const QString &absolute)
{
    for (const char *place : {"/proc", "/sys", "/dev"}) {
        const QString root = QString::fromLatin1(place);
        if (absolute == root || absolute.startsWith(root + u'/'))
            return true;
    }
    return false;
}

#if defined(__linux__)
// The kernel's file systems whose files are made as they are read (see
// statfs(2) and linux/magic.h).
bool pseudoType(unsigned long type)
{
    switch (type) {
    case 0x9fa0:     // proc
    case 0x62656572: // sysfs
    case 0x1cd1:     // devpts
    case 0x64626720: // debugfs
    case 0x74726163: // tracefs
    case 0x73636673: // securityfs
    case 0x27e0eb:   // cgroup
    case 0x63677270: // cgroup2
    case 0xcafe4a11: // bpf
    case 0x6165676c: // pstore
    case 0x62656570: // configfs
    case 0xde5e81e4: // efivarfs
    case 0x65735543: // fusectl
    case 0x19800202: // mqueue
    case 0xf97cff8c: // selinuxfs
    case 0x42494e4d: // binfmt_misc
        return true;
    default:
        return false;
    }
}
#endif

} // namespace

bool IsPseudoFileSystemFolder(const QString &folder)
{
    if (folder.isEmpty())
        return false;
    // The nearest folder that is there: its file system is the one a new
    // file would be made on.
    QString existing = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    while (!QFileInfo(existing).isDir() && existing != QDir::rootPath())
        existing = QFileInfo(existing).absolutePath();
    const QString canonical = QFileInfo(existing).canonicalFilePath();
    if (inPseudoPlace(existing) || (!canonical.isEmpty() && inPseudoPlace(canonical)))
        return true;
#if defined(__linux__)
    struct statfs fs {};
    if (::statfs(QFile::encodeName(existing).constData(), &fs) == 0)
        return pseudoType(static_cast<unsigned long>(fs.f_type));
#endif
    return false;
}
