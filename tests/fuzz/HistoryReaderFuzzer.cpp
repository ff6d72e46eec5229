// SPDX-License-Identifier: GPL-2.0-or-later
// The history reader against any bytes: each input is either read into a sound history,
// or refused with faults naming its lines in order (no more than asked for) or a reason;
// never both, and never a crash; the same whether the lines of one shape are read in one
// scan or each the general way. The first byte chooses the options. A sound history is
// then joined to an archive: the result is refused with a reason, or a sound archive that
// keeps every stored draw unless replacing, and counts its changes truly.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "import/HistoryJoin.h"
#include "import/HistoryReader.h"
#include "fuzz/FuzzCheck.h"

using namespace quorvane;
using namespace quorvane::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::uint8_t choice = data[0];
    HistoryReadOptions options;
    if (choice & 1) options.undatedOrder = (choice & 2) ? HistoryOrder::NewestFirst : HistoryOrder::OldestFirst;
    constexpr std::size_t limits[] = {50, 0, 1, 7};
    options.faultLimit = limits[(choice >> 2) & 3];
    if (choice & 16) options.dateOrder = (choice & 32) ? DateOrder::DMY : DateOrder::MDY;
    // The archive is taken to hold the draws up to 700: a history joins it when it begins
    // at or before the draw after its last.
    if (choice & 64) options.joinsArchive = [](const FileHistory& h) { return h.firstDraw <= 700; };
    if (choice & 128) options.columns = "1,2,3,4,5,6";
    const std::string bytes(reinterpret_cast<const char*>(data + 1), size - 1);

    const HistoryReading r = readHistory(bytes, options);
    {
        HistoryReadOptions general = options;
        general.oneScan = false;
        const HistoryReading g = readHistory(bytes, general);
        require(g.history.draws == r.history.draws && g.history.firstDraw == r.history.firstDraw,
                "the one-scan reading reads the draws the general one does");
        require(g.refusal == r.refusal && g.moreFaults == r.moreFaults && g.faults.size() == r.faults.size(),
                "the one-scan reading refuses as the general one does");
        for (std::size_t i = 0; i < r.faults.size(); ++i) {
            require(g.faults[i].line == r.faults[i].line && g.faults[i].reason == r.faults[i].reason,
                    "the one-scan reading finds the faults the general one does");
        }
        require(describeReading(g.understood) == describeReading(r.understood),
                "the one-scan reading understands the file as the general one does");
    }
    // Every line end of the decoded text, whatever the encoding, is at most one more line.
    const DecodedText decoded = decodeText(bytes);
    const std::string_view text = decoded.text();
    const std::size_t lines = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n') +
                                                       std::count(text.begin(), text.end(), '\r')) + 1;

    if (r.refused()) {
        require(r.history.draws.empty(), "a refused file yields no draws");
        require(r.faults.size() <= options.faultLimit, "no more faults listed than asked for");
        require(r.moreFaults >= 0, "a count of further faults");
        require(!r.faults.empty() || r.moreFaults > 0 || !r.refusal.empty(), "a refusal says why");
        for (const ArchiveFault& f : r.faults) {
            require(f.line >= 1 && static_cast<std::size_t>(f.line) <= lines, "a fault names a line of the text");
            require(!f.reason.empty(), "a fault gives a reason");
        }
        require(std::is_sorted(r.faults.begin(), r.faults.end(),
                               [](const ArchiveFault& a, const ArchiveFault& b) { return a.line < b.line; }),
                "faults in line order");
        return 0;
    }
    require(r.faults.empty() && r.moreFaults == 0 && r.refusal.empty(), "a sound history has no faults");
    const FileHistory& h = r.history;
    require(!h.draws.empty(), "a sound history holds draws");
    require(h.draws.size() <= static_cast<std::size_t>(MaximumDraws), "at most 18906 draws");
    require(h.firstDraw >= 0 && h.firstDraw + static_cast<int>(h.draws.size()) - 1 <= LastCalendarDraw,
            "the draws lie in the calendar");
    require(r.understood.date.has_value() || h.firstDraw == 0, "an undated file begins with the first draw");
    require(r.understood.date.has_value() || options.undatedOrder.has_value(), "an undated file's order was told");
    require(r.understood.draws == static_cast<int>(h.draws.size()) && r.understood.firstDraw == h.firstDraw &&
                r.understood.lastDraw == h.firstDraw + r.understood.draws - 1,
            "what was understood counts the draws");
    require(!describeReading(r.understood).empty(), "what was understood can be told");
    for (const DrawRecord& d : h.draws) {
        for (int k = 0; k < NumbersPerDraw; ++k) {
            require(d.numbers[k] >= 1 && d.numbers[k] <= HighestNumber, "numbers 1..34");
            require(k == 0 || d.numbers[k - 1] < d.numbers[k], "numbers different and ascending");
        }
    }

    // The join, to an archive of draws 0..700 (each its index's numbers in a turn), with the
    // options the first byte chose for the reader read again.
    static const std::vector<DrawRecord> archive = [] {
        std::vector<DrawRecord> draws(701);
        for (std::size_t i = 0; i < draws.size(); ++i) {
            for (int k = 0; k < NumbersPerDraw; ++k) draws[i].numbers[k] = static_cast<std::uint8_t>(i % 30 + 1 + k);
        }
        return draws;
    }();
    JoinOptions join;
    join.replace = (choice & 1) != 0;
    join.archiveIsSample = (choice & 2) != 0;
    const JoinResult j = joinHistory(archive, h, join);
    if (j.refused) {
        require(!j.refusal.empty() && !j.refusal[0].empty(), "a refused join says why");
        require(j.archive.empty(), "a refused join yields no archive");
        return 0;
    }
    require(j.archive.size() >= static_cast<std::size_t>(MinimumDraws) &&
                j.archive.size() <= static_cast<std::size_t>(MaximumDraws),
            "the joined archive has 200..18906 draws");
    for (const DrawRecord& d : j.archive) require(recordFault(d).empty(), "the joined archive's draws are sound");
    const bool wholeFile = join.replace || join.archiveIsSample;
    if (wholeFile) {
        require(h.firstDraw == 0 && j.archive == h.draws, "replacing takes exactly the file's history");
    } else {
        require(std::equal(archive.begin(), archive.end(), j.archive.begin()), "every stored draw is kept");
        require(j.changed == 0 && j.removed == 0, "adding changes and removes nothing");
        require(j.archive.size() == archive.size() + static_cast<std::size_t>(j.added), "the added draws counted");
        for (std::size_t i = 0; i < h.draws.size(); ++i) {
            require(j.archive[static_cast<std::size_t>(h.firstDraw) + i] == h.draws[i], "the file's draws are in place");
        }
    }
    int changed = 0;
    const std::size_t both = std::min(archive.size(), j.archive.size());
    for (std::size_t i = 0; i < both; ++i) changed += archive[i] == j.archive[i] ? 0 : 1;
    if (!join.archiveIsSample) {
        require(j.changed == changed, "the changed draws counted");
        require(j.removed == static_cast<int>(archive.size() - both) && j.added == static_cast<int>(j.archive.size() - both),
                "the added and removed draws counted");
    }
    return 0;
}
