// SPDX-License-Identifier: GPL-2.0-or-later
// The date screens, the Frequency Chart and the Trend Graph in the real program under
// Xvfb. Every expected cell, bar and walk point is worked out here from the archive file's
// own dates and numbers, with the standard library's civil calendar.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <vector>

#include "e2e/Desktop.h"

namespace quorvane::e2e {
namespace {

using namespace std::chrono;

const QString Shipped = QStringLiteral(QUORVANE_SOURCE_DIR "/src/resources/draws.csv");

constexpr QRgb Red = 0xffff0000;
constexpr QRgb Grey = 0xffc0c0c0;
constexpr QRgb Purple = 0xff7f007f;

struct ArchiveDraw {
    sys_days date;
    std::array<int, 5> numbers{};
};

std::vector<ArchiveDraw> readShipped() {
    QFile file(Shipped);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    std::vector<ArchiveDraw> draws;
    const QStringList lines = QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QStringList f = lines[i].split(',');
        const QStringList ymd = f[1].split('-');
        ArchiveDraw d;
        d.date = sys_days{year{ymd[0].toInt()} / month{ymd[1].toUInt()} / day{ymd[2].toUInt()}};
        for (int k = 0; k < 5; ++k) d.numbers[static_cast<std::size_t>(k)] = f[k + 2].toInt();
        draws.push_back(d);
    }
    return draws;
}

// The month-sheet cell of a date: columns Sunday first, a new row after each Saturday.
std::pair<int, int> cellOf(sys_days date) {
    const year_month_day ymd{date};
    const int first = static_cast<int>(weekday{sys_days{ymd.year() / ymd.month() / 1}}.c_encoding());
    const int k = static_cast<int>(static_cast<unsigned>(ymd.day())) - 1 + first;
    return {k / 7 + 1, k % 7 + 1};
}

// Exactly one day framed in red: the four sides of the selected cell, and every other
// cell's frame grey.
void expectFramed(const QImage& shot, std::pair<int, int> cell, const char* where) {
    for (int r = 1; r <= 6; ++r) {
        for (int c = 1; c <= 7; ++c) {
            const QRgb want = std::pair{r, c} == cell ? Red : Grey;
            EXPECT_EQ(shot.pixel(40 * c, 36 * r + 55), want) << where << " top " << r << "," << c;
            EXPECT_EQ(shot.pixel(40 * c, 36 * r + 80), want) << where << " bottom " << r << "," << c;
            EXPECT_EQ(shot.pixel(40 * c - 15, 36 * r + 68), want) << where << " left " << r << "," << c;
            EXPECT_EQ(shot.pixel(40 * c + 14, 36 * r + 68), want) << where << " right " << r << "," << c;
        }
    }
}

// The chart's bars over draws 0..last: every bar's top row purple and the row above not.
void expectChartBars(const QImage& shot, const std::vector<ArchiveDraw>& draws, int last) {
    std::array<int, 35> counts{};
    for (int i = 0; i <= last; ++i) {
        for (int n : draws[static_cast<std::size_t>(i)].numbers) ++counts[static_cast<std::size_t>(n)];
    }
    const int lowest = *std::min_element(counts.begin() + 1, counts.end());
    const int highest = std::max(1, *std::max_element(counts.begin() + 1, counts.end()));
    ASSERT_GT(highest, lowest);
    const double scale = std::max(331.0 / (highest - lowest), 0.1);
    for (int n = 1; n <= 34; ++n) {
        const int x = 17 * n + 39;
        const int h = static_cast<int>((counts[static_cast<std::size_t>(n)] - lowest) * scale);
        // A stub (height 0) is a 3-pixel square from 354 to 356.
        const int top = h == 0 ? 354 : 355 - h;
        EXPECT_EQ(shot.pixel(x, top), Purple) << "number " << n;
        EXPECT_NE(shot.pixel(x, top - 1), Purple) << "number " << n;
        EXPECT_EQ(shot.pixel(x, 354), Purple) << "number " << n;
    }
}

// The trend walk from draw `start` for number `tested`: each drawn point of the line is
// red, and no red lies far off the line in any column it crosses.
void expectWalk(const QImage& shot, const std::vector<ArchiveDraw>& draws, int start, int tested) {
    const int plotted = std::min(static_cast<int>(draws.size()) - start, 600);
    std::vector<std::pair<int, int>> points{{7, 220}};
    double level = 220.0;
    for (int i = 0; i < plotted; ++i) {
        const auto& numbers = draws[static_cast<std::size_t>(start + i)].numbers;
        level += std::find(numbers.begin(), numbers.end(), tested) != numbers.end() ? -5.8 : 1.0;
        points.emplace_back(8 + i, static_cast<int>(std::trunc(level)));
    }
    // The end point of the last segment is not drawn; every other point starts a segment.
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        const auto [x, y] = points[i];
        if (y > 5 && y < 390) {
            EXPECT_EQ(shot.pixel(x, y), Red) << "point " << i << " at " << x << "," << y;
        }
    }
    // A width-4 pen stamps x - 1..x + 2 and y - 1..y + 2 around each point of a segment.
    for (int x = 10; x <= 7 + plotted - 3; ++x) {
        int low = 10000, high = -10000;
        for (const auto& [px, py] : points) {
            if (std::abs(px - x) <= 3) {
                low = std::min(low, py);
                high = std::max(high, py);
            }
        }
        for (int y = 5; y < 390; ++y) {
            if (y >= low - 2 && y <= high + 3) continue;
            ASSERT_NE(shot.pixel(x, y), Red) << "stray red at " << x << "," << y << " for number " << tested;
        }
    }
}

