// SPDX-License-Identifier: GPL-2.0-or-later
#include "dates/DateSelectionLayout.h"

#include <string>

#include "data/DrawCalendar.h"
#include "data/ProgramState.h"
#include "dates/CalendarPanel.h"
#include "platform/canvas/Primitives.h"

namespace quorvane {
namespace {

// Paints a whole date-selection screen: first the fixed frames, prompt, grid lines and weekday
// names, then CalendarPanel for everything that follows the selected draw. The coordinates here
// and in CalendarPanel describe the same grid and number boxes, so they have to change together.
constexpr Colour Red{255, 0, 0};
constexpr Colour Magenta{255, 0, 255};
constexpr Colour Navy{0, 0, 127};
constexpr Colour Blue{0, 0, 255};
constexpr Colour Yellow{255, 255, 0};

struct Prompt {
    int x;
    const char* text;
};

// The prompt of a date screen, also while its dependent view is open above it.
Prompt promptFor(int screenId) {
    // Each case pairs a date screen with the view opened over it. Other screens get a null text,
    // which the caller tests before drawing.
    switch (screenId) {
    case 5: case 11: return {330, "Select End-Date for the Chart using Calendar"};
    case 7: case 13: return {350, "Please use Calendar to Select the Date"};
    case 8: case 12: return {324, "Select Start-Date for the Graph using Calendar"};
    default: return {0, nullptr};
    }
}

}  // namespace

void DateSelectionLayout(Canvas& dc, ProgramState& state) {
    dc.setBkColor(LightGrey);
    DrawFrame(dc, 1, 1, 636, 438, 3, Red);
    DrawFrame(dc, 5, 5, 313, 434, 3, Magenta);
    DrawFrame(dc, 313, 5, 632, 434, 3, Magenta);

    dc.setTextColor(Navy);
    dc.textOut(335, 60, "Virginia 'Cash' Lottery Numbers Drawn on:");
    if (const Prompt prompt = promptFor(state.ScreenId); prompt.text != nullptr) {
        dc.textOut(prompt.x, 276, prompt.text);
    }

    // Starts at -1 because there are nine horizontal lines, y 14 to 302, but only eight vertical
    // ones, x 20 to 300.
    for (int i = -1; i <= 7; ++i) {
        if (i >= 0) {
            const int x = 40 * i + 20;
            if (i == 0 || i == 7) {
                // Only the outer edges reach up to 14; the inner lines start at 50, leaving an
                // undivided strip for the month heading.
                DrawLine(dc, x, 14, x, 301, PenStyle::Solid, 2, Blue);
            } else {
                DrawLine(dc, x, 50, x, 300, PenStyle::Solid, 2, Blue);
            }
            if (i >= 1 && i <= 5) DrawFrame(dc, 55 * i + 290, 158, 55 * i + 325, 194, 3, Magenta);
        }
        DrawLine(dc, 21, 36 * i + 50, 300, 36 * i + 50, PenStyle::Solid, 2, Blue);
    }

    dc.setTextColor(Yellow);
    for (int i = 0; i <= 6; ++i) dc.textOut(40 * i + 27, 60, WeekdayNames[static_cast<std::size_t>(i)].substr(0, 3));

    CalendarPanel(dc, state);
}

}  // namespace quorvane
