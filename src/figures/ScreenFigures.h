// SPDX-License-Identifier: GPL-2.0-or-later
// ScreenFigures: the figures behind an analysis screen as a table, written as CSV or JSON,
// for a spreadsheet or a script (quorvane-archive figures) and for the clipboard.
//
// Every figure comes from the function the screen itself paints from, for the state the
// screen is shown in (ScreenId, TestedNumber, DrawsToTest, SelectedDraw); nothing here
// computes a figure of its own. It does not open screens or check settings: the caller
// brings the state as the screen has it.
//
// Four screens also have what fair draws would give next to their figures (the expected
// count, z, a p-value and how it was found) and whole-screen tests, computed from the same
// counts (ScreenStatistics).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "figures/ScreenStatistics.h"

namespace quorvane {

struct ProgramState;

// A screen that has figures, and the settings they depend on.
struct FigureScreen {
    int screenId = 0;
    std::string_view name;  // as quorvane-archive names the screen
    bool number = false;    // TestedNumber
    bool span = false;      // DrawsToTest
    bool draw = false;      // SelectedDraw
    bool tests = false;     // whole-screen tests of how far its counts are from fair draws
};

// In the order of the program's main window buttons.
const std::vector<FigureScreen>& figureScreens();
// The screen of that id, or nullptr for a screen without figures.
const FigureScreen* figureScreen(int screenId);

struct FigureColumn {
    std::string name;
    bool text = false;  // a date, quoted in JSON; every other column is a number
};

struct FigureTable {
    std::vector<FigureColumn> columns;
    // One cell per column: a number with a point and no grouping, an ISO date, or nothing
    // for a figure the screen shows as dashes.
    std::vector<std::vector<std::optional<std::string>>> rows;
};

// The figures of the screen in front (state.ScreenId); no columns for a screen without.
FigureTable screenFigures(const ProgramState& state);

// A header line naming the columns, then one line per row; a figure shown as dashes is an
// empty field. Empty for a screen without figures.
std::string figuresCsv(const ProgramState& state);

// One object: {"screen": NAME, "settings": {...}, "rows": [{COLUMN: VALUE, ...}, ...]}, a
// figure shown as dashes null, and for a screen with tests "tests": [{...}, ...], one
// object per test with its statistic, p-values and how they were found (exact, simulated
// with the count and standard error, or approximate; null where there is no test), notes
// and sentence. Empty for a screen without figures.
std::string figuresJson(const ProgramState& state);

// The whole-screen tests of the screen in front, in the order of the JSON's; none for a
// screen without tests.
std::vector<ScreenTest> screenTests(const ProgramState& state);

// One line per test, its sentence, each of its notes on a line of its own after it,
// indented by two blanks. Empty for a screen without tests.
std::string figuresSummary(const ProgramState& state);

}  // namespace quorvane
