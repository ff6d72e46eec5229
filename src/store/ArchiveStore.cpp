// SPDX-License-Identifier: GPL-2.0-or-later
#include "store/ArchiveStore.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <cerrno>
#if defined(Q_OS_UNIX)
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif
#if defined(Q_OS_LINUX)
#include <linux/fs.h>
#include <sys/ioctl.h>
#endif
#include <QStandardPaths>
#include <QThread>

#include "data/ArchiveFormat.h"
#include "resources/EmbeddedFiles.h"
#include "store/ArchiveBackups.h"
#include "store/SystemReason.h"

namespace quorvane {

QString dataFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/quorvane");
}

QString userArchivePath() { return dataFolder() + QStringLiteral("/draws.csv"); }

namespace {

ArchiveLoad loadFile(const QString& path, KeepFile keep) {
    initEmbeddedFiles();
    ArchiveLoad load;
    load.source = path;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        load.fault = QStringLiteral("The archive %1 could not be read: %2.").arg(path, file.errorString());
        return load;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        load.fault = QStringLiteral("The archive %1 could not be read: %2.").arg(path, file.errorString());
        return load;
    }
    ArchiveReadResult read = readArchive(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    if (keep == KeepFile::Yes) load.file = {bytes, read.asWritten && !read.fault};
    if (read.fault) {
        load.fault = QStringLiteral("The archive %1 is not sound: line %2: %3.")
                         .arg(path)
                         .arg(read.fault->line)
                         .arg(QString::fromStdString(read.fault->reason));
        return load;
    }
    load.draws = DrawData::fromArchive(std::move(read.draws));
    return load;
}

}  // namespace

ArchiveLoad loadArchiveFile(const QString& path) { return loadFile(path, KeepFile::No); }

ArchiveLoad loadArchive(KeepFile keep) {
    const QString user = userArchivePath();
    // A link to nothing is the user's archive gone missing, not a reason to show the sample.
    if (const std::optional<QString> dangling = danglingLinkFault(user)) {
        ArchiveLoad load;
        load.source = user;
        load.fromUser = true;
        load.fault = QStringLiteral("The archive cannot be read: %1.").arg(*dangling);
        return load;
    }
    if (QFileInfo::exists(user)) {
        ArchiveLoad load = loadFile(user, keep);
        load.fromUser = true;
        return load;
    }
    return loadArchiveFile(QStringLiteral(":/draws.csv"));
}

namespace {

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

bool writeAll(QSaveFile& file, std::string_view bytes, int& savedErrno) {
    errno = 0;
    const bool whole = file.write(bytes.data(), static_cast<qint64>(bytes.size())) == static_cast<qint64>(bytes.size());
    savedErrno = errno;
    return whole;
}

}  // namespace

const char* saveStageName(SaveStage stage) {
    switch (stage) {
    case SaveStage::HalfWritten: return "half-written";
    case SaveStage::Written: return "written";
    case SaveStage::InPlace: return "in-place";
    }
    return "";
}

