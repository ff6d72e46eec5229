// SPDX-License-Identifier: GPL-2.0-or-later
// The screens as the client area shows them at the scale factor the test runs under
// (QT_SCALE_FACTOR, one CTest run each for 1, 1.25, 1.5, 1.75, 2 and 3), through the real
// widgets on the offscreen platform.
#include <gtest/gtest.h>

#include <QApplication>
#include <QRegion>
#include <cmath>

#include "platform/windows/ScreenWidget.h"
#include "shell/ShellFixture.h"

namespace quorvane {
namespace {

double factor() { return qEnvironmentVariable("QT_SCALE_FACTOR", QStringLiteral("1")).toDouble(); }
bool whole() { return factor() == std::floor(factor()); }

class ScaledScreen : public testing::ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        press(1000);  // the Frequency Analyzer: 34 bars three pixels wide
        host.top()->flushPaint();
    }
    // What the client area's paint shows of `area` on the device (the buttons over it
    // left out), on black; device pixels outside the area stay black.
    QImage shown(const QRect& area = QRect(0, 0, ClientWidth, ClientHeight)) {
        QWidget* client = host.top()->clientArea();
        const double f = client->devicePixelRatioF();
        QImage device(static_cast<int>(std::ceil(ClientWidth * f)), static_cast<int>(std::ceil(ClientHeight * f)),
                      QImage::Format_RGB32);
        device.setDevicePixelRatio(f);
        device.fill(Qt::black);
        client->render(&device, area.topLeft(), QRegion(area), QWidget::RenderFlags());
        device.setDevicePixelRatio(1);
        return device;
    }
};

TEST_F(ScaledScreen, RunsAtTheFactorItWasGiven) {
    // Else every other test here proves nothing about that factor.
    ASSERT_TRUE(qEnvironmentVariableIsSet("QT_SCALE_FACTOR")) << "run by CTest, which sets the factor";
    EXPECT_DOUBLE_EQ(host.top()->clientArea()->devicePixelRatioF(), factor());
    EXPECT_EQ(shown().size(), QSize(static_cast<int>(std::lround(640 * factor())), static_cast<int>(std::lround(440 * factor()))));
}

TEST_F(ScaledScreen, AtWholeFactorsEveryPixelIsAnExactSquare) {
    if (!whole()) GTEST_SKIP() << "a fractional factor";
    const int n = static_cast<int>(factor());
    const QImage& image = host.top()->image();
    const QImage device = shown();
    int other = 0;
    for (int y = 0; y < device.height(); ++y) {
        for (int x = 0; x < device.width(); ++x) other += device.pixel(x, y) != image.pixel(x / n, y / n);
    }
    EXPECT_EQ(other, 0);
}

// Row 355 of the image runs through the foot of every bar, purple in its three columns
// x − 1..x + 1 (x = 17n + 39) and grey around them. A device row that shows only image row
// 355 must show each bar with the same ink, its width times the factor, wherever the bar
// stands; stretched unevenly, a bar gets the ink of 3 or 4 device columns at 1.25, of 4 or
// 5 at 1.5.
TEST_F(ScaledScreen, EveryBarHasTheSameWidthOnTheDevice) {
    const double f = factor();
    const int row = static_cast<int>(std::ceil(355 * f));
    ASSERT_LE((row + 1) / f, 356.0);
    const QImage device = shown();
    for (int n = 1; n <= 34; ++n) {
        const int x = 17 * n + 39;
        double ink = 0;
        for (int d = static_cast<int>(std::floor((x - 3) * f)); d < static_cast<int>(std::ceil((x + 4) * f)); ++d) {
            ink += (192 - qGreen(device.pixel(d, row))) / 192.0;  // green: 192 on grey, 0 on purple
        }
        EXPECT_NEAR(ink, 3 * f, 0.02) << "number " << n;
    }
}

// Number 1's bar, columns 55..57: at 1.5 device column 82 shows [54.67, 55.33), half grey
// and half purple; 83..86 show purple only, 87 grey only. Number 2's bar, 72..74, is on
// the other phase: 108..111 purple, 112 half, 113 grey.
TEST_F(ScaledScreen, AtOneAndAHalfTheBarsEdgesAreHalfTones) {
    if (factor() != 1.5) GTEST_SKIP() << "worked out for 1.5";
    const QRgb grey = qRgb(192, 192, 192), purple = qRgb(127, 0, 127), half = qRgb(160, 96, 160);
    const QImage device = shown();
    const int row = 533;  // shows image row 355 only: [355.33, 356)
    const std::pair<int, QRgb> expected[] = {
        {81, grey},    {82, half},    {83, purple},  {84, purple}, {85, purple}, {86, purple}, {87, grey},
        {107, grey}, {108, purple}, {109, purple}, {110, purple}, {111, purple}, {112, half}, {113, grey},
    };
    for (const auto& [d, colour] : expected) EXPECT_EQ(device.pixel(d, row), colour) << "device column " << d;
}

// The screens are painted in parts (a panel, a repaint area); a part must come out as the
// same pixels as in a paint of the whole.
TEST_F(ScaledScreen, APartPaintedAloneShowsWhatTheWholeShowsThere) {
    const double f = factor();
    const QImage all = shown();
    for (const QRect& area : {QRect(17, 9, 101, 57), QRect(50, 340, 33, 21), QRect(601, 401, 39, 39)}) {
        const QImage part = shown(area);
        // Device pixels wholly inside the area.
        const QRect inside(QPoint(static_cast<int>(std::ceil(area.left() * f)), static_cast<int>(std::ceil(area.top() * f))),
                           QPoint(static_cast<int>(std::floor((area.right() + 1) * f)) - 1,
                                  static_cast<int>(std::floor((area.bottom() + 1) * f)) - 1));
        int other = 0;
        for (int y = inside.top(); y <= inside.bottom(); ++y) {
            for (int x = inside.left(); x <= inside.right(); ++x) other += part.pixel(x, y) != all.pixel(x, y);
        }
        EXPECT_EQ(other, 0) << area.x() << "," << area.y() << " " << area.width() << "x" << area.height();
    }
}

}  // namespace
}  // namespace quorvane
