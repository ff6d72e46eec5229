// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/raster/EvenScaling.h"

#include <QPainter>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace quorvane {
namespace {

// The weights of one device pixel's share of the image pixels sum to Unit, so that an
// area of one colour keeps exactly that colour.
constexpr std::uint32_t Unit = 1024;

struct Tap {
    int source;
    std::uint32_t weight;
};

// For each device index first..first+count-1 along one axis: the image pixels it covers
// (its footprint [d / factor, (d + 1) / factor)) and by how much, as taps; `begin` has
// count + 1 entries, the taps of index i being taps[begin[i]] .. taps[begin[i + 1] - 1].
struct Axis {
    std::vector<Tap> taps;
    std::vector<std::size_t> begin;
};

Axis axis(int first, int count, double factor, int size) {
    Axis a;
    a.begin.reserve(static_cast<std::size_t>(count) + 1);
    for (int d = first; d < first + count; ++d) {
        a.begin.push_back(a.taps.size());
        const double from = d / factor;
        const double to = (d + 1) / factor;
        const int last = static_cast<int>(std::ceil(to)) - 1;
        double covered = 0;  // of this device pixel, as a fraction
        std::uint32_t given = 0;
        for (int s = static_cast<int>(std::floor(from)); s <= last; ++s) {
            covered += (std::min(to, s + 1.0) - std::max(from, double(s))) * factor;
            // Rounded as a running total, so that the weights always sum to Unit.
            const auto upTo = s == last ? Unit : static_cast<std::uint32_t>(std::lround(std::min(covered, 1.0) * Unit));
            if (upTo > given) a.taps.push_back({std::clamp(s, 0, size - 1), upTo - given});
            given = upTo;
        }
    }
    a.begin.push_back(a.taps.size());
    return a;
}

}  // namespace

QRect deviceArea(const QRect& area, double factor, const QSize& imageSize) {
    const QRect cover(QPoint(static_cast<int>(std::floor(area.left() * factor)),
                             static_cast<int>(std::floor(area.top() * factor))),
                      QPoint(static_cast<int>(std::ceil((area.right() + 1) * factor)) - 1,
                             static_cast<int>(std::ceil((area.bottom() + 1) * factor)) - 1));
    const QRect whole(0, 0, static_cast<int>(std::ceil(imageSize.width() * factor)),
                      static_cast<int>(std::ceil(imageSize.height() * factor)));
    return cover & whole;
}

namespace {

// At 1.5 every two image pixels across are three device pixels: the first, the mean of the
// two, the second; and so down. So a block of two by two image pixels is three by three
// device pixels: corners as they are, edges the mean of two (half up: (a + b + 1) / 2) and
// the centre the mean of four ((a + b + c + d + 2) / 4), exactly the integer sums the
// general filter rounds once. This path gives those pixels directly, two image rows at a
// time, for a device area that starts and ends on whole blocks; a screen's image (640 by
// 440) is all whole blocks.
bool onWholeBlocks(const QImage& image, double factor, const QRect& device) {
    return factor == 1.5 && device.left() % 3 == 0 && device.top() % 3 == 0 && device.width() % 3 == 0 &&
           device.height() % 3 == 0 && device.left() >= 0 && device.top() >= 0 &&
           (device.right() + 1) / 3 * 2 <= image.width() && (device.bottom() + 1) / 3 * 2 <= image.height();
}

constexpr QRgb Opaque = 0xff000000u;

// Per channel, (a + b + 1) / 2.
inline QRgb meanOfTwo(QRgb a, QRgb b) { return (a | b) - (((a ^ b) & 0xfefefefeu) >> 1); }

// Per channel, (a + b + c + d + 2) / 4.
inline QRgb meanOfFour(QRgb a, QRgb b, QRgb c, QRgb d) {
    constexpr QRgb evenBytes = 0x00ff00ffu;
    const QRgb even = (a & evenBytes) + (b & evenBytes) + (c & evenBytes) + (d & evenBytes) + 0x00020002u;
    const QRgb odd = ((a >> 8) & evenBytes) + ((b >> 8) & evenBytes) + ((c >> 8) & evenBytes) +
                     ((d >> 8) & evenBytes) + 0x00020002u;
    return ((even >> 2) & evenBytes) | (((odd >> 2) & evenBytes) << 8);
}

#if defined(__SSE2__)
// Four pixels: two of x, then two of y, as `Order` (_MM_SHUFFLE) picks them.
template <int Order>
inline __m128i pick(__m128i x, __m128i y) {
    return _mm_castps_si128(_mm_shuffle_ps(_mm_castsi128_ps(x), _mm_castsi128_ps(y), Order));
}

// Eight image pixels a (0-3) and b (4-7) with the means of their pairs ma = [m01 m01 m23
// m23] and mb = [m45 m45 m67 m67], stored as the twelve device pixels
// p0 m01 p1 p2 m23 p3 p4 m45 p5 p6 m67 p7.
inline void storeTwelve(__m128i a, __m128i b, __m128i ma, __m128i mb, __m128i opaque, QRgb* out) {
    const __m128i p0m01 = pick<_MM_SHUFFLE(0, 0, 0, 0)>(a, ma);       // p0 p0 m01 m01
    const __m128i first = pick<_MM_SHUFFLE(2, 1, 2, 0)>(p0m01, a);    // p0 m01 p1 p2
    const __m128i m23p3 = pick<_MM_SHUFFLE(3, 3, 2, 2)>(ma, a);       // m23 m23 p3 p3
    const __m128i p4m45 = pick<_MM_SHUFFLE(0, 0, 0, 0)>(b, mb);       // p4 p4 m45 m45
    const __m128i second = pick<_MM_SHUFFLE(2, 0, 2, 0)>(m23p3, p4m45);  // m23 p3 p4 m45
    const __m128i m67p7 = pick<_MM_SHUFFLE(3, 3, 2, 2)>(mb, b);       // m67 m67 p7 p7
    const __m128i third = pick<_MM_SHUFFLE(2, 0, 2, 1)>(b, m67p7);    // p5 p6 m67 p7
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_or_si128(first, opaque));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 4), _mm_or_si128(second, opaque));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 8), _mm_or_si128(third, opaque));
}
#endif

