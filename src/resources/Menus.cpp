// SPDX-License-Identifier: GPL-2.0-or-later
#include "resources/Menus.h"

#include <array>

namespace quorvane {
namespace {

// Builds the menu bars as nested tables and looks them up by name. Small builders make commands,
// separators and popups, makeMenus() assembles them into one resource per bar, and findMenu() runs
// it on the first lookup and from then on only searches the result. menuCommands() walks a
// finished bar and flattens it into its command ids. The id alone decides what an item is: 0 is a
// popup, a negative id a separator, anything else a command, so a new command needs a positive id.
MenuItem command(int id, std::string text, std::string key = {}) {
    return MenuItem{id, std::move(text), {}, std::move(key)};
}

MenuItem separator() { return MenuItem{SeparatorItem, {}, {}, {}}; }

// The id 0 is what makes isPopup() true; an empty item list would still give a popup, not a
// command.
MenuItem popup(std::string text, std::vector<MenuItem> items) {
    return MenuItem{0, std::move(text), std::move(items), {}};
}

MenuItem helpPopup(std::vector<MenuItem> items) { return popup("Help", std::move(items)); }

// Seven numbers to a sub-popup, 601..634. The titles and the item texts are padded with
// blanks so that the columns line up in the proportional menu font.
MenuItem numberToTest() {
    static const std::array<const char*, 5> titles{
        "   1    2    3    4    5    6    7", "   8    9  10  11  12  13  14",
        " 15  16  17  18  19  20  21",        " 22  23  24  25  26  27  28",
        " 29  30  31  32  33  34"};
    std::vector<MenuItem> groups;
    // The five groups must match the five titles above, which spell out the same numbers. The last
    // group would run from 29 to 35, but the test against 34 cuts it to six items, ids 629 to 634.
    for (int group = 0; group < 5; ++group) {
        std::vector<MenuItem> items;
        for (int n = group * 7 + 1; n <= group * 7 + 7 && n <= 34; ++n) {
            std::string text = std::to_string(n);
            // 8 and 9 share their sub-popup with the two-digit numbers 10 to 14; 1 to 7 have one
            // to themselves and need no padding.
            if (n == 8 || n == 9) text = "  " + text;
            items.push_back(command(600 + n, std::move(text)));
        }
        groups.push_back(popup(titles[static_cast<std::size_t>(group)], std::move(items)));
    }
    return popup("Number to Test", std::move(groups));
}

MenuItem drawsToTest() {
    return popup("Draws to Test", {command(101, "Past 200 Draws"), command(102, "Past 100 Draws"),
                                   command(103, "Past   50 Draws"), command(104, "Past   25 Draws"),
                                   command(105, "Past   10 Draws"),
                                   command(106, "Since February 5, 1993")});
}

// The four ids follow the base: 300 gives 301 to 304 and 400 gives 401 to 404, so two bases in one
// bar must lie at least four apart.
MenuItem goBy(std::string text, int base) {
    return popup(std::move(text), {command(base + 1, "  100 Draws"), command(base + 2, "  200 Draws"),
                                   command(base + 3, "  500 Draws"), command(base + 4, "1000 Draws")});
}

// A screen's one help item, which F1 chooses.
MenuResource singleHelp(std::string name, int id, std::string text) {
    // The left-hand popups stay empty here; makeMenus() assigns them afterwards for the bars that
    // have some.
    return MenuResource{std::move(name), {}, helpPopup({command(id, std::move(text), "F1")})};
}

// The archive's items on the main window, in the order the menu shows them; an item is
// one line here and its handler one line where the program is put together.
MenuItem archivePopup() {
    return popup("Archive", {command(ImportResultsItem, "Import Results\u2026", "Ctrl+O"),
                             command(UpdateResultsItem, "Update Results", "Ctrl+U"),
                             command(UndoLastChangeItem, "Undo Last Change", "Ctrl+Z"),
                             command(BackupsItem, "Backups\u2026"),
                             separator(),
                             command(AboutArchiveItem, "About This Archive\u2026"),
                             command(ShowArchiveFolderItem, "Show the Archive Folder"),
                             separator(),
                             command(CopyPictureItem, "Copy Picture", "Ctrl+C"),
                             command(SavePictureItem, "Save Picture\u2026", "Ctrl+S"),
                             command(PrintPictureItem, "Print Picture\u2026", "Ctrl+P")});
}

std::vector<MenuResource> makeMenus() {
    std::vector<MenuResource> menus;
    // The main menu lists the help of every screen, in the order of the main buttons.
    menus.push_back(MenuResource{
        "menum",
        {popup("About", {command(12, "About Quorvane")}), archivePopup()},
        helpPopup({command(109, "Frequency Analyzer Help"), command(110, "Regression Analyzer Help"),
                   command(111, "Conjunction Analyzer Help"), command(112, "'OVERDUE' Chart Help"),
                   command(113, "Frequency Chart Help"), command(114, "'Patterns' Help"),
                   command(117, "Skipping Habit Table Help"),
                   command(116, "Archives and Trend Graph Help"),
                   command(115, "Enter New or Change Old Data Help"),
                   command(118, "Random Generator Help"), separator(), command(KeyboardItem, "Keyboard")})});
    menus.push_back(singleHelp("menu1", 109, "Frequency Analyzer Help"));
    MenuResource menu2 = singleHelp("menu2", 110, "Regression Analyzer Help");
    menu2.popups = {numberToTest()};
    menus.push_back(std::move(menu2));
    menus.push_back(singleHelp("menu3", 111, "Conjunction Analyzer Help"));
    menus.push_back(singleHelp("menu4", 112, "'OVERDUE' Chart Help"));
    // The date screen and the chart have separate help ids, 1131 here and 1132 in "menu_1", while
    // the main menu uses 113.
    MenuResource menu5 = singleHelp("menu5", 1131, "Frequency Chart - Select Date Help");
    menu5.popups = {goBy("Go Back", 300), goBy("Go Forward", 400)};
    menus.push_back(std::move(menu5));
    menus.push_back(singleHelp("menu6", 114, "Patterns Help"));
    menus.push_back(singleHelp("menu7", 1151, "Entering New or Changing Old Data Help"));
    MenuResource menu8 = singleHelp("menu8", 1161, "Archives and Trend Graph - Select Date Help");
    // These are the same ids as in "menu5", 301 to 304 and 401 to 404, so an id alone does not
    // tell which of the two bars it came from.
    menu8.popups = {goBy("Go Back", 300), goBy("Go Forward", 400)};
    menus.push_back(std::move(menu8));
    MenuResource menu9 = singleHelp("menu9", 117, "Skipping Habit Table Help");
    menu9.popups = {numberToTest(), drawsToTest()};
    menus.push_back(std::move(menu9));
    menus.push_back(singleHelp("menu0", 118, "Random Number Generator Help"));
    menus.push_back(singleHelp("menu_1", 1132, "Frequency Chart Help"));
    MenuResource menu_2 = singleHelp("menu_2", 1162, "Trend Graph Help");
    menu_2.popups = {numberToTest()};
    menus.push_back(std::move(menu_2));
    menus.push_back(singleHelp("menu_3", 1152, "Enter New or Change Old Data Help"));
    return menus;
}

void collect(const MenuItem& item, std::vector<int>& ids) {
    // This test has to come first: a separator's id of -1 is not 0, so the next test would take it
    // for a command and add -1 to the list.
    if (item.isSeparator()) return;
    if (!item.isPopup()) {
        ids.push_back(item.id);
        return;
    }
    for (const MenuItem& child : item.items) collect(child, ids);
}

}  // namespace

const MenuResource* findMenu(std::string_view name) {
    // Built once and never changed afterwards, so the pointers handed out stay valid; adding to
    // this vector later could move its elements and leave them dangling.
    static const std::vector<MenuResource> menus = makeMenus();
    for (const MenuResource& menu : menus) {
        if (menu.name == name) return &menu;
    }
    return nullptr;
}

std::vector<int> menuCommands(const MenuResource& menu) {
    std::vector<int> ids;
    // The ids come out in menu order with Help last, and repeats are kept. "menu5" gives 301 to
    // 304, 401 to 404, then 1131.
    for (const MenuItem& p : menu.popups) collect(p, ids);
    collect(menu.help, ids);
    return ids;
}

}  // namespace quorvane
