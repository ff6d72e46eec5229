// SPDX-License-Identifier: GPL-2.0-or-later
// The three date-selection screens: one design, three configurations. The chart date
// screen picks the end date of the Frequency Chart, the graph date screen the start date
// of the Trend Graph, the entry date screen the draw to enter or correct.
//
// Each screen handles its own moves and the redraw of its calendar panel; opening and
// closing the dependent view is the shared command table's work.
#pragma once

#include "platform/canvas/ScreenTable.h"

namespace quorvane {

inline constexpr int ChartDateScreenId = 5;
inline constexpr int EntryDateScreenId = 7;
inline constexpr int GraphDateScreenId = 8;
// ScreenId from here on: a dependent view is open over its date screen.
inline constexpr int FirstDependentScreenId = 11;

const ScreenTable& chartDateScreen();
const ScreenTable& entryDateScreen();
const ScreenTable& graphDateScreen();

}  // namespace quorvane