// One image row, `pairs` pairs of pixels from `line`, as a device row of 3 * pairs pixels.
void acrossOneRow(const QRgb* line, int pairs, QRgb* out) {
    int i = 0;
#if defined(__SSE2__)
    const __m128i opaque = _mm_set1_epi32(static_cast<int>(Opaque));
    for (; i + 4 <= pairs; i += 4) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(line + 2 * i));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(line + 2 * i + 4));
        // [m01 m01 m23 m23] and [m45 m45 m67 m67]
        const __m128i ma = _mm_avg_epu8(a, _mm_shuffle_epi32(a, _MM_SHUFFLE(2, 3, 0, 1)));
        const __m128i mb = _mm_avg_epu8(b, _mm_shuffle_epi32(b, _MM_SHUFFLE(2, 3, 0, 1)));
        storeTwelve(a, b, ma, mb, opaque, out + 3 * i);
    }
#endif
    for (; i < pairs; ++i) {
        const QRgb p = line[2 * i], q = line[2 * i + 1];
        out[3 * i] = p | Opaque;
        out[3 * i + 1] = meanOfTwo(p, q) | Opaque;
        out[3 * i + 2] = q | Opaque;
    }
}

// The device row between two image rows `top` and `bottom`.
void betweenTwoRows(const QRgb* top, const QRgb* bottom, int pairs, QRgb* out) {
    int i = 0;
#if defined(__SSE2__)
    const __m128i opaque = _mm_set1_epi32(static_cast<int>(Opaque));
    const __m128i zero = _mm_setzero_si128();
    const __m128i two = _mm_set1_epi16(2);
    // Per channel, (a + b + c + d + 2) / 4 of pixels 0 and 1 in both halves of a 16-bit
    // register holding pixels 0 and 1 of each row.
    const auto centre = [&](__m128i t, __m128i b) {
        const __m128i s = _mm_add_epi16(t, b);
        return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(s, _mm_shuffle_epi32(s, _MM_SHUFFLE(1, 0, 3, 2))), two), 2);
    };
    for (; i + 4 <= pairs; i += 4) {
        const __m128i ta = _mm_loadu_si128(reinterpret_cast<const __m128i*>(top + 2 * i));
        const __m128i tb = _mm_loadu_si128(reinterpret_cast<const __m128i*>(top + 2 * i + 4));
        const __m128i ba = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bottom + 2 * i));
        const __m128i bb = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bottom + 2 * i + 4));
        const __m128i ma = _mm_packus_epi16(centre(_mm_unpacklo_epi8(ta, zero), _mm_unpacklo_epi8(ba, zero)),
                                            centre(_mm_unpackhi_epi8(ta, zero), _mm_unpackhi_epi8(ba, zero)));
        const __m128i mb = _mm_packus_epi16(centre(_mm_unpacklo_epi8(tb, zero), _mm_unpacklo_epi8(bb, zero)),
                                            centre(_mm_unpackhi_epi8(tb, zero), _mm_unpackhi_epi8(bb, zero)));
        storeTwelve(_mm_avg_epu8(ta, ba), _mm_avg_epu8(tb, bb), ma, mb, opaque, out + 3 * i);
    }
