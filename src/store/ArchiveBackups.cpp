// SPDX-License-Identifier: GPL-2.0-or-later
#include "store/ArchiveBackups.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimeZone>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <iterator>
#include <string_view>
#include <sys/stat.h>

#include "data/ArchiveFormat.h"
#include "store/ArchiveStore.h"
#include "store/DurableFile.h"
#include "store/FileOperations.h"
#include "store/ArchiveUndo.h"
#include "store/SystemReason.h"

namespace quorvane {
namespace {

// Replaces the user's archive and keeps what it replaced. replaceArchive, replaceArchiveText,
// saveEntry and restoreBackup all end in putInPlace, which checks the lock and the folders, has
// keepArchive copy the current file, writes the new text and then has pruneBackups drop the
// surplus; makeBackup does the copying and pruning alone. Nothing is remembered between calls: a
// backup's time and kind live in its file name, written by nameOf and parsed by stampOf. Lists of
// names travel sorted oldest first, and each name in them must be one that stampOf accepts.
const QString EarlierBackupName = QStringLiteral("draws.csv.bak");

// Far above the largest sound archive (18,906 lines of at most 33 bytes), so that a stray
// large file in the folder is refused unread.
constexpr qint64 MaxBackupBytes = 2 << 20;

// "draws-" YYYYMMDD "-" HHMMSS "-" mmm, then ".csv" or "-" KIND ".csv"
constexpr qsizetype StampLength = 25;

// The kinds stampOf can recognise. A kind missing here would still be written into names by
// nameOf, but those files would then be neither listed nor pruned.
constexpr BackupKind Kinds[] = {BackupKind::Import, BackupKind::Update, BackupKind::Restore, BackupKind::Undo,
                                BackupKind::Entry};

// Accepts ASCII digits only, so a sign, a blank or another script's digit makes the name no
// backup's. The caller has checked the length, and at most four digits are read, so the value
// cannot overflow.
std::optional<int> digitsAt(QStringView name, qsizetype from, qsizetype count) {
    int value = 0;
    for (const QChar c : name.mid(from, count)) {
        if (c < u'0' || c > u'9') return std::nullopt;
        value = value * 10 + (c.unicode() - u'0');
    }
    return value;
}

// The time is in UTC, as in the name; kind stays Import when the name carries none.
struct Stamp {
    QDateTime time;
    BackupKind kind = BackupKind::Import;
};

// The time and kind in a backup's name, or nothing when it is not a backup's name.
std::optional<Stamp> stampOf(QStringView name) {
    // The length comes first because the indexing after it needs at least 29 characters: 25 of
    // stamp and 4 of ".csv".
    if (name.size() < StampLength + 4 || !name.startsWith(u"draws-") || name[14] != u'-' || name[21] != u'-' ||
        !name.endsWith(u".csv")) {
        return std::nullopt;
    }
    Stamp stamp;
    // What lies between the stamp and ".csv": a name of 34 characters ending in "-undo.csv" leaves
    // 34 - 25 - 4 = 5, "-undo".
    const QStringView rest = name.mid(StampLength, name.size() - StampLength - 4);
    if (!rest.isEmpty()) {
        const auto named = std::find_if(std::begin(Kinds), std::end(Kinds), [rest](BackupKind k) {
            return rest == QLatin1StringView("-") + QLatin1StringView(backupKindName(k));
        });
        // An unknown word rejects the whole name, which keeps a user's own renamed copy out of the
        // list and out of pruning. "-import" is accepted, though nameOf does not write it.
        if (named == std::end(Kinds)) return std::nullopt;
        stamp.kind = *named;
    }
    const auto year = digitsAt(name, 6, 4), month = digitsAt(name, 10, 2), day = digitsAt(name, 12, 2);
    const auto hour = digitsAt(name, 15, 2), minute = digitsAt(name, 17, 2), second = digitsAt(name, 19, 2);
    const auto milli = digitsAt(name, 22, 3);
    if (!year || !month || !day || !hour || !minute || !second || !milli) return std::nullopt;
    const QDate date(*year, *month, *day);
    const QTime time(*hour, *minute, *second, *milli);
    // Digits alone are not enough: a month 13 or an hour 24 passes digitsAt and is turned away
    // here.
    if (!date.isValid() || !time.isValid()) return std::nullopt;
    stamp.time = QDateTime(date, time, QTimeZone::utc());
    return stamp;
}

// Imports keep the names all backups had before kinds were named.
QString nameOf(const QDateTime& utc, BackupKind kind) {
    // Expects UTC. The zero-padded fields of fixed width are what make text order time order and
    // let stampOf read by position.
    const QDate d = utc.date();
    const QTime t = utc.time();
    const QString kindPart =
        kind == BackupKind::Import ? QString() : u'-' + QString::fromLatin1(backupKindName(kind));
    return QString::asprintf("draws-%04d%02d%02d-%02d%02d%02d-%03d", d.year(), d.month(), d.day(), t.hour(),
                             t.minute(), t.second(), t.msec()) +
           kindPart + QStringLiteral(".csv");
}

// A year of more than four digits would shift every later field, so stampOf could not read the
// name back.
bool nameable(const QDateTime& utc) { return utc.date().year() >= 1 && utc.date().year() <= 9999; }

bool backupFolderIsLink() { return QFileInfo(backupFolder()).isSymLink(); }

// The backups of this module's naming in the folder, oldest first (by the time in the
// name); none through a link.
QStringList backupNames() {
    // Callers take the last name as the newest and dereference stampOf without a check; the sort
    // and the filter here are what allow both. A folder that does not exist gives an empty list.
    QStringList names;
    if (backupFolderIsLink()) return names;
    for (const QString& name : QDir(backupFolder()).entryList(QDir::Files, QDir::Name)) {
        if (isBackupName(name)) names.push_back(name);
    }
    return names;
}

// With a fault set, draws stays 0. The bytes may be there even so, when the file could be read but
// not parsed.
struct BackupRead {
    QByteArray bytes;
    int draws = 0;
    std::optional<QString> fault;
};

BackupRead readBackup(const QString& path) {
    BackupRead read;
    FileRead file = readRegularFile(path, MaxBackupBytes);
    if (file.fault) {
        read.fault = QStringLiteral("it could not be read: %1").arg(*file.fault);
        return read;
    }
    // Moved before parsing, so that the view given to readArchive looks into the buffer the result
    // keeps.
    read.bytes = std::move(file.bytes);
    const ArchiveReadResult archive =
        readArchive(std::string_view(read.bytes.constData(), static_cast<std::size_t>(read.bytes.size())));
    if (archive.fault) {
        read.fault = QStringLiteral("line %1: %2").arg(archive.fault->line).arg(QString::fromStdString(archive.fault->reason));
    } else {
        read.draws = static_cast<int>(archive.draws.size());
    }
    return read;
}

// Gives the reason without a closing full stop, since callers add "; the archive is unchanged." or
// the like.
std::optional<QString> lockFault(const InstanceLock& lock) {
    if (!lock.held()) {
        if (lock.why.isEmpty()) return QStringLiteral("the instance lock is not held");
        QString why = lock.why;
        if (why.endsWith(u'.')) why.chop(1);
        return QStringLiteral("the instance lock is not held (%1)").arg(why);
    }
    // A lock can be held and still belong to another data folder, where it keeps nobody out of
    // this one; hence the comparison of paths.
    if (QFileInfo(lock.path).absoluteFilePath() != QFileInfo(instanceLockPath()).absoluteFilePath()) {
        return QStringLiteral("the instance lock held is %1, not the data folder's").arg(lock.path);
    }
    return std::nullopt;
}

// Splits the kinds into two groups pruned apart, so that a run of entry saves cannot push out the
// backups of imports or restores.
bool inEntryGroup(BackupKind kind) { return kind == BackupKind::Entry; }

// Removes, in each group of kinds, the backups beyond its newest distinct ones and those
// with the same bytes as a newer one of the group; never the newest of all. Says which
// could not be removed.
std::optional<QString> pruneBackups(const QStringList& names) {
    // The hash is filled in on demand: files of different sizes cannot be equal, so many are never
    // read.
    struct Held {
        QString name;
        bool entry = false;
        qint64 size = -1;
        std::optional<QByteArray> hash;  // read when another of its size is met
    };
    std::vector<Held> newestFirst;
    // Walks the oldest-first list backwards, so index 0 is the newest backup of all, which the
    // rule for keeping relies on.
    for (auto it = names.rbegin(); it != names.rend(); ++it) {
        Held held;
        held.name = *it;
        held.entry = inEntryGroup(stampOf(*it)->kind);
        const QFileInfo info(backupFolder() + u'/' + *it);
        held.size = info.size();
        newestFirst.push_back(std::move(held));
    }
    const auto hashOf = [](Held& held) -> const QByteArray& {
        if (!held.hash) {
            const FileRead read = readRegularFile(backupFolder() + u'/' + held.name, MaxBackupBytes);
            // One that cannot be read is compared by its name: it is like no other.
            held.hash = read.fault ? held.name.toUtf8()
                                   : QCryptographicHash::hash(read.bytes, QCryptographicHash::Sha256);
        }
        return *held.hash;
    };
    QStringList faults;
    // Each pass sees one group only, with its own limit and counts, over the same list.
    for (const bool entry : {false, true}) {
        const int kept = entry ? KeptEntryBackups : KeptBackups;
        std::vector<std::size_t> distinct;  // the kept ones of this group
        int heldCount = 0;
        for (std::size_t i = 0; i < newestFirst.size(); ++i) {
            Held& held = newestFirst[i];
            if (held.entry != entry) continue;
            bool same = false;
            // Compared with the kept distinct ones only: a kept copy has the same bytes as one of
            // these.
            for (const std::size_t k : distinct) {
                if (newestFirst[k].size == held.size && hashOf(newestFirst[k]) == hashOf(held)) {
                    same = true;
                    break;
                }
            }
            // Copies of a kept archive stay, while the group holds no more than twice its
            // number: alternating restores cannot fill the folder.
            const bool keep = i == 0 || (same ? heldCount < 2 * kept : static_cast<int>(distinct.size()) < kept);
            // With a limit of 10, a copy met when 20 are already held goes, while a different
            // archive met then still stays if fewer than 10 distinct ones are kept.
            if (keep) {
                if (!same) distinct.push_back(i);
                ++heldCount;
                continue;
            }
            const QByteArray path = QFile::encodeName(backupFolder() + u'/' + held.name);
            // Cleared so that the reason reported cannot be left over from an earlier call.
            errno = 0;
            if (fileOperations().unlink(path.constData()) != 0) {
                // A failure is noted and the loop goes on, so one stubborn file does not stop the
                // others from being removed.
                faults.push_back(QStringLiteral("%1 (%2)").arg(held.name, systemReason(errno)));
            }
        }
    }
    if (faults.isEmpty()) return std::nullopt;
    return QStringLiteral("the archive was written, but the old backups %1 could not be removed").arg(faults.join(", "));
}

std::optional<QString> backupPlaceFault() {
    if (const std::optional<QString> why = backupFolderFault()) return why;
    return folderFault(backupFolder());
}

// The archive as it is now kept as a new backup of `kind`, named after every backup there
// (or, where that would pass the year 9999, after now), never over a file.
BackupMade keepArchive(BackupKind kind, const QStringList& names) {
    // An empty name without a failure means there was no archive to keep, which callers treat as
    // success.
    BackupMade made;
    const QString archive = userArchivePath();
    const WritePlace place = writePlaceOf(archive);
    if (!place.exists) return made;
    // Read again, though a caller may have read it just before: that costs little beside
    // the writes, and the backup is then the file as it is, whatever may have written it.
    const FileRead current = readRegularFile(archive, MaxArchiveBytes);
    if (current.fault) {
        made.failure = QStringLiteral("the archive could not be read to keep it as a backup: %1").arg(*current.fault);
        return made;
    }
    if (const std::optional<QString> why = backupPlaceFault()) {
        made.failure = QStringLiteral("the archive could not be kept as a backup: %1").arg(*why);
        return made;
    }
    // A clone of the file read where the file system makes one: a copy of its own, never a
    // second name of the archive's file, which an editor writing in place would change too.
    OpenFile source(fileOperations().open(QFile::encodeName(archive).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC, 0));
    // The file was read through one open and is opened again here, so another may have taken its
    // place in between. Inode, device and size must all match; otherwise, or if the open failed,
    // -1 is passed and the bytes read are the only source.
    struct stat st {};
    const bool cloneable = source.isOpen() && fileOperations().fstat(source.fd(), &st) == 0 &&
                           st.st_ino == current.status.st_ino && st.st_dev == current.status.st_dev &&
                           st.st_size == current.status.st_size;
    const std::string_view bytes(current.bytes.constData(), static_cast<std::size_t>(current.bytes.size()));

    // The clock may have been set back. If the newest name ends in 500 ms and the clock says 300
    // ms of the same second, the new name takes 501, so it still sorts last.
    QDateTime when = QDateTime::currentDateTimeUtc();
    if (!names.isEmpty()) {
        const QDateTime after = stampOf(names.back())->time.addMSecs(1);
        if (when < after && nameable(after)) when = after;
    }
    // A taken name costs one step of a millisecond; the limit of 1000 tries keeps a crowded folder
    // from holding the loop for ever.
    for (int attempt = 0; attempt < 1000; ++attempt, when = when.addMSecs(1)) {
        if (!nameable(when)) when = QDateTime::currentDateTimeUtc();
        const QString name = nameOf(when, kind);
        bool existed = false;
        const FileWrite write =
            createFileDurably(backupFolder() + u'/' + name, bytes, cloneable ? source.fd() : -1, existed);
        // Looked at before the failure, because a taken name calls for another try and not for
        // giving up.
        if (existed) continue;
        if (write.failure) {
            made.failure = QStringLiteral("the archive could not be kept as the backup %1: %2").arg(name, *write.failure);
            return made;
        }
        if (write.unconfirmed) {
            // A backup not known to be on the disk is no backup to replace the archive after.
            fileOperations().unlink(QFile::encodeName(backupFolder() + u'/' + name).constData());
            made.failure = QStringLiteral("the archive could not be kept as the backup %1: %2").arg(name, *write.unconfirmed);
            return made;
        }
        // Set on this path only, so a name in the result means the backup was written and
        // confirmed.
        made.name = name;
        return made;
    }
    made.failure = QStringLiteral("the archive could not be kept as a backup: every name tried was taken");
    return made;
}

// The order matters: everything that can refuse comes before the archive is written, and pruning
// comes after, so old backups go only once the new archive is in place.
ArchiveWrite putInPlace(std::string_view text, int draws, const InstanceLock& lock, BackupKind kind,
                        bool refuseChanged) {
    ArchiveWrite write;
    // Returns the result as filled so far, so changedOnDisk set just before a refusal reaches the
    // caller.
    const auto refuse = [&write](const QString& why) {
        write.failure = why;
        return write;
    };
    if (const std::optional<QString> why = lockFault(lock)) return refuse(*why + "; the archive is unchanged.");
    if (const std::optional<QString> why = archiveWriteFault()) return refuse(*why + "; the archive is unchanged.");
    if (const std::optional<QString> why = backupFolderFault()) return refuse(*why + "; the archive is unchanged.");
    // Tested before keepArchive, so a refused save leaves no new backup behind.
    if (refuseChanged) {
        if (const std::optional<QString> why = archiveChangedOnDisk()) {
            write.changedOnDisk = true;
            return refuse(*why + "; it was not written over.");
        }
    }
    // Listed once: under the lock nothing but this adds or removes a backup meanwhile.
    QStringList names = backupNames();
    const BackupMade made = keepArchive(kind, names);
    // No change without a backup: if the current archive could not be kept, it is not replaced.
    if (made.failure) return refuse(*made.failure + "; it is unchanged.");
    write.backup = made.name;
    // No archive of the user's yet: the change is made onto the shipped sample, which undo
    // must be able to bring back.
    bool markedSample = false;
    if (made.name.isEmpty() && !QFileInfo::exists(userArchivePath())) {
        if (const std::optional<QString> why = markSampleBeforeChange()) {
            return refuse(QStringLiteral("the shipped sample could not be marked for undo: %1; the archive is unchanged.")
                              .arg(*why));
        }
        markedSample = true;
    }
    const FileWrite written = writeArchiveFile(text);
    // Undoes what this call did before the write: the backup it made and the sample mark it set.
    if (written.failure) {
        QString why = QStringLiteral("the archive could not be written: %1; it is unchanged.").arg(*written.failure);
        if (!made.name.isEmpty()) {
            errno = 0;
            if (fileOperations().unlink(QFile::encodeName(backupFolder() + u'/' + made.name).constData()) != 0) {
                // Takes off the full stop so that the sentence can go on with the second failure.
                why.chop(1);
                why += QStringLiteral(", and the backup %1 made before it could not be removed: %2.")
                           .arg(made.name, systemReason(errno));
            }
        }
        // Cleared even when the removal failed; the failure text then names the file that stayed.
        write.backup.clear();
        if (markedSample) forgetSampleMark();
        return refuse(why);
    }
    write.draws = draws;
    // Not a failure: the new archive is in place, so the draws are reported and pruning goes
    // ahead.
    write.unconfirmed = written.unconfirmed;
    if (!made.name.isEmpty()) {
        // Added by hand since the folder is not listed again, then sorted, because a name taken
        // from the clock after one at the end of year 9999 does not belong last.
        names.push_back(made.name);
        std::sort(names.begin(), names.end());
    }
    write.warning = pruneBackups(names);
    return write;
}

}  // namespace

// These words are part of file names on disk: changing one would make stampOf reject the backups
// already named with it.
const char* backupKindName(BackupKind kind) {
    switch (kind) {
    case BackupKind::Import: return "import";
    case BackupKind::Update: return "update";
    case BackupKind::Restore: return "restore";
    case BackupKind::Undo: return "undo";
    case BackupKind::Entry: return "entry";
    }
    return "";
}

QString backupFolder() { return dataFolder() + QStringLiteral("/backups"); }
QString earlierBackupPath() { return dataFolder() + u'/' + EarlierBackupName; }

// A folder that does not exist yet is no fault here, so listing and restoring can ask without
// creating it; keepArchive goes further through backupPlaceFault.
std::optional<QString> backupFolderFault() {
    const QFileInfo info(backupFolder());
    if (info.isSymLink()) {
        return QStringLiteral("the backups folder %1 is a symbolic link to %2; Quorvane keeps its backups only in a "
                              "folder of its own, where it removes old ones")
            .arg(backupFolder(), info.symLinkTarget());
    }
    return std::nullopt;
}

bool isBackupName(QStringView name) { return stampOf(name).has_value(); }

// Reads and parses every backup, so its cost grows with the folder. An unsound one is still
// listed, with its fault, rather than left out.
std::vector<BackupEntry> listBackups() {
    std::vector<BackupEntry> list;
    for (const QString& name : backupNames()) {
        const Stamp stamp = *stampOf(name);
        BackupEntry entry;
        entry.name = name;
        entry.path = backupFolder() + u'/' + name;
        entry.time = stamp.time.toLocalTime();
        entry.kind = stamp.kind;
        list.push_back(std::move(entry));
    }
    const QFileInfo earlier(earlierBackupPath());
    if (earlier.isFile()) {
        BackupEntry entry;
        entry.name = EarlierBackupName;
        entry.path = earlier.filePath();
        // This file has no time in its name, so its modification time has to serve.
        entry.time = earlier.lastModified();
        entry.fromEarlierVersion = true;
        list.push_back(std::move(entry));
    }
    for (BackupEntry& entry : list) {
        BackupRead read = readBackup(entry.path);
        entry.draws = read.draws;
        entry.fault = std::move(read.fault);
    }
    // The single earlier backup was appended last and is moved to its place by time here; equal
    // times keep the order they had.
    std::stable_sort(list.begin(), list.end(), [](const BackupEntry& a, const BackupEntry& b) { return a.time < b.time; });
    return list;
}

// Parses one file only. It does not look at draws.csv.bak, nor fall back on an older backup when
// the newest has a fault.
std::optional<BackupEntry> newestBackup() {
    const QStringList names = backupNames();
    if (names.isEmpty()) return std::nullopt;
    const Stamp stamp = *stampOf(names.back());
    BackupEntry entry;
    entry.name = names.back();
    entry.path = backupFolder() + u'/' + entry.name;
    entry.time = stamp.time.toLocalTime();
    entry.kind = stamp.kind;
    BackupRead read = readBackup(entry.path);
    entry.draws = read.draws;
    entry.fault = std::move(read.fault);
    return entry;
}

ArchiveWrite replaceArchive(const std::vector<DrawRecord>& draws, const InstanceLock& lock, BackupKind kind) {
    return putInPlace(writeArchive(draws), static_cast<int>(draws.size()), lock, kind, false);
}

// The count is taken at the caller's word and handed back in the result; it is not checked against
// the text.
ArchiveWrite replaceArchiveText(std::string_view text, int draws, const InstanceLock& lock, BackupKind kind) {
    return putInPlace(text, draws, lock, kind, false);
}

// The only caller that asks for the check against the disk: its draws come from what the program
// read earlier, and would otherwise wipe out a change made since.
ArchiveWrite saveEntry(const std::vector<DrawRecord>& draws, const InstanceLock& lock) {
    return putInPlace(writeArchive(draws), static_cast<int>(draws.size()), lock, BackupKind::Entry, true);
}

BackupMade makeBackup(BackupKind kind, const InstanceLock& lock) {
    BackupMade refused;
    if (std::optional<QString> why = lockFault(lock)) {
        refused.failure = *why + "; no backup was made.";
        return refused;
    }
    if (std::optional<QString> why = backupFolderFault()) {
        refused.failure = *why + "; no backup was made.";
        return refused;
    }
    QStringList names = backupNames();
    BackupMade made = keepArchive(kind, names);
    if (made.failure) {
        *made.failure += QStringLiteral("; no backup was made.");
        return made;
    }
    // With no archive there was nothing to add, and the folder is left unpruned.
    if (!made.name.isEmpty()) {
        names.push_back(made.name);
        std::sort(names.begin(), names.end());
        (void)pruneBackups(names);
    }
    return made;
}

// Checks run from the cheapest to the dearest, and the backup is parsed in full before putInPlace,
// so an unsound one never costs the current archive its place.
ArchiveWrite restoreBackup(const QString& name, const InstanceLock& lock, BackupKind kind) {
    ArchiveWrite refused;
    if (const std::optional<QString> why = lockFault(lock)) {
        refused.failure = *why + "; the archive is unchanged.";
        return refused;
    }
    // Only a name in the folder: never a path that reaches out of it.
    if (name.isEmpty() || name.contains(u'/') || name.contains(u'\\') || name.contains(QStringLiteral(".."))) {
        refused.failure = QStringLiteral("\"%1\" is not the name of a backup: a backup is given by its name alone, "
                                         "as the list of backups shows it; the archive is unchanged.")
                              .arg(name);
        return refused;
    }
    // draws.csv.bak lies outside the backups folder, so a link there does not matter for reading
    // it; putInPlace still checks the folder before it writes.
    if (const std::optional<QString> why = backupFolderFault(); why && name != EarlierBackupName) {
        refused.failure = *why + "; the archive is unchanged.";
        return refused;
    }
    // A name that is neither leaves the path empty and gets the same answer as a backup that is
    // gone.
    const QString path = name == EarlierBackupName ? earlierBackupPath()
                         : isBackupName(name)      ? backupFolder() + u'/' + name
                                                   : QString();
    if (path.isEmpty() || !QFileInfo(path).isFile()) {
        refused.failure =
            QStringLiteral("there is no backup named %1 in %2; the archive is unchanged.").arg(name, backupFolder());
        return refused;
    }
    const BackupRead read = readBackup(path);
    if (read.fault) {
        refused.failure =
            QStringLiteral("the backup %1 is not a sound archive (%2); the archive is unchanged.").arg(name, *read.fault);
        return refused;
    }
    // The bytes go in as read, not written anew from the draws. They are held in memory, so
    // pruning may remove the file they came from.
    return putInPlace(std::string_view(read.bytes.constData(), static_cast<std::size_t>(read.bytes.size())),
                      read.draws, lock, kind, false);
}

}  // namespace quorvane
