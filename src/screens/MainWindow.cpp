// SPDX-License-Identifier: GPL-2.0-or-later
#include "screens/MainWindow.h"

#include "resources/Artwork.h"

namespace quorvane {
namespace {

// Describes the main window as a table of buttons and a paint function, and supplies the emblem it
// paints. Painting asks emblemBitmap() for the picture, which toBitmap() converts from palette
// indexes to RGB on the first call only, and BlitBitmap() copies it to the canvas.
Bitmap toBitmap(const IndexedPicture& picture) {
    Bitmap b;
    b.width = picture.width;
    b.height = picture.height;
    b.pixels.reserve(static_cast<std::size_t>(b.width * b.height));
    for (int y = 0; y < b.height; ++y) {
        for (int x = 0; x < b.width; ++x) {
            const std::uint32_t rgb = picture.rgbAt(x, y);
            // Each cast keeps the low eight bits, so 0x808000 becomes 128, 128, 0.
            b.pixels.push_back({static_cast<std::uint8_t>(rgb >> 16), static_cast<std::uint8_t>(rgb >> 8),
                                static_cast<std::uint8_t>(rgb)});
        }
    }
    b.pack();
    return b;
}

}  // namespace

void BlitBitmap(Canvas& dc, int x, int y, const Bitmap& picture) { dc.copyBitmap(x, y, picture); }

const Bitmap& emblemBitmap() {
    static const Bitmap picture = toBitmap(emblemPicture());
    return picture;
}

// Each row moves a column 20 inward and 35 down, the button height, so the rows touch. "Exit
// Program" spans 259 to 379 and ends at 330, exactly filling the gap in the second row; the third
// row's gap is narrower.
const ScreenTable& mainWindowScreen() {
    // The two columns form a V; "Exit Program" stands between their tops.
    static const ScreenTable table{
        .title = "Quorvane",
        .screenId = 0,
        .menu = "menum",
        .buttons = {{1000, "Frequency Analyses", 10, 260, 229, 35},
                    {1001, "Regression Analyses", 30, 295, 229, 35},
                    {1002, "Conjunction Analyses", 50, 330, 229, 35},
                    {1003, "'OVERDUE' Chart", 70, 365, 229, 35},
                    {1004, "Frequency Chart", 90, 400, 229, 35},
                    {1005, "Patterns", 399, 260, 229, 35},
                    {1008, "Skipping Habit Table", 379, 295, 229, 35},
                    {1007, "Archives and Trend Analyses", 359, 330, 229, 35},
                    {1006, "Enter New or Change Old Data", 339, 365, 229, 35},
                    {1009, "Random Generator", 319, 400, 229, 35},
                    {1010, "Exit Program", 259, 260, 120, 70}},
        .open = {},
        .paint = [](Canvas& dc, ProgramState&) { BlitBitmap(dc, 255, 45, emblemBitmap()); },
        .leftButton = {},
        .commands = {},
    };
    return table;
}

}  // namespace quorvane
