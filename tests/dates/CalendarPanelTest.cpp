// SPDX-License-Identifier: GPL-2.0-or-later
// The calendar panel and the layout of the date screens, read back from the recorded
// operations.
#include <gtest/gtest.h>

#include <algorithm>

#include "data/DrawCalendar.h"
#include "data/ProgramState.h"
#include "dates/CalendarPanel.h"
#include "dates/DateSelectionLayout.h"
#include "platform/canvas/RecordingCanvas.h"
#include "support/Fixtures.h"
#include "support/PaintQueries.h"

namespace quorvane {
namespace {

using testing::draw;
using testing::sequentialDraws;

constexpr Colour Red{255, 0, 0};
constexpr Colour Yellow{255, 255, 0};
constexpr Colour Black{0, 0, 0};
constexpr Colour Blue{0, 0, 255};
constexpr Colour Magenta{255, 0, 255};
constexpr Colour Navy{0, 0, 127};

// The 663 draws have indices 0 to 662, so a selected draw of 663 means the next one, not yet in
// the archive. RecentPosition keeps its default here. A test for an entry screen, 7 or 13, sets it
// before painting.
ProgramState stateOf663(int screenId, int selected) {
    ProgramState s;
    s.Draws = DrawData::fromArchive(sequentialDraws(663));
    s.ScreenId = static_cast<std::int16_t>(screenId);
    s.SelectedDraw = static_cast<std::int16_t>(selected);
    return s;
}

using testing::textAt;

// The text written in a cell of the month sheet, with its blanks.
std::string cellText(const RecordingCanvas& dc, int r, int c) {
    const CanvasOp* op = textAt(dc, 40 * c - 12, 36 * r + 60);
    return op == nullptr ? "<none>" : op->text;
}

// The cells whose frame was drawn in red: the four sides of (40c − 15, 36r + 55) to
// (40c + 14, 36r + 80), width 3.
std::vector<std::pair<int, int>> redCells(const RecordingCanvas& dc) {
    // Cells are collected row by row, so comparing the result with a list of one cell also proves
    // that no other frame is red.
    std::vector<std::pair<int, int>> cells;
    int frames = 0;
    for (int r = 1; r <= 6; ++r) {
        for (int c = 1; c <= 7; ++c) {
            // The corners run clockwise, and side k goes from corner k to corner (k + 1) % 4, so
            // the last side closes the frame. For row 1, column 6 they are (225, 91), (254, 91),
            // (254, 116) and (225, 116). A side drawn the other way round is not matched.
            const Point corners[] = {{40 * c - 15, 36 * r + 55}, {40 * c + 14, 36 * r + 55},
                                     {40 * c + 14, 36 * r + 80}, {40 * c - 15, 36 * r + 80}};
            int sides = 0;
            Colour colour{1, 2, 3};
            for (const CanvasOp& op : dc.lines()) {
                for (int k = 0; k < 4; ++k) {
                    if (op.from == corners[k] && op.to == corners[(k + 1) % 4] && op.pen.width == 3) {
                        ++sides;
                        colour = op.pen.colour;
                    }
                }
            }
            // A frame painted twice would count eight sides and fail here. EXPECT is needed rather
            // than ASSERT, because ASSERT returns without a value and this function returns one.
            EXPECT_EQ(sides, 4) << r << "," << c;
            ++frames;
            // Cells without a day need a frame too: whatever isn't red must be light grey.
            if (colour == Red) cells.emplace_back(r, c);
            else EXPECT_EQ(colour, LightGrey) << r << "," << c;
        }
    }
    EXPECT_EQ(frames, 42);
    return cells;
}

TEST(CalendarPanel, FirstDrawComposesBothTextsAndFramesTheFifth) {
    // Index 0 is the first draw. The count in the span text is the index plus one, hence "1 Draw"
    // in the singular.
    ProgramState s = stateOf663(5, 0);
    RecordingCanvas dc;
    CalendarPanel(dc, s);
    EXPECT_EQ(s.SelectedDateText, "Friday February  5, 1993");
    // 24 characters padded to 29, then the count of one draw.
    EXPECT_EQ(s.SelectedSpanText, "Friday February  5, 1993      (1 Draw)");

    const CanvasOp* date = textAt(dc, 320, 96);
    ASSERT_NE(date, nullptr);
    // 24 characters with 13 blanks on each side: 50.
    EXPECT_EQ(date->text, std::string(13, ' ') + "Friday February  5, 1993" + std::string(13, ' '));
    EXPECT_EQ(date->textColour, Yellow);
    EXPECT_EQ(date->bkColour, LightGrey);

    const CanvasOp* heading = textAt(dc, 82, 24);
    ASSERT_NE(heading, nullptr);
    // "February  1993" is 14 characters: 8 blanks each side make 30.
    EXPECT_EQ(heading->text, std::string(8, ' ') + "February  1993" + std::string(8, ' '));
    EXPECT_EQ(heading->textColour, Black);

    // February 1993 begins on a Monday: the 5th is a Friday in row 1.
    EXPECT_EQ(redCells(dc), (std::vector<std::pair<int, int>>{{1, 6}}));
    // The first of the month falls in column 2, so day d sits in cell d + 1, counted along the
    // rows. Day 5 is cell 6, in row 1, and day 28 is cell 29, which is row 5, column 1. A day
    // takes four characters and an empty cell five blanks.
    EXPECT_EQ(cellText(dc, 1, 1), "     ");
    EXPECT_EQ(cellText(dc, 1, 2), "  1 ");
    EXPECT_EQ(cellText(dc, 1, 6), "  5 ");
    EXPECT_EQ(cellText(dc, 5, 1), " 28 ");
    EXPECT_EQ(cellText(dc, 5, 2), "     ");
    EXPECT_EQ(textAt(dc, 40 - 12, 36 + 60)->textColour, Black);
    EXPECT_EQ(dc.liveObjects(), 0);
}

TEST(CalendarPanel, LastShippedDateIsCentredInFiftyOne) {
    ProgramState s = stateOf663(5, 662);
    RecordingCanvas dc;
    CalendarPanel(dc, s);
    EXPECT_EQ(s.SelectedDateText, "Wednesday February 19, 1997");
    // The bracket opens at the same place as after a shorter date: 27 characters and two blanks
    // make 29, then one more blank follows.
    EXPECT_EQ(s.SelectedSpanText, "Wednesday February 19, 1997   (663 Draws)");
    // 27 characters: 12 blanks each side give 51, the first length of at least 50.
    EXPECT_EQ(textAt(dc, 320, 96)->text, std::string(12, ' ') + "Wednesday February 19, 1997" + std::string(12, ' '));
    // February 1997 begins on a Saturday, column 7, so day d is cell d + 6: day 19 is cell 25,
    // three full rows and four more.
    EXPECT_EQ(redCells(dc), (std::vector<std::pair<int, int>>{{4, 4}}));
}

TEST(CalendarPanel, FebruaryShowsTwentyNineDaysIn1996AndTwentyEightIn1997) {
    // Index 446 is Wednesday February 7, 1996: 66 weeks after Wednesday November 2, 1994.
    ASSERT_EQ(DateText(446), "Wednesday February  7, 1996");
    struct Case {
        int index;
        int days;
    };
    // Each case paints on a new canvas, so the days of one month can't be found among the
    // operations of the other.
    for (const Case c : {Case{446, 29}, Case{662, 28}}) {
        ProgramState s = stateOf663(5, c.index);
        RecordingCanvas dc;
        CalendarPanel(dc, s);
        std::vector<std::string> days;
        for (int r = 1; r <= 6; ++r) {
            for (int col = 1; col <= 7; ++col) {
                if (cellText(dc, r, col) != "     ") days.push_back(cellText(dc, r, col));
            }
        }
        // This has to stop the test on a mismatch, since front() and back() must not be called on
        // an empty vector.
        ASSERT_EQ(static_cast<int>(days.size()), c.days) << c.index;
        EXPECT_EQ(days.front(), "  1 ");
        std::string last(1, ' ');
        last += std::to_string(c.days);
        last += ' ';
        EXPECT_EQ(days.back(), last);
    }
}

TEST(CalendarPanel, May1993StartsInRowOneColumnSeven) {
    // Index 26 is Friday May 7, 1993: 13 weeks after February 5.
    ProgramState s = stateOf663(8, 26);
    RecordingCanvas dc;
    CalendarPanel(dc, s);
    EXPECT_EQ(s.SelectedDateText, "Friday May  7, 1993");
    // With the first in column 7, day d is cell d + 6. Day 31 is cell 37, so this month needs the
    // sixth row, and day 7 is cell 13, row 2, column 6.
    EXPECT_EQ(cellText(dc, 1, 6), "     ");
    EXPECT_EQ(cellText(dc, 1, 7), "  1 ");
    EXPECT_EQ(cellText(dc, 6, 1), " 30 ");
    EXPECT_EQ(cellText(dc, 6, 2), " 31 ");
    EXPECT_EQ(cellText(dc, 6, 3), "     ");
    EXPECT_EQ(redCells(dc), (std::vector<std::pair<int, int>>{{2, 6}}));
    // "May  1993" is 9 characters: 11 blanks each side make 31.
    EXPECT_EQ(textAt(dc, 82, 24)->text, std::string(11, ' ') + "May  1993" + std::string(11, ' '));
}

TEST(CalendarPanel, NumbersComeFromTheArchiveOrOnTheEntryScreensFromTheRecentTable) {
    std::vector<DrawRecord> archive = sequentialDraws(663);
    archive[662] = draw(2, 5, 6, 20, 21);
    // Draw 461 is older than the newest 200, which are 463 to 662, so its numbers can only be
    // found in the archive. Both changes come before fromArchive, which builds the recent table
    // from what it is given.
    archive[461] = draw(1, 9, 17, 28, 34);
    // Draw 463 is the oldest of the newest 200, RecentDraws entry 1: 463 mod 30 + 1 = 14.
    struct Case {
        int screenId;
        int selected;
        int position;
        std::array<const char*, 5> numbers;
    };
    // Where draw and position disagree, the row shows which source was read. Screen 5 with
    // position 201 would show zeros if it used the recent table, and screen 7 with position 1
    // shows 14 to 18 although draw 662 holds 2, 5, 6, 20 and 21.
    const Case cases[] = {
        {5, 662, 201, {"  2 ", "  5 ", "  6 ", " 20 ", " 21 "}},
        {8, 461, 1, {"  1 ", "  9 ", " 17 ", " 28 ", " 34 "}},
        {11, 461, 1, {"  1 ", "  9 ", " 17 ", " 28 ", " 34 "}},
        {12, 662, 1, {"  2 ", "  5 ", "  6 ", " 20 ", " 21 "}},
        // The entry screens take the RecentDraws entry, whatever SelectedDraw says.
        {7, 662, 200, {"  2 ", "  5 ", "  6 ", " 20 ", " 21 "}},
        {7, 662, 1, {" 14 ", " 15 ", " 16 ", " 17 ", " 18 "}},
        {13, 662, 1, {" 14 ", " 15 ", " 16 ", " 17 ", " 18 "}},
        {7, 663, 201, {"  0 ", "  0 ", "  0 ", "  0 ", "  0 "}},
        {13, 663, 201, {"  0 ", "  0 ", "  0 ", "  0 ", "  0 "}},
    };
    for (const Case& c : cases) {
        ProgramState s;
        s.Draws = DrawData::fromArchive(archive);
        s.ScreenId = static_cast<std::int16_t>(c.screenId);
        s.SelectedDraw = static_cast<std::int16_t>(c.selected);
        s.RecentPosition = static_cast<std::int16_t>(c.position);
        RecordingCanvas dc;
        CalendarPanel(dc, s);
        for (int m = 1; m <= 5; ++m) {
            const CanvasOp* op = textAt(dc, 55 * m + 296, 168);
            ASSERT_NE(op, nullptr) << c.screenId << " " << m;
            EXPECT_EQ(op->text, c.numbers[static_cast<std::size_t>(m - 1)]) << c.screenId << " " << c.position;
            EXPECT_EQ(op->textColour, Blue);
        }
    }
    // The next draw has a date like any other: Friday February 21, 1997, framed in row 4.
    ProgramState s = stateOf663(7, 663);
    // Position 201 belongs to draw 663, by the rule draw = DrawCount − 201 + position. That entry
    // is empty, so the date has to come from the index alone.
    s.RecentPosition = 201;
    RecordingCanvas dc;
    CalendarPanel(dc, s);
    EXPECT_EQ(s.SelectedDateText, "Friday February 21, 1997");
    EXPECT_EQ(s.SelectedSpanText, "Friday February 21, 1997      (664 Draws)");
    EXPECT_EQ(redCells(dc), (std::vector<std::pair<int, int>>{{4, 6}}));
}

TEST(DateSelectionLayout, DrawsFramesGridPromptAndEndsWithThePanel) {
    struct Case {
        int screenId;
        int x;
        const char* prompt;
    };
    const Case cases[] = {
        {5, 330, "Select End-Date for the Chart using Calendar"},
        {11, 330, "Select End-Date for the Chart using Calendar"},
        {7, 350, "Please use Calendar to Select the Date"},
        {13, 350, "Please use Calendar to Select the Date"},
        {8, 324, "Select Start-Date for the Graph using Calendar"},
        {12, 324, "Select Start-Date for the Graph using Calendar"},
    };
    for (const Case& c : cases) {
        ProgramState s = stateOf663(c.screenId, 662);
        // Position 200 is the entry of draw 662 (663 − 201 + 200), so the entry screens and the
        // others show the same draw.
        s.RecentPosition = 200;
        RecordingCanvas dc;
        DateSelectionLayout(dc, s);
        const CanvasOp* prompt = textAt(dc, c.x, 276);
        ASSERT_NE(prompt, nullptr) << c.screenId;
        EXPECT_EQ(prompt->text, c.prompt);
        EXPECT_EQ(prompt->textColour, Navy);
        ASSERT_NE(textAt(dc, 335, 60), nullptr);
        EXPECT_EQ(textAt(dc, 335, 60)->text, "Virginia 'Cash' Lottery Numbers Drawn on:");
        // The panel comes last: its five numbers are the last texts written.
        const std::vector<CanvasOp> texts = dc.texts();
        // The check for five texts comes before back(), which needs a text to return. The fifth
        // number stands at x = 55 × 5 + 296 = 571.
        ASSERT_GE(texts.size(), 5u);
        EXPECT_EQ(texts.back().from, (Point{571, 168}));
        // The layout is given no date text. Finding it in the state shows that the panel ran on
        // this same state.
        EXPECT_EQ(s.SelectedDateText, "Wednesday February 19, 1997");
        EXPECT_EQ(dc.liveObjects(), 0);
    }

    ProgramState s = stateOf663(5, 662);
    RecordingCanvas dc;
    DateSelectionLayout(dc, s);
    // A match needs the same direction, width, colour and solid style. The lines are kept in a
    // local so that begin and end come from one container.
    const auto hasLine = [&dc](Point from, Point to, int width, Colour colour) {
        const auto lines = dc.lines();
        return std::any_of(lines.begin(), lines.end(), [&](const CanvasOp& op) {
            return op.from == from && op.to == to && op.pen == Pen{PenStyle::Solid, width, colour};
        });
    };
    // The outer frame and the two panels, drawn as four lines each.
    EXPECT_TRUE(hasLine({1, 1}, {636, 1}, 3, Red));
    EXPECT_TRUE(hasLine({1, 438}, {1, 1}, 3, Red));
    // The two panels meet at x = 313: the left one spans 5 to 313, the right one 313 to 632.
    EXPECT_TRUE(hasLine({5, 5}, {313, 5}, 3, Magenta));
    EXPECT_TRUE(hasLine({313, 5}, {632, 5}, 3, Magenta));
    EXPECT_TRUE(hasLine({632, 434}, {313, 434}, 3, Magenta));
    // The grid: the outer verticals from 14 to 301, the inner ones from 50 to 300, and
    // nine horizontals from y = 14 to 302 in steps of 36.
    EXPECT_TRUE(hasLine({20, 14}, {20, 301}, 2, Blue));
    EXPECT_TRUE(hasLine({300, 14}, {300, 301}, 2, Blue));
    // The inner verticals stand at x = 60 to 260 and, with the outer pair, make seven columns 40
    // wide. They start at 50, which leaves the strip above undivided for the month heading.
    for (int i = 1; i <= 6; ++i) EXPECT_TRUE(hasLine({40 * i + 20, 50}, {40 * i + 20, 300}, 2, Blue)) << i;
    // The strip from y = 50 to 86 holds the weekday names, and the six rows of days follow below
    // it.
    for (int i = -1; i <= 7; ++i) EXPECT_TRUE(hasLine({21, 36 * i + 50}, {300, 36 * i + 50}, 2, Blue)) << i;
    // The five number boxes.
    for (int i = 1; i <= 5; ++i) {
        // The top edge runs to the right and the bottom edge back to the left. Box 1 spans x = 345
        // to 380, and its number is written 6 to the right of and 10 below its top-left corner.
        EXPECT_TRUE(hasLine({55 * i + 290, 158}, {55 * i + 325, 158}, 3, Magenta)) << i;
        EXPECT_TRUE(hasLine({55 * i + 325, 194}, {55 * i + 290, 194}, 3, Magenta)) << i;
    }
    const char* days[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    for (int i = 0; i <= 6; ++i) {
        // Here the columns count from 0, so name i stands over the cells that cellText calls
        // column i + 1.
        const CanvasOp* op = textAt(dc, 40 * i + 27, 60);
        ASSERT_NE(op, nullptr) << i;
        EXPECT_EQ(op->text, days[i]);
        EXPECT_EQ(op->textColour, Yellow);
    }
}

}  // namespace
}  // namespace quorvane
