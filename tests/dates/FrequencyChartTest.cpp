// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include <algorithm>

#include "data/ArchiveFormat.h"
#include "data/ProgramState.h"
#include "dates/CalendarPanel.h"
#include "dates/FrequencyChart.h"
#include "platform/canvas/Primitives.h"
#include "platform/canvas/RecordingCanvas.h"
#include "support/Fixtures.h"
#include "support/PaintQueries.h"

namespace quorvane {
namespace {

using testing::draw;
using testing::drawsWithCounts;
using testing::sequentialDraws;

constexpr Colour Purple{127, 0, 127};
constexpr Colour Magenta{255, 0, 255};

DrawData shippedData() {
    ArchiveReadResult read = readArchive(testing::shippedArchiveText());
    EXPECT_FALSE(read.fault.has_value());
    return DrawData::fromArchive(std::move(read.draws));
}

// The chart as the date screen leaves it: the panel has composed the span text.
void paintChartAt(RecordingCanvas& dc, ProgramState& s, int selected) {
    s.ScreenId = 5;
    s.SelectedDraw = static_cast<std::int16_t>(selected);
    RecordingCanvas panel;
    CalendarPanel(panel, s);
    s.ScreenId = 11;
    paintFrequencyChart(dc, s);
}

using testing::textAt;

std::vector<const CanvasOp*> tickLabels(const RecordingCanvas& dc) {
    std::vector<const CanvasOp*> labels;
    for (const CanvasOp& op : dc.ops()) {
        if (op.kind == OpKind::TextOut && op.from.x == 3 && op.from.y != 355) labels.push_back(&op);
    }
    return labels;
}

struct Bar {
    int x, top;
};
std::vector<Bar> bars(const RecordingCanvas& dc) {
    std::vector<Bar> out;
    for (const CanvasOp& op : dc.lines()) {
        if (op.pen == Pen{PenStyle::Solid, 3, Purple} && op.from.y == 355 && op.from.x == op.to.x) {
            out.push_back({op.from.x, op.to.y});
        }
    }
    return out;
}

int guides(const RecordingCanvas& dc) {
    const auto lines = dc.lines();
    return static_cast<int>(std::count_if(lines.begin(), lines.end(), [](const CanvasOp& op) {
        return op.pen == Pen{PenStyle::Dotted, 1, Magenta} && op.from.x == 41 && op.from.y == op.to.y;
    }));
}

TEST(FrequencyChart, FirstDrawAloneGivesOneLabelledTickAndFiveFullBars) {
    ProgramState s;
    s.Draws = DrawData::fromArchive(sequentialDraws(663));  // draw 0 holds 1..5
    RecordingCanvas dc;
    paintChartAt(dc, s, 0);
    const ChartFigures f = countChartFrequencies(s.Draws, 0);
    EXPECT_EQ(f.lowest, 0);
    EXPECT_EQ(f.highest, 1);
    EXPECT_DOUBLE_EQ(f.scale, 331.0);
    EXPECT_EQ(f.step, 1);

    // One tick: 331 + 331 is past 350, so the walk stops after it.
    const auto labels = tickLabels(dc);
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_EQ(labels[0]->from, (Point{3, 16}));
    EXPECT_EQ(labels[0]->text, "   1");
    EXPECT_EQ(labels[0]->textColour, Purple);
    const auto lines = dc.lines();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const CanvasOp& op) {
        return op.from == Point{35, 24} && op.to == Point{39, 24} && op.pen == Pen{PenStyle::Solid, 1, Purple};
    }));
    ASSERT_NE(textAt(dc, 3, 355), nullptr);
    EXPECT_EQ(textAt(dc, 3, 355)->text, "   0");

    const std::vector<Bar> b = bars(dc);
    ASSERT_EQ(b.size(), 34u);
    for (int i = 0; i < 34; ++i) {
        const int n = 34 - i;  // drawn from 34 down
        EXPECT_EQ(b[static_cast<std::size_t>(i)].x, 17 * n + 39);
        EXPECT_EQ(b[static_cast<std::size_t>(i)].top, n <= 5 ? 24 : 356) << n;
    }
    EXPECT_EQ(guides(dc), 5);

    const CanvasOp* to = textAt(dc, 51, 415);
    ASSERT_NE(to, nullptr);
    EXPECT_EQ(to->text, "Friday February  5, 1993      (1 Draw)");
    EXPECT_EQ(to->textColour, (Colour{0, 0, 255}));
    EXPECT_EQ(textAt(dc, 51, 395)->text, "Friday February 5, 1993");
    EXPECT_EQ(textAt(dc, 50, 5)->text, "Number of Times Numbers Drawn");
    EXPECT_EQ(textAt(dc, 50, 5)->textColour, (Colour{0, 0, 127}));
    EXPECT_EQ(textAt(dc, 5, 395)->text, "From:");
    EXPECT_EQ(textAt(dc, 22, 415)->text, "To:");
    // The number labels: two characters one above the other.
    EXPECT_EQ(textAt(dc, 52, 363)->text, " ");
    EXPECT_EQ(textAt(dc, 52, 376)->text, "1");
    EXPECT_EQ(textAt(dc, 613, 363)->text, "3");
    EXPECT_EQ(textAt(dc, 613, 376)->text, "4");
    EXPECT_EQ(dc.liveObjects(), 0);
}

