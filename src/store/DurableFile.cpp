// SPDX-License-Identifier: GPL-2.0-or-later
#include "store/DurableFile.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QThread>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>
#if defined(Q_OS_LINUX)
#include <linux/fs.h>
#include <sys/ioctl.h>
#endif

#include "store/ArchiveStore.h"
#include "store/FileOperations.h"
#include "store/SystemReason.h"

namespace quorvane {
namespace {

QByteArray encoded(const QString& path) { return QFile::encodeName(path); }

// For the crash tests only: QUORVANE_PAUSE_IN_SAVE="STAGE:MARK" stops every save at STAGE,
// makes the file MARK and waits there to be killed, so that a test kills inside a save
// for certain rather than by chance. Without the variable a save never waits.
void pauseInSaveIfAsked(SaveStage stage) {
    static const QByteArray asked = qgetenv("QUORVANE_PAUSE_IN_SAVE");
    const qsizetype colon = asked.indexOf(':');
    if (colon <= 0 || colon + 1 == asked.size()) return;
    if (asked.left(colon) != saveStageName(stage)) return;
    QFile mark(QFile::decodeName(asked.mid(colon + 1)));
    if (mark.open(QIODevice::WriteOnly)) mark.close();
    for (;;) QThread::sleep(60);
}

// Every byte, or errno of the write that failed (a short write is tried on from where it
// stopped; one that writes nothing is a full disk).
int writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        errno = 0;
        const ssize_t n = fileOperations().write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return n == 0 || errno == 0 ? ENOSPC : errno;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return 0;
}

int syncOf(int fd) {
    errno = 0;
    if (fileOperations().fsync(fd) == 0) return 0;
    return errno == 0 ? EIO : errno;
}

// Makes `fd` a clone of the open file `from`, which holds `bytes`, where the file system
// can; true when it did. What a clone that failed part way left is cut away.
bool cloneInto(int fd, int from, std::string_view bytes) {
#if defined(Q_OS_LINUX) && defined(FICLONE)
    if (from < 0) return false;
    const bool cloned = ::ioctl(fd, FICLONE, from) == 0;
    struct stat st {};
    if (fileOperations().fstat(fd, &st) != 0) return false;
    if (cloned && st.st_size == static_cast<off_t>(bytes.size())) return true;
    if (st.st_size != 0) (void)::ftruncate(fd, 0);
#else
    (void)fd;
    (void)from;
    (void)bytes;
#endif
    return false;
}

// A new file beside `file`, named FILE.XXXXXX as removeStraySaveFiles knows them.
OpenFile makeTemporary(const QString& file, QString& name, int& savedErrno) {
    static constexpr char Letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    for (int attempt = 0; attempt < 100; ++attempt) {
        QString suffix;
        for (int k = 0; k < 6; ++k) suffix += QLatin1Char(Letters[QRandomGenerator::global()->bounded(62)]);
        name = file + u'.' + suffix;
        errno = 0;
        const int fd = fileOperations().open(encoded(name).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) return OpenFile(fd);
        if (errno != EEXIST) {
            savedErrno = errno == 0 ? EIO : errno;
            return OpenFile();
        }
    }
    savedErrno = EEXIST;
    return OpenFile();
}

// The temporary file written whole and synced, or why not (it is then removed).
std::optional<QString> writeTemporary(const QString& file, std::string_view bytes, int cloneFrom,
                                      const struct stat* keepModeOf, bool pauses, QString& temporary) {
    int saved = 0;
    OpenFile out = makeTemporary(file, temporary, saved);
    if (!out.isOpen()) return systemReason(saved);
    const auto fail = [&](int e) -> std::optional<QString> {
        out.reset();
        fileOperations().unlink(encoded(temporary).constData());
        return systemReason(e);
    };
    // The archive keeps the permissions it had, as an editor's save would.
    if (keepModeOf != nullptr) (void)::fchmod(out.fd(), keepModeOf->st_mode & 07777);
    if (!cloneInto(out.fd(), cloneFrom, bytes)) {
        const std::string_view firstHalf = bytes.substr(0, bytes.size() / 2);
        if (const int e = writeAll(out.fd(), firstHalf)) return fail(e);
        if (pauses) pauseInSaveIfAsked(SaveStage::HalfWritten);
        if (const int e = writeAll(out.fd(), bytes.substr(firstHalf.size()))) return fail(e);
    }
    if (pauses) pauseInSaveIfAsked(SaveStage::Written);
    if (const int e = syncOf(out.fd())) return fail(e);
    errno = 0;
    if (fileOperations().close(out.release()) != 0) {
        const int e = errno == 0 ? EIO : errno;
        fileOperations().unlink(encoded(temporary).constData());
        return systemReason(e);
    }
    return std::nullopt;
}

// The folder's entries made durable; why not, in the words the reports use.
std::optional<QString> syncFolderOf(const QString& file) {
    const QString folder = QFileInfo(file).absolutePath();
    errno = 0;
    OpenFile dir(fileOperations().open(encoded(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0));
    int e = dir.isOpen() ? syncOf(dir.fd()) : (errno == 0 ? EIO : errno);
    if (e == 0) return std::nullopt;
    return QStringLiteral("written, but not confirmed on disk: %1").arg(systemReason(e));
}

}  // namespace

QString kindOfFile(mode_t mode) {
    if (S_ISREG(mode)) return QStringLiteral("a regular file");
    if (S_ISDIR(mode)) return QStringLiteral("a folder");
    if (S_ISFIFO(mode)) return QStringLiteral("a FIFO");
    if (S_ISCHR(mode)) return QStringLiteral("a character device");
    if (S_ISBLK(mode)) return QStringLiteral("a block device");
    if (S_ISSOCK(mode)) return QStringLiteral("a socket");
    if (S_ISLNK(mode)) return QStringLiteral("a symbolic link");
    return QStringLiteral("a special file");
}

FileRead readRegularFile(const QString& path, qint64 cap) {
    FileRead read;
    const QByteArray name = encoded(path);
    struct stat st {};
    // Looked at before it is opened: opening a device or a FIFO can itself do something.
    errno = 0;
    if (::stat(name.constData(), &st) != 0) {
        const int e = errno;
        read.missing = e == ENOENT;
        read.fault = systemReason(e);
        return read;
    }
    if (!S_ISREG(st.st_mode)) {
        read.fault = QStringLiteral("it is %1, not a regular file").arg(kindOfFile(st.st_mode));
        return read;
    }
    errno = 0;
    OpenFile in(fileOperations().open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0));
    if (!in.isOpen()) {
        const int e = errno;
        read.missing = e == ENOENT;
        read.fault = systemReason(e);
        return read;
    }
    errno = 0;
    if (fileOperations().fstat(in.fd(), &read.status) != 0) {
        read.fault = systemReason(errno);
        return read;
    }
    if (!S_ISREG(read.status.st_mode)) {
        read.fault = QStringLiteral("it is %1, not a regular file").arg(kindOfFile(read.status.st_mode));
        return read;
    }
    if (read.status.st_size > cap) {
        read.fault = QStringLiteral("it is %1 bytes long, longer than any archive or history").arg(read.status.st_size);
        return read;
    }
    // Read to its end, which may come later than its size said: it is still capped.
    read.bytes.reserve(static_cast<qsizetype>(read.status.st_size));
    char chunk[1 << 16];
    for (;;) {
        errno = 0;
        const ssize_t n = fileOperations().read(in.fd(), chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            read.fault = systemReason(errno);
            read.bytes.clear();
            return read;
        }
        if (n == 0) break;
        read.bytes.append(chunk, static_cast<qsizetype>(n));
        if (read.bytes.size() > cap) {
            read.fault = QStringLiteral("it is longer than %1 bytes, longer than any archive or history").arg(cap);
            read.bytes.clear();
            return read;
        }
    }
    return read;
}

