// SPDX-License-Identifier: GPL-2.0-or-later
// Frequency Chart: how many times each number was drawn from the first draw up to the end
// date chosen on the chart date screen, as bars measured from the least frequent number
// and scaled in floating point.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "data/DrawData.h"
#include "platform/canvas/ScreenTable.h"

namespace quorvane {

inline constexpr int FrequencyChartScreenId = 11;

struct ChartFigures {
    std::array<std::int16_t, 35> count{};  // by number 1..34
    std::int16_t lowest = 0;
    std::int16_t highest = 0;
    double scale = 0.0;  // pixels per count, at least 0.1
    int step = 0;        // every count divisible by step is labelled
};

// Counts over the draws 0..lastDraw (never past the archive's end).
ChartFigures countChartFrequencies(const DrawData& draws, int lastDraw);

// The height of a number's bar in pixels, and its top (a stub at 356 for height 0).
int chartBarHeight(const ChartFigures& f, int number);
int chartBarTop(const ChartFigures& f, int number);

struct ChartTick {
    int count = 0;  // the count the tick stands for
    int t = 0;      // pixels above the baseline
    bool labelled = false;
};

// The ticks of the vertical axis, in the order they are drawn.
std::vector<ChartTick> chartTicks(const ChartFigures& f);

void paintFrequencyChart(Canvas& dc, ProgramState& state);

const ScreenTable& frequencyChartScreen();

}  // namespace quorvane
