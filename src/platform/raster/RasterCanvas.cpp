// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/raster/RasterCanvas.h"

#include "resources/EmbeddedFiles.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QPainter>
#include <QResource>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <unordered_map>
#include <cstdlib>
#include <vector>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#endif

namespace quorvane {

RasterCanvas::RasterCanvas(QImage& target) : Canvas(Receives::DrawingOnly), image_(target) {
    Q_ASSERT(target.format() == QImage::Format_RGB32);
    // Detach once here; every later write goes straight to the pixels.
    pixels_ = reinterpret_cast<QRgb*>(image_.bits());
    stride_ = image_.bytesPerLine() / static_cast<qsizetype>(sizeof(QRgb));
    clearClip();
}

void RasterCanvas::setClip(int left, int top, int right, int bottom) {
    left_ = std::max(left, 0);
    top_ = std::max(top, 0);
    right_ = std::min(right, image_.width());
    bottom_ = std::min(bottom, image_.height());
}

void RasterCanvas::clearClip() { setClip(0, 0, image_.width(), image_.height()); }

QFont RasterCanvas::screenFont() {
    static const QFont font = [] {
        initEmbeddedFiles();
        QString family = QStringLiteral("Liberation Sans");
        // The font is stored uncompressed, so it is used where it lies in the program
        // rather than read into a copy.
        const QResource resource(QStringLiteral(":/LiberationSans-Bold.ttf"));
        const QByteArray data =
            resource.compressionAlgorithm() == QResource::NoCompression
                ? QByteArray::fromRawData(reinterpret_cast<const char*>(resource.data()), resource.size())
                : resource.uncompressedData();
        const int id = QFontDatabase::addApplicationFontFromData(data);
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
    pixels_[y * stride_ + x] = qRgb(c.r, c.g, c.b);
}

namespace {

template <int Width>
void fillNarrow(QRgb* first, qsizetype stride, int rows, QRgb value) {
    for (int y = 0; y < rows; ++y, first += stride) {
        for (int i = 0; i < Width; ++i) first[i] = value;
    }
}

// Screen-sized boxes are filled at every paint: each row as whole vector stores from one
// register, four to a step, starting on a 32-byte boundary (a store across two cache lines
// costs two). A block copied from memory would be read again at every store, and the
// compiler then splits it into halves.
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
void fillWidePlain(QRgb* first, qsizetype stride, int width, int rows, QRgb value) {
    const __m128i block = _mm_set1_epi32(static_cast<int>(value));
    for (int y = 0; y < rows; ++y, first += stride) {
        QRgb* p = first;
        QRgb* const end = first + width;
        for (; p < end && reinterpret_cast<std::uintptr_t>(p) % 16 != 0; ++p) *p = value;
        for (; end - p >= 16; p += 16) {
            _mm_store_si128(reinterpret_cast<__m128i*>(p), block);
            _mm_store_si128(reinterpret_cast<__m128i*>(p + 4), block);
            _mm_store_si128(reinterpret_cast<__m128i*>(p + 8), block);
            _mm_store_si128(reinterpret_cast<__m128i*>(p + 12), block);
        }
        for (; end - p >= 4; p += 4) _mm_store_si128(reinterpret_cast<__m128i*>(p), block);
        for (; p < end; ++p) *p = value;
    }
}

// The same as whole 32-byte stores where the processor has them, as Qt's own fill does.
__attribute__((target("avx2"))) void fillWideAvx2(QRgb* first, qsizetype stride, int width, int rows, QRgb value) {
    const __m256i block = _mm256_set1_epi32(static_cast<int>(value));
    for (int y = 0; y < rows; ++y, first += stride) {
        QRgb* p = first;
        QRgb* const end = first + width;
        for (; p < end && reinterpret_cast<std::uintptr_t>(p) % 32 != 0; ++p) *p = value;
        for (; end - p >= 32; p += 32) {
            _mm256_store_si256(reinterpret_cast<__m256i*>(p), block);
            _mm256_store_si256(reinterpret_cast<__m256i*>(p + 8), block);
            _mm256_store_si256(reinterpret_cast<__m256i*>(p + 16), block);
            _mm256_store_si256(reinterpret_cast<__m256i*>(p + 24), block);
        }
        for (; end - p >= 8; p += 8) _mm256_store_si256(reinterpret_cast<__m256i*>(p), block);
        for (; p < end; ++p) *p = value;
    }
}

void fillWide(QRgb* first, qsizetype stride, int width, int rows, QRgb value) {
    static const bool avx2 = __builtin_cpu_supports("avx2");
    (avx2 ? fillWideAvx2 : fillWidePlain)(first, stride, width, rows, value);
}
#else
void fillWide(QRgb* first, qsizetype stride, int width, int rows, QRgb value) {
    for (int y = 0; y < rows; ++y, first += stride) std::fill_n(first, width, value);
}
#endif

}  // namespace

void RasterCanvas::fill(int left, int top, int right, int bottom, Colour c) {
    left = std::max(left, left_);
    top = std::max(top, top_);
    right = std::min(right, right_);
    bottom = std::min(bottom, bottom_);
    if (right <= left) return;
    if (bottom <= top) return;
    const QRgb value = qRgb(c.r, c.g, c.b);
    QRgb* first = pixels_ + top * stride_ + left;
    if (right - left <= 8) {
        // Thin lines, bars and marks, by the thousand on some screens: the stores of a row
        // written out for each width.
        const int rows = bottom - top;
        switch (right - left) {
        case 1: return fillNarrow<1>(first, stride_, rows, value);
        case 2: return fillNarrow<2>(first, stride_, rows, value);
        case 3: return fillNarrow<3>(first, stride_, rows, value);
        case 4: return fillNarrow<4>(first, stride_, rows, value);
        case 5: return fillNarrow<5>(first, stride_, rows, value);
        case 6: return fillNarrow<6>(first, stride_, rows, value);
        case 7: return fillNarrow<7>(first, stride_, rows, value);
        default: return fillNarrow<8>(first, stride_, rows, value);
        }
    }
    fillWide(first, stride_, right - left, bottom - top, value);
}

void RasterCanvas::stamp(int x, int y, int width, Colour c) {
    if (width <= 1) {
        plot(x, y, c);
        return;
    }
    const int from = -(width - 1) / 2;
    const int to = width / 2;
    fill(x + from, y + from, x + to + 1, y + to + 1, c);
}

namespace {

// The points of the line from `from` up to, but not including, `to`. Ties are resolved as
// if the line were always drawn from its lower end on the major axis, so a line and its
// reverse light the same pixels apart from the end points.
void linePoints(Point from, Point to, std::vector<Point>& points) {
    const int dx = std::abs(to.x - from.x);
    const int dy = std::abs(to.y - from.y);
    const bool xMajor = dx >= dy;
    const bool reversed = xMajor ? from.x > to.x : from.y > to.y;
    const Point a = reversed ? to : from;
    const Point b = reversed ? from : to;
    const int major = xMajor ? dx : dy;
    const int minor = xMajor ? dy : dx;
    const int minorStep = xMajor ? (b.y >= a.y ? 1 : -1) : (b.x >= a.x ? 1 : -1);

    points.clear();
    points.reserve(static_cast<std::size_t>(major) + 1);
    Point p = a;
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
}

}  // namespace

void RasterCanvas::setStampEveryPoint(bool on) { stampEveryPoint_ = on; }

void RasterCanvas::drawLine(Point from, Point to, const Pen& pen) {
    // Dots only exist for the thin pen; a wide dotted pen draws solid.
    const bool dotted = pen.style == PenStyle::Dotted && pen.width <= 1;
    if (stampEveryPoint_) return stampLine(from, to, pen, dotted);
    if (!dotted && (from.x == to.x || from.y == to.y)) {
        // Axis lines, most of what the screens draw: the stamps of all their points make
        // one rectangle.
        if (from == to) return;
        Point low = from, high = from;  // the first and last point drawn, in order
        if (from.x == to.x) {
            (to.y > from.y ? high.y : low.y) = to.y > from.y ? to.y - 1 : to.y + 1;
        } else {
            (to.x > from.x ? high.x : low.x) = to.x > from.x ? to.x - 1 : to.x + 1;
        }
        const int lo = -(pen.width - 1) / 2;
        const int hi = pen.width / 2;
        fill(low.x + lo, low.y + lo, high.x + hi + 1, high.y + hi + 1, pen.colour);
        return;
    }
    if (dotted && (from.x == to.x || from.y == to.y)) {
        // The guides and grids: every other point of an axis line, counted from its start.
        const int stepX = (to.x > from.x) - (to.x < from.x);
        const int stepY = (to.y > from.y) - (to.y < from.y);
        const int length = std::abs(to.x - from.x) + std::abs(to.y - from.y);
        const QRgb value = qRgb(pen.colour.r, pen.colour.g, pen.colour.b);
        for (int i = 0; i < length; i += 2) {
            const int x = from.x + i * stepX, y = from.y + i * stepY;
            if (x >= left_ && x < right_ && y >= top_ && y < bottom_) pixels_[y * stride_ + x] = value;
        }
        return;
    }
    // A short step, as in a walk of one draw a column, is a stamp or two: cheaper as such.
    if (dotted || std::max(std::abs(to.x - from.x), std::abs(to.y - from.y)) <= 2) {
        return stampLine(from, to, pen, dotted);
    }
    drawSolidSlant(from, to, pen);
}

void RasterCanvas::stampLine(Point from, Point to, const Pen& pen, bool dotted) {
    // Reused from line to line: a walk of hundreds of short segments would otherwise
    // allocate for each one.
    static thread_local std::vector<Point> points;
    linePoints(from, to, points);
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (dotted && i % 2 == 1) continue;
        stamp(points[i].x, points[i].y, pen.width, pen.colour);
    }
}

void RasterCanvas::drawSolidSlant(Point from, Point to, const Pen& pen) {
    // Both coordinates of a line's points move one way, each by at most one a step, so the
    // stamps that reach a row are consecutive points and together cover one unbroken run
    // of it: one fill a row instead of one square a point, which rewrites each pixel of a
    // wide pen up to its width times over.
    static thread_local std::vector<Point> points;
    linePoints(from, to, points);
    if (points.empty()) return;
    const int width = std::max(pen.width, 1);
    const int lo = -(width - 1) / 2;
    const int hi = width / 2;
    const int firstRow = std::min(points.front().y, points.back().y) + lo;
    const int rows = std::abs(points.back().y - points.front().y) + width;
    struct Run {
        int left = std::numeric_limits<int>::max();
        int right = std::numeric_limits<int>::min();  // inclusive
    };
    static thread_local std::vector<Run> runs;
    runs.assign(static_cast<std::size_t>(rows), Run{});
    for (const Point p : points) {
        for (int r = p.y + lo; r <= p.y + hi; ++r) {
            Run& run = runs[static_cast<std::size_t>(r - firstRow)];
            run.left = std::min(run.left, p.x + lo);
            run.right = std::max(run.right, p.x + hi);
        }
    }
    const QRgb value = qRgb(pen.colour.r, pen.colour.g, pen.colour.b);
    const int top = std::max(firstRow, top_);
    const int bottom = std::min(firstRow + rows, bottom_);
    for (int y = top; y < bottom; ++y) {
        const Run& run = runs[static_cast<std::size_t>(y - firstRow)];
        const int left = std::max(run.left, left_);
        const int right = std::min(run.right + 1, right_);
        QRgb* const row = pixels_ + y * stride_;
        for (int x = left; x < right; ++x) row[x] = value;
    }
}

void RasterCanvas::drawRectangle(const CanvasOp& op) {
    const int l = op.left, t = op.top, r = op.right, b = op.bottom;
    if (r <= l || b <= t) return;
    if (op.pen.width <= 1 && (r - l <= 2 || b - t <= 2)) {
        // No inside: the outline covers it all (the marks of a pattern, a thousand a paint).
        fill(l, t, r, b, op.pen.colour);
        return;
    }
    fill(l + 1, t + 1, r - 1, b - 1, op.brush.colour);
    if (op.pen.width <= 1) {
        // The four edges of a thin pen are exactly the outline of l..r-1 × t..b-1.
        fill(l, t, r, t + 1, op.pen.colour);
        fill(l, b - 1, r, b, op.pen.colour);
        fill(l, t, l + 1, b, op.pen.colour);
        fill(r - 1, t, r, b, op.pen.colour);
        return;
    }
    const Pen border{PenStyle::Solid, op.pen.width, op.pen.colour};
    const Point corners[] = {{l, t}, {r - 1, t}, {r - 1, b - 1}, {l, b - 1}, {l, t}};
    for (int i = 0; i < 4; ++i) drawLine(corners[i], corners[i + 1], border);
    // A 1×1 rectangle is a path of empty edges; its single pixel still belongs to it.
    stamp(l, t, border.width, border.colour);
}

namespace {

// The pixels of every text cell kept (see TextMask::cellIn), held within a budget.
std::size_t cellPixels = 0;

// Which pixels of a text's rendering are ink, as horizontal runs. The cell is width ×
// height from (0, 0) of the text's position; ink may reach `margin` pixels beyond it on
// every side, for the glyphs that overhang their advance. The runs inside the cell make
// its pixels once for each pair of colours it is drawn in (cellIn); those outside it are
// drawn as they are.
struct TextMask {
    static constexpr int margin = 3;
    // 16 bits hold any text the screens write (the widest is far narrower than the
    // screen); the cache then keeps twice the texts in the same memory.
    struct Run {
        std::int16_t y = 0;
        std::int16_t left = 0;   // first ink column
        std::int16_t right = 0;  // one past the last
    };
    static constexpr int MaxWidth = 30000;
    int width = 0;
    int height = 0;
    std::vector<Run> runs;  // by row, then by column
    // The parts of the runs outside the cell, drawn over what is there.
    std::vector<Run> overhang;
    // The cell in the colours it was drawn in: ink on background, width × height pixels,
    // copied row by row. A text is drawn in the same colours paint after paint, some in
    // several (a label in each span's colour).
    struct Cell {
        QRgb ink = 0;
        QRgb background = 0;
        std::vector<QRgb> pixels;
    };
    static constexpr std::size_t MaxCells = 8;
    mutable std::vector<Cell> cells;

