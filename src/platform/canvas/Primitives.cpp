// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/canvas/Primitives.h"

namespace quorvane {

void DrawLine(Canvas& dc, int x1, int y1, int x2, int y2, PenStyle style, int width, Colour colour) {
    const ObjectHandle pen = dc.createPen(style, width, colour);
    const ObjectHandle old = dc.selectObject(pen);
    dc.moveTo(x1, y1);
    dc.lineTo(x2, y2);
    dc.selectObject(old);
    dc.deleteObject(pen);
}

void DrawBox(Canvas& dc, int left, int top, int right, int bottom, int width, Colour colour) {
    const ObjectHandle pen = dc.createPen(PenStyle::Solid, width, colour);
    const ObjectHandle brush = dc.createSolidBrush(LightGrey);
    const ObjectHandle oldPen = dc.selectObject(pen);
    const ObjectHandle oldBrush = dc.selectObject(brush);
    dc.rectangle(left, top, right, bottom);
    dc.selectObject(oldBrush);
    dc.deleteObject(brush);
    dc.selectObject(oldPen);
    dc.deleteObject(pen);
}

void DrawFrame(Canvas& dc, int x1, int y1, int x2, int y2, int width, Colour colour) {
    const ObjectHandle pen = dc.createPen(PenStyle::Solid, width, colour);
    const ObjectHandle old = dc.selectObject(pen);
    dc.moveTo(x1, y1);
    dc.lineTo(x2, y1);
    dc.lineTo(x2, y2);
    dc.lineTo(x1, y2);
    dc.lineTo(x1, y1);
    dc.selectObject(old);
    dc.deleteObject(pen);
}

std::string formatNumber(int value, int width) {
    std::string digits = std::to_string(value);
    if (static_cast<int>(digits.size()) < width) {
        digits.insert(0, static_cast<std::size_t>(width) - digits.size(), ' ');
    }
    return digits;
}

void writeColumn(Canvas& dc, int x, int y, int lineStep, const std::string& text) {
    for (char c : text) {
        dc.textOut(x, y, std::string(1, c));
        y += lineStep;
    }
}

}  // namespace quorvane
