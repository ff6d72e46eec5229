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

// A screen's image kept scaled evenly between frames: only the image pixels that changed
// since the last frame are scaled again, since most paints leave most of the screen as it
// was. The pixels are those scaledEvenly gives for the whole image.
class EvenlyScaledImage {
public:
    // Brings the scaled image up to date with `image` inside `area` (image pixels; what a
    // paint may have changed) and returns it: all of the image at `factor`, in device
    // pixels.
    const QImage& update(const QImage& image, double factor, const QRect& area);

    // Updates as above and draws the device pixels that show `area` with `painter`, which
    // paints a device of `factor` device pixels per pixel, pixel for pixel onto the device.
    void draw(class QPainter& painter, const QImage& image, double factor, const QRect& area);

private:
    QImage shown_;   // the image as it was last scaled
    QImage scaled_;  // shown_ at factor_
    double factor_ = 0;
};

}  // namespace quorvane
