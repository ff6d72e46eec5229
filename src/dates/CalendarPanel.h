// SPDX-License-Identifier: GPL-2.0-or-later
// CalendarPanel: the month sheet of the selected draw with its day framed in red, the
// draw's date and its five numbers, as the date-selection screens show them.
//
// It draws over its own earlier output without erasing: every cell frame is drawn each
// time (grey ones wipe out the old red frame) and the texts are padded so that a shorter
// one covers a longer one. It also composes SelectedDateText and SelectedSpanText, which
// the views opened from the date screens print.
#pragma once

#include <string>

#include "platform/canvas/Canvas.h"

namespace quorvane {

struct ProgramState;

// The internal command that redraws the panel on the screen in front.
inline constexpr int RedrawCalendarPanel = 11115;

void CalendarPanel(Canvas& dc, ProgramState& state);

// The text with one blank added before and one after until it is at least `width` long.
std::string centred(std::string text, std::size_t width);

// The date text padded to 29 characters, then " (", the count of draws up to and
// including `selectedDraw`, and " Draw)" or " Draws)".
std::string spanText(const std::string& dateText, int selectedDraw);

}  // namespace quorvane
