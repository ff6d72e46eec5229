// SPDX-License-Identifier: GPL-2.0-or-later
// undo: the last change to the archive taken back, as Undo Last Change does in Quorvane;
// the archive it replaces is kept as a backup, so a second undo undoes the first.
#include <ostream>

#include "store/ArchiveStore.h"
#include "store/ArchiveUndo.h"
#include "store/ImportReport.h"
#include "store/InstanceLock.h"
#include "tool/ToolCommands.h"
#include "tool/ToolHelpers.h"

namespace quorvane {
namespace {

int runUndo(const Invocation& call, std::ostream& out, std::ostream& err) {
    if (call.has("--dry-run")) {
        const UndoPlan plan = planUndo();
        if (plan.kind == UndoPlan::Kind::Nothing) {
            out << "There is no change to undo.\n";
            return ToolDone;
        }
        if (plan.fault) return refuse(err, toStd(*plan.fault));
        out << toStd(plan.text()) << "\n";
        return ToolDone;
    }
    InstanceLock lock;
    if (const std::optional<std::string> why = lockForChange(lock, "undo")) return refuse(err, *why);
    // Planned under the lock, so nothing changes the archive between the two.
    const UndoPlan plan = planUndo();
    if (plan.kind == UndoPlan::Kind::Nothing) {
        out << "There is no change to undo.\n";
        return ToolDone;
    }
    if (plan.fault) return refuse(err, toStd(*plan.fault));
    const ArchiveWrite written = applyUndo(plan, lock);
    if (written.failure) return refuse(err, toStd(*written.failure));
    const std::string done =
        plan.kind == UndoPlan::Kind::BackToSample
            ? "Undone: " + toStd(userArchivePath()) + " is removed and the shipped sample is shown (" +
                  lastDrawText(written.draws) + ")" + keptText(written) + ".\n"
            : "Undone: put back " + toStd(plan.backup) + " (" + lastDrawText(written.draws) + ") as " +
                  toStd(userArchivePath()) + keptText(written) + ".\n";
    // A folder sync that failed leaves the archive put back, but not known to be on the disk.
    return reportWritten(written, done, out, err);
}

}  // namespace

const Subcommand& undoCommand() {
    static const Subcommand command{
        "undo", "[--dry-run]",
        "Take back the last change to the archive (an import, a restore, an undo, a draw\n"
        "saved in Quorvane): the archive before it is put back and the archive now is kept\n"
        "as a backup, so a second undo undoes the first. Undoing the first change onto the\n"
        "shipped sample removes the archive and the sample is shown again.\n"
        "--dry-run says what undo would do and changes nothing.",
        {"--dry-run"}, {}, 0, 0, runUndo,
    };
    return command;
}

}  // namespace quorvane