WritePlace writePlaceOf(const QString& path) {
    WritePlace place;
    place.file = QFileInfo(path).absoluteFilePath();
    const QByteArray name = encoded(path);
    struct stat link {};
    if (::lstat(name.constData(), &link) != 0) return place;  // nothing there yet: made anew
    struct stat target = link;
    if (S_ISLNK(link.st_mode)) {
        const QString to = QFileInfo(path).symLinkTarget();
        if (::stat(name.constData(), &target) != 0) {
            place.fault = QStringLiteral("%1 is a symbolic link to %2, which does not exist").arg(path, to);
            return place;
        }
        if (!S_ISREG(target.st_mode)) {
            place.fault = QStringLiteral("%1 is a symbolic link to %2, which is %3, not a regular file")
                              .arg(path, to, kindOfFile(target.st_mode));
            return place;
        }
        place.file = QFileInfo(path).canonicalFilePath();
    } else if (!S_ISREG(link.st_mode)) {
        place.fault = QStringLiteral("%1 is %2, not a regular file").arg(path, kindOfFile(link.st_mode));
        return place;
    }
    place.exists = true;
    return place;
}

FileWrite replaceFileDurably(const QString& path, std::string_view bytes, int cloneFrom) {
    FileWrite write;
    const WritePlace place = writePlaceOf(path);
    if (place.fault) {
        write.failure = place.fault;
        return write;
    }
    struct stat before {};
    const bool keepMode = place.exists && ::stat(encoded(place.file).constData(), &before) == 0;
    // A file the user made read-only is not replaced behind their back.
    if (place.exists && ::access(encoded(place.file).constData(), W_OK) != 0) {
        write.failure = systemReason(errno);
        return write;
    }
    QString temporary;
    if (std::optional<QString> why = writeTemporary(place.file, bytes, cloneFrom, keepMode ? &before : nullptr, true, temporary)) {
        write.failure = std::move(why);
        return write;
    }
    errno = 0;
    if (fileOperations().rename(encoded(temporary).constData(), encoded(place.file).constData()) != 0) {
        const int e = errno == 0 ? EIO : errno;
        fileOperations().unlink(encoded(temporary).constData());
        write.failure = systemReason(e);
        return write;
    }
    pauseInSaveIfAsked(SaveStage::InPlace);
    write.unconfirmed = syncFolderOf(place.file);
    return write;
}

