// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "analyses/RandomNumbersGenerator.h"
#include "data/ProgramState.h"
#include "platform/canvas/RecordingCanvas.h"

namespace quorvane {
namespace {

// Each digit's cells, rows 0..6 from the top, as the table of glyphs draws them.
const char* const GlyphPictures[10] = {
    "### #.# #.# #.# #.# #.# ###", ".#. .#. .#. .#. .#. .#. .#.", "### #.# ..# .#. #.. #.. ###",
    "### #.# ..# .## ..# #.# ###", "#.. #.# #.# ### ..# ..# ..#", "### #.. #.. ### ..# #.# ###",
    "### #.# #.. #.. ### #.# ###", "### ..# ..# .#. .#. #.. #..", "### #.# ### .#. ### #.# ###",
    "### #.# ### ..# ..# #.# ###",
};

// Writes the cells in the layout of GlyphPictures, seven rows of three with a blank between rows,
// so the two can be compared as strings and a mismatch is printed as a readable glyph. Only the
// presence of a key counts, not its value, and a key outside rows 0..6 or columns 0..2 leaves no
// mark.
std::string picture(const std::map<std::pair<int, int>, int>& cells) {
    std::string out;
    for (int r = 0; r < 7; ++r) {
        if (r > 0) out += ' ';
        for (int c = 0; c < 3; ++c) out += cells.count({r, c}) ? '#' : '.';
    }
    return out;
}

TEST(DigitGlyphs, EveryDigitLightsTheCellsOfItsPicture) {
    for (int d = 0; d <= 9; ++d) {
        std::map<std::pair<int, int>, int> lit;
        for (int r = 0; r < 7; ++r) {
            for (int c = 0; c < 3; ++c) {
                if (glyphCellLit(d, r, c)) lit[{r, c}] = 1;
            }
        }
        EXPECT_EQ(picture(lit), GlyphPictures[d]) << d;
    }
}

// Index p holds the pattern p + 1, leftmost cell in the highest bit, so the seven entries are the
// non-empty rows of three cells. For p = 4 the bits are 5, or 101, which lights the left and right
// cells: "#.#".
TEST(DigitGlyphs, RowPatternsAreTheBitsOfTheIndexPlusOne) {
    for (int p = 0; p < 7; ++p) {
        const int bits = p + 1;
        EXPECT_EQ(RowPatterns[p][0], (bits >> 2) & 1) << p;
        EXPECT_EQ(RowPatterns[p][1], (bits >> 1) & 1) << p;
        EXPECT_EQ(RowPatterns[p][2], bits & 1) << p;
    }
}

// A tens value of -1 means that no tens digit is drawn. It can't be 0, because 0 is a digit with a
// glyph of its own: 10 gives 1 and 0, and both are shown, while 9 gives -1 and 9.
TEST(RandomNumbers, OneDigitNumbersStandInTheUnitsPlaceAlone) {
    const std::tuple<int, int, int> cases[] = {{1, -1, 1}, {9, -1, 9}, {10, 1, 0}, {20, 2, 0}, {30, 3, 0},
                                               {19, 1, 9}, {34, 3, 4}};
    for (const auto& [value, tens, units] : cases) {
        const ShownDigits d = shownDigits(value);
        EXPECT_EQ(d.tens, tens) << value;
        EXPECT_EQ(d.units, units) << value;
    }
}

struct Box {
    int left, top;
    Colour border, digit;
};
// Boxes from left to right: each left edge is 120 further than the last, starting at 18, and the
// tops alternate between 10 and 208. The digit colours all differ, which the pen test below relies
// on to tell one box's pen from another's.
const Box Boxes[5] = {
    {18, 10, {255, 255, 0}, {0, 0, 255}},
    {138, 208, {0, 255, 0}, {255, 127, 0}},
    {258, 10, {0, 255, 255}, {255, 0, 255}},
    {378, 208, {255, 0, 255}, {255, 255, 0}},
    {498, 10, {255, 0, 0}, {0, 255, 0}},
};

// The cells of one box read back from its lines: place 0 the tens, 1 the units.
struct BoxCells {
    std::map<std::pair<int, int>, int> place[2];  // (row, column) -> lines drawn
    std::vector<std::tuple<int, int, int>> order;  // (row, column, place) as drawn, once per cell
};

// Rebuilds the glyph cells from the thin vertical lines inside one box. The tens place starts 26
// to the right of the box's left edge and the units place 69 to the right, which for box 0 is x 44
// and x 87. Lines of other boxes are skipped, so the caller passes the whole list once per box.
BoxCells cellsOf(const std::vector<CanvasOp>& lines, int box) {
    BoxCells out;
    const Box& b = Boxes[box];
    for (const CanvasOp& op : lines) {
        if (op.pen.width != 1) continue;  // the frame
        const int x = op.from.x;
        // The last units line stands at 87 + 29 = 116 in box 0. Box 1 starts at 164, so no line
        // can be taken for two boxes.
        if (x < 120 * box + 44 || x > 120 * box + 116) continue;
        if (op.from.y < b.top || op.from.y > b.top + 170) continue;
        EXPECT_EQ(op.pen, (Pen{PenStyle::Solid, 1, b.digit})) << box;
        EXPECT_EQ(op.to.x, x);
        EXPECT_EQ(op.to.y, op.from.y + 20);
        const int p = x >= 120 * box + 87 ? 1 : 0;
        const int base = p == 0 ? 120 * box + 44 : 120 * box + 87;
        // The tens place covers x 44 to 73 in box 0. A line at 74 to 86 would still count as tens
        // by the choice above and give column 3 or 4, so it is reported here.
        EXPECT_LE(x - base, 29) << "a line between the two places";
        // A cell is ten neighbouring lines wide. In box 0 a line at x 65 is 21 from the base, so
        // it belongs to column 2.
        const int c = (x - base) / 10;
        // Rows start 18 below the box's top and repeat every 19. In box 0 a line from y 66 gives
        // (66 - 10 - 18) / 19 = 2. The remainder check that follows catches a line that starts
        // between two rows, which the division would round away.
        const int r = (op.from.y - b.top - 18) / 19;
        EXPECT_EQ((op.from.y - b.top - 18) % 19, 0);
        // The increment returns the old count, so only a cell's first line enters the order, while
        // the map goes on counting up to the ten lines the caller expects.
        if (out.place[p][{r, c}]++ == 0) out.order.emplace_back(r, c, p);
    }
    return out;
}

TEST(RandomNumbers, PaintSortsTheSetAndDrawsEachNumberInItsBox) {
    ProgramState s;
    s.RandomSet = {33, 4, 21, 1, 10};
    RecordingCanvas dc;
    paintRandomNumbersGenerator(dc, s);
    EXPECT_EQ(s.RandomSet, (FiveNumbers{1, 4, 10, 21, 33}));  // sorted in place

    const std::vector<CanvasOp> lines = dc.lines();
    const std::vector<CanvasOp> boxes = dc.rectangles();
    ASSERT_EQ(boxes.size(), 5u);
    const std::pair<const char*, const char*> shown[5] = {{nullptr, GlyphPictures[1]},
                                                          {nullptr, GlyphPictures[4]},
                                                          {GlyphPictures[1], GlyphPictures[0]},
                                                          {GlyphPictures[2], GlyphPictures[1]},
                                                          {GlyphPictures[3], GlyphPictures[3]}};
    for (int i = 0; i < 5; ++i) {
        const Box& b = Boxes[i];
        EXPECT_EQ((std::array{boxes[i].left, boxes[i].top, boxes[i].right, boxes[i].bottom}),
                  (std::array{b.left, b.top, b.left + 122, b.top + 170}))
            << i;
        EXPECT_EQ(boxes[i].pen, (Pen{PenStyle::Solid, 5, b.border})) << i;
        EXPECT_EQ(boxes[i].brush.colour, LightGrey) << i;

        const BoxCells cells = cellsOf(lines, i);
        for (int p = 0; p < 2; ++p) {
            for (const auto& [cell, count] : cells.place[p]) EXPECT_EQ(count, 10) << i;  // ten lines a block
        }
        // A null picture stands for an absent tens digit. It is tested apart because an empty
        // place would otherwise have to match a picture of seven blank rows.
        if (shown[i].first == nullptr) {
            EXPECT_TRUE(cells.place[0].empty()) << "box " << i << " has a tens digit";
        } else {
            EXPECT_EQ(picture(cells.place[0]), shown[i].first) << i;
        }
        EXPECT_EQ(picture(cells.place[1]), shown[i].second) << i;
        // Row by row, column by column, the tens cell before the units cell.
        EXPECT_TRUE(std::is_sorted(cells.order.begin(), cells.order.end())) << i;
    }
}

// The walk starts from the ascending order, the first permutation, and next_permutation returns
// false after the last, so five different numbers give 5! = 120 orders. Starting from another
// order would visit fewer, which the count at the end would show.
TEST(RandomNumbers, TheSortPutsEveryOrderOfFiveNumbersAscending) {
    const FiveNumbers ascending{3, 9, 17, 25, 33};
    FiveNumbers order = ascending;
    int orders = 0;
    do {
        // The sort works on a copy: next_permutation has to continue from the unsorted order.
        FiveNumbers set = order;
        sortRandomSet(set);
        EXPECT_EQ(set, ascending) << int(order[0]) << " " << int(order[1]) << " " << int(order[2]) << " "
                                  << int(order[3]) << " " << int(order[4]);
        ++orders;
    } while (std::next_permutation(order.begin(), order.end()));
    EXPECT_EQ(orders, 120);
}

TEST(RandomNumbers, AGeneratedSetIsShownAscendingAndSortedInPlaceByThePaint) {
    // The set is made in the order drawn; only the paint sorts it, in place.
    ProgramState s;
    // A fixed clock reading makes the generated set the same on every run. It has to be in place
    // before the set is generated.
    s.Clock = [] { return std::uint64_t{20250611}; };
    s.GenerateRandomSet();
    const FiveNumbers drawn = s.RandomSet;
    // If the set came out ascending by chance, the checks below would pass even for a paint that
    // did not sort.
    ASSERT_FALSE(std::is_sorted(drawn.begin(), drawn.end())) << "pick a reading that draws out of order";
    FiveNumbers ascending = drawn;
    std::sort(ascending.begin(), ascending.end());

    RecordingCanvas dc;
    paintRandomNumbersGenerator(dc, s);
    EXPECT_EQ(s.RandomSet, ascending);
    // Box i shows the i-th smallest: its units digit in the units place.
    const std::vector<CanvasOp> lines = dc.lines();
    for (int i = 0; i < 5; ++i) {
        const BoxCells cells = cellsOf(lines, i);
        EXPECT_EQ(picture(cells.place[1]), GlyphPictures[ascending[static_cast<std::size_t>(i)] % 10]) << i;
    }
}

TEST(RandomNumbers, PaintFramesTheScreenAndReleasesEveryPen) {
    ProgramState s;
    s.RandomSet = {5, 6, 7, 8, 9};
    RecordingCanvas dc;
    paintRandomNumbersGenerator(dc, s);
    const std::vector<CanvasOp> lines = dc.lines();
    ASSERT_GE(lines.size(), 4u);
    // The first corner is repeated at the end, so that side i runs from corner i to corner i + 1
    // and the fourth side closes the frame.
    const Point corners[] = {{1, 1}, {636, 1}, {636, 438}, {1, 438}, {1, 1}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(lines[i].from, corners[i]);
        EXPECT_EQ(lines[i].to, corners[i + 1]);
        EXPECT_EQ(lines[i].pen, (Pen{PenStyle::Solid, 3, {255, 0, 255}}));
    }
    // The digits are made of lines, so the screen writes no text at all.
    EXPECT_TRUE(dc.texts().empty());
    EXPECT_EQ(dc.liveObjects(), 0);
    // A digit pen per box, made before the box and selected while it is drawn.
    const std::vector<CanvasOp>& ops = dc.ops();
    int box = 0;
    for (std::size_t i = 0; i < ops.size(); ++i) {
        if (ops[i].kind != OpKind::Rectangle) continue;
        // Stops the test before a sixth rectangle could index past the end of Boxes.
        ASSERT_LT(box, 5);
        bool madeBefore = false;
        for (std::size_t j = 0; j < i; ++j) {
            // Looks only at operations before the rectangle. As no two boxes share a digit colour,
            // a pen made for an earlier box can't satisfy the check for a later one.
            madeBefore = madeBefore || (ops[j].kind == OpKind::CreatePen && ops[j].pen == Pen{PenStyle::Solid, 1, Boxes[box].digit});
        }
        EXPECT_TRUE(madeBefore) << box;
        ++box;
    }
    EXPECT_EQ(box, 5);
}

TEST(RandomNumbers, ScreenTable) {
    const ScreenTable& t = randomNumbersGeneratorScreen();
    EXPECT_EQ(t.title, "Random Numbers Generator");
    EXPECT_EQ(t.screenId, 10);
    EXPECT_EQ(t.menu, "menu0");
    ASSERT_EQ(t.buttons.size(), 2u);
    EXPECT_EQ(t.buttons[0].id, 1019);
    EXPECT_EQ(t.buttons[0].caption, "Generate New Random Numbers");
    EXPECT_EQ((std::array{t.buttons[0].x, t.buttons[0].y, t.buttons[0].width, t.buttons[0].height}),
              (std::array{7, 386, 410, 50}));
    EXPECT_EQ(t.buttons[1].id, 1013);
    EXPECT_EQ(t.buttons[1].caption, "Exit");
    EXPECT_EQ((std::array{t.buttons[1].x, t.buttons[1].y, t.buttons[1].width, t.buttons[1].height}),
              (std::array{417, 386, 215, 50}));
    // Opening shows the current set: no new one, and the span is left alone.
    ProgramState s;
    // Out of order on purpose, so that a sort on opening would show as well as a newly generated
    // set.
    s.RandomSet = {3, 1, 2, 5, 4};
    s.DrawsToTest = 4;
    // The screen may have no opening step, and calling an empty function object would throw.
    if (t.open) t.open(s);
    EXPECT_EQ(s.RandomSet, (FiveNumbers{3, 1, 2, 5, 4}));
    EXPECT_EQ(s.DrawsToTest, 4);
}

}  // namespace
}  // namespace quorvane
