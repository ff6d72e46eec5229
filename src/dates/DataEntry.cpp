// SPDX-License-Identifier: GPL-2.0-or-later
#include "dates/DataEntry.h"

#include <algorithm>

#include "data/DrawCalendar.h"
#include "data/ProgramState.h"
#include "platform/canvas/Primitives.h"

namespace quorvane {
namespace {

// Lets the user pick five of the numbers 1..34 for one draw and saves them. A click is left in
// EntryClickX and EntryClickY; the RedrawEntryPanel command then has drawEntryPanel apply it to
// EntryNumbers, redraw the slots and marks and set EntryValid, without which save does nothing.
// Drawing and hit testing repeat the same grid arithmetic, 41 pixels across and 39 down, so a
// change to the grid must be made in all of them together.
constexpr Colour Red{255, 0, 0};
constexpr Colour Navy{0, 0, 127};
constexpr Colour Blue{0, 0, 255};
constexpr Colour Yellow{255, 255, 0};

constexpr int RedrawEntryPanel = 11118;
constexpr int ExitWithoutSaving = 1017;

// Numbers run down the columns: 1..7 fill column 0, and 34 falls in column 4, row 5.
int column(int n) { return (n - 1) / 7; }
int row(int n) { return (n - 1) % 7; }

// The mark fits inside the number's box: for 1 it spans 80..106 across, within the frame's
// 74..111. Drawn in LightGrey it wipes out a red one.
void drawMark(Canvas& dc, int n, Colour colour) {
    const int c = column(n), r = row(n);
    DrawFrame(dc, 41 * c + 80, 39 * r + 146, 41 * c + 106, 39 * r + 172, 4, colour);
}

// Five blanks-padded characters: a blank before two digits, two before one, one after.
std::string slotText(int v) { return formatNumber(v, 3) + " "; }

// The archive read again, and the entry screen over it: the draw being entered is the same
// one (the next draw stays the next one, whatever the file now holds), with the numbers
// typed still picked.
void reloadKeepingEntry(ViewContext& view, ProgramState& state) {
    const int selected = state.SelectedDraw;
    // Must be settled before the reload, while DrawCount is still the old count.
    const bool wasNext = selected == state.Draws.DrawCount;
    const FiveNumbers typed = state.EntryNumbers;
    if (const std::string why = state.ReloadArchive(state); !why.empty()) {
        view.showMessage("Quorvane", "The archive could not be reloaded: " + why + "\n\nYour numbers are kept.");
        return;
    }
    const int count = state.Draws.DrawCount;
    const int now = wasNext ? count : std::min(selected, count);
    state.SelectedDraw = static_cast<std::int16_t>(now);
    // Position 201 is the next draw and 200 the newest: with 500 draws, draw 499 gives 499 - 500 +
    // 201 = 200. The clamp keeps older draws from going below position 1.
    state.RecentPosition = static_cast<std::int16_t>(std::clamp(now - count + 201, 1, 201));
    state.SelectedDateText = DateText(now);
    state.EntryNumbers = typed;
    view.repaintView();
}

// Each early return comes before storeDraw, so a draw that is invalid, unconfirmed or refused is
// not applied in memory.
void save(ViewContext& view, ProgramState& state) {
    if (!state.EntryValid) return;
    DrawRecord record;
    record.numbers = state.EntryNumbers;
    const int s = state.SelectedDraw;
    DrawData& d = state.Draws;
    // Draws count from 0, so an index equal to DrawCount is one past the last: the draw is
    // appended instead of replaced.
    const bool next = s == d.DrawCount;
    // No draw past the calendar's last is ever written: the next start would refuse the file.
    if (s > LastCalendarDraw) return;

    // The change is made in a copy, so that DrawArchive still holds the old draws if the save does
    // not go through.
    std::vector<DrawRecord> changed = d.DrawArchive;
    if (next) {
        changed.push_back(record);
    } else {
        changed[static_cast<std::size_t>(s)] = record;
    }
    // Both callbacks may be unset: without ConfirmSave the save goes on unasked, without
    // SaveArchive a result is made up here instead.
    if (state.ConfirmSave && !state.ConfirmSave(changed)) return;
    const ArchiveSaveResult result =
        state.SaveArchive ? state.SaveArchive(changed) : ArchiveSaveResult("there is no place to keep it");
    if (!result.refused.empty()) {
        // Nothing is applied: the screen stays, with the numbers still selected.
        if (result.changedOnDisk && state.ReloadArchive) {
            // Offered only when ReloadArchive is set, because reloadKeepingEntry calls it without
            // testing.
            if (view.ask("Quorvane",
                         "The draw was not saved: " + result.refused +
                             ".\n\nYour numbers are kept. Reload the archive from its file? The numbers stay "
                             "picked; check the draw, then save again.",
                         "Reload", "Keep Editing")) {
                reloadKeepingEntry(view, state);
            }
            return;
        }
        const std::string advice = result.advice.empty()
                                       ? "Free some space or make the data folder writable, then save again."
                                       : result.advice;
        view.showMessage("Quorvane", "The draw was not saved: " + result.refused + ".\n\nThe archive is unchanged. " + advice);
        return;
    }
    d.storeDraw(s, record);
    // The draw just entered is now the newest, which is position 200; 201 would mean the draw
    // after it.
    if (next) state.RecentPosition = 200;
    if (!result.warning.empty()) view.showMessage("Quorvane", "The draw was saved, but " + result.warning);
    view.pressButton(ExitWithoutSaving);  // closes exactly as "Exit without Saving"
}

}  // namespace

// Truncation also puts points up to 40 pixels left of the grid in column 0 and up to 38 above it
// in row 0; the mouse handler's bounds keep such clicks out. Point (115, 140) gives column 1, row
// 0, which is number 8.
int entryNumberAt(int x, int y) {
    const int c = (x - 74) / 41;  // truncating towards zero
    const int r = (y - 140) / 39;
    if (c < 0 || c > 4 || r < 0 || r > 6 || 7 * c + r >= 34) return 0;
    return 7 * c + r + 1;
}

// The reverse of entryNumberAt: 34 gives (256, 353), which maps back to column 4, row 5.
EntryPoint entryNumberCentre(int n) { return {41 * column(n) + 92, 39 * row(n) + 158}; }

// With {0, 5, 9, 20, 31}, a click on 9 leaves {0, 0, 5, 20, 31} and a click on 12 gives {5, 9, 12,
// 20, 31}. When all five slots are taken, a click on another number changes nothing.
int applyEntryClick(FiveNumbers& slots, int n) {
    if (n == 0) return 0;
    int deselected = 0;
    for (std::uint8_t& v : slots) {
        if (v == n) {
            v = 0;
            deselected = n;
        }
    }
    if (deselected == 0) {
        for (std::uint8_t& v : slots) {
            if (v == 0) {
                v = static_cast<std::uint8_t>(n);
                break;
            }
        }
    }
    for (std::size_t i = 0; i < 4; ++i) {
        for (std::size_t j = i + 1; j < 5; ++j) {
            if (slots[i] > slots[j]) std::swap(slots[i], slots[j]);
        }
    }
    return deselected;
}

// Drawing applies the stored click, so a second call with the same coordinates would undo the
// first. A full paint has to move the click off the grid beforehand.
void drawEntryPanel(Canvas& dc, ProgramState& state) {
    dc.setBkColor(LightGrey);
    const int n = entryNumberAt(state.EntryClickX, state.EntryClickY);
    // Only a deselected number needs its mark wiped: sorting moves the slots, but marks belong to
    // numbers.
    if (const int deselected = applyEntryClick(state.EntryNumbers, n)) drawMark(dc, deselected, LightGrey);

    dc.setTextColor(Blue);
    for (int k = 1; k <= 5; ++k) dc.textOut(52 * k + 6, 77, slotText(state.EntryNumbers[k - 1]));
    for (std::uint8_t v : state.EntryNumbers) {
        if (v != 0) drawMark(dc, v, Red);
    }
    // Five filled slots are enough to test for, as applyEntryClick does not put a number in twice.
    state.EntryValid = true;
    for (std::uint8_t v : state.EntryNumbers) state.EntryValid = state.EntryValid && v != 0;
    if (state.EntryValid) {
        dc.setTextColor(Blue);
        // The blanks at both ends let this text cover the INVALID one, which starts three pixels
        // further right.
        dc.textOut(54, 114, "    Data is VALID and CAN be Saved   ");
    } else {
        dc.setTextColor(Red);
        dc.textOut(57, 114, "Data is INVALID and CAN'T be Saved");
    }
}

void paintDataEntry(Canvas& dc, ProgramState& state) {
    dc.setBkColor(LightGrey);
    DrawFrame(dc, 1, 1, 636, 438, 3, Red);
    dc.setTextColor(Navy);
    DrawBox(dc, 355, 244, 630, 332, 5, Red);
    // (1000 - 74) / 41 is 22, far past column 4, so entryNumberAt returns 0.
    state.EntryClickX = 1000;  // the panel below applies no click
    dc.textOut(373, 260, "Use  Left Mouse Button  to  Select  or");
    dc.textOut(373, 280, "Deselect  Numbers.    Unwanted  Old");
    dc.textOut(373, 300, "Numbers Should be First Deselected.");
    dc.textOut(41, 7, "Enter New Data for:");
    dc.setTextColor(Yellow);
    dc.textOut(80, 33, state.SelectedDateText);
    for (int k = 1; k <= 5; ++k) DrawBox(dc, 52 * k, 67, 52 * k + 38, 103, 3, Red);
    dc.setTextColor(Navy);
    for (int r = 0; r <= 6; ++r) {
        for (int c = 0; c <= 4; ++c) {
            // Five columns of seven make 35 cells; the last one, column 4, row 6, stays empty.
            if (7 * c + r >= 34) continue;
            DrawFrame(dc, 41 * c + 74, 39 * r + 141, 41 * c + 111, 39 * r + 176, 3, Navy);
            dc.textOut(41 * c + 85, 39 * r + 151, formatNumber(7 * c + r + 1, 2));
        }
    }
    // Comes last, so that marks and slot texts land on top of the boxes just drawn.
    drawEntryPanel(dc, state);
}

const ScreenTable& dataEntryScreen() {
    static const ScreenTable table{
        .title = "Enter New Data",
        .screenId = 13,
        .menu = "menu_3",
        .buttons = {{1000, "Save New Data and Exit", 353, 140, 279, 80},
                    {1017, "Exit without Saving", 353, 356, 279, 80}},
        .open =
            [](ProgramState& s) {
                // Point (0, 0) is no click either: -74 / 41 truncates to -1, which is off the
                // grid.
                s.EntryClickX = 0;
                s.EntryClickY = 0;
                s.EntryNumbers = s.Draws.RecentDraws[s.RecentPosition].numbers;
                // Stays false until the first paint works it out from the slots.
                s.EntryValid = false;
            },
        .paint = paintDataEntry,
        .leftButton =
            [](ViewContext& view, ProgramState& s, int x, int y) {
                s.EntryClickX = x;
                s.EntryClickY = y;
                if (x > 73 && x < 280 && y > 142 && y < 411) view.sendCommand(RedrawEntryPanel);
            },
        .commands = {{RedrawEntryPanel,
                      [](ViewContext& view, ProgramState& s) {
                          view.drawNow([&s](Canvas& dc) { drawEntryPanel(dc, s); });
                      }},
                     {1000, save}},
    };
    return table;
}

}  // namespace quorvane
