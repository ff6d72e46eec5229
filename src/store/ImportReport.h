// SPDX-License-Identifier: GPL-2.0-or-later
// ImportReport: what an import makes of a result file, in the words quorvane-archive
// prints: what was understood of the file, the faults of its lines, the archive it is
// joined to and what joining does, or why it is refused. The tool prints the parts on its
// two streams; the program's import dialog shows the same parts as one text, so that both
// always say the same.
//
// Making a report reads the history and plans the import (ArchiveImport); it writes
// nothing. A plan that is to be applied must be made under the instance lock, so the
// caller holds it before asking for the report.
#pragma once

#include <QByteArray>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "import/HistoryReader.h"
#include "import/kinds/KindReaders.h"
#include "store/ArchiveImport.h"

namespace quorvane {

// Larger input is refused unread: a history of every draw the calendar holds is under
// 2 MB in any of the accepted forms. A workbook may unpack to no more either.
inline constexpr long long MaxImportBytes = MaxResultBytes;

// The dialog lists no more faults than this; the tool lists all the reader keeps.
inline constexpr std::size_t ShownFaults = 20;

// The whole of a file, or of standard input ("-"), named as the user named it (in the
// file system's encoding), unless it is larger than MaxImportBytes: a pipe or a device has
// no size to ask beforehand, so reading stops there. Nothing, with `why` said, when it
// cannot be read.
std::optional<QByteArray> readImportFile(const std::string& name, std::string& why);

struct ImportReport {
    std::string name;  // the file, as the user named it

    // "NAME:" and what was understood of it, one line each, indented by two blanks.
    std::string understood;
    HistoryUnderstanding understanding;  // the same, as the reader gives it
    // The reading's faults, as many as the reader keeps, the rest counted, and why the
    // file as a whole cannot be read.
    std::vector<ArchiveFault> faults;
    long long moreFaults = 0;
    std::string readingRefusal;

    // Made once the file was read soundly; refused plans too.
    std::optional<ImportPlan> plan;
    bool replace = false;
    // What the file was joined to ("Against ...:"), and what joining does ("  adds ..."):
    // each a line ending in a newline, once there is a plan.
    std::string against;
    std::string summary;

    bool readingRefused() const { return !plan.has_value(); }
    bool refused() const { return !plan || plan->join.refused; }
    // Whether the tool would tell the user of --replace: the file differs from stored draws.
    bool suggestsReplace() const { return plan && plan->join.refused && !replace && !plan->join.differences.empty(); }

    // "line N: reason" for the first `shown` faults, each a line, and "and K more faults"
    // for the rest.
    std::string faultLines(std::size_t shown) const;
    // The lines of the join's refusal, each ending in a newline.
    std::string refusalLines() const;
    // "NAME was not imported; the archive is unchanged."
    std::string notImported() const;

    // The whole report as the dialog shows it, in the tool's order: what was understood,
    // the first `shown` faults and the count of the rest, the refusal, the archive and
    // what the import does, and for a refused file that it was not imported.
    std::string text(std::size_t shown = ShownFaults) const;
};

// Reads `bytes`, the file `name`, as a history with `options`, and plans its import
// (`replace`: the archive becomes exactly the file's history).
// `keepEntered`: the draws entered onto the sample after the file's last draw are kept.
ImportReport reportImport(const std::string& name, QByteArray bytes, HistoryReadOptions options, bool replace,
                          bool keepEntered = false);

// "663 draws, the last draw 662 on 1997-02-19", or "no draws".
std::string lastDrawText(int draws);

// What the program offers for a result file: the tool's report as it imports the file,
// and, where the file differs from stored draws and makes a sound history from the first
// draw, the report of the file replacing the archive instead, with what that would lose.
struct ImportOffer {
    ImportReport report;
    // The choices it was read with: the program's dialog offers what the tool's options do.
    HistoryReadOptions options;
    // The file read again with other choices, written nowhere; none for an offer made
    // without its file.
    std::function<ImportOffer(const HistoryReadOptions&)> again;
    // The first lines of the file as the reader sees them, "NUMBER: TEXT", each cut short.
    std::vector<std::string> firstLines;
    // The import changes or removes stored draws: the user is asked a second time.
    bool replacesStored = false;
    // What would be lost, one line each, the tool's list of differences first.
    std::vector<std::string> losses;

    // "Import" is offered: the file was read and joined, and changes the archive.
    bool canImport() const { return !report.refused() && !report.plan->join.changesNothing(); }
};

ImportOffer offerImport(const std::string& name, const QByteArray& bytes, const HistoryReadOptions& options = {},
                        bool keepEntered = false);

}  // namespace quorvane
