// SPDX-License-Identifier: GPL-2.0-or-later
#include "analyses/FrequencyAnalyzer.h"

#include "analyses/SpanTitles.h"
#include "data/ProgramState.h"
#include "platform/canvas/Primitives.h"

namespace quorvane {
namespace {

// Tallies every number over the chosen span of stored draws and paints the tallies as bars above
// the smallest one. Each paint recounts from the state, then draws the ticks and the bars with the
// same scale and baseline, so that a bar's top lines up with the tick of its count. The screen
// starts at span 1 whenever it is opened and has no press handler; what the chart shows depends
// only on the stored draws and DrawsToTest.
constexpr Colour Red{255, 0, 0};
constexpr Colour DarkGreen{0, 127, 0};
constexpr Colour Yellow{255, 255, 0};
constexpr Colour DarkRed{127, 0, 0};
constexpr Colour Navy{0, 0, 127};
constexpr Colour Purple{127, 0, 127};
constexpr Colour Magenta{255, 0, 255};

int barX(int n) { return 17 * n + 39; }

}  // namespace

FrequencyFigures countFrequencies(const DrawData& draws, int span) {
    FrequencyFigures f;
    const int first = span >= 1 && span <= 6 ? SpanStart[span] : RecentEntries;
    for (int k = first; k <= RingSlots; ++k) {
        // Empty places are tallied under number 0, which the scans from 1 below pass over.
        for (std::uint8_t n : draws.RecentDraws[k].numbers) ++f.count[n];
    }
    // If all counts are 0, this start value still gives a spread of 1.
    f.highest = 1;
    f.lowest = 32000;
    for (int n = 1; n <= HighestNumber; ++n) {
        if (f.count[n] > f.highest) f.highest = f.count[n];
        if (f.count[n] < f.lowest) f.lowest = f.count[n];
    }
    // Five numbers a draw over 200, 100, 50, 25 or 10 draws is never a multiple of 34, so
    // the counts are never all equal; the guard only keeps the division defined.
    const int spread = f.highest - f.lowest;
    // Counts from 20 to 42 give a spread of 22, a scale of 15 and a tallest bar of 330 pixels.
    f.scale = static_cast<std::int16_t>(spread > 0 ? static_cast<int>(331.0 / spread) : 331);
    if (f.scale == 0) f.scale = 1;
    // A scale of 15 gives a step of 2, so labels stand 30 pixels apart.
    f.step = static_cast<std::int16_t>(static_cast<int>(16.0 / f.scale) + 1);
    return f;
}

int frequencyBarTop(const FrequencyFigures& f, int number) {
    // Heights are differences from lowest, not proportions of the count: with lowest 20 and scale
    // 15, a count of 22 gives 30 pixels and 24 gives 60.
    const int h = (f.count[number] - f.lowest) * f.scale;
    return h == 0 ? 356 : 355 - h;
}

void paintFrequencyAnalyzer(Canvas& dc, ProgramState& state) {
    dc.setBkColor(LightGrey);
    DrawBox(dc, 1, 1, 637, 439, 3, Red);
    DrawLine(dc, 38, 357, 630, 357, PenStyle::Solid, 3, DarkGreen);
    dc.setTextColor(Yellow);
    for (int n = 1; n <= HighestNumber; ++n) writeColumn(dc, 17 * n + 35, 363, 13, formatNumber(n, 2));
    DrawLine(dc, 40, 5, 40, 356, PenStyle::Solid, 3, DarkGreen);
    dc.setTextColor(DarkRed);
    if (const std::string_view title = spanTitle(state.DrawsToTest); !title.empty()) {
        dc.textOut(500, 5, title);
    }

    const FrequencyFigures f = countFrequencies(state.Draws, state.DrawsToTest);

    dc.setTextColor(Navy);
    // Each count up to the height limit gets a tick, but only multiples of step get the longer
    // tick and a label.
    for (int k = 1; k * f.scale < 335; ++k) {
        const int y = 355 - k * f.scale;
        if ((f.lowest + k) % f.step == 0) {
            dc.textOut(8, 347 - k * f.scale, formatNumber(f.lowest + k, 3));
            DrawLine(dc, 35, y, 39, y, PenStyle::Solid, 1, Purple);
        } else {
            DrawLine(dc, 37, y, 39, y, PenStyle::Solid, 1, Purple);
        }
    }
    dc.textOut(8, 350, formatNumber(f.lowest, 3));

    // Lower numbers come later, so their bars cover the dotted guides running left from higher
    // ones.
    for (int n = HighestNumber; n >= 1; --n) {
        const int x = barX(n);
        const int top = frequencyBarTop(f, n);
        DrawLine(dc, x, 355, x, top, PenStyle::Solid, 3, Purple);
        if (f.count[n] != f.lowest) DrawLine(dc, 41, top, x, top, PenStyle::Dotted, 1, Magenta);
    }
}

const ScreenTable& frequencyAnalyzerScreen() {
    static const ScreenTable table{
        .title = "Frequency Analyzer",
        .screenId = 1,
        .menu = "menu1",
        .buttons = {{717, "200 Draws", 7, 395, 104, 40},
                    {718, "100 Draws", 111, 395, 104, 40},
                    {719, "50 Draws", 215, 395, 104, 40},
                    {720, "25 Draws", 319, 395, 104, 40},
                    {721, "10 Draws", 423, 395, 104, 40},
                    {1013, "Exit", 527, 395, 105, 40}},
        .open = [](ProgramState& s) { s.DrawsToTest = 1; },
        .paint = paintFrequencyAnalyzer,
        .leftButton = {},
        .commands = {},
    };
    return table;
}

}  // namespace quorvane
