// SPDX-License-Identifier: GPL-2.0-or-later
#include "store/ArchiveStore.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <cerrno>
#include <sys/stat.h>

#include "data/ArchiveFormat.h"
#include "resources/EmbeddedFiles.h"
#include "store/ArchiveBackups.h"
#include "store/DurableFile.h"
#include "store/SystemReason.h"

namespace quorvane {

// Finds, reads, checks and replaces the user's archive, with the embedded sample standing in while
// the user has no file. Both kinds of archive pass through loadFile, which turns bytes into draws
// or a fault. The statics `remembered` and `anyRemembered` hold the identity this process last
// noted, and archiveChangedOnDisk compares the disk with it. Loading only returns an identity: the
// caller must hand it to rememberArchive, while writeArchiveFile notes its own writes.
QString dataFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/quorvane");
}

QString userArchivePath() { return dataFolder() + QStringLiteral("/draws.csv"); }

namespace {

// Counts only while `anyRemembered` is true; forgetArchive clears the flag and leaves the old
// value here. A remembered identity with `exists` false is a real state, "there was no file", and
// differs from nothing remembered.
ArchiveIdentity remembered;
bool anyRemembered = false;

// `status` and `bytes` must describe the same file: size and time come from the one, the hash from
// the other.
ArchiveIdentity identityOf(const FileRead& read) {
    ArchiveIdentity id;
    id.exists = true;
    id.size = static_cast<qint64>(read.status.st_size);
    // Widened to 64 bits before multiplying, as nanoseconds since 1970 overflow 32 bits; 2 s and 5
    // ns give 2000000005.
    id.modifiedNs = static_cast<qint64>(read.status.st_mtim.tv_sec) * 1000000000 + read.status.st_mtim.tv_nsec;
    id.sha256 = QCryptographicHash::hash(read.bytes, QCryptographicHash::Sha256);
    return id;
}

// Every failure returns with `fault` set and `draws` still empty. The identity is set before the
// content is checked, so a user's file that was read but is not sound has both an identity and a
// fault.
ArchiveLoad loadFile(const QString& path, KeepFile keep) {
    initEmbeddedFiles();
    ArchiveLoad load;
    load.source = path;
    QByteArray bytes;
    if (path.startsWith(u':')) {
        // Inside the program: no file of the system's.
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            load.fault = QStringLiteral("The archive %1 could not be read: %2.").arg(path, file.errorString());
            return load;
        }
        bytes = file.readAll();
    } else {
        FileRead read = readRegularFile(path, MaxArchiveBytes);
        if (read.fault) {
            load.fault = QStringLiteral("The archive %1 could not be read: %2.").arg(path, *read.fault);
            return load;
        }
        // Taken before the bytes are moved out of `read`, since the hash needs them.
        load.identity = identityOf(read);
        bytes = std::move(read.bytes);
    }
    ArchiveReadResult read = readArchive(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    // Stands before the fault check so that the bytes of an unsound file are kept too. `asWritten`
    // is then false, which stops applyImport from adding lines onto the end of such bytes.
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

void rememberArchive(const ArchiveIdentity& identity) {
    remembered = identity;
    anyRemembered = true;
}

std::optional<ArchiveIdentity> rememberedArchive() {
    if (!anyRemembered) return std::nullopt;
    return remembered;
}

void forgetArchive() { anyRemembered = false; }

// A missing and an unreadable file both give the default identity, so look at `fault` before
// taking `exists` false to mean that there is no file.
ArchiveIdentity archiveIdentityNow(std::optional<QString>& fault) {
    fault.reset();
    const FileRead read = readRegularFile(userArchivePath(), MaxArchiveBytes);
    if (read.missing) return {};
    if (read.fault) {
        fault = read.fault;
        return {};
    }
    return identityOf(read);
}

std::optional<QString> archiveChangedOnDisk() {
    if (!anyRemembered) return std::nullopt;
    std::optional<QString> unreadable;
    const ArchiveIdentity now = archiveIdentityNow(unreadable);
    const QString path = userArchivePath();
    // Comes before the comparison: an unreadable file has `exists` false as well and would
    // otherwise be reported as removed.
    if (unreadable) return QStringLiteral("the archive %1 can no longer be read: %2").arg(path, *unreadable);
    if (now == remembered) return std::nullopt;
    if (!remembered.exists) return QStringLiteral("an archive %1 was made by another program since Quorvane read the sample").arg(path);
    if (!now.exists) return QStringLiteral("the archive %1 was removed since Quorvane read it").arg(path);
    if (now.size != remembered.size) {
        return QStringLiteral("the archive %1 was changed by another program since Quorvane read it (%2 bytes then, %3 now)")
            .arg(path)
            .arg(remembered.size)
            .arg(now.size);
    }
    // Same size, but another time or hash. A rewrite with the very same bytes ends here too,
    // because its modification time differs.
    return QStringLiteral("the archive %1 was changed by another program since Quorvane read it").arg(path);
}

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
    // QFileInfo::exists follows links and is false for a dangling one, so the check above has to
    // come first. A user's file that exists but fails its checks is returned with its fault; the
    // sample does not take its place.
    if (QFileInfo::exists(user)) {
        ArchiveLoad load = loadFile(user, keep);
        load.fromUser = true;
        return load;
    }
    ArchiveLoad sample = loadArchiveFile(QStringLiteral(":/draws.csv"));
    // With this remembered, a draws.csv that appears later counts as made by another program.
    sample.identity = ArchiveIdentity{};  // no file of the user's
    return sample;
}

const char* saveStageName(SaveStage stage) {
    switch (stage) {
    case SaveStage::HalfWritten: return "half-written";
    case SaveStage::Written: return "written";
    case SaveStage::InPlace: return "in-place";
    }
    return "";
}

namespace {

// A failure outranks a missing confirmation. The caller gets one text for both and cannot tell
// from it alone whether the new file is in place.
std::optional<QString> oneText(const FileWrite& write) {
    if (write.failure) return write.failure;
    return write.unconfirmed;
}

}  // namespace

std::optional<QString> writeFileAtomically(const QString& path, std::string_view bytes) {
    return oneText(replaceFileDurably(path, bytes, -1));
}

std::optional<QString> copyFileAtomically(const QString& path, int from, std::string_view bytes) {
    return oneText(replaceFileDurably(path, bytes, from));
}

std::optional<QString> archiveWriteFault() {
    if (const std::optional<QString> why = folderFault(dataFolder())) return *why;
    return archivePlaceFault();
}

std::optional<QString> archivePlaceFault() {
    const WritePlace place = writePlaceOf(userArchivePath());
    if (!place.fault) return std::nullopt;
    if (danglingLinkFault(userArchivePath())) {
        return *place.fault + QStringLiteral("; Quorvane does not write through it. Remove the link, or put the archive "
                                             "where it points");
    }
    return *place.fault + QStringLiteral("; Quorvane keeps its archive only in a regular file");
}

// Takes the bytes from memory and only the size and time from disk, so it must run after the new
// file is in place. If stat fails the old identity is dropped, as keeping it would make this
// process's own write look like another program's.
void rememberArchiveWritten(std::string_view bytes) {
    FileRead written;
    written.bytes = QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
    if (::stat(QFile::encodeName(userArchivePath()).constData(), &written.status) != 0) {
        forgetArchive();
        return;
    }
    rememberArchive(identityOf(written));
}

FileWrite writeArchiveFile(std::string_view text) {
    if (const std::optional<QString> why = archiveWriteFault()) return {why, std::nullopt};
    FileWrite write = replaceFileDurably(userArchivePath(), text);
    // An unconfirmed write is remembered as well: the new text has already replaced the old file.
    if (!write.failure) rememberArchiveWritten(text);
    return write;
}

std::optional<QString> saveArchive(const std::vector<DrawRecord>& draws) {
    return oneText(writeArchiveFile(writeArchive(draws)));
}

std::string saveArchiveOrSayWhy(const std::vector<DrawRecord>& draws) {
    const std::optional<QString> why = saveArchive(draws);
    return why ? why->toStdString() : std::string();
}

namespace {

// A file name followed by a dot and six letters or digits: what QSaveFile leaves. Matched
// by hand: a regular expression engine would be paged in at every start for this one test.
bool isStraySaveFileOf(QStringView name, QStringView stem) {
    // The 7 is the dot and six characters: for "draws.csv", "draws.csv.aB3xY9" fits and
    // "draws.csv.bak" does not. The size test comes first and keeps the index of the dot in range.
    if (name.size() != stem.size() + 7 || !name.startsWith(stem) || name[stem.size()] != u'.') return false;
    for (const QChar c : name.mid(stem.size() + 1)) {
        // isLetterOrNumber accepts letters of all scripts; the limit of 128 narrows it to ASCII.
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
    // An archive kept elsewhere through a link is saved beside its target, and so are the
    // leftovers of a save cut short.
    const WritePlace place = writePlaceOf(userArchivePath());
    // Skipped when the target lies in the data folder, which the loop above has already gone
    // through.
    if (!place.fault && place.exists && QFileInfo(place.file).absolutePath() != QFileInfo(userArchivePath()).absolutePath()) {
        const QFileInfo target(place.file);
        QDir there(target.absolutePath());
        for (const QString& name : there.entryList(QDir::Files | QDir::Hidden)) {
            if (isStraySaveFileOf(name, target.fileName())) there.remove(name);
        }
    }
    // Never through a link: what it leads to is not ours to clean.
    if (backupFolderFault()) return;
    QDir backups(backupFolder());
    for (const QString& name : backups.entryList(QDir::Files | QDir::Hidden)) {
        // Where the dot of a leftover's suffix would be. It is zero or negative for names of seven
        // characters or fewer, which the next test drops before taking the left part.
        const qsizetype dot = name.size() - 7;
        // What stands before the suffix must itself be a backup's name, so finished backups and
        // unrelated files stay.
        if (dot > 0 && isBackupName(name.left(dot)) && isStraySaveFileOf(name, QStringView(name).left(dot))) {
            backups.remove(name);
        }
    }
}

}  // namespace quorvane
