// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/canvas/Primitives.h"

namespace quorvane {

void DrawLine(Canvas& dc, int x1, int y1, int x2, int y2, PenStyle style, int width, Colour colour) {
    const Point points[] = {{x1, y1}, {x2, y2}};
    dc.polylineWith(points, 2, style, width, colour);
}

void DrawBox(Canvas& dc, int left, int top, int right, int bottom, int width, Colour colour) {
    dc.rectangleWith(left, top, right, bottom, width, colour, LightGrey);
}

void DrawFrame(Canvas& dc, int x1, int y1, int x2, int y2, int width, Colour colour) {
    // The first corner is repeated to close the outline; each line omits its end, which the next
    // one draws.
    const Point points[] = {{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}, {x1, y1}};
    dc.polylineWith(points, 5, PenStyle::Solid, width, colour);
}

std::string formatNumber(int value, int width) {
    std::string digits = std::to_string(value);
    // The size is compared as an int, so a zero or negative width simply adds no blanks. A minus
    // sign counts as a character: -7 in width 4 gets two blanks.
    if (static_cast<int>(digits.size()) < width) {
        digits.insert(0, static_cast<std::size_t>(width) - digits.size(), ' ');
    }
    return digits;
}

void writeColumn(Canvas& dc, int x, int y, int lineStep, const std::string& text) {
    for (char c : text) {
        dc.textOut(x, y, std::string(1, c));
        // Blanks are written and advance y too, so they keep their place in the column.
        y += lineStep;
    }
}

}  // namespace quorvane
