// SPDX-License-Identifier: GPL-2.0-or-later
#include "dates/DateMoves.h"

#include <algorithm>

#include "data/ArchiveFormat.h"

namespace quorvane {
namespace {

// The draws a "Go Back" (301..304) or "Go Forward" (401..404) item moves by.
int menuStep(int command) {
    constexpr int steps[] = {100, 200, 500, 1000};
    return steps[command % 100 - 1];
}

}  // namespace

int movedDraw(int command, int selected, int drawCount) {
    const int s = selected;
    const int last = drawCount - 1;
    switch (command) {
    case 1021: return s > 0 ? s - 1 : s;
    case 1022: return s < last ? s + 1 : s;
    case 1023: return s >= 8 ? s - 8 : 0;
    case 1024: return s < drawCount - 8 ? s + 8 : last;
    case 1025: return 0;
    case 1026: return last;
    case 301: case 302: case 303: case 304: {
        const int n = menuStep(command);
        return s >= n ? s - n : 0;
    }
    case 401: case 402: case 403: case 404: {
        const int n = menuStep(command);
        return s < drawCount - n ? s + n : last;
    }
    default: return s;
    }
}

PositionRange entryPositions(int drawCount) {
    PositionRange range;
    range.lowest = std::max(1, 201 - drawCount);
    // Past the largest archive there is no next draw to enter, nor a date for it.
    if (drawCount >= MaximumDraws) range.highest = 200;
    return range;
}

int movedPosition(int command, int position, PositionRange range) {
    const int p = position;
    switch (command) {
    case 1021: return p > range.lowest ? p - 1 : p;
    case 1022: return p < range.highest ? p + 1 : p;
    case 1023: return p > range.lowest + 7 ? p - 8 : range.lowest;
    case 1024: return p < range.highest - 7 ? p + 8 : range.highest;
    case 1026: return 200;
    default: return p;
    }
}

}  // namespace quorvane
