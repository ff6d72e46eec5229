// SPDX-License-Identifier: GPL-2.0-or-later
// How far the skips of the Skipping Habit Table are from a fair game's. The test takes the
// number's count over the span as given and asks only where its drawings fall: under fair
// draws, given that it was drawn K times in the span's D draws, its drawings are K of the D
// draws, any K equally likely. The statistic is the sum of the squared skips the table
// counts, the skip still running at the newest draw among them: large when the drawings
// bunch together with long gaps between, small when they come at even intervals. Its
// p-values are simulated, on both sides.
//
// The geometric shares of a skip in a fair game, (5/34)·(29/34)^g, stay as a description of
// the cells.
#pragma once

#include <array>
#include <optional>
#include <vector>

#include "stats/Simulation.h"
#include "stats/TestResult.h"

namespace quorvane {

inline constexpr int SkipCells = 100;  // 0..98 exactly, 99 for 99 draws or more

// The drawings of the tested number as the table walks them.
struct SkipHistory {
    int spanDraws = 0;           // D, the draws of the span
    std::vector<int> drawings;   // the span's draws that hold the number, 0..D-1, increasing
    // The draws between the number's last drawing before the span and the span's first draw
    // (before the archive's first draw when it has none): the first skip reaches back there.
    int lead = 0;
};

struct SkipStats {
    int wholeGaps = 0;                         // the skips ended by a drawing in the span
    std::array<double, SkipCells> expected{};  // by cell, geometric, scaled to wholeGaps
    std::optional<int> runningSkip;
    int spanDraws = 0;
    int drawings = 0;   // K
    ChiSquareTest test;  // statistic: the sum of the squared skips; degreesOfFreedom 0
};

// The probability of a skip falling in `cell` in a fair game.
double fairSkipShare(int cell);

// The skips of `history` in the table's order, the running one last when there is one.
std::vector<int> skipsOf(const SkipHistory& history);

SkipStats skipStats(const SkipHistory& history, const SimulationPlan& plan = {});

// True when `count` drawings among `draws` can be placed in so few ways (at most 40) that
// even the rarest placement is not rarer than 1 in 20 on both sides.
bool tooFewPlacements(int draws, int count);

}  // namespace quorvane
