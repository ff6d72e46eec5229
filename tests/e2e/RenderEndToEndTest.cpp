// SPDX-License-Identifier: GPL-2.0-or-later
// quorvane-archive render against the real program's window under Xvfb: the picture it
// paints with no display is, pixel for pixel, what the window shows, wherever no push
// button covers the drawing.
#include <gtest/gtest.h>

#include <QProcess>
#include <QRect>
#include <QTemporaryDir>
#include <vector>

#include "e2e/Desktop.h"

namespace quorvane::e2e {
namespace {

// The push buttons of each screen, as their tables place them.
const std::vector<QRect> MainButtons{
    {10, 260, 229, 35},  {30, 295, 229, 35},  {50, 330, 229, 35},  {70, 365, 229, 35},
    {90, 400, 229, 35},  {399, 260, 229, 35}, {379, 295, 229, 35}, {359, 330, 229, 35},
    {339, 365, 229, 35}, {319, 400, 229, 35}, {259, 260, 120, 70}};
const std::vector<QRect> ChartDateButtons{{318, 310, 310, 60}, {318, 370, 310, 60}, {10, 310, 150, 40},
                                          {10, 350, 150, 40},  {10, 390, 150, 40},  {160, 310, 150, 40},
                                          {160, 350, 150, 40}, {160, 390, 150, 40}};
const std::vector<QRect> FrequencyChartButtons{{403, 396, 230, 40}};

// Compares every pixel outside the buttons; also counts the pixels that are not the grey
// background, so that a blank pair of pictures cannot pass.
void expectSame(const QImage& picture, const QImage& shot, const std::vector<QRect>& buttons, const char* what) {
    ASSERT_EQ(picture.size(), QSize(640, 440)) << what;
    ASSERT_EQ(shot.size(), QSize(640, 440)) << what;
    int differ = 0, drawn = 0;
    for (int y = 0; y < 440; ++y) {
        for (int x = 0; x < 640; ++x) {
            const QPoint p(x, y);
            if (std::any_of(buttons.begin(), buttons.end(), [&](const QRect& b) { return b.contains(p); })) continue;
            const QRgb want = shot.pixel(p) | 0xff000000u;
            if ((picture.pixel(p) | 0xff000000u) != want && differ++ < 5) {
                ADD_FAILURE() << what << ": pixel (" << x << ", " << y << ")";
            }
            drawn += want != 0xffc0c0c0u;
        }
    }
    EXPECT_EQ(differ, 0) << what;
    EXPECT_GT(drawn, 2000) << what;
}

TEST(RenderEndToEnd, PicturesAreWhatTheWindowShows) {
    QTemporaryDir home;
    Program program(home.path());
    ASSERT_TRUE(program.waitForWindow(QStringLiteral("Quorvane")));
    expectSame(renderedByTool(home.path(), {"main"}), program.screenshot(QStringLiteral("render-main")), MainButtons,
               "main");

    program.click(90 + 114, 400 + 17);  // "Frequency Chart"
    ASSERT_EQ(program.windowName(), "Frequency Chart - Select Date");
    program.click(10 + 75, 310 + 20);  // "1 Draw Back": draw 661 of 0..662
    expectSame(renderedByTool(home.path(), {"chart-date", "--draw", "661"}),
               program.screenshot(QStringLiteral("render-chart-date")), ChartDateButtons, "chart-date");

    program.click(318 + 155, 310 + 30);  // "View Chart"
    ASSERT_EQ(program.windowName(), "Frequency Chart");
    expectSame(renderedByTool(home.path(), {"frequency-chart", "--draw", "661"}),
               program.screenshot(QStringLiteral("render-frequency-chart")), FrequencyChartButtons,
               "frequency-chart");
}

}  // namespace
}  // namespace quorvane::e2e
