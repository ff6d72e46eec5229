// SPDX-License-Identifier: GPL-2.0-or-later
// Showing an image at whole and fractional scale factors: square pixels at whole factors,
// even widths and exact flat colours at fractional ones.
#include <gtest/gtest.h>

#include <QImage>
#include <cmath>
#include <vector>

#include "platform/raster/EvenScaling.h"

namespace quorvane {
namespace {

const QRgb Grey = qRgb(192, 192, 192);
const QRgb Purple = qRgb(127, 0, 127);
// Half grey, half purple: (192 + 127) / 2 = 159.5 rounds to 160, (192 + 0) / 2 = 96.
const QRgb Half = qRgb(160, 96, 160);

QImage filled(int width, int height, QRgb colour) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// A grey image one row high with purple in columns first..first+width-1.
QImage bar(int imageWidth, int first, int width) {
    QImage image = filled(imageWidth, 1, Grey);
    for (int x = first; x < first + width; ++x) image.setPixel(x, 0, Purple);
    return image;
}

QImage shown(const QImage& image, double factor) {
    return scaledEvenly(image, factor, deviceArea(image.rect(), factor, image.size()));
}

// How much of a device row is purple, in device pixels, read from the green channel
// (192 on grey, 0 on purple).
double ink(const QImage& row) {
    double sum = 0;
    for (int x = 0; x < row.width(); ++x) sum += (192 - qGreen(row.pixel(x, 0))) / 192.0;
    return sum;
}

TEST(EvenScaling, AtWholeFactorsEachPixelBecomesASquareOfItsOwnColour) {
    QImage image(7, 5, QImage::Format_RGB32);
    for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < 7; ++x) image.setPixel(x, y, qRgb(30 * x, 40 * y, 255 - 20 * (x + y)));
    }
    for (int n : {1, 2, 3}) {
        const QImage whole = shown(image, n);
        ASSERT_EQ(whole.size(), QSize(7 * n, 5 * n)) << n;
        for (int y = 0; y < whole.height(); ++y) {
            for (int x = 0; x < whole.width(); ++x) {
                ASSERT_EQ(whole.pixel(x, y), image.pixel(x / n, y / n)) << n << ": " << x << "," << y;
            }
        }
        // A part of the device that starts inside a square.
        const QRect part(n + 1, 2 * n - 1, 3 * n, 2 * n);
        const QImage piece = scaledEvenly(image, n, part);
        for (int y = 0; y < part.height(); ++y) {
            for (int x = 0; x < part.width(); ++x) {
                ASSERT_EQ(piece.pixel(x, y), image.pixel((part.x() + x) / n, (part.y() + y) / n)) << n;
            }
        }
    }
}

// At 1.5 two image pixels become three device pixels, the middle one shared half and half.
TEST(EvenScaling, AtOneAndAHalfABarOfThreeColumnsIsFourAndAHalfWideWhereverItStands) {
    struct Case {
        int first;                 // the bar's first column in the image
        std::vector<QRgb> device;  // device columns 14..21
    };
    const Case cases[] = {
        // Columns 10..12 cover device [15, 19.5).
        {10, {Grey, Purple, Purple, Purple, Purple, Half, Grey, Grey}},
        // Columns 11..13 cover device [16.5, 21).
        {11, {Grey, Grey, Half, Purple, Purple, Purple, Purple, Grey}},
    };
    for (const Case& c : cases) {
        const QImage row = shown(bar(20, c.first, 3), 1.5);
        for (int d = 14; d <= 21; ++d) {
            EXPECT_EQ(row.pixel(d, 0), c.device[static_cast<std::size_t>(d - 14)]) << "bar at " << c.first << ", device " << d;
        }
        EXPECT_DOUBLE_EQ(ink(row), 4.5) << "bar at " << c.first;
    }
}

