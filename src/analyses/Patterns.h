// SPDX-License-Identifier: GPL-2.0-or-later
// Patterns: the map of the last 200 draws, one row per number and one column per draw,
// with a small mark wherever a number was drawn and the tested number's marks in yellow.
//
// The grid is drawn at once after a press (internal command 11116) rather than through a
// repaint, and every mark is redrawn each time, so the old number's marks turn back to
// purple without anything being erased.
#pragma once

#include <optional>

#include "data/DrawData.h"
#include "platform/canvas/ScreenTable.h"

namespace quorvane {

inline constexpr int PatternGridCommand = 11116;

// Where the grid stands: draw k (RecentDraws entry 1..200) in column x, number n (1..34)
// marked from row y = patternMarkTop(n) down six pixels.
inline constexpr int patternColumnX(int k) { return 3 * k + 17; }
inline constexpr int patternMarkTop(int n) { return 9 * n + 28; }

// The number whose band of rows holds a press at y, or none outside the grid's band.
std::optional<int> patternRowAt(int y);
// Where a press tests number n (1..34): on its row of marks.
ClientPoint patternsNumberPoint(int n);

// The tested number at the top right and every mark of the grid.
void PatternGrid(Canvas& dc, const ProgramState& state);

void paintPatterns(Canvas& dc, ProgramState& state);

const ScreenTable& patternsScreen();

}  // namespace quorvane
