// SPDX-License-Identifier: GPL-2.0-or-later
#include "analyses/OverdueChart.h"

#include <algorithm>

#include "data/ProgramState.h"
#include "platform/canvas/Primitives.h"

namespace quorvane {
namespace {

constexpr Colour Red{255, 0, 0};
constexpr Colour DarkGreen{0, 127, 0};
constexpr Colour Yellow{255, 255, 0};
constexpr Colour DarkRed{127, 0, 0};
constexpr Colour Blue{0, 0, 255};
constexpr Colour Magenta{255, 0, 255};

constexpr int WeightUnits = 300;  // every s / divisor(s) is a whole number of 1/300ths

}  // namespace

OverdueFigures rateNumbers(const DrawData& draws) {
    OverdueFigures f;
    // In floating point, in the order the chart has always computed it: the bars truncate,
    // so the same order of operations gives the same bars.
    for (int s = 1; s <= 5; ++s) {
        std::array<int, 35>& blockCount = f.blockCount[static_cast<std::size_t>(s)];
        for (int k = SpanStart[s]; k < SpanStart[s + 1]; ++k) {
            for (std::uint8_t n : draws.RecentDraws[k].numbers) ++blockCount[n];
        }
        const double divisor = SpanHalf[s];
        for (int n = 1; n <= HighestNumber; ++n) {
            f.rating[n] = f.rating[n] - s * (blockCount[n] / divisor - baseRate);
            f.weight[n] += s * (WeightUnits / SpanHalf[s]) * blockCount[n];
        }
    }
    f.lowest = 0;
    f.highest = -200;
    for (int n = 1; n <= HighestNumber; ++n) {
        if (f.rating[n] < f.lowest) f.lowest = f.rating[n];
        if (f.rating[n] > f.highest) f.highest = f.rating[n];
    }
    if (f.lowest < 0) {
        f.highest = f.highest - f.lowest;
        for (int n = 1; n <= HighestNumber; ++n) f.rating[n] = f.rating[n] - f.lowest;
        f.lowest = 0;
    }
    // The spread is 0 only when every number has the same rating, which 200 stored draws
    // never give; no number is then more overdue than another, and all of them get the
    // stub of the hottest (the scale taken as for a spread of 1).
    const double spread = f.highest - f.lowest;
    f.scale = static_cast<std::int16_t>(spread > 0 ? static_cast<int>(331.0 / spread) : 331);
    if (f.scale == 0) f.scale = 1;
    for (int n = 1; n <= HighestNumber; ++n) {
        f.barHeight[n] = 4 * static_cast<int>(f.rating[n] * (f.scale * 0.25));
    }
    return f;
}

int overdueBarTop(const OverdueFigures& f, int number) {
    const int h = f.barHeight[number];
    return h == 0 ? 356 : 355 - h;
}

void paintOverdueChart(Canvas& dc, ProgramState& state) {
    dc.setBkColor(LightGrey);
    DrawBox(dc, 1, 1, 637, 439, 3, Red);
    DrawLine(dc, 38, 357, 630, 357, PenStyle::Solid, 3, DarkGreen);
    dc.setTextColor(Yellow);
    for (int n = 1; n <= HighestNumber; ++n) writeColumn(dc, 17 * n + 35, 363, 13, formatNumber(n, 2));
    DrawLine(dc, 40, 5, 40, 356, PenStyle::Solid, 3, DarkGreen);

    const OverdueFigures f = rateNumbers(state.Draws);

    dc.setTextColor(DarkRed);
    for (int i = 0; i <= 10; ++i) {
        if (i >= 1) DrawLine(dc, 36, 355 - 33 * i, 39, 355 - 33 * i, PenStyle::Solid, 1, Blue);
        dc.textOut(18, 347 - 33 * i, formatNumber(i, 2));
    }
    for (int n = HighestNumber; n >= 1; --n) {
        const int x = 17 * n + 39;
        const int top = overdueBarTop(f, n);
        DrawLine(dc, x, 355, x, top, PenStyle::Solid, 3, DarkRed);
        if (top < 355) DrawLine(dc, 45, top - 1, x, top - 1, PenStyle::Dotted, 1, Magenta);
    }
}

const ScreenTable& overdueChartScreen() {
    static const ScreenTable table{
        .title = "'OVERDUE' Chart",
        .screenId = 4,
        .menu = "menu4",
        .buttons = {{1013, "Exit", 7, 395, 625, 40}},
        .open = [](ProgramState& s) { s.DrawsToTest = 1; },
        .paint = paintOverdueChart,
        .leftButton = {},
        .commands = {},
    };
    return table;
}

}  // namespace quorvane
