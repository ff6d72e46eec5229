// SPDX-License-Identifier: GPL-2.0-or-later
// The PNG writer of render: any picture read back is the picture, enlarged with square
// pixels, whatever its count of colours (every bit depth of the palette, and full colour
// past 256) and whatever its width (rows that end inside a byte).
#include <gtest/gtest.h>

#include <QImage>

#include "pictures/PngPicture.h"

namespace quorvane {
namespace {

// `colours` different colours in a pattern that gives runs and single pixels.
QImage pattern(int width, int height, int colours) {
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const int i = (x / (1 + y % 3) + 7 * y) % colours;
            image.setPixel(x, y, qRgb(i % 256, (i * 37) % 256, i / 256 * 60 + 1));
        }
    }
    return image;
}

// The number of pixels of the PNG read back that are not their pixel of `image`.
int wrongPixels(const QImage& image, int scale) {
    const QByteArray png = pngPicture(image, scale);
    const QImage read = QImage::fromData(png, "PNG").convertToFormat(QImage::Format_RGB32);
    if (read.size() != image.size() * scale) return -1;
    int wrong = 0;
    for (int y = 0; y < read.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(read.constScanLine(y));
        const auto* source = reinterpret_cast<const QRgb*>(image.constScanLine(y / scale));
        for (int x = 0; x < read.width(); ++x) wrong += row[x] != source[x / scale];
    }
    return wrong;
}

TEST(PngPicture, ReadsBackAsThePictureEnlarged) {
    for (int colours : {1, 2, 3, 4, 5, 16, 17, 200, 256, 257, 1000}) {
        for (int width : {1, 13, 640}) {
            for (int scale : {1, 2, 3, 8}) {
                EXPECT_EQ(wrongPixels(pattern(width, 9, colours), scale), 0)
                    << colours << " colours, width " << width << ", scale " << scale;
            }
        }
    }
}

TEST(PngPicture, LargePicturesReadBackWhole) {
    // Above a megabyte of rows the data is compressed in up to eight parts, joined; also
    // with fewer source rows than parts.
    struct Case {
        int width, height, colours, scale;
    };
    for (const Case& c : {Case{640, 440, 10, 8}, Case{640, 440, 200, 3}, Case{640, 201, 5, 8}, Case{4000, 5, 200, 8}}) {
        EXPECT_EQ(wrongPixels(pattern(c.width, c.height, c.colours), c.scale), 0)
            << c.width << "x" << c.height << ", " << c.colours << " colours, scale " << c.scale;
    }
}

TEST(PngPicture, FewColoursTakeFewBitsAPixel) {
    // The bit depth stands at byte 24 of the file: after the signature (8), the IHDR
    // length and type (8) and its width and height (8).
    const std::pair<int, int> depths[] = {{2, 1}, {4, 2}, {16, 4}, {17, 8}, {256, 8}};
    for (const auto& [colours, depth] : depths) {
        const QByteArray png = pngPicture(pattern(64, 8, colours), 1);
        ASSERT_GT(png.size(), 26);
        EXPECT_EQ(png[24], depth) << colours;
        EXPECT_EQ(png[25], 3) << colours << ": a palette";
    }
    EXPECT_EQ(pngPicture(pattern(640, 8, 257), 1)[25], 2) << "257 colours: full colour";
}

}  // namespace
}  // namespace quorvane
