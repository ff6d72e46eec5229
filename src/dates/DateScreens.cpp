// SPDX-License-Identifier: GPL-2.0-or-later
#include "dates/DateScreens.h"

#include "data/ProgramState.h"
#include "dates/CalendarPanel.h"
#include "dates/DateMoves.h"
#include "dates/DateSelectionLayout.h"

namespace quorvane {
namespace {

// Configures the three date screens and handles their move commands. A button or menu command
// reaches a handler from drawMoves or positionMoves, which computes the clamped selection with the
// DateMoves functions, stores it in the state and sends RedrawCalendarPanel; that command comes
// back to redrawPanel, which draws the panel from the new state. The chart and graph screens move
// SelectedDraw alone, while the entry screen moves RecentPosition and derives SelectedDraw from
// it. Each open handler sets the starting selection that the moves build on.
void redrawPanel(ViewContext& view, ProgramState& state) {
    view.drawNow([&state](Canvas& dc) { CalendarPanel(dc, state); });
}

// The moves of the chart and graph date screens, and the panel they redraw.
std::map<int, CommandHandler> drawMoves() {
    std::map<int, CommandHandler> commands;
    commands[RedrawCalendarPanel] = redrawPanel;
    for (int id : {1021, 1022, 1023, 1024, 1025, 1026, 301, 302, 303, 304, 401, 402, 403, 404}) {
        // The id is captured by value because the handler is called long after the loop variable
        // is gone.
        commands[id] = [id](ViewContext& view, ProgramState& s) {
            // While a dependent view is open its ScreenId is 11 or more, and moves are ignored so
            // that the selection it was opened with stays put.
            if (s.ScreenId >= FirstDependentScreenId) return;
            // Moves stop at the ends: with 1000 draws, 8 ahead from 995 gives 999, and 1000 back
            // from 742 gives 0.
            s.SelectedDraw = static_cast<std::int16_t>(movedDraw(id, s.SelectedDraw, s.Draws.DrawCount));
            view.sendCommand(RedrawCalendarPanel);
        };
    }
    return commands;
}

// The entry date screen moves RecentPosition, and SelectedDraw by the same amount.
std::map<int, CommandHandler> positionMoves() {
    std::map<int, CommandHandler> commands;
    commands[RedrawCalendarPanel] = redrawPanel;
    // There is no 1025 here: this screen has no button for the first draw, and movedPosition has
    // no case for it.
    for (int id : {1021, 1022, 1023, 1024, 1026}) {
        commands[id] = [id](ViewContext& view, ProgramState& s) {
            if (s.ScreenId >= FirstDependentScreenId) return;
            const int drawCount = s.Draws.DrawCount;
            s.RecentPosition = static_cast<std::int16_t>(movedPosition(id, s.RecentPosition, entryPositions(drawCount)));
            // Deriving the index from the clamped position keeps the two in step. With 1500 draws,
            // position 200 is index 1499 and 201 is 1500, the draw not yet entered; with 150 draws
            // the lowest position, 51, is index 0.
            s.SelectedDraw = static_cast<std::int16_t>(drawCount - 201 + s.RecentPosition);
            view.sendCommand(RedrawCalendarPanel);
        };
    }
    return commands;
}

}  // namespace

const ScreenTable& chartDateScreen() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const ScreenTable table{
        .title = "Frequency Chart - Select Date",
        .screenId = ChartDateScreenId,
        .menu = "menu5",
        .buttons = {{1020, "View Chart", 318, 310, 310, 60},
                    {1013, "Exit", 318, 370, 310, 60},
                    {1021, "1 Draw Back", 10, 310, 150, 40},
                    {1023, "8 Draws Back", 10, 350, 150, 40},
                    {1025, "First Entered Draw", 10, 390, 150, 40},
                    {1022, "1 Draw Ahead", 160, 310, 150, 40},
                    {1024, "8 Draws Ahead", 160, 350, 150, 40},
                    {1026, "Last Entered Draw", 160, 390, 150, 40}},
        // The end date starts at the last entered draw.
        .open = [](ProgramState& s) { s.SelectedDraw = static_cast<std::int16_t>(s.Draws.DrawCount - 1); },
        .paint = DateSelectionLayout,
        .leftButton = {},
        .commands = drawMoves(),
    };
    return table;
}

const ScreenTable& entryDateScreen() {
    static const ScreenTable table{
        .title = "Enter New or Change Old Data - Select Date",
        .screenId = EntryDateScreenId,
        .menu = "menu7",
        .buttons = {{1020, "Enter/Change Data", 318, 310, 310, 60},
                    {1013, "Exit", 318, 370, 310, 60},
                    {1021, "1 Draw Back", 10, 310, 150, 40},
                    {1023, "8 Draws Back", 10, 350, 150, 40},
                    {1022, "1 Draw Ahead", 160, 310, 150, 40},
                    {1024, "8 Draws Ahead", 160, 350, 150, 40},
                    {1026, "Last Entered Draw", 10, 390, 300, 40}},
        .open =
            [](ProgramState& s) {
                // Both values name the last entered draw and must be set together, since the
                // calendar follows SelectedDraw while the numbers shown follow RecentPosition.
                s.RecentPosition = 200;
                s.SelectedDraw = static_cast<std::int16_t>(s.Draws.DrawCount - 1);
            },
        .paint = DateSelectionLayout,
        .leftButton = {},
        .commands = positionMoves(),
    };
    return table;
}

// Uses the same moves as the chart date screen, but begins at the oldest draw, so the first useful
// moves go forward.
const ScreenTable& graphDateScreen() {
    static const ScreenTable table{
        .title = "Archives - Trend Graph Select Date",
        .screenId = GraphDateScreenId,
        .menu = "menu8",
        .buttons = {{1020, "View Graph", 318, 310, 310, 60},
                    {1013, "Exit", 318, 370, 310, 60},
                    {1021, "1 Draw Back", 10, 310, 150, 40},
                    {1023, "8 Draws Back", 10, 350, 150, 40},
                    {1025, "First Entered Draw", 10, 390, 150, 40},
                    {1022, "1 Draw Ahead", 160, 310, 150, 40},
                    {1024, "8 Draws Ahead", 160, 350, 150, 40},
                    {1026, "Last Entered Draw", 160, 390, 150, 40}},
        // The start date starts at the first draw.
        .open = [](ProgramState& s) { s.SelectedDraw = 0; },
        .paint = DateSelectionLayout,
        .leftButton = {},
        .commands = drawMoves(),
    };
    return table;
}

}  // namespace quorvane
