// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include <algorithm>

#include "data/DrawCalendar.h"
#include "data/ProgramState.h"
#include "dates/DataEntry.h"
#include "platform/canvas/RecordingCanvas.h"
#include "support/FakeView.h"
#include "support/Fixtures.h"
#include "support/PaintQueries.h"

namespace quorvane {
namespace {

using testing::draw;

using testing::FakeView;

FiveNumbers five(int a, int b, int c, int d, int e) { return draw(a, b, c, d, e).numbers; }

TEST(DataEntryClicks, HitCellsFollowTheGrid) {
    struct Case {
        int x, y, number;
    };
    const Case cases[] = {
        {74, 143, 1},    // the top-left corner of the grid
        {113, 160, 1},   // the gap right of the box of 1 still belongs to it
        {115, 160, 8},   // the next column
        {74, 179, 2},    // the next row
        {260, 370, 34},  // column 4, row 5
        {278, 410, 0},   // column 4, row 6: the empty place
        {279, 200, 0},   // column 5
        {73, 150, 1},    // truncation towards zero: (73 − 74) / 41 is 0 (the screen filters x < 74)
        {100, 139, 1},   // (139 − 140) / 39 truncates to row 0 as well
    };
    for (const Case& c : cases) EXPECT_EQ(entryNumberAt(c.x, c.y), c.number) << c.x << "," << c.y;
}

// A typed number is clicked in the middle of its box: inside the cell it names and inside
// the band the screen takes clicks from (73 < x < 280, 142 < y < 411).
TEST(DataEntryClicks, EachNumbersCentreIsAClickOnIt) {
    for (int n = 1; n <= 34; ++n) {
        const EntryPoint at = entryNumberCentre(n);
        EXPECT_EQ(entryNumberAt(at.x, at.y), n) << n;
        EXPECT_TRUE(at.x > 73 && at.x < 280 && at.y > 142 && at.y < 411) << n;
    }
}

TEST(DataEntryClicks, SelectDeselectAndKeepTheSlotsSorted) {
    FiveNumbers slots{};
    for (int n : {30, 3, 25, 10, 20}) applyEntryClick(slots, n);
    EXPECT_EQ(slots, five(3, 10, 20, 25, 30));
    // A sixth number is refused; a selected one is deselected even with five selected.
    EXPECT_EQ(applyEntryClick(slots, 12), 0);
    EXPECT_EQ(slots, five(3, 10, 20, 25, 30));
    EXPECT_EQ(applyEntryClick(slots, 10), 10);
    EXPECT_EQ(slots, five(0, 3, 20, 25, 30));
    EXPECT_EQ(applyEntryClick(slots, 12), 0);
    EXPECT_EQ(slots, five(3, 12, 20, 25, 30));
    EXPECT_EQ(applyEntryClick(slots, 0), 0);  // a click on no number changes nothing
    EXPECT_EQ(slots, five(3, 12, 20, 25, 30));
}

class DataEntry : public ::testing::Test {
protected:
    void SetUp() override {
        state.Draws = DrawData::fromArchive(testing::sequentialDraws(663));
        state.SaveArchive = [this](const std::vector<DrawRecord>& draws) {
            saved.push_back(draws);
            ArchiveSaveResult result(failure);
            result.changedOnDisk = changedOnDisk;
            result.warning = warning;
            return result;
        };
        state.ScreenId = 13;
    }
    void openFor(int position) {
        state.RecentPosition = static_cast<std::int16_t>(position);
        state.SelectedDraw = static_cast<std::int16_t>(state.Draws.DrawCount - 201 + position);
        dataEntryScreen().open(state);
        RecordingCanvas dc;
        paintDataEntry(dc, state);
    }
    // A click on number n's box, as the mouse gives it.
    void click(int n) {
        const int c = (n - 1) / 7, r = (n - 1) % 7;
        const std::size_t sent = view.sent.size();
        // The press sends the panel's internal command, which the view runs at once.
        dataEntryScreen().leftButton(view, state, 41 * c + 90, 39 * r + 160);
        ASSERT_EQ(view.sent.size(), sent + 1);
    }
    void pressSave() { view.run(1000); }

    const CanvasOp* lastText(int x, int y) const { return testing::textAt(view.canvas, x, y); }

