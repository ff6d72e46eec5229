// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include "data/ArchiveFormat.h"
#include "data/DrawData.h"
#include "support/Fixtures.h"

namespace quorvane {
namespace {

using testing::draw;
using testing::sequentialDraws;

// With 663 draws the newest has index 662, so it lies in slot (662 mod 200) + 1 = 63 after 662 /
// 200 = 3 full turns of the ring. The recent table runs from the oldest at entry 1 to the newest
// at entry 200, so entry k holds archive index 462 + k.
TEST(ShippedArchive, RingAndRecentTableMatchTheArchive) {
    ArchiveReadResult read = readArchive(testing::shippedArchiveText());
    ASSERT_FALSE(read.fault) << read.fault->reason;
    const DrawData d = DrawData::fromArchive(read.draws);
    EXPECT_EQ(d.DrawCount, 663);
    EXPECT_EQ(d.Ring.NewestSlot, 63);
    EXPECT_EQ(d.Ring.RingCycles, 3);
    EXPECT_EQ(d.DrawArchive[0], draw(15, 18, 27, 31, 32));
    EXPECT_EQ(d.DrawArchive[662], draw(2, 5, 6, 20, 21));
    EXPECT_EQ(d.RecentDraws[1], d.DrawArchive[463]);
    EXPECT_EQ(d.RecentDraws[200], d.DrawArchive[662]);
    // The table has room past its 200 draws, and entry 201 has to stay an empty record.
    EXPECT_TRUE(d.RecentDraws[201].empty());
    for (int k = 1; k <= 200; ++k) EXPECT_EQ(d.RecentDraws[k], d.DrawArchive[462 + k]) << k;
}

TEST(RecentTable, FollowsTheRingWhateverTheNewestSlot) {
    // 400 draws: the newest sits in slot 200, so the slots come in order 1..200.
    {
        const DrawData d = DrawData::fromArchive(sequentialDraws(400));
        EXPECT_EQ(d.Ring.NewestSlot, 200);
        EXPECT_EQ(d.Ring.RingCycles, 1);
        EXPECT_EQ(d.DrawCount, 400);
        for (int k = 1; k <= 200; ++k) EXPECT_EQ(d.RecentDraws[k], d.Ring.records[k]) << k;
        EXPECT_EQ(d.RecentDraws[200], d.DrawArchive[399]);
    }
    // 401 draws: the newest in slot 1; entry 1 is slot 2, entry 200 slot 1.
    {
        const DrawData d = DrawData::fromArchive(sequentialDraws(401));
        EXPECT_EQ(d.Ring.NewestSlot, 1);
        EXPECT_EQ(d.Ring.RingCycles, 2);
        EXPECT_EQ(d.RecentDraws[1], d.Ring.records[2]);
        // Entry 1 is the oldest of the last 200 draws: index 401 - 200 = 201.
        EXPECT_EQ(d.RecentDraws[1], d.DrawArchive[201]);
        EXPECT_EQ(d.RecentDraws[200], d.Ring.records[1]);
        EXPECT_EQ(d.RecentDraws[200], d.DrawArchive[400]);
    }
    // Exactly 200 draws: no cycle completed before the last slot.
    {
        // Index 199 fills slot 200, so nothing has been overwritten yet and entry 1 is the very
        // first draw.
        const DrawData d = DrawData::fromArchive(sequentialDraws(200));
        EXPECT_EQ(d.DrawCount, 200);
        EXPECT_EQ(d.RecentDraws[1], d.DrawArchive[0]);
    }
}

TEST(RecentTable, IsBuiltFromTheRingNotFromTheArchive) {
    DrawData d = DrawData::fromArchive(sequentialDraws(300));
    // Slot 100 of the ring is changed without the archive, so the two disagree about draw 299.
    // After the rebuild the table has to show the ring's version while the archive keeps its own.
    d.Ring.records[ringSlotOf(299)] = draw(1, 2, 3, 4, 34);
    d.buildRecentDraws();
    EXPECT_EQ(d.RecentDraws[200], draw(1, 2, 3, 4, 34));
    EXPECT_NE(d.DrawArchive[299], draw(1, 2, 3, 4, 34));
}

TEST(Spans, CoverTheNewestEntries) {
    const int lengths[] = {200, 100, 50, 25, 10};
    for (int s = 1; s <= 5; ++s) {
        EXPECT_EQ(SpanLength[s], lengths[s - 1]);
        // These spans end at entry 200, so a start of 201 - length covers exactly that many: 201 -
        // 191 = 10 for span 5.
        EXPECT_EQ(201 - SpanStart[s], SpanLength[s]);
        EXPECT_EQ(SpanHalf[s], SpanLength[s] / 2);
    }
    EXPECT_EQ(SpanStart[5], 191);  // the ten newest: 191..200
    int covered = 0;
    // The sixth start has to lie past entry 200, so that a loop from it runs zero times.
    for (int k = SpanStart[6]; k <= 200; ++k) ++covered;
    EXPECT_EQ(covered, 0);
}

TEST(StoreDraw, AppendingAdvancesTheRingAndWrapsAfterSlot200) {
    DrawData d = DrawData::fromArchive(sequentialDraws(400));  // newest in slot 200
    // Index 400 equals the draw count, which makes this an append and not a correction.
    ASSERT_TRUE(d.storeDraw(400, draw(3, 9, 17, 25, 33)));
    EXPECT_EQ(d.DrawCount, 401);
    EXPECT_EQ(d.Ring.NewestSlot, 1);
    EXPECT_EQ(d.Ring.RingCycles, 2);
    EXPECT_EQ(d.DrawArchive.size(), 401u);
    EXPECT_EQ(d.RecentDraws[200], draw(3, 9, 17, 25, 33));
    EXPECT_EQ(d.RecentDraws[199], d.DrawArchive[399]);
    EXPECT_TRUE(d.RecentDraws[201].empty());
    // The ring is what a fresh load of the grown archive would give.
    const DrawData reloaded = DrawData::fromArchive(d.DrawArchive);
    EXPECT_EQ(reloaded.Ring.records, d.Ring.records);
    EXPECT_EQ(reloaded.RecentDraws, d.RecentDraws);
}

TEST(StoreDraw, CorrectingAnOldDrawChangesArchiveRingAndRecentEntry) {
    DrawData d = DrawData::fromArchive(sequentialDraws(663));
    const DrawRecord fixed = draw(3, 12, 20, 25, 30);
    // Entry = index - 462 here, so 463 is entry 1 and 662 is entry 200: both ends of the table are
    // corrected.
    ASSERT_TRUE(d.storeDraw(463, fixed));  // the oldest of the 200
    EXPECT_EQ(d.DrawCount, 663);
    EXPECT_EQ(d.DrawArchive[463], fixed);
    EXPECT_EQ(d.Ring.records[64], fixed);  // slot (463 mod 200) + 1
    EXPECT_EQ(d.RecentDraws[1], fixed);
    ASSERT_TRUE(d.storeDraw(662, fixed));
    EXPECT_EQ(d.RecentDraws[200], fixed);
}

TEST(StoreDraw, TheArchiveEndsWithTheCalendarsLastDraw) {
    DrawData d = DrawData::fromArchive(sequentialDraws(18905));
    // Indices 0..18904 are taken, so one append is left; index 18906 would have no date in the
    // calendar.
    EXPECT_TRUE(d.storeDraw(18905, draw(1, 2, 3, 4, 5)));  // Monday July 17, 2084
    EXPECT_EQ(d.DrawCount, 18906);
    EXPECT_FALSE(d.storeDraw(18906, draw(1, 2, 3, 4, 5)));
    EXPECT_EQ(d.DrawCount, 18906);
    EXPECT_TRUE(d.storeDraw(18900, draw(6, 7, 8, 9, 10)));  // corrections still work
}

TEST(StoreDraw, RefusesDrawsOutsideTheLast200AndBeyondTheNext) {
    DrawData d = DrawData::fromArchive(sequentialDraws(663));
    const DrawData before = d;
    // With 663 draws, 462 is one too old to correct, and 664 would leave a gap at 663.
    for (int index : {462, 664, -1, 0}) {
        EXPECT_FALSE(d.storeDraw(index, draw(1, 2, 3, 4, 5))) << index;
    }
    // A refusal has to leave the archive and the table as they were.
    EXPECT_EQ(d.DrawArchive, before.DrawArchive);
    EXPECT_EQ(d.RecentDraws, before.RecentDraws);
}

// What the screens count over the whole archive is kept with it: the draws of each number
// follow the archive through every change DrawData makes, as a walk of the archive finds
// them, and a refused change leaves them alone.
TEST(NumberDrawings, FollowTheArchiveThroughEveryChange) {
    const auto expectFollowing = [](const DrawData& d, const std::string& after) {
        for (int n = 1; n <= 34; ++n) {
            std::vector<int> walked;
            for (std::size_t i = 0; i < d.DrawArchive.size(); ++i) {
                if (d.DrawArchive[i].holds(n)) walked.push_back(static_cast<int>(i));
            }
            EXPECT_EQ(d.drawingsOf(n), walked) << "number " << n << " after " << after;
        }
    };
    DrawData d = DrawData::fromArchive(sequentialDraws(250));
    expectFollowing(d, "loading");
    ASSERT_TRUE(d.storeDraw(250, draw(1, 2, 3, 33, 34)));
    expectFollowing(d, "appending");
    ASSERT_TRUE(d.storeDraw(100, draw(4, 5, 6, 7, 34)));  // the oldest of the last 200 (251 - 200 = 51..250)
    expectFollowing(d, "correcting draw 100");
    ASSERT_TRUE(d.storeDraw(250, draw(10, 11, 12, 13, 14)));
    expectFollowing(d, "correcting the newest");
    ASSERT_FALSE(d.storeDraw(10, draw(1, 2, 3, 4, 5)));
    expectFollowing(d, "a refused correction");
    // A number written twice is still one drawing of it, and goes with one correction.
    ASSERT_TRUE(d.storeDraw(251, draw(8, 8, 9, 20, 21)));
    expectFollowing(d, "appending a number written twice");
    ASSERT_TRUE(d.storeDraw(251, draw(9, 20, 21, 22, 23)));
    expectFollowing(d, "correcting it");
    const DrawData copy = d;
    expectFollowing(copy, "copying");
    EXPECT_TRUE(d.drawingsOf(0).empty());
    EXPECT_TRUE(d.drawingsOf(35).empty());
}

// Draw i of the sequential archive holds (i mod 30) + 1 .. (i mod 30) + 5, so number 3 is
// in the draws with i mod 30 in 0..2 (0, 1, 2, 30, 31, 32, ...) and number 30 in those
// with i mod 30 in 25..29: five in each of the 8 whole cycles of 250 draws, none after.
TEST(NumberDrawings, CountUpToADraw) {
    const DrawData d = DrawData::fromArchive(sequentialDraws(250));
    EXPECT_EQ(d.countUpTo(3, 59), 6);
    EXPECT_EQ(d.countUpTo(3, 31), 5);
    EXPECT_EQ(d.countUpTo(3, 2), 3);
    EXPECT_EQ(d.countUpTo(3, 0), 1);
    EXPECT_EQ(d.countUpTo(3, -1), 0);
    EXPECT_EQ(d.countUpTo(30, 249), 40);
    EXPECT_EQ(d.countUpTo(40, 249), 0);
}

}  // namespace
}  // namespace quorvane
