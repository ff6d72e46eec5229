// SPDX-License-Identifier: GPL-2.0-or-later
#include "import/DrawSequence.h"

#include <algorithm>
#include <string>

#include "data/DrawCalendar.h"

namespace quorvane {
namespace {

// "draw 885, 1998-03-16, is missing", "draws 885 and 886, 1998-03-16 and 1998-03-18, are
// missing", "draws 885 to 890 (6 draws), 1998-03-16 to 1998-03-25, are missing": by number
// and date, so the user can find them on the results page.
std::string missingDraws(int from, int to) {
    std::string out;
    if (from == to) {
        out = "draw ";
        out += std::to_string(from);
        out += ", " + isoDate(from) + ", is missing";
        return out;
    }
    // One joining word serves both the numbers and the dates: "and" for exactly two draws, "to"
    // for three or more, which also get the count to - from + 1.
    const char* between = to == from + 1 ? " and " : " to ";
    out = "draws ";
    out += std::to_string(from);
    out += between + std::to_string(to);
    if (to > from + 1) out += " (" + std::to_string(to - from + 1) + " draws)";
    out += ", " + isoDate(from) + between + isoDate(to) + ", are missing";
    return out;
}

}  // namespace

Sequence checkSequence(const std::vector<DatedDraw>& draws, LineFaults& faults) {
    Sequence s;
    if (draws.empty()) return s;
    // Equal ends, or a single draw, count as oldest first.
    s.order = draws.size() >= 2 && draws.back().drawIndex < draws.front().drawIndex ? HistoryOrder::NewestFirst
                                                                                     : HistoryOrder::OldestFirst;
    const bool oldestFirst = s.order == HistoryOrder::OldestFirst;
    bool broken = false;
    const DatedDraw* previous = &draws.front();
    for (std::size_t i = 1; i < draws.size(); ++i) {
        const DatedDraw& d = draws[i];
        // Positive when the date moves the way the file runs, whichever way that is; 1 is the very
        // next draw, 0 a repeat.
        const int step = oldestFirst ? d.drawIndex - previous->drawIndex : previous->drawIndex - d.drawIndex;
        if (step <= 0) {
            broken = true;
            faults.add(d.line, [&] {
                if (step == 0) return isoDate(d.drawIndex) + " again, as on line " + std::to_string(previous->line);
                return isoDate(d.drawIndex) + " is out of order: line " + std::to_string(previous->line) + " holds " +
                       isoDate(previous->drawIndex);
            });
            // previous stays, so one stray date is not the measure for the next line: after 10,
            // 11, 9 the draw 12 is compared with 11.
            continue;
        }
        // Draws skipped against lines in between: indexes 100 and 104 at ordinals 7 and 9 skip
        // three draws with one line between, 3 > 1, so 101 to 103 are reported; at ordinals 7 and
        // 11 nothing is.
        if (step - 1 > d.ordinal - previous->ordinal - 1) {
            broken = true;
            faults.add(d.line, [&] {
                // d holds the lower index in a newest-first file, and missingDraws needs from <=
                // to.
                const int a = oldestFirst ? previous->drawIndex + 1 : d.drawIndex + 1;
                const int b = oldestFirst ? d.drawIndex - 1 : previous->drawIndex - 1;
                return missingDraws(a, b) + " before this line";
            });
        }
        // Moves on after a gap too, so the next line does not report it again.
        previous = &d;
    }
    if (broken) return s;
    s.history.draws.reserve(draws.size());
    for (const DatedDraw& d : draws) s.history.draws.push_back(d.record);
    // FileHistory wants index order, so firstDraw is the lowest index: the file's last draw when
    // the newest comes first.
    if (!oldestFirst) std::reverse(s.history.draws.begin(), s.history.draws.end());
    s.history.firstDraw = oldestFirst ? draws.front().drawIndex : draws.back().drawIndex;
    return s;
}

}  // namespace quorvane