FileWrite createFileDurably(const QString& path, std::string_view bytes, int cloneFrom, bool& existed) {
    existed = false;
    FileWrite write;
    QString temporary;
    if (std::optional<QString> why = writeTemporary(path, bytes, cloneFrom, nullptr, false, temporary)) {
        write.failure = std::move(why);
        return write;
    }
    // link() makes the name only where there is none: never over a file, and the file it
    // names is whole from the start.
    errno = 0;
    int linked = fileOperations().link(encoded(temporary).constData(), encoded(path).constData());
    int e = linked == 0 ? 0 : (errno == 0 ? EIO : errno);
#if defined(Q_OS_LINUX) && defined(RENAME_NOREPLACE)
    // A file system without hard links may still rename without replacing.
    if (linked != 0 && (e == EPERM || e == EOPNOTSUPP || e == ENOSYS || e == EMLINK)) {
        errno = 0;
        linked = ::renameat2(AT_FDCWD, encoded(temporary).constData(), AT_FDCWD, encoded(path).constData(),
                             RENAME_NOREPLACE);
        e = linked == 0 ? 0 : (errno == 0 ? EIO : errno);
    }
#endif
    fileOperations().unlink(encoded(temporary).constData());
    if (linked != 0) {
        existed = e == EEXIST;
        write.failure = systemReason(e);
        return write;
    }
    write.unconfirmed = syncFolderOf(path);
    return write;
}

}  // namespace quorvane