#endif
    for (; i < pairs; ++i) {
        const QRgb a = top[2 * i], b = top[2 * i + 1], c = bottom[2 * i], d = bottom[2 * i + 1];
        out[3 * i] = meanOfTwo(a, c) | Opaque;
        out[3 * i + 1] = meanOfFour(a, b, c, d) | Opaque;
        out[3 * i + 2] = meanOfTwo(b, d) | Opaque;
    }
}

void scaleWholeBlocks(const QImage& image, const QRect& device, QImage& out) {
    const int pairs = device.width() / 3;
    const int firstColumn = device.left() / 3 * 2;
    const int firstRow = device.top() / 3 * 2;
    const std::size_t bytes = static_cast<std::size_t>(device.width()) * sizeof(QRgb);
    const std::size_t sourceBytes = static_cast<std::size_t>(pairs) * 2 * sizeof(QRgb);
    const auto source = [&](int row) {
        return reinterpret_cast<const QRgb*>(image.constScanLine(firstRow + row)) + firstColumn;
    };
    const auto target = [&](int row) { return reinterpret_cast<QRgb*>(out.scanLine(row)); };
    // A device row shown by image rows alike (most of a screen: the space between texts,
    // bars and boxes) is a copy of the one above it.
    const auto across = [&](int row, const QRgb* line, const QRgb* above) {
        if (above != nullptr && std::memcmp(line, above, sourceBytes) == 0) {
            std::memcpy(target(row), target(row - 1), bytes);
        } else {
            acrossOneRow(line, pairs, target(row));
        }
    };
    for (int block = 0; block < device.height() / 3; ++block) {
        const QRgb* top = source(2 * block);
        const QRgb* bottom = source(2 * block + 1);
        across(3 * block, top, block > 0 ? source(2 * block - 1) : nullptr);
        if (std::memcmp(top, bottom, sourceBytes) == 0) {
            std::memcpy(target(3 * block + 1), target(3 * block), bytes);
            std::memcpy(target(3 * block + 2), target(3 * block), bytes);
        } else {
            betweenTwoRows(top, bottom, pairs, target(3 * block + 1));
            acrossOneRow(bottom, pairs, target(3 * block + 2));
        }
    }
}

}  // namespace

QImage scaledEvenly(const QImage& image, double factor, const QRect& device) {
    QImage out(device.size(), image.format());
    if (device.isEmpty() || image.isNull()) return out;
    if (onWholeBlocks(image, factor, device)) {
        scaleWholeBlocks(image, device, out);
        return out;
    }
    const Axis columns = axis(device.left(), device.width(), factor, image.width());
    const Axis rows = axis(device.top(), device.height(), factor, image.height());
    if (rows.taps.empty() || columns.taps.empty()) return out;
    // Separable: each image row the device rows need is first averaged across (the sums
    // kept whole, unrounded), then the rows are averaged down. The sums are the same
    // integers the two-dimensional average adds up, so the pixels are too.
    const int firstRow = rows.taps.front().source;
    const int lastRow = rows.taps.back().source;
    const std::size_t width = static_cast<std::size_t>(device.width());
    // Three sums per device column, red, green and blue, for each image row needed.
    std::vector<std::uint32_t> across(static_cast<std::size_t>(lastRow - firstRow + 1) * width * 3);
    for (int source = firstRow; source <= lastRow; ++source) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(source));
        std::uint32_t* sums = across.data() + static_cast<std::size_t>(source - firstRow) * width * 3;
        for (std::size_t x = 0; x < width; ++x) {
            std::uint32_t r = 0, g = 0, b = 0;
            for (std::size_t j = columns.begin[x]; j < columns.begin[x + 1]; ++j) {
                const Tap& column = columns.taps[j];
                const QRgb p = line[column.source];
                r += static_cast<std::uint32_t>(qRed(p)) * column.weight;
                g += static_cast<std::uint32_t>(qGreen(p)) * column.weight;
                b += static_cast<std::uint32_t>(qBlue(p)) * column.weight;
            }
            sums[3 * x] = r;
            sums[3 * x + 1] = g;
            sums[3 * x + 2] = b;
        }
    }
    constexpr std::uint32_t whole = Unit * Unit;
    std::vector<std::uint32_t> down(width * 3);
    for (int y = 0; y < device.height(); ++y) {
        std::fill(down.begin(), down.end(), 0u);
        for (std::size_t i = rows.begin[y]; i < rows.begin[y + 1]; ++i) {
            const Tap& row = rows.taps[i];
            const std::uint32_t* sums = across.data() + static_cast<std::size_t>(row.source - firstRow) * width * 3;
            for (std::size_t k = 0; k < width * 3; ++k) down[k] += sums[k] * row.weight;
        }
        auto* target = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (std::size_t x = 0; x < width; ++x) {
            target[x] = qRgb(static_cast<int>((down[3 * x] + whole / 2) / whole),
                             static_cast<int>((down[3 * x + 1] + whole / 2) / whole),
                             static_cast<int>((down[3 * x + 2] + whole / 2) / whole));
        }
    }
    return out;
}

