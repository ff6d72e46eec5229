// SPDX-License-Identifier: GPL-2.0-or-later
#include "analyses/ConjunctionAnalyzer.h"

#include "analyses/SpanTitles.h"
#include "data/ProgramState.h"
#include "platform/canvas/Primitives.h"

namespace quorvane {
namespace {

// Turns the stored draws into counts of the numbers that share a draw with the tested one, and
// paints them as bars. Each paint recounts from the state and stores nothing back, so a press only
// has to change the tested number and ask for a repaint. Opening the screen resets the span but
// keeps the tested number. Bars, number labels and presses share a pitch of 17 pixels a number,
// which has to change in all of them together.
constexpr Colour Red{255, 0, 0};
constexpr Colour DarkGreen{0, 127, 0};
constexpr Colour Yellow{255, 255, 0};
constexpr Colour DarkRed{127, 0, 0};
constexpr Colour Navy{0, 0, 127};
constexpr Colour Purple{127, 0, 127};
constexpr Colour Magenta{255, 0, 255};

int barX(int n) { return 17 * n + 39; }

}  // namespace

// Counts every number of each draw that holds the tested one, itself included, so its own tally is
// the number of such draws and moves to timesDrawn. A span outside 1 to 6 starts at RecentEntries.
ConjunctionFigures countConjunctions(const DrawData& draws, int testedNumber, int span) {
    ConjunctionFigures f;
    const int first = span >= 1 && span <= 6 ? SpanStart[span] : RecentEntries;
    for (int k = first; k <= RingSlots; ++k) {
        const DrawRecord& entry = draws.RecentDraws[k];
        if (!entry.holds(testedNumber)) continue;
        for (std::uint8_t n : entry.numbers) ++f.partnerCount[n];
    }
    f.partnerCount[0] = 0;  // an empty slot is nobody's partner
    if (testedNumber >= 1 && testedNumber <= HighestNumber) {
        f.timesDrawn = f.partnerCount[testedNumber];
        f.partnerCount[testedNumber] = 0;
    }
    // Starting at 1 keeps a spread of 1 when the tested number was not drawn and all partner
    // counts are 0.
    f.highest = 1;
    f.lowest = 32000;
    for (int n = 1; n <= HighestNumber; ++n) {
        if (n == testedNumber) continue;
        if (f.partnerCount[n] > f.highest) f.highest = f.partnerCount[n];
        if (f.partnerCount[n] < f.lowest) f.lowest = f.partnerCount[n];
    }
    // All 33 partners with one and the same count (the tested number in a multiple of 33
    // draws) leave no spread: the chart is then drawn as for a spread of 1, every partner a
    // stub on the baseline that is labelled with their common count.
    const int spread = f.highest - f.lowest;
    // Counts from 2 to 9 give a spread of 7, a scale of 45 and a tallest bar of 315 pixels.
    f.scale = static_cast<std::int16_t>(spread > 0 ? static_cast<int>(317.0 / spread) : 317);
    if (f.scale == 0) f.scale = 1;
    // Keeps step times scale above 16 pixels so that labels stay apart: a scale of 10 gives a step
    // of 2, or 20 pixels.
    f.step = static_cast<std::int16_t>(static_cast<int>(16.0 / f.scale) + 1);
    return f;
}

int conjunctionBarTop(const ConjunctionFigures& f, int number) {
    // With lowest 2 and scale 45, a count of 5 is 135 pixels high and its top is at 220.
    const int h = (f.partnerCount[number] - f.lowest) * f.scale;
    return h == 0 ? 356 : 355 - h;
}

void paintConjunctionAnalyzer(Canvas& dc, ProgramState& state) {
    const int tested = state.TestedNumber;
    dc.setBkColor(LightGrey);
    DrawBox(dc, 1, 1, 637, 439, 3, Red);
    DrawLine(dc, 38, 357, 630, 357, PenStyle::Solid, 3, DarkGreen);
    for (int n = 1; n <= HighestNumber; ++n) {
        dc.setTextColor(n == tested ? Yellow : DarkRed);
        writeColumn(dc, 17 * n + 35, 363, 13, formatNumber(n, 2));
    }
    DrawLine(dc, 40, 5, 40, 356, PenStyle::Solid, 3, DarkGreen);
    dc.setTextColor(DarkRed);
    if (const std::string_view title = spanTitle(state.DrawsToTest); !title.empty()) dc.textOut(230, 5, title);

    const ConjunctionFigures f = countConjunctions(state.Draws, tested, state.DrawsToTest);

    dc.setTextColor(Yellow);
    dc.textOut(480, 5, formatNumber(tested, 2));
    dc.textOut(558, 5, formatNumber(f.timesDrawn, 3));
    dc.setTextColor(Purple);
    dc.textOut(420, 5, "Number:");
    dc.textOut(510, 5, "Drawn:");
    dc.textOut(590, 5, f.timesDrawn == 1 ? "Time" : "Times");
    // The labels follow the height limit, not the tallest bar, so they may run above it.
    for (int k = 1; k * f.scale < 340; ++k) {
        // Picks multiples of step, not every step-th value from lowest: with lowest 3 and step 2
        // the first label is 4.
        if ((f.lowest + k) % f.step != 0) continue;
        dc.textOut(8, 347 - k * f.scale, formatNumber(f.lowest + k, 3));
        DrawLine(dc, 36, 355 - k * f.scale, 40, 355 - k * f.scale, PenStyle::Solid, 1, Purple);
    }
    dc.textOut(8, 348, formatNumber(f.lowest, 3));

    // Goes from right to left so that each bar is painted over the dotted guides that cross its
    // column from higher numbers.
    for (int n = HighestNumber; n >= 1; --n) {
        if (n == tested) continue;
        const int x = barX(n);
        const int top = conjunctionBarTop(f, n);
        DrawLine(dc, x, 355, x, top, PenStyle::Solid, 3, Navy);
        if (f.partnerCount[n] != f.lowest) DrawLine(dc, 44, top, x, top, PenStyle::Dotted, 1, Magenta);
    }
}

void pressConjunctionAnalyzer(ViewContext& view, ProgramState& state, int x, int y) {
    if (!(x > 44 && x < 623 && y > 30 && y < 393)) return;
    // Column n covers x from 17n + 28 to 17n + 44: 45 to 61 give 1, and 606 to 622 give 34.
    state.TestedNumber = static_cast<std::int16_t>((x - 45) / 17 + 1);
    view.repaintView();
}

ClientPoint conjunctionNumberPoint(int n) { return {17 * n + 36, 363}; }

const ScreenTable& conjunctionAnalyzerScreen() {
    static const ScreenTable table{
        .title = "Conjunction Analyzer",
        .screenId = 3,
        .menu = "menu3",
        .buttons = {{717, "200 Draws", 7, 395, 104, 40},
                    {718, "100 Draws", 111, 395, 104, 40},
                    {719, "50 Draws", 215, 395, 104, 40},
                    {720, "25 Draws", 319, 395, 104, 40},
                    {721, "10 Draws", 423, 395, 104, 40},
                    {1013, "Exit", 527, 395, 105, 40}},
        .open = [](ProgramState& s) { s.DrawsToTest = 1; },
        .paint = paintConjunctionAnalyzer,
        .leftButton = pressConjunctionAnalyzer,
        .commands = {},
    };
    return table;
}

}  // namespace quorvane