TEST(EvenScaling, EveryBarAndLineHasItsWidthTimesTheFactorWhereverItStands) {
    for (double factor : {1.25, 1.5, 1.75, 2.5}) {
        for (int width : {1, 3}) {
            for (int first = 4; first < 12; ++first) {
                const QImage row = shown(bar(24, first, width), factor);
                // Each device pixel is rounded to a 192th of the ink at worst.
                EXPECT_NEAR(ink(row), width * factor, 0.02) << factor << ": width " << width << " at " << first;
            }
        }
    }
}

TEST(EvenScaling, AFlatAreaKeepsItsColourExactly) {
    const QRgb colours[] = {Grey, Purple, qRgb(255, 255, 255), qRgb(0, 0, 0), qRgb(1, 254, 127)};
    for (double factor : {0.75, 1.25, 1.5, 1.75, 2.5}) {
        for (QRgb colour : colours) {
            const QImage device = shown(filled(13, 11, colour), factor);
            int other = 0;
            for (int y = 0; y < device.height(); ++y) {
                for (int x = 0; x < device.width(); ++x) other += device.pixel(x, y) != colour;
            }
            EXPECT_EQ(other, 0) << factor << " " << std::hex << colour;
        }
    }
}

TEST(EvenScaling, TheDeviceAreaCoversEveryDevicePixelThatShowsAPartAndNoMore) {
    struct Case {
        QRect area;
        double factor;
        QRect device;
    };
    const QSize image(640, 440);
    const Case cases[] = {
        {QRect(0, 0, 640, 440), 1.5, QRect(0, 0, 960, 660)},
        {QRect(0, 0, 640, 440), 1.25, QRect(0, 0, 800, 550)},
        {QRect(0, 0, 640, 440), 2, QRect(0, 0, 1280, 880)},
        // Pixel 1 covers device [1.5, 3): device pixels 1 and 2.
        {QRect(1, 1, 1, 1), 1.5, QRect(1, 1, 2, 2)},
        // Columns 10..12 cover [15, 19.5), row 0 covers [0, 1.5).
        {QRect(10, 0, 3, 1), 1.5, QRect(15, 0, 5, 2)},
        // Columns 3..4 cover [5.25, 8.75), rows 5..6 cover [8.75, 12.25).
        {QRect(3, 5, 2, 2), 1.75, QRect(5, 8, 4, 5)},
        // What lies beyond the image is cut: [750, 875) to 799, [500, 625) to 549.
        {QRect(600, 400, 100, 100), 1.25, QRect(750, 500, 50, 50)},
    };
    for (const Case& c : cases) {
        const QRect got = deviceArea(c.area, c.factor, image);
        EXPECT_EQ(got, c.device) << c.factor << ": got " << got.x() << "," << got.y() << " " << got.width() << "x"
                                 << got.height();
    }
}

// Two by two pixels at 1.5 are three by three: corners as they are, edges the mean of two,
// the centre the mean of four, each rounded once, half up. Red 1, 0, 0, 0 tells one
// rounding from two: rounding the top row first would give the centre a red of 1.
TEST(EvenScaling, AtOneAndAHalfEachDevicePixelIsTheMeanOfWhatItCoversRoundedOnce) {
    QImage image(2, 2, QImage::Format_RGB32);
    image.setPixel(0, 0, qRgb(1, 0, 255));
    image.setPixel(1, 0, qRgb(0, 100, 255));
    image.setPixel(0, 1, qRgb(0, 200, 255));
    image.setPixel(1, 1, qRgb(0, 255, 255));
    const int red[3][3] = {{1, 1, 0}, {1, 0, 0}, {0, 0, 0}};  // [y][x]
    const int green[3][3] = {{0, 50, 100}, {100, 139, 178}, {200, 228, 255}};
    const QImage device = shown(image, 1.5);
    ASSERT_EQ(device.size(), QSize(3, 3));
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 3; ++x) {
            EXPECT_EQ(device.pixel(x, y), qRgb(red[y][x], green[y][x], 255)) << x << "," << y;
        }
    }
}

