// SPDX-License-Identifier: GPL-2.0-or-later
// The Regression, Conjunction and 'OVERDUE' screens of the real program under Xvfb: opened
// from the main window, their bars and strokes checked against figures worked out here
// from the archive file itself.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <algorithm>
#include <cmath>

#include "e2e/Desktop.h"

namespace quorvane::e2e {
namespace {

const QString Shipped = QStringLiteral(QUORVANE_SOURCE_DIR "/src/resources/draws.csv");

constexpr QRgb Purple = 0xff7f007f;
constexpr QRgb Navy = 0xff00007f;
constexpr QRgb DarkRed = 0xff7f0000;
constexpr QRgb Blue = 0xff0000ff;
constexpr QRgb Yellow = 0xffffff00;

using Draws = std::vector<std::array<int, 5>>;

bool holds(const std::array<int, 5>& d, int n) { return std::find(d.begin(), d.end(), n) != d.end(); }

// Clicks the centre of a push button given by its place and size.
void pressButton(Program& p, int x, int y, int width, int height) { p.click(x + width / 2, y + height / 2); }

// Purple pixels in the column of entry k's hit stroke (rows 96..366).
int strokePixels(const QImage& shot, int k) {
    int purple = 0;
    for (int y = 96; y <= 366; ++y) purple += shot.pixel(3 * k + 18, y) == Purple;
    return purple;
}

void expectHits(const QImage& shot, const Draws& recent, int tested) {
    for (int k = 1; k <= 200; ++k) {
        // The regression lines cross the strokes, so a hit is a mostly purple column.
        if (holds(recent[static_cast<std::size_t>(k - 1)], tested)) {
            EXPECT_GT(strokePixels(shot, k), 180) << "entry " << k << " number " << tested;
        } else {
            EXPECT_EQ(strokePixels(shot, k), 0) << "entry " << k << " number " << tested;
        }
    }
}

// Checks a bar drawn from y = 355 up to `top` (356 for a stub) in `colour`.
void expectBar(const QImage& shot, int n, int top, QRgb colour) {
    const int x = 17 * n + 39;
    const int visibleTop = top == 356 ? 354 : top;  // a stub is a 3-pixel square
    EXPECT_EQ(shot.pixel(x, visibleTop), colour) << "number " << n;
    EXPECT_NE(shot.pixel(x, visibleTop - 1), colour) << "number " << n;
    EXPECT_EQ(shot.pixel(x, 354), colour) << "number " << n;
}

bool yellowLabel(const QImage& shot, int n) {
    for (int y = 363; y < 389; ++y) {
        for (int x = 17 * n + 35; x < 17 * n + 44; ++x) {
            if (shot.pixel(x, y) == Yellow) return true;
        }
    }
    return false;
}

// The Conjunction Analyzer's bars for `tested` over the newest `recent` draws.
void expectConjunctionBars(const QImage& shot, const Draws& recent, int tested) {
    std::array<int, 35> partners{};
    for (const auto& d : recent) {
        if (!holds(d, tested)) continue;
        for (int n : d) ++partners[static_cast<std::size_t>(n)];
    }
    int lowest = 32000, highest = 1;
    for (int n = 1; n <= 34; ++n) {
        if (n == tested) continue;
        lowest = std::min(lowest, partners[n]);
        highest = std::max(highest, partners[n]);
    }
    const int scale = std::max(1, 317 / std::max(1, highest - lowest));
    for (int n = 1; n <= 34; ++n) {
        if (n == tested) {
            for (int y = 300; y < 357; ++y) EXPECT_NE(shot.pixel(17 * n + 39, y), Navy) << "tested " << n;
            continue;
        }
        const int h = (partners[n] - lowest) * scale;
        expectBar(shot, n, h == 0 ? 356 : 355 - h, Navy);
    }
    EXPECT_TRUE(yellowLabel(shot, tested));
}

TEST(AnalysisScreens, RegressionShowsTheHitsAndLinesAndItsNumberButtonsWrap) {
    QTemporaryDir home;
    Program program(home.path());
    ASSERT_TRUE(program.waitForWindow(QStringLiteral("Quorvane")));
    pressButton(program, 30, 295, 229, 35);  // "Regression Analyses"
    ASSERT_EQ(program.windowName(), "Regression Analyzer");
    const Draws recent = newestDraws(Shipped, 200);

    QImage shot = program.screenshot(QStringLiteral("regression-1"));
    EXPECT_EQ(shot.pixel(1, 200), qRgb(255, 0, 0));
    expectHits(shot, recent, 1);
    // The 200-draw line: its left end at x = 21, d pixels off the baseline 297, from
    // a = ȳ − b·x̄ and E = b·200 + a of number 1's hits.
    double meanY = 0, sxy = 0, sxx = 0;
    for (int j = 1; j <= 200; ++j) meanY += holds(recent[static_cast<std::size_t>(j - 1)], 1) ? 1 : 0;
    meanY /= 200;
    for (int j = 1; j <= 200; ++j) {
        const double y = holds(recent[static_cast<std::size_t>(j - 1)], 1) ? 1 : 0;
        sxy += (j - 100.5) * (y - meanY);
        sxx += (j - 100.5) * (j - 100.5);
    }
    const double b = sxy / sxx, a = meanY - b * 100.5, e = b * 200 + a;
    const int d = static_cast<int>(std::trunc(e * 270)) - static_cast<int>(std::trunc(a * 270));
    EXPECT_EQ(shot.pixel(21, 297 + d), Blue) << d;  // a 3-pixel pen, so a pixel either way still hits
    EXPECT_EQ(shot.pixel(614, 297), Blue);

    pressButton(program, 7, 395, 208, 40);  // "Number DOWN": 1 becomes 34
    shot = program.screenshot(QStringLiteral("regression-34"));
    expectHits(shot, recent, 34);
    pressButton(program, 215, 395, 208, 40);  // "Number UP": 34 becomes 1
    shot = program.screenshot(QStringLiteral("regression-up-from-34"));
    expectHits(shot, recent, 1);
    pressButton(program, 423, 395, 209, 40);  // "Exit"
    EXPECT_EQ(program.windowName(), "Quorvane");
}

TEST(AnalysisScreens, ConjunctionBarsAndAClickOnABarTestsItsNumber) {
    QTemporaryDir home;
    Program program(home.path());
    ASSERT_TRUE(program.waitForWindow(QStringLiteral("Quorvane")));
    pressButton(program, 50, 330, 229, 35);  // "Conjunction Analyses"
    ASSERT_EQ(program.windowName(), "Conjunction Analyzer");
    QImage before = program.screenshot(QStringLiteral("conjunction-1"));
    expectConjunctionBars(before, newestDraws(Shipped, 200), 1);

    program.click(17 * 20 + 39, 300);  // on the bar of 20
    QImage after = program.screenshot(QStringLiteral("conjunction-20"));
    expectConjunctionBars(after, newestDraws(Shipped, 200), 20);
    EXPECT_FALSE(yellowLabel(after, 1));
    // "Number:" is followed by the new number: the cells at (480, 5) differ.
    EXPECT_NE(before.copy(480, 5, 16, 15), after.copy(480, 5, 16, 15));

    pressButton(program, 423, 395, 104, 40);  // "10 Draws", still testing 20
    after = program.screenshot(QStringLiteral("conjunction-20-10draws"));
    expectConjunctionBars(after, newestDraws(Shipped, 10), 20);

    program.click(300, 393);  // below the chart: nothing changes (above the buttons, which
                              // show the pointer leaving them)
    EXPECT_EQ(program.screenshot(QStringLiteral("conjunction-ignored")).copy(0, 0, 640, 394), after.copy(0, 0, 640, 394));
    pressButton(program, 527, 395, 105, 40);  // "Exit"
    EXPECT_EQ(program.windowName(), "Quorvane");
}

TEST(AnalysisScreens, OverdueBarsStandAtTheirWeightedRatings) {
    QTemporaryDir home;
    Program program(home.path());
    ASSERT_TRUE(program.waitForWindow(QStringLiteral("Quorvane")));
    pressButton(program, 70, 365, 229, 35);  // "'OVERDUE' Chart"
    ASSERT_EQ(program.windowName(), "'OVERDUE' Chart");
    const QImage shot = program.screenshot(QStringLiteral("overdue"));

    // Each occurrence weighs s / divisor(s), in 1/300ths: 3, 12, 36, 100, 300 for the
    // blocks of draws 1..100, 101..150, 151..175, 176..190, 191..200 of the newest 200.
    const Draws recent = newestDraws(Shipped, 200);
    std::array<int, 35> weight{};
    for (int k = 1; k <= 200; ++k) {
        const int unit = k <= 100 ? 3 : k <= 150 ? 12 : k <= 175 ? 36 : k <= 190 ? 100 : 300;
        for (int n : recent[static_cast<std::size_t>(k - 1)]) weight[static_cast<std::size_t>(n)] += unit;
    }
    const int hottest = *std::max_element(weight.begin() + 1, weight.end());
    const int coldest = *std::min_element(weight.begin() + 1, weight.end());
    const int scale = 331 * 300 / (hottest - coldest);
    for (int n = 1; n <= 34; ++n) {
        const int h = 4 * ((hottest - weight[n]) * scale / (4 * 300));
        expectBar(shot, n, h == 0 ? 356 : 355 - h, DarkRed);
    }
    pressButton(program, 7, 395, 625, 40);  // "Exit"
    EXPECT_EQ(program.windowName(), "Quorvane");
}

}  // namespace
}  // namespace quorvane::e2e
