// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/canvas/Canvas.h"

#include <algorithm>

namespace quorvane {
namespace {

// Fields a caller does not fill keep their defaults, which include ok = true.
CanvasOp opOf(OpKind kind) {
    CanvasOp op;
    op.kind = kind;
    return op;
}

// The pen createPen makes.
Pen madePen(PenStyle style, int width, Colour colour) { return {style, std::clamp(width, 1, 5), colour}; }

}  // namespace

// Replaces earlier contents, so it can be called again, and must be after `pixels` changes. The
// colour {1, 2, 3} becomes 0xff010203.
void Bitmap::pack() {
    packed.clear();
    packed.reserve(pixels.size());
    for (const Colour c : pixels) {
        packed.push_back(0xff000000u | std::uint32_t{c.r} << 16 | std::uint32_t{c.g} << 8 | std::uint32_t{c.b});
    }
}

Canvas::Canvas() : Canvas(Receives::EveryOperation) {}

Canvas::Canvas(Receives receives) : drawingOnly_(receives == Receives::DrawingOnly) {
    objects_.reserve(16);
    // These two entries match the default selected pen and brush, and liveObjects() subtracts
    // exactly them.
    objects_.push_back({StockPen, true, Pen{}, Brush{}});
    objects_.push_back({StockBrush, false, Pen{}, Brush{}});
}

// The pointer is good only until objects_ next grows or shrinks, so callers use it at once and
// copy what they keep.
Canvas::Object* Canvas::find(ObjectHandle handle) {
    // Newest first: the object a screen refers to is nearly always the one it just made.
    for (auto it = objects_.rbegin(); it != objects_.rend(); ++it) {
        if (it->handle == handle) return &*it;
    }
    return nullptr;
}

Colour Canvas::setTextColor(Colour c) {
    const Colour old = text_;
    text_ = c;
    // The colour is already stored here, so a later textOut carries it even on a canvas that is
    // never told of the change.
    if (drawingOnly_) return old;
    CanvasOp op = opOf(OpKind::SetTextColor);
    op.textColour = c;
    apply(op);
    return old;
}

Colour Canvas::setBkColor(Colour c) {
    const Colour old = background_;
    background_ = c;
    if (drawingOnly_) return old;
    CanvasOp op = opOf(OpKind::SetBkColor);
    op.bkColour = c;
    apply(op);
    return old;
}

void Canvas::textOut(int x, int y, std::string_view text) {
    CanvasOp op = opOf(OpKind::TextOut);
    op.from = {x, y};
    op.text = std::string(text);
    op.textColour = text_;
    op.bkColour = background_;
    apply(op);
}

ObjectHandle Canvas::createPen(PenStyle style, int width, Colour colour) {
    const ObjectHandle h = next_++;
    const Pen pen = madePen(style, width, colour);  // the widths the screens use
    // Stored in both modes: a canvas that only draws still needs the object for selectObject and
    // deleteObject.
    objects_.push_back({h, true, pen, Brush{}});
    if (drawingOnly_) return h;
    CanvasOp op = opOf(OpKind::CreatePen);
    op.object = h;
    op.pen = pen;
    apply(op);
    return h;
}

ObjectHandle Canvas::createSolidBrush(Colour colour) {
    const ObjectHandle h = next_++;
    objects_.push_back({h, false, Pen{}, Brush{colour}});
    if (drawingOnly_) return h;
    CanvasOp op = opOf(OpKind::CreateBrush);
    op.object = h;
    op.brush = Brush{colour};
    apply(op);
    return h;
}

ObjectHandle Canvas::selectObject(ObjectHandle object) {
    // Passing a returned 0 back to selectObject finds nothing and changes nothing, so restoring
    // after a failed select is harmless.
    ObjectHandle previous = 0;
    if (const Object* found = find(object); found == nullptr) {
        // unknown: nothing changes
    } else if (found->isPen) {
        previous = selectedPen_;
        selectedPen_ = object;
        // A copy of the pen, so pen() needs no lookup and does not depend on where objects_ keeps
        // its entries.
        selectedPenValue_ = found->pen;
    } else {
        previous = selectedBrush_;
        selectedBrush_ = object;
        selectedBrushValue_ = found->brush;
    }
    if (drawingOnly_) return previous;
    CanvasOp op = opOf(OpKind::Select);
    op.object = object;
    op.previous = previous;
    op.ok = previous != 0;
    apply(op);
    return previous;
}

bool Canvas::deleteObject(ObjectHandle object) {
    bool ok = false;
    // Refusing selected objects keeps the selected handles naming live entries, so a caller must
    // select the old object back before deleting its own.
    if (object != StockPen && object != StockBrush && object != selectedPen_ &&
        object != selectedBrush_) {
        if (Object* found = find(object)) {
            // Nearly always the newest: made for one operation, deleted right after it.
            if (found == &objects_.back()) {
                objects_.pop_back();
            } else {
                // The distance from the start of the storage is the index. Later entries move
                // down, which is harmless because objects are found by handle, not by place.
                objects_.erase(objects_.begin() + (found - objects_.data()));
            }
            ok = true;
        }
    }
    if (drawingOnly_) return ok;
    CanvasOp op = opOf(OpKind::Delete);
    op.object = object;
    op.ok = ok;
    apply(op);
    return ok;
}

void Canvas::moveTo(int x, int y) {
    position_ = {x, y};
    if (drawingOnly_) return;
    CanvasOp op = opOf(OpKind::MoveTo);
    op.from = position_;
    apply(op);
}

void Canvas::lineTo(int x, int y) {
    CanvasOp op = opOf(OpKind::LineTo);
    // Taken before position_ changes; by the time apply() runs, position() already returns the end
    // of the line.
    op.from = position_;
    op.to = {x, y};
    op.pen = pen();
    position_ = {x, y};
    apply(op);
}

void Canvas::rectangle(int left, int top, int right, int bottom) {
    CanvasOp op = opOf(OpKind::Rectangle);
    op.left = left;
    op.top = top;
    op.right = right;
    op.bottom = bottom;
    op.pen = pen();
    op.brush = brush();
    apply(op);
}

void Canvas::polylineWith(const Point* points, int count, PenStyle style, int width, Colour colour) {
    // With no points there is no first or last one to read. A single point draws nothing but still
    // becomes the current position.
    if (count < 1) return;
    if (!drawingOnly_) {
        // Two points produce six operations: create, select, move, line, select back, delete.
        const ObjectHandle pen = createPen(style, width, colour);
        const ObjectHandle old = selectObject(pen);
        moveTo(points[0].x, points[0].y);
        for (int i = 1; i < count; ++i) lineTo(points[i].x, points[i].y);
        selectObject(old);
        deleteObject(pen);
        return;
    }
    // No pen is created or selected and no handle is used up. During these calls pen() and
    // position() still return the old values, so apply() must read the op. One op is reused, with
    // only its ends changing.
    CanvasOp op = opOf(OpKind::LineTo);
    op.pen = madePen(style, width, colour);
    for (int i = 1; i < count; ++i) {
        op.from = points[i - 1];
        op.to = points[i];
        apply(op);
    }
    // Leaves the current position where the last lineTo of the other path would.
    position_ = points[count - 1];
}

void Canvas::rectangleWith(int left, int top, int right, int bottom, int penWidth, Colour penColour,
                           Colour brushColour) {
    if (!drawingOnly_) {
        const ObjectHandle pen = createPen(PenStyle::Solid, penWidth, penColour);
        const ObjectHandle brush = createSolidBrush(brushColour);
        const ObjectHandle oldPen = selectObject(pen);
        const ObjectHandle oldBrush = selectObject(brush);
        rectangle(left, top, right, bottom);
        // Each old object is selected back before its replacement is deleted, since deleteObject
        // would refuse it otherwise. The whole sequence is nine operations.
        selectObject(oldBrush);
        deleteObject(brush);
        selectObject(oldPen);
        deleteObject(pen);
        return;
    }
    CanvasOp op = opOf(OpKind::Rectangle);
    op.left = left;
    op.top = top;
    op.right = right;
    op.bottom = bottom;
    op.pen = madePen(PenStyle::Solid, penWidth, penColour);
    op.brush = Brush{brushColour};
    apply(op);
}

void Canvas::copyBitmap(int x, int y, const Bitmap& bitmap) {
    CanvasOp op = opOf(OpKind::CopyBitmap);
    op.from = {x, y};
    // Exclusive edges: a bitmap 32 wide at x = 10 gives right = 42.
    op.right = x + bitmap.width;
    op.bottom = y + bitmap.height;
    // Only the address is passed, so apply() must finish with the pixels or copy them before it
    // returns.
    op.bitmap = &bitmap;
    apply(op);
}

}  // namespace quorvane
