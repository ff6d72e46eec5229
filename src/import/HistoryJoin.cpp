// SPDX-License-Identifier: GPL-2.0-or-later
#include "import/HistoryJoin.h"

#include <algorithm>
#include <optional>

#include "data/ArchiveFormat.h"
#include "data/DrawCalendar.h"

namespace quorvane {
namespace {

// Decides how a file's draws combine with the archive and words the outcome for the user, reading
// and writing no file itself. An archive is a plain vector whose positions are the draw numbers,
// starting with draw 0, so sizes and indexes stand in for draw numbers throughout. joinHistory
// checks emptiness and the calendar's bounds first, since the later steps do arithmetic and date
// lookups on those values. It then either hands a whole history to takeWhole or appends the file's
// new tail after comparing the overlap. Both paths fill one JoinResult through findDifferences,
// and a refusal starts from a fresh JoinResult.
std::string countText(long long count) {
    const std::string digits = std::to_string(count);
    std::string out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in where the digits still to come are a multiple of three: for 18906 that
        // is at i = 2, giving "18,906". The i > 0 test keeps a comma from leading a count such as
        // 663.
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return out;
}

std::string drawsText(long long count) { return countText(count) + (count == 1 ? " draw" : " draws"); }

std::string numbersText(const DrawRecord& draw) {
    std::string s;
    for (const std::uint8_t n : draw.numbers) {
        if (!s.empty()) s += ' ';
        s += std::to_string(n);
    }
    return s;
}

// "663..674, 1997-02-21 to 1997-03-17", or "663, 1997-02-21" for one draw.
std::string rangeText(int first, int last) {
    if (first == last) return std::to_string(first) + ", " + isoDate(first);
    return std::to_string(first) + ".." + std::to_string(last) + ", " + isoDate(first) + " to " + isoDate(last);
}

// "draw 663 (1997-02-21)"
std::string drawAndDate(int index) { return "draw " + std::to_string(index) + " (" + isoDate(index) + ")"; }

// The other fields keep their defaults, so a refused result has an empty archive and zero counts
// unless the caller fills in more.
JoinResult refusal(std::vector<std::string> lines) {
    JoinResult result;
    result.refused = true;
    result.refusal = std::move(lines);
    return result;
}

// The stored draws from `first` on that `draws` (whose draws[0] is draw `first`) holds
// otherwise, up to the end of the shorter.
void findDifferences(const std::vector<DrawRecord>& archive, const std::vector<DrawRecord>& draws, int first,
                     JoinResult& result) {
    // Needs first >= 0, as i indexes the archive directly. A file that starts right after the
    // archive gives end == first, so nothing is compared.
    const int end = std::min(static_cast<int>(archive.size()), first + static_cast<int>(draws.size()));
    for (int i = first; i < end; ++i) {
        const DrawRecord& mine = draws[static_cast<std::size_t>(i - first)];
        const DrawRecord& stored = archive[static_cast<std::size_t>(i)];
        if (mine == stored) continue;
        // Past the first ListedDifferences, differences are counted but not stored, which bounds
        // the list while the total stays exact.
        if (result.differences.size() < ListedDifferences) {
            result.differences.push_back({i, stored, mine});
        } else {
            ++result.moreDifferences;
        }
    }
}

// The list alone is capped, so the true total is the list plus the overflow: 20 listed and 3 more
// make 23.
int differenceCount(const JoinResult& result) {
    return static_cast<int>(result.differences.size()) + result.moreDifferences;
}

std::vector<std::string> differenceLines(const JoinResult& result) {
    const int count = differenceCount(result);
    std::vector<std::string> lines;
    lines.push_back("the file would change " + countText(count) + (count == 1 ? " stored draw" : " stored draws") +
                    (result.moreDifferences > 0 ? "; the first " + std::to_string(ListedDifferences) + ":" : ":"));
    for (const DrawDifference& d : result.differences) {
        lines.push_back("draw " + std::to_string(d.draw) + ", " + isoDate(d.draw) + ": stored " +
                        numbersText(d.stored) + ", in the file " + numbersText(d.file));
    }
    if (result.moreDifferences > 0) lines.push_back("and " + countText(result.moreDifferences) + " more");
    return lines;
}

std::optional<std::string> sizeFault(std::size_t draws) {
    if (draws < static_cast<std::size_t>(MinimumDraws)) {
        return "the archive would hold " + drawsText(static_cast<long long>(draws)) + "; it must hold at least " +
               countText(MinimumDraws);
    }
    return std::nullopt;
}

// The archive becomes the file's draws, which start with draw 0.
JoinResult takeWhole(const std::vector<DrawRecord>& archive, FileHistory file, const JoinOptions& options) {
    // Tested before anything is compared or moved. The upper limit needs no test here, because
    // joinHistory has already applied it.
    if (const std::optional<std::string> fault = sizeFault(file.draws.size())) return refusal({*fault});
    JoinResult result;
    findDifferences(archive, file.draws, 0, result);
    const int common = static_cast<int>(std::min(archive.size(), file.draws.size()));
    result.changed = differenceCount(result);
    // Draws beyond the common length were added or removed, so at least one of the two counts is
    // 0. An archive of 4,000 draws and a file of 3,799 give common 3,799, added 0 and removed 201.
    result.added = static_cast<int>(file.draws.size()) - common;
    result.removed = static_cast<int>(archive.size()) - common;
    // The file's draws are moved out here, so the comparison and the counts above must come first;
    // later code measures result.archive instead.
    result.archive = std::move(file.draws);
    const int last = static_cast<int>(result.archive.size()) - 1;
    // Comes before the "changes nothing" test, so a file equal to the sample still counts as
    // replacing it.
    if (options.archiveIsSample) {
        result.replacesSample = true;
        result.summary = "replaces the shipped sample with " + drawsText(last + 1) + ": " + rangeText(0, last);
        return result;
    }
    if (result.changed + result.added + result.removed == 0) {
        result.summary = "changes nothing";
        return result;
    }
    // "3 draws changed, 201 removed": the first count carries the noun.
    std::string parts;
    // The pairs share one type, int with a const char pointer, which lets literals of different
    // lengths sit in one list.
    for (const auto& [count, what] : {std::pair{result.changed, " changed"}, std::pair{result.added, " added"},
                                      std::pair{result.removed, " removed"}}) {
        if (count == 0) continue;
        parts += parts.empty() ? drawsText(count) + what : ", " + countText(count) + what;
    }
    result.summary = "replaces the archive: " + parts;
    return result;
}

}  // namespace

JoinResult joinHistory(const std::vector<DrawRecord>& archive, FileHistory file, JoinOptions options) {
    // Also the number of the next draw the archive lacks, since its draws count from 0.
    const int stored = static_cast<int>(archive.size());
    const int first = file.firstDraw;
    if (file.draws.empty()) return refusal({"the file holds no draws"});
    if (first < 0 || first > LastCalendarDraw) {
        return refusal({"the file's first draw " + std::to_string(first) + " is not a draw of the calendar"});
    }
    // Past the calendar's end the archive would be too long whichever way it is joined.
    const long long end = static_cast<long long>(first) + static_cast<long long>(file.draws.size());
    // end is one past the file's last draw, hence the length an archive reaching that draw must
    // have; a length of exactly MaximumDraws passes.
    if (end > MaximumDraws) {
        return refusal({"the archive would hold " + drawsText(end) +
                        "; it can hold at most " + countText(MaximumDraws) + ", as the calendar ends with " +
                        drawAndDate(LastCalendarDraw)});
    }

    if (options.archiveIsSample || options.replace) {
        if (first != 0) {
            const std::string starts = "the file starts with " + drawAndDate(first) + ", not with the first " +
                                       drawAndDate(0);
            // When both options are set, the sample's reason is the one given.
            if (options.archiveIsSample) {
                return refusal({starts + ": real results cannot be joined to the shipped sample, which is "
                                         "constructed; the file must hold the whole history to replace it"});
            }
            return refusal({starts + ": to replace the archive, the file must hold the whole history, since "
                                     "the archive becomes exactly the file's draws"});
        }
        return takeWhole(archive, std::move(file), options);
    }

    // A file starting exactly at draw `stored` leaves no gap. With 663 stored draws and a file
    // starting at 665, draws 663..664 are missing.
    if (first > stored) {
        std::vector<std::string> lines;
        lines.push_back(first - stored == 1
                            ? "draw " + rangeText(stored, stored) + ", is missing between the archive and the file"
                            : "draws " + rangeText(stored, first - 1) + ", are missing between the archive and the file");
        // An empty archive has its own wording because stored - 1 would name draw -1.
        lines.push_back((stored == 0 ? std::string("the archive holds no draws")
                                     : "the archive ends with " + drawAndDate(stored - 1)) +
                        "; the file starts with " + drawAndDate(first));
        return refusal(std::move(lines));
    }

    JoinResult result;
    findDifferences(archive, file.draws, first, result);
    if (!result.differences.empty()) {
        // The lines are built from result before its differences are moved out below. The caller
        // gets them as data too, beside the text.
        JoinResult refused = refusal(differenceLines(result));
        refused.differences = std::move(result.differences);
        refused.moreDifferences = result.moreDifferences;
        return refused;
    }
    result.archive = archive;
    // A file that ends inside the archive adds nothing.
    const std::size_t known = std::min(file.draws.size(), static_cast<std::size_t>(stored - first));
    // Skips the overlap, which has just been found equal. With 663 stored draws and a file of 15
    // from draw 660, known is 3 and the other 12 become draws 663..674.
    result.archive.insert(result.archive.end(), file.draws.begin() + static_cast<std::ptrdiff_t>(known),
                          file.draws.end());
    // Measures the joined length, so a short file is accepted when the archive it extends is long
    // enough.
    if (const std::optional<std::string> fault = sizeFault(result.archive.size())) return refusal({*fault});
    result.added = static_cast<int>(result.archive.size()) - stored;
    // With nothing added the range would run backwards, from stored to stored - 1, so that case
    // gets its own words.
    result.summary = result.added == 0 ? "changes nothing"
                                       : "adds " + drawsText(result.added) + ": " +
                                             rangeText(stored, static_cast<int>(result.archive.size()) - 1);
    return result;
}

}  // namespace quorvane
