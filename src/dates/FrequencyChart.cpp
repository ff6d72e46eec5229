// SPDX-License-Identifier: GPL-2.0-or-later
#include "dates/FrequencyChart.h"

#include <algorithm>

#include "data/ProgramState.h"
#include "platform/canvas/Primitives.h"

namespace quorvane {
namespace {

constexpr Colour Red{255, 0, 0};
constexpr Colour DarkGreen{0, 127, 0};
constexpr Colour Yellow{255, 255, 0};
constexpr Colour Navy{0, 0, 127};
constexpr Colour Blue{0, 0, 255};
constexpr Colour Purple{127, 0, 127};
constexpr Colour Magenta{255, 0, 255};

int barX(int n) { return 17 * n + 39; }

}  // namespace

ChartFigures countChartFrequencies(const DrawData& draws, int lastDraw) {
    ChartFigures f;
    // The draws of each number are kept with the archive, so the chart of any date costs
    // the same over the longest archive as over a short one.
    const int last = std::min(lastDraw, static_cast<int>(draws.DrawArchive.size()) - 1);
    f.highest = 1;
    f.lowest = 32000;
    for (int n = 1; n <= HighestNumber; ++n) {
        // A number occurs at most once a draw, so every count fits its 16 bits.
        f.count[n] = static_cast<std::int16_t>(draws.countUpTo(n, last));
        if (f.count[n] > f.highest) f.highest = f.count[n];
        if (f.count[n] < f.lowest) f.lowest = f.count[n];
    }
    // All 34 counts equal (the counted draws a multiple of 34) leaves no spread to scale;
    // it is then drawn as a spread of one, like the Frequency Analyzer: every bar a stub at
    // the baseline, and the axis showing one count above it.
    const int spread = std::max(f.highest - f.lowest, 1);
    f.scale = std::max(331.0 / spread, 0.1);
    f.step = static_cast<int>(16.0 / f.scale) + 1;
    return f;
}

int chartBarHeight(const ChartFigures& f, int number) {
    return static_cast<int>((f.count[number] - f.lowest) * f.scale);
}

int chartBarTop(const ChartFigures& f, int number) {
    const int h = chartBarHeight(f, number);
    return h == 0 ? 356 : 355 - h;
}

std::vector<ChartTick> chartTicks(const ChartFigures& f) {
    std::vector<ChartTick> ticks;
    // The position accumulates the scale, as it always has, rather than multiplying it: the
    // two differ in the last bit, and so in which pixel row a tick lands on.
    double a = 0.0;
    int t = 0;
    for (int k = 1; t + f.scale < 350.0; ++k) {
        a += f.scale;
        t = static_cast<int>(a);
        if (t >= 335) continue;
        const int count = f.lowest + k;
        ticks.push_back({count, t, count % f.step == 0});
    }
    return ticks;
}

void paintFrequencyChart(Canvas& dc, ProgramState& state) {
    dc.setBkColor(LightGrey);
    DrawBox(dc, 1, 1, 637, 439, 3, Red);
    DrawLine(dc, 38, 357, 630, 357, PenStyle::Solid, 3, DarkGreen);
    dc.setTextColor(Yellow);
    for (int n = 1; n <= HighestNumber; ++n) writeColumn(dc, 17 * n + 35, 363, 13, formatNumber(n, 2));
    dc.setTextColor(Navy);
    dc.textOut(50, 5, "Number of Times Numbers Drawn");
    dc.textOut(5, 395, "From:");
    dc.textOut(22, 415, "To:");
    dc.setTextColor(Blue);
    dc.textOut(51, 395, "Friday February 5, 1993");
    dc.textOut(51, 415, state.SelectedSpanText);
    DrawLine(dc, 40, 5, 40, 356, PenStyle::Solid, 3, DarkGreen);

    const ChartFigures f = countChartFrequencies(state.Draws, state.SelectedDraw);

    dc.setTextColor(Purple);
    for (const ChartTick& tick : chartTicks(f)) {
        const int y = 355 - tick.t;
        if (tick.labelled) {
            dc.textOut(3, 347 - tick.t, formatNumber(tick.count, 4));
            DrawLine(dc, 35, y, 39, y, PenStyle::Solid, 1, Purple);
        } else {
            DrawLine(dc, 37, y, 39, y, PenStyle::Solid, 1, Purple);
        }
    }
    dc.textOut(3, 355, formatNumber(f.lowest, 4));

    // From 34 down, so the bars of smaller numbers stand over the guides of larger ones.
    for (int n = HighestNumber; n >= 1; --n) {
        const int x = barX(n);
        const int top = chartBarTop(f, n);
        DrawLine(dc, x, 355, x, top, PenStyle::Solid, 3, Purple);
        if (f.count[n] != f.lowest) DrawLine(dc, 41, top, x, top, PenStyle::Dotted, 1, Magenta);
    }
}

const ScreenTable& frequencyChartScreen() {
    static const ScreenTable table{
        .title = "Frequency Chart",
        .screenId = FrequencyChartScreenId,
        .menu = "menu_1",
        .buttons = {{1017, "Exit", 403, 396, 230, 40}},
        .open = {},
        .paint = paintFrequencyChart,
        .leftButton = {},
        .commands = {},
    };
    return table;
}

}  // namespace quorvane