namespace {

enum class Clone { Made, None, Failed };

// Makes `file` a clone of the open file `from`, which holds `bytes`, where the file system
// can (those that cannot say so at once); otherwise leaves `file` empty for `bytes`.
Clone cloneInto(QSaveFile& file, int from, std::string_view bytes, int& savedErrno) {
#if defined(Q_OS_LINUX) && defined(FICLONE)
    if (from < 0) return Clone::None;
    const int to = file.handle();
    const bool cloned = ::ioctl(to, FICLONE, from) == 0;
    struct stat st {};
    errno = 0;
    if (::fstat(to, &st) != 0) {
        savedErrno = errno;
        return Clone::Failed;
    }
    if (cloned && st.st_size == static_cast<off_t>(bytes.size())) return Clone::Made;
    // What a clone that failed part way, or one of another length, left is cut away.
    errno = 0;
    if (st.st_size != 0 && ::ftruncate(to, 0) != 0) {
        savedErrno = errno;
        return Clone::Failed;
    }
#else
    (void)file;
    (void)from;
    (void)bytes;
    (void)savedErrno;
#endif
    return Clone::None;
}

std::optional<QString> replaceFile(const QString& path, std::string_view bytes, int cloneFrom) {
    QSaveFile file(path);
    // Unbuffered: each write reaches the temporary file at once and reports its own
    // failure. A failure in a flush of our own would not stop commit() from putting a cut
    // file in place.
    errno = 0;
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        const int saved = errno;
        return systemReason(file.errorString(), saved);
    }
    int saved = 0;
    const Clone clone = cloneInto(file, cloneFrom, bytes, saved);
    bool written = clone == Clone::Made;
    if (clone == Clone::None) {
        const std::string_view firstHalf = bytes.substr(0, bytes.size() / 2);
        written = writeAll(file, firstHalf, saved);
        if (written) {
            pauseInSaveIfAsked(SaveStage::HalfWritten);
            written = writeAll(file, bytes.substr(firstHalf.size()), saved);
        }
    }
    if (!written) {
        // A write the disk cut short leaves Qt with nothing to say but "Unknown error".
        const QString why = systemReason(file.errorString(), saved);
        file.cancelWriting();
        return why;
    }
    pauseInSaveIfAsked(SaveStage::Written);
    // commit() flushes the temporary file to the disk before it renames it over the old one.
    errno = 0;
    if (!file.commit()) {
        saved = errno;
        return systemReason(file.errorString(), saved);
    }
    pauseInSaveIfAsked(SaveStage::InPlace);
#if defined(Q_OS_UNIX)
    // Make the rename itself durable.
    const QString folder = QFileInfo(path).absolutePath();
    const int dir = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
#endif
    return std::nullopt;
}

}  // namespace

std::optional<QString> writeFileAtomically(const QString& path, std::string_view bytes) {
    return replaceFile(path, bytes, -1);
}

std::optional<QString> copyFileAtomically(const QString& path, int from, std::string_view bytes) {
    return replaceFile(path, bytes, from);
}

std::optional<QString> archiveWriteFault() {
    if (const std::optional<QString> why = folderFault(dataFolder())) return *why;
    if (const std::optional<QString> dangling = danglingLinkFault(userArchivePath())) {
        return *dangling + QStringLiteral("; Quorvane does not write through it. Remove the link, or put the archive "
                                          "where it points");
    }
    return std::nullopt;
}

std::optional<QString> saveArchive(const std::vector<DrawRecord>& draws) {
    if (const std::optional<QString> why = archiveWriteFault()) return *why;
    return writeFileAtomically(userArchivePath(), writeArchive(draws));
}

std::string saveArchiveOrSayWhy(const std::vector<DrawRecord>& draws) {
    const std::optional<QString> why = saveArchive(draws);
    return why ? why->toStdString() : std::string();
}

namespace {

// A file name followed by a dot and six letters or digits: what QSaveFile leaves. Matched
// by hand: a regular expression engine would be paged in at every start for this one test.
bool isStraySaveFileOf(QStringView name, QStringView stem) {
    if (name.size() != stem.size() + 7 || !name.startsWith(stem) || name[stem.size()] != u'.') return false;
    for (const QChar c : name.mid(stem.size() + 1)) {
        if (c.unicode() >= 128 || !c.isLetterOrNumber()) return false;
    }
    return true;
}

}  // namespace

void removeStraySaveFiles() {
    QDir dir(dataFolder());
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden)) {
        // draws.csv.bak.XXXXXX: from an earlier version's backups.
        if (isStraySaveFileOf(name, u"draws.csv") || isStraySaveFileOf(name, u"draws.csv.bak")) dir.remove(name);
    }
    QDir backups(backupFolder());
    for (const QString& name : backups.entryList(QDir::Files | QDir::Hidden)) {
        const qsizetype dot = name.size() - 7;
        if (dot > 0 && isBackupName(name.left(dot)) && isStraySaveFileOf(name, QStringView(name).left(dot))) {
            backups.remove(name);
        }
    }
}

}  // namespace quorvane
