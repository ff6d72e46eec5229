// SPDX-License-Identifier: GPL-2.0-or-later
#include "data/DrawData.h"

#include <algorithm>

#include "data/DrawCalendar.h"

namespace quorvane {

// Keeps the archive, the ring of the newest 200 draws and the ascending lists of draw indices per
// number in step. Building from an archive fills the lists and the ring first, then derives
// DrawCount and RecentDraws from the ring and its header. Storing a draw later updates each of
// these, and the counting queries read only the lists.
DrawData DrawData::fromArchive(std::vector<DrawRecord> archive) {
    DrawData d;
    d.DrawArchive.draws_ = std::move(archive);
    const int count = static_cast<int>(d.DrawArchive.size());
    for (int i = 0; i < count; ++i) d.noteDraw(i, d.DrawArchive[static_cast<std::size_t>(i)]);
    // Each of the newest 200 draws sits in the slot the slot rule gives it.
    for (int i = count > RingSlots ? count - RingSlots : 0; i < count; ++i) {
        d.Ring.records[ringSlotOf(i)] = d.DrawArchive[i];
    }
    d.Ring.NewestSlot = static_cast<std::uint8_t>(count == 0 ? 0 : ringSlotOf(count - 1));
    // Dividing count - 1 keeps a just-filled ring in its own cycle: 400 draws give slot 200 and
    // cycle 1, which buildRecentDraws turns back into 1 * 200 + 200.
    d.Ring.RingCycles = static_cast<std::uint8_t>(count == 0 ? 0 : (count - 1) / RingSlots);
    d.buildRecentDraws();
    return d;
}

void DrawData::buildRecentDraws() {
    DrawCount = static_cast<std::int16_t>(Ring.RingCycles * RingSlots + Ring.NewestSlot);
    // In a full ring the slot after the newest holds the oldest draw: with NewestSlot 3 the walk
    // reads 4 to 200, then 1 to 3.
    int s = Ring.NewestSlot;
    for (int k = 1; k <= RingSlots; ++k) {
        s = s + 1;
        if (s > RingSlots) s = 1;
        RecentDraws[k] = Ring.records[s];
    }
    RecentDraws[RecentEntries] = DrawRecord{};
}

bool DrawData::storeDraw(int index, const DrawRecord& record) {
    // The calendar gives no date beyond its last draw, so the archive ends there.
    if (index > LastCalendarDraw) return false;
    if (index == DrawCount) {
        DrawArchive.draws_.push_back(record);
        noteDraw(index, record);
        if (Ring.NewestSlot >= RingSlots) {
            Ring.NewestSlot = 1;
            Ring.RingCycles = static_cast<std::uint8_t>(Ring.RingCycles + 1);
        } else {
            Ring.NewestSlot = static_cast<std::uint8_t>(Ring.NewestSlot + 1);
        }
        Ring.records[Ring.NewestSlot] = record;
        buildRecentDraws();
        return true;
    }
    if (index < DrawCount - RingSlots || index >= DrawCount || index < 0) return false;
    // The old numbers tell which lists to clear, so this runs before the archive entry is
    // overwritten.
    forgetDraw(index, DrawArchive[static_cast<std::size_t>(index)]);
    DrawArchive.draws_[static_cast<std::size_t>(index)] = record;
    noteDraw(index, record);
    Ring.records[ringSlotOf(index)] = record;
    // With DrawCount 1000, draw 800 goes to entry 1 and draw 999 to entry 200.
    RecentDraws[index - (DrawCount - RecentEntries)] = record;
    return true;
}

const std::vector<int>& DrawData::drawingsOf(int number) const {
    static const std::vector<int> none;
    return number >= 1 && number <= HighestNumber ? drawings_[static_cast<std::size_t>(number)] : none;
}

int DrawData::countUpTo(int number, int lastDraw) const {
    const std::vector<int>& d = drawingsOf(number);
    // The first position above lastDraw equals the count: for draws 3, 8, 12 and lastDraw 8 it is
    // 2.
    return static_cast<int>(std::upper_bound(d.begin(), d.end(), lastDraw) - d.begin());
}

// The lists stay ascending: a new draw comes last, a corrected one (of the newest 200)
// goes back to its place near the end.
void DrawData::noteDraw(int index, const DrawRecord& record) {
    for (const std::uint8_t n : record.numbers) {
        if (n < 1 || n > HighestNumber) continue;
        std::vector<int>& d = drawings_[n];
        const auto at = std::lower_bound(d.begin(), d.end(), index);
        if (at != d.end() && *at == index) continue;  // a number written twice counts once
        d.insert(at, index);
    }
}

void DrawData::forgetDraw(int index, const DrawRecord& record) {
    for (const std::uint8_t n : record.numbers) {
        // The zeros of a draw not entered yet have no list.
        if (n < 1 || n > HighestNumber) continue;
        std::vector<int>& d = drawings_[n];
        const auto at = std::lower_bound(d.begin(), d.end(), index);
        if (at != d.end() && *at == index) d.erase(at);
    }
}

}  // namespace quorvane
