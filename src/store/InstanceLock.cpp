// SPDX-License-Identifier: GPL-2.0-or-later
#include "store/InstanceLock.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>
#include <QThread>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "store/ArchiveStore.h"
#include "store/DurableFile.h"
#include "store/FileOperations.h"
#include "store/SystemReason.h"

namespace quorvane {

// Keeps a second process out of the data folder by means of a lock file that names its holder.
// takeInstanceLock tries to create the file; if one is there, holderOf reads it and judge decides
// whether to refuse or to have removeIfStill clear it and try again. Success hands out this class
// through a shared pointer, so the file is removed when the last copy of the InstanceLock goes.
// Files are matched by device and inode, since the path alone may by then name another process's
// lock.
class HeldLockFile {
public:
    HeldLockFile(QString path, dev_t dev, ino_t ino, QByteArray text)
        : path_(std::move(path)), dev_(dev), ino_(ino), text_(std::move(text)) {}
    ~HeldLockFile() {
        // Only our own: never a lock someone removed and another process made since (which
        // may even have been given the same inode).
        struct stat st {};
        const QByteArray name = QFile::encodeName(path_);
        if (::lstat(name.constData(), &st) != 0 || st.st_dev != dev_ || st.st_ino != ino_) return;
        QFile file(path_);
        // Reads one byte more than was written, so that a longer file beginning with the same text
        // does not match.
        if (file.open(QIODevice::ReadOnly) && file.read(text_.size() + 1) == text_) {
            fileOperations().unlink(name.constData());
        }
    }
    HeldLockFile(const HeldLockFile&) = delete;
    HeldLockFile& operator=(const HeldLockFile&) = delete;

private:
    QString path_;
    dev_t dev_;
    ino_t ino_;
    QByteArray text_;
};

namespace {

constexpr qint64 MaxLockBytes = 4096;

QString bootId() { return QString::fromLatin1(QSysInfo::bootUniqueId()); }

QString programName() {
    // The link target is empty when it cannot be read, hence the fixed name to fall back on.
    const QString exe = QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget();
    return exe.isEmpty() ? QStringLiteral("quorvane") : QFileInfo(exe).fileName();
}

QByteArray lockText() {
    // The lines earlier versions wrote, in their order: the machine's id before the boot's.
    return QByteArray::number(static_cast<qlonglong>(::getpid())) + '\n' + programName().toUtf8() + '\n' +
           QSysInfo::machineHostName().toUtf8() + '\n' + QSysInfo::machineUniqueId() + '\n' + bootId().toLatin1() +
           '\n';
}

struct Holder {
    bool readable = false;  // a whole lock: a process id at least
    long long pid = 0;
    QString host;
    QString boot;
    // Negative when the file's time lies in the future, as after the clock was set back.
    qint64 ageSeconds = 0;
    // Device and inode of the file that was judged; removeIfStill removes no other.
    dev_t dev = 0;
    ino_t ino = 0;
    QByteArray bytes;
};

// What the lock file there says; nothing when there is none.
std::optional<Holder> holderOf(const QString& path, std::optional<QString>& fault) {
    const FileRead read = readRegularFile(path, MaxLockBytes);
    if (read.missing) return std::nullopt;
    Holder holder;
    struct stat st {};
    // Done before the read fault is considered, because a file that cannot be read still needs its
    // age for judge and its identity for removal. lstat looks at the entry itself, not at what a
    // link points to.
    if (::lstat(QFile::encodeName(path).constData(), &st) == 0) {
        holder.dev = st.st_dev;
        holder.ino = st.st_ino;
        holder.ageSeconds = static_cast<qint64>(::time(nullptr)) - static_cast<qint64>(st.st_mtim.tv_sec);
        // Reported as a fault, since the lock can neither be read nor replaced while a folder has
        // its name.
        if (S_ISDIR(st.st_mode)) {
            fault = QStringLiteral("a folder of that name is in the way");
            return holder;
        }
    }
    if (read.fault) return holder;  // unreadable: judged by its age
    holder.bytes = read.bytes;
    // value() gives an empty array for a line that is not there, so a short file leaves host or
    // boot empty, and judge then skips that comparison.
    const QList<QByteArray> lines = read.bytes.split('\n');
    bool number = false;
    holder.pid = lines.value(0).trimmed().toLongLong(&number);
    // Zero and negative ids must not reach kill(), where they stand for groups of processes.
    holder.readable = number && holder.pid > 0;
    holder.host = QString::fromUtf8(lines.value(2).trimmed());
    holder.boot = QString::fromLatin1(lines.value(4).trimmed());
    return holder;
}

enum class Judged { Runs, Elsewhere, Stale };

Judged judge(const Holder& holder) {
    // Without a process id only age can decide: at 3 or exactly 5 seconds the maker may still be
    // writing, at 6 the lock is stale. So it is at -6, otherwise a time in the future would block
    // every start until the clock caught up.
    if (!holder.readable) return holder.ageSeconds > StaleLockSeconds || holder.ageSeconds < -StaleLockSeconds
                                     ? Judged::Stale
                                     : Judged::Runs;
    // Comes before the boot and process checks, which mean something only on this machine.
    if (!holder.host.isEmpty() && holder.host != QSysInfo::machineHostName()) return Judged::Elsewhere;
    // A process id of an earlier boot names no process of this one.
    if (!holder.boot.isEmpty() && !bootId().isEmpty() && holder.boot != bootId()) return Judged::Stale;
    errno = 0;
    // Signal 0 delivers nothing and only tests whether the process exists. EPERM means that it
    // does but belongs to another user, so its lock counts as live.
    if (::kill(static_cast<pid_t>(holder.pid), 0) == 0 || errno == EPERM) return Judged::Runs;
    return Judged::Stale;
}

// Leftovers of a lock being made when its maker was killed: quorvane.lock.XXXXXX older than
// an instance needs to make one.
void removeStrayLockFiles(const QString& path) {
    const QFileInfo lock(path);
    QDir dir(lock.absolutePath());
    const QString prefix = lock.fileName() + u'.';
    for (const QFileInfo& f : dir.entryInfoList({prefix + u'*'}, QDir::Files | QDir::Hidden | QDir::System)) {
        // Exactly six characters must follow the dot: quorvane.lock.old, with three, is left
        // alone. The age check spares a file that another instance is making right now.
        if (f.fileName().size() == prefix.size() + 6 &&
            f.lastModified().secsTo(QDateTime::currentDateTime()) > StaleLockSeconds) {
            fileOperations().unlink(QFile::encodeName(f.absoluteFilePath()).constData());
        }
    }
}

// Under an exclusive lock of the folder, so that two takers of one stale lock never both
// win: the stale file is removed only while it is still the one judged.
bool removeIfStill(const QString& path, const Holder& judged) {
    const QString folder = QFileInfo(path).absolutePath();
    OpenFile dir(::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    // Waits while another taker holds the folder. When that one is done, the stale file is gone or
    // another has taken its place, and the check below normally finds no match.
    if (!dir.isOpen() || ::flock(dir.fd(), LOCK_EX) != 0) return false;
    struct stat st {};
    bool removed = false;
    if (::lstat(QFile::encodeName(path).constData(), &st) == 0 && st.st_dev == judged.dev && st.st_ino == judged.ino) {
        removed = fileOperations().unlink(QFile::encodeName(path).constData()) == 0;
    }
    ::flock(dir.fd(), LOCK_UN);
    return removed;
}

QString cannotMake(const QString& path, const QString& reason) {
    return QStringLiteral("The lock file %1 could not be made: %2.").arg(path, reason);
}

// One try to put a whole lock file of this process in place.
enum class Made { Taken, Exists, Failed };
Made makeLock(const QString& path, InstanceLock& lock) {
    bool existed = false;
    const QByteArray text = lockText();
    const FileWrite write = createFileDurably(path, std::string_view(text.constData(), static_cast<std::size_t>(text.size())), -1, existed);
    // Checked before the failure, because a lock already there is no error: the caller goes on to
    // judge its holder.
    if (existed) return Made::Exists;
    if (write.failure) {
        lock.why = cannotMake(path, *write.failure);
        return Made::Failed;
    }
    struct stat st {};
    ::lstat(QFile::encodeName(path).constData(), &st);
    // Device, inode and text are kept together for the destructor, which removes the file only if
    // all three still match.
    lock.file = std::make_shared<HeldLockFile>(path, st.st_dev, st.st_ino, text);
    lock.path = path;
    return Made::Taken;
}

}  // namespace

QString instanceLockPath() { return dataFolder() + QStringLiteral("/quorvane.lock"); }

InstanceLock takeInstanceLock() {
    InstanceLock lock;
    const QString path = instanceLockPath();
    // The lock lies in the data folder, so the folder must exist before anything else is tried.
    if (const std::optional<QString> why = folderFault(dataFolder())) {
        lock.why = cannotMake(path, *why);
        return lock;
    }
    removeStrayLockFiles(path);
    // A few rounds: a stale lock removed here may be replaced by another taker's at once.
    for (int round = 0; round < 5; ++round) {
        switch (makeLock(path, lock)) {
        case Made::Taken: return lock;
        case Made::Failed: return lock;
        case Made::Exists: break;
        }
        std::optional<QString> fault;
        const std::optional<Holder> holder = holderOf(path, fault);
        if (fault) {
            lock.why = cannotMake(path, *fault);
            return lock;
        }
        // The holder ended between the failed creation and the reading; the next round tries to
        // create the file again.
        if (!holder) continue;  // removed meanwhile
        switch (judge(*holder)) {
        case Judged::Runs:
            lock.anotherRuns = true;
            lock.holderPid = holder->pid;
            lock.holderHost = holder->host;
            lock.why = QStringLiteral("Quorvane is running (process %1); the lock file %2 is its own.")
                           .arg(holder->pid)
                           .arg(path);
            return lock;
        case Judged::Elsewhere:
            lock.elsewhere = true;
            lock.holderPid = holder->pid;
            lock.holderHost = holder->host;
            lock.why = QStringLiteral("The archive is locked by process %1 on the machine %2, which may still use it; "
                                      "if Quorvane no longer runs there, remove the lock file %3.")
                           .arg(holder->pid)
                           .arg(holder->host, path);
            return lock;
        case Judged::Stale:
            // The result is not needed: whether this or another taker removed the file, the next
            // round's makeLock shows who gets the lock.
            removeIfStill(path, *holder);
            break;
        }
    }
    // All five rounds were lost to others, so the lock counts as held, but no holder is known and
    // holderPid stays 0.
    lock.anotherRuns = true;
    lock.why = QStringLiteral("Quorvane is starting elsewhere: the lock file %1 keeps changing.").arg(path);
    return lock;
}

InstanceLock removeLockOfElsewhere(const InstanceLock& refused) {
    const QString path = instanceLockPath();
    std::optional<QString> fault;
    const std::optional<Holder> holder = holderOf(path, fault);
    // The user's word covers only the process they were told of. If process 4100 was named and the
    // file now says 4200, or the lock is no longer another machine's, it is not removed here but
    // judged afresh as in any start.
    if (holder && !fault && (!refused.elsewhere || judge(*holder) != Judged::Elsewhere || holder->pid != refused.holderPid ||
                             holder->host != refused.holderHost)) {
        InstanceLock again = takeInstanceLock();
        return again;
    }
    if (holder && !fault) removeIfStill(path, *holder);
    // Also reached when the file has gone or a folder is in its place; the first lets the lock be
    // taken, the second is reported as a fault.
    return takeInstanceLock();
}

}  // namespace quorvane