    ProgramState state;
    FakeView view{dataEntryScreen(), state};
    std::vector<std::vector<DrawRecord>> saved;
    std::string failure;
    bool changedOnDisk = false;
    std::string warning;
};

TEST_F(DataEntry, TheNextDrawStartsEmptyAndInvalidAndBecomesValid) {
    openFor(201);
    EXPECT_EQ(state.EntryNumbers, five(0, 0, 0, 0, 0));
    EXPECT_FALSE(state.EntryValid);
    for (int n : {33, 2, 17, 5, 9}) click(n);
    EXPECT_EQ(state.EntryNumbers, five(2, 5, 9, 17, 33));
    EXPECT_TRUE(state.EntryValid);
    ASSERT_NE(lastText(54, 114), nullptr);
    EXPECT_EQ(lastText(54, 114)->text, "    Data is VALID and CAN be Saved   ");
    EXPECT_EQ(lastText(54, 114)->textColour, (Colour{0, 0, 255}));
    ASSERT_NE(lastText(58, 77), nullptr);
    EXPECT_EQ(lastText(58, 77)->text, "  2 ");
    EXPECT_EQ(lastText(266, 77)->text, " 33 ");
}

TEST_F(DataEntry, ChangingAnOldDrawThroughDeselection) {
    state.Draws.storeDraw(662, draw(3, 10, 20, 25, 30));
    openFor(200);
    click(10);
    EXPECT_EQ(state.EntryNumbers, five(0, 3, 20, 25, 30));
    EXPECT_FALSE(state.EntryValid);
    ASSERT_NE(lastText(57, 114), nullptr);
    EXPECT_EQ(lastText(57, 114)->text, "Data is INVALID and CAN'T be Saved");
    // The mark of 10 (column 1, row 2) is wiped in the grey.
    const auto lines = view.canvas.lines();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const CanvasOp& op) {
        return op.from == Point{121, 224} && op.pen == Pen{PenStyle::Solid, 4, LightGrey};
    }));
    click(12);
    EXPECT_EQ(state.EntryNumbers, five(3, 12, 20, 25, 30));
    EXPECT_TRUE(state.EntryValid);
}

TEST_F(DataEntry, SavingTheNextDrawGrowsTheArchiveOnlyAfterItLasted) {
    openFor(201);
    for (int n : {1, 2, 3, 4, 5}) click(n);
    pressSave();
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0].size(), 664u);
    EXPECT_EQ(saved[0].back(), draw(1, 2, 3, 4, 5));
    EXPECT_EQ(state.Draws.DrawCount, 664);
    EXPECT_EQ(state.Draws.RecentDraws[200], draw(1, 2, 3, 4, 5));
    EXPECT_TRUE(state.Draws.RecentDraws[201].empty());
    EXPECT_EQ(state.RecentPosition, 200);
    EXPECT_EQ(state.SelectedDraw, state.Draws.DrawCount - 201 + state.RecentPosition);
    EXPECT_EQ(view.pressed, std::vector<int>{1017});
}

TEST_F(DataEntry, SavingACorrectionChangesThatDrawEverywhere) {
    openFor(150);  // draw 612
    const DrawRecord old = state.Draws.DrawArchive[612];
    for (std::uint8_t n : old.numbers) click(n);  // deselect all five
    for (int n : {7, 14, 21, 28, 34}) click(n);
    pressSave();
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0].size(), 663u);
    EXPECT_EQ(saved[0][612], draw(7, 14, 21, 28, 34));
    EXPECT_EQ(state.Draws.DrawArchive[612], draw(7, 14, 21, 28, 34));
    EXPECT_EQ(state.Draws.Ring.records[13], draw(7, 14, 21, 28, 34));  // slot (612 mod 200) + 1
    EXPECT_EQ(state.Draws.RecentDraws[150], draw(7, 14, 21, 28, 34));
    EXPECT_EQ(state.Draws.DrawCount, 663);
    EXPECT_EQ(state.RecentPosition, 150);
}

TEST_F(DataEntry, AFailedSaveAppliesNothingAndStays) {
    failure = "No space left on device";
    openFor(201);
    for (int n : {1, 2, 3, 4, 5}) click(n);
    const DrawData before = state.Draws;
    pressSave();
    ASSERT_EQ(view.messages.size(), 1u);
    EXPECT_NE(view.messages[0].find("not saved"), std::string::npos);
    EXPECT_NE(view.messages[0].find("No space left on device"), std::string::npos);
    EXPECT_EQ(state.Draws.DrawArchive, before.DrawArchive);
    EXPECT_EQ(state.Draws.DrawCount, before.DrawCount);
    EXPECT_TRUE(view.pressed.empty());
    EXPECT_EQ(state.EntryNumbers, five(1, 2, 3, 4, 5));
}

