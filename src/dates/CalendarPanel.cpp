// SPDX-License-Identifier: GPL-2.0-or-later
#include "dates/CalendarPanel.h"

#include "data/DrawCalendar.h"
#include "data/ProgramState.h"
#include "platform/canvas/Primitives.h"

namespace quorvane {
namespace {

// Repaints what depends on the selected draw: the date line, the month heading, the day cells and
// the five numbers. CalendarPanel takes the date from SelectedDraw, while shownDraw takes the
// numbers from RecentDraws through RecentPosition on the entry screens and from DrawArchive
// elsewhere. On the entry screens the two selections must therefore name the same draw before the
// panel is drawn.
constexpr Colour Red{255, 0, 0};
constexpr Colour Yellow{255, 255, 0};
constexpr Colour Black{0, 0, 0};
constexpr Colour Blue{0, 0, 255};

// The screens whose panel shows a RecentDraws entry: the entry date screen, alone or with
// its data-entry view above it.
bool showsRecentEntry(int screenId) { return screenId == 7 || screenId == 13; }

// A selection outside the stored draws gives a default record, so neither array is read past its
// end.
DrawRecord shownDraw(const ProgramState& state) {
    const DrawData& data = state.Draws;
    if (showsRecentEntry(state.ScreenId)) {
        const int p = state.RecentPosition;
        return p >= 1 && p <= RecentEntries ? data.RecentDraws[static_cast<std::size_t>(p)] : DrawRecord{};
    }
    const int i = state.SelectedDraw;
    return i >= 0 && i < static_cast<int>(data.DrawArchive.size()) ? data.DrawArchive[static_cast<std::size_t>(i)]
                                                                   : DrawRecord{};
}

}  // namespace

// The text grows by two characters a step and can end one over: 11 characters centred to 30 become
// 31.
std::string centred(std::string text, std::size_t width) {
    while (text.size() < width) text = ' ' + text + ' ';
    return text;
}

// Draws count from 0, so selectedDraw 4 reads " (5 Draws)".
std::string spanText(const std::string& dateText, int selectedDraw) {
    std::string text = dateText;
    if (text.size() < 29) text.append(29 - text.size(), ' ');
    text += " (" + std::to_string(selectedDraw + 1) + (selectedDraw == 0 ? " Draw)" : " Draws)");
    return text;
}

void CalendarPanel(Canvas& dc, ProgramState& state) {
    dc.setBkColor(LightGrey);
    const DrawDateResult date = DrawDate(state.SelectedDraw);
    const std::string dateText = DateText(state.SelectedDraw);
    state.SelectedDateText = dateText;

    dc.setTextColor(Yellow);
    dc.textOut(320, 96, centred(dateText, 50));

    dc.setTextColor(Black);
    state.SelectedSpanText = spanText(dateText, state.SelectedDraw);

    std::string heading(MonthNames[static_cast<std::size_t>(date.month)]);
    heading += "  " + std::to_string(date.year);
    dc.textOut(82, 24, centred(std::move(heading), 30));

    const MonthSheet sheet(date.month, date.year);
    // Padded to two characters because it is compared with the sheet's two-character cells.
    const std::string selectedDay = formatNumber(date.day, 2);
    for (int r = 1; r <= 6; ++r) {
        for (int c = 1; c <= 7; ++c) {
            const std::string_view cell = sheet.cell(r, c);
            DrawFrame(dc, 40 * c - 15, 36 * r + 55, 40 * c + 14, 36 * r + 80, 3,
                      cell == selectedDay ? Red : LightGrey);
            // A blank cell is written as five blanks, wide enough to cover a day.
            dc.textOut(40 * c - 12, 36 * r + 60, cell == "  " ? std::string(5, ' ') : ' ' + std::string(cell) + ' ');
        }
    }

    const DrawRecord numbers = shownDraw(state);
    dc.setTextColor(Blue);
    for (int m = 1; m <= NumbersPerDraw; ++m) {
        // Lands inside the boxes DateSelectionLayout draws: for m = 1 the text starts at x 351, in
        // the box from 345 to 380.
        dc.textOut(55 * m + 296, 168, ' ' + formatNumber(numbers.numbers[static_cast<std::size_t>(m - 1)], 2) + ' ');
    }
}

}  // namespace quorvane
