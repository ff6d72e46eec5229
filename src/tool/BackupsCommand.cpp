// SPDX-License-Identifier: GPL-2.0-or-later
// backups: the archives that imports and restores replaced, oldest first.
#include <ostream>

#include "store/ArchiveBackups.h"
#include "store/ImportReport.h"
#include "tool/ToolCommands.h"
#include "tool/ToolHelpers.h"

namespace quorvane {
namespace {

// Prints one line per backup, in the order listBackups() gives them, and offers the command's
// table row through backupsCommand(). A fault of the folder itself is asked for first and refuses
// the command, so that it is not mistaken for an empty list. Having no backups is a normal result
// and ends with ToolDone.
int runBackups(const Invocation&, std::ostream& out, std::ostream& err) {
    if (const std::optional<QString> why = backupFolderFault()) return refuse(err, toStd(*why) + ".");
    const std::vector<BackupEntry> backups = listBackups();
    if (backups.empty()) {
        out << "No backups in " << toStd(backupFolder())
            << " yet: an import, a restore or a saved entry keeps the archive it replaces there.\n";
        return ToolDone;
    }
    out << "Backups in " << toStd(backupFolder()) << ", oldest first:\n";
    for (const BackupEntry& b : backups) {
        out << "  " << toStd(b.name) << "  " << toStd(b.time.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))) << "  "
            << backupKindName(b.kind) << "  " << (b.fault ? "not a sound archive: " + toStd(*b.fault) : lastDrawText(b.draws));
        if (b.fromEarlierVersion) out << "  (kept beside the archive by an earlier version)";
        out << "\n";
    }
    return ToolDone;
}

}  // namespace

// The empty lists and the zeros say that the command takes no options and no arguments.
const Subcommand& backupsCommand() {
    static const Subcommand command{
        "backups", "",
        "List the backups, oldest first: name, time, kind, draws and the last draw.\n"
        "Every import, update, restore, undo and entry save first keeps the archive it\n"
        "replaces in backups/ beside it, named by the time (UTC) it was made and, but\n"
        "for imports, its kind. The newest ten distinct archives of imports, updates,\n"
        "restores and undos are kept, and the newest twenty of entry saves. The\n"
        "draws.csv.bak of earlier versions is listed too.",
        {}, {}, 0, 0, runBackups,
    };
    return command;
}

}  // namespace quorvane
