// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include <vector>

#include "analyses/OverdueChart.h"
#include "support/PaintQueries.h"
#include "data/ArchiveFormat.h"
#include "data/ProgramState.h"
#include "platform/canvas/Primitives.h"
#include "support/Fixtures.h"

namespace quorvane {
namespace {

using testing::draw;
using testing::drawsWithCounts;
using testing::hasLine;
using testing::textAt;

constexpr Colour DarkRed{127, 0, 0};
constexpr Colour Magenta{255, 0, 255};
constexpr Colour Blue{0, 0, 255};

// The bar heights a paint drew, by number.
std::vector<int> paintedHeights(const RecordingCanvas& dc) {
    std::vector<int> heights(35, -1);
    for (const CanvasOp& op : testing::linesWith(dc, Pen{PenStyle::Solid, 3, DarkRed})) {
        heights[static_cast<std::size_t>((op.from.x - 39) / 17)] = op.to.y == 356 ? 0 : 355 - op.to.y;
    }
    return heights;
}

// An archive of only ten draws fills RecentDraws 191..200, the fifth block, and leaves the
// other blocks empty: each occurrence then weighs exactly 1.0.
ProgramState onlyTheLastBlock(const std::array<int, 35>& counts) {
    ProgramState s;
    s.Draws = DrawData::fromArchive(drawsWithCounts(counts, 10));
    return s;
}

TEST(OverdueChart, ShippedArchive) {
    ProgramState s;
    s.Draws = DrawData::fromArchive(readArchive(testing::shippedArchiveText()).draws);
    const OverdueFigures f = rateNumbers(s.Draws);
    EXPECT_DOUBLE_EQ(f.highest, 1436.0 / 300);
    EXPECT_EQ(f.lowest, 0);
    EXPECT_EQ(f.scale, 69);  // 331 / 4.7867 = 69.15
    RecordingCanvas dc;
    paintOverdueChart(dc, s);
    const std::vector<int> h = paintedHeights(dc);
    EXPECT_EQ(h[1], 0);
    EXPECT_EQ(h[15], 328);
    EXPECT_EQ(h[2], 132);
    EXPECT_EQ(h[12], 304);
    for (int n = 1; n <= 34; ++n) EXPECT_EQ(h[n], f.barHeight[n]) << n;
    // The hottest gets a stub and no guide; the others a guide one pixel above the top.
    EXPECT_TRUE(hasLine(dc, {56, 355}, {56, 356}, PenStyle::Solid, 3, DarkRed));
    EXPECT_TRUE(hasLine(dc, {45, 26}, {294, 26}, PenStyle::Dotted, 1, Magenta));
    EXPECT_EQ(testing::linesWith(dc, Pen{PenStyle::Dotted, 1, Magenta}).size(), 33u);
}

TEST(OverdueChart, HighestOf3GivesScale110AndTiedHottestAllGetStubs) {
    // Ten draws: 1..16 three times each (3.0 each), 17 and 18 once (1.0), 19..34 never.
    // Shifted by 3.0: 1..16 at 0, 17 and 18 at 2.0, 19..34 at 3.0; scale 331/3 = 110,
    // bars 4 · trunc(3 · 27.5) = 328 and 4 · trunc(2 · 27.5) = 220.
    std::array<int, 35> counts{};
    for (int n = 1; n <= 16; ++n) counts[n] = 3;
    counts[17] = counts[18] = 1;
    ProgramState s = onlyTheLastBlock(counts);
    const OverdueFigures f = rateNumbers(s.Draws);
    EXPECT_DOUBLE_EQ(f.highest, 3.0);
    EXPECT_EQ(f.scale, 110);
    RecordingCanvas dc;
    paintOverdueChart(dc, s);
    const std::vector<int> h = paintedHeights(dc);
    for (int n = 1; n <= 34; ++n) {
        const int want = n <= 16 ? 0 : n <= 18 ? 220 : 328;
        EXPECT_EQ(h[n], want) << n;
        const int x = 17 * n + 39;
        if (want > 0) {
            EXPECT_TRUE(hasLine(dc, {45, 355 - want - 1}, {x, 355 - want - 1}, PenStyle::Dotted, 1, Magenta)) << n;
        }
    }
    EXPECT_EQ(testing::linesWith(dc, Pen{PenStyle::Dotted, 1, Magenta}).size(), 18u);
}

TEST(OverdueChart, EachBlockWeighsItsOccurrencesByItsWeightOverItsDivisor) {
    // One draw of {1, 2, 3, 4, 5} at the end of each block, the rest {30..34}: number 1
    // appears once in every block. Weights in 1/300ths: one occurrence in block 1..5
    // counts 3, 12, 36, 100, 300 (0.01, 0.04, 0.12, 0.333..., 1.0).
    std::vector<DrawRecord> newest(200, draw(30, 31, 32, 33, 34));
    for (int last : {100, 150, 175, 190, 200}) newest[static_cast<std::size_t>(last - 1)] = draw(1, 2, 3, 4, 5);
    newest[99] = draw(6, 7, 8, 9, 10);      // block 1: number 6 instead
    newest[149] = draw(11, 12, 13, 14, 15);  // block 2: number 11
    newest[174] = draw(16, 17, 18, 19, 20);  // block 3: number 16
    newest[189] = draw(21, 22, 23, 24, 25);  // block 4: number 21
    ProgramState s;
    s.Draws = testing::dataEndingWith(newest);
    const OverdueFigures f = rateNumbers(s.Draws);
    EXPECT_EQ(f.weight[1], 300);
    EXPECT_EQ(f.weight[6], 3);
    EXPECT_EQ(f.weight[11], 12);
    EXPECT_EQ(f.weight[16], 36);
    EXPECT_EQ(f.weight[21], 100);
    EXPECT_EQ(f.weight[26], 0);
    // 30..34 are in 99 + 49 + 24 + 14 + 9 draws: 297 + 588 + 864 + 1400 + 2700 = 5849.
    EXPECT_EQ(f.weight[30], 5849);
    EXPECT_DOUBLE_EQ(f.highest, 5849.0 / 300);  // number 26, never drawn
    EXPECT_EQ(f.scale, 16);                      // 331 / 19.497 = 16.98
    EXPECT_DOUBLE_EQ(f.rating[1], (5849.0 - 300) / 300);
    EXPECT_EQ(f.barHeight[26], 4 * 77);  // 19.4967 · 4 = 77.99
    EXPECT_EQ(f.barHeight[1], 4 * 73);   // 18.4967 · 4 = 73.99
    EXPECT_EQ(f.barHeight[30], 0);
}

TEST(OverdueChart, EqualRatingsForEveryNumberDrawEveryBarAsAStub) {
    // Sixty-eight draws in the oldest block, each number in ten of them, the other blocks
    // empty: every rating is 15/195 − 10/100, below 0, and the same for all, so the shift
    // brings every one of them to 0 and the spread is 0. It is drawn as for a spread of
    // one: scale 331, every bar a stub, the axis as usual.
    ProgramState s;
    for (int k = 1; k <= 68; ++k) {
        std::array<int, 5> n{};
        for (int i = 0; i < 5; ++i) n[i] = (5 * (k - 1) + i) % 34 + 1;
        std::sort(n.begin(), n.end());
        s.Draws.RecentDraws[k] = draw(n[0], n[1], n[2], n[3], n[4]);
    }
    const OverdueFigures f = rateNumbers(s.Draws);
    for (int n = 1; n <= 34; ++n) ASSERT_EQ(f.weight[n], 30) << n;
    EXPECT_EQ(f.highest, 0);
    EXPECT_EQ(f.lowest, 0);
    EXPECT_EQ(f.scale, 331);
    for (int n = 1; n <= 34; ++n) {
        EXPECT_EQ(f.rating[n], 0.0) << n;
        EXPECT_EQ(f.barHeight[n], 0) << n;
    }

    RecordingCanvas dc;
    paintOverdueChart(dc, s);
    const auto bars = testing::linesWith(dc, Pen{PenStyle::Solid, 3, DarkRed});
    ASSERT_EQ(bars.size(), 34u);
    for (std::size_t i = 0; i < 34; ++i) {
        const int x = 17 * (34 - static_cast<int>(i)) + 39;  // drawn from 34 down
        EXPECT_EQ(bars[i].from, (Point{x, 355})) << i;
        EXPECT_EQ(bars[i].to, (Point{x, 356})) << i;
    }
    EXPECT_TRUE(testing::linesWith(dc, Pen{PenStyle::Dotted, 1, Magenta}).empty());
    for (int i = 0; i <= 10; ++i) {
        const CanvasOp* label = textAt(dc, 18, 347 - 33 * i);
        ASSERT_NE(label, nullptr) << i;
        EXPECT_EQ(label->text, formatNumber(i, 2));
        if (i >= 1) {
            EXPECT_TRUE(hasLine(dc, {36, 355 - 33 * i}, {39, 355 - 33 * i}, PenStyle::Solid, 1, Blue)) << i;
        }
    }
    EXPECT_EQ(testing::linesWith(dc, Pen{PenStyle::Solid, 1, Blue}).size(), 10u);
    EXPECT_EQ(dc.liveObjects(), 0);
}

TEST(OverdueChart, AxisLabelsTicksAndTheOrderOfThePaint) {
    ProgramState s;
    s.Draws = DrawData::fromArchive(readArchive(testing::shippedArchiveText()).draws);
    s.TestedNumber = 9;
    s.DrawsToTest = 5;
    RecordingCanvas dc;
    paintOverdueChart(dc, s);
    for (int i = 0; i <= 10; ++i) {
        const CanvasOp* label = textAt(dc, 18, 347 - 33 * i);
        ASSERT_NE(label, nullptr) << i;
        EXPECT_EQ(label->text, formatNumber(i, 2));
        EXPECT_EQ(label->textColour, DarkRed);
    }
    EXPECT_EQ(textAt(dc, 18, 17)->text, "10");
    const auto ticks = testing::linesWith(dc, Pen{PenStyle::Solid, 1, Blue});
    ASSERT_EQ(ticks.size(), 10u);
    EXPECT_EQ(ticks.front().from, (Point{36, 322}));
    EXPECT_EQ(ticks.back().to, (Point{39, 25}));
    // Each tick comes just before the label of its value; all number labels are yellow.
    std::vector<std::string> sequence;
    for (const CanvasOp& op : dc.ops()) {
        if (op.kind == OpKind::TextOut && op.from.x == 18) sequence.push_back("label " + op.text);
        if (op.kind == OpKind::LineTo && op.pen == Pen{PenStyle::Solid, 1, Blue}) {
            sequence.push_back("tick " + std::to_string((355 - op.from.y) / 33));
        }
        if (op.kind == OpKind::TextOut && op.from.y >= 363) {
            EXPECT_EQ(op.textColour, (Colour{255, 255, 0}));
        }
    }
    ASSERT_EQ(sequence.size(), 21u);
    EXPECT_EQ(sequence[0], "label  0");
    EXPECT_EQ(sequence[1], "tick 1");
    EXPECT_EQ(sequence[2], "label  1");
    EXPECT_EQ(sequence[20], "label 10");
    // The tested number and the span play no part.
    RecordingCanvas again;
    s.TestedNumber = 30;
    s.DrawsToTest = 1;
    paintOverdueChart(again, s);
    EXPECT_EQ(testing::textSequence(again), testing::textSequence(dc));
    EXPECT_EQ(paintedHeights(again), paintedHeights(dc));
    EXPECT_EQ(dc.liveObjects(), 0);
}

TEST(OverdueChart, ScreenTableHasOnlyExit) {
    const ScreenTable& t = overdueChartScreen();
    EXPECT_EQ(t.title, "'OVERDUE' Chart");
    EXPECT_EQ(t.screenId, 4);
    EXPECT_EQ(t.menu, "menu4");
    ASSERT_EQ(t.buttons.size(), 1u);
    const ButtonDef& b = t.buttons[0];
    EXPECT_EQ((std::array{b.id, b.x, b.y, b.width, b.height}), (std::array{1013, 7, 395, 625, 40}));
    EXPECT_EQ(b.caption, "Exit");
    EXPECT_FALSE(t.leftButton);
    ProgramState s;
    s.DrawsToTest = 3;
    t.open(s);
    EXPECT_EQ(s.DrawsToTest, 1);
}

}  // namespace
}  // namespace quorvane
