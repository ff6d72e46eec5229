// SPDX-License-Identifier: GPL-2.0-or-later
// How a screen's image is shown at a fractional scale factor (QT_SCALE_FACTOR 1.5, say).
//
// Qt would stretch the image's pixels unevenly there: at 1.5 every other pixel becomes two
// device pixels and the rest one, so a bar three pixels wide comes out four or five wide
// depending on where it stands, and text turns blocky. Instead the image is enlarged with
// square pixels to the next whole factor and scaled down smoothly to the device: each
// device pixel is the average of what it covers. Averaging the footprint of a device pixel
// on the enlarged image is the same as averaging its footprint on the image itself, so the
// enlarged image is never made. The image is never painted afresh at another size: the
// font's hinting, and texts written over earlier texts, hold at 13 pixels only.
//
// At whole factors nothing is averaged: each image pixel covers whole device pixels.
#pragma once

#include <QImage>
#include <QRect>

namespace quorvane {

// The device pixels (factor per image pixel) that show any part of `area`, an area of an
// image of `imageSize`, cut to the device pixels the image covers.
QRect deviceArea(const QRect& area, double factor, const QSize& imageSize);

// The device pixels `device` of `image` shown at `factor`, as described above; an image of
// device.size(), in the format of `image` (which must hold 32-bit pixels).
QImage scaledEvenly(const QImage& image, double factor, const QRect& device);

}  // namespace quorvane