class DateScreensEndToEnd : public ::testing::Test {
protected:
    void SetUp() override {
        draws = readShipped();
        ASSERT_EQ(draws.size(), 663u);
        program = std::make_unique<Program>(home.path());
        ASSERT_TRUE(program->waitForWindow(QStringLiteral("Quorvane")));
    }

    void open(int x, int y, const QString& title) {
        program->click(x, y);
        ASSERT_TRUE(program->waitForWindow(title, 5000)) << title.toStdString();
    }
    // Opens a popup of the menu bar by a click on its title and picks its n-th item (1..).
    void menuItem(int titleX, int n) {
        program->click(titleX, -program->clientOrigin().y() / 2);
        QStringList keys{QStringLiteral("key")};
        for (int i = 0; i < n; ++i) keys << QStringLiteral("Down");
        keys << QStringLiteral("Return");
        run(QStringLiteral("xdotool"), keys);
        QThread::msleep(150);
        settle();
    }
    void expectSelected(int drawIndex, const QString& shotName) {
        const QImage shot = program->screenshot(shotName);
        expectFramed(shot, cellOf(draws[static_cast<std::size_t>(drawIndex)].date), qPrintable(shotName));
    }

    static constexpr int GoBackTitle = 35;
    static constexpr int GoForwardTitle = 115;

    QTemporaryDir home;
    std::vector<ArchiveDraw> draws;
    std::unique_ptr<Program> program;
};

TEST_F(DateScreensEndToEnd, ChartDateScreenMovesAndTheChartShowsTheCountsUpToThatDay) {
    open(90 + 114, 400 + 17, QStringLiteral("Frequency Chart - Select Date"));
    expectSelected(662, QStringLiteral("chart-date-662"));
    program->click(10 + 75, 310 + 20);  // "1 Draw Back"
    expectSelected(661, QStringLiteral("chart-date-661"));
    menuItem(GoBackTitle, 2);  // "  200 Draws"
    expectSelected(461, QStringLiteral("chart-date-461"));
    menuItem(GoForwardTitle, 1);  // "  100 Draws"
    expectSelected(561, QStringLiteral("chart-date-561"));
    program->click(10 + 75, 350 + 20);  // "8 Draws Back"
    expectSelected(553, QStringLiteral("chart-date-553"));

    open(318 + 155, 310 + 30, QStringLiteral("Frequency Chart"));
    expectChartBars(program->screenshot(QStringLiteral("chart-553")), draws, 553);

    open(403 + 115, 396 + 20, QStringLiteral("Frequency Chart - Select Date"));
    expectSelected(553, QStringLiteral("chart-date-back"));
    program->click(160 + 75, 390 + 20);  // "Last Entered Draw"
    open(318 + 155, 310 + 30, QStringLiteral("Frequency Chart"));
    expectChartBars(program->screenshot(QStringLiteral("chart-662")), draws, 662);
    open(403 + 115, 396 + 20, QStringLiteral("Frequency Chart - Select Date"));
    open(318 + 155, 370 + 30, QStringLiteral("Quorvane"));
}

