// SPDX-License-Identifier: GPL-2.0-or-later
// Trend Graph: the running trend of the tested number's drawings from the start date
// chosen on the graph date screen, over at most 600 draws. One pixel to the right per draw,
// 1.0 down for a miss and 5.8 up for a hit, so that the average rate (5 of 34) stays level.
#pragma once

#include <string>
#include <vector>

#include "data/DrawData.h"
#include "platform/canvas/ScreenTable.h"

namespace quorvane {

inline constexpr int TrendGraphScreenId = 12;
inline constexpr int MostTrendDraws = 600;

struct TrendFigures {
    int drawsToEnd = 0;  // N: the start draw to the last entered draw, inclusive
    int plotted = 0;     // min(N, 600)
    int lastDraw = 0;    // L, the last plotted draw
    std::vector<Point> walk;  // (7, 220), then one point per plotted draw
    // The walk's value after each plotted draw, from 220.0: 1.0 more for a miss, 5.8 less
    // for a hit; the point's row is its truncation.
    std::vector<double> levels;
};

TrendFigures computeTrend(const DrawData& draws, int startDraw, int testedNumber);

// "1 Draw", "35  Draws", "600  Draws" (for any N above 600 too).
std::string trendCountText(int drawsToEnd);

// The date of a draw with two blanks after the weekday: "Monday  July 17, 2084".
std::string trendEndDateText(int drawIndex);

void paintTrendGraph(Canvas& dc, ProgramState& state);

const ScreenTable& trendGraphScreen();

}  // namespace quorvane
