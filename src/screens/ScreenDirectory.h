// SPDX-License-Identifier: GPL-2.0-or-later
// ScreenDirectory: which screen's table each main-window button and each date screen opens.
//
// The windows open views by it, and the pictures paint a screen without a window by it;
// it holds tables only, no window.
#pragma once

#include "platform/canvas/ScreenTable.h"

namespace quorvane {

// The first-level view that a main-window button opens, or nullptr for a button that opens
// none (1010 "Exit Program", or an id that is no main-window button).
const ScreenTable* firstLevelView(int button);

// The view that button 1020 opens over a date screen, or nullptr for a screen id that is no
// date screen.
const ScreenTable* dependentView(int dateScreenId);

}  // namespace quorvane
