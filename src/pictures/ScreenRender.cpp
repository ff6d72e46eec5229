// SPDX-License-Identifier: GPL-2.0-or-later
#include "pictures/ScreenRender.h"

#include <algorithm>

#include "data/ProgramState.h"
#include "dates/DateMoves.h"
#include "dates/DateScreens.h"
#include "platform/canvas/RecordingCanvas.h"
#include "platform/raster/RasterCanvas.h"
#include "screens/MainWindow.h"
#include "screens/ScreenDirectory.h"

namespace quorvane {
namespace {

// Paints a program screen away from any window and prepares the ProgramState it is painted from.
// One table describes each screen: the button that leads to it and the settings it takes. Both the
// checks and the opening read that table. A caller finds a row, passes its settings through
// checkSettings, opens the screen on a state, then hands the returned table and the same state to
// paintClientArea or paintedTexts. The order matters: opening narrows values to 16 bits without
// checking them, and painting shows whatever the opening left in the state.
constexpr int FirstTestedNumber = 1, LastTestedNumber = 34;

// The date screen a screen stands on: itself, the one its view opens from, or none.
const ScreenTable* dateScreenOf(const RenderedScreen& screen) {
    // A dependent view carries the button of its date screen, so this lookup gives the date screen
    // for both: data-entry and entry-date each have 1006.
    const ScreenTable* view = screen.mainButton != 0 ? firstLevelView(screen.mainButton) : nullptr;
    if (view == nullptr) return nullptr;
    const int id = view->screenId;
    // Other first-level views, such as frequency, are not date screens and give nullptr.
    return id == ChartDateScreenId || id == EntryDateScreenId || id == GraphDateScreenId ? view : nullptr;
}

bool onEntryDateScreen(const RenderedScreen& screen) {
    const ScreenTable* date = dateScreenOf(screen);
    return date != nullptr && date->screenId == EntryDateScreenId;
}

// The names of the screens that take a setting, for the message that refuses it elsewhere.
template <typename Takes>
std::string screensTaking(Takes takes) {
    // The names keep the table's order; for the tested number they are "regression, conjunction,
    // patterns, skipping, trend-graph".
    std::string names;
    for (const RenderedScreen& s : renderedScreens()) {
        if (!takes(s)) continue;
        if (!names.empty()) names += ", ";
        names += s.name;
    }
    return names;
}

// `why` is joined directly after the highest value, so a caller's text brings its own leading
// space.
std::string outOfRange(std::string_view option, int value, int lowest, int highest, std::string_view why = {}) {
    return std::string(option) + " " + std::to_string(value) + " is out of range: it must be " +
           std::to_string(lowest) + ".." + std::to_string(highest) + std::string(why);
}

void paintInto(QImage& image, const ScreenTable& table, ProgramState& state) {
    // As the window does for a screen just made: its light grey, then one paint of the
    // whole client area.
    image.fill(QColor(LightGrey.r, LightGrey.g, LightGrey.b));
    // The canvas draws into the caller's image, and the clip keeps the paint within the client
    // area.
    RasterCanvas dc(image);
    dc.setClip(0, 0, ClientWidth, ClientHeight);
    table.paint(dc, state);
}

}  // namespace

const std::vector<RenderedScreen>& renderedScreens() {
    // Built once and never changed, so pointers to its elements stay valid for the rest of the
    // program. The designated initializers must follow the order of the fields in RenderedScreen.
    static const std::vector<RenderedScreen> screens{
        {.name = "main"},
        {.name = "frequency", .mainButton = 1000, .lastSpan = 5},
        {.name = "regression", .mainButton = 1001, .number = true},
        {.name = "conjunction", .mainButton = 1002, .number = true, .lastSpan = 5},
        {.name = "overdue", .mainButton = 1003},
        {.name = "patterns", .mainButton = 1005, .number = true},
        {.name = "skipping", .mainButton = 1008, .number = true, .lastSpan = 6},
        {.name = "random", .mainButton = 1009},
        {.name = "chart-date", .mainButton = 1004, .draw = true},
        {.name = "entry-date", .mainButton = 1006, .draw = true},
        {.name = "graph-date", .mainButton = 1007, .draw = true},
        {.name = "frequency-chart", .mainButton = 1004, .dependent = true, .draw = true},
        {.name = "trend-graph", .mainButton = 1007, .dependent = true, .number = true, .draw = true},
        {.name = "data-entry", .mainButton = 1006, .dependent = true, .draw = true},
    };
    return screens;
}

const RenderedScreen* findRenderedScreen(std::string_view name) {
    // The name must match exactly, case included; an unknown one gives nullptr.
    const std::vector<RenderedScreen>& screens = renderedScreens();
    const auto it = std::find_if(screens.begin(), screens.end(), [&](const RenderedScreen& s) { return s.name == name; });
    return it == screens.end() ? nullptr : &*it;
}

std::string renderedScreenNames() {
    return screensTaking([](const RenderedScreen&) { return true; });
}

DrawRange selectedDrawRange(const RenderedScreen& screen, int drawCount) {
    // With an empty archive this is 0..-1, a range that no draw fits.
    if (!onEntryDateScreen(screen)) return {0, drawCount - 1};
    // SelectedDraw = DrawCount - 201 + RecentPosition, over the positions the moves reach.
    const PositionRange positions = entryPositions(drawCount);
    // With 1000 draws, position 1 is draw 800 and position 201 is draw 1000, one past the last
    // stored draw, 999.
    return {drawCount - 201 + positions.lowest, drawCount - 201 + positions.highest};
}

std::optional<std::string> checkSettings(const RenderedScreen& screen, const ScreenSettings& settings,
                                         int drawCount) {
    const std::string name(screen.name);
    // Settings left unset are not checked. The others are taken in the order number, span, draw,
    // and the first that does not fit gives the message.
    if (const std::optional<int> n = settings.TestedNumber) {
        if (!screen.number) {
            return "--number does not change " + name + "; it sets the tested number of " +
                   screensTaking([](const RenderedScreen& s) { return s.number; });
        }
        if (*n < FirstTestedNumber || *n > LastTestedNumber) {
            return outOfRange("--number", *n, FirstTestedNumber, LastTestedNumber);
        }
    }
    if (const std::optional<int> span = settings.DrawsToTest) {
        // Tested before the range, which would otherwise read 1..0 for a screen without spans.
        if (screen.lastSpan == 0) {
            return "--span does not change " + name + "; it sets the span of " +
                   screensTaking([](const RenderedScreen& s) { return s.lastSpan > 0; });
        }
        if (*span < 1 || *span > screen.lastSpan) {
            return outOfRange("--span", *span, 1, screen.lastSpan,
                              screen.lastSpan == 6 ? " (1: 200 draws .. 5: 10 draws, 6: all draws)"
                                                   : " (1: 200 draws, 2: 100, 3: 50, 4: 25, 5: 10)");
        }
    }
    if (const std::optional<int> draw = settings.SelectedDraw) {
        if (!screen.draw) {
            return "--draw does not change " + name + "; it sets the draw of " +
                   screensTaking([](const RenderedScreen& s) { return s.draw; });
        }
        // The range depends on the archive's size, so the same draw can be accepted for one
        // archive and refused for another.
        const DrawRange range = selectedDrawRange(screen, drawCount);
        if (*draw < range.lowest || *draw > range.highest) {
            const std::string count = " (the archive holds " + std::to_string(drawCount) + " draws, 0 the first";
            return outOfRange("--draw", *draw, range.lowest, range.highest,
                              onEntryDateScreen(screen) ? count + "; " + name +
                                                              " reaches the last 200 and the next draw)"
                                                        : count + ")");
        }
    }
    return std::nullopt;
}

const ScreenTable* renderedTable(const RenderedScreen& screen) {
    if (screen.mainButton == 0) return &mainWindowScreen();
    const ScreenTable* view = firstLevelView(screen.mainButton);
    // A missing view returns here too, before its screenId is read below.
    if (view == nullptr || !screen.dependent) return view;
    return dependentView(view->screenId);
}

namespace {

// Opens the screen as openRenderedScreen does; `beforeView` runs on a dependent view's date
// screen once it is set, before the view opens.
template <typename BeforeView>
const ScreenTable* openScreen(const RenderedScreen& screen, const ScreenSettings& settings, ProgramState& state,
                              BeforeView beforeView) {
    // Looked up before the state is touched, so a screen without a table leaves the state as it
    // was. A table found here also means that the first-level view dereferenced below exists.
    const ScreenTable* table = renderedTable(screen);
    if (table == nullptr) return nullptr;
    // Set ahead of the opening, so the screen's open function already sees it; the span and the
    // draw come after, because opening may reset them.
    if (settings.TestedNumber) state.TestedNumber = static_cast<std::int16_t>(*settings.TestedNumber);

    // The screen the user opens from the main window, with its opening settings.
    const ScreenTable& first = screen.mainButton == 0 ? *table : *firstLevelView(screen.mainButton);
    state.ScreenId = first.screenId;
    if (first.open) first.open(state);

    // What the user then sets on it.
    if (settings.DrawsToTest) state.DrawsToTest = static_cast<std::int16_t>(*settings.DrawsToTest);
    if (settings.SelectedDraw) {
        state.SelectedDraw = static_cast<std::int16_t>(*settings.SelectedDraw);
        if (onEntryDateScreen(screen)) {
            // The inverse of the sum in selectedDrawRange, keeping both fields on the same draw:
            // with 1000 draws, draw 800 gives position 1.
            state.RecentPosition = static_cast<std::int16_t>(*settings.SelectedDraw - state.Draws.DrawCount + 201);
        }
    }

    // `beforeView` must run while ScreenId still names the date screen and after the draw is set,
    // so that it works on the chosen draw. Only then does the state move on to the view.
    if (screen.dependent) {
        beforeView(first);
        state.ScreenId = table->screenId;
        if (table->open) table->open(state);
    }
    return table;
}

}  // namespace

const ScreenTable* openRenderedScreen(const RenderedScreen& screen, const ScreenSettings& settings,
                                      ProgramState& state) {
    return openScreen(screen, settings, state, [&state](const ScreenTable& dateScreen) {
        // The date screen is painted before its view opens: its calendar panel composes
        // the date texts the view prints.
        QImage scratch(ClientWidth, ClientHeight, QImage::Format_RGB32);
        // The image is thrown away; the paint is run for what it leaves in `state`.
        paintInto(scratch, dateScreen, state);
    });
}

const ScreenTable* openScreenUnpainted(const RenderedScreen& screen, const ScreenSettings& settings,
                                       ProgramState& state) {
    return openScreen(screen, settings, state, [](const ScreenTable&) {});
}

QImage paintClientArea(const ScreenTable& table, ProgramState& state) {
    // A QImage made from a size starts with undefined pixels; the fill in paintInto gives each one
    // a value.
    QImage image(ClientWidth, ClientHeight, QImage::Format_RGB32);
    paintInto(image, table, state);
    return image;
}

std::string textLine(const CanvasOp& op) {
    // The text A"B at 10, 20 in black becomes 10 20 0,0,0 "A\"B".
    std::string line = std::to_string(op.from.x) + " " + std::to_string(op.from.y) + " " +
                       std::to_string(op.textColour.r) + "," + std::to_string(op.textColour.g) + "," +
                       std::to_string(op.textColour.b) + " \"";
    for (char c : op.text) {
        if (c == '"' || c == '\\') line += '\\';
        line += c;
    }
    return line + "\"";
}

std::string paintedTexts(const ScreenTable& table, ProgramState& state) {
    // The paint runs in full, so it can change `state` just as painting an image does. Other kinds
    // of operation are passed over, and a paint without texts gives an empty string.
    RecordingCanvas dc;
    table.paint(dc, state);
    std::string lines;
    for (const CanvasOp& op : dc.ops()) {
        if (op.kind == OpKind::TextOut) lines += textLine(op) + "\n";
    }
    return lines;
}

}  // namespace quorvane
