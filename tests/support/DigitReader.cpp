// SPDX-License-Identifier: GPL-2.0-or-later
#include "support/DigitReader.h"

namespace quorvane::testing {
namespace {

// Rows 0..6 from the top, '#' lit.
const char* const Pictures[10] = {
    "### #.# #.# #.# #.# #.# ###", ".#. .#. .#. .#. .#. .#. .#.", "### #.# ..# .#. #.. #.. ###",
    "### #.# ..# .## ..# #.# ###", "#.. #.# #.# ### ..# ..# ..#", "### #.. #.. ### ..# #.# ###",
    "### #.# #.. #.. ### #.# ###", "### ..# ..# .#. .#. #.. #..", "### #.# ### .#. ### #.# ###",
    "### #.# ### ..# ..# #.# ###",
};

// Indexed by box. A pixel counts as lit only when it equals its box's colour exactly.
const Rgb DigitColours[5] = {{0, 0, 255}, {255, 127, 0}, {255, 0, 255}, {255, 255, 0}, {0, 255, 0}};

// The picture of the place whose left cell column starts at x, or "" when nothing is lit.
std::string placePicture(const std::function<Rgb(int, int)>& pixel, int x, int top, Rgb ink) {
    std::string out;
    bool any = false;
    // The tens place of box 0 (x 44, top 10) is sampled at x 49, 59, 69 and y 38, 57, up to 152.
    // Neighbouring rows overlap by one pixel line, which the centres stay clear of.
    for (int r = 0; r < 7; ++r) {
        if (r > 0) out += ' ';
        for (int c = 0; c < 3; ++c) {
            // A cell is 10 wide and 20 high; rows are 19 apart.
            const bool lit = pixel(x + 10 * c + 5, top + 18 + 19 * r + 10) == ink;
            any = any || lit;
            out += lit ? '#' : '.';
        }
    }
    return any ? out : std::string();
}

// Needs all 21 cells to match; one wrong cell gives nullopt, not the nearest digit.
std::optional<int> digitOf(const std::string& picture) {
    for (int d = 0; d < 10; ++d) {
        if (picture == Pictures[d]) return d;
    }
    return std::nullopt;
}

}  // namespace

std::array<std::optional<int>, 5> readRandomNumbers(const std::function<Rgb(int x, int y)>& pixel) {
    std::array<std::optional<int>, 5> out;
    for (int i = 0; i < 5; ++i) {
        // Boxes 0, 2 and 4 stand in the upper row, 1 and 3 in the lower.
        const int top = i % 2 == 0 ? 10 : 208;
        const std::string tens = placePicture(pixel, 120 * i + 44, top, DigitColours[i]);
        const std::string units = placePicture(pixel, 120 * i + 87, top, DigitColours[i]);
        const std::optional<int> u = digitOf(units);
        // Without a readable units digit the box stays nullopt, even if its tens digit is sound.
        if (!u) continue;
        // A blank tens place means a one-digit number; one that is lit but matches no digit leaves
        // the box nullopt.
        if (tens.empty()) {
            out[i] = *u;
        } else if (const std::optional<int> t = digitOf(tens)) {
            out[i] = 10 * *t + *u;
        }
    }
    return out;
}

}  // namespace quorvane::testing
