// SPDX-License-Identifier: GPL-2.0-or-later
// Random Numbers Generator: the random set in large dot-matrix digits, one coloured box per
// number, ascending from left to right.
//
// The paint sorts the shared set in place, so once shown it stays sorted; a new set comes
// only from the shared "Generate New Random Numbers" command.
#pragma once

#include <array>
#include <cstdint>

#include "data/RandomSet.h"
#include "platform/canvas/ScreenTable.h"

namespace quorvane {

inline constexpr int GlyphRows = 7;
inline constexpr int GlyphColumns = 3;

// The seven rows a digit is made of, left cell to right (1 = lit): pattern p lights the
// set bits of p + 1, the left cell standing for 4.
inline constexpr std::array<std::array<std::uint8_t, GlyphColumns>, GlyphRows> RowPatterns{{
    {0, 0, 1}, {0, 1, 0}, {0, 1, 1}, {1, 0, 0}, {1, 0, 1}, {1, 1, 0}, {1, 1, 1},
}};

// For each digit, the RowPatterns index of its rows from the top.
inline constexpr std::array<std::array<std::uint8_t, GlyphRows>, 10> DigitGlyphs{{
    {6, 4, 4, 4, 4, 4, 6},  // 0
    {1, 1, 1, 1, 1, 1, 1},  // 1
    {6, 4, 0, 1, 3, 3, 6},  // 2
    {6, 4, 0, 2, 0, 4, 6},  // 3
    {3, 4, 4, 6, 0, 0, 0},  // 4
    {6, 3, 3, 6, 0, 4, 6},  // 5
    {6, 4, 3, 3, 6, 4, 6},  // 6
    {6, 0, 0, 1, 1, 3, 3},  // 7
    {6, 4, 6, 1, 6, 4, 6},  // 8
    {6, 4, 6, 0, 0, 4, 6},  // 9
}};

inline bool glyphCellLit(int digit, int row, int column) {
    return RowPatterns[DigitGlyphs[static_cast<std::size_t>(digit)][static_cast<std::size_t>(row)]]
                      [static_cast<std::size_t>(column)] != 0;
}

// The digits a number is shown with: one-digit numbers stand in the units place alone.
struct ShownDigits {
    int tens = -1;  // -1: the tens place stays empty
    int units = 0;
};

ShownDigits shownDigits(int value);

// Ascending, exchanging out-of-order pairs in place.
void sortRandomSet(FiveNumbers& set);

void paintRandomNumbersGenerator(Canvas& dc, ProgramState& state);

const ScreenTable& randomNumbersGeneratorScreen();

}  // namespace quorvane
