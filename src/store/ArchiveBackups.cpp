// SPDX-License-Identifier: GPL-2.0-or-later
#include "store/ArchiveBackups.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimeZone>
#include <algorithm>
#include <cerrno>
#include <string_view>

#include "data/ArchiveFormat.h"
#include "store/ArchiveStore.h"
#include "store/ArchiveUndo.h"
#include "store/SystemReason.h"

namespace quorvane {
namespace {

const QString EarlierBackupName = QStringLiteral("draws.csv.bak");

// Far above the largest sound archive (18,906 lines of at most 33 bytes), so that a stray
// large file in the folder is refused unread.
constexpr qint64 MaxBackupBytes = 2 << 20;

// "draws-" YYYYMMDD "-" HHMMSS "-" mmm ".csv"
constexpr qsizetype BackupNameLength = 29;

std::optional<int> digitsAt(QStringView name, qsizetype from, qsizetype count) {
    int value = 0;
    for (const QChar c : name.mid(from, count)) {
        if (c < u'0' || c > u'9') return std::nullopt;
        value = value * 10 + (c.unicode() - u'0');
    }
    return value;
}

// The time in a backup's name, or an invalid one when it is not a backup's name.
QDateTime stampOf(QStringView name) {
    if (name.size() != BackupNameLength || !name.startsWith(u"draws-") || name[14] != u'-' || name[21] != u'-' ||
        !name.endsWith(u".csv")) {
        return {};
    }
    const auto year = digitsAt(name, 6, 4), month = digitsAt(name, 10, 2), day = digitsAt(name, 12, 2);
    const auto hour = digitsAt(name, 15, 2), minute = digitsAt(name, 17, 2), second = digitsAt(name, 19, 2);
    const auto milli = digitsAt(name, 22, 3);
    if (!year || !month || !day || !hour || !minute || !second || !milli) return {};
    const QDate date(*year, *month, *day);
    const QTime time(*hour, *minute, *second, *milli);
    if (!date.isValid() || !time.isValid()) return {};
    return QDateTime(date, time, QTimeZone::utc());
}

QString nameOf(const QDateTime& utc) {
    const QDate d = utc.date();
    const QTime t = utc.time();
    return QString::asprintf("draws-%04d%02d%02d-%02d%02d%02d-%03d.csv", d.year(), d.month(), d.day(), t.hour(),
                             t.minute(), t.second(), t.msec());
}

// The backups of this module's naming in the folder, oldest first.
QStringList backupNames() {
    QStringList names;
    for (const QString& name : QDir(backupFolder()).entryList(QDir::Files, QDir::Name)) {
        if (isBackupName(name)) names.push_back(name);
    }
    return names;
}

// Now, unless the newest backup is as new: then just after it, so that names never repeat
// and always sort in the order the backups were made.
QString newBackupName(const QStringList& existing) {
    QDateTime when = QDateTime::currentDateTimeUtc();
    if (!existing.isEmpty()) {
        const QDateTime newest = stampOf(existing.back());
        if (when <= newest) when = newest.addMSecs(1);
    }
    return nameOf(when);
}

struct BackupRead {
    QByteArray bytes;
    int draws = 0;
    std::optional<QString> fault;
};

BackupRead readBackup(const QString& path) {
    BackupRead read;
    QFile file(path);
    errno = 0;
    if (!file.open(QIODevice::ReadOnly)) {
        const int saved = errno;
        read.fault = QStringLiteral("it could not be read: %1").arg(systemReason(file.errorString(), saved));
        return read;
    }
    if (file.size() > MaxBackupBytes) {
        read.fault = QStringLiteral("it is %1 bytes long, longer than any archive").arg(file.size());
        return read;
    }
    errno = 0;
    read.bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        const int saved = errno;
        read.fault = QStringLiteral("it could not be read: %1").arg(systemReason(file.errorString(), saved));
        return read;
    }
    const ArchiveReadResult archive =
        readArchive(std::string_view(read.bytes.constData(), static_cast<std::size_t>(read.bytes.size())));
    if (archive.fault) {
        read.fault = QStringLiteral("line %1: %2").arg(archive.fault->line).arg(QString::fromStdString(archive.fault->reason));
    } else {
        read.draws = static_cast<int>(archive.draws.size());
    }
    return read;
}

std::optional<QString> lockFault(const InstanceLock& lock) {
    if (!lock.held()) return QStringLiteral("the instance lock is not held");
    if (QFileInfo(lock.file->fileName()).absoluteFilePath() != QFileInfo(instanceLockPath()).absoluteFilePath()) {
        return QStringLiteral("the instance lock held is %1, not the data folder's").arg(lock.file->fileName());
    }
    return std::nullopt;
}

// Removes the oldest of `names` (the backups, oldest first) beyond KeptBackups; says
// which could not be removed.
std::optional<QString> pruneBackups(QStringList names) {
    QStringList faults;
    while (names.size() > KeptBackups) {
        QFile old(backupFolder() + u'/' + names.takeFirst());
        errno = 0;
        if (!old.remove()) {
            const int saved = errno;
            faults.push_back(QStringLiteral("%1 (%2)").arg(QFileInfo(old).fileName(), systemReason(old.errorString(), saved)));
        }
    }
    if (faults.isEmpty()) return std::nullopt;
    return QStringLiteral("the archive was written, but the old backups %1 could not be removed").arg(faults.join(", "));
}

ArchiveWrite putInPlace(std::string_view text, int draws, const InstanceLock& lock) {
    ArchiveWrite write;
    const auto refuse = [&write](const QString& why) {
        write.failure = why;
        return write;
    };
    if (const std::optional<QString> why = lockFault(lock)) return refuse(*why + "; the archive is unchanged.");
    if (const std::optional<QString> why = archiveWriteFault()) return refuse(*why + "; the archive is unchanged.");

    const QString archive = userArchivePath();
    // Listed once: under the lock nothing but this adds or removes a backup meanwhile.
    QStringList names = backupNames();
    if (QFileInfo::exists(archive)) {
        QFile current(archive);
        errno = 0;
        QByteArray bytes;
        // Read again, though a caller may have read it just before: that costs little
        // beside the writes, and the backup is then the file as it is, whatever may have
        // written it since.
        if (current.open(QIODevice::ReadOnly)) bytes = current.readAll();
        if (!current.isOpen() || current.error() != QFileDevice::NoError) {
            const int saved = errno;
            return refuse(QStringLiteral("the archive could not be read to keep it as a backup: %1; it is unchanged.")
                              .arg(systemReason(current.errorString(), saved)));
        }
        if (const std::optional<QString> why = folderFault(backupFolder())) {
            return refuse(QStringLiteral("the archive could not be kept as a backup: %1; it is unchanged.").arg(*why));
        }
        const QString name = newBackupName(names);
        // A copy of its own, never a second name of the archive's file: an editor that
        // writes the archive in place would change the backup with it.
        if (const std::optional<QString> why = copyFileAtomically(
                backupFolder() + u'/' + name, current.handle(),
                std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())))) {
            return refuse(
                QStringLiteral("the archive could not be kept as the backup %1: %2; it is unchanged.").arg(name, *why));
        }
        write.backup = name;
        names.push_back(name);  // sorts after the others: newBackupName sees to it
    } else if (const std::optional<QString> why = markSampleBeforeChange()) {
        return refuse(QStringLiteral("the shipped sample could not be marked for undo: %1; the archive is unchanged.").arg(*why));
    }
    if (const std::optional<QString> why = writeFileAtomically(archive, text)) {
        return refuse(write.backup.isEmpty()
                          ? QStringLiteral("the archive could not be written: %1; it is unchanged.").arg(*why)
                          : QStringLiteral("the backup %1 was made, but the archive could not be written: %2; the "
                                           "archive is unchanged.")
                                .arg(write.backup, *why));
    }
    write.draws = draws;
    write.warning = pruneBackups(std::move(names));
    return write;
}

}  // namespace

