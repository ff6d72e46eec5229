// SPDX-License-Identifier: GPL-2.0-or-later
#include "store/ArchiveImport.h"

#include <algorithm>

#include "data/ArchiveFormat.h"
#include "store/ArchiveStore.h"

namespace quorvane {

ImportPlan planImport(const FileHistory& history, bool replace) {
    ImportPlan plan;
    ArchiveLoad now = loadArchive(KeepFile::Yes);
    plan.archiveSource = now.source;
    plan.archiveIsSample = !now.fromUser;
    plan.archiveFault = now.fault;
    plan.archiveDraws = now.fault ? 0 : static_cast<int>(now.draws.DrawArchive.size());
    JoinOptions options;
    // Nothing can be joined to an archive that cannot be read, as to the constructed sample.
    options.archiveIsSample = plan.archiveIsSample || now.fault.has_value();
    options.replace = replace;
    plan.join = joinHistory(now.fault ? std::vector<DrawRecord>{} : now.draws.DrawArchive, history, options);
    const std::vector<DrawRecord>& before = now.draws.DrawArchive;
    const std::vector<DrawRecord>& after = plan.join.archive;
    plan.addsOnly = !plan.join.refused && now.fromUser && !now.fault && after.size() > before.size() &&
                    std::equal(before.begin(), before.end(), after.begin());
    plan.archiveFile = std::move(now.file);
    plan.writeFault = archivePlaceFault();
    if (plan.writeFault && !plan.join.refused) {
        plan.join.refused = true;
        plan.join.refusal = {"the archive cannot be written: " + plan.writeFault->toStdString() + "."};
        plan.join.archive.clear();
        plan.join.differences.clear();
        plan.join.moreDifferences = 0;
    }
    return plan;
}

ArchiveWrite applyImport(const ImportPlan& plan, const InstanceLock& lock) {
    if (plan.join.refused || plan.join.changesNothing()) {
        ArchiveWrite nothing;
        nothing.failure = QStringLiteral("there is nothing to write; the archive is unchanged.");
        return nothing;
    }
    const std::vector<DrawRecord>& draws = plan.join.archive;
    const ArchiveFileRead& file = plan.archiveFile;
    const std::string text =
        plan.addsOnly && file.asWritten
            ? writeArchiveAfter(std::string_view(file.bytes.constData(), static_cast<std::size_t>(file.bytes.size())),
                                draws, static_cast<std::size_t>(plan.archiveDraws))
            : writeArchive(draws);
    return replaceArchiveText(text, static_cast<int>(draws.size()), lock);
}

}  // namespace quorvane