TEST(FrequencyChart, WholeShippedArchive) {
    ProgramState s;
    s.Draws = shippedData();
    RecordingCanvas dc;
    paintChartAt(dc, s, 662);
    const ChartFigures f = countChartFrequencies(s.Draws, 662);
    EXPECT_EQ(f.lowest, 70);
    EXPECT_EQ(f.highest, 113);
    EXPECT_DOUBLE_EQ(f.scale, 331.0 / 43);  // about 7.698
    EXPECT_EQ(f.step, 3);                   // 16 / 7.698 = 2.08

    // Ticks for 71..113; 114 would lie at 338 and is skipped. Tick k stands at
    // trunc(k · 331 / 43) above the baseline.
    const std::vector<ChartTick> ticks = chartTicks(f);
    ASSERT_EQ(ticks.size(), 43u);
    for (int k = 1; k <= 43; ++k) {
        const ChartTick& t = ticks[static_cast<std::size_t>(k - 1)];
        EXPECT_EQ(t.count, 70 + k);
        EXPECT_EQ(t.t, static_cast<int>(k * 331.0 / 43)) << k;
        EXPECT_EQ(t.labelled, (70 + k) % 3 == 0) << k;
    }
    std::vector<std::string> labels;
    for (const CanvasOp* op : tickLabels(dc)) labels.push_back(op->text);
    std::vector<std::string> expected;
    for (int v = 72; v <= 111; v += 3) expected.push_back(formatNumber(v, 4));
    EXPECT_EQ(labels, expected);
    EXPECT_EQ(textAt(dc, 3, 347 - 331), nullptr);  // 113 is not labelled
    EXPECT_EQ(textAt(dc, 3, 347 - 7), nullptr);    // nor 71
    ASSERT_NE(textAt(dc, 3, 347 - 15), nullptr);
    EXPECT_EQ(textAt(dc, 3, 347 - 15)->text, "  72");
    EXPECT_EQ(textAt(dc, 3, 355)->text, "  70");
    EXPECT_EQ(textAt(dc, 51, 415)->text, "Wednesday February 19, 1997   (663 Draws)");

    // The most frequent number reaches 331 pixels, the least frequent are stubs.
    const std::vector<Bar> b = bars(dc);
    ASSERT_EQ(b.size(), 34u);
    EXPECT_EQ(std::min_element(b.begin(), b.end(), [](Bar l, Bar r) { return l.top < r.top; })->top, 24);
    int stubs = 0;
    for (int n = 1; n <= 34; ++n) stubs += f.count[n] == 70;
    EXPECT_EQ(std::count_if(b.begin(), b.end(), [](Bar x) { return x.top == 356; }), stubs);
    EXPECT_EQ(guides(dc), 34 - stubs);
}

