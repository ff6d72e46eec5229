// SPDX-License-Identifier: GPL-2.0-or-later
// Patterns, the Skipping Habit Table and the Random Numbers Generator in the real program
// under Xvfb. What each screenshot must show is worked out here straight from the archive
// file, without the program's own code.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <vector>

#include "e2e/Desktop.h"
#include "support/DigitReader.h"

namespace quorvane::e2e {
namespace {

const QString Shipped = QStringLiteral(QUORVANE_SOURCE_DIR "/src/resources/draws.csv");

constexpr QRgb Grey = 0xffc0c0c0;
constexpr QRgb Yellow = 0xffffff00;
constexpr QRgb Purple = 0xff7f007f;

using Draw = std::array<int, 5>;

std::vector<Draw> readDraws(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    std::vector<Draw> draws;
    const QStringList lines = QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
    for (qsizetype i = 1; i < lines.size(); ++i) {  // after the header
        const QStringList fields = lines[i].split(',');
        Draw d{};
        for (int k = 0; k < 5; ++k) d[static_cast<std::size_t>(k)] = fields[k + 2].toInt();
        draws.push_back(d);
    }
    return draws;
}

bool holds(const Draw& d, int n) { return std::find(d.begin(), d.end(), n) != d.end(); }

// Every pixel of the band of rows, in every column of a draw and the two between
// columns: a mark where the draw holds the row's number, grey elsewhere.
void expectPatterns(const QImage& shot, const std::vector<Draw>& draws, int tested) {
    const std::size_t first = draws.size() - 200;
    int wrong = 0;
    for (int k = 1; k <= 200; ++k) {
        const Draw& d = draws[first + static_cast<std::size_t>(k) - 1];
        const int x = 3 * k + 17;
        for (int y = 34; y <= 339; ++y) {
            const int n = (y - 34) / 9 + 1;
            const bool mark = holds(d, n) && y >= 9 * n + 28;  // the six rows 9n + 28 .. 9n + 33
            const QRgb expected = mark ? (n == tested ? Yellow : Purple) : Grey;
            if (shot.pixel(x, y) != expected && wrong++ < 10) ADD_FAILURE() << "draw " << k << " row " << y;
            if (shot.pixel(x + 1, y) != Grey || shot.pixel(x + 2, y) != Grey) {
                if (wrong++ < 10) ADD_FAILURE() << "between columns at draw " << k << " row " << y;
            }
        }
    }
    EXPECT_EQ(wrong, 0);
}

class Screens : public ::testing::Test {
protected:
    QTemporaryDir home;
};

TEST_F(Screens, PatternsShowEveryDrawAndAClickMovesTheHighlight) {
    const std::vector<Draw> draws = readDraws(Shipped);
    Program program(home.path());
    ASSERT_TRUE(program.waitForWindow(QStringLiteral("Quorvane")));
    program.click(399 + 114, 260 + 17);  // "Patterns"
    ASSERT_EQ(program.windowName(), "Patterns");
    QImage shot = program.screenshot(QStringLiteral("patterns-1"));
    expectPatterns(shot, draws, 1);
    EXPECT_EQ(shot.pixel(1, 200), qRgb(127, 0, 255));  // the frame

    program.click(300, 9 * 20 + 30);  // the band of number 20
    shot = program.screenshot(QStringLiteral("patterns-20"));
    expectPatterns(shot, draws, 20);

    program.click(300, 345);  // the tick row: nothing changes
    EXPECT_EQ(program.screenshot(QStringLiteral("patterns-20-again")), shot);
}

// The 100 counters for the number over the span (1..5: the newest 200, 100, 50, 25, 10
// draws; 6: every draw after the first), from the gaps between its drawings.
std::array<int, 100> skipCounters(const std::vector<Draw>& draws, int n, int span) {
    const int newest = static_cast<int>(draws.size()) - 1;
    const int lengths[] = {0, 200, 100, 50, 25, 10};
    const int firstCounted = span == 6 ? 1 : newest - lengths[span] + 1;
    std::array<int, 100> counters{};
    int previous = -1;  // as if drawn just before the first draw
    for (int i = 0; i <= newest; ++i) {
        if (!holds(draws[static_cast<std::size_t>(i)], n)) continue;
        if (i >= firstCounted) ++counters[static_cast<std::size_t>(std::min(i - previous - 1, 99))];
        previous = i;
    }
    if (previous < newest) ++counters[static_cast<std::size_t>(std::min(newest - previous, 99))];
    return counters;
}

// A cell shows a value exactly when its counter is not 0.
void expectCells(const QImage& shot, const std::array<int, 100>& counters, const char* what) {
    for (int r = 0; r < 10; ++r) {
        for (int c = 0; c < 10; ++c) {
            bool ink = false;
            for (int y = 30 * r + 70; y < 30 * r + 85; ++y) {
                for (int x = 40 * c + 147; x < 40 * c + 172; ++x) ink = ink || shot.pixel(x, y) == Purple;
            }
            EXPECT_EQ(ink, counters[static_cast<std::size_t>(10 * r + c)] > 0)
                << what << ": cell " << 10 * r + c << " counter " << counters[static_cast<std::size_t>(10 * r + c)];
        }
    }
}

TEST_F(Screens, SkipTableCellsAreTheNonZeroCounters) {
    const std::vector<Draw> draws = readDraws(Shipped);
    Program program(home.path());
    ASSERT_TRUE(program.waitForWindow(QStringLiteral("Quorvane")));
    program.click(379 + 114, 295 + 17);  // "Skipping Habit Table"
    ASSERT_EQ(program.windowName(), "Skipping Habit Table");
    QImage shot = program.screenshot(QStringLiteral("skip-1-200"));
    expectCells(shot, skipCounters(draws, 1, 1), "number 1, 200 draws");

    program.click(215 + 104, 395 + 20);  // "Number UP"
    shot = program.screenshot(QStringLiteral("skip-2-200"));
    expectCells(shot, skipCounters(draws, 2, 1), "number 2, 200 draws");

    // "Draws to Test", its last item: "Since February 5, 1993".
    const int menuBarY = -10;
    program.click(150, menuBarY);
    run(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("Up"), QStringLiteral("Return")});
    QThread::msleep(150);
    settle();
    shot = program.screenshot(QStringLiteral("skip-2-all"));
    expectCells(shot, skipCounters(draws, 2, 6), "number 2, since the first draw");
    bool countShown = false;  // the draw count, in yellow left of the title
    for (int x = 200; x < 240; ++x) {
        for (int y = 7; y < 22; ++y) countShown = countShown || shot.pixel(x, y) == Yellow;
    }
    EXPECT_TRUE(countShown);

