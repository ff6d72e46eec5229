// SPDX-License-Identifier: GPL-2.0-or-later
// restore NAME: a backup, once found sound, put back in the archive's place; the archive
// it replaces is kept as a backup too.
#include <ostream>

#include "store/ArchiveBackups.h"
#include "store/ArchiveStore.h"
#include "store/ImportReport.h"
#include "store/InstanceLock.h"
#include "tool/ToolCommands.h"
#include "tool/ToolHelpers.h"

namespace quorvane {
namespace {

int runRestore(const Invocation& call, std::ostream& out, std::ostream& err) {
    const std::string& name = call.files[0];
    InstanceLock lock;
    if (const std::optional<std::string> why = lockForChange(lock, "restore")) return refuse(err, *why);
    const ArchiveWrite written = restoreBackup(fromArgument(name), lock);
    if (written.failure) return refuse(err, toStd(*written.failure));
    return reportWritten(written,
                         "Restored " + name + " (" + lastDrawText(written.draws) + ") as " + toStd(userArchivePath()) +
                             keptText(written) + ".\n",
                         out, err);
}

}  // namespace

const Subcommand& restoreCommand() {
    static const Subcommand command{
        "restore", "NAME",
        "Put the backup NAME, as backups lists it, back in the archive's place, once it\n"
        "is found a sound archive. The archive it replaces is kept as a backup too.",
        {}, {}, 1, 1, runRestore,
    };
    return command;
}

}  // namespace quorvane
