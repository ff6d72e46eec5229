// SPDX-License-Identifier: GPL-2.0-or-later
// The date screens as tables, and every move driven through the screens' own handlers.
#include <gtest/gtest.h>

#include "data/ArchiveFormat.h"
#include "data/DrawCalendar.h"
#include "data/ProgramState.h"
#include "dates/CalendarPanel.h"
#include "dates/DateMoves.h"
#include "dates/DateScreens.h"
#include "platform/canvas/RecordingCanvas.h"
#include "support/FakeView.h"
#include "support/Fixtures.h"

namespace quorvane {
namespace {

using testing::FakeView;
using testing::sequentialDraws;

// Drives the date screens' moves by command id and reads the outcome from the program state and
// from what a FakeView recorded, then compares the screen tables with expected titles, ids and
// button geometry. The view works on the caller's state, so a test sets the archive, ScreenId and
// selection first and runs the command after. The chart and graph screens select by draw index,
// the entry screen by a position tied to an index.
ProgramState stateWith(int draws) {
    ProgramState s;
    s.Draws = DrawData::fromArchive(sequentialDraws(draws));
    return s;
}

// One command, the SelectedDraw before it and the index expected after it. 1023 and 1024 step by
// eight: 654 + 8 = 662 just fits, while 655 would reach 663 and is held at 662. 301 to 303 go back
// and 401 to 403 forward by 100, 200 and 500, and 304 and 404 land on the ends.
struct DrawMove {
    int command;
    int from;
    int to;
};

// With B = 663 draws, every selection stays within 0..662.
const DrawMove drawMoves[] = {
    {1021, 0, 0},     {1021, 5, 4},      {1022, 661, 662}, {1022, 662, 662},
    {1023, 9, 1},     {1023, 8, 0},      {1023, 7, 0},     {1024, 0, 8},
    {1024, 654, 662}, {1024, 655, 662},  {1024, 662, 662}, {1025, 300, 0},
    {1026, 3, 662},   {301, 100, 0},     {301, 101, 1},    {302, 199, 0},
    {303, 600, 100},  {304, 662, 0},     {304, 0, 0},    {401, 562, 662},
    {401, 561, 661},  {402, 0, 200},     {403, 161, 661},  {403, 162, 662},
    {403, 163, 662},  {404, 0, 662},     {404, 662, 662},
};

TEST(DateMoves, ChartAndGraphScreensClampEveryMoveAndAlwaysRedrawThePanel) {
    for (const ScreenTable* screen : {&chartDateScreen(), &graphDateScreen()}) {
        for (const DrawMove& m : drawMoves) {
            // A fresh state for each move keeps a clamped selection from becoming the next row's
            // start.
            ProgramState s = stateWith(663);
            s.ScreenId = screen->screenId;
            s.SelectedDraw = static_cast<std::int16_t>(m.from);
            FakeView view(*screen, s);
            view.run(m.command);
            EXPECT_EQ(s.SelectedDraw, m.to) << screen->screenId << ": " << m.command << " from " << m.from;
            // The panel is redrawn at once, also when the selection stayed.
            EXPECT_EQ(view.sent, std::vector<int>{RedrawCalendarPanel}) << m.command;
            ASSERT_NE(view.canvas.texts().size(), 0u);
            EXPECT_EQ(s.SelectedDateText, DateText(m.to));
            EXPECT_EQ(view.repaints, 0);
            EXPECT_TRUE(view.messages.empty());
        }
    }
}

// With 663 draws position p stands for index 663 − 201 + p, so position 1 is draw 463 and position
// 200 is draw 662. Both fields must change in step, or they would name different draws.
TEST(DateMoves, EntryScreenMovesThePositionAndTheDrawTogether) {
    struct Case {
        int command;
        int from;
        int to;
    };
    // Positions run from 1 to 201. 193 + 8 = 201 just fits, 194 + 8 is held at 201, and 8 − 8 = 0
    // is held at 1. 1026 goes to 200 even from 201, which has no draw entered yet.
    const Case cases[] = {
        {1022, 200, 201}, {1022, 201, 201}, {1021, 200, 199}, {1021, 1, 1},
        {1024, 192, 200}, {1024, 193, 201}, {1024, 194, 201}, {1024, 201, 201},
        {1023, 9, 1},     {1023, 8, 1},     {1023, 100, 92},  {1026, 201, 200},
        {1026, 1, 200},
    };
    for (const Case& c : cases) {
        ProgramState s = stateWith(663);
        s.ScreenId = EntryDateScreenId;
        s.RecentPosition = static_cast<std::int16_t>(c.from);
        s.SelectedDraw = static_cast<std::int16_t>(663 - 201 + c.from);
        FakeView view(entryDateScreen(), s);
        view.run(c.command);
        EXPECT_EQ(s.RecentPosition, c.to) << c.command << " from " << c.from;
        EXPECT_EQ(s.SelectedDraw, 663 - 201 + c.to) << c.command << " from " << c.from;
        EXPECT_EQ(view.sent, std::vector<int>{RedrawCalendarPanel});
        EXPECT_TRUE(view.messages.empty());
    }
    // Position 201 is the next draw: index 663, shown with its date and five zeros.
    ProgramState s = stateWith(663);
    s.ScreenId = EntryDateScreenId;
    // Opening puts the position at 200, so a single step forward reaches 201.
    entryDateScreen().open(s);
    FakeView view(entryDateScreen(), s);
    view.run(1022);
    EXPECT_EQ(s.SelectedDraw, 663);
    EXPECT_EQ(s.SelectedDateText, "Friday February 21, 1997");
    EXPECT_EQ(entryDateScreen().commands.count(1025), 0u);  // no "First Entered Draw" here
}

// The dependent screen's id in ScreenId is what stops the handlers: called from the date screen's
// own table, they must change nothing, send nothing and show no message.
TEST(DateMoves, NothingMovesWhileTheDependentViewIsOpen) {
    struct Case {
        const ScreenTable* screen;
        int dependentId;
    };
    for (const Case& c : {Case{&chartDateScreen(), 11}, Case{&graphDateScreen(), 12}, Case{&entryDateScreen(), 13}}) {
        for (const auto& [id, handler] : c.screen->commands) {
            if (id == RedrawCalendarPanel) continue;
            ProgramState s = stateWith(663);
            s.ScreenId = static_cast<std::int16_t>(c.dependentId);
            // Both values lie away from the ends, so a move that got through would show and could
            // not pass for a clamped one.
            s.SelectedDraw = 500;
            s.RecentPosition = 39;
            FakeView view(*c.screen, s);
            handler(view, s);
            EXPECT_EQ(s.SelectedDraw, 500) << c.dependentId << ": " << id;
            EXPECT_EQ(s.RecentPosition, 39) << c.dependentId << ": " << id;
            EXPECT_TRUE(view.sent.empty()) << c.dependentId << ": " << id;
            EXPECT_TRUE(view.messages.empty()) << c.dependentId << ": " << id;
        }
    }
}

// The lowest position is the one that maps to index 0, 201 − draws, but not below 1: 150 draws
// give 51 and 200 give 1.
TEST(DateMoves, EntryPositionsStayWithinTheArchive) {
    // The largest archive takes no further draw, and the index after it has no date.
    EXPECT_EQ(entryPositions(MaximumDraws).highest, 200);
    EXPECT_EQ(entryPositions(MaximumDraws - 1).highest, 201);
    EXPECT_EQ(entryPositions(663).lowest, 1);
    EXPECT_EQ(entryPositions(200).lowest, 1);
    // Fewer than 200 draws: position 51 is the first draw of 150.
    EXPECT_EQ(entryPositions(150).lowest, 51);
    // One back from 51 would be 50 and eight back from 55 would be 47; both are held at 51, since
    // lower positions would mean negative indexes.
    EXPECT_EQ(movedPosition(1021, 51, entryPositions(150)), 51);
    EXPECT_EQ(movedPosition(1023, 55, entryPositions(150)), 51);

    ProgramState s = stateWith(MaximumDraws);
    s.ScreenId = EntryDateScreenId;
    entryDateScreen().open(s);
    FakeView view(entryDateScreen(), s);
    // On a full archive neither the single step nor the step of eight may leave position 200.
    view.run(1022);
    view.run(1024);
    EXPECT_EQ(s.RecentPosition, 200);
    EXPECT_EQ(s.SelectedDraw, LastCalendarDraw);
}

TEST(DateScreens, TablesOpenOnTheirInitialSelection) {
    struct Case {
        const ScreenTable* screen;
        const char* title;
        int id;
        const char* menu;
        const char* dependentButton;
        int initial;
    };
    const Case cases[] = {
        {&chartDateScreen(), "Frequency Chart - Select Date", 5, "menu5", "View Chart", 662},
        {&entryDateScreen(), "Enter New or Change Old Data - Select Date", 7, "menu7", "Enter/Change Data", 662},
        {&graphDateScreen(), "Archives - Trend Graph Select Date", 8, "menu8", "View Graph", 0},
    };
    for (const Case& c : cases) {
        const ScreenTable& t = *c.screen;
        EXPECT_EQ(t.title, c.title);
        EXPECT_EQ(t.screenId, c.id);
        EXPECT_EQ(t.menu, c.menu);
        ProgramState s = stateWith(663);
        // The selection starts at a value no case expects, so a match shows that open wrote it.
        s.SelectedDraw = 17;
        s.RecentPosition = 3;
        s.DrawsToTest = 4;
        t.open(s);
        EXPECT_EQ(s.SelectedDraw, c.initial) << c.id;
        EXPECT_EQ(s.DrawsToTest, 4) << c.id;  // the span is the analyses' own
        if (c.id == 7) {
            EXPECT_EQ(s.RecentPosition, 200);
        }

        // Keyed by id, so a missing button reads as zeros and an empty caption and fails the
        // comparison.
        std::map<int, std::array<int, 4>> geometry;
        std::map<int, std::string> captions;
        for (const ButtonDef& b : t.buttons) {
            geometry[b.id] = {b.x, b.y, b.width, b.height};
            captions[b.id] = b.caption;
        }
        EXPECT_EQ(captions[1020], c.dependentButton);
        EXPECT_EQ(geometry[1020], (std::array{318, 310, 310, 60}));
        EXPECT_EQ(geometry[1013], (std::array{318, 370, 310, 60}));
        EXPECT_EQ(geometry[1021], (std::array{10, 310, 150, 40}));
        EXPECT_EQ(geometry[1023], (std::array{10, 350, 150, 40}));
        EXPECT_EQ(geometry[1022], (std::array{160, 310, 150, 40}));
        EXPECT_EQ(geometry[1024], (std::array{160, 350, 150, 40}));
        EXPECT_EQ(captions[1026], "Last Entered Draw");
        // Without 1025 the entry screen's 1026 takes the full 300 pixels that the other screens
        // split into two halves of 150.
        if (c.id == 7) {
            EXPECT_EQ(t.buttons.size(), 7u);
            // Uses count because operator[] would insert the id it is looking for.
            EXPECT_EQ(geometry.count(1025), 0u);
            EXPECT_EQ(geometry[1026], (std::array{10, 390, 300, 40}));
        } else {
            EXPECT_EQ(t.buttons.size(), 8u);
            EXPECT_EQ(captions[1025], "First Entered Draw");
            EXPECT_EQ(geometry[1025], (std::array{10, 390, 150, 40}));
            EXPECT_EQ(geometry[1026], (std::array{160, 390, 150, 40}));
        }
        // Created in the order of the table: 1020, 1013, then the left column top down.
        EXPECT_EQ(t.buttons[0].id, 1020);
        EXPECT_EQ(t.buttons[1].id, 1013);
        EXPECT_EQ(t.buttons[2].id, 1021);
    }
}

}  // namespace
}  // namespace quorvane
