// 'OVERDUE' Chart: every number rated from 0 ('HOT', drawn most in the recent draws) to
// about 10 ('OVERDUE') by its weighted frequencies in five blocks of the last 200 draws,
// the more recent blocks weighing more.
#pragma once

#include <array>
#include <cstdint>

#include "data/DrawData.h"
#include "platform/ScreenTable.h"

namespace quorvane {

// The rating is kept exactly as well: every term of it is a multiple of 1/3900 (the
// occurrences weigh multiples of 1/300, the base rate 1/195 enters as 15/195 = 1/13), so
// the bars, which truncate, never depend on a rounding error.
inline constexpr int RatingUnits = 3900;

struct OverdueFigures {
    // Σ s · blockCount / divisor(s) over the five blocks, in 1/300ths.
    std::array<int, 35> weight{};
    // After the shift that makes the hottest 0: exact in 1/3900ths, and as a real number.
    std::array<int, 35> ratingUnits{};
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
