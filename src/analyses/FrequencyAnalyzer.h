// SPDX-License-Identifier: GPL-2.0-or-later
// Frequency Analyzer: how often each number was drawn in the last 200, 100, 50, 25 or 10
// draws, as bars measured from the least frequent number.
#pragma once

#include <array>
#include <cstdint>

#include "data/DrawData.h"
#include "platform/canvas/ScreenTable.h"

namespace quorvane {

struct FrequencyFigures {
    std::array<std::int16_t, 35> count{};  // by number 1..34
    std::int16_t lowest = 0;
    std::int16_t highest = 0;
    std::int16_t scale = 0;  // pixels per count
    std::int16_t step = 0;   // every step-th count is labelled
};

FrequencyFigures countFrequencies(const DrawData& draws, int span);

// The top of the bar of a number (a stub at 356 when it is at the baseline).
int frequencyBarTop(const FrequencyFigures& f, int number);

void paintFrequencyAnalyzer(Canvas& dc, ProgramState& state);

const ScreenTable& frequencyAnalyzerScreen();

}  // namespace quorvane
