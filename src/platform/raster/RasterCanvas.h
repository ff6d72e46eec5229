// SPDX-License-Identifier: GPL-2.0-or-later
// RasterCanvas: a canvas that draws into an image, pixel for pixel as the screens expect.
//
// Lines and rectangles are rasterised here rather than by QPainter, because the screens
// rely on the old rules: the end point of a line is left out, wide pens are square stamps
// centred on the line, and dotted pens light every other point. Only text goes through
// QPainter, with the bundled font and no antialiasing: each text is rendered once into an
// ink mask, kept, and composed in the colours of each later use, since the screens write
// the same few hundred texts at every paint.
#pragma once

#include <QFont>
#include <QImage>

#include "platform/canvas/Canvas.h"

namespace quorvane {

class RasterCanvas : public Canvas {
public:
    // Draws into `target`, which must be Format_RGB32 and outlive the canvas.
    explicit RasterCanvas(QImage& target);

    // Limits drawing to columns left..right-1 and rows top..bottom-1.
    void setClip(int left, int top, int right, int bottom);
    void clearClip();

    // Draws every line point by point, a square stamp or a dot each, without the shortcuts
    // that give the same pixels faster: the rule those shortcuts are tested against.
    void setStampEveryPoint(bool on);

    // The font the screens write with; the Qt host uses it for its widgets too.
    static QFont screenFont();

protected:
    void apply(const CanvasOp& op) override;

private:
    void plot(int x, int y, Colour c);
    // Fills columns left..right-1 and rows top..bottom-1, clipped.
    void fill(int left, int top, int right, int bottom, Colour c);
    void stamp(int x, int y, int width, Colour c);
    void drawLine(Point from, Point to, const Pen& pen);
    void stampLine(Point from, Point to, const Pen& pen, bool dotted);
    // A solid line that is neither vertical nor horizontal, as one run of pixels a row.
    void drawSolidSlant(Point from, Point to, const Pen& pen);
    void drawRectangle(const CanvasOp& op);
    void drawText(const CanvasOp& op);
    void drawBitmap(const CanvasOp& op);

    QImage& image_;
    QRgb* pixels_ = nullptr;
    qsizetype stride_ = 0;  // pixels per row
    // Drawable area, right and bottom exclusive, always inside the image.
    int left_ = 0;
    int top_ = 0;
    int right_ = 0;
    int bottom_ = 0;
    bool stampEveryPoint_ = false;
};

}  // namespace quorvane