    program.click(7 + 104, 395 + 20);  // "Number DN"
    shot = program.screenshot(QStringLiteral("skip-1-all"));
    expectCells(shot, skipCounters(draws, 1, 6), "number 1, since the first draw");
}

TEST_F(Screens, PatternsAndSkipTableFollowTheUsersOwnArchive) {
    // The first 321 draws of the shipped archive, as if the user's file ended there.
    QFile source(Shipped);
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = source.readAll().split('\n');
    QDir().mkpath(home.path() + QStringLiteral("/quorvane"));
    const QString path = home.path() + QStringLiteral("/quorvane/draws.csv");
    {
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        for (int i = 0; i <= 321; ++i) out.write(lines[i] + '\n');
    }
    const std::vector<Draw> draws = readDraws(path);
    ASSERT_EQ(draws.size(), 321u);

    Program program(home.path());
    ASSERT_TRUE(program.waitForWindow(QStringLiteral("Quorvane")));
    program.click(399 + 114, 260 + 17);  // "Patterns"
    ASSERT_EQ(program.windowName(), "Patterns");
    expectPatterns(program.screenshot(QStringLiteral("own-patterns")), draws, 1);
    program.click(7 + 312, 395 + 20);  // "Exit"

    program.click(379 + 114, 295 + 17);  // "Skipping Habit Table"
    ASSERT_EQ(program.windowName(), "Skipping Habit Table");
    expectCells(program.screenshot(QStringLiteral("own-skip")), skipCounters(draws, 1, 1), "own archive, number 1");
}

std::array<std::optional<int>, 5> readNumbers(const QImage& shot) {
    return quorvane::testing::readRandomNumbers([&shot](int x, int y) {
        const QRgb p = shot.pixel(x, y);
        return quorvane::testing::Rgb{qRed(p), qGreen(p), qBlue(p)};
    });
}

// Five distinct numbers 1..34, ascending from the left.
void expectValidSet(const std::array<std::optional<int>, 5>& shown) {
    for (std::size_t i = 0; i < 5; ++i) {
        ASSERT_TRUE(shown[i].has_value()) << "box " << i << " shows no number";
        EXPECT_GE(*shown[i], 1);
        EXPECT_LE(*shown[i], 34);
        if (i > 0) {
            EXPECT_LT(*shown[i - 1], *shown[i]) << "box " << i;
        }
    }
}

TEST_F(Screens, RandomNumbersReadBackAsFiveAscendingNumbersAndGenerateMakesNewOnes) {
    Program program(home.path());
    ASSERT_TRUE(program.waitForWindow(QStringLiteral("Quorvane")));
    program.click(319 + 114, 400 + 17);  // "Random Generator"
    ASSERT_EQ(program.windowName(), "Random Numbers Generator");
    const auto first = readNumbers(program.screenshot(QStringLiteral("random-1")));
    expectValidSet(first);

    // A new set is drawn from the clock; the same five again is a one-in-278,256 chance,
    // so a second press settles it.
    auto next = first;
    for (int attempt = 0; attempt < 2 && next == first; ++attempt) {
        program.click(7 + 205, 386 + 25);  // "Generate New Random Numbers"
        next = readNumbers(program.screenshot(QStringLiteral("random-2")));
    }
    expectValidSet(next);
    EXPECT_NE(next, first);
}

}  // namespace
}  // namespace quorvane::e2e
