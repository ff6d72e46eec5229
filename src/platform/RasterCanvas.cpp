/*
 * Turns canvas operations into pixels of an RGB32 image. apply() sends each drawing operation to
 * its own routine, and lines, borders, fills, text backgrounds and bitmaps all end in plot(),
 * which enforces the clip; only the glyphs go through QPainter, which is given the same clip.
 * Colours and pens come from the operation itself, so state changes need no handling here. The
 * clip stays in force until it is set again or cleared.
 */
#include "platform/RasterCanvas.h"

#include "resources/EmbeddedFiles.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QPainter>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <cstdlib>
#include <vector>

namespace quorvane {

RasterCanvas::RasterCanvas(QImage& target) : image_(target) {
    // plot() writes whole 32-bit pixels straight into the scan lines, so another pixel layout
    // would be corrupted. The assertion is active in debug builds only.
    Q_ASSERT(target.format() == QImage::Format_RGB32);
    clearClip();
}

// The right and bottom edges are exclusive. Clamping to the image is what lets plot() test against
// the clip alone; a clip wholly outside the image ends up empty and nothing is drawn.
void RasterCanvas::setClip(int left, int top, int right, int bottom) {
    left_ = std::max(left, 0);
    top_ = std::max(top, 0);
    right_ = std::min(right, image_.width());
    bottom_ = std::min(bottom, image_.height());
}

void RasterCanvas::clearClip() { setClip(0, 0, image_.width(), image_.height()); }

QFont RasterCanvas::screenFont() {
    // Built on the first call and shared afterwards, so the font file is registered once. This
    // needs a running QGuiApplication. If loading fails, Qt matches the family name against the
    // fonts it has.
    static const QFont font = [] {
        initEmbeddedFiles();
        QString family = QStringLiteral("Liberation Sans");
        const int id = QFontDatabase::addApplicationFont(QStringLiteral(":/LiberationSans-Bold.ttf"));
        if (id < 0) {
            qWarning("RasterCanvas: the bundled font could not be loaded");
        } else if (const QStringList families = QFontDatabase::applicationFontFamilies(id);
                   !families.isEmpty()) {
            family = families.first();
        }
        QFont f(family);
        f.setPixelSize(13);
        f.setBold(true);
        f.setHintingPreference(QFont::PreferFullHinting);
        f.setStyleStrategy(QFont::NoAntialias);
        return f;
    }();
    return font;
}

void RasterCanvas::apply(const CanvasOp& op) {
    switch (op.kind) {
    case OpKind::LineTo:
        drawLine(op.from, op.to, op.pen);
        break;
    case OpKind::Rectangle:
        drawRectangle(op);
        break;
    case OpKind::TextOut:
        drawText(op);
        break;
    case OpKind::CopyBitmap:
        drawBitmap(op);
        break;
    default:
        break;  // state changes only; nothing to draw
    }
}

void RasterCanvas::plot(int x, int y, Colour c) {
    if (x < left_ || x >= right_ || y < top_ || y >= bottom_) return;
    reinterpret_cast<QRgb*>(image_.scanLine(y))[x] = qRgb(c.r, c.g, c.b);
}

void RasterCanvas::stamp(int x, int y, int width, Colour c) {
    // Integer division puts the extra pixel of an even width to the right and below: width 2
    // covers offsets 0..1, width 3 covers -1..1, width 4 covers -1..2.
    const int from = -(width - 1) / 2;
    const int to = width / 2;
    for (int dy = from; dy <= to; ++dy) {
        for (int dx = from; dx <= to; ++dx) plot(x + dx, y + dy, c);
    }
}

namespace {

// The points of the line from `from` up to, but not including, `to`. Ties are resolved as
// if the line were always drawn from its lower end on the major axis, so a line and its
// reverse light the same pixels apart from the end points.
std::vector<Point> linePoints(Point from, Point to) {
    const int dx = std::abs(to.x - from.x);
    const int dy = std::abs(to.y - from.y);
    const bool xMajor = dx >= dy;
    const bool reversed = xMajor ? from.x > to.x : from.y > to.y;
    const Point a = reversed ? to : from;
    const Point b = reversed ? from : to;
    const int major = xMajor ? dx : dy;
    const int minor = xMajor ? dy : dx;
    const int minorStep = xMajor ? (b.y >= a.y ? 1 : -1) : (b.x >= a.x ? 1 : -1);

    std::vector<Point> points;
    points.reserve(static_cast<std::size_t>(major) + 1);
    Point p = a;
    // The sign of d decides when to step sideways, and d = 0 does not step. From (0,0) to (4,2), d
    // starts at 0 and the points are (0,0), (1,0), (2,1), (3,1); the reverse call gives (4,2),
    // (3,1), (2,1), (1,0).
    int d = 2 * minor - major;
    for (int i = 0; i <= major; ++i) {
        points.push_back(p);
        if (d > 0) {
            (xMajor ? p.y : p.x) += minorStep;
            d -= 2 * major;
        }
        d += 2 * minor;
        (xMajor ? p.x : p.y) += 1;
    }
    if (reversed) std::reverse(points.begin(), points.end());
    points.pop_back();  // the end point is never drawn
    return points;
}

}  // namespace

void RasterCanvas::drawLine(Point from, Point to, const Pen& pen) {
    // Dots only exist for the thin pen; a wide dotted pen draws solid.
    const bool dotted = pen.style == PenStyle::Dotted && pen.width <= 1;
    const std::vector<Point> points = linePoints(from, to);
    for (std::size_t i = 0; i < points.size(); ++i) {
        // Dots count from the start of the line, so direction matters: (0,0) to (4,0) lights x = 0
        // and 2, the reverse lights 4 and 2.
        if (dotted && i % 2 == 1) continue;
        stamp(points[i].x, points[i].y, pen.width, pen.colour);
    }
}

void RasterCanvas::drawRectangle(const CanvasOp& op) {
    const int l = op.left, t = op.top, r = op.right, b = op.bottom;
    if (r <= l || b <= t) return;
    // The fill comes first so that a wide border can overlap it. For 0,0,4,4 it covers 1..2 both
    // ways and a thin border covers 0 and 3.
    for (int y = t + 1; y <= b - 2; ++y) {
        for (int x = l + 1; x <= r - 2; ++x) plot(x, y, op.brush.colour);
    }
    const Pen border{PenStyle::Solid, op.pen.width, op.pen.colour};
    // Each edge leaves out its end point, which the next edge draws as its start, so the path must
    // return to the first corner.
    const Point corners[] = {{l, t}, {r - 1, t}, {r - 1, b - 1}, {l, b - 1}, {l, t}};
    for (int i = 0; i < 4; ++i) drawLine(corners[i], corners[i + 1], border);
    // A 1×1 rectangle is a path of empty edges; its single pixel still belongs to it.
    stamp(l, t, border.width, border.colour);
}

void RasterCanvas::drawText(const CanvasOp& op) {
    if (right_ <= left_ || bottom_ <= top_) return;
    const QFont font = screenFont();
    const QString text = QString::fromStdString(op.text);
    const QFontMetrics metrics(font, &image_);
    const int x = op.from.x, y = op.from.y;
    const int width = metrics.horizontalAdvance(text);
    // The cell is filled before the painter opens, or it would cover the glyphs.
    for (int row = y; row < y + metrics.height(); ++row) {
        for (int col = x; col < x + width; ++col) plot(col, row, op.bkColour);
    }
    QPainter painter(&image_);
    painter.setClipRect(QRect(left_, top_, right_ - left_, bottom_ - top_));
    painter.setFont(font);
    painter.setPen(QColor(op.textColour.r, op.textColour.g, op.textColour.b));
    // Qt places text by its baseline, so the ascent is added to the top of the cell.
    painter.drawText(x, y + metrics.ascent(), text);
}

void RasterCanvas::drawBitmap(const CanvasOp& op) {
    // The pointer must be set, as copyBitmap does. Pixels outside the clip are dropped one by one.
    const Bitmap& bitmap = *op.bitmap;
    for (int j = 0; j < bitmap.height; ++j) {
        for (int i = 0; i < bitmap.width; ++i) plot(op.from.x + i, op.from.y + j, bitmap.at(i, j));
    }
}

}  // namespace quorvane
