/*
 * Works out what an import would do to the archive and, as a separate step, writes it. planImport
 * reads the archive from the disk and joins the new history to it in memory; applyImport then
 * writes the joined draws of that plan as the whole archive, under the lock.
 */
#include "shell/ArchiveImport.h"

#include "shell/ArchiveStore.h"

namespace quorvane {

ImportPlan planImport(const FileHistory& history, bool replace) {
    ImportPlan plan;
    const ArchiveLoad now = loadArchive();
    plan.archiveSource = now.source;
    plan.archiveIsSample = !now.fromUser;
    plan.archiveFault = now.fault;
    plan.archiveDraws = now.fault ? 0 : static_cast<int>(now.draws.DrawArchive.size());
    JoinOptions options;
    // Nothing can be joined to an archive that cannot be read, as to the constructed sample.
    options.archiveIsSample = plan.archiveIsSample || now.fault.has_value();
    options.replace = replace;
    plan.join = joinHistory(now.fault ? std::vector<DrawRecord>{} : now.draws.DrawArchive, history, options);
    return plan;
}

ArchiveWrite applyImport(const ImportPlan& plan, const InstanceLock& lock) {
    // Answered as a failure, so a caller cannot report a change where none was written.
    if (plan.join.refused || plan.join.changesNothing()) {
        ArchiveWrite nothing;
        nothing.failure = QStringLiteral("there is nothing to write; the archive is unchanged.");
        return nothing;
    }
    return replaceArchive(plan.join.archive, lock);
}

}  // namespace quorvane
