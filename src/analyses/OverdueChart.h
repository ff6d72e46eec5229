// SPDX-License-Identifier: GPL-2.0-or-later
// 'OVERDUE' Chart: every number rated from 0 ('HOT', drawn most in the recent draws) to
// about 10 ('OVERDUE') by its weighted frequencies in five blocks of the last 200 draws,
// the more recent blocks weighing more.
#pragma once

#include <array>
#include <cstdint>

#include "data/DrawData.h"
#include "platform/canvas/ScreenTable.h"

namespace quorvane {

// 1/195: what every block adds back to every rating.
inline constexpr double baseRate = 1.0 / 195.0;

struct OverdueFigures {
    // Σ s · blockCount / divisor(s) over the five blocks, in 1/300ths (every s / divisor(s)
    // is a whole number of them): how hot a number is, as a whole number.
    std::array<int, 35> weight{};
    // How often each number was drawn in each block, by block 1..5 (the oldest 100 of the
    // last 200 draws, then 50, 25, 15 and the newest 10) and number 1..34.
    std::array<std::array<int, 35>, 6> blockCount{};
    // After the shift that makes the hottest 0.
    std::array<double, 35> rating{};
    double lowest = 0;
    double highest = 0;
    std::int16_t scale = 0;  // pixels per rating unit before the truncation to 4
    std::array<int, 35> barHeight{};  // pixels, a multiple of 4
};

OverdueFigures rateNumbers(const DrawData& draws);

// The top of the bar of a number (a stub at 356 when its height is 0).
int overdueBarTop(const OverdueFigures& f, int number);

void paintOverdueChart(Canvas& dc, ProgramState& state);

const ScreenTable& overdueChartScreen();

}  // namespace quorvane
