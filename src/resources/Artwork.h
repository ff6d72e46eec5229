// SPDX-License-Identifier: GPL-2.0-or-later
// The program's own pictures: the emblem "BITMAP_1" of the main window and the icon "QR".
//
// Both are 16-colour pictures made by code at start-up, so no image file ships with the
// program and nothing is copied from anywhere.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace quorvane {

struct IndexedPicture {
    int width = 0;
    int height = 0;
    std::array<std::uint32_t, 16> palette{};  // 0xRRGGBB
    std::vector<std::uint8_t> pixels;         // palette indexes, row by row from the top
    std::uint32_t rgbAt(int x, int y) const {
        return palette[pixels[static_cast<std::size_t>(y * width + x)]];
    }
};

// 130 by 157 pixels.
IndexedPicture emblemPicture();
// 32 by 32 pixels.
IndexedPicture iconPicture();

}  // namespace quorvane
