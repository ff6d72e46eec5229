// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include <algorithm>

#include "analyses/FrequencyAnalyzer.h"
#include "data/ProgramState.h"
#include "platform/canvas/Primitives.h"
#include "platform/canvas/RecordingCanvas.h"
#include "support/Fixtures.h"
#include "support/PaintQueries.h"

namespace quorvane {
namespace {

using testing::dataEndingWith;
using testing::drawsWithCounts;
using testing::hasLine;
using testing::textAt;

// Checks the bar chart of how often each number was drawn in a chosen span. The tests build draws
// with exact counts per number, compare countFrequencies with the expected lowest, highest, scale
// and label step, then paint the same state into a RecordingCanvas and look for the lines and
// texts those figures lead to. A bar rises (count − lowest) · scale pixels above y 355, so its
// expected coordinates follow from the figures. The span is DrawsToTest, from 1 for 200 draws to 5
// for ten.
constexpr Colour Purple{127, 0, 127};
constexpr Colour Magenta{255, 0, 255};

// Number 1 drawn 40 times, number 2 20 times, 3..14 30 times and 15..34 29 times in the
// last 200 draws: lowest 20, highest 40, a spread of 20.
ProgramState spread20() {
    // Index 0 is not used. The counts add up to 40 + 20 + 12 · 30 + 20 · 29 = 1000, exactly 200
    // draws of five numbers, so raising one count means lowering another.
    std::array<int, 35> counts{};
    counts[1] = 40;
    counts[2] = 20;
    for (int n = 3; n <= 14; ++n) counts[n] = 30;
    for (int n = 15; n <= 34; ++n) counts[n] = 29;
    ProgramState s;
    s.Draws = dataEndingWith(drawsWithCounts(counts, 200));
    s.DrawsToTest = 1;
    return s;
}

TEST(FrequencyAnalyzer, SpreadOf20GivesScale16AndLabelsEvenCounts) {
    ProgramState s = spread20();
    const FrequencyFigures f = countFrequencies(s.Draws, 1);
    EXPECT_EQ(f.count[1], 40);
    EXPECT_EQ(f.count[2], 20);
    EXPECT_EQ(f.lowest, 20);
    EXPECT_EQ(f.highest, 40);
    EXPECT_EQ(f.scale, 16);  // 331 / 20 = 16.55
    EXPECT_EQ(f.step, 2);    // 16 / 16 + 1

    RecordingCanvas dc;
    paintFrequencyAnalyzer(dc, s);
    // Ticks k = 1..20 (16·20 = 320 < 335, 16·21 = 336 is not); the even values are labelled.
    for (int k = 1; k <= 21; ++k) {
        const int y = 355 - 16 * k;
        const int value = 20 + k;
        const CanvasOp* label = textAt(dc, 8, 347 - 16 * k);
        // The loop goes one step past the last tick, so k = 21 must find neither label nor tick.
        // Even values have a label and a tick from x 35; odd ones have a shorter tick from x 37
        // and no label.
        if (k <= 20 && value % 2 == 0) {
            ASSERT_NE(label, nullptr) << value;
            EXPECT_EQ(label->text, formatNumber(value, 3));
            EXPECT_EQ(label->textColour, (Colour{0, 0, 127}));
            EXPECT_TRUE(hasLine(dc, {35, y}, {39, y}, PenStyle::Solid, 1, Purple)) << value;
        } else {
            EXPECT_EQ(label, nullptr) << value;
            EXPECT_EQ(hasLine(dc, {37, y}, {39, y}, PenStyle::Solid, 1, Purple), k <= 20) << value;
        }
    }
    // The lowest count is labelled at y 350, outside the 347 − 16k pattern of the labels above it.
    ASSERT_NE(textAt(dc, 8, 350), nullptr);
    EXPECT_EQ(textAt(dc, 8, 350)->text, " 20");
}

TEST(FrequencyAnalyzer, BarsStandAtTheirCountsAndTheLeastFrequentGetAStub) {
    ProgramState s = spread20();
    RecordingCanvas dc;
    paintFrequencyAnalyzer(dc, s);
    // Number 1: (40 − 20) · 16 = 320 pixels, top at 35; number 3: 160, top at 195;
    // number 15: 144, top at 211; number 2 is the least frequent: a stub to 356, no guide.
    EXPECT_TRUE(hasLine(dc, {56, 355}, {56, 35}, PenStyle::Solid, 3, Purple));
    EXPECT_TRUE(hasLine(dc, {41, 35}, {56, 35}, PenStyle::Dotted, 1, Magenta));
    EXPECT_TRUE(hasLine(dc, {90, 355}, {90, 195}, PenStyle::Solid, 3, Purple));
    EXPECT_TRUE(hasLine(dc, {41, 195}, {90, 195}, PenStyle::Dotted, 1, Magenta));
    EXPECT_TRUE(hasLine(dc, {294, 355}, {294, 211}, PenStyle::Solid, 3, Purple));
    EXPECT_TRUE(hasLine(dc, {73, 355}, {73, 356}, PenStyle::Solid, 3, Purple));

    // Bars from 34 down to 1, each followed by its guide line unless it is a stub.
    std::vector<int> barXs;
    int guides = 0;
    for (const CanvasOp& op : dc.lines()) {
        // The vertical axis is also three pixels wide but starts at y 5, and the baseline is
        // level. Asking for a start at y 355 and an unchanged x keeps both out of the bars.
        if (op.pen.width == 3 && op.from.y == 355 && op.from.x == op.to.x) barXs.push_back(op.from.x);
        if (op.pen.style == PenStyle::Dotted) ++guides;
    }
    ASSERT_EQ(barXs.size(), 34u);
    for (int i = 0; i < 34; ++i) EXPECT_EQ(barXs[i], 17 * (34 - i) + 39);
    // One guide for each bar except that of number 2, the sole number at the lowest count.
    EXPECT_EQ(guides, 33);
}

TEST(FrequencyAnalyzer, EveryNumberTiedForLowestGetsOnlyAStub) {
    // Ten draws: 1..5 three times, 6..15 twice, 16..30 once, 31..34 never:
    // lowest 0 (tied by four numbers), highest 3, so scale 110 and every tick labelled.
    std::array<int, 35> counts{};
    // The counts fill 15 + 20 + 15 = 50 places, which is ten draws of five numbers.
    for (int n = 1; n <= 5; ++n) counts[n] = 3;
    for (int n = 6; n <= 15; ++n) counts[n] = 2;
    for (int n = 16; n <= 30; ++n) counts[n] = 1;
    ProgramState s;
    s.Draws = dataEndingWith(drawsWithCounts(counts, 10));
    s.DrawsToTest = 5;
    const FrequencyFigures f = countFrequencies(s.Draws, 5);
    EXPECT_EQ(f.lowest, 0);
    EXPECT_EQ(f.highest, 3);
    EXPECT_EQ(f.scale, 110);
    EXPECT_EQ(f.step, 1);

    RecordingCanvas dc;
    paintFrequencyAnalyzer(dc, s);
    for (int k = 1; k <= 3; ++k) {
        ASSERT_NE(textAt(dc, 8, 347 - 110 * k), nullptr) << k;
        EXPECT_EQ(textAt(dc, 8, 347 - 110 * k)->text, formatNumber(k, 3));
    }
    EXPECT_EQ(textAt(dc, 8, 347 - 440), nullptr);
    for (int n = 31; n <= 34; ++n) {
        const int x = 17 * n + 39;
        EXPECT_TRUE(hasLine(dc, {x, 355}, {x, 356}, PenStyle::Solid, 3, Purple)) << n;
        // A guide could stand at any height, so the search goes by the x where it would end
        // instead of asking hasLine for one exact line.
        for (const CanvasOp& op : dc.lines()) {
            EXPECT_FALSE(op.pen.style == PenStyle::Dotted && op.to.x == x) << n;
        }
    }
    EXPECT_TRUE(hasLine(dc, {56, 355}, {56, 25}, PenStyle::Solid, 3, Purple));  // 3 · 110 = 330
}

TEST(FrequencyAnalyzer, TitleFollowsTheSpanAndTheLayoutIsFixed) {
    ProgramState s = spread20();
    const char* titles[] = {"Past 200 Draws", "Past 100 Draws", "Past 50 Draws", "Past 25 Draws", "Past 10 Draws"};
    for (int span = 1; span <= 5; ++span) {
        s.DrawsToTest = static_cast<std::int16_t>(span);
        RecordingCanvas dc;
        paintFrequencyAnalyzer(dc, s);
        const CanvasOp* title = textAt(dc, 500, 5);
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(title->text, titles[span - 1]);
        EXPECT_EQ(title->textColour, (Colour{127, 0, 0}));

        // The whole area is cleared first: a red 3-pixel box filled with the grey.
        const auto boxes = dc.rectangles();
        ASSERT_FALSE(boxes.empty());
        const CanvasOp& box = boxes.front();
        EXPECT_EQ((std::array{box.left, box.top, box.right, box.bottom}), (std::array{1, 1, 637, 439}));
        EXPECT_EQ(box.pen, (Pen{PenStyle::Solid, 3, {255, 0, 0}}));
        EXPECT_EQ(box.brush.colour, LightGrey);
        // Every pen and brush made by the paint is released again.
        EXPECT_EQ(dc.liveObjects(), 0);
        // With no object left alive, equal totals also rule out surplus Delete calls.
        EXPECT_EQ(dc.ops(OpKind::CreatePen).size() + dc.ops(OpKind::CreateBrush).size(),
                  dc.ops(OpKind::Delete).size());
    }
    // The column labels: two characters one above the other, blank first for 1..9.
    RecordingCanvas dc;
    // The loop above left the span at 5. Column labels stand at x = 17n + 35, so 120 belongs to
    // number 5 and 613 to number 34.
    paintFrequencyAnalyzer(dc, s);
    EXPECT_EQ(textAt(dc, 120, 363)->text, " ");
    EXPECT_EQ(textAt(dc, 120, 376)->text, "5");
    EXPECT_EQ(textAt(dc, 613, 363)->text, "3");
    EXPECT_EQ(textAt(dc, 613, 376)->text, "4");
    EXPECT_EQ(textAt(dc, 613, 376)->textColour, (Colour{255, 255, 0}));
    EXPECT_TRUE(hasLine(dc, {38, 357}, {630, 357}, PenStyle::Solid, 3, {0, 127, 0}));
    EXPECT_TRUE(hasLine(dc, {40, 5}, {40, 356}, PenStyle::Solid, 3, {0, 127, 0}));
}

TEST(FrequencyAnalyzer, SpanSixCountsNothingAndWritesNoTitle) {
    ProgramState s = spread20();
    s.DrawsToTest = 6;
    const FrequencyFigures f = countFrequencies(s.Draws, 6);
    // Six is not one of the five spans, so no draw is counted. All counts are then equal and the
    // spread is 0, and the paint must still get through, without a title.
    for (int n = 1; n <= 34; ++n) EXPECT_EQ(f.count[n], 0);
    RecordingCanvas dc;
    paintFrequencyAnalyzer(dc, s);
    EXPECT_EQ(textAt(dc, 500, 5), nullptr);
}

TEST(FrequencyAnalyzer, ScreenTableOpensOnTheSpanOf200) {
    const ScreenTable& t = frequencyAnalyzerScreen();
    EXPECT_EQ(t.title, "Frequency Analyzer");
    EXPECT_EQ(t.screenId, 1);
    EXPECT_EQ(t.menu, "menu1");
    // Asserted before button 5 is read, since a shorter list would be indexed past its end.
    ASSERT_EQ(t.buttons.size(), 6u);
    EXPECT_EQ(t.buttons[5].caption, "Exit");
    EXPECT_EQ((std::array{t.buttons[5].x, t.buttons[5].y, t.buttons[5].width, t.buttons[5].height}),
              (std::array{527, 395, 105, 40}));
    ProgramState s;
    s.DrawsToTest = 5;
    t.open(s);
    EXPECT_EQ(s.DrawsToTest, 1);
}

}  // namespace
}  // namespace quorvane
