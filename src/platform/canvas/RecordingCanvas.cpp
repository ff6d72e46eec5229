// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/canvas/RecordingCanvas.h"

namespace quorvane {

std::vector<CanvasOp> RecordingCanvas::ops(OpKind kind) const {
    std::vector<CanvasOp> out;
    for (const CanvasOp& op : ops_) {
        if (op.kind == kind) out.push_back(op);
    }
    return out;
}

void RecordingCanvas::apply(const CanvasOp& op) {
    ops_.push_back(op);
    ops_.back().bitmap = nullptr;  // the caller's bitmap may not outlive the record
}

}  // namespace quorvane
