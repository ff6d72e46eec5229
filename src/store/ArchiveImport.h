// SPDX-License-Identifier: GPL-2.0-or-later
// ArchiveImport: a history read from a result file brought into the user's archive.
//
// Planning reads the archive as it is now (the user's, or the shipped sample while there is
// none) and joins the history to it by the rules of HistoryJoin; it writes nothing, so a
// dry run is a plan alone. Applying a plan keeps the archive as a backup and writes the
// joined archive in its place; it takes the instance lock as proof that the caller holds it
// (the tool takes it; the program, which holds it while it runs, passes its own). A plan
// that is to be applied is made under that same lock, so that the archive cannot change
// between the two.
//
// An archive that cannot be read now is replaced like the sample: the file must then hold
// the whole history, and the unreadable file is kept as a backup, not lost.
//
// The shipped sample with draws entered onto it (the first save onto the sample makes such
// an archive) is no history of the user's: a whole history replaces it as it replaces the
// sample, and the entered draws that come after the history's last draw can be kept.
//
// The plan keeps the archive file as it read it, so that applying a history that only adds
// draws to an archive in its written form does not write the whole archive anew: the new
// draws' lines go onto the end of the bytes read, which is the same text.
#pragma once

#include <QString>
#include <optional>

#include "import/HistoryJoin.h"
#include "store/ArchiveBackups.h"
#include "store/ArchiveStore.h"
#include "store/InstanceLock.h"

namespace quorvane {

struct ImportPlan {
    QString archiveSource;                 // the file read, or ":/draws.csv" for the shipped sample
    bool archiveIsSample = false;
    int archiveDraws = 0;                  // draws in the archive now
    std::optional<QString> archiveFault;   // why the archive now cannot be used
    JoinResult join;                       // what the history does to it, or why it is refused
    ArchiveFileRead archiveFile;           // the user's file as read; empty for the sample
    bool addsOnly = false;                 // the joined archive is the archive now and draws after it
    // Why nothing can be written in the archive's place (archiveWriteFault): the join is
    // then refused for it, so that no report promises a change that cannot be made.
    std::optional<QString> writeFault;
    // The user's archive is the shipped sample with draws entered onto it: how many. A
    // whole history then replaces the sample as it would replace the sample alone, and
    // the entered draws after the history's last draw are offered to be kept.
    int enteredOntoSample = 0;
    int enteredAfterFile = 0;              // of those, after the file's last draw
    bool keepsEntered = false;             // and they are kept, after the file's draws

    // The entered draws after the file's last draw can be kept: they follow it without a gap.
    bool canKeepEntered() const {
        return enteredAfterFile > 0 && !join.refused &&
               join.archive.size() >= static_cast<std::size_t>(archiveDraws - enteredOntoSample);
    }
};

// `keepEntered`: the draws entered onto the sample after the file's last draw stay.
ImportPlan planImport(const FileHistory& history, bool replace, bool keepEntered = false);

// Writes what the plan joined; refuses a refused plan or one that changes nothing.
ArchiveWrite applyImport(const ImportPlan& plan, const InstanceLock& lock);

}  // namespace quorvane
