// SPDX-License-Identifier: GPL-2.0-or-later
// DrawData: the archive of every draw, the ring of the 200 newest with its header, and the
// table of recent draws that the analyses of the last 200 draws walk.
//
// The ring is derived from the archive (each slot holds the draw the slot rule assigns to
// it), so the archive on disk is the one source of truth; RecentDraws is rebuilt from the
// ring, not from the archive, as the screens expect.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "data/DrawRecord.h"

namespace quorvane {

inline constexpr int RingSlots = 200;
inline constexpr int RecentEntries = 201;  // 1..200 entered draws, 201 the next draw

// Span tables, indexed by span 1..6 (index 0 unused).
inline constexpr std::array<std::uint8_t, 7> SpanStart{0, 1, 101, 151, 176, 191, 201};
inline constexpr std::array<std::uint8_t, 6> SpanLength{0, 200, 100, 50, 25, 10};
inline constexpr std::array<std::uint8_t, 6> SpanHalf{0, 100, 50, 25, 12, 5};

struct DrawRing {
    std::uint8_t NewestSlot = 0;
    std::uint8_t RingCycles = 0;
    std::array<DrawRecord, RingSlots + 1> records{};  // slots 1..200; 0 unused
};

// The ring slot (1..200) of a draw index.
inline int ringSlotOf(int drawIndex) { return drawIndex % RingSlots + 1; }

// Every draw of the archive, oldest first, readable by anyone and changed only by
// DrawData's own functions, which keep what is counted over it (the draws of each number)
// up to date with it.
class ArchiveDraws {
public:
    using value_type = DrawRecord;
    using const_iterator = std::vector<DrawRecord>::const_iterator;
    using iterator = const_iterator;

    std::size_t size() const { return draws_.size(); }
    bool empty() const { return draws_.empty(); }
    const DrawRecord& operator[](std::size_t i) const { return draws_[i]; }
    const DrawRecord* data() const { return draws_.data(); }
    const DrawRecord& front() const { return draws_.front(); }
    const DrawRecord& back() const { return draws_.back(); }
    const_iterator begin() const { return draws_.begin(); }
    const_iterator end() const { return draws_.end(); }
    operator const std::vector<DrawRecord>&() const { return draws_; }
    friend bool operator==(const ArchiveDraws& a, const std::vector<DrawRecord>& b) { return a.draws_ == b; }
    friend bool operator==(const ArchiveDraws& a, const ArchiveDraws& b) { return a.draws_ == b.draws_; }

private:
    friend struct DrawData;
    std::vector<DrawRecord> draws_;
};

struct DrawData {
    ArchiveDraws DrawArchive;
    DrawRing Ring;
    std::int16_t DrawCount = 0;
    std::array<DrawRecord, RecentEntries + 1> RecentDraws{};  // 1..201; entry 0 unused

    // The data for an archive of at least 200 draws: ring and recent table built.
    static DrawData fromArchive(std::vector<DrawRecord> archive);

    // Sets DrawCount from the ring header and fills RecentDraws 1..200 from the ring,
    // oldest first; entry 201 becomes the empty next draw.
    void buildRecentDraws();

    // Stores the numbers of draw `index`: an existing one of the last 200 is corrected in
    // archive, ring and recent table; index DrawCount appends the next draw, advancing the
    // ring. Returns false (and changes nothing) for any other index, and for an index past
    // the calendar's last draw.
    bool storeDraw(int index, const DrawRecord& record);

    // The indices of the draws of the archive that hold `number` (1..34), ascending: what
    // the screens that count over the whole archive start from, kept with the draws rather
    // than counted at every paint. Empty for any other number.
    const std::vector<int>& drawingsOf(int number) const;
    // How many of the draws 0..lastDraw hold `number`.
    int countUpTo(int number, int lastDraw) const;

private:
    void noteDraw(int index, const DrawRecord& record);
    void forgetDraw(int index, const DrawRecord& record);

    std::array<std::vector<int>, HighestNumber + 1> drawings_{};
};

}  // namespace quorvane
