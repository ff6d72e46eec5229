// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "analyses/ConjunctionAnalyzer.h"
#include "support/PaintQueries.h"
#include "data/ArchiveFormat.h"
#include "data/ProgramState.h"
#include "platform/canvas/Primitives.h"
#include "support/FakeView.h"
#include "support/Fixtures.h"

namespace quorvane {
namespace {

using testing::dataEndingWith;
using testing::draw;
using testing::hasLine;
using testing::textAt;

// Checks the chart of how often each other number was drawn together with one tested number. The
// tests put draws into a ProgramState, either from the shipped archive or built by hand, and
// compare countConjunctions with known figures. The same state is painted into a RecordingCanvas,
// whose lines and texts are read back and compared with the pixels those figures imply. The span
// is a code, where 1, 3, 4 and 5 mean the newest 200, 50, 25 and 10 draws, so draws built by hand
// must fill the span under test.
constexpr Colour Navy{0, 0, 127};
constexpr Colour Purple{127, 0, 127};
constexpr Colour Magenta{255, 0, 255};
constexpr Colour Yellow{255, 255, 0};
constexpr Colour DarkRed{127, 0, 0};

DrawRecord sorted(std::array<int, 5> n) {
    std::sort(n.begin(), n.end());
    return draw(n[0], n[1], n[2], n[3], n[4]);
}

// The newest draws: number 1 in `withOne` of them, each time with `fixed` (unless 0) and
// the next partners of a cycle over `cycle`; then draws without 1 up to `total`.
DrawData numberOneWith(int withOne, int fixed, const std::vector<int>& cycle, int total) {
    std::vector<DrawRecord> newest;
    // The position in the cycle carries over from draw to draw, which spreads the partners as
    // evenly as the slots allow. With 20 draws, 2 fixed and 3..33 as the cycle, 60 slots fall on
    // 31 numbers: 3..31 come twice, 32 and 33 once.
    std::size_t next = 0;
    for (int i = 0; i < withOne; ++i) {
        std::array<int, 5> n{1, fixed, 0, 0, 0};
        // A fixed partner takes slot 1 and leaves three slots for the cycle; without one the cycle
        // fills four. The cycle needs at least that many different numbers and must hold neither 1
        // nor the fixed one, or a draw would contain the same number twice.
        for (int slot = fixed == 0 ? 1 : 2; slot < 5; ++slot) n[slot] = cycle[next++ % cycle.size()];
        newest.push_back(sorted(n));
    }
    while (static_cast<int>(newest.size()) < total) newest.push_back(draw(2, 3, 4, 5, 6));
    return dataEndingWith(newest);
}

std::vector<int> numbers(int from, int to) {
    std::vector<int> out;
    for (int n = from; n <= to; ++n) out.push_back(n);
    return out;
}

// Gives the end y of each number's bar, indexed by the number itself. A number without a bar stays
// at -1, which keeps it apart from a stub, whose line ends at 356.
std::vector<int> barTops(const RecordingCanvas& dc) {
    std::vector<int> tops(35, -1);
    for (const CanvasOp& op : testing::linesWith(dc, Pen{PenStyle::Solid, 3, Navy})) {
        // Inverts the column formula x = 17n + 39: x 56 gives number 1 and x 617 gives 34. The end
        // point of the line is taken as the top of the bar.
        tops[static_cast<std::size_t>((op.from.x - 39) / 17)] = op.to.y;
    }
    return tops;
}

TEST(ConjunctionAnalyzer, ShippedArchiveNumberOneOver200And10Draws) {
    ProgramState s;
    s.Draws = DrawData::fromArchive(readArchive(testing::shippedArchiveText()).draws);
    const ConjunctionFigures all = countConjunctions(s.Draws, 1, 1);
    EXPECT_EQ(all.timesDrawn, 39);
    EXPECT_EQ(all.lowest, 2);
    EXPECT_EQ(all.highest, 9);
    EXPECT_EQ(all.scale, 45);  // 317 / 7 = 45.3
    EXPECT_EQ(all.step, 1);
    for (int n = 2; n <= 34; ++n) {
        const bool least = n == 4 || n == 16 || n == 18 || n == 31;
        const bool most = n == 26 || n == 29;
        EXPECT_EQ(all.partnerCount[n] == 2, least) << n;
        EXPECT_EQ(all.partnerCount[n] == 9, most) << n;
    }
    // Span 5 is the newest ten draws. Number 1 is in four of them, which leaves 16 partner places
    // for 33 numbers, so the lowest count has to be 0. The spread of 2 gives a scale of 317 / 2 =
    // 158.
    const ConjunctionFigures ten = countConjunctions(s.Draws, 1, 5);
    EXPECT_EQ(ten.timesDrawn, 4);
    EXPECT_EQ(ten.lowest, 0);
    EXPECT_EQ(ten.highest, 2);
    EXPECT_EQ(ten.scale, 158);
    EXPECT_EQ(ten.step, 1);

    RecordingCanvas dc;
    s.TestedNumber = 1;
    s.DrawsToTest = 1;
    paintConjunctionAnalyzer(dc, s);
    const std::vector<int> tops = barTops(dc);
    EXPECT_EQ(tops[1], -1);         // the tested number has no bar
    EXPECT_EQ(tops[4], 356);        // a least frequent partner: stub
    EXPECT_EQ(tops[26], 355 - 315);  // (9 − 2) · 45
    EXPECT_TRUE(hasLine(dc, {44, 40}, {17 * 29 + 39, 40}, PenStyle::Dotted, 1, Magenta));
    EXPECT_EQ(textAt(dc, 558, 5)->text, " 39");
    EXPECT_EQ(textAt(dc, 590, 5)->text, "Times");
    // The baseline label stands at y 348, one pixel below where the 347 − k · scale of the labels
    // above it would put k = 0.
    EXPECT_EQ(textAt(dc, 8, 348)->text, "  2");
}

TEST(ConjunctionAnalyzer, ATestedNumberNotDrawnInTheSpanGivesStubsAndOneLabel) {
    ProgramState s;
    s.Draws = dataEndingWith(std::vector<DrawRecord>(10, draw(2, 3, 4, 5, 6)));
    s.TestedNumber = 1;
    s.DrawsToTest = 5;
    const ConjunctionFigures f = countConjunctions(s.Draws, 1, 5);
    EXPECT_EQ(f.timesDrawn, 0);
    EXPECT_EQ(f.lowest, 0);
    // No partner was counted, yet the highest is reported as 1. That keeps the spread at 1 and the
    // scale at 317 / 1, where a spread of 0 would leave nothing to divide by.
    EXPECT_EQ(f.highest, 1);
    EXPECT_EQ(f.scale, 317);
    EXPECT_EQ(f.step, 1);
    RecordingCanvas dc;
    paintConjunctionAnalyzer(dc, s);
    EXPECT_EQ(textAt(dc, 558, 5)->text, "  0");
    EXPECT_EQ(textAt(dc, 590, 5)->text, "Times");
    // With scale 317 the tick for 1 lies at 355 − 317 = 38. A second one would fall at −279, off
    // the chart, so exactly one is expected.
    const auto labels = testing::linesWith(dc, Pen{PenStyle::Solid, 1, Purple});
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_EQ(labels[0].from, (Point{36, 38}));
    EXPECT_EQ(labels[0].to, (Point{40, 38}));
    EXPECT_EQ(textAt(dc, 8, 30)->text, "  1");
    EXPECT_EQ(textAt(dc, 8, 348)->text, "  0");
    const std::vector<int> tops = barTops(dc);
    for (int n = 2; n <= 34; ++n) EXPECT_EQ(tops[n], 356) << n;
    EXPECT_TRUE(testing::linesWith(dc, Pen{PenStyle::Dotted, 1, Magenta}).empty());
}

TEST(ConjunctionAnalyzer, ATestedNumberDrawnOnceRaisesItsFourPartnersToTheTop) {
    ProgramState s;
    std::vector<DrawRecord> newest(10, draw(2, 3, 4, 5, 6));
    newest[4] = draw(3, 7, 12, 20, 30);
    s.Draws = dataEndingWith(newest);
    s.TestedNumber = 7;
    s.DrawsToTest = 5;
    RecordingCanvas dc;
    paintConjunctionAnalyzer(dc, s);
    EXPECT_EQ(textAt(dc, 480, 5)->text, " 7");
    EXPECT_EQ(textAt(dc, 558, 5)->text, "  1");
    EXPECT_EQ(textAt(dc, 590, 5)->text, "Time");
    const std::vector<int> tops = barTops(dc);
    for (int n = 1; n <= 34; ++n) {
        if (n == 7) continue;
        const bool partner = n == 3 || n == 12 || n == 20 || n == 30;
        EXPECT_EQ(tops[n], partner ? 38 : 356) << n;  // 317 pixels or a stub
        EXPECT_EQ(hasLine(dc, {44, 38}, {17 * n + 39, 38}, PenStyle::Dotted, 1, Magenta), partner) << n;
    }
}

TEST(ConjunctionAnalyzer, LabelsFollowTheScaleAndMayRunAboveTheTallestBar) {
    const struct {
        const char* name;
        DrawData data;
        int span, scale, step;
        std::vector<int> labelled;
    } cases[] = {
        // Number 1 in 20 draws, always with 2 and never with 34: spread 20, 317/20 = 15.85,
        // 16/15 + 1 = 2; even values while 15k < 340, that is up to 22, above the top at 20.
        {"spread 20", numberOneWith(20, 2, numbers(3, 33), 200), 1, 15, 2, {2, 4, 6, 8, 10, 12, 14, 16, 18, 20, 22}},
        // Number 2 in all 11 draws, 3..34 once each and one of them twice: lowest 1,
        // highest 11, 317/10 = 31; values 2..11 (11 · 31 = 341 is past the limit).
        {"spread 10", numberOneWith(11, 2, numbers(3, 34), 50), 3, 31, 1, {2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
    };
    for (const auto& c : cases) {
        ProgramState s;
        s.Draws = c.data;
        s.TestedNumber = 1;
        s.DrawsToTest = static_cast<std::int16_t>(c.span);
        const ConjunctionFigures f = countConjunctions(s.Draws, 1, c.span);
        EXPECT_EQ(f.scale, c.scale) << c.name;
        EXPECT_EQ(f.step, c.step) << c.name;
        RecordingCanvas dc;
        paintConjunctionAnalyzer(dc, s);
        std::vector<int> labelled;
        for (const CanvasOp& op : testing::linesWith(dc, Pen{PenStyle::Solid, 1, Purple})) {
            // The step k comes from the tick's y by integer division, and the expected y is
            // rebuilt from it. With scale 15, y 325 gives k = 2 and 325 again; y 320 also gives 2
            // but is rebuilt as 325, so a tick off the scale fails.
            const int k = (355 - op.from.y) / f.scale;
            EXPECT_EQ(op.from, (Point{36, 355 - k * f.scale})) << c.name;
            EXPECT_EQ(op.to, (Point{40, 355 - k * f.scale})) << c.name;
            const CanvasOp* text = textAt(dc, 8, 347 - k * f.scale);
            ASSERT_NE(text, nullptr) << c.name;
            EXPECT_EQ(text->text, formatNumber(f.lowest + k, 3)) << c.name;
            EXPECT_EQ(text->textColour, Purple) << c.name;
            labelled.push_back(f.lowest + k);
        }
        EXPECT_EQ(labelled, c.labelled) << c.name;
    }
}

TEST(ConjunctionAnalyzer, AllPartnersEqualIsDrawnAsStubsOnTheirCommonCount) {
    // Number 1 in 33 of the last 50 draws, each of the 33 others with it exactly 4 times:
    // no spread. The chart stands as for a spread of 1: scale 317, every partner a stub
    // on the baseline labelled 4, one label (5) at the top.
    std::vector<int> partners = numbers(2, 34);
    std::vector<DrawRecord> newest;
    for (int i = 0; i < 33; ++i) {
        // Draw i holds 1 and a window of four partners starting at index i, wrapping at the end: i
        // = 32 gives 34, 2, 3, 4. Each partner is in the window that starts at it and in the three
        // before that, four in all. The wrapped windows are out of order, hence the call to
        // sorted.
        newest.push_back(sorted({1, partners[i], partners[(i + 1) % 33], partners[(i + 2) % 33],
                                 partners[(i + 3) % 33]}));
    }
    while (newest.size() < 50) newest.push_back(draw(2, 3, 4, 5, 6));
    ProgramState s;
    s.Draws = dataEndingWith(newest);
    s.TestedNumber = 1;
    s.DrawsToTest = 3;
    const ConjunctionFigures f = countConjunctions(s.Draws, 1, 3);
    EXPECT_EQ(f.timesDrawn, 33);
    EXPECT_EQ(f.lowest, 4);
    // The highest stays at the real count of 4 here, unlike the case where the tested number is
    // absent and it becomes 1. The scale is 317 in both.
    EXPECT_EQ(f.highest, 4);
    EXPECT_EQ(f.scale, 317);
    EXPECT_EQ(f.step, 1);
    RecordingCanvas dc;
    paintConjunctionAnalyzer(dc, s);
    const std::vector<int> tops = barTops(dc);
    for (int n = 2; n <= 34; ++n) EXPECT_EQ(tops[n], 356) << n;
    EXPECT_TRUE(testing::linesWith(dc, Pen{PenStyle::Dotted, 1, Magenta}).empty());
    EXPECT_EQ(textAt(dc, 8, 348)->text, "  4");
    EXPECT_EQ(textAt(dc, 8, 30)->text, "  5");
}

TEST(ConjunctionAnalyzer, APressInsideTheChartTestsTheNumberOfItsColumn) {
    // Column n covers x from 17n + 28 to 17n + 44, so 45 and 61 both give 1 and 62 gives 2. Rows
    // 31 to 392 count as inside, and the values stand on either side of these edges. The last
    // press hits the number already tested: it stays the same but is still repainted.
    const struct {
        int x, y;
        int tested;  // 20 = unchanged
        bool repaint;
    } presses[] = {
        {44, 200, 20, false}, {45, 200, 1, true},  {61, 200, 1, true},   {62, 200, 2, true},
        {622, 200, 34, true}, {623, 200, 20, false}, {300, 30, 20, false}, {300, 31, 16, true},
        {300, 392, 16, true}, {300, 393, 20, false}, {17 * 20 + 39, 40, 20, true},
    };
    const ScreenTable& t = conjunctionAnalyzerScreen();
    ASSERT_TRUE(t.leftButton);
    for (const auto& p : presses) {
        ProgramState s;
        s.TestedNumber = 20;
        testing::FakeView view;
        t.leftButton(view, s, p.x, p.y);
        EXPECT_EQ(s.TestedNumber, p.tested) << p.x << "," << p.y;
        EXPECT_EQ(view.repaints, p.repaint ? 1 : 0) << p.x << "," << p.y;
    }
}

TEST(ConjunctionAnalyzer, HeaderAndNumberRowInTheirOrderAndColours) {
    ProgramState s;
    s.Draws = DrawData::fromArchive(readArchive(testing::shippedArchiveText()).draws);
    s.TestedNumber = 12;
    s.DrawsToTest = 4;
    RecordingCanvas dc;
    paintConjunctionAnalyzer(dc, s);
    for (int n = 1; n <= 34; ++n) {
        const CanvasOp* top = textAt(dc, 17 * n + 35, 363);
        const CanvasOp* bottom = textAt(dc, 17 * n + 35, 376);
        ASSERT_NE(top, nullptr);
        ASSERT_NE(bottom, nullptr);
        EXPECT_EQ(top->text + bottom->text, formatNumber(n, 2));
        EXPECT_EQ(bottom->textColour, n == 12 ? Yellow : DarkRed) << n;
    }
    // After the 68 number characters: title, the yellow figures, then the purple words.
    const std::vector<std::string> texts = testing::textSequence(dc);
    // The slice below takes texts 68 to 73, so fewer than 74 would send its iterators past the end
    // of the list.
    ASSERT_GE(texts.size(), 74u);
    const std::vector<std::string> header(texts.begin() + 68, texts.begin() + 74);
    const ConjunctionFigures f = countConjunctions(s.Draws, 12, 4);
    EXPECT_EQ(header, (std::vector<std::string>{"Past 25 Draws", "12", formatNumber(f.timesDrawn, 3), "Number:",
                                                "Drawn:", std::string(f.timesDrawn == 1 ? "Time" : "Times")}));
    EXPECT_EQ(textAt(dc, 480, 5)->textColour, Yellow);
    EXPECT_EQ(textAt(dc, 420, 5)->textColour, Purple);
    EXPECT_EQ(textAt(dc, 230, 5)->textColour, DarkRed);
    EXPECT_TRUE(hasLine(dc, {38, 357}, {630, 357}, PenStyle::Solid, 3, {0, 127, 0}));
    EXPECT_TRUE(hasLine(dc, {40, 5}, {40, 356}, PenStyle::Solid, 3, {0, 127, 0}));
    EXPECT_EQ(dc.liveObjects(), 0);
    // Bars from 34 down, the tested number skipped.
    std::vector<int> xs;
    for (const CanvasOp& op : testing::linesWith(dc, Pen{PenStyle::Solid, 3, Navy})) xs.push_back(op.from.x);
    ASSERT_EQ(xs.size(), 33u);
    EXPECT_EQ(xs.front(), 17 * 34 + 39);
    EXPECT_EQ(xs.back(), 17 * 1 + 39);
    EXPECT_EQ(std::count(xs.begin(), xs.end(), 17 * 12 + 39), 0);
}

TEST(ConjunctionAnalyzer, ScreenTableHasTheSpanButtonsAndMenu3) {
    const ScreenTable& t = conjunctionAnalyzerScreen();
    EXPECT_EQ(t.title, "Conjunction Analyzer");
    EXPECT_EQ(t.screenId, 3);
    EXPECT_EQ(t.menu, "menu3");
    ASSERT_EQ(t.buttons.size(), 6u);
    const int ids[] = {717, 718, 719, 720, 721, 1013};
    const int xs[] = {7, 111, 215, 319, 423, 527};
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(t.buttons[i].id, ids[i]);
        EXPECT_EQ(t.buttons[i].x, xs[i]);
        EXPECT_EQ(t.buttons[i].y, 395);
        // Five buttons of 104 pixels from x 7 reach 527, and the last, one pixel wider, ends at
        // 632, so the row has neither gaps nor overlaps.
        EXPECT_EQ(t.buttons[i].width, i == 5 ? 105 : 104);
        EXPECT_EQ(t.buttons[i].height, 40);
    }
    ProgramState s;
    s.DrawsToTest = 5;
    s.TestedNumber = 9;
    t.open(s);
    EXPECT_EQ(s.DrawsToTest, 1);
    EXPECT_EQ(s.TestedNumber, 9);  // the last tested number is kept
}

}  // namespace
}  // namespace quorvane