QString backupFolder() { return dataFolder() + QStringLiteral("/backups"); }
QString earlierBackupPath() { return dataFolder() + u'/' + EarlierBackupName; }

bool isBackupName(QStringView name) { return stampOf(name).isValid(); }

std::vector<BackupEntry> listBackups() {
    std::vector<BackupEntry> list;
    for (const QString& name : backupNames()) {
        BackupEntry entry;
        entry.name = name;
        entry.path = backupFolder() + u'/' + name;
        entry.time = stampOf(name).toLocalTime();
        list.push_back(std::move(entry));
    }
    const QFileInfo earlier(earlierBackupPath());
    if (earlier.isFile()) {
        BackupEntry entry;
        entry.name = EarlierBackupName;
        entry.path = earlier.filePath();
        entry.time = earlier.lastModified();
        entry.fromEarlierVersion = true;
        list.push_back(std::move(entry));
    }
    for (BackupEntry& entry : list) {
        BackupRead read = readBackup(entry.path);
        entry.draws = read.draws;
        entry.fault = std::move(read.fault);
    }
    std::stable_sort(list.begin(), list.end(), [](const BackupEntry& a, const BackupEntry& b) { return a.time < b.time; });
    return list;
}

ArchiveWrite replaceArchive(const std::vector<DrawRecord>& draws, const InstanceLock& lock) {
    return putInPlace(writeArchive(draws), static_cast<int>(draws.size()), lock);
}

ArchiveWrite replaceArchiveText(std::string_view text, int draws, const InstanceLock& lock) {
    return putInPlace(text, draws, lock);
}

ArchiveWrite restoreBackup(const QString& name, const InstanceLock& lock) {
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
    return putInPlace(std::string_view(read.bytes.constData(), static_cast<std::size_t>(read.bytes.size())),
                      read.draws, lock);
}

}  // namespace quorvane
