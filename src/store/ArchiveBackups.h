// SPDX-License-Identifier: GPL-2.0-or-later
// ArchiveBackups: the archives that changes replaced, kept in the folder backups/ beside
// draws.csv, and the putting back of one of them.
//
// Every change made here first keeps the archive as it was, as
// draws-YYYYMMDD-HHMMSS-mmm-KIND.csv, KIND saying what replaced it (BackupKind); a name
// without a kind, as all were before kinds were named, is an import's. The time is UTC, so
// that the names sort by time whatever the clock's zone does, and a new name sorts after
// those before it, also within one millisecond. A backup is made by an exclusive create:
// it never replaces a file, whatever the clock or the names already there say.
//
// Pruning keeps, once the new archive is in place, the newest KeptBackups distinct archives
// among the backups of imports, updates, restores and undos, and the newest
// KeptEntryBackups among those of entry saves. Backups with the same bytes count once: a
// copy of a kept archive stays while its group holds no more than twice its number, and is
// the first to go beyond that, as it holds nothing a newer one does not. The newest
// backup of all, the one undo puts back, is never removed. A change that fails removes the
// backup it made: the archive is unchanged, so that backup holds nothing it does not, and
// failures never push out backups that hold other archives.
//
// The single draws.csv.bak that earlier versions kept beside the archive is listed and can
// be restored under that name; it is left where it is and never written or removed.
//
// What changes files here takes the instance lock as proof that the caller holds it, and
// refuses without it. A backups/ that is a symbolic link is refused: pruning would remove
// files wherever it leads.
#pragma once

#include <QDateTime>
#include <QString>
#include <optional>
#include <string_view>
#include <vector>

#include "data/DrawRecord.h"
#include "store/InstanceLock.h"

namespace quorvane {

inline constexpr int KeptBackups = 10;
inline constexpr int KeptEntryBackups = 20;

// What replaced the archive a backup keeps.
enum class BackupKind { Import, Update, Restore, Undo, Entry };
// "import", "update", "restore", "undo", "entry": as names and the list of backups say it.
const char* backupKindName(BackupKind kind);

QString backupFolder();        // backups/ in the data folder
QString earlierBackupPath();   // draws.csv.bak beside the archive, listed as "draws.csv.bak"

// Why backups cannot be kept in backupFolder() (it is a symbolic link, or cannot be made);
// nothing when they can.
std::optional<QString> backupFolderFault();

// Whether `name` is one this module gives a backup (draws-YYYYMMDD-HHMMSS-mmm.csv, or with
// -KIND before .csv).
bool isBackupName(QStringView name);

struct BackupEntry {
    QString name;                    // as restoreBackup takes it
    QString path;
    QDateTime time;                  // when it was made; for draws.csv.bak, when it was last written
    BackupKind kind = BackupKind::Import;
    bool fromEarlierVersion = false; // draws.csv.bak, in the data folder itself
    int draws = 0;                   // the last draw is draws - 1
    std::optional<QString> fault;    // why it is not a sound archive; draws is then 0
};

// Every backup, oldest first. Reads only: needs no lock.
std::vector<BackupEntry> listBackups();

// The newest backup in backups/ (by the time in its name), the one undo puts back; nothing
// when there is none. Its `fault` says whether it is sound.
std::optional<BackupEntry> newestBackup();

struct ArchiveWrite {
    QString backup;                  // the backup made of the archive before; empty when there was none
    int draws = 0;                   // in the archive now, when written
    std::optional<QString> failure;  // what happened, whole, when the archive was not written
    // Refused because the archive on disk is not the one this process read
    // (archiveChangedOnDisk); failure says why.
    bool changedOnDisk = false;
    std::optional<QString> warning;  // written, but an old backup could not be removed
    // Written and the current archive, but its folder's sync failed:
    // "written, but not confirmed on disk: REASON".
    std::optional<QString> unconfirmed;
};

// Keeps the archive as a backup of `kind`, then writes `draws` in its place.
ArchiveWrite replaceArchive(const std::vector<DrawRecord>& draws, const InstanceLock& lock,
                            BackupKind kind = BackupKind::Import);

// The same with the new archive's text already written: `draws` draws in the archive's form.
ArchiveWrite replaceArchiveText(std::string_view text, int draws, const InstanceLock& lock,
                                BackupKind kind = BackupKind::Import);

// The data-entry screen's save: refused, with changedOnDisk, when the archive on disk is
// not the one the program read or last wrote; otherwise as replaceArchive with an entry
// save's backup.
ArchiveWrite saveEntry(const std::vector<DrawRecord>& draws, const InstanceLock& lock);

// Puts the backup `name`, as listBackups names it, in the archive's place, once it is
// found a sound archive; the archive before is kept as a backup of `kind` (Restore, or
// Undo when undo puts back newestBackup()).
ArchiveWrite restoreBackup(const QString& name, const InstanceLock& lock, BackupKind kind = BackupKind::Restore);

struct BackupMade {
    QString name;                    // empty when there was no archive to keep
    std::optional<QString> failure;
};

// Keeps the archive as it is now as a backup of `kind`, durably, and changes nothing else.
BackupMade makeBackup(BackupKind kind, const InstanceLock& lock);

}  // namespace quorvane
