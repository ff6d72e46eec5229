// SPDX-License-Identifier: GPL-2.0-or-later
// Conjunction Analyzer: how many times each other number was drawn together with the tested
// number in the last 200, 100, 50, 25 or 10 draws, as bars measured from the least frequent
// partner. A click on a number or its bar makes it the tested number.
#pragma once

#include <array>
#include <cstdint>

#include "data/DrawData.h"
#include "platform/canvas/ScreenTable.h"

namespace quorvane {

struct ConjunctionFigures {
    std::array<std::int16_t, 35> partnerCount{};  // by number 0..34; the tested number's is 0
    std::int16_t timesDrawn = 0;
    std::int16_t lowest = 0;   // over the 33 partners
    std::int16_t highest = 0;  // over the 33 partners, at least 1
    std::int16_t scale = 0;    // pixels per count
    std::int16_t step = 0;     // every value divisible by step is labelled
};

ConjunctionFigures countConjunctions(const DrawData& draws, int testedNumber, int span);

// The top of the bar of a partner (a stub at 356 when it is at the baseline).
int conjunctionBarTop(const ConjunctionFigures& f, int number);

void paintConjunctionAnalyzer(Canvas& dc, ProgramState& state);

// A press in 44 < x < 623, 30 < y < 393 tests the number whose column it falls in.
void pressConjunctionAnalyzer(ViewContext& view, ProgramState& state, int x, int y);
// Where a press tests number n (1..34): the middle of its column, on its label.
ClientPoint conjunctionNumberPoint(int n);

const ScreenTable& conjunctionAnalyzerScreen();

}  // namespace quorvane
