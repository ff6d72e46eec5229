// SPDX-License-Identifier: GPL-2.0-or-later
#include "data/DrawData.h"

#include "data/DrawCalendar.h"

namespace quorvane {

// Keeps the archive, the ring of the newest 200 draws and the recent table in step. Building and
// appending both finish in buildRecentDraws, which takes DrawCount and the table from the ring, so
// the ring and its header must be updated before it runs. Correcting a stored draw leaves the
// count alone and writes to all three places directly.
DrawData DrawData::fromArchive(std::vector<DrawRecord> archive) {
    DrawData d;
    d.DrawArchive = std::move(archive);
    const int count = static_cast<int>(d.DrawArchive.size());
    // Each of the newest 200 draws sits in the slot the slot rule gives it.
    for (int i = count > RingSlots ? count - RingSlots : 0; i < count; ++i) {
        d.Ring.records[ringSlotOf(i)] = d.DrawArchive[i];
    }
    d.Ring.NewestSlot = static_cast<std::uint8_t>(count == 0 ? 0 : ringSlotOf(count - 1));
    d.Ring.RingCycles = static_cast<std::uint8_t>(count == 0 ? 0 : (count - 1) / RingSlots);
    d.buildRecentDraws();
    return d;
}

void DrawData::buildRecentDraws() {
    // For 450 draws the header holds slot 50 and 2 cycles: 2 * 200 + 50.
    DrawCount = static_cast<std::int16_t>(Ring.RingCycles * RingSlots + Ring.NewestSlot);
    int s = Ring.NewestSlot;
    for (int k = 1; k <= RingSlots; ++k) {
        // In a full ring the slot after the newest holds the oldest draw.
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
        DrawArchive.push_back(record);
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
    DrawArchive[static_cast<std::size_t>(index)] = record;
    Ring.records[ringSlotOf(index)] = record;
    // With 450 draws, indexes 250..449 map to entries 1..200.
    RecentDraws[index - (DrawCount - RecentEntries)] = record;
    return true;
}

}  // namespace quorvane
