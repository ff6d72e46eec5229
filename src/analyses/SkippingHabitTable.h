// SPDX-License-Identifier: GPL-2.0-or-later
// Skipping Habit Table: how many draws the tested number tends to skip between two of its
// drawings, over the whole archive, as a ten-by-ten table of skip lengths 0..98 and 99 or
// more.
//
// A change of number or span redraws only the body (internal command 11117): the grid,
// frame and headings stay as they are.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "data/DrawData.h"
#include "platform/canvas/ScreenTable.h"

namespace quorvane {

inline constexpr int SkipTableBodyCommand = 11117;
inline constexpr int SkipCounters = 100;  // 0..98 exactly, 99 for 99 draws or more

struct SkipCounts {
    std::array<std::int16_t, SkipCounters> counter{};
};

// The skips of `tested` that end among the newest draws of `span` (1..5: 200, 100, 50, 25,
// 10 draws; 6: every draw after the first), each with its full length however early it
// began, and the skip still running at the newest draw whatever the span.
SkipCounts countSkips(const DrawData& draws, int tested, int span);

// The span's title as the table writes it, padded to cover a longer earlier one.
std::string_view skipSpanTitle(int span);

// The tested number, the 100 cells and the span title.
void DrawSkipTableBody(Canvas& dc, const ProgramState& state);

void paintSkippingHabitTable(Canvas& dc, ProgramState& state);

const ScreenTable& skippingHabitTableScreen();

}  // namespace quorvane