TEST(FrequencyChart, TickPositionsAccumulateTheScaleRatherThanMultiplyIt) {
    // Eleven draws of 1..5 up to the selected draw 10: counts 11 and 0, a spread of 11,
    // scale 331/11 (30.0909...), step 1, so every tick is labelled. In doubles eleven
    // additions of 331/11 come to 330.99999999999994, while 11 · (331/11) rounds to 331
    // exactly: the tick of 11 lands one row lower than a multiplying walk would put it,
    // and one row below the top of the tallest bars. Ticks 1..10 lie well off an integer
    // (k · 0.0909 above k · 30) and come out the same either way.
    const double scale = 331.0 / 11;
    ASSERT_EQ(static_cast<int>(11 * scale), 331);  // what multiplying would give
    std::vector<DrawRecord> archive = sequentialDraws(663);
    for (int i = 0; i <= 10; ++i) archive[static_cast<std::size_t>(i)] = draw(1, 2, 3, 4, 5);
    archive[11] = draw(6, 7, 8, 9, 10);  // past the selection: not counted
    ProgramState s;
    s.Draws = DrawData::fromArchive(archive);
    const ChartFigures f = countChartFrequencies(s.Draws, 10);
    ASSERT_EQ(f.lowest, 0);
    ASSERT_EQ(f.highest, 11);
    ASSERT_EQ(f.step, 1);

    RecordingCanvas dc;
    paintChartAt(dc, s, 10);
    // 300 + 30.09 < 350 lets tick 11 be drawn; 330 + 30.09 ends the walk.
    const int expected[] = {30, 60, 90, 120, 150, 180, 210, 240, 270, 300, 330};
    const auto labels = tickLabels(dc);
    ASSERT_EQ(labels.size(), 11u);
    const auto ticks = testing::linesWith(dc, Pen{PenStyle::Solid, 1, Purple});
    ASSERT_EQ(ticks.size(), 11u);
    for (int k = 1; k <= 11; ++k) {
        const int t = expected[k - 1];
        const std::size_t i = static_cast<std::size_t>(k - 1);
        EXPECT_EQ(labels[i]->from, (Point{3, 347 - t})) << k;
        EXPECT_EQ(labels[i]->text, formatNumber(k, 4)) << k;
        EXPECT_EQ(ticks[i].from, (Point{35, 355 - t})) << k;
        EXPECT_EQ(ticks[i].to, (Point{39, 355 - t})) << k;
    }
    // The tick of 11 at row 25, the label at 17; the bars of 1..5 reach 355 − 331 = 24.
    EXPECT_EQ(textAt(dc, 3, 17)->text, "  11");
    EXPECT_EQ(textAt(dc, 3, 16), nullptr);
    EXPECT_EQ(chartBarTop(f, 1), 24);
}

TEST(FrequencyChart, CountsStopAtTheSelectedDraw) {
    // Draws 0..2 hold {1..5}, {1, 6, 7, 8, 9}, {1, 2, 10, 11, 12}: number 1 three times,
    // 2 twice, 3..12 once, the rest never. Draw 3 must not be counted.
    std::vector<DrawRecord> archive = sequentialDraws(663);
    archive[1] = draw(1, 6, 7, 8, 9);
    archive[2] = draw(1, 2, 10, 11, 12);
    archive[3] = draw(1, 2, 3, 4, 5);
    ProgramState s;
    s.Draws = DrawData::fromArchive(archive);
    const ChartFigures f = countChartFrequencies(s.Draws, 2);
    EXPECT_EQ(f.count[1], 3);
    EXPECT_EQ(f.count[2], 2);
    EXPECT_EQ(f.count[12], 1);
    EXPECT_EQ(f.count[13], 0);
    EXPECT_EQ(f.lowest, 0);
    EXPECT_EQ(f.highest, 3);
    // scale 331 / 3 = 110.33: number 1 at 331, number 2 at trunc(220.67) = 220.
    EXPECT_EQ(chartBarTop(f, 1), 24);
    EXPECT_EQ(chartBarTop(f, 2), 135);
    EXPECT_EQ(chartBarTop(f, 3), 245);
    EXPECT_EQ(chartBarTop(f, 13), 356);
    // A selection past the archive counts what there is and reads nothing beyond it.
    EXPECT_EQ(countChartFrequencies(s.Draws, 5000).count[1], countChartFrequencies(s.Draws, 662).count[1]);
}

