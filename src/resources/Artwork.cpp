// SPDX-License-Identifier: GPL-2.0-or-later
#include "resources/Artwork.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

namespace quorvane {
namespace {

// The sixteen colours of the standard VGA palette, in their usual order, so that each
// picture needs no palette of its own.
enum Colour : std::uint8_t {
    Black, DarkRed, DarkGreen, DarkYellow, DarkBlue, DarkMagenta, DarkCyan, LightGrey,
    DarkGrey, Red, Green, Yellow, Blue, Magenta, Cyan, White
};

constexpr std::array<std::uint32_t, 16> VgaPalette{
    0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xc0c0c0,
    0x808080, 0xff0000, 0x00ff00, 0xffff00, 0x0000ff, 0xff00ff, 0x00ffff, 0xffffff};

// 3 by 5 glyphs, one row per entry, bit 2 the leftmost column.
constexpr std::array<std::array<std::uint8_t, 5>, 11> Glyphs{{
    {7, 5, 5, 5, 7},  // 0
    {2, 6, 2, 2, 7},  // 1
    {7, 1, 7, 4, 7},  // 2
    {7, 1, 7, 1, 7},  // 3
    {5, 5, 7, 1, 1},  // 4
    {7, 4, 7, 1, 7},  // 5
    {7, 4, 7, 5, 7},  // 6
    {7, 1, 1, 2, 2},  // 7
    {7, 5, 7, 5, 7},  // 8
    {7, 5, 7, 1, 7},  // 9
    {1, 1, 2, 4, 4},  // '/'
}};

class Painter {
public:
    Painter(int width, int height, Colour background) {
        picture_.width = width;
        picture_.height = height;
        picture_.palette = VgaPalette;
        picture_.pixels.assign(static_cast<std::size_t>(width * height), background);
    }

    IndexedPicture take() { return std::move(picture_); }

    void set(int x, int y, Colour c) {
        if (x < 0 || y < 0 || x >= picture_.width || y >= picture_.height) return;
        picture_.pixels[static_cast<std::size_t>(y * picture_.width + x)] = c;
    }

    void box(int x, int y, int w, int h, Colour c) {
        for (int j = y; j < y + h; ++j) {
            for (int i = x; i < x + w; ++i) set(i, j, c);
        }
    }

    // Every pixel whose centre lies within radius of (cx, cy); no blending, so the edge
    // stays crisp at 1:1.
    void disc(double cx, double cy, double radius, Colour c) {
        arc(cx, cy, -1.0, radius, 0.0, 360.0, c);
    }

    // The pixels of a ring whose direction from the centre lies between two angles
    // (degrees, clockwise from 3 o'clock, as y grows downwards).
    void arc(double cx, double cy, double inner, double outer, double from, double to,
             Colour c) {
        constexpr double degrees = 180.0 / 3.14159265358979323846;
        const int x0 = static_cast<int>(std::floor(cx - outer));
        const int y0 = static_cast<int>(std::floor(cy - outer));
        const int span = static_cast<int>(std::ceil(2 * outer)) + 1;
        for (int y = y0; y <= y0 + span; ++y) {
            for (int x = x0; x <= x0 + span; ++x) {
                const double dx = x + 0.5 - cx;
                const double dy = y + 0.5 - cy;
                const double d2 = dx * dx + dy * dy;
                if (d2 > outer * outer || (inner >= 0.0 && d2 <= inner * inner)) continue;
                // The angle only matters for a part of the ring, and it is the costly part.
                if (from > 0.0 || to < 360.0) {
                    double a = std::atan2(dy, dx) * degrees;
                    if (a < 0) a += 360.0;
                    if (a < from || a > to) continue;
                }
                set(x, y, c);
            }
        }
    }

    // Glyphs stand one column apart.
    static int textWidth(std::string_view s, int scale) {
        return s.empty() ? 0 : static_cast<int>(s.size()) * 4 * scale - scale;
    }