// The same rule on a whole image of unlike pixels, against the rule worked out per device
// pixel: at 1.5 device column 3i shows image column 2i, 3i + 2 shows 2i + 1 and 3i + 1 the
// two halves of both; rows likewise; each channel the mean of what is shown, half up. The
// image's width (22, 11 pairs of columns) leaves pairs over after every run of four; rows
// alike and unlike follow each other, in a pair of rows and across two; a part of the device area that does not start on a
// block of three is the same pixels as the whole.
TEST(EvenScaling, AtOneAndAHalfEveryPixelOfAnImageIsTheMeanOfWhatItCovers) {
    QImage image(22, 8, QImage::Format_RGB32);
    // Rows 3 and 4 repeat row 2 (alike inside a pair and across two pairs); row 6 repeats
    // row 4 but not row 5, just above it.
    const int sameAs[8] = {-1, -1, -1, 2, 3, -1, 4, -1};
    unsigned seed = 12345;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            seed = seed * 1103515245u + 12345u;
            image.setPixel(x, y, sameAs[y] >= 0 ? image.pixel(x, sameAs[y]) : QRgb(0xff000000u | (seed >> 8)));
        }
    }
    const auto covered = [](int d) {
        return d % 3 == 0 ? std::vector<int>{d / 3 * 2} : d % 3 == 2 ? std::vector<int>{d / 3 * 2 + 1}
                                                                    : std::vector<int>{d / 3 * 2, d / 3 * 2 + 1};
    };
    const QImage device = shown(image, 1.5);
    ASSERT_EQ(device.size(), QSize(33, 12));
    for (int y = 0; y < 12; ++y) {
        for (int x = 0; x < 33; ++x) {
            int sum[3] = {0, 0, 0}, n = 0;
            for (int row : covered(y)) {
                for (int column : covered(x)) {
                    const QRgb p = image.pixel(column, row);
                    sum[0] += qRed(p), sum[1] += qGreen(p), sum[2] += qBlue(p), ++n;
                }
            }
            const QRgb expected = qRgb((sum[0] + n / 2) / n, (sum[1] + n / 2) / n, (sum[2] + n / 2) / n);
            ASSERT_EQ(device.pixel(x, y), expected) << x << "," << y;
        }
    }
    const QRect part(4, 2, 20, 7);
    EXPECT_TRUE(scaledEvenly(image, 1.5, part) == device.copy(part));
}

// Kept between frames, the scaled image is scaled again only where the image changed
// inside the area asked for, and always equals the whole image scaled afresh there.
TEST(EvenlyScaled, FollowsTheImageWhereItChangesAndOnlyThere) {
    QImage image(40, 30, QImage::Format_RGB32);
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 40; ++x) image.setPixel(x, y, qRgb(6 * x, 8 * y, (x * y) % 256));
    }
    EvenlyScaledImage kept;
    EXPECT_TRUE(kept.update(image, 1.5, image.rect()) == shown(image, 1.5));

    // A block changed and asked for: the whole picture is as if scaled afresh.
    for (int y = 10; y < 14; ++y) {
        for (int x = 5; x < 12; ++x) image.setPixel(x, y, qRgb(255, 0, 0));
    }
    EXPECT_TRUE(kept.update(image, 1.5, QRect(0, 8, 40, 10)) == shown(image, 1.5));

    // A pixel changed outside the area asked for is not looked at until an area holds it.
    const QImage before = shown(image, 1.5);
    image.setPixel(39, 29, qRgb(0, 255, 0));
    EXPECT_TRUE(kept.update(image, 1.5, QRect(0, 0, 10, 10)) == before);
    EXPECT_TRUE(kept.update(image, 1.5, QRect(30, 20, 10, 10)) == shown(image, 1.5));

    // Another factor or another image size starts afresh.
    EXPECT_TRUE(kept.update(image, 1.25, QRect(0, 0, 1, 1)) == shown(image, 1.25));
    const QImage smaller = image.copy(0, 0, 20, 20);
    EXPECT_TRUE(kept.update(smaller, 1.25, QRect(0, 0, 1, 1)) == shown(smaller, 1.25));
}

}  // namespace
}  // namespace quorvane
