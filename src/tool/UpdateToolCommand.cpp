// SPDX-License-Identifier: GPL-2.0-or-later
// update [URL]: the source (or URL, once) downloaded into memory and imported as import
// imports a file. What the server said of the file is kept for a conditional request next
// time only when the archive is left holding the whole download.
#include <unistd.h>

#include <cstdio>
#include <iostream>

#include "fetch/Download.h"
#include "fetch/SourceAddress.h"
#include "store/ArchiveStore.h"
#include "store/ImportOptions.h"
#include "store/ImportReport.h"
#include "store/InstanceLock.h"
#include "store/UpdateSource.h"
#include "tool/ToolCommands.h"
#include "tool/ToolHelpers.h"

namespace quorvane {
namespace {

void sayUpToDate(std::ostream& out) {
    const ArchiveLoad archive = loadArchive();
    out << "Up to date: " << lastDrawText(archive.fault ? 0 : archive.draws.DrawCount) << ".\n";
}

int runUpdate(const Invocation& call, std::ostream& out, std::ostream& err) {
    const std::optional<UpdateSource> stored = storedSource();
    const bool once = !call.files.empty();
    if (!once && !stored) {
        return refuse(err, "no source is set; set one with: " + std::string(ToolName) + " source URL");
    }
    // Options given now stand for the whole reading; the source's are for when none are.
    QStringList words = importOptionWords(call);
    const bool ownOptions = once || !words.isEmpty();
    if (!ownOptions) words = stored->options;
    HistoryReadOptions options;
    if (const std::optional<std::string> why = readImportOptionWords(words, options, "update")) {
        return ownOptions ? misuse(err, *why) : refuse(err, "the source's options: " + *why);
    }
    QString why;
    const std::optional<SourceAddress> address =
        readSourceAddress(once ? fromArgument(call.files[0]) : stored->address, why);
    if (!address) return once ? misuse(err, toStd(why)) : refuse(err, "the source: " + toStd(why));
    const std::string name = toStd(address->text());
    const bool replace = call.has("--replace");
    const bool dryRun = call.has("--dry-run");

    // Taken before the download: a running program is told before any waiting, and the
    // archive that the conditional request is checked against stays as it is until the
    // import has been written.
    InstanceLock lock;
    if (!dryRun) {
        if (const std::optional<std::string> locked = lockForChange(lock, "update")) return refuse(err, *locked);
    }

    if (address->isLocal()) {
        std::string unreadable;
        std::optional<QByteArray> bytes = readImportFile(toStd(address->localPath), unreadable);
        if (!bytes) return refuse(err, unreadable);
        const ImportRun run = importBytes(name, *std::move(bytes), options, replace, dryRun, lock, out, err);
        if (run.holdsAll && !run.wrote) sayUpToDate(out);
        return run.status;
    }

    const std::optional<SourceValidators> kept = validatorsFor(address->text());
    const Validators validators = kept ? Validators{kept->etag, kept->lastModified} : Validators{};
    // Progress is for a person watching; a log, a pipe or a caller's own stream gets only
    // the outcome.
    const bool terminal = &err == &std::cerr && isatty(fileno(stderr)) == 1;
    const DownloadResult result = downloadNow(address->url, validators, [&](qint64 received, qint64 total) {
        if (terminal) err << "\rDownloading " << toStd(address->url.host()) << ": " << toStd(progressText(received, total))
                          << "   " << std::flush;
    });
    if (terminal) err << "\n";

    switch (result.outcome) {
    case DownloadResult::Outcome::NotModified:
        out << name << " is unchanged since the last update.\n";
        sayUpToDate(out);
        return ToolDone;
    case DownloadResult::Outcome::Downloaded:
        break;
    default:
        return refuse(err, "could not download " + name + ": " + toStd(result.failure) + ". The archive is unchanged.");
    }
    const ImportRun run = importBytes(name, result.bytes, options, replace, dryRun, lock, out, err);
    if (run.holdsAll && !run.wrote) sayUpToDate(out);
    if (!dryRun) {
        const bool theSource = stored && stored->address == address->text();
        if (run.holdsAll && theSource) {
            rememberValidators(address->text(), {result.validators.etag, result.validators.lastModified});
        } else if (!run.holdsAll) {
            forgetValidators();
        }
    }
    return run.status;
}

}  // namespace

const Subcommand& updateCommand() {
    static const Subcommand command{
        "update", "[URL] [--dry-run] [--replace] [--newest-first|--oldest-first] [--columns LIST] [--date-order MDY|DMY|YMD] [--date-format FORMAT]",
        "Download the source (see source), or URL once, and import it as import does:\n"
        "new draws are added, a file that changes stored draws is refused unless\n"
        "--replace, the archive before is kept as a backup. The import's options given\n"
        "here are used instead of the source's. A source the server says is unchanged\n"
        "since an update that imported it is not downloaded again. On a terminal the\n"
        "download shows its progress. A failed download changes nothing.\n"
        "--dry-run shows what the update would do, and writes nothing.",
        withImportFlags({"--dry-run", "--replace"}), importValuedOptions(), 0, 1,
        runUpdate,
    };
    return command;
}

}  // namespace quorvane
