// SPDX-License-Identifier: GPL-2.0-or-later
#include "store/ArchiveImport.h"

#include <algorithm>

#include "data/ArchiveFormat.h"
#include "store/ArchiveStore.h"

namespace quorvane {

namespace {

// How many draws follow the whole shipped sample at the start of `draws`; 0 when they do
// not start with it.
int drawsAfterSample(const std::vector<DrawRecord>& draws) {
    const ArchiveLoad sample = loadArchiveFile(QStringLiteral(":/draws.csv"));
    const std::vector<DrawRecord>& ours = sample.draws.DrawArchive;
    if (ours.empty() || draws.size() <= ours.size() || !std::equal(ours.begin(), ours.end(), draws.begin())) return 0;
    return static_cast<int>(draws.size() - ours.size());
}

}  // namespace

ImportPlan planImport(const FileHistory& history, bool replace, bool keepEntered) {
    ImportPlan plan;
    ArchiveLoad now = loadArchive(KeepFile::Yes);
    plan.archiveSource = now.source;
    plan.archiveIsSample = !now.fromUser;
    plan.archiveFault = now.fault;
    plan.archiveDraws = now.fault ? 0 : static_cast<int>(now.draws.DrawArchive.size());
    if (now.fromUser && !now.fault) plan.enteredOntoSample = drawsAfterSample(now.draws.DrawArchive);
    JoinOptions options;
    // Nothing can be joined to an archive that cannot be read, as to the constructed sample;
    // a whole history replaces the sample with draws entered onto it as it would the sample.
    const bool wholeOverEntered = plan.enteredOntoSample > 0 && history.firstDraw == 0;
    options.archiveIsSample = plan.archiveIsSample || now.fault.has_value() || wholeOverEntered;
    options.replace = replace;
    plan.join = joinHistory(now.fault ? std::vector<DrawRecord>{} : now.draws.DrawArchive, history, options);
    if (wholeOverEntered && !plan.join.refused) {
        const std::vector<DrawRecord>& archive = now.draws.DrawArchive;
        const std::size_t fileEnd = plan.join.archive.size();
        const std::size_t sampleEnd = archive.size() - static_cast<std::size_t>(plan.enteredOntoSample);
        const std::size_t from = std::max(fileEnd, sampleEnd);
        plan.enteredAfterFile = archive.size() > from ? static_cast<int>(archive.size() - from) : 0;
        if (keepEntered && plan.enteredAfterFile > 0) {
            // The draws between the file's end and the first entered one are the sample's:
            // not kept, and the entered draws must follow the file without a gap.
            if (from == fileEnd) {
                plan.join.archive.insert(plan.join.archive.end(), archive.begin() + static_cast<std::ptrdiff_t>(from),
                                         archive.end());
                plan.keepsEntered = true;
            }
        }
    }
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
