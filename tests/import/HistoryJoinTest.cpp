// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include "import/HistoryJoin.h"
#include "support/Fixtures.h"

namespace quorvane {
namespace {

using testing::draw;
using testing::sequentialDraws;

// Draw i of every history here is sequentialDraws' draw i, so an archive of n draws and a
// file of draws a..b agree wherever both hold a draw unless a case changes one.
FileHistory slice(int first, int last) {
    // Draws count from 0, so reaching draw last takes last + 1 of them. For slice(663, 666), 667
    // draws are built and the first 663 dropped, which leaves four.
    const std::vector<DrawRecord> all = sequentialDraws(last + 1);
    return {std::vector<DrawRecord>(all.begin() + first, all.end()), first};
}

// Dates by hand from the calendar: draw 662 is Wednesday 1997-02-19; then Friday,
// Saturday, Monday, Wednesday: 663 02-21, 664 02-22, 665 02-24, 666 02-26, 667 02-28,
// 668 03-01, 669 03-03, 670 03-05, 671 03-07; 699 is Friday 1997-04-25. Draw 600 is
// Saturday 1996-11-02. Draw 18905, the calendar's last, is Monday 2084-07-17, and 18900
// the Saturday 2084-07-08 before it. Draw 458 is Wednesday 1996-02-28, 69 weeks after draw
// 182 (Wednesday 1994-11-02), so 461 is Monday 1996-03-04.
TEST(HistoryJoin, MergesAHistoryIntoTheArchiveOrRefusesIt) {
    // One join: the archive and file going in, the two options, and what must come out. In refused
    // rows the four counts at the end are placeholders that the loop does not read.
    struct Case {
        const char* what;
        // A count, not a draw number: 663 draws are draws 0 to 662, so a file starting with draw
        // 663 follows without a gap.
        int archive;  // draws in the archive
        bool sample;
        FileHistory file;
        bool replace;
        bool refused;
        std::string said;  // the summary, or the first line of the refusal
        // Measured against the old archive even when the sample is replaced: 700 draws over a
        // sample of 663 count as 37 added, although the summary speaks of 700.
        int added, changed, removed;
        // Equals archive + added - removed, for example 663 - 201 = 462.
        int after;  // draws in the archive after, all sequentialDraws'
    };
    // Without replace, a file may overlap the archive or follow it directly, and a shorter one
    // removes nothing. With replace, or when the archive is the sample, the file must start with
    // draw 0; that is why the gap row with replace is refused for its start and not for the gap.
    // The size limits are tried on both sides: 199 and 200 draws at the low end, 18,907 and 18,906
    // at the high end.
    const Case cases[] = {
        {"the whole history, agreeing", 663, false, slice(0, 662), false, false, "changes nothing", 0, 0, 0, 663},
        {"the latest week only", 663, false, slice(663, 666), false, false,
         "adds 4 draws: 663..666, 1997-02-21 to 1997-02-26", 4, 0, 0, 667},
        {"an overlap that agrees and adds", 663, false, slice(600, 670), false, false,
         "adds 8 draws: 663..670, 1997-02-21 to 1997-03-05", 8, 0, 0, 671},
        {"the next draw alone", 663, false, slice(663, 663), false, false, "adds 1 draw: 663, 1997-02-21", 1, 0, 0,
         664},
        {"the whole history and more", 663, false, slice(0, 699), false, false,
         "adds 37 draws: 663..699, 1997-02-21 to 1997-04-25", 37, 0, 0, 700},
        {"a few draws inside the archive", 663, false, slice(100, 102), false, false, "changes nothing", 0, 0, 0,
         663},
        {"a gap of eight draws", 663, false, slice(671, 680), false, true,
         "draws 663..670, 1997-02-21 to 1997-03-05, are missing between the archive and the file", 0, 0, 0, 0},
        {"a gap of one draw", 663, false, slice(664, 680), false, true,
         "draw 663, 1997-02-21, is missing between the archive and the file", 0, 0, 0, 0},
        {"a gap, even with replace", 663, false, slice(671, 680), true, true,
         "the file starts with draw 671 (1997-03-07), not with the first draw 0 (1993-02-05): to replace the "
         "archive, the file must hold the whole history, since the archive becomes exactly the file's draws",
         0, 0, 0, 0},
        {"a shorter history", 663, false, slice(0, 461), false, false, "changes nothing", 0, 0, 0, 663},
        {"a shorter history, replacing", 663, false, slice(0, 461), true, false,
         "replaces the archive: 201 draws removed", 0, 0, 201, 462},
        {"a longer history, replacing", 663, false, slice(0, 699), true, false, "replaces the archive: 37 draws added",
         37, 0, 0, 700},
        {"the same history, replacing", 663, false, slice(0, 662), true, false, "changes nothing", 0, 0, 0, 663},
        {"a part, replacing", 663, false, slice(600, 700), true, true,
         "the file starts with draw 600 (1996-11-02), not with the first draw 0 (1993-02-05): to replace the "
         "archive, the file must hold the whole history, since the archive becomes exactly the file's draws",
         0, 0, 0, 0},
        {"the sample, by a whole history", 663, true, slice(0, 699), false, false,
         "replaces the shipped sample with 700 draws: 0..699, 1993-02-05 to 1997-04-25", 37, 0, 0, 700},
        {"the sample, by a shorter whole history", 663, true, slice(0, 461), false, false,
         "replaces the shipped sample with 462 draws: 0..461, 1993-02-05 to 1996-03-04", 0, 0, 201, 462},
        {"the sample, by its latest draws", 663, true, slice(663, 700), false, true,
         "the file starts with draw 663 (1997-02-21), not with the first draw 0 (1993-02-05): real results cannot "
         "be joined to the shipped sample, which is constructed; the file must hold the whole history to replace it",
         0, 0, 0, 0},
        {"the sample, by a part with replace", 663, true, slice(1, 700), true, true,
         "the file starts with draw 1 (1993-02-08), not with the first draw 0 (1993-02-05): real results cannot "
         "be joined to the shipped sample, which is constructed; the file must hold the whole history to replace it",
         0, 0, 0, 0},
        {"too few, replacing", 663, false, slice(0, 149), true, true,
         "the archive would hold 150 draws; it must hold at least 200", 0, 0, 0, 0},
        {"just enough, replacing", 663, false, slice(0, 199), true, false, "replaces the archive: 463 draws removed", 0,
         0, 463, 200},
        {"too few for the sample", 663, true, slice(0, 198), false, true,
         "the archive would hold 199 draws; it must hold at least 200", 0, 0, 0, 0},
        {"too many", 18900, false, slice(18900, 18906), false, true,
         "the archive would hold 18,907 draws; it can hold at most 18,906, as the calendar ends with draw 18905 "
         "(2084-07-17)",
         0, 0, 0, 0},
        {"up to the calendar's end", 18900, false, slice(18900, 18905), false, false,
         "adds 6 draws: 18900..18905, 2084-07-08 to 2084-07-17", 6, 0, 0, 18906},
        {"a file without draws", 663, false, FileHistory{{}, 0}, false, true, "the file holds no draws", 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const JoinResult r =
            joinHistory(sequentialDraws(c.archive), c.file, {.archiveIsSample = c.sample, .replace = c.replace});
        // An ASSERT, because the checks below depend on which way the join went. The message takes
        // refusal.front() only when there was a refusal, as front() on an empty vector is
        // undefined.
        ASSERT_EQ(r.refused, c.refused) << (r.refused ? r.refusal.front() : r.summary);
        if (c.refused) {
            ASSERT_FALSE(r.refusal.empty());
            // Only the first line is compared here; the tests below look at the lines that follow
            // it.
            EXPECT_EQ(r.refusal.front(), c.said);
            // A refused join hands back no archive and no summary, so a caller has no partial
            // result to store.
            EXPECT_TRUE(r.archive.empty());
            EXPECT_TRUE(r.summary.empty());
            continue;
        }
        EXPECT_EQ(r.summary, c.said);
        EXPECT_EQ(r.added, c.added);
        EXPECT_EQ(r.changed, c.changed);
        EXPECT_EQ(r.removed, c.removed);
        // Compares every draw and not just the size, which works because each file in the table
        // agrees with sequentialDraws.
        EXPECT_EQ(r.archive, sequentialDraws(c.after));
        // An accepted join onto the sample is a replacement even without the replace option, so
        // the flag must follow the sample column.
        EXPECT_EQ(r.replacesSample, c.sample);
        // The flag and the summary's wording must agree, also when replace is set and the file
        // equals the archive.
        EXPECT_EQ(r.changesNothing(), c.said == "changes nothing");
    }
}

TEST(HistoryJoin, AGapNamesWhereTheArchiveEndsAndTheFileStarts) {
    const JoinResult r = joinHistory(sequentialDraws(663), slice(671, 680));
    ASSERT_TRUE(r.refused);
    // Stops the test before refusal[1] is read from a list that is too short.
    ASSERT_EQ(r.refusal.size(), 2u);
    EXPECT_EQ(r.refusal[1], "the archive ends with draw 662 (1997-02-19); the file starts with draw 671 (1997-03-07)");
}

// Draw 605 is Monday 1996-11-11 (draw 606 the Wednesday eleven weeks before draw 650,
// Wednesday 1997-01-29).
TEST(HistoryJoin, AFileThatChangesStoredDrawsIsRefusedUnlessItReplaces) {
    const std::vector<DrawRecord> archive = sequentialDraws(663);
    // Draws 0 to 670, eight more than the archive holds, so the file both changes and adds draws.
    FileHistory whole = slice(0, 670);
    whole.draws[605] = draw(1, 2, 3, 4, 5);     // stored 6 7 8 9 10
    whole.draws[650] = draw(30, 31, 32, 33, 34);  // stored 21 22 23 24 25
    // The same changes in a file that starts with draw 600: draw 605 sits at index 5 here and draw
    // 650 at index 50. The refusal must still give draw numbers, not positions in the file.
    FileHistory part{std::vector<DrawRecord>(whole.draws.begin() + 600, whole.draws.end()), 600};

    // Both files must be refused in the same words, since where a file starts has no bearing on
    // which stored draws it changes.
    for (const FileHistory& file : {whole, part}) {
        SCOPED_TRACE(file.firstDraw);
        const JoinResult r = joinHistory(archive, file);
        ASSERT_TRUE(r.refused);
        const std::vector<std::string> expected{
            "the file would change 2 stored draws:",
            "draw 605, 1996-11-11: stored 6 7 8 9 10, in the file 1 2 3 4 5",
            "draw 650, 1997-01-29: stored 21 22 23 24 25, in the file 30 31 32 33 34",
        };
        // The whole list is compared: a heading and one line for each difference, with no closing
        // count as both fit. The eight new draws are not mentioned.
        EXPECT_EQ(r.refusal, expected);
        ASSERT_EQ(r.differences.size(), 2u);
        EXPECT_EQ(r.differences[0].draw, 605);
        EXPECT_EQ(r.differences[0].stored, draw(6, 7, 8, 9, 10));
        EXPECT_EQ(r.differences[0].file, draw(1, 2, 3, 4, 5));
    }

    // Only the whole file is tried with replace, as one starting with draw 600 would be refused
    // for its start.
    const JoinResult replaced = joinHistory(archive, whole, {.replace = true});
    ASSERT_FALSE(replaced.refused) << replaced.refusal.front();
    // Nothing was removed, so the summary leaves that count out.
    EXPECT_EQ(replaced.summary, "replaces the archive: 2 draws changed, 8 added");
    EXPECT_EQ(replaced.changed, 2);
    EXPECT_EQ(replaced.added, 8);
    EXPECT_EQ(replaced.removed, 0);
    EXPECT_EQ(replaced.archive, whole.draws);
    EXPECT_EQ(replaced.differences.size(), 2u);  // shown to the user also when accepted
}

TEST(HistoryJoin, ManyDifferencesListTheFirstTwentyAndCountTheRest) {
    // Every draw of the file is its archive draw's successor: all 663 differ.
    const std::vector<DrawRecord> archive = sequentialDraws(663);
    // One draw more than the archive, so that 663 remain once the first is dropped.
    const std::vector<DrawRecord> next = sequentialDraws(664);
    // Numbered from 0 again, so the file's draw i holds what the archive has as draw i + 1.
    const FileHistory file{std::vector<DrawRecord>(next.begin() + 1, next.end()), 0};

    const JoinResult r = joinHistory(archive, file);
    ASSERT_TRUE(r.refused);
    // A heading, twenty differences and the closing count: 1 + 20 + 1 = 22.
    ASSERT_EQ(r.refusal.size(), 22u);
    EXPECT_EQ(r.refusal.front(), "the file would change 663 stored draws; the first 20:");
    EXPECT_EQ(r.refusal[1], "draw 0, 1993-02-05: stored 1 2 3 4 5, in the file 2 3 4 5 6");
    // The heading takes index 0, so index 20 is the twentieth difference, which is draw 19.
    EXPECT_EQ(r.refusal[20].substr(0, 8), "draw 19,");
    EXPECT_EQ(r.refusal.back(), "and 643 more");
    EXPECT_EQ(r.differences.size(), 20u);
    // 663 differences less the 20 listed.
    EXPECT_EQ(r.moreDifferences, 643);

    const JoinResult replaced = joinHistory(archive, file, {.replace = true});
    ASSERT_FALSE(replaced.refused);
    EXPECT_EQ(replaced.summary, "replaces the archive: 663 draws changed");
    // Counts every changed draw, not just the twenty kept in differences.
    EXPECT_EQ(replaced.changed, 663);
}

TEST(HistoryJoin, LargeCountsAreWrittenWithThousandsSeparators) {
    // Draws 0 to 3999 make 4,000. The count gets a separator, while the draw number 3999 in the
    // range stays plain.
    const JoinResult r = joinHistory(sequentialDraws(663), slice(0, 3999), {.archiveIsSample = true});
    ASSERT_FALSE(r.refused);
    const std::string start = "replaces the shipped sample with 4,000 draws: 0..3999, 1993-02-05 to ";
    // Compares only the part before the last draw's date, which this test leaves open.
    EXPECT_EQ(r.summary.substr(0, start.size()), start);
    // 4,000 draws cut down to 300 remove 3,700, which tries the separator in the replacing summary
    // as well.
    const JoinResult shrunk = joinHistory(sequentialDraws(4000), slice(0, 299), {.replace = true});
    EXPECT_EQ(shrunk.summary, "replaces the archive: 3,700 draws removed");
}

}  // namespace
}  // namespace quorvane
