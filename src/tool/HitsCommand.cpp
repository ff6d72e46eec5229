// SPDX-License-Identifier: GPL-2.0-or-later
// hits N1 N2 N3 N4 N5: how many draws of the archive held 0 to 5 of the set, and the draws
// that held at least K of it, newest first.
#include <algorithm>
#include <cstdio>
#include <limits>
#include <ostream>

#include "data/DrawCalendar.h"
#include "figures/SetMatches.h"
#include "store/ArchiveStore.h"
#include "tool/ToolCommands.h"

namespace quorvane {
namespace {

// Reads five numbers, has matchSet count how many of them each draw holds, and writes a tally for
// 0 to 5 matches followed by the draws that reach the --at-least limit. The arguments are checked
// in full before the archive is loaded. The whole answer is gathered in one string and written at
// the end, with appendDrawLine laying out the long list by hand.
constexpr int DefaultAtLeast = 3;

std::string plural(int count, std::string_view one, std::string_view many) {
    return std::to_string(count) + " " + std::string(count == 1 ? one : many);
}

// Writes `value` (0 or more) right-aligned so that its last digit stands just before `end`.
void rightAligned(char* end, int value) {
    // A do loop, so that 0 still gives one digit. It writes backwards without a bound: the field
    // before `end` has to be wide enough, and already blank.
    do {
        *--end = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value > 0);
}

// "%5d  DATE  %2d %2d %2d %2d %2d  %7d", written by hand: with K = 0 every draw of the
// longest archive is a line, and snprintf would be most of the command's time.
void appendDrawLine(std::string& text, int index, const DrawRecord& d, int matches) {
    // 42 columns and the line break. The index ends before column 5, the date fills 7 to 16, the
    // five numbers end before 21, 24, 27, 30 and 33, and the matches before 42, in step with the
    // heading in runHits.
    char line[43];
    std::fill(line, line + 42, ' ');
    line[42] = '\n';
    rightAligned(line + 5, index);
    const std::string date = isoDate(index);
    // Relies on a date of ten characters; a longer one would run into the first number.
    std::copy(date.begin(), date.end(), line + 7);
    for (int k = 0; k < NumbersPerDraw; ++k) rightAligned(line + 21 + 3 * k, d.numbers[static_cast<std::size_t>(k)]);
    rightAligned(line + 42, matches);
    // The buffer has no terminating zero, so its length is given.
    text.append(line, sizeof line);
}

int runHits(const Invocation& call, std::ostream& out, std::ostream& err) {
    std::vector<int> numbers;
    for (const std::string& text : call.files) {
        const std::optional<int> n = wholeNumber(text);
        if (!n) return misuse(err, "'" + text + "' is not a number: a set is five different numbers from 1 to 34");
        numbers.push_back(*n);
    }
    // Has to pass before the copy into `set` below, which has room for exactly five numbers and
    // checks nothing itself.
    if (const std::optional<std::string> why = setFault(numbers)) return misuse(err, *why);
    std::optional<int> atLeast = DefaultAtLeast;
    if (const std::optional<std::string> why = readNumbers(call, {{"--at-least", &atLeast}})) return misuse(err, *why);
    // 0 is allowed and lists every draw.
    if (*atLeast < 0 || *atLeast > NumbersPerDraw) {
        return misuse(err, "--at-least " + std::to_string(*atLeast) + " is out of range: it must be 0..5");
    }

    const ArchiveLoad archive = loadArchive();
    if (archive.fault) return refuse(err, archive.fault->toStdString());
    const std::vector<DrawRecord>& draws = archive.draws.DrawArchive;
    std::array<int, NumbersPerDraw> set{};
    std::copy(numbers.begin(), numbers.end(), set.begin());
    // The order of the arguments does not matter; the set is matched and shown in ascending order.
    std::sort(set.begin(), set.end());
    const SetMatches m = matchSet(draws, set);

    std::string text;
    for (const int n : set) text += std::to_string(n) + " ";
    const int last = static_cast<int>(draws.size()) - 1;
    text += "against the " + std::to_string(draws.size()) + " draws from " + isoDate(0) + " to " + isoDate(last) +
            ":\nmatches  draws\n";
    for (int k = 0; k <= NumbersPerDraw; ++k) {
        char line[32];
        std::snprintf(line, sizeof line, "%7d  %5d\n", k, m.drawsMatching[static_cast<std::size_t>(k)]);
        text += line;
    }
    int listed = 0;
    // The tally already holds the length of the list: with K = 3 and 40, 3 and 0 draws matching 3,
    // 4 and 5, it is 43.
    for (int k = *atLeast; k <= NumbersPerDraw; ++k) listed += m.drawsMatching[static_cast<std::size_t>(k)];
    const std::string atLeastText = "at least " + plural(*atLeast, "match", "matches");
    if (listed == 0) {
        text += "No draw has " + atLeastText + ".\n";
    } else {
        // 43 bytes for each line of appendDrawLine, and 128 for the sentence and heading before
        // them, so that a long list does not keep regrowing the string.
        text.reserve(text.size() + 128 + static_cast<std::size_t>(listed) * 43);
        text += plural(listed, "draw", "draws") + " with " + atLeastText + ", newest first:\n" +
                " draw  date        numbers         matches\n";
        for (int i = last; i >= 0; --i) {
            const int matches = m.matches[static_cast<std::size_t>(i)];
            if (matches >= *atLeast) appendDrawLine(text, i, draws[static_cast<std::size_t>(i)], matches);
        }
    }
    out << text;
    out.flush();
    return out ? ToolDone : refuse(err, "the matches could not be written to standard output.");
}

}  // namespace

// No upper limit on the arguments here, so that a wrong count of numbers reaches setFault and is
// explained in terms of the set.
const Subcommand& hitsCommand() {
    static const Subcommand command{
        "hits", "N1 N2 N3 N4 N5 [--at-least K]",
        "Check a set of five different numbers from 1 to 34 (in any order) against every\n"
        "draw of the archive: how many draws matched 0, 1, 2, 3, 4 and 5 of them, then\n"
        "each draw that matched at least K (0..5, 3 unless given), newest first, with its\n"
        "index, date, numbers and matches. For example: hits 3 9 17 25 33 --at-least 4",
        {}, {"--at-least"}, 0, std::numeric_limits<std::size_t>::max(), runHits,
    };
    return command;
}

}  // namespace quorvane
