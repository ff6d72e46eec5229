// SPDX-License-Identifier: GPL-2.0-or-later
// Menu resources: every menu bar of the program as data, looked up by resource name.
//
// A bar is a list of popups on the left and one "Help" popup at its right end. A popup's
// items are commands (an id and a text) or sub-popups (a text and items of their own).
// The Qt host turns these tables into menu bars; nothing here knows about Qt.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quorvane {

struct MenuItem {
    int id = 0;  // 0 for a popup
    std::string text;
    std::vector<MenuItem> items;  // the popup's items; empty for a command
    bool isPopup() const { return id == 0; }
};

struct MenuResource {
    std::string name;
    std::vector<MenuItem> popups;  // left to right
    MenuItem help;                 // the right-aligned "Help" popup
};

// The resource of that name ("menum", "menu1".."menu9", "menu0", "menu_1".."menu_3"), or
// nullptr for an unknown name.
const MenuResource* findMenu(std::string_view name);

// Every command id that the named menu can produce (items of sub-popups included).
std::vector<int> menuCommands(const MenuResource& menu);

}  // namespace quorvane
