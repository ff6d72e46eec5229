// SPDX-License-Identifier: GPL-2.0-or-later
// DateMoves: where each button and menu item of the date-selection screens moves the
// selection, clamped to its range.
#pragma once

namespace quorvane {

// SelectedDraw after command `command` (1021..1026, 301..304, 401..404) on the chart or
// graph date screen; always within 0..drawCount - 1. Other commands leave it as it is.
int movedDraw(int command, int selected, int drawCount);

// The positions the entry date screen can reach: 1..200 are the newest entered draws, 201
// the next draw.
struct PositionRange {
    int lowest = 1;
    int highest = 201;
};

// Normally 1..201. An archive of fewer than 200 draws starts at the position of the first
// draw; a full archive, which can take no further draw, ends at 200.
PositionRange entryPositions(int drawCount);

// RecentPosition after command `command` (1021..1024, 1026) on the entry date screen.
int movedPosition(int command, int position, PositionRange range);

}  // namespace quorvane
