// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <vector>

#include "analyses/Patterns.h"
#include "data/ArchiveFormat.h"
#include "data/ProgramState.h"
#include "platform/canvas/RecordingCanvas.h"
#include "support/FakeView.h"
#include "support/Fixtures.h"

namespace quorvane {
namespace {

// Checks the screen that shows the last 200 draws as columns of small marks, one per number drawn,
// with a chosen number picked out in yellow. paintPatterns draws the frame, ticks and legends and
// then the grid, which PatternGrid can also draw alone. A press in a number's band sets
// TestedNumber and sends command 11116, whose handler draws the grid again without a full repaint.
// The tests run these steps separately on a RecordingCanvas or a FakeView, and turn marks back
// into numbers to compare them with the draws.
constexpr Colour Yellow{255, 255, 0};
constexpr Colour Purple{127, 0, 127};

ProgramState shippedState() {
    ProgramState s;
    s.Draws = DrawData::fromArchive(readArchive(testing::shippedArchiveText()).draws);
    return s;
}

struct Mark {
    int number = 0;
    Colour colour;
};

// The marks of the grid by column x, read back from the boxes: each must be one pixel
// wide and six high, bordered by a 1-pixel pen and filled with the grey.
std::map<int, std::vector<Mark>> marksByColumn(const RecordingCanvas& dc) {
    std::map<int, std::vector<Mark>> out;
    for (const CanvasOp& op : dc.rectangles()) {
        EXPECT_EQ(op.right, op.left + 1);
        EXPECT_EQ(op.bottom, op.top + 6);
        // Number n has its box at top 28 + 9n, so a top of 64 reads back as 4. These expectations
        // do not stop the helper: a misplaced box fails the calling test and is still listed, with
        // its number rounded by the division.
        EXPECT_EQ((op.top - 28) % 9, 0) << op.top;
        EXPECT_EQ(op.pen.width, 1);
        EXPECT_EQ(op.pen.style, PenStyle::Solid);
        EXPECT_EQ(op.brush.colour, LightGrey);
        out[op.left].push_back({(op.top - 28) / 9, op.pen.colour});
    }
    return out;
}

std::set<int> numbersOf(const std::vector<Mark>& marks) {
    std::set<int> out;
    for (const Mark& m : marks) out.insert(m.number);
    return out;
}

TEST(Patterns, EveryColumnHoldsTheFiveNumbersOfItsDraw) {
    ProgramState s = shippedState();
    s.TestedNumber = 21;
    RecordingCanvas dc;
    PatternGrid(dc, s);
    const auto columns = marksByColumn(dc);
    ASSERT_EQ(columns.size(), 200u);
    for (int k = 1; k <= 200; ++k) {
        // Draw 1 of the 200 is at x 20 and draw 200 at x 617, three pixels from one to the next.
        // The column is looked for before it is read because at throws for an absent key.
        const int x = 3 * k + 17;
        ASSERT_TRUE(columns.count(x)) << k;
        const std::vector<Mark>& marks = columns.at(x);
        // numbersOf drops repeats, so a sixth mark on a number already shown would not alter the
        // set compared below; this count catches it.
        ASSERT_EQ(marks.size(), 5u) << k;
        const auto& numbers = s.Draws.RecentDraws[k].numbers;
        EXPECT_EQ(numbersOf(marks), std::set<int>(numbers.begin(), numbers.end())) << k;
        for (const Mark& m : marks) EXPECT_EQ(m.colour, m.number == 21 ? Yellow : Purple) << k;
    }
    // The newest draw of the shipped archive stands at the right, the oldest of the 200 at
    // the left.
    EXPECT_EQ(numbersOf(columns.at(617)), (std::set<int>{2, 5, 6, 20, 21}));
    EXPECT_EQ(numbersOf(columns.at(20)), (std::set<int>{1, 7, 22, 31, 34}));
}

TEST(Patterns, EachMarkIsItsOwnBoxWithItsOwnPenAndBrush) {
    ProgramState s = shippedState();
    RecordingCanvas dc;
    paintPatterns(dc, s);
    // The frame, 200 ticks and 1000 marks each make a pen; the marks a brush too.
    EXPECT_EQ(dc.ops(OpKind::CreatePen).size(), 1201u);
    EXPECT_EQ(dc.ops(OpKind::CreateBrush).size(), 1000u);
    // The 1201 pens and 1000 brushes make 2201 objects to delete.
    EXPECT_EQ(dc.ops(OpKind::Delete).size(), 2201u);
    EXPECT_EQ(dc.liveObjects(), 0);
    for (const CanvasOp& op : dc.ops(OpKind::Delete)) EXPECT_TRUE(op.ok);

    // Every box is drawn with the pen and brush made just for it.
    const std::vector<CanvasOp>& ops = dc.ops();
    int boxes = 0;
    for (std::size_t i = 0; i < ops.size(); ++i) {
        if (ops[i].kind != OpKind::Rectangle) continue;
        ++boxes;
        // The index is unsigned, so i − 4 would wrap to a huge value if a box came among the first
        // four operations. Those before a box are expected to make the pen, make the brush, and
        // then name the pen and the brush in that order.
        ASSERT_GE(i, 4u);
        EXPECT_EQ(ops[i - 4].kind, OpKind::CreatePen);
        EXPECT_EQ(ops[i - 3].kind, OpKind::CreateBrush);
        EXPECT_EQ(ops[i - 2].object, ops[i - 4].object);
        EXPECT_EQ(ops[i - 1].object, ops[i - 3].object);
    }
    EXPECT_EQ(boxes, 1000);
}

TEST(Patterns, PaintDrawsFrameTicksAndLegendsThenTheGrid) {
    ProgramState s = shippedState();
    s.TestedNumber = 7;
    RecordingCanvas dc;
    paintPatterns(dc, s);

    const std::vector<CanvasOp> lines = dc.lines();
    ASSERT_EQ(lines.size(), 4u + 200u);  // the marks are boxes, not lines
    for (int i = 0; i < 4; ++i) EXPECT_EQ(lines[i].pen, (Pen{PenStyle::Solid, 3, {127, 0, 255}})) << i;
    EXPECT_EQ(lines[0].from, (Point{1, 1}));
    EXPECT_EQ(lines[1].from, (Point{636, 1}));
    EXPECT_EQ(lines[2].from, (Point{636, 438}));
    EXPECT_EQ(lines[3].to, (Point{1, 1}));
    for (int k = 1; k <= 200; ++k) {
        // The four frame lines come first, so tick k has index k + 3. It shares x = 3k + 17 with
        // the column of draw k.
        const CanvasOp& tick = lines[3 + k];
        EXPECT_EQ(tick.from, (Point{3 * k + 17, 351})) << k;
        EXPECT_EQ(tick.to, (Point{3 * k + 17, 357})) << k;
        EXPECT_EQ(tick.pen, (Pen{PenStyle::Solid, 1, {127, 0, 0}})) << k;
    }

    struct Text {
        int x, y;
        std::string text;
        Colour colour;
    };
    const Text expected[] = {
        {19, 367, "<-200 Draws Back", {0, 0, 127}}, {557, 367, "Present->", {0, 0, 127}},
        {270, 367, "Past 200 Draws", {0, 0, 255}},  {480, 10, "Indicated Number:", {127, 0, 0}},
        {604, 10, " 7 ", Yellow},
    };
    const std::vector<CanvasOp> texts = dc.texts();
    ASSERT_EQ(texts.size(), std::size(expected));
    for (std::size_t i = 0; i < texts.size(); ++i) {
        EXPECT_EQ(texts[i].from, (Point{expected[i].x, expected[i].y})) << i;
        EXPECT_EQ(texts[i].text, expected[i].text) << i;
        EXPECT_EQ(texts[i].textColour, expected[i].colour) << i;
        EXPECT_EQ(texts[i].bkColour, LightGrey) << i;
    }
    // The grid comes last: after the number text, only marks.
    const auto numberText = std::find_if(dc.ops().begin(), dc.ops().end(), [](const CanvasOp& op) {
        return op.kind == OpKind::TextOut && op.from == Point{604, 10};
    });
    // If the number text is missing, the search stops at the end of the list and the count is 0,
    // so that fails here too. The iterators have to belong to one vector, so this relies on ops()
    // returning a reference and not a copy.
    EXPECT_EQ(std::count_if(numberText, dc.ops().end(), [](const CanvasOp& op) { return op.kind == OpKind::Rectangle; }),
              1000);
}

TEST(Patterns, TheNumberTextIsAlwaysThreeCharacters) {
    ProgramState s = shippedState();
    // The number is right-aligned in two characters and followed by a blank, so one digit and two
    // digits give the same length.
    for (const auto& [number, text] : std::vector<std::pair<int, std::string>>{{1, " 1 "}, {7, " 7 "}, {17, "17 "}, {34, "34 "}}) {
        s.TestedNumber = static_cast<std::int16_t>(number);
        RecordingCanvas dc;
        PatternGrid(dc, s);
        ASSERT_FALSE(dc.texts().empty());
        EXPECT_EQ(dc.texts()[0].text, text);
        EXPECT_EQ(dc.texts()[0].from, (Point{604, 10}));
    }
}

using testing::FakeView;

TEST(Patterns, APressChoosesTheNumberOfItsBandAndRedrawsTheGridAtOnce) {
    const ScreenTable& screen = patternsScreen();
    // Number n owns the rows 9n + 25 .. 9n + 33; above 34 and from 340 on nothing is chosen.
    const std::pair<int, int> presses[] = {{33, 0}, {34, 1}, {42, 1}, {43, 2}, {339, 34}, {340, 0},
                                           {0, 0},  {351, 0}, {367, 0}, {205, 20}, {213, 20}};
    // The number is (y − 25) / 9 rounded down: 34 gives 1, 339 gives 34, and 340 would give 35,
    // which is out of range.
    for (const auto& [y, chosen] : presses) {
        ProgramState s = shippedState();
        // None of the presses chooses 9, so finding 9 afterwards shows that the press was ignored.
        s.TestedNumber = 9;
        FakeView view;
        screen.leftButton(view, s, 300, y);
        if (chosen == 0) {
            EXPECT_EQ(s.TestedNumber, 9) << y;
            EXPECT_TRUE(view.sent.empty()) << y;
        } else {
            EXPECT_EQ(s.TestedNumber, chosen) << y;
            EXPECT_EQ(view.sent, std::vector<int>{11116}) << y;
        }
        EXPECT_EQ(view.repaints, 0) << y;
    }
    // x does not matter.
    ProgramState s = shippedState();
    FakeView view;
    screen.leftButton(view, s, 0, 43);
    EXPECT_EQ(s.TestedNumber, 2);
}

TEST(Patterns, InternalCommandDrawsTheGridOutsideThePaint) {
    const ScreenTable& screen = patternsScreen();
    ASSERT_TRUE(screen.commands.count(11116));
    ProgramState s = shippedState();
    s.TestedNumber = 20;
    FakeView view;
    screen.commands.at(11116)(view, s);
    EXPECT_EQ(view.repaints, 0);
    EXPECT_EQ(view.canvas.rectangles().size(), 1000u);
    // A single text shows that the handler draws the grid with its number and leaves out the four
    // legends of the full paint.
    ASSERT_EQ(view.canvas.texts().size(), 1u);
    EXPECT_EQ(view.canvas.texts()[0].text, "20 ");
    EXPECT_EQ(numbersOf(marksByColumn(view.canvas).at(617)), (std::set<int>{2, 5, 6, 20, 21}));
}

TEST(Patterns, ScreenTable) {
    const ScreenTable& t = patternsScreen();
    EXPECT_EQ(t.title, "Patterns");
    EXPECT_EQ(t.screenId, 6);
    EXPECT_EQ(t.menu, "menu6");
    ASSERT_EQ(t.buttons.size(), 1u);
    EXPECT_EQ(t.buttons[0].id, 1013);
    EXPECT_EQ(t.buttons[0].caption, "Exit");
    EXPECT_EQ((std::array{t.buttons[0].x, t.buttons[0].y, t.buttons[0].width, t.buttons[0].height}),
              (std::array{7, 395, 625, 40}));
    ProgramState s;
    // The span starts at 6 so that the reset to 1 by open can be seen.
    s.DrawsToTest = 6;
    s.TestedNumber = 12;
    t.open(s);
    EXPECT_EQ(s.DrawsToTest, 1);
    EXPECT_EQ(s.TestedNumber, 12);  // the number tested last stays
}

}  // namespace
}  // namespace quorvane