namespace {

// The smallest rectangle of `area` holding every pixel in which `a` and `b` differ; empty
// when they are alike there. Whole rows are compared first, as most rows are alike.
QRect changedPart(const QImage& a, const QImage& b, const QRect& area) {
    int top = -1, bottom = -1, left = area.right() + 1, right = area.left() - 1;
    const std::size_t bytes = static_cast<std::size_t>(area.width()) * sizeof(QRgb);
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const auto* p = reinterpret_cast<const QRgb*>(a.constScanLine(y)) + area.left();
        const auto* q = reinterpret_cast<const QRgb*>(b.constScanLine(y)) + area.left();
        if (std::memcmp(p, q, bytes) == 0) continue;
        if (top < 0) top = y;
        bottom = y;
        int first = 0, last = area.width() - 1;
        while (p[first] == q[first]) ++first;
        while (p[last] == q[last]) --last;
        left = std::min(left, area.left() + first);
        right = std::max(right, area.left() + last);
    }
    return top < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

}  // namespace

const QImage& EvenlyScaledImage::update(const QImage& image, double factor, const QRect& area) {
    if (image.isNull()) {
        shown_ = scaled_ = QImage();
        factor_ = 0;
        return scaled_;
    }
    if (factor != factor_ || shown_.size() != image.size() || shown_.format() != image.format()) {
        shown_ = image.copy();
        factor_ = factor;
        scaled_ = scaledEvenly(shown_, factor, deviceArea(image.rect(), factor, image.size()));
        return scaled_;
    }
    QRect changed = changedPart(image, shown_, area & image.rect());
    if (changed.isEmpty()) return scaled_;
    // Widened to whole pairs of pixels, so that at 1.5 the device area is whole blocks
    // (see scaleWholeBlocks); the pixels added are scaled to what they were.
    changed = QRect(QPoint(changed.left() & ~1, changed.top() & ~1),
                    QPoint(changed.right() | 1, changed.bottom() | 1)) & image.rect();
    const std::size_t changedBytes = static_cast<std::size_t>(changed.width()) * sizeof(QRgb);
    for (int y = changed.top(); y <= changed.bottom(); ++y) {
        std::memcpy(reinterpret_cast<QRgb*>(shown_.scanLine(y)) + changed.left(),
                    reinterpret_cast<const QRgb*>(image.constScanLine(y)) + changed.left(), changedBytes);
    }
    // Every device pixel that shows part of a changed pixel, and no other, is made again.
    const QRect device = deviceArea(changed, factor, image.size());
    const QImage part = scaledEvenly(shown_, factor, device);
    const std::size_t bytes = static_cast<std::size_t>(device.width()) * sizeof(QRgb);
    for (int y = 0; y < device.height(); ++y) {
        std::memcpy(reinterpret_cast<QRgb*>(scaled_.scanLine(device.top() + y)) + device.left(), part.constScanLine(y),
                    bytes);
    }
    return scaled_;
}

void EvenlyScaledImage::draw(QPainter& painter, const QImage& image, double factor, const QRect& area) {
    const QRect device = deviceArea(area, factor, image.size());
    const QImage& scaled = update(image, factor, area);
    // In device pixels: the painter's own scale undone, so that Qt copies the pixels as
    // they are instead of taking its path for scaled images.
    painter.save();
    painter.setWorldTransform(QTransform::fromScale(1 / factor, 1 / factor));
    painter.drawImage(device.topLeft(), scaled, device);
    painter.restore();
}

}  // namespace quorvane