// Another program changed the archive since it was read: nothing is written, the numbers
// typed stay, and on the user's word the archive is read again under them.
TEST_F(DataEntry, AnArchiveChangedOnDiskKeepsTheNumbersAndOffersAReload) {
    struct Case {
        const char* what;
        int position;       // 201: the next draw
        bool reload;        // the user's answer
        int selectedAfter;  // the draw the screen then enters
        int positionAfter;
    };
    // The file now holds 700 draws; the program read 663. The next draw stays the next one
    // (700); draw 612 (position 150) stays draw 612, at position 612 - 700 + 201 = 113.
    const Case cases[] = {
        {"the next draw, reloaded", 201, true, 700, 201},
        {"an old draw, reloaded", 150, true, 612, 113},
        {"the next draw, kept editing", 201, false, 663, 201},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        view.questions.clear();
        view.messages.clear();
        view.pressed.clear();
        int reloads = 0;
        state.ReloadArchive = [&reloads](ProgramState& s) {
            ++reloads;
            s.Draws = DrawData::fromArchive(testing::sequentialDraws(700));
            return std::string();
        };
        failure = "the archive was changed by another program since Quorvane read it";
        changedOnDisk = true;
        view.answer = c.reload;
        openFor(c.position);
        const FiveNumbers stored = state.EntryNumbers;  // an old draw's, deselected first
        for (const std::uint8_t v : stored) {
            if (v != 0) click(v);
        }
        for (int n : {34, 1, 2, 3, 4}) click(n);
        for (int n : {34, 4}) click(n);  // deselected again
        for (int n : {5, 6}) click(n);
        pressSave();

        ASSERT_EQ(view.questions.size(), 1u);
        EXPECT_NE(view.questions[0].find("not saved: " + failure), std::string::npos) << view.questions[0];
        EXPECT_TRUE(view.messages.empty());
        EXPECT_TRUE(view.pressed.empty()) << "the screen stays";
        EXPECT_EQ(reloads, c.reload ? 1 : 0);
        EXPECT_EQ(state.Draws.DrawCount, c.reload ? 700 : 663);
        EXPECT_EQ(state.SelectedDraw, c.selectedAfter);
        EXPECT_EQ(state.RecentPosition, c.positionAfter);
        EXPECT_EQ(state.EntryNumbers, five(1, 2, 3, 5, 6));
        if (c.reload) {
            EXPECT_EQ(state.SelectedDateText, DateText(c.selectedAfter));
        }

        // Saved again over the file as it is now: the typed numbers land on that draw.
        failure.clear();
        changedOnDisk = false;
        pressSave();
        ASSERT_EQ(saved.size(), 2u);
        const std::vector<DrawRecord>& written = saved.back();
        ASSERT_EQ(written.size(), static_cast<std::size_t>(std::max(c.selectedAfter + 1, c.reload ? 700 : 663)));
        EXPECT_EQ(written[static_cast<std::size_t>(c.selectedAfter)].numbers, five(1, 2, 3, 5, 6));
        if (c.reload) {
            EXPECT_EQ(written[650], testing::sequentialDraws(700)[650]) << "the reloaded draws are kept";
        }
        saved.clear();
    }
}

TEST_F(DataEntry, ASaveWrittenButNotConfirmedOnDiskSaysSoAndCounts) {
    warning = "the archive was written, but not confirmed on disk: Input/output error.";
    openFor(201);
    for (int n : {1, 2, 3, 4, 5}) click(n);
    pressSave();
    ASSERT_EQ(view.messages.size(), 1u);
    EXPECT_EQ(view.messages[0], "The draw was saved, but " + warning);
    EXPECT_EQ(state.Draws.DrawCount, 664);
    EXPECT_EQ(state.Draws.DrawArchive.back().numbers, five(1, 2, 3, 4, 5));
    EXPECT_EQ(view.pressed, std::vector<int>{1017});
}

TEST_F(DataEntry, NoDrawPastTheCalendarIsWritten) {
    state.Draws = DrawData::fromArchive(testing::sequentialDraws(18906));
    state.SelectedDraw = 18906;  // unreachable through the screens, which stop at 18905
    state.EntryNumbers = five(1, 2, 3, 4, 5);
    state.EntryValid = true;
    pressSave();
    EXPECT_TRUE(saved.empty());
    EXPECT_EQ(state.Draws.DrawCount, 18906);
}

TEST_F(DataEntry, AnIncompleteEntryIsNotSaved) {
    openFor(201);
    for (int n : {1, 2, 3, 4}) click(n);
    pressSave();
    EXPECT_TRUE(saved.empty());
    EXPECT_TRUE(view.pressed.empty());
    EXPECT_EQ(state.Draws.DrawCount, 663);
}

TEST_F(DataEntry, ClicksOutsideTheGridAreOnlyRemembered) {
    openFor(201);
    for (auto [x, y] : {std::pair{100, 141}, {100, 142}, {73, 200}, {280, 200}, {100, 411}}) {
        dataEntryScreen().leftButton(view, state, x, y);
        EXPECT_EQ(state.EntryClickX, x);
    }
    EXPECT_TRUE(view.sent.empty());
    dataEntryScreen().leftButton(view, state, 279, 200);  // passed on, but names no number
    EXPECT_EQ(view.sent, std::vector<int>{11118});
}

}  // namespace
}  // namespace quorvane
