// SPDX-License-Identifier: GPL-2.0-or-later
// RecordingCanvas: a canvas that keeps every operation as a list instead of drawing.
//
// Tests paint a screen into it and read back what was written, with which pen, in which
// order. It draws nothing and keeps no pixels.
#pragma once

#include <vector>

#include "platform/canvas/Canvas.h"

namespace quorvane {

class RecordingCanvas : public Canvas {
public:
    const std::vector<CanvasOp>& ops() const { return ops_; }
    // The operations of one kind, in order.
    std::vector<CanvasOp> ops(OpKind kind) const;
    std::vector<CanvasOp> texts() const { return ops(OpKind::TextOut); }
    std::vector<CanvasOp> lines() const { return ops(OpKind::LineTo); }
    std::vector<CanvasOp> rectangles() const { return ops(OpKind::Rectangle); }
    void clear() { ops_.clear(); }

protected:
    void apply(const CanvasOp& op) override;

private:
    std::vector<CanvasOp> ops_;
};

}  // namespace quorvane
