// SPDX-License-Identifier: GPL-2.0-or-later
// ArchiveBackups: the archives that imports and restores replaced, kept in the folder
// backups/ beside draws.csv, and the putting back of one of them.
//
// Every change made here first keeps the archive as it was, as
// draws-YYYYMMDD-HHMMSS-mmm.csv. The time is UTC, so that the names sort by time whatever
// the clock's zone does, and a new name always sorts after those before it, also within one
// millisecond. The newest KeptBackups are kept; older ones are removed only once the new
// archive is in place, so a change that fails never costs a backup.
//
// The single draws.csv.bak that earlier versions kept beside the archive is listed and can
// be restored under that name; it is left where it is and never written or removed.
//
// The data-entry screen's saves (saveArchive) make no backup and remove none. What
// changes files here takes the instance lock as proof that the caller holds it, and
// refuses without it.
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

QString backupFolder();        // backups/ in the data folder
QString earlierBackupPath();   // draws.csv.bak beside the archive, listed as "draws.csv.bak"

// Whether `name` is one this module gives a backup (draws-YYYYMMDD-HHMMSS-mmm.csv).
bool isBackupName(QStringView name);

struct BackupEntry {
    QString name;                    // as restoreBackup takes it
    QString path;
    QDateTime time;                  // when it was made; for draws.csv.bak, when it was last written
    bool fromEarlierVersion = false; // draws.csv.bak, in the data folder itself
    int draws = 0;                   // the last draw is draws - 1
    std::optional<QString> fault;    // why it is not a sound archive; draws is then 0
};

// Every backup, oldest first. Reads only: needs no lock.
std::vector<BackupEntry> listBackups();

struct ArchiveWrite {
    QString backup;                  // the backup made of the archive before; empty when there was none
    int draws = 0;                   // in the archive now, when written
    std::optional<QString> failure;  // what happened, whole, when the archive was not written
    std::optional<QString> warning;  // written, but an old backup could not be removed
};

// Keeps the archive as a backup, then writes `draws` in its place.
ArchiveWrite replaceArchive(const std::vector<DrawRecord>& draws, const InstanceLock& lock);

// The same with the new archive's text already written: `draws` draws in the archive's form.
ArchiveWrite replaceArchiveText(std::string_view text, int draws, const InstanceLock& lock);

// Puts the backup `name`, as listBackups names it, in the archive's place, once it is
// found a sound archive; the archive before is kept as a backup too.
ArchiveWrite restoreBackup(const QString& name, const InstanceLock& lock);

}  // namespace quorvane
