// SPDX-License-Identifier: GPL-2.0-or-later
// The three drawing primitives every screen uses, and the number formatting they share.
//
// Each primitive makes its own pen (and brush), selects it, draws, selects the previous
// one back and deletes its own, so no drawing object outlives the operation. A canvas that
// only draws is spared the making and deleting: it is given the drawing alone.
#pragma once

#include <string>

#include "platform/canvas/Canvas.h"

namespace quorvane {

void DrawLine(Canvas& dc, int x1, int y1, int x2, int y2, PenStyle style, int width, Colour colour);
// A rectangle filled with the light grey, bordered by a solid pen.
void DrawBox(Canvas& dc, int left, int top, int right, int bottom, int width, Colour colour);
// The outline (x1, y1)-(x2, y2) as four lines of one solid pen; the inside is untouched.
void DrawFrame(Canvas& dc, int x1, int y1, int x2, int y2, int width, Colour colour);

// The value right-aligned in `width` characters (leading blanks); wider values are kept whole.
std::string formatNumber(int value, int width);

// Writes each character of `text` as its own text, one under the other `lineStep` apart.
void writeColumn(Canvas& dc, int x, int y, int lineStep, const std::string& text);

}  // namespace quorvane