    // Digits and '/' only.
    void text(int x, int y, std::string_view s, int scale, Colour c) {
        for (const char ch : s) {
            const std::size_t glyph = ch == '/' ? 10 : static_cast<std::size_t>(ch - '0');
            for (int row = 0; row < 5; ++row) {
                for (int col = 0; col < 3; ++col) {
                    if (Glyphs[glyph][static_cast<std::size_t>(row)] & (4 >> col)) {
                        box(x + col * scale, y + row * scale, scale, scale, c);
                    }
                }
            }
            x += 4 * scale;
        }
    }

    void centredText(double cx, int y, std::string_view s, int scale, Colour c) {
        text(static_cast<int>(std::lround(cx - textWidth(s, scale) / 2.0)), y, s, scale, c);
    }

    // A lottery ball: a dark rim, the body, a gloss at the upper left and the number on a
    // white face.
    void ball(double cx, double cy, double radius, Colour body, Colour rim, int number) {
        disc(cx, cy, radius, rim);
        disc(cx, cy, radius - 1, body);
        arc(cx, cy, radius - 4, radius - 2, 195, 255, White);
        disc(cx, cy, radius * 0.6, White);
        centredText(cx, static_cast<int>(std::lround(cy)) - 5, std::to_string(number), 2, Black);
    }

private:
    IndexedPicture picture_;
};

// Half the width of the shield at height y: straight sides with rounded upper corners,
// curving in below to a point.
double shieldHalfWidth(double y, double top, double shoulder, double tip, double half) {
    constexpr double corner = 12.0;
    if (y < top || y > tip) return -1.0;
    if (y < top + corner) {
        const double dy = top + corner - y;
        return half - corner + std::sqrt(std::max(0.0, corner * corner - dy * dy));
    }
    if (y <= shoulder) return half;
    const double t = (y - shoulder) / (tip - shoulder);
    return half * (1.0 - t * t);
}

}  // namespace

IndexedPicture emblemPicture() {
    constexpr int width = 130;
    constexpr int height = 157;
    Painter p(width, height, LightGrey);

    // The shield, from the outside in: black edge, dark blue field, a yellow inner line.
    constexpr double centre = width / 2.0;
    auto inside = [&](int x, int y, double inset) {
        const double hw = shieldHalfWidth(y + 0.5, 2.0 + inset, 108.0, 154.0 - inset * 1.9,
                                          61.0 - inset);
        return std::fabs(x + 0.5 - centre) <= hw;
    };
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (inside(x, y, 5.0) && !inside(x, y, 6.0)) {
                p.set(x, y, Yellow);
            } else if (inside(x, y, 1.0)) {
                p.set(x, y, DarkBlue);
            } else if (inside(x, y, 0.0)) {
                p.set(x, y, Black);
            }
        }
    }

    // Five balls, three over two, as a drawn set of five numbers.
    constexpr std::array<int, 5> drawn{2, 13, 18, 24, 33};
    p.ball(centre - 34, 33, 15, Red, DarkRed, drawn[0]);
    p.ball(centre, 33, 15, Yellow, DarkYellow, drawn[1]);
    p.ball(centre + 34, 33, 15, Green, DarkGreen, drawn[2]);
    p.ball(centre - 17, 62, 15, Cyan, DarkCyan, drawn[3]);
    p.ball(centre + 17, 62, 15, Magenta, DarkMagenta, drawn[4]);

    p.centredText(centre, 87, "5/34", 3, White);

    // Below, a ticket of the 34 numbers, seven to a row, with the same five marked.
    constexpr int cell = 4;
    constexpr int left = static_cast<int>(centre) - (7 * (cell + 1) - 1) / 2;
    for (int n = 1; n <= 34; ++n) {
        const bool marked = std::find(drawn.begin(), drawn.end(), n) != drawn.end();
        p.box(left + (n - 1) % 7 * (cell + 1), 110 + (n - 1) / 7 * (cell + 1), cell, cell,
              marked ? Red : LightGrey);
    }
    return p.take();
}

IndexedPicture iconPicture() {
    Painter p(32, 32, DarkBlue);
    p.ball(16, 16, 14, Red, DarkRed, 5);
    return p.take();
}

}  // namespace quorvane
