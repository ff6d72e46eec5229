// SPDX-License-Identifier: GPL-2.0-or-later
// ScreenTable: what a screen is, as data the host turns into a window.
//
// A screen module fills one of these: its title and screen id, its push buttons, its menu
// resource, and the operations the host calls (paint, left button, its own commands).
// The handlers get a ViewContext, the few things a screen may ask of the window it runs
// in. Nothing here knows about Qt, so screens can be painted and driven in tests.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/canvas/Canvas.h"

namespace quorvane {

struct ProgramState;

// A point of the client area, as a mouse press gives it.
struct ClientPoint {
    int x = 0;
    int y = 0;
};

struct ButtonDef {
    int id = 0;
    std::string caption;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// The client area every screen paints: the window below its menu bar.
inline constexpr int ClientWidth = 640;
inline constexpr int ClientHeight = 440;

// The area RepaintView invalidates: everything above the band of push buttons.
inline constexpr int RepaintLeft = 3, RepaintTop = 3, RepaintRight = 637, RepaintBottom = 394;

class ViewContext {
public:
    virtual ~ViewContext() = default;
    // Marks (3, 3)-(637, 394) for repainting without erasing; the paint runs later, from
    // the message loop, and several requests merge into one.
    virtual void repaintView() = 0;
    // Sends a command to the main window; internal commands reach the screen in front,
    // synchronously.
    virtual void sendCommand(int id) = 0;
    // Draws at once on this screen, outside the paint cycle.
    virtual void drawNow(const std::function<void(Canvas&)>& draw) = 0;
    // Enables or greys an item of this screen's menu.
    virtual void enableMenuItem(int id, bool enabled) = 0;
    // Runs what pressing this screen's button `id` runs, through the shared command table.
    virtual void pressButton(int id) = 0;
    // Tells the user something in a modal message box and waits until it is closed.
    virtual void showMessage(const std::string& title, const std::string& text) = 0;
    // Asks the user in a modal message box with the answers `accept` and `decline`; true
    // for `accept`. A view that cannot ask answers `decline`.
    virtual bool ask(const std::string& title, const std::string& text, const std::string& accept,
                     const std::string& decline) {
        (void)title;
        (void)text;
        (void)accept;
        (void)decline;
        return false;
    }
};

using PaintHandler = std::function<void(Canvas&, ProgramState&)>;
using CommandHandler = std::function<void(ViewContext&, ProgramState&)>;
using PointHandler = std::function<void(ViewContext&, ProgramState&, int x, int y)>;

struct ScreenTable {
    std::string title;
    std::int16_t screenId = 0;
    std::string menu;  // menu resource name
    std::vector<ButtonDef> buttons;
    // Runs when the screen is made (after ScreenId is set): the settings it resets.
    std::function<void(ProgramState&)> open;
    PaintHandler paint;
    PointHandler leftButton;
    // The screen's own command handlers: internal commands it draws for, and ids it
    // handles differently from the shared table.
    std::map<int, CommandHandler> commands;
};

}  // namespace quorvane
