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
    int id = 0;  // 0 for a popup, SeparatorItem for a line between items
    std::string text;
    std::vector<MenuItem> items;  // the popup's items; empty for a command
    std::string key;              // the key that does the same, shown beside the text ("Ctrl+O")
    bool isPopup() const { return id == 0; }
    bool isSeparator() const { return id < 0; }
};

inline constexpr int SeparatorItem = -1;

// The main window's "Archive" popup and the "Keyboard" item of its "Help". The ids stand
// apart from those of the screens' own menus.
inline constexpr int ImportResultsItem = 21;
inline constexpr int UpdateResultsItem = 22;
inline constexpr int UndoLastChangeItem = 23;
inline constexpr int BackupsItem = 24;
inline constexpr int AboutArchiveItem = 25;
inline constexpr int ShowArchiveFolderItem = 26;
inline constexpr int CopyPictureItem = 27;
inline constexpr int SavePictureItem = 28;
inline constexpr int PrintPictureItem = 29;
inline constexpr int KeyboardItem = 119;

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
