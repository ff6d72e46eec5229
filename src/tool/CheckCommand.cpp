// SPDX-License-Identifier: GPL-2.0-or-later
// check: whether the archive (the user's, or the shipped one while there is none) is
// sound, and its last draw.
#include <ostream>

#include "data/DrawCalendar.h"
#include "store/ArchiveStore.h"
#include "tool/ToolCommands.h"
#include "tool/ToolHelpers.h"

namespace quorvane {
namespace {

// Loads the archive and reports either its fault, as a refusal, or its size and last draw. The
// soundness check itself is loadArchive()'s; runCheck only words the outcome, with drawText and
// numbersText building the part about the draw. The numbers are 8-bit, so they go through
// std::to_string, as a stream would print them as characters.
std::string numbersText(const DrawRecord& d) {
    std::string s;
    for (std::uint8_t n : d.numbers) {
        if (!s.empty()) s += ' ';
        s += std::to_string(n);
    }
    return s;
}

// Draws count from 0 and index must lie within draws: of 1000 draws, the last is draw 999.
std::string drawText(const std::vector<DrawRecord>& draws, int index) {
    return "draw " + std::to_string(index) + ", " + DateText(index) + ": " +
           numbersText(draws[static_cast<std::size_t>(index)]);
}

int runCheck(const Invocation&, std::ostream& out, std::ostream& err) {
    const ArchiveLoad archive = loadArchive();
    if (archive.fault) return refuse(err, toStd(*archive.fault));
    const std::vector<DrawRecord>& draws = archive.draws.DrawArchive;
    out << (archive.fromUser ? toStd(archive.source)
                             : "No archive of yours at " + toStd(userArchivePath()) + "; the shipped archive")
        << " is sound: " << draws.size() << " draws, the last " << drawText(draws, static_cast<int>(draws.size()) - 1)
        << "\n";
    return ToolDone;
}

}  // namespace

const Subcommand& checkCommand() {
    static const Subcommand command{
        "check", "",
        "Check the archive (yours, or the shipped one while you have none) and show its\n"
        "last draw.",
        {}, {}, 0, 0, runCheck,
    };
    return command;
}

}  // namespace quorvane