TEST(FrequencyChart, AllCountsEqualDrawsStubsUnderAnAxisOfOneCount) {
    // 34 draws in which every number occurs 5 times: no spread to scale by. The chart is
    // drawn as for a spread of one: every bar a stub, no guides, one tick for lowest + 1.
    std::array<int, 35> counts{};
    for (int n = 1; n <= 34; ++n) counts[n] = 5;
    std::vector<DrawRecord> archive = drawsWithCounts(counts, 34);
    const std::vector<DrawRecord> rest = sequentialDraws(629);
    archive.insert(archive.end(), rest.begin(), rest.end());
    ProgramState s;
    s.Draws = DrawData::fromArchive(archive);
    const ChartFigures f = countChartFrequencies(s.Draws, 33);
    EXPECT_EQ(f.lowest, 5);
    EXPECT_EQ(f.highest, 5);
    EXPECT_DOUBLE_EQ(f.scale, 331.0);
    EXPECT_EQ(f.step, 1);

    RecordingCanvas dc;
    paintChartAt(dc, s, 33);
    const std::vector<Bar> b = bars(dc);
    ASSERT_EQ(b.size(), 34u);
    for (const Bar& bar : b) EXPECT_EQ(bar.top, 356) << bar.x;
    EXPECT_EQ(guides(dc), 0);
    const auto labels = tickLabels(dc);
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_EQ(labels[0]->from, (Point{3, 16}));
    EXPECT_EQ(labels[0]->text, "   6");
    EXPECT_EQ(textAt(dc, 3, 355)->text, "   5");
    EXPECT_EQ(dc.liveObjects(), 0);
}

TEST(FrequencyChart, SpreadAbove3310ScalesByATenthAndBarsOutgrowTheFrame) {
    // 3400 draws of 1..5: a spread of 3400, 331 / 3400 < 0.1.
    std::vector<DrawRecord> archive(3400, draw(1, 2, 3, 4, 5));
    ProgramState s;
    s.Draws = DrawData::fromArchive(archive);
    const ChartFigures f = countChartFrequencies(s.Draws, 3399);
    EXPECT_DOUBLE_EQ(f.scale, 0.1);
    EXPECT_EQ(f.step, 161);  // 16 / 0.1 + 1
    EXPECT_EQ(chartBarHeight(f, 1), 340);
    EXPECT_EQ(chartBarTop(f, 1), 15);
    // The walk takes 3500 passes; those below 335 pixels draw a tick, every 161st labelled.
    const std::vector<ChartTick> ticks = chartTicks(f);
    EXPECT_GT(ticks.size(), 3340u);
    EXPECT_LT(ticks.size(), 3351u);
    EXPECT_LT(ticks.back().t, 335);
    for (const ChartTick& t : ticks) EXPECT_EQ(t.labelled, t.count % 161 == 0);
}

TEST(FrequencyChart, ScreenTable) {
    const ScreenTable& t = frequencyChartScreen();
    EXPECT_EQ(t.title, "Frequency Chart");
    EXPECT_EQ(t.screenId, 11);
    EXPECT_EQ(t.menu, "menu_1");
    ASSERT_EQ(t.buttons.size(), 1u);
    EXPECT_EQ(t.buttons[0].id, 1017);
    EXPECT_EQ(t.buttons[0].caption, "Exit");
    EXPECT_EQ((std::array{t.buttons[0].x, t.buttons[0].y, t.buttons[0].width, t.buttons[0].height}),
              (std::array{403, 396, 230, 40}));
}

}  // namespace
}  // namespace quorvane
