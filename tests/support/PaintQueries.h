// SPDX-License-Identifier: GPL-2.0-or-later
// Questions tests ask of a recorded paint: the text at a place, whether a line was drawn.
#pragma once

#include <algorithm>
#include <vector>

#include "platform/canvas/RecordingCanvas.h"

namespace quorvane::testing {

// The last text written at (x, y), the one that stays on the screen, or nullptr. Where the
// order of several texts at a point matters, read textSequence instead.
inline const CanvasOp* textAt(const RecordingCanvas& dc, int x, int y) {
    const CanvasOp* found = nullptr;
    for (const CanvasOp& op : dc.ops()) {
        if (op.kind == OpKind::TextOut && op.from == Point{x, y}) found = &op;
    }
    return found;
}

inline bool hasLine(const RecordingCanvas& dc, Point from, Point to, PenStyle style, int width, Colour c) {
    const auto lines = dc.lines();
    return std::any_of(lines.begin(), lines.end(), [&](const CanvasOp& op) {
        return op.from == from && op.to == to && op.pen == Pen{style, width, c};
    });
}

// The lines drawn with one pen, in order.
inline std::vector<CanvasOp> linesWith(const RecordingCanvas& dc, const Pen& pen) {
    std::vector<CanvasOp> out;
    for (const CanvasOp& op : dc.lines()) {
        if (op.pen == pen) out.push_back(op);
    }
    return out;
}

// The texts written, in order.
inline std::vector<std::string> textSequence(const RecordingCanvas& dc) {
    std::vector<std::string> out;
    for (const CanvasOp& op : dc.texts()) out.push_back(op.text);
    return out;
}

}  // namespace quorvane::testing
