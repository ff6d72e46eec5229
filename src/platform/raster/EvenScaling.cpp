// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/raster/EvenScaling.h"

#include <QPainter>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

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

QImage scaledEvenly(const QImage& image, double factor, const QRect& device) {
    QImage out(device.size(), image.format());
    if (device.isEmpty() || image.isNull()) return out;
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
    const QRect changed = changedPart(image, shown_, area & image.rect());
    if (changed.isEmpty()) return scaled_;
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
