// SPDX-License-Identifier: GPL-2.0-or-later
#include "store/ImportReport.h"

#include <QFile>
#include <algorithm>
#include <cstdio>
#include <string_view>

#include "data/DrawCalendar.h"
#include "import/kinds/ResultFile.h"
#include "store/DurableFile.h"

namespace quorvane {
namespace {

// Turns a result file into an import report, and into an offer the user can act on. The bytes are
// read as a history, the history is planned against the archive, and each stage fills its own part
// of the report, so one refused early leaves the later parts empty. text() joins the parts.
// offerImport first plans a plain import and, where that one is refused over differing stored
// draws, plans a replacement as well and offers it if it holds.
std::string toStd(const QString& s) { return s.toStdString(); }

// The lines of a text, each indented by two blanks.
std::string indented(std::string_view lines) {
    // Both min() calls cover a last line without a newline: find() then gives npos, which is cut
    // to the length, and the prefix removed stays within the view. "a\nb" and "a\nb\n" both give "
    // a\n  b\n", and an empty text gives nothing.
    std::string out;
    while (!lines.empty()) {
        const std::size_t end = std::min(lines.find('\n'), lines.size());
        out += "  ";
        out += lines.substr(0, end);
        out += '\n';
        lines.remove_prefix(std::min(end + 1, lines.size()));
    }
    return out;
}

std::string drawsCount(int n) { return std::to_string(n) + (n == 1 ? " draw" : " draws"); }

// What becomes of the draws entered onto the sample, when a whole history replaces it: a
// line, or nothing.
std::string enteredText(const ImportPlan& plan) {
    // With 670 draws in the archive, 10 of them entered and 3 after the file's end, first is 667
    // and the range reads "667..669"; for a single draw the number stands alone.
    if (plan.enteredOntoSample == 0 || plan.join.refused || !plan.join.replacesSample) return {};
    const int after = plan.enteredAfterFile;
    const int first = plan.archiveDraws - after;
    const std::string which = after == 1 ? std::to_string(first) : std::to_string(first) + ".." + std::to_string(plan.archiveDraws - 1);
    if (after == 0) {
        return "  the " + drawsCount(plan.enteredOntoSample) + " entered onto the sample " +
               (plan.enteredOntoSample == 1 ? "is" : "are") + " replaced by the file's\n";
    }
    const std::string are = after == 1 ? "is" : "are";
    if (plan.keepsEntered) return "  keeps the " + drawsCount(after) + " entered after the file's last draw: " + which + "\n";
    // The archive less the entered draws is the sample's own length, 660 of 670 in the example
    // above. A file of 650 draws would leave a gap before the entered ones, so --keep-entered is
    // not suggested here.
    if (plan.join.archive.size() < static_cast<std::size_t>(plan.archiveDraws - plan.enteredOntoSample)) {
        return "  the " + drawsCount(after) + " entered onto the sample (" + which +
               ") " + are + " not kept: the file ends before the sample does\n";
    }
    return "  the " + drawsCount(after) + " entered onto the sample after the file's last draw (" + which +
           ") " + are + " not kept; --keep-entered keeps them\n";
}

std::string againstText(const ImportPlan& plan) {
    // The order matters: an archive that cannot be used is told before its source or draw count is
    // mentioned, and the promise of a backup is made only when no write fault stands against it.
    if (plan.archiveFault && plan.writeFault) return "The archive now cannot be used (" + toStd(*plan.archiveFault) + ").\n";
    if (plan.archiveFault) {
        return "The archive now cannot be used (" + toStd(*plan.archiveFault) +
               "); a whole history replaces it, and it is kept as a backup.\n";
    }
    if (plan.archiveIsSample) {
        return "Against the sample archive shipped with Quorvane (" + std::to_string(plan.archiveDraws) + " draws):\n";
    }
    if (plan.enteredOntoSample > 0) {
        return "Against " + toStd(plan.archiveSource) + " (" + std::to_string(plan.archiveDraws) +
               " draws: the sample shipped with Quorvane and " + drawsCount(plan.enteredOntoSample) +
               " entered onto it):\n";
    }
    return "Against " + toStd(plan.archiveSource) + " (" + lastDrawText(plan.archiveDraws) + "):\n";
}

// "the file would remove 3 stored draws: 400..402, 1996-01-03 to 1996-01-08"
std::string removalLine(int kept, int stored) {
    // Draws are numbered from zero, so `kept` is both the count that stays and the number of the
    // first draw removed. The caller asks only when something is removed; kept equal to stored
    // would give a range running backwards.
    const int removed = stored - kept;
    std::string line = "the file would remove " + std::to_string(removed) +
                       (removed == 1 ? " stored draw: " : " stored draws: ") + std::to_string(kept);
    if (removed == 1) return line + ", " + isoDate(kept);
    return line + ".." + std::to_string(stored - 1) + ", " + isoDate(kept) + " to " + isoDate(stored - 1);
}

}  // namespace

std::optional<QByteArray> readImportFile(const std::string& name, std::string& why) {
    if (name != "-") {
        FileRead read = readRegularFile(QFile::decodeName(QByteArray::fromStdString(name)), MaxImportBytes);
        // The size is looked at only after a fault, to tell a file over the cap from one that
        // failed for another reason. The shift by 20 turns bytes into MB for the message.
        if (read.fault && read.status.st_size > MaxImportBytes) {
            why = name + " is larger than " + std::to_string(MaxImportBytes >> 20) +
                  " MB; a history of every draw is far smaller, so it was not read";
            return std::nullopt;
        }
        if (read.fault) {
            why = "cannot read " + name + ": " + toStd(*read.fault);
            return std::nullopt;
        }
        return std::move(read.bytes);
    }
    // Standard input is what the user piped in: read as it comes, to the same cap.
    QFile file;
    if (!file.open(stdin, QIODevice::ReadOnly)) {
        why = "cannot read " + name + ": " + toStd(file.errorString());
        return std::nullopt;
    }
    QByteArray bytes;
    for (;;) {
        // Asks for at most 1 MiB, and never for more than one byte past the cap. That extra byte
        // tells an input of exactly the cap, where the next read comes back empty, from a longer
        // one, which is refused below.
        const QByteArray chunk = file.read(std::min<qint64>(1 << 20, MaxImportBytes + 1 - bytes.size()));
        if (file.error() != QFileDevice::NoError) {
            why = "cannot read " + name + ": " + toStd(file.errorString());
            return std::nullopt;
        }
        // An empty chunk means the end of input only because the error was checked first; the
        // other way round, a failed read would pass for a complete, shorter file.
        if (chunk.isEmpty()) return bytes;
        bytes += chunk;
        if (bytes.size() > MaxImportBytes) {
            why = name + " is larger than " + std::to_string(MaxImportBytes >> 20) +
                  " MB; a history of every draw is far smaller, so it was not read";
            return std::nullopt;
        }
    }
}

std::string lastDrawText(int draws) {
    // Also keeps isoDate from being asked for draw -1.
    if (draws <= 0) return "no draws";
    return std::to_string(draws) + " draws, the last draw " + std::to_string(draws - 1) + " on " +
           isoDate(draws - 1);
}

std::string ImportReport::faultLines(std::size_t shown) const {
    std::string out;
    const std::size_t listed = std::min(shown, faults.size());
    for (std::size_t i = 0; i < listed; ++i) {
        out += "line " + std::to_string(faults[i].line) + ": " + faults[i].reason + "\n";
    }
    // The rest counts the faults kept but not shown and those the reader only counted: with 50
    // kept, 20 shown and moreFaults at 7, it is 30 + 7 = 37.
    const long long rest = static_cast<long long>(faults.size() - listed) + moreFaults;
    if (rest > 0) out += "and " + std::to_string(rest) + " more faults\n";
    return out;
}

std::string ImportReport::refusalLines() const {
    std::string out;
    if (plan) {
        for (const std::string& line : plan->join.refusal) out += line + "\n";
    }
    return out;
}

std::string ImportReport::notImported() const { return name + " was not imported; the archive is unchanged."; }

std::string ImportReport::text(std::size_t shown) const {
    std::string out = understood;
    // Must come first: a refused reading has no plan, and the lines below dereference it.
    if (readingRefused()) {
        out += faultLines(shown);
        if (!readingRefusal.empty()) out += readingRefusal + "\n";
        return out + notImported() + "\n";
    }
    out += against;
    if (plan->join.refused) return out + refusalLines() + notImported() + "\n";
    return out + summary;
}

ImportReport reportImport(const std::string& name, QByteArray bytes, HistoryReadOptions options, bool replace,
                          bool keepEntered) {
    ImportReport report;
    report.name = name;
    report.replace = replace;
    // Only asked when the dates read both ways: the reading that joins the archive wins.
    options.joinsArchive = [replace](const FileHistory& history) { return !planImport(history, replace).join.refused; };
    std::string text = bytes.toStdString();
    // Drops this function's hold on the bytes before the reading starts; the memory is freed here
    // only if the caller keeps no copy of its own.
    bytes = QByteArray();
    HistoryReading read = readResultFile(std::move(text), options);
    // Filled before the refusal is checked, so that a refused report still tells what was
    // understood of the file.
    report.understood = name + ":\n" + indented(describeReading(read.understood));
    report.understanding = read.understood;
    if (read.refused()) {
        report.faults = std::move(read.faults);
        report.moreFaults = read.moreFaults;
        report.readingRefusal = std::move(read.refusal);
        return report;
    }
    report.plan = planImport(read.history, replace, keepEntered);
    report.against = againstText(*report.plan);
    // The summary stays empty for a refused plan, whose reasons come from refusalLines() instead.
    if (!report.plan->join.refused) report.summary = "  " + report.plan->join.summary + "\n" + enteredText(*report.plan);
    return report;
}

ImportOffer offerImport(const std::string& name, const QByteArray& bytes, const HistoryReadOptions& options,
                        bool keepEntered) {
    ImportOffer offer;
    offer.options = options;
    // QByteArray shares its bytes: the copy kept for reading again costs nothing.
    offer.again = [name, bytes, keepEntered](const HistoryReadOptions& other) {
        return offerImport(name, bytes, other, keepEntered);
    };
    offer.firstLines = firstLinesAsRead(bytes.toStdString(), FirstLinesShown);
    offer.report = reportImport(name, bytes, options, false, keepEntered);
    // The plain import stands as the offer if it succeeds, or if it is refused for anything but
    // differences from stored draws.
    if (!offer.report.suggestsReplace()) return offer;
    ImportReport whole = reportImport(name, bytes, options, true);
    // A file that cannot replace the archive either (one that does not start with the
    // first draw) is refused for its differences, as the tool refuses it.
    if (whole.refused()) return offer;
    const ImportPlan& plan = *whole.plan;
    // Taken from the first report, which alone lists the differences; it is overwritten below.
    // `plan` points into `whole`, so it too must be used before the move.
    offer.losses = offer.report.plan->join.refusal;
    if (plan.join.removed > 0) {
        offer.losses.push_back(removalLine(static_cast<int>(plan.join.archive.size()), plan.archiveDraws));
    }
    offer.report = std::move(whole);
    offer.replacesStored = true;
    return offer;
}

}  // namespace quorvane
