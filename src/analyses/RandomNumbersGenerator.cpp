// SPDX-License-Identifier: GPL-2.0-or-later
#include "analyses/RandomNumbersGenerator.h"

#include <utility>

#include "data/ProgramState.h"
#include "platform/canvas/Primitives.h"

namespace quorvane {
namespace {

// Paints the shared random set as five large two-digit numbers, each built from lit cells looked
// up in the header's glyph tables. Each paint sorts the set held in ProgramState first, so box
// order is number order, then splits each number into digits and fills their cells with that box's
// digit pen. The screen table at the end hands this paint to the screen code.
constexpr Colour Magenta{255, 0, 255};

struct BoxColours {
    Colour border;
    Colour digit;
};

constexpr BoxColours Boxes[5] = {
    {{255, 255, 0}, {0, 0, 255}},
    {{0, 255, 0}, {255, 127, 0}},
    {{0, 255, 255}, {255, 0, 255}},
    {{255, 0, 255}, {255, 255, 0}},
    {{255, 0, 0}, {0, 255, 0}},
};

// A lit cell: ten one-pixel lines of the selected pen, each reaching one pixel past the
// cell's bottom row because the end point is not drawn.
void drawCell(Canvas& dc, int left, int top) {
    for (int x = left; x <= left + 9; ++x) {
        dc.moveTo(x, top);
        dc.lineTo(x, top + 20);
    }
}

}  // namespace

// Needs 0..99, since both digits index the ten rows of DigitGlyphs: 27 gives tens 2 and units 27 -
// 20 = 7.
ShownDigits shownDigits(int value) {
    if (value <= 9) return {-1, value};
    return {value / 10, value - 10 * (value / 10)};
}

void sortRandomSet(FiveNumbers& set) {
    for (std::size_t i = 0; i < 4; ++i) {
        for (std::size_t j = i + 1; j < 5; ++j) {
            if (set[i] > set[j]) std::swap(set[i], set[j]);
        }
    }
}

void paintRandomNumbersGenerator(Canvas& dc, ProgramState& state) {
    DrawFrame(dc, 1, 1, 636, 438, 3, Magenta);
    sortRandomSet(state.RandomSet);
    for (int i = 0; i < 5; ++i) {
        const BoxColours& colours = Boxes[i];
        // Boxes are 122 wide at a step of 120, so neighbours would overlap in one row; alternating
        // the top keeps them apart.
        const int top = i % 2 == 0 ? 10 : 208;
        const ObjectHandle pen = dc.createPen(PenStyle::Solid, 1, colours.digit);
        const ObjectHandle old = dc.selectObject(pen);
        // The fill clears the digits of an earlier set.
        DrawBox(dc, 120 * i + 18, top, 120 * i + 140, top + 170, 5, colours.border);
        const ShownDigits digits = shownDigits(state.RandomSet[static_cast<std::size_t>(i)]);
        for (int r = 0; r < GlyphRows; ++r) {
            // Rows step by 19 while a cell is 20 pixels tall, so lit cells stacked in a column
            // join without a gap.
            const int y = top + 18 + 19 * r;
            for (int c = 0; c < GlyphColumns; ++c) {
                if (digits.tens >= 0 && glyphCellLit(digits.tens, r, c)) drawCell(dc, 120 * i + 44 + 10 * c, y);
                if (glyphCellLit(digits.units, r, c)) drawCell(dc, 120 * i + 87 + 10 * c, y);
            }
        }
        // The earlier pen goes back first, so the context never holds a deleted one.
        dc.selectObject(old);
        dc.deleteObject(pen);
    }
}

const ScreenTable& randomNumbersGeneratorScreen() {
    static const ScreenTable table{
        .title = "Random Numbers Generator",
        .screenId = 10,
        .menu = "menu0",
        .buttons = {{1019, "Generate New Random Numbers", 7, 386, 410, 50}, {1013, "Exit", 417, 386, 215, 50}},
        .open = {},
        .paint = paintRandomNumbersGenerator,
        .leftButton = {},
        .commands = {},
    };
    return table;
}

}  // namespace quorvane