    const QRgb* cellIn(QRgb ink, QRgb background) const {
        for (const Cell& cell : cells) {
            if (cell.ink == ink && cell.background == background) return cell.pixels.data();
        }
        if (cells.size() == MaxCells) cells.erase(cells.begin());
        Cell& cell = cells.emplace_back(Cell{ink, background, {}});
        cell.pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), background);
        for (const Run& run : runs) {
            if (run.y < 0 || run.y >= height) continue;
            const int from = std::max<int>(run.left, 0), to = std::min<int>(run.right, width);
            if (from < to) std::fill_n(cell.pixels.data() + run.y * width + from, to - from, ink);
        }
        cellPixels += cell.pixels.size();
        return cell.pixels.data();
    }
};

const TextMask& maskOf(const std::string& text, const QFont& font) {
    // Keyed by the text as the screens pass it, so a hit costs no conversion.
    static std::unordered_map<std::string, TextMask> cache;
    static std::size_t cachedRuns = 0;
    if (const auto it = cache.find(text); it != cache.end()) return it->second;
    // A bound on what is kept, in runs (every screen's texts fit many times over): walking
    // the calendar makes new date texts without end.
    constexpr std::size_t RunBudget = 65536;
    // And in the pixels of the cells kept: 4 MB.
    constexpr std::size_t PixelBudget = 1 << 20;
    if (cache.size() > 4096 || cachedRuns > RunBudget || cellPixels > PixelBudget) {
        cache.clear();
        cachedRuns = 0;
        cellPixels = 0;
    }

    const QString qtext = QString::fromStdString(text);
    QImage probe(1, 1, QImage::Format_RGB32);
    const QFontMetrics metrics(font, &probe);
    TextMask mask;
    mask.width = std::min(metrics.horizontalAdvance(qtext), TextMask::MaxWidth);
    mask.height = metrics.height();
    QImage rendering(mask.width + 2 * TextMask::margin, mask.height + 2 * TextMask::margin, QImage::Format_RGB32);
    rendering.fill(Qt::black);
    {
        QPainter painter(&rendering);
        painter.setFont(font);
        painter.setPen(Qt::white);
        painter.drawText(TextMask::margin, TextMask::margin + metrics.ascent(), qtext);
    }
    for (int y = 0; y < rendering.height(); ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(rendering.constScanLine(y));
        for (int x = 0; x < rendering.width();) {
            if (qGray(row[x]) < 128) {
                ++x;
                continue;
            }
            const int start = x;
            while (x < rendering.width() && qGray(row[x]) >= 128) ++x;
            mask.runs.push_back({static_cast<std::int16_t>(y - TextMask::margin),
                                 static_cast<std::int16_t>(start - TextMask::margin),
                                 static_cast<std::int16_t>(x - TextMask::margin)});
        }
    }
    mask.runs.shrink_to_fit();
    for (const TextMask::Run& run : mask.runs) {
        const auto part = [&](int from, int to) {
            if (from < to) mask.overhang.push_back({run.y, static_cast<std::int16_t>(from), static_cast<std::int16_t>(to)});
        };
        if (run.y < 0 || run.y >= mask.height) {
            part(run.left, run.right);
            continue;
        }
        part(run.left, std::min<int>(run.right, 0));
        part(std::max<int>(run.left, mask.width), run.right);
    }
    cachedRuns += mask.runs.size() + mask.overhang.size();
    return cache.emplace(text, std::move(mask)).first->second;
}

}  // namespace

