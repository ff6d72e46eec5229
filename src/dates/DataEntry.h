// SPDX-License-Identifier: GPL-2.0-or-later
// Data entry: the numbers of the next draw entered, or one of the last 200 corrected.
//
// A grid of the 34 numbers; a click selects or deselects one, and the panel says at once
// whether the five slots hold a complete draw. Saving makes the changed archive last
// first and applies it in memory only when that worked, so a failed save loses nothing.
#pragma once

#include "data/RandomSet.h"
#include "platform/canvas/ScreenTable.h"

namespace quorvane {

// The number whose click cell holds (x, y), or 0.
int entryNumberAt(int x, int y);

// The middle of number n's box (1..34): a click there picks or unpicks n.
struct EntryPoint {
    int x = 0;
    int y = 0;
};
EntryPoint entryNumberCentre(int n);

// Applies a click on number n (1..34, or 0 for none) to the slots: a selected number is
// deselected, another one takes the first empty slot if there is one; the slots are then
// sorted, empty ones first. Returns the number deselected, or 0.
int applyEntryClick(FiveNumbers& slots, int n);

// The entry panel: applies the last click, shows the slots, the marks and whether the
// entry is valid.
void drawEntryPanel(Canvas& dc, ProgramState& state);

void paintDataEntry(Canvas& dc, ProgramState& state);

const ScreenTable& dataEntryScreen();

}  // namespace quorvane
