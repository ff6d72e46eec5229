// SPDX-License-Identifier: GPL-2.0-or-later
// PngPicture: a screen's picture as a PNG file, optionally enlarged with square pixels.
//
// The screens use a handful of colours, so the picture is written with a palette (1, 2, 4
// or 8 bits a pixel) and each row of the screen is compressed once: its enlarged copies
// are "same as the row above", which costs the compressor little; a large picture is
// compressed in parts on several threads. A picture with more than 256 colours, which no
// screen has, is written by Qt in full colour instead.
#pragma once

#include <QByteArray>
#include <QImage>

namespace quorvane {

// The PNG of `image` (Format_RGB32) enlarged `scale` times: every pixel a square of
// scale × scale pixels. Empty if it could not be made.
QByteArray pngPicture(const QImage& image, int scale);

}  // namespace quorvane