void RasterCanvas::drawText(const CanvasOp& op) {
    if (right_ <= left_ || bottom_ <= top_) return;
    const TextMask& mask = maskOf(op.text, screenFont());
    const int x = op.from.x, y = op.from.y;
    // Opaque: the cell takes the background colour and the ink the text colour; ink that
    // reaches past the cell is drawn over what is there.
    const QRgb ink = qRgb(op.textColour.r, op.textColour.g, op.textColour.b);
    const int left = std::max(x, left_), right = std::min(x + mask.width, right_);
    const int top = std::max(y, top_), bottom = std::min(y + mask.height, bottom_);
    if (left < right && top < bottom) {
        const QRgb* cell = mask.cellIn(ink, qRgb(op.bkColour.r, op.bkColour.g, op.bkColour.b));
        const std::size_t bytes = static_cast<std::size_t>(right - left) * sizeof(QRgb);
        for (int row = top; row < bottom; ++row) {
            std::memcpy(pixels_ + row * stride_ + left, cell + (row - y) * mask.width + (left - x), bytes);
        }
    }
    for (const TextMask::Run& run : mask.overhang) {
        const int row = y + run.y;
        if (row < top_ || row >= bottom_) continue;
        const int from = std::max(x + run.left, left_);
        const int to = std::min(x + run.right, right_);
        if (from < to) std::fill_n(pixels_ + row * stride_ + from, to - from, ink);
    }
}

void RasterCanvas::drawBitmap(const CanvasOp& op) {
    const Bitmap& bitmap = *op.bitmap;
    const int left = std::max(op.from.x, left_), right = std::min(op.from.x + bitmap.width, right_);
    const int top = std::max(op.from.y, top_), bottom = std::min(op.from.y + bitmap.height, bottom_);
    if (right <= left || bottom <= top) return;
    const bool packed = bitmap.packed.size() == bitmap.pixels.size();
    for (int y = top; y < bottom; ++y) {
        const std::size_t first = static_cast<std::size_t>((y - op.from.y) * bitmap.width + (left - op.from.x));
        QRgb* row = pixels_ + y * stride_ + left;
        if (packed) {
            std::memcpy(row, bitmap.packed.data() + first, static_cast<std::size_t>(right - left) * sizeof(QRgb));
            continue;
        }
        for (int x = 0; x < right - left; ++x) {
            const Colour c = bitmap.pixels[first + static_cast<std::size_t>(x)];
            row[x] = qRgb(c.r, c.g, c.b);
        }
    }
}

}  // namespace quorvane
