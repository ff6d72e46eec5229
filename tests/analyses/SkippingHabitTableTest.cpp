// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <numeric>
#include <set>
#include <tuple>
#include <vector>

#include "analyses/SkippingHabitTable.h"
#include "data/ArchiveFormat.h"
#include "data/ProgramState.h"
#include "platform/canvas/RecordingCanvas.h"
#include "support/FakeView.h"
#include "support/Fixtures.h"

namespace quorvane {
namespace {

using testing::draw;

constexpr Colour Yellow{255, 255, 0};
constexpr Colour Purple{127, 0, 127};
constexpr Colour Blue{0, 0, 255};

// `total` draws of 1 2 3 4 5, except that 34 takes the place of 5 in the draws `with34`.
DrawData archiveWith34At(int total, const std::set<int>& with34) {
    std::vector<DrawRecord> draws;
    // 34 replaces the last number, so both kinds of draw stay ascending and 34 is present in
    // exactly the draws named.
    for (int i = 0; i < total; ++i) draws.push_back(with34.count(i) ? draw(1, 2, 3, 4, 34) : draw(1, 2, 3, 4, 5));
    return DrawData::fromArchive(std::move(draws));
}

// The non-zero counters.
std::map<int, int> nonZero(const SkipCounts& counts) {
    // Comparing maps of the non-zero counters also catches a count in a cell that no case expects,
    // which checking the expected cells one by one would miss.
    std::map<int, int> out;
    for (int g = 0; g < SkipCounters; ++g) {
        if (counts.counter[g] != 0) out[g] = counts.counter[g];
    }
    return out;
}

// One archive and the skips of number 34 that should be found in it. The span is a code, not a
// number of draws: in the cases 1 stands for the newest 200 draws, 2 for 100, 5 for 10 and 6 for
// all draws after draw 0.
struct SkipCase {
    const char* what;
    int total;
    std::set<int> with34;
    int span;
    std::map<int, int> expected;  // skip length (99 = 99 or more) -> count
};

TEST(SkipCounts, HandMadeArchives) {
    // L is the newest index (total − 1); a skip ending at draw i after a drawing at j is
    // i − j − 1 long, and the first one starts at draw 0.
    const SkipCase cases[] = {
        // 297: 297 (from the start) -> 99; 298: 0; running since 298: 300 − 299 = 1.
        {"consecutive drawings, then a running skip", 300, {297, 298}, 5, {{0, 1}, {1, 1}, {99, 1}}},
        {"consecutive drawings up to the newest", 300, {298, 299}, 5, {{0, 1}, {99, 1}}},
        // 296 ends a skip of 296 − 101 = 195; then 297, 298, 299 without it: running 3.
        {"running skip in the 10-draw span", 300, {100, 296}, 5, {{3, 1}, {99, 1}}},
        {"running skip in the 100-draw span", 300, {100, 296}, 2, {{3, 1}, {99, 1}}},
        {"the 200-draw span reaches draw 100", 300, {100, 296}, 1, {{3, 1}, {99, 2}}},
        {"a skip begun before the span counts whole", 300, {250, 292}, 5, {{41, 1}, {7, 1}}},
        {"98 draws", 300, {200, 299}, 5, {{98, 1}}},
        {"97 draws", 300, {201, 299}, 5, {{97, 1}}},
        {"99 draws", 300, {199, 299}, 5, {{99, 1}}},
        {"150 draws", 300, {148, 299}, 5, {{99, 1}}},
        {"662 draws", 663, {662}, 5, {{99, 1}}},
        {"never drawn, 200 draws", 250, {}, 1, {{99, 1}}},
        {"never drawn, 10 draws", 250, {}, 5, {{99, 1}}},
        {"never drawn, since the first draw", 250, {}, 6, {{99, 1}}},
        // Draw 0 is left out; 1: 0; 5: 3; 200: 194 -> 99; running 300 − 201 = 99.
        {"since the first draw leaves draw 0 out", 300, {0, 1, 5, 200}, 6, {{0, 1}, {3, 1}, {99, 2}}},
        {"since the first draw, drawn in the newest", 300, {0, 299}, 6, {{99, 1}}},
        // With exactly 200 draws the 200-draw span does hold draw 0: 0, then running 199.
        {"the 200-draw span of a 200-draw archive", 200, {0}, 1, {{0, 1}, {99, 1}}},
    };
    for (const SkipCase& c : cases) {
        const DrawData data = archiveWith34At(c.total, c.with34);
        // Counting is always for 34, the number whose drawings the archive places by hand.
        EXPECT_EQ(nonZero(countSkips(data, 34, c.span)), c.expected) << c.what;
    }
}

// Checks the counters against a rule that needs no skip lengths: a drawing inside the span ends
// one skip, and one more skip is still running unless the newest draw holds the number. A number
// drawn 7 times in the span must therefore total 7 when it is in the newest draw and 8 when it is
// not.
TEST(SkipCounts, TotalsOnTheShippedArchiveMatchTheDrawingsOfEachSpan) {
    const DrawData data = DrawData::fromArchive(readArchive(testing::shippedArchiveText()).draws);
    const int newest = data.DrawCount - 1;
    ASSERT_EQ(newest, 662);
    // First draw of each span, indexed by the span code, with entry 0 unused. With the newest draw
    // at 662 they are 463, 563, 613, 638 and 653. The sixth starts at 1, because the longest span
    // leaves draw 0 out.
    const int firstOfSpan[] = {0, newest - 199, newest - 99, newest - 49, newest - 24, newest - 9, 1};
    for (int n = 1; n <= 34; ++n) {
        const bool inNewest = data.DrawArchive[static_cast<std::size_t>(newest)].holds(n);
        for (int span = 1; span <= 6; ++span) {
            int drawings = 0;
            // The result of holds is added as 0 or 1.
            for (int i = firstOfSpan[span]; i <= newest; ++i) drawings += data.DrawArchive[static_cast<std::size_t>(i)].holds(n);
            const SkipCounts counts = countSkips(data, n, span);
            const int total = std::accumulate(counts.counter.begin(), counts.counter.end(), 0);
            EXPECT_EQ(total, drawings + (inNewest ? 0 : 1)) << "number " << n << " span " << span;
        }
    }
}

// The parts of a text operation that the tests compare: position, wording and colour. The
// background is checked apart, in textsOf.
struct Text {
    Point at;
    std::string text;
    Colour colour;
    friend bool operator==(const Text&, const Text&) = default;
};

// Lets a failed comparison print the texts in readable form. The casts make the colour parts print
// as numbers even if they are of a character type.
std::ostream& operator<<(std::ostream& out, const Text& t) {
    return out << "(" << t.at.x << "," << t.at.y << ") '" << t.text << "' " << int(t.colour.r) << ","
               << int(t.colour.g) << "," << int(t.colour.b);
}

// Keeps the drawing order, which the callers compare too, and checks on the way that the
// background is light grey behind every text.
std::vector<Text> textsOf(const RecordingCanvas& dc) {
    std::vector<Text> out;
    for (const CanvasOp& op : dc.texts()) {
        EXPECT_EQ(op.bkColour, LightGrey) << op.text;
        out.push_back({op.from, op.text, op.textColour});
    }
    return out;
}

ProgramState stateWith(DrawData data, int tested, int span) {
    ProgramState s;
    s.Draws = std::move(data);
    s.TestedNumber = static_cast<std::int16_t>(tested);
    s.DrawsToTest = static_cast<std::int16_t>(span);
    return s;
}

// Uses the archive of the case above that leaves draw 0 out: with 34 in draws 0, 1, 5 and 200 of
// 300, the counters are one skip of 0, one of 3 and two of 99 or more. Counter g stands in row g /
// 10 and column g % 10, so counter 3 is written at x 40·3 + 147 = 267.
TEST(SkipTableBody, WritesTheNumberTheNonZeroCellsAndTheSpanWithTheDrawCount) {
    const ProgramState s = stateWith(archiveWith34At(300, {0, 1, 5, 200}), 34, 6);
    RecordingCanvas dc;
    DrawSkipTableBody(dc, s);
    // Counters 0 and 3 in row 0, counter 99 in the last cell (x 40·9 + 147, y 30·9 + 70).
    const std::vector<Text> expected = {
        {{610, 7}, "34  ", Yellow},
        {{147, 70}, "  1", Purple},
        {{267, 70}, "  1", Purple},
        {{507, 340}, "  2", Purple},
        {{200, 7}, "          ", Blue},
        {{240, 7}, "  Draws since February 5, 1993", Blue},
        {{200, 7}, "300", Yellow},
    };
    // The order matters at the top line: the ten blanks at x 200 come before the count at the same
    // place, so they wipe an older count and not the new one.
    EXPECT_EQ(textsOf(dc), expected);

    // Every cell is wiped by a grey box before its value is written.
    const std::vector<CanvasOp> boxes = dc.rectangles();
    // Must hold before the loops index the boxes up to 99.
    ASSERT_EQ(boxes.size(), 100u);
    for (int r = 0; r < 10; ++r) {
        for (int c = 0; c < 10; ++c) {
            const CanvasOp& box = boxes[static_cast<std::size_t>(10 * r + c)];
            // The box is 25 wide and 10 high and begins 3 below the y of its text. For row 0,
            // column 3 it runs from (267, 73) to (292, 83), and the text is at (267, 70).
            EXPECT_EQ((std::array{box.left, box.top, box.right, box.bottom}),
                      (std::array{40 * c + 147, 30 * r + 73, 40 * c + 172, 30 * r + 83}));
            EXPECT_EQ(box.pen, (Pen{PenStyle::Solid, 1, LightGrey}));
            EXPECT_EQ(box.brush.colour, LightGrey);
        }
    }
    int boxesSoFar = 0;
    for (const CanvasOp& op : dc.ops()) {
        if (op.kind == OpKind::Rectangle) ++boxesSoFar;
        if (op.kind != OpKind::TextOut) continue;
        // Counter 3 is the fourth cell, so exactly four boxes may precede its text. This shows
        // that wiping and writing alternate cell by cell; wiping all cells first would give 100
        // here.
        if (op.from == Point{267, 70}) {
            EXPECT_EQ(boxesSoFar, 4);  // right after box 3
        }
        // The last cell, counter 99, follows the last box.
        if (op.from == Point{507, 340}) {
            EXPECT_EQ(boxesSoFar, 100);
        }
    }
    EXPECT_EQ(dc.liveObjects(), 0);
}

TEST(SkipTableBody, SpanTitlesArePaddedAndOnlyTheLongestSpanWritesTheCount) {
    // Title texts and their lengths as the table of titles gives them.
    const std::pair<std::string, std::size_t> titles[] = {
        {"        Past 200 Draws                  ", 40}, {"        Past 100 Draws                  ", 40},
        {"         Past 50 Draws                   ", 41}, {"         Past 25 Draws                   ", 41},
        {"         Past 10 Draws                   ", 41}, {"  Draws since February 5, 1993", 30},
    };
    for (int span = 1; span <= 6; ++span) {
        const ProgramState s = stateWith(archiveWith34At(300, {250}), 7, span);
        RecordingCanvas dc;
        DrawSkipTableBody(dc, s);
        const std::vector<Text> texts = textsOf(dc);
        std::vector<Text> atTop;
        for (const Text& t : texts) {
            // The number, the title and the count share y 7. Cell values start at y 70, so this
            // leaves them out.
            if (t.at.y == 7) atTop.push_back(t);
        }
        const auto& [title, length] = titles[span - 1];
        // Checks the padding of the titles typed in this test. A blank lost there would be hard to
        // see in a failed comparison.
        EXPECT_EQ(title.size(), length);
        std::vector<Text> expected = {{{610, 7}, " 7  ", Yellow}, {{200, 7}, "          ", Blue}, {{240, 7}, title, Blue}};
        // The shorter spans have a fixed number of draws in their title, so only span 6 adds the
        // archive's size.
        if (span == 6) expected.push_back({{200, 7}, "300", Yellow});
        EXPECT_EQ(atTop, expected) << span;
    }
}

// Writes each text and line as a short string, in drawing order, and compares the list up to the
// first text of the body. Rectangles and object calls are left out of the list, so they may fall
// between the entries without failing the comparison.
TEST(SkipTable, PaintDrawsFrameGridAndHeadingsThenTheBody) {
    ProgramState s = stateWith(archiveWith34At(300, {0, 1, 5, 200}), 34, 1);
    RecordingCanvas dc;
    paintSkippingHabitTable(dc, s);

    // The fixed parts in order, one entry per text or line.
    std::vector<std::string> events;
    for (const CanvasOp& op : dc.ops()) {
        char buffer[96];
        if (op.kind == OpKind::TextOut) {
            std::snprintf(buffer, sizeof buffer, "T %d %d '%s' %d,%d,%d", op.from.x, op.from.y, op.text.c_str(),
                          op.textColour.r, op.textColour.g, op.textColour.b);
        } else if (op.kind == OpKind::LineTo) {
            std::snprintf(buffer, sizeof buffer, "L %d %d %d %d w%d %d,%d,%d", op.from.x, op.from.y, op.to.x, op.to.y,
                          op.pen.width, op.pen.colour.r, op.pen.colour.g, op.pen.colour.b);
        } else {
            continue;
        }
        events.emplace_back(buffer);
    }
    std::vector<std::string> expected = {
        "L 1 1 636 1 w3 255,0,0", "L 636 1 636 438 w3 255,0,0", "L 636 438 1 438 w3 255,0,0", "L 1 438 1 1 w3 255,0,0",
        "T 156 40 '0' 0,0,0",
    };
    // Each turn adds a column heading, a row heading, a horizontal line and a vertical line, in
    // that order. For i = 3 these are '3' at (276, 40), '30' at (111, 160), a line at y 153 and a
    // line at x 259.
    for (int i = 1; i <= 9; ++i) {
        expected.push_back("T " + std::to_string(40 * i + 156) + " 40 '" + std::to_string(i) + "' 0,0,0");
        expected.push_back("T 111 " + std::to_string(30 * i + 70) + " '" + std::to_string(10 * i) + "' 0,0,0");
        expected.push_back("L 102 " + std::to_string(30 * i + 63) + " 536 " + std::to_string(30 * i + 63) + " w2 0,0,255");
        expected.push_back("L " + std::to_string(40 * i + 139) + " 36 " + std::to_string(40 * i + 139) + " 360 w2 0,0,255");
    }
    // The heavy red lines come after the thin blue ones and so cover them where they meet.
    for (const char* heavy : {"L 98 32 539 32", "L 98 62 539 62", "L 98 363 539 363", "L 98 35 98 363",
                              "L 138 35 138 363", "L 539 35 539 363"}) {
        expected.push_back(std::string(heavy) + " w5 255,0,0");
    }
    expected.push_back("T 500 7 'Tested Number:' 0,0,127");
    expected.push_back("T 610 7 '34  ' 255,255,0");  // the body follows
    // Guards the resize below, which would otherwise pad a short list with empty strings.
    ASSERT_GE(events.size(), expected.size());
    events.resize(expected.size());
    EXPECT_EQ(events, expected);

    EXPECT_EQ(dc.rectangles().size(), 100u);  // only the body's cell boxes
    EXPECT_EQ(dc.liveObjects(), 0);
    // The first background colour set is already light grey, before anything relies on the
    // default.
    EXPECT_EQ(dc.ops(OpKind::SetBkColor).front().bkColour, LightGrey);
}

using testing::FakeView;

TEST(SkipTable, InternalCommandRedrawsTheBodyOnly) {
    const ScreenTable& t = skippingHabitTableScreen();
    // Checked first because at() would throw on a missing command.
    ASSERT_TRUE(t.commands.count(11117));
    ProgramState s = stateWith(archiveWith34At(300, {0, 1, 5, 200}), 34, 6);
    FakeView view;
    t.commands.at(11117)(view, s);
    // The handler draws straight onto the view's canvas and asks for no repaint. The grid stays as
    // it is, and the grey cell boxes remove the old values.
    EXPECT_EQ(view.repaints, 0);
    EXPECT_EQ(view.canvas.rectangles().size(), 100u);
    EXPECT_TRUE(view.canvas.lines().empty());  // no grid
    ASSERT_FALSE(view.canvas.texts().empty());
    EXPECT_EQ(view.canvas.texts().front().text, "34  ");
}

TEST(SkipTable, ScreenTable) {
    const ScreenTable& t = skippingHabitTableScreen();
    EXPECT_EQ(t.title, "Skipping Habit Table");
    EXPECT_EQ(t.screenId, 9);
    EXPECT_EQ(t.menu, "menu9");
    ASSERT_EQ(t.buttons.size(), 3u);
    const std::tuple<int, std::string, int, int> buttons[] = {
        {1015, "Number DN", 7, 208}, {1016, "Number UP", 215, 208}, {1013, "Exit", 423, 209}};
    // The buttons touch: 7 + 208 = 215, where the second starts, and 215 + 208 = 423, where the
    // third does.
    for (std::size_t i = 0; i < 3; ++i) {
        const auto& [id, caption, x, width] = buttons[i];
        EXPECT_EQ(t.buttons[i].id, id);
        EXPECT_EQ(t.buttons[i].caption, caption);
        EXPECT_EQ((std::array{t.buttons[i].x, t.buttons[i].y, t.buttons[i].width, t.buttons[i].height}),
                  (std::array{x, 395, width, 40}));
    }
    ProgramState s;
    // Starts from a span other than the expected one, so that the reset to 1 on opening is
    // visible.
    s.DrawsToTest = 6;
    t.open(s);
    EXPECT_EQ(s.DrawsToTest, 1);
}

}  // namespace
}  // namespace quorvane
