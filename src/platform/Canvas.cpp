#include "platform/Canvas.h"

namespace quorvane {

Canvas::Canvas() {
    pens_[StockPen] = Pen{};
    brushes_[StockBrush] = Brush{};
}

Colour Canvas::setTextColor(Colour c) {
    const Colour old = text_;
    text_ = c;
    CanvasOp op{.kind = OpKind::SetTextColor};
    op.textColour = c;
    apply(op);
    return old;
}

Colour Canvas::setBkColor(Colour c) {
    const Colour old = background_;
    background_ = c;
    CanvasOp op{.kind = OpKind::SetBkColor};
    op.bkColour = c;
    apply(op);
    return old;
}

void Canvas::textOut(int x, int y, std::string_view text) {
    CanvasOp op{.kind = OpKind::TextOut};
    op.from = {x, y};
    op.text = std::string(text);
    op.textColour = text_;
    op.bkColour = background_;
    apply(op);
}

ObjectHandle Canvas::createPen(PenStyle style, int width, Colour colour) {
    const ObjectHandle h = next_++;
    pens_[h] = Pen{style, width < 1 ? 1 : width, colour};
    CanvasOp op{.kind = OpKind::CreatePen, .object = h};
    op.pen = pens_[h];
    apply(op);
    return h;
}

ObjectHandle Canvas::createSolidBrush(Colour colour) {
    const ObjectHandle h = next_++;
    brushes_[h] = Brush{colour};
    CanvasOp op{.kind = OpKind::CreateBrush, .object = h};
    op.brush = brushes_[h];
    apply(op);
    return h;
}

ObjectHandle Canvas::selectObject(ObjectHandle object) {
    ObjectHandle previous = 0;
    if (pens_.count(object)) {
        previous = selectedPen_;
        selectedPen_ = object;
    } else if (brushes_.count(object)) {
        previous = selectedBrush_;
        selectedBrush_ = object;
    }
    CanvasOp op{.kind = OpKind::Select, .object = object, .previous = previous, .ok = previous != 0};
    apply(op);
    return previous;
}

bool Canvas::deleteObject(ObjectHandle object) {
    bool ok = false;
    if (object != StockPen && object != StockBrush && object != selectedPen_ &&
        object != selectedBrush_) {
        ok = pens_.erase(object) + brushes_.erase(object) > 0;
    }
    CanvasOp op{.kind = OpKind::Delete, .object = object, .ok = ok};
    apply(op);
    return ok;
}

void Canvas::moveTo(int x, int y) {
    position_ = {x, y};
    CanvasOp op{.kind = OpKind::MoveTo};
    op.from = position_;
    apply(op);
}

void Canvas::lineTo(int x, int y) {
    CanvasOp op{.kind = OpKind::LineTo};
    op.from = position_;
    op.to = {x, y};
    op.pen = pen();
    position_ = {x, y};
    apply(op);
}

void Canvas::rectangle(int left, int top, int right, int bottom) {
    CanvasOp op{.kind = OpKind::Rectangle};
    op.left = left;
    op.top = top;
    op.right = right;
    op.bottom = bottom;
    op.pen = pen();
    op.brush = brush();
    apply(op);
}

void Canvas::copyBitmap(int x, int y, const Bitmap& bitmap) {
    CanvasOp op{.kind = OpKind::CopyBitmap};
    op.from = {x, y};
    op.right = x + bitmap.width;
    op.bottom = y + bitmap.height;
    op.bitmap = &bitmap;
    apply(op);
}

}  // namespace quorvane