TEST_F(DateScreensEndToEnd, GraphDateScreenMovesAndTheGraphWalksFromThatDay) {
    open(359 + 114, 330 + 17, QStringLiteral("Archives - Trend Graph Select Date"));
    expectSelected(0, QStringLiteral("graph-date-0"));
    menuItem(GoBackTitle, 4);  // "1000 Draws": stays at the first draw
    expectSelected(0, QStringLiteral("graph-date-0-again"));
    program->click(160 + 75, 350 + 20);  // "8 Draws Ahead"
    program->click(160 + 75, 350 + 20);
    program->click(160 + 75, 310 + 20);  // "1 Draw Ahead"
    expectSelected(17, QStringLiteral("graph-date-17"));
    menuItem(GoForwardTitle, 1);  // "  100 Draws"
    expectSelected(117, QStringLiteral("graph-date-117"));

    open(318 + 155, 310 + 30, QStringLiteral("Trend Graph"));
    expectWalk(program->screenshot(QStringLiteral("graph-117-n1")), draws, 117, 1);
    program->click(215 + 104, 395 + 20);  // "Number UP"
    expectWalk(program->screenshot(QStringLiteral("graph-117-n2")), draws, 117, 2);
    program->click(7 + 104, 395 + 20);  // "Number DN" twice: 34
    program->click(7 + 104, 395 + 20);
    expectWalk(program->screenshot(QStringLiteral("graph-117-n34")), draws, 117, 34);

    open(423 + 104, 395 + 20, QStringLiteral("Archives - Trend Graph Select Date"));
    expectSelected(117, QStringLiteral("graph-date-back"));
    program->click(10 + 75, 390 + 20);  // "First Entered Draw"
    open(318 + 155, 310 + 30, QStringLiteral("Trend Graph"));
    expectWalk(program->screenshot(QStringLiteral("graph-0-n34")), draws, 0, 34);
    open(423 + 104, 395 + 20, QStringLiteral("Archives - Trend Graph Select Date"));
    open(318 + 155, 370 + 30, QStringLiteral("Quorvane"));
}

TEST_F(DateScreensEndToEnd, EntryDateScreenReachesTheNextDrawAndOpensDataEntry) {
    open(339 + 114, 365 + 17, QStringLiteral("Enter New or Change Old Data - Select Date"));
    expectSelected(662, QStringLiteral("entry-date-662"));
    // The next draw after a Wednesday falls on the Friday.
    const sys_days last = draws.back().date;
    ASSERT_EQ(weekday{last}, Wednesday);
    program->click(160 + 75, 310 + 20);  // "1 Draw Ahead"
    QImage shot = program->screenshot(QStringLiteral("entry-date-next"));
    expectFramed(shot, cellOf(last + days{2}), "entry-date-next");
    program->click(160 + 75, 310 + 20);  // no further
    shot = program->screenshot(QStringLiteral("entry-date-next-again"));
    expectFramed(shot, cellOf(last + days{2}), "entry-date-next-again");
    program->click(10 + 75, 350 + 20);  // "8 Draws Back": position 193, draw 655
    expectSelected(655, QStringLiteral("entry-date-655"));
    program->click(10 + 150, 390 + 20);  // the wide "Last Entered Draw"
    expectSelected(662, QStringLiteral("entry-date-last"));
    open(318 + 155, 310 + 30, QStringLiteral("Enter New Data"));  // "Enter/Change Data"
    open(353 + 139, 356 + 40, QStringLiteral("Enter New or Change Old Data - Select Date"));  // without saving
    expectSelected(662, QStringLiteral("entry-date-after-entry"));
    open(318 + 155, 370 + 30, QStringLiteral("Quorvane"));
}

}  // namespace
}  // namespace quorvane::e2e
