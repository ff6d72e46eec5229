// SPDX-License-Identifier: GPL-2.0-or-later
// How far the Skipping Habit Table is from a fair game. In a fair game a number is drawn
// with p = 5/34 in every draw, independently, so the draws it skips between two drawings
// are geometric: a skip of g draws has probability (5/34)·(29/34)^g, and one of 99 or more
// (the last cell) (29/34)^99.
//
// The skip still running at the newest draw is not a whole gap (it is cut off, not ended
// by a drawing), so the caller gives it apart from the counts of whole gaps, and it is left
// out of the test; the result says so.
#pragma once

#include <array>
#include <concepts>
#include <optional>
#include <vector>

#include "stats/TestResult.h"

namespace quorvane {

inline constexpr int SkipCells = 100;  // 0..98 exactly, 99 for 99 draws or more

// Neighbouring cells pooled for the test.
struct SkipGroup {
    int firstCell = 0;
    int lastCell = 0;
    int observed = 0;
    double expected = 0;
};

struct SkipStats {
    int wholeGaps = 0;                         // the skips counted, the running one not among them
    std::array<double, SkipCells> expected{};  // by cell, scaled to wholeGaps
    std::optional<int> runningSkip;
    std::vector<SkipGroup> groups;  // the cells as the test pools them
    // statistic = plainStatistic: the skips are independent, no correction is needed; never
    // rough, as every group expects at least 5.
    ChiSquareTest test;
};

// The probability of a skip falling in `cell` in a fair game.
double fairSkipShare(int cell);

// `wholeGaps` by cell: cells are pooled from 0 upwards until each group expects at least 5,
// and the cells left over after the last such group join it; degrees of freedom groups - 1;
// fewer than two groups, no test.
SkipStats skipStats(const std::array<int, SkipCells>& wholeGaps, std::optional<int> runningSkip);

// The screen counts in 16 bits: the same counts in any other integer type.
template <std::integral Int>
    requires(!std::same_as<Int, int>)
SkipStats skipStats(const std::array<Int, SkipCells>& wholeGaps, std::optional<int> runningSkip) {
    std::array<int, SkipCells> wide{};
    for (std::size_t i = 0; i < wide.size(); ++i) wide[i] = wholeGaps[i];
    return skipStats(wide, runningSkip);
}

}  // namespace quorvane
