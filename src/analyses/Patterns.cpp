// SPDX-License-Identifier: GPL-2.0-or-later
#include "analyses/Patterns.h"

#include "data/ProgramState.h"
#include "platform/canvas/Primitives.h"

namespace quorvane {
namespace {

// Draws a column of marks for each stored draw, with a row for each number and the tested number's
// marks in their own colour. A full paint lays down the frame, ticks and captions and then calls
// the grid routine. A press stores the number of its row in the state and sends a command whose
// handler draws the grid alone; the number has to be stored first, because the grid reads it from
// the state.
constexpr Colour Violet{127, 0, 255};
constexpr Colour DarkRed{127, 0, 0};
constexpr Colour Navy{0, 0, 127};
constexpr Colour Blue{0, 0, 255};
constexpr Colour Yellow{255, 255, 0};
constexpr Colour Purple{127, 0, 127};

}  // namespace

std::optional<int> patternRowAt(int y) {
    if (y <= 33 || y >= 340) return std::nullopt;
    // The 34 rows of 9 pixels fill y from 34 to 339: 34 to 42 give 1, and 339 gives 34.
    return (y - 34) / 9 + 1;
}

ClientPoint patternsNumberPoint(int n) { return {320, patternMarkTop(n) + 1}; }

// Needs no erasing: the marks stand in the same places whichever number is tested, so drawing them
// all again turns the previous number's marks back to Purple. It sets its own colours because it
// also runs without paintPatterns.
void PatternGrid(Canvas& dc, const ProgramState& state) {
    dc.setBkColor(LightGrey);
    dc.setTextColor(Yellow);
    // Always three characters, so the new number covers the old one whole.
    dc.textOut(604, 10, formatNumber(state.TestedNumber, 2) + " ");
    for (int k = 1; k <= RingSlots; ++k) {
        const int x = patternColumnX(k);
        for (const std::uint8_t n : state.Draws.RecentDraws[k].numbers) {
            if (n < 1 || n > HighestNumber) continue;  // an empty place has no row
            const int top = patternMarkTop(n);
            DrawBox(dc, x, top, x + 1, top + 6, 1, n == state.TestedNumber ? Yellow : Purple);
        }
    }
}

void paintPatterns(Canvas& dc, ProgramState& state) {
    dc.setBkColor(LightGrey);
    DrawFrame(dc, 1, 1, 636, 438, 3, Violet);
    for (int k = 1; k <= RingSlots; ++k) {
        DrawLine(dc, patternColumnX(k), 351, patternColumnX(k), 357, PenStyle::Solid, 1, DarkRed);
    }
    dc.setTextColor(Navy);
    dc.textOut(19, 367, "<-200 Draws Back");
    dc.textOut(557, 367, "Present->");
    dc.setTextColor(Blue);
    dc.textOut(270, 367, "Past 200 Draws");
    dc.setTextColor(DarkRed);
    dc.textOut(480, 10, "Indicated Number:");
    PatternGrid(dc, state);
}

const ScreenTable& patternsScreen() {
    static const ScreenTable table{
        .title = "Patterns",
        .screenId = 6,
        .menu = "menu6",
        .buttons = {{1013, "Exit", 7, 395, 625, 40}},
        .open = [](ProgramState& s) { s.DrawsToTest = 1; },
        .paint = paintPatterns,
        .leftButton =
            [](ViewContext& view, ProgramState& s, int, int y) {
                const std::optional<int> n = patternRowAt(y);
                // A press above or below the rows leaves both the tested number and the picture as
                // they were.
                if (!n) return;
                s.TestedNumber = static_cast<std::int16_t>(*n);
                view.sendCommand(PatternGridCommand);
            },
        .commands = {{PatternGridCommand,
                      [](ViewContext& view, ProgramState& s) {
                          view.drawNow([&s](Canvas& dc) { PatternGrid(dc, s); });
                      }}},
    };
    return table;
}

}  // namespace quorvane
