// SPDX-License-Identifier: GPL-2.0-or-later
// ViewCommand: the one table of command handlers that every screen shares.
//
// Buttons, menu items and mouse presses of every screen arrive here with the screen they
// came from. A screen's own handlers (its internal commands, or an id it means differently)
// come first; then the shared handlers: opening and closing views, the tested number and
// span, the random set, help and About. Internal commands are sent to the main window and
// delivered to the screen in front, never to the main window while a view is open.
#pragma once

#include <QImage>
#include <functional>
#include <map>

#include "platform/windows/ScreenWidget.h"
#include "screens/ScreenDirectory.h"

namespace quorvane {

class HostWindow;

class ViewCommand : public CommandSink {
public:
    ViewCommand(ProgramState& state, HostWindow& host);

    // Makes the main window the first screen of the host.
    ScreenWidget* openMainWindow();

    void command(ScreenWidget& from, CommandKind kind, int id) override;
    void internalCommand(int id) override;
    void leftButton(ScreenWidget& from, int x, int y) override;

    ScreenWidget* mainWindow() const;

    // What a menu item of the program's own (the main window's "Archive", Help's
    // "Keyboard") does; the items are in the menu table, their handlers come from here.
    void onMenuItem(int id, std::function<void()> handler) { menuHandlers_[id] = std::move(handler); }

private:
    void openView(int button);
    void openDependentView(ScreenWidget& dateScreen);
    void closeView();
    void closeDependentView();
    void showChange(ScreenWidget& view);
    void showHelp(ScreenWidget& from, int id);
    void showAbout(ScreenWidget& from);
    void setMainItemsEnabled(bool enabled);

    ProgramState& state_;
    HostWindow& host_;
    std::map<int, std::function<void()>> menuHandlers_;
};

}  // namespace quorvane
