/*
 * Holds the drawing state of a device context and turns each call into one CanvasOp for apply().
 * State is updated before apply() runs, so its handler finds the canvas already current. Drawing
 * ops also carry the pen, brush or colours in force, so they can be drawn without asking back.
 * Callers create an object, select it, draw, select the previous one back and then delete, because
 * a selected object cannot be deleted.
 */
#include "platform/Canvas.h"

#include <algorithm>

namespace quorvane {
namespace {

CanvasOp opOf(OpKind kind) {
    CanvasOp op;
    op.kind = kind;
    return op;
}

}  // namespace

Canvas::Canvas() {
    pens_[StockPen] = Pen{};
    brushes_[StockBrush] = Brush{};
}

Colour Canvas::setTextColor(Colour c) {
    const Colour old = text_;
    text_ = c;
    CanvasOp op = opOf(OpKind::SetTextColor);
    op.textColour = c;
    apply(op);
    return old;
}

Colour Canvas::setBkColor(Colour c) {
    const Colour old = background_;
    background_ = c;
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
    // Pens and brushes share one counter, so a handle belongs to one kind only and selectObject
    // can tell which by lookup.
    const ObjectHandle h = next_++;
    pens_[h] = Pen{style, std::clamp(width, 1, 5), colour};  // the widths the screens use
    CanvasOp op = opOf(OpKind::CreatePen);
    op.object = h;
    op.pen = pens_[h];
    apply(op);
    return h;
}

ObjectHandle Canvas::createSolidBrush(Colour colour) {
    const ObjectHandle h = next_++;
    brushes_[h] = Brush{colour};
    CanvasOp op = opOf(OpKind::CreateBrush);
    op.object = h;
    op.brush = brushes_[h];
    apply(op);
    return h;
}

ObjectHandle Canvas::selectObject(ObjectHandle object) {
    // Stays 0 for a handle that is neither pen nor brush; the selection is then untouched and the
    // op carries ok = false.
    ObjectHandle previous = 0;
    if (pens_.count(object)) {
        previous = selectedPen_;
        selectedPen_ = object;
    } else if (brushes_.count(object)) {
        previous = selectedBrush_;
        selectedBrush_ = object;
    }
    CanvasOp op = opOf(OpKind::Select);
    op.object = object;
    op.previous = previous;
    op.ok = previous != 0;
    apply(op);
    return previous;
}

bool Canvas::deleteObject(ObjectHandle object) {
    bool ok = false;
    if (object != StockPen && object != StockBrush && object != selectedPen_ &&
        object != selectedBrush_) {
        // Both erases run, but at most one finds the handle: the sum is 0 for an unknown object.
        ok = pens_.erase(object) + brushes_.erase(object) > 0;
    }
    CanvasOp op = opOf(OpKind::Delete);
    op.object = object;
    op.ok = ok;
    apply(op);
    return ok;
}

void Canvas::moveTo(int x, int y) {
    position_ = {x, y};
    CanvasOp op = opOf(OpKind::MoveTo);
    op.from = position_;
    apply(op);
}

void Canvas::lineTo(int x, int y) {
    CanvasOp op = opOf(OpKind::LineTo);
    // Read before position_ moves on, or the line would start at its own end.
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

void Canvas::copyBitmap(int x, int y, const Bitmap& bitmap) {
    CanvasOp op = opOf(OpKind::CopyBitmap);
    op.from = {x, y};
    op.right = x + bitmap.width;
    op.bottom = y + bitmap.height;
    op.bitmap = &bitmap;
    apply(op);
}

}  // namespace quorvane
