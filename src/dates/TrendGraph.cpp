// SPDX-License-Identifier: GPL-2.0-or-later
#include "dates/TrendGraph.h"

#include <algorithm>
#include <cstdio>

#include "data/DrawCalendar.h"
#include "data/ProgramState.h"
#include "platform/canvas/Primitives.h"

namespace quorvane {
namespace {

// Computes and paints the Trend Graph. computeTrend turns the archive, a start draw and a number
// into points and levels without touching the canvas; paintTrendGraph calls it afresh on every
// paint with the values in the program state, then lays captions, grid and walk over one another.
// Rows grow downward on the canvas, so taking from the level makes the line rise. trendGraphScreen
// hands the paint function to the screen table.
constexpr Colour Red{255, 0, 0};
constexpr Colour Navy{0, 0, 127};
constexpr Colour Purple{127, 0, 127};
constexpr Colour Blue{0, 0, 255};
constexpr Colour Yellow{255, 255, 0};

}  // namespace

TrendFigures computeTrend(const DrawData& draws, int startDraw, int testedNumber) {
    TrendFigures f;
    f.drawsToEnd = draws.DrawCount - startDraw;
    // The walk stops at the last entered draw, and never reads past the archive.
    const int available = static_cast<int>(draws.DrawArchive.size()) - startDraw;
    // Zero is a possible result: a start past the archive leaves nothing to plot, and max() keeps
    // the clamp's upper bound from falling below its lower one, which std::clamp does not allow.
    f.plotted = std::clamp(std::min(f.drawsToEnd, MostTrendDraws), 0, std::max(available, 0));
    // With nothing plotted this is startDraw - 1, so the loop below does not run.
    f.lastDraw = startDraw + f.plotted - 1;
    f.walk.reserve(static_cast<std::size_t>(f.plotted) + 1);
    f.levels.reserve(static_cast<std::size_t>(f.plotted));
    double level = 220.0;
    int x = 7;
    f.walk.push_back({x, 220});
    for (int i = startDraw; i <= f.lastDraw; ++i) {
        ++x;
        level += draws.DrawArchive[static_cast<std::size_t>(i)].holds(testedNumber) ? -5.8 : 1.0;
        f.levels.push_back(level);
        // Only the drawn row is truncated; level keeps its fraction. A miss and then a hit give
        // 221.0 and 215.2, drawn at rows 221 and 215.
        f.walk.push_back({x, static_cast<int>(level)});
    }
    return f;
}

std::string trendCountText(int drawsToEnd) {
    if (drawsToEnd > MostTrendDraws) return "600  Draws";
    if (drawsToEnd == 1) return "1 Draw";
    return std::to_string(drawsToEnd) + "  Draws";
}

std::string trendEndDateText(int drawIndex) {
    const DrawDateResult d = DrawDate(drawIndex);
    const std::string_view month = MonthNames[static_cast<std::size_t>(d.month)];
    char buf[64];
    // The names are string views with no promised terminator, so their lengths are passed as
    // precisions.
    std::snprintf(buf, sizeof buf, "%.*s  %.*s %2d, %d", static_cast<int>(d.weekday.size()), d.weekday.data(),
                  static_cast<int>(month.size()), month.data(), d.day, d.year);
    return buf;
}

void paintTrendGraph(Canvas& dc, ProgramState& state) {
    const TrendFigures f = computeTrend(state.Draws, state.SelectedDraw, state.TestedNumber);

    dc.setBkColor(LightGrey);
    DrawBox(dc, 1, 1, 637, 439, 3, Red);
    dc.setTextColor(Navy);
    dc.textOut(500, 5, "Tested Number:");
    dc.textOut(94, 5, "From:");
    dc.textOut(111, 20, "To:");
    dc.setTextColor(Purple);
    dc.textOut(10, 5, trendCountText(f.drawsToEnd));
    dc.textOut(140, 5, state.SelectedDateText);
    // Without a plotted draw, lastDraw lies before the start and is no end date to show.
    if (f.plotted > 0) dc.textOut(140, 20, trendEndDateText(f.lastDraw));
    dc.setTextColor(Blue);
    dc.textOut(610, 5, formatNumber(state.TestedNumber, 2));

    DrawLine(dc, 10, 220, 610, 220, PenStyle::Solid, 1, Blue);
    dc.textOut(624, 212, "0");
    // Nine lines each way, 18 pixels apart, fill rows 58 to 382, above the buttons at 395.
    for (int k = 1; k <= 9; ++k) {
        DrawLine(dc, 8, 220 + 18 * k, 610, 220 + 18 * k, PenStyle::Dotted, 1, Yellow);
        DrawLine(dc, 8, 220 - 18 * k, 610, 220 - 18 * k, PenStyle::Dotted, 1, Yellow);
        const std::string digits = formatNumber(k, 2);
        dc.textOut(613, 212 - 18 * k, '+' + digits);
        dc.textOut(616, 212 + 18 * k, '-' + digits);
    }

    // One pen for the whole walk, not one per segment.
    const ObjectHandle pen = dc.createPen(PenStyle::Solid, 4, Red);
    const ObjectHandle old = dc.selectObject(pen);
    dc.moveTo(f.walk.front().x, f.walk.front().y);
    for (std::size_t i = 1; i < f.walk.size(); ++i) dc.lineTo(f.walk[i].x, f.walk[i].y);
    // The old pen goes back first, so the canvas is not left holding a deleted one.
    dc.selectObject(old);
    dc.deleteObject(pen);
}

const ScreenTable& trendGraphScreen() {
    static const ScreenTable table{
        .title = "Trend Graph",
        .screenId = TrendGraphScreenId,
        .menu = "menu_2",
        .buttons = {{1015, "Number DN", 7, 395, 208, 40},
                    {1016, "Number UP", 215, 395, 208, 40},
                    {1017, "Exit", 423, 395, 209, 40}},
        .open = {},
        .paint = paintTrendGraph,
        .leftButton = {},
        .commands = {},
    };
    return table;
}

}  // namespace quorvane
