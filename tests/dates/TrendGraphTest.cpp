// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include <algorithm>

#include "data/DrawCalendar.h"
#include "data/ProgramState.h"
#include "dates/CalendarPanel.h"
#include "dates/TrendGraph.h"
#include "platform/canvas/RecordingCanvas.h"
#include "support/Fixtures.h"
#include "support/PaintQueries.h"

namespace quorvane {
namespace {

using testing::draw;
using testing::sequentialDraws;

// Paints the trend graph on a recording canvas and reads its lines, texts and pens back. The graph
// is a walk from (7, 220), one pixel right per draw, 5.8 up when the draw holds the tested number
// and 1.0 down when it does not, over at most 600 draws. The calendar panel has to run before the
// graph, which prints the start date the panel left in the state. The accumulating step is checked
// on computeTrend's figures, without painting.
constexpr Colour Red{255, 0, 0};
constexpr Colour Blue{0, 0, 255};
constexpr Colour Yellow{255, 255, 0};
constexpr Colour Purple{127, 0, 127};

// The graph as the graph date screen leaves it: the panel has composed the start date.
void paintGraphFrom(RecordingCanvas& dc, ProgramState& s, int start, int tested) {
    // The panel runs under the date screen's id and the graph under its own, so ScreenId is set
    // twice, each time ahead of the painting it belongs to.
    s.ScreenId = 8;
    s.SelectedDraw = static_cast<std::int16_t>(start);
    s.TestedNumber = static_cast<std::int16_t>(tested);
    // A separate canvas takes the panel's output, so searches in dc find only what the graph drew.
    RecordingCanvas panel;
    CalendarPanel(panel, s);
    s.ScreenId = 12;
    paintTrendGraph(dc, s);
}

using testing::textAt;

// The walk's segments: the lines drawn with the red pen of width 4.
std::vector<CanvasOp> walk(const RecordingCanvas& dc) {
    // Copies in drawing order, so back() is the last segment. The width of 4 sets the walk apart
    // from the red box, whose pen is 3 wide.
    std::vector<CanvasOp> out;
    for (const CanvasOp& op : dc.lines()) {
        if (op.pen == Pen{PenStyle::Solid, 4, Red}) out.push_back(op);
    }
    return out;
}

TEST(TrendGraph, StartingAtTheLastDrawIsOneSegment) {
    std::vector<DrawRecord> archive = sequentialDraws(663);
    // The last draw is replaced so that it surely holds 20 and not 1, which makes one case a hit
    // and the other a miss.
    archive[662] = draw(2, 5, 6, 20, 21);
    struct Case {
        int tested;
        Point end;
    };
    // A miss steps 1.0 down (221); a hit 5.8 up, 214.2 truncated to 214.
    for (const Case c : {Case{1, {8, 221}}, Case{20, {8, 214}}}) {
        ProgramState s;
        s.Draws = DrawData::fromArchive(archive);
        RecordingCanvas dc;
        paintGraphFrom(dc, s, 662, c.tested);
        const std::vector<CanvasOp> segments = walk(dc);
        ASSERT_EQ(segments.size(), 1u);
        EXPECT_EQ(segments[0].from, (Point{7, 220}));
        EXPECT_EQ(segments[0].to, c.end);
        EXPECT_EQ(textAt(dc, 10, 5)->text, "1 Draw");
        EXPECT_EQ(textAt(dc, 140, 5)->text, "Wednesday February 19, 1997");
        EXPECT_EQ(textAt(dc, 140, 20)->text, "Wednesday  February 19, 1997");
    }
}

// The number of draws plotted is the smaller of 663 − start and 600: from 62 one of the 601 is cut
// off, from 63 all 600 fit, and from 64 only 599 remain.
TEST(TrendGraph, SixHundredDrawsAtMost) {
    struct Case {
        int start;
        const char* count;
        int plotted;
    };
    // With 663 draws: N = 663 − start.
    const Case cases[] = {
        {0, "600  Draws", 600},   // N = 663
        {62, "600  Draws", 600},  // N = 601
        {63, "600  Draws", 600},  // N = 600
        {64, "599  Draws", 599},
        {628, "35  Draws", 35},
        {661, "2  Draws", 2},
    };
    for (const Case& c : cases) {
        ProgramState s;
        s.Draws = DrawData::fromArchive(sequentialDraws(663));
        RecordingCanvas dc;
        paintGraphFrom(dc, s, c.start, 1);
        EXPECT_EQ(textAt(dc, 10, 5)->text, c.count) << c.start;
        const std::vector<CanvasOp> segments = walk(dc);
        ASSERT_EQ(static_cast<int>(segments.size()), c.plotted) << c.start;
        // One pixel per draw from x = 7, so a full graph ends at 607.
        EXPECT_EQ(segments.back().to.x, 7 + c.plotted);
        // The last plotted draw is start + plotted − 1, which is 599 from the first draw. The end
        // date differs from DateText by a second space after the weekday, inserted here at the
        // first blank.
        EXPECT_EQ(textAt(dc, 140, 20)->text, [&] {
            std::string t = DateText(c.start + c.plotted - 1);
            t.insert(t.find(' '), 1, ' ');
            return t;
        }()) << c.start;
    }
    // From the first draw the graph ends at draw 599: Friday November 1, 1996.
    EXPECT_EQ(trendEndDateText(599), "Friday  November  1, 1996");
    EXPECT_EQ(trendCountText(1), "1 Draw");
    // The text caps the count itself, so a caller may pass more than 600.
    EXPECT_EQ(trendCountText(601), "600  Draws");
    EXPECT_EQ(trendCountText(5000), "600  Draws");
}

// Rows grow downwards, so a fall adds to y. The last of the 663 − 400 = 263 segments ends at (270,
// 483), below the frame's lower edge of 439: the walk is not held inside the frame.
TEST(TrendGraph, ANumberNeverDrawnFallsOnePixelPerDraw) {
    std::vector<DrawRecord> archive(663, draw(1, 2, 3, 4, 5));
    ProgramState s;
    s.Draws = DrawData::fromArchive(archive);
    RecordingCanvas dc;
        paintGraphFrom(dc, s, 400, 34);
    const std::vector<CanvasOp> segments = walk(dc);
    ASSERT_EQ(segments.size(), 263u);
    for (int k = 1; k <= 263; ++k) {
        EXPECT_EQ(segments[static_cast<std::size_t>(k - 1)].from, (Point{6 + k, 219 + k})) << k;
        EXPECT_EQ(segments[static_cast<std::size_t>(k - 1)].to, (Point{7 + k, 220 + k})) << k;
    }
}

TEST(TrendGraph, StepsAccumulateInFloatingPoint) {
    // Hit, hit, miss, miss, hit, miss, hit, miss, hit, hit from 220.0: 214.2, 208.4, 209.4,
    // 210.4, 204.6, 205.6, 199.8, 200.8, 195.0, 189.2. The ninth is an integer only on
    // paper (the binary sum of five 5.8 steps is not), so its row is not checked.
    std::vector<DrawRecord> archive = sequentialDraws(663);
    const int start = 600;
    const bool hits[] = {true, true, false, false, true, false, true, false, true, true};
    // The tested number is 9, which 7 to 11 includes and 1 to 5 does not.
    for (int i = 0; i < 10; ++i) archive[start + i] = hits[i] ? draw(7, 8, 9, 10, 11) : draw(1, 2, 3, 4, 5);
    ProgramState s;
    s.Draws = DrawData::fromArchive(archive);
    const TrendFigures f = computeTrend(s.Draws, start, 9);
    // Ten steps need eleven points, because the walk begins with its origin; draws after these ten
    // may add more.
    ASSERT_GE(f.walk.size(), 11u);
    const int expected[] = {220, 214, 208, 209, 210, 204, 205, 199, 200, -1, 189};
    for (int i = 0; i < 11; ++i) {
        EXPECT_EQ(f.walk[static_cast<std::size_t>(i)].x, 7 + i);
        if (expected[i] >= 0) {
            EXPECT_EQ(f.walk[static_cast<std::size_t>(i)].y, expected[i]) << i;
        }
    }
}

TEST(TrendGraph, OnePenForTheWholeWalkAndTheFixedLayout) {
    ProgramState s;
    s.Draws = DrawData::fromArchive(sequentialDraws(663));
    RecordingCanvas dc;
        paintGraphFrom(dc, s, 0, 7);

    // The walk: one pen made, selected once, every segment drawn with it, released after.
    const auto& ops = dc.ops();
    // Finds where the pen is made and follows the operations one by one from there, so a select or
    // a new pen between two segments would end the count of LineTo early and fail the test.
    const auto made = std::find_if(ops.begin(), ops.end(), [](const CanvasOp& op) {
        return op.kind == OpKind::CreatePen && op.pen == Pen{PenStyle::Solid, 4, Red};
    });
    ASSERT_NE(made, ops.end());
    const ObjectHandle pen = made->object;
    EXPECT_EQ(std::count_if(ops.begin(), ops.end(),
                            [](const CanvasOp& op) { return op.kind == OpKind::CreatePen && op.pen.width == 4; }),
              1);
    auto it = made + 1;
    ASSERT_EQ(it->kind, OpKind::Select);
    EXPECT_EQ(it->object, pen);
    ++it;
    ASSERT_EQ(it->kind, OpKind::MoveTo);
    EXPECT_EQ(it->from, (Point{7, 220}));
    int segments = 0;
    for (++it; it != ops.end() && it->kind == OpKind::LineTo; ++it) ++segments;
    EXPECT_EQ(segments, 600);
    ASSERT_NE(it, ops.end());
    // Another select has to come between the last segment and the delete, so that the pen is no
    // longer in use when it is released.
    EXPECT_EQ(it->kind, OpKind::Select);
    ++it;
    ASSERT_NE(it, ops.end());
    EXPECT_EQ(it->kind, OpKind::Delete);
    EXPECT_EQ(it->object, pen);
    EXPECT_EQ(dc.liveObjects(), 0);

    EXPECT_EQ(textAt(dc, 500, 5)->text, "Tested Number:");
    EXPECT_EQ(textAt(dc, 500, 5)->textColour, (Colour{0, 0, 127}));
    EXPECT_EQ(textAt(dc, 94, 5)->text, "From:");
    EXPECT_EQ(textAt(dc, 111, 20)->text, "To:");
    EXPECT_EQ(textAt(dc, 10, 5)->textColour, Purple);
    EXPECT_EQ(textAt(dc, 140, 5)->text, "Friday February  5, 1993");
    EXPECT_EQ(textAt(dc, 140, 20)->text, "Friday  November  1, 1996");
    EXPECT_EQ(textAt(dc, 140, 20)->textColour, Purple);
    EXPECT_EQ(textAt(dc, 610, 5)->text, " 7");
    EXPECT_EQ(textAt(dc, 610, 5)->textColour, Blue);
    EXPECT_EQ(textAt(dc, 624, 212)->text, "0");

    const auto lines = dc.lines();
    const auto has = [&lines](Point from, Point to, PenStyle style, Colour c) {
        return std::any_of(lines.begin(), lines.end(), [&](const CanvasOp& op) {
            return op.from == from && op.to == to && op.pen == Pen{style, 1, c};
        });
    };
    EXPECT_TRUE(has({10, 220}, {610, 220}, PenStyle::Solid, Blue));
    // Guides lie 18 pixels apart on both sides of the axis, from row 58 to row 382, and a label's
    // y is 8 less than its line's: k = 1 gives lines at 202 and 238 and labels at 194 and 230.
    for (int k = 1; k <= 9; ++k) {
        EXPECT_TRUE(has({8, 220 + 18 * k}, {610, 220 + 18 * k}, PenStyle::Dotted, Yellow)) << k;
        EXPECT_TRUE(has({8, 220 - 18 * k}, {610, 220 - 18 * k}, PenStyle::Dotted, Yellow)) << k;
        const CanvasOp* up = textAt(dc, 613, 212 - 18 * k);
        const CanvasOp* down = textAt(dc, 616, 212 + 18 * k);
        ASSERT_NE(up, nullptr);
        ASSERT_NE(down, nullptr);
        EXPECT_EQ(up->text, "+ " + std::to_string(k));
        EXPECT_EQ(down->text, "- " + std::to_string(k));
        EXPECT_EQ(down->textColour, Blue);
    }
    // The red box clears the whole area first.
    ASSERT_FALSE(dc.rectangles().empty());
    const CanvasOp box = dc.rectangles().front();  // a copy: rectangles() is a temporary
    EXPECT_EQ((std::array{box.left, box.top, box.right, box.bottom}), (std::array{1, 1, 637, 439}));
    EXPECT_EQ(box.pen, (Pen{PenStyle::Solid, 3, Red}));
}

// The buttons join without gaps, 7 + 208 = 215 and 215 + 208 = 423; the last is one pixel wider
// and ends at 632.
TEST(TrendGraph, ScreenTable) {
    const ScreenTable& t = trendGraphScreen();
    EXPECT_EQ(t.title, "Trend Graph");
    EXPECT_EQ(t.screenId, 12);
    EXPECT_EQ(t.menu, "menu_2");
    ASSERT_EQ(t.buttons.size(), 3u);
    const std::array<std::tuple<int, const char*, int, int>, 3> expected{
        {{1015, "Number DN", 7, 208}, {1016, "Number UP", 215, 208}, {1017, "Exit", 423, 209}}};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(t.buttons[i].id, std::get<0>(expected[i]));
        EXPECT_EQ(t.buttons[i].caption, std::get<1>(expected[i]));
        EXPECT_EQ(t.buttons[i].x, std::get<2>(expected[i]));
        EXPECT_EQ(t.buttons[i].width, std::get<3>(expected[i]));
        EXPECT_EQ(t.buttons[i].y, 395);
        EXPECT_EQ(t.buttons[i].height, 40);
    }
}

}  // namespace
}  // namespace quorvane
