// SPDX-License-Identifier: GPL-2.0-or-later
// ScreenRender: any screen of the program painted without a window, for `render` and for
// the pictures the program copies, saves and prints.
//
// A screen is opened on a ProgramState the way the program opens it when the user presses
// its button (ScreenId, the settings its opening resets, the initial selection of a date
// screen), the user's settings are applied where the user would make them, and the
// screen's own paint runs over a canvas: a RasterCanvas into an image like the window's,
// or a RecordingCanvas for its texts. A dependent view is opened over its date screen,
// whose paint runs first, since it composes the date texts the view prints. Push buttons
// and menus are widgets of the host, not part of any paint, so they are not drawn.
#pragma once

#include <QImage>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/canvas/Canvas.h"
#include "platform/canvas/ScreenTable.h"

namespace quorvane {

struct ProgramState;

struct RenderedScreen {
    std::string_view name;
    // The main window's button that opens it, or its date screen; 0 for the main window.
    int mainButton = 0;
    bool dependent = false;  // the view opened from that date screen
    bool number = false;     // shows TestedNumber
    int lastSpan = 0;        // the highest DrawsToTest its span commands set; 0: none
    bool draw = false;       // shows SelectedDraw
};

// Every screen, in the order of the program's main window buttons.
const std::vector<RenderedScreen>& renderedScreens();
const RenderedScreen* findRenderedScreen(std::string_view name);
// "main, frequency, ..." for messages and help.
std::string renderedScreenNames();

// The settings a user can make on a screen before looking at it.
struct ScreenSettings {
    std::optional<int> TestedNumber;
    std::optional<int> DrawsToTest;
    std::optional<int> SelectedDraw;
};

struct DrawRange {
    int lowest = 0;
    int highest = 0;
};

// The draws SelectedDraw can reach on the screen: 0..DrawCount - 1 on the chart and graph
// date screens and their views, DrawCount - 200..DrawCount on the entry date screen and
// data entry (the positions its moves reach).
DrawRange selectedDrawRange(const RenderedScreen& screen, int drawCount);

// Why `settings` do not fit the screen (a setting it does not show, or a value out of
// range), or nothing.
std::optional<std::string> checkSettings(const RenderedScreen& screen, const ScreenSettings& settings,
                                         int drawCount);

// The screen's table, or nullptr while the program has no such screen.
const ScreenTable* renderedTable(const RenderedScreen& screen);

// Opens the screen on `state` as the program does and applies checked `settings`; a
// dependent view's date screen is opened and painted first. Returns the screen's table,
// or nullptr while the program has no such screen.
const ScreenTable* openRenderedScreen(const RenderedScreen& screen, const ScreenSettings& settings,
                                      ProgramState& state);

// The same, painting nothing, so with no graphical application: a dependent view's date
// texts are left as they were. Enough for what follows from the settings alone (figures).
const ScreenTable* openScreenUnpainted(const RenderedScreen& screen, const ScreenSettings& settings,
                                       ProgramState& state);

// The client area of an opened screen as its window paints it: 640 by 440 pixels of the
// window's light grey, then the screen's paint.
QImage paintClientArea(const ScreenTable& table, ProgramState& state);

// Every text the paint writes, in order: "x y r,g,b \"text\"", one per line.
std::string paintedTexts(const ScreenTable& table, ProgramState& state);

// The text of one text-out as `paintedTexts` writes it; a double quote or a backslash in
// the text is escaped with a backslash.
std::string textLine(const CanvasOp& textOut);

}  // namespace quorvane
