// SPDX-License-Identifier: GPL-2.0-or-later
// ArchiveUndo: the last change to the archive taken back, by the program (Ctrl+Z) and by
// quorvane-archive undo alike.
//
// Every change keeps the archive before it as a backup (ArchiveBackups), so undoing is
// putting the newest backup back, the archive it replaces kept as a backup in turn: a
// second undo undoes the first. A change made while there is no archive of the user's
// (the shipped sample is shown) has no file to keep; it leaves a mark in backups/undo/
// instead ("sample-YYYYMMDD-HHMMSS-mmm", UTC, stamped as the backups are), and
// undoing up to that mark removes the user's file, kept as a backup first, so that the
// sample shows again.
//
// Undo only plans from what is on disk and writes under the instance lock, as the other
// changes do. The draws.csv.bak of earlier versions is never what undo puts back.
#pragma once

#include <QDateTime>
#include <QString>
#include <optional>
#include <vector>

#include "data/DrawRecord.h"
#include "store/ArchiveBackups.h"
#include "store/InstanceLock.h"

namespace quorvane {

struct UndoPlan {
    enum class Kind { Nothing, Restore, BackToSample };
    Kind kind = Kind::Nothing;
    QString backup;                    // Restore: the backup put back; BackToSample: the mark
    QDateTime changedAt;               // when the change undone was made (local time)
    std::vector<DrawRecord> now;       // the archive now (empty when it cannot be read)
    std::vector<DrawRecord> after;     // the archive undo leaves
    std::optional<QString> fault;      // why the last change cannot be undone

    bool possible() const { return kind != Kind::Nothing && !fault; }
    // What undoing does, in a sentence or two for the question before it, or why it
    // cannot be done.
    QString text() const;
};

// What undoing the last change would do; reads only.
UndoPlan planUndo();

// Undoes what `plan` found, once the archive is still as it was planned (the caller
// planned under `lock`).
ArchiveWrite applyUndo(const UndoPlan& plan, const InstanceLock& lock);

// Leaves the sample's mark, when there is no archive of the user's yet: every change calls
// it under the lock before it writes a first archive. Why the mark could not be made, or
// nothing.
std::optional<QString> markSampleBeforeChange();

// Takes back the mark markSampleBeforeChange left, when the change it was made for failed
// and the sample is still what is shown.
void forgetSampleMark();

// What turns `before` into `after`, in words: "adds 10 draws: 663..672, 1997-02-21 to
// 1997-03-14", "removes ...", "changes 3 draws and ...", or "changes no draw"; Done says
// it of a change made ("added ...").
enum class Tense { ToCome, Done };
QString changeText(const std::vector<DrawRecord>& before, const std::vector<DrawRecord>& after,
                   Tense tense = Tense::ToCome);

}  // namespace quorvane
