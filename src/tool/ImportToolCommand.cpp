// SPDX-License-Identifier: GPL-2.0-or-later
// import FILE: the draws of a result file brought into the archive, every line checked
// first and the archive before kept as a backup. The program's own import (Ctrl+O, a
// dropped file) is shell/ImportCommand; both go through the same report and plan.
#include <ostream>

#include "import/HistoryReader.h"
#include "store/ArchiveBackups.h"
#include "store/ArchiveImport.h"
#include "store/ArchiveStore.h"
#include "store/ImportOptions.h"
#include "store/ImportReport.h"
#include "store/InstanceLock.h"
#include "tool/ToolCommands.h"
#include "tool/ToolHelpers.h"

namespace quorvane {
namespace {

// Brings a result file into the archive in three steps: runImport reads the options and bytes and
// takes the lock, reportImport checks the file and plans the join, and applyImport writes the
// plan. importBytes holds the last two and takes bytes, not a file, so it can serve draws from
// elsewhere too. It stops at the first step that refuses, before anything is written. The lock
// belongs to the caller and has to stay alive until importBytes returns.
int runImport(const Invocation& call, std::ostream& out, std::ostream& err) {
    HistoryReadOptions options;
    if (const std::optional<std::string> why = readImportOptions(call.flags, call.values, options, "import")) {
        return misuse(err, *why);
    }
    const std::string& name = call.files[0];
    std::string why;
    std::optional<QByteArray> bytes = readImportFile(name, why);
    if (!bytes) return refuse(err, why);
    const bool dryRun = call.has("--dry-run");
    // Without the lock a running program could save a draw over the import, or start and
    // read the archive in the middle of it; the plan is made under it, so that the archive
    // it joins is the one that is replaced.
    InstanceLock lock;
    // A dry run writes nothing, so it works while the program is running; its lock is passed on
    // without having been taken.
    if (!dryRun) {
        if (const std::optional<std::string> locked = lockForChange(lock, "import")) return refuse(err, *locked);
    }
    return importBytes(name, *std::move(bytes), options, call.has("--replace"), dryRun, lock, out, err,
                       call.has("--keep-entered"))
        .status;
}

}  // namespace

// The result carries the exit status and, when the import got through, two flags: the first is set
// once the archive holds the file's draws, the second only if it was written for that. Refusals
// and dry runs give the status alone.
ImportRun importBytes(const std::string& name, QByteArray bytes, const HistoryReadOptions& options, bool replace,
                      bool dryRun, const InstanceLock& lock, std::ostream& out, std::ostream& err, bool keepEntered) {
    const ImportReport report = reportImport(name, std::move(bytes), options, replace, keepEntered);
    // Printed before any refusal, so the user can see how the file was understood when its lines
    // are faulted.
    out << report.understood;
    if (report.readingRefused()) {
        // Asks for as many lines as there are faults, so none is left out.
        err << report.faultLines(report.faults.size());
        if (!report.readingRefusal.empty()) err << report.readingRefusal << "\n";
        return {refuse(err, report.notImported())};
    }

    // The plan may be read only now: a report whose reading was refused need not have one.
    const ImportPlan& plan = *report.plan;
    out << report.against;
    // The file itself was read, but its draws do not fit the archive, so the reasons differ from
    // the faults above.
    if (plan.join.refused) {
        err << report.refusalLines();
        if (report.suggestsReplace()) err << "To make the archive exactly the file's history, import it with --replace.\n";
        return {refuse(err, report.notImported())};
    }
    out << report.summary;
    // Comes before the test for no changes, so a dry run ends with its own message even when the
    // file brings nothing new.
    if (dryRun) {
        out << "Dry run: nothing was written.\n";
        return {ToolDone};
    }
    // Returning here leaves out applyImport, so importing the same file twice does not rewrite the
    // archive.
    if (plan.join.changesNothing()) {
        out << "The archive already holds these draws; nothing was written.\n";
        return {ToolDone, true, false};
    }
    // Carries out the plan made above, so the archive must not have changed since; the caller's
    // lock is there to ensure that.
    const ArchiveWrite written = applyImport(plan, lock);
    if (written.failure) return {refuse(err, toStd(*written.failure))};
    // A folder sync that failed still leaves the new archive in place: it is the current one.
    const int status = reportWritten(written, "Wrote " + toStd(userArchivePath()) + keptText(written) + ".\n", out, err);
    return {status, true, true};
}


// Adds the shared import flags to a command's own. The result holds views, not copies, so the
// characters behind them have to outlive it, as those of string literals do.
std::vector<std::string_view> withImportFlags(std::vector<std::string_view> own) {
    // begin() and end() come from separate calls, so importFlagOptions() has to return a reference
    // to one lasting list; with a copy per call the two would not belong together.
    own.insert(own.end(), importFlagOptions().begin(), importFlagOptions().end());
    return own;
}

// The flag list is put together once, on the first call. The two ones ask for exactly one
// argument, and "-" for standard input counts as it.
const Subcommand& importToolCommand() {
    static const Subcommand command{
        "import", "FILE [--dry-run] [--replace] [--keep-entered] [--newest-first|--oldest-first] [--columns LIST] [--date-order MDY|DMY|YMD] [--date-format FORMAT]",
        "Bring the draws of a result file (FILE \"-\": standard input) into the archive:\n"
        "the whole history or only the latest results. Draws the archive holds must be\n"
        "the same in the file; draws after its newest are added; the file must reach the\n"
        "archive without a gap. While you have no archive of your own the file replaces\n"
        "the shipped sample and must start with the first draw, of 1993-02-05. Every\n"
        "line is checked first; on any fault nothing changes. What was understood of the\n"
        "file (text, separator, header, columns, date reading and order) is shown first.\n"
        "The archive before a change is kept as a backup (see backups).\n"
        "--dry-run shows what the import would do, and writes nothing.\n"
        "--replace makes the archive exactly the file's history, which must start with\n"
        "  the first draw: the only way to change stored draws or remove any.\n"
        "--keep-entered: over the shipped sample with draws entered onto it, which a\n"
        "  whole history replaces as it replaces the sample, keeps the entered draws\n"
        "  that come after the file's last draw.\n"
        "--newest-first, --oldest-first: the order of a file without dates, which must\n"
        "  start with the first draw; dates tell the order themselves.\n"
        "--columns DATE,N1,N2,N3,N4,N5 (or DATE,NUMBERS for five numbers in one field;\n"
        "  N1,...,N5 or NUMBERS without dates): the fields to read, by header name or by\n"
        "  number from 1 as the separator splits the first draw line, where the file\n"
        "  does not tell them apart. A date split over several fields (Feb 5, 1993\n"
        "  between blanks) is given by its first field.\n"
        "--date-order MDY|DMY|YMD: how to read dates such as 2/5/1997, where the file\n"
        "  does not tell whether the month or the day comes first.\n"
        "--date-format FORMAT: how the dates are written where no form the import knows\n"
        "  fits (a file with a column of dates is never read without them): %Y (four\n"
        "  digits), %y (two), %m, %d, %B or %b (a month's name), %A or %a (a weekday's;\n"
        "  names in English, German, French, Spanish, Italian, Dutch or Portuguese),\n"
        "  %H %M %S (a time, ignored), %%; a blank stands for any blanks. Examples:\n"
        "  --date-format \"%Y %b %d\", --date-format \"%d/%m/%y\".",
        withImportFlags({"--dry-run", "--replace", "--keep-entered"}), importValuedOptions(), 1, 1,
        runImport,
    };
    return command;
}

}  // namespace quorvane
