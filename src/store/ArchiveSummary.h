// SPDX-License-Identifier: GPL-2.0-or-later
// ArchiveSummary: which archive is shown, as the program's "About This Archive" tells it:
// the constructed sample or the user's own (and whether the user's starts as the sample
// does, which is what typing draws onto the sample makes), its file, its draws, first and
// last, its last change and the backups kept. Reads only.
#pragma once

#include <QString>
#include <vector>

#include "data/DrawRecord.h"

namespace quorvane {

struct ArchiveSummary {
    bool sample = true;             // the shipped sample is shown: there is no archive of the user's
    int sampleDraws = 0;            // the user's: how many of its first draws are the sample's
    bool startsAsSample = false;    // the user's: it holds the whole sample, then its own draws
    QString path;                   // the user's file, or where it will be
    int draws = 0;
    QString lastChange;             // local time of the last write, empty for the sample
    int backups = 0;
    QString backupFolder;

    // The whole, a line for each fact.
    QString text() const;
};

// Of the archive on disk now; `shown` is the archive the program shows (the same, read at
// start or after the last change).
ArchiveSummary summarizeArchive(const std::vector<DrawRecord>& shown);

}  // namespace quorvane
