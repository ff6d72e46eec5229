// SPDX-License-Identifier: GPL-2.0-or-later
#include "analyses/SkippingHabitTable.h"

#include <algorithm>
#include <vector>

#include "data/ProgramState.h"
#include "platform/canvas/Primitives.h"

namespace quorvane {
namespace {

// Counts how many draws the tested number stayed away between its drawings and shows the tally in
// a ten by ten table. countSkips walks the archive from the oldest draw and files the skips by
// length; DrawSkipTableBody writes the counts, the title and the tested number. The full paint
// draws headings and ruling and then the body, while the command redraws the body alone, so
// anything that depends on the tested number or the span belongs in the body.
constexpr Colour Red{255, 0, 0};
constexpr Colour Blue{0, 0, 255};
constexpr Colour Navy{0, 0, 127};
constexpr Colour Yellow{255, 255, 0};
constexpr Colour Purple{127, 0, 127};

constexpr int LastSpan = 6;  // since the first draw

// An unknown span counts as span 1. countSkips and skipSpanTitle both go through here, so the
// title matches the counts.
int validSpan(int span) { return span >= 1 && span <= LastSpan ? span : 1; }

void countSkip(SkipCounts& counts, int length) {
    // Skips too long for the table are gathered in the last counter instead of running past the
    // array.
    ++counts.counter[static_cast<std::size_t>(std::min(length, SkipCounters - 1))];
}

}  // namespace

SkipCounts countSkips(const DrawData& draws, int tested, int span) {
    SkipCounts counts;
    span = validSpan(span);
    const int drawCount = std::min<int>(draws.DrawCount, static_cast<int>(draws.DrawArchive.size()));
    if (drawCount <= 0) return counts;
    const int newest = drawCount - 1;
    const int length = span == LastSpan ? newest : SpanLength[static_cast<std::size_t>(span)];
    // The draws that hold the number are kept with the archive: a long archive would
    // otherwise be walked at every redraw.
    const std::vector<int>& drawings = draws.drawingsOf(tested);
    const std::size_t found = static_cast<std::size_t>(
        std::upper_bound(drawings.begin(), drawings.end(), newest) - drawings.begin());
    // Only the drawings inside the span are counted, each with the skip since the one
    // before it; before the first draw, as if the number had been drawn just before it.
    std::size_t d = static_cast<std::size_t>(
        std::upper_bound(drawings.begin(), drawings.begin() + static_cast<std::ptrdiff_t>(found), newest - length) -
        drawings.begin());
    int next = d == 0 ? 0 : drawings[d - 1] + 1;
    for (; d < found; ++d) {
        const int i = drawings[d];
        countSkip(counts, i - next);
        next = i + 1;
    }
    if (next < newest + 1) countSkip(counts, newest + 1 - next);
    return counts;
}

std::string_view skipSpanTitle(int span) {
    constexpr std::string_view titles[] = {
        "        Past 200 Draws                  ",
        "        Past 100 Draws                  ",
        "         Past 50 Draws                   ",
        "         Past 25 Draws                   ",
        "         Past 10 Draws                   ",
        "  Draws since February 5, 1993",
    };
    return titles[validSpan(span) - 1];
}

void DrawSkipTableBody(Canvas& dc, const ProgramState& state) {
    // Set again here because the command calls this without the full paint before it.
    dc.setBkColor(LightGrey);
    const SkipCounts counts = countSkips(state.Draws, state.TestedNumber, state.DrawsToTest);
    dc.setTextColor(Yellow);
    dc.textOut(610, 7, formatNumber(state.TestedNumber, 2) + "  ");
    dc.setTextColor(Purple);
    for (int r = 0; r < 10; ++r) {
        for (int c = 0; c < 10; ++c) {
            // The box wipes the cell's earlier value; a count of 0 leaves it blank.
            DrawBox(dc, 40 * c + 147, 30 * r + 73, 40 * c + 172, 30 * r + 83, 1, LightGrey);
            // The row gives the tens and the column the units: a skip of 37 is in row 3, column 7,
            // written at x = 427, y = 160.
            const int count = counts.counter[static_cast<std::size_t>(10 * r + c)];
            if (count > 0) dc.textOut(40 * c + 147, 30 * r + 70, formatNumber(count, 3));
        }
    }
    dc.setTextColor(Blue);
    dc.textOut(200, 7, "          ");  // wipes the draw count of the longest span
    dc.textOut(240, 7, skipSpanTitle(state.DrawsToTest));
    // Comes after the blanks above, which are written at the same place and would wipe the count.
    if (state.DrawsToTest == LastSpan) {
        dc.setTextColor(Yellow);
        dc.textOut(200, 7, formatNumber(state.Draws.DrawCount, 0));
    }
}

void paintSkippingHabitTable(Canvas& dc, ProgramState& state) {
    dc.setBkColor(LightGrey);
    DrawFrame(dc, 1, 1, 636, 438, 3, Red);
    // Text stays in the context's default black here.
    for (int i = 0; i < 10; ++i) {
        dc.textOut(40 * i + 156, 40, formatNumber(i, 0));
        if (i == 0) continue;  // row 0 has no heading and no line above it
        dc.textOut(111, 30 * i + 70, formatNumber(10 * i, 0));
        DrawLine(dc, 102, 30 * i + 63, 536, 30 * i + 63, PenStyle::Solid, 2, Blue);
        DrawLine(dc, 40 * i + 139, 36, 40 * i + 139, 360, PenStyle::Solid, 2, Blue);
    }
    // The thick red rules come after the blue ones and so cover their ends.
    DrawLine(dc, 98, 32, 539, 32, PenStyle::Solid, 5, Red);
    DrawLine(dc, 98, 62, 539, 62, PenStyle::Solid, 5, Red);
    DrawLine(dc, 98, 363, 539, 363, PenStyle::Solid, 5, Red);
    DrawLine(dc, 98, 35, 98, 363, PenStyle::Solid, 5, Red);
    DrawLine(dc, 138, 35, 138, 363, PenStyle::Solid, 5, Red);
    DrawLine(dc, 539, 35, 539, 363, PenStyle::Solid, 5, Red);
    // Must wait until the headings are written, as they rely on the default text colour.
    dc.setTextColor(Navy);
    dc.textOut(500, 7, "Tested Number:");
    DrawSkipTableBody(dc, state);
}

const ScreenTable& skippingHabitTableScreen() {
    static const ScreenTable table{
        .title = "Skipping Habit Table",
        .screenId = 9,
        .menu = "menu9",
        .buttons = {{1015, "Number DN", 7, 395, 208, 40},
                    {1016, "Number UP", 215, 395, 208, 40},
                    {1013, "Exit", 423, 395, 209, 40}},
        .open = [](ProgramState& s) { s.DrawsToTest = 1; },
        .paint = paintSkippingHabitTable,
        .leftButton = {},
        .commands = {{SkipTableBodyCommand,
                      [](ViewContext& view, ProgramState& s) {
                          // Headings and ruling do not depend on the number or the span, so they
                          // can stay on screen.
                          view.drawNow([&s](Canvas& dc) { DrawSkipTableBody(dc, s); });
                      }}},
    };
    return table;
}

}  // namespace quorvane
