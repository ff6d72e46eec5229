// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "resources/Artwork.h"
#include "resources/Dialogs.h"
#include "resources/Menus.h"

namespace quorvane {
namespace {

using Items = std::vector<std::pair<int, std::string>>;

// Checks menu bars, help dialogs and two generated pictures against expectations written out by
// hand. The tests fetch a resource through its lookup, findMenu, findDialog or helpDialogFor, or
// by drawing it afresh, and compare ids, texts, sizes, colours or single pixels. Command ids tie
// the first two groups together: a help item's id in a menu is the key by which helpDialogFor
// finds a dialog. The helpers at the top flatten a popup to id and text pairs, fetch a menu that
// must exist, and build runs of ids. The tests share no mutable state here and need no particular
// order.
const std::vector<std::string> AllMenus{"menum", "menu1", "menu2", "menu3",  "menu4",
                                        "menu5", "menu6", "menu7", "menu8",  "menu9",
                                        "menu0", "menu_1", "menu_2", "menu_3"};

// The commands of a popup, in order; separators are left out.
Items commandsOf(const MenuItem& popup) {
    // A nested popup is reported but still added with its own id and text, so the caller's
    // comparison also shows where it stands. The check is an EXPECT because the fatal ASSERT
    // macros return from the function without a value, which a function returning Items cannot do.
    Items items;
    for (const MenuItem& item : popup.items) {
        EXPECT_FALSE(item.isPopup()) << popup.text << " / " << item.text;
        if (!item.isSeparator()) items.emplace_back(item.id, item.text);
    }
    return items;
}

// Gives a reference so that tests can read a menu without null checks. A missing name throws,
// since ASSERT needs a void function, and GoogleTest by default reports the exception as a failure
// of the running test. The reference comes from findMenu's pointer and not from the argument, so a
// temporary name such as menu("menum") in a loop header does not shorten its life.
const MenuResource& menu(const std::string& name) {
    const MenuResource* m = findMenu(name);
    if (m == nullptr) throw std::runtime_error("no menu " + name);
    return *m;
}

// Both ends are included: range(301, 304) gives 301, 302, 303, 304, and range(601, 634) gives 34
// ids. When first is greater than last the result is empty.
std::vector<int> range(int first, int last) {
    std::vector<int> ids;
    for (int id = first; id <= last; ++id) ids.push_back(id);
    return ids;
}

// ---------------------------------------------------------------------------------------
// Menus

TEST(Menus, KnownNamesAreFoundAndOthersAreNot) {
    // The pointer is asserted before it is read, because a null m would crash the run at m->name
    // instead of naming the menu. Comparing the name as well shows that the lookup reached that
    // very entry and not a neighbour.
    for (const std::string& name : AllMenus) {
        const MenuResource* m = findMenu(name);
        ASSERT_NE(m, nullptr) << name;
        EXPECT_EQ(m->name, name);
    }
    // Near misses that a loose lookup would accept: a bare prefix, another case, an extra digit,
    // an underscore name just outside menu_1 to menu_3, and a blank at the end or in the middle.
    // Only an exact match may succeed.
    for (const char* name : {"", "menu", "MENU1", "menu10", "menu_0", "menu_4", "menum ", "menu 1"}) {
        EXPECT_EQ(findMenu(name), nullptr) << '"' << name << '"';
    }
}

// Titles and help entries are compared as vectors, so their order counts as much as their content.
// In the main window's list 117 and 116 stand before 115, and sorting the table by id would make
// the test fail. Several texts differ between the main list and a view's own item, as with 114,
// "'Patterns' Help" against "Patterns Help", so the strings cannot be shared between the rows.
TEST(Menus, EveryBarHasItsPopupsAndEndsWithItsHelp) {
    struct Case {
        std::string name;
        std::vector<std::string> popups;
        Items help;
    };
    const std::vector<Case> cases{
        {"menum",
         {"About", "Archive"},
         {{109, "Frequency Analyzer Help"},
          {110, "Regression Analyzer Help"},
          {111, "Conjunction Analyzer Help"},
          {112, "'OVERDUE' Chart Help"},
          {113, "Frequency Chart Help"},
          {114, "'Patterns' Help"},
          {117, "Skipping Habit Table Help"},
          {116, "Archives and Trend Graph Help"},
          {115, "Enter New or Change Old Data Help"},
          {118, "Random Generator Help"},
          {KeyboardItem, "Keyboard"}}},
        {"menu1", {}, {{109, "Frequency Analyzer Help"}}},
        {"menu2", {"Number to Test"}, {{110, "Regression Analyzer Help"}}},
        {"menu3", {}, {{111, "Conjunction Analyzer Help"}}},
        {"menu4", {}, {{112, "'OVERDUE' Chart Help"}}},
        {"menu5", {"Go Back", "Go Forward"}, {{1131, "Frequency Chart - Select Date Help"}}},
        {"menu6", {}, {{114, "Patterns Help"}}},
        {"menu7", {}, {{1151, "Entering New or Changing Old Data Help"}}},
        {"menu8",
         {"Go Back", "Go Forward"},
         {{1161, "Archives and Trend Graph - Select Date Help"}}},
        {"menu9", {"Number to Test", "Draws to Test"}, {{117, "Skipping Habit Table Help"}}},
        {"menu0", {}, {{118, "Random Number Generator Help"}}},
        {"menu_1", {}, {{1132, "Frequency Chart Help"}}},
        {"menu_2", {"Number to Test"}, {{1162, "Trend Graph Help"}}},
        {"menu_3", {}, {{1152, "Enter New or Change Old Data Help"}}},
    };
    // Ties the table to AllMenus by count: a menu added to one list and forgotten in the other
    // stops the test here.
    ASSERT_EQ(cases.size(), AllMenus.size());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const MenuResource& m = menu(c.name);
        std::vector<std::string> titles;
        for (const MenuItem& p : m.popups) {
            // A plain command lying directly on the bar would fail here; its title is collected
            // all the same, so the comparison below still shows the whole bar.
            EXPECT_TRUE(p.isPopup()) << p.text;
            titles.push_back(p.text);
        }
        EXPECT_EQ(titles, c.popups);
        EXPECT_TRUE(m.help.isPopup());
        EXPECT_EQ(m.help.text, "Help");
        EXPECT_EQ(commandsOf(m.help), c.help);
    }
}

// The blanks in the titles and in "  8" and "  9" are part of the expected text, while 1 to 7
// carry none. The five groups hold 7, 7, 7, 7 and 6 numbers, together 34, with ids running on from
// one group to the next: the second group starts at 608 and the last at 629.
TEST(Menus, NumberToTestHoldsTheThirtyFourNumbersInFivePaddedSubPopups) {
    const std::vector<std::string> titles{
        "   1    2    3    4    5    6    7", "   8    9  10  11  12  13  14",
        " 15  16  17  18  19  20  21",        " 22  23  24  25  26  27  28",
        " 29  30  31  32  33  34"};
    const std::vector<std::string> texts{
        "1",  "2",  "3",  "4",  "5",  "6",  "7",  "  8", "  9", "10", "11", "12",
        "13", "14", "15", "16", "17", "18", "19", "20",  "21",  "22", "23", "24",
        "25", "26", "27", "28", "29", "30", "31", "32",  "33",  "34"};
    const std::vector<std::size_t> sizes{7, 7, 7, 7, 6};

    for (const char* name : {"menu2", "menu9", "menu_2"}) {
        SCOPED_TRACE(name);
        const MenuResource& m = menu(name);
        // front() on an empty vector is undefined, so an empty bar has to end the test before the
        // next line.
        ASSERT_FALSE(m.popups.empty());
        const MenuItem& numbers = m.popups.front();
        EXPECT_EQ(numbers.text, "Number to Test");
        ASSERT_EQ(numbers.items.size(), titles.size());

        // Number n has the id 600 + n. The counter is not reset between groups, so a gap, a repeat
        // or a swapped group shows up as a wrong id at the place where it happens.
        int expectedId = 601;
        for (std::size_t g = 0; g < titles.size(); ++g) {
            const MenuItem& group = numbers.items[g];
            EXPECT_TRUE(group.isPopup());
            EXPECT_EQ(group.text, titles[g]);
            // Fatal on purpose: with the group sizes confirmed, the loop below takes at most 34
            // steps and the index into texts stays within 0 to 33.
            ASSERT_EQ(group.items.size(), sizes[g]) << group.text;
            // The text is looked up by the expected id and not by the one read from the menu, so a
            // wrong id in the resource cannot index outside texts. For the id 608 the index is 7,
            // which is the padded "  8".
            for (const auto& [id, text] : commandsOf(group)) {
                EXPECT_EQ(id, expectedId);
                EXPECT_EQ(text, texts[static_cast<std::size_t>(expectedId - 601)]) << id;
                ++expectedId;
            }
        }
        // One past 634. A separator inside a group would count towards its size but be dropped by
        // commandsOf, leaving the counter short; this last check catches that.
        EXPECT_EQ(expectedId, 635);
    }
}

// Shorter figures are padded to the width of the longest in their popup: "Past   50 Draws" has two
// blanks more than a single space, and "  100 Draws" lines up with "1000 Draws". Trimming or
// collapsing blanks in the resource would break these comparisons.
TEST(Menus, SpanAndDateStepPopupsKeepTheirAlignmentBlanks) {
    const MenuResource& skipping = menu("menu9");
    ASSERT_EQ(skipping.popups.size(), 2u);
    EXPECT_EQ(commandsOf(skipping.popups[1]), (Items{{101, "Past 200 Draws"},
                                                      {102, "Past 100 Draws"},
                                                      {103, "Past   50 Draws"},
                                                      {104, "Past   25 Draws"},
                                                      {105, "Past   10 Draws"},
                                                      {106, "Since February 5, 1993"}}));

    // Back and forward steps carry the same four texts, so only the ids tell the direction: 301 to
    // 304 go back and 401 to 404 forward, in the same order of distance. Swapped popups would
    // therefore be noticed by id alone.
    const Items back{{301, "  100 Draws"}, {302, "  200 Draws"}, {303, "  500 Draws"},
                     {304, "1000 Draws"}};
    const Items forward{{401, "  100 Draws"}, {402, "  200 Draws"}, {403, "  500 Draws"},
                        {404, "1000 Draws"}};
    for (const char* name : {"menu5", "menu8"}) {
        SCOPED_TRACE(name);
        const MenuResource& m = menu(name);
        ASSERT_EQ(m.popups.size(), 2u);
        EXPECT_EQ(commandsOf(m.popups[0]), back);
        EXPECT_EQ(commandsOf(m.popups[1]), forward);
    }

    const MenuResource& main = menu("menum");
    ASSERT_EQ(main.popups.size(), 2u);
    EXPECT_EQ(commandsOf(main.popups[0]), (Items{{12, "About Quorvane"}}));
}

// Each view's one help item shows F1, the key that chooses it; the main window's Help
// list has no key of its own (F1 opens the list).
TEST(Menus, TheHelpItemOfEachViewShowsF1) {
    for (const std::string& name : AllMenus) {
        const MenuResource& m = menu(name);
        // The loop covers however many items the Help popup has, so it does not itself require one
        // item per view; the dialog test further down asserts that count. For the main menu every
        // item must have an empty key.
        for (const MenuItem& item : m.help.items) {
            EXPECT_EQ(item.key, name == "menum" ? "" : "F1") << name << ": " << item.text;
        }
    }
}

// The main window's Archive menu: its items in order, each with the key that does the same
// where there is one, and a line between the archive's items and the picture's.
TEST(Menus, TheArchiveMenuListsItsItemsWithTheirKeys) {
    const MenuResource& main = menu("menum");
    ASSERT_EQ(main.popups.size(), 2u);
    const MenuItem& archive = main.popups[1];
    EXPECT_EQ(archive.text, "Archive");
    // Carries the key along with id and text, which commandsOf leaves out. Separators stay in this
    // list too, as entries with SeparatorItem and empty strings, so that the position of both
    // dividing lines is checked.
    struct Shown {
        int id;
        std::string text, key;
        bool operator==(const Shown&) const = default;
    };
    std::vector<Shown> shown;
    for (const MenuItem& item : archive.items) shown.push_back({item.id, item.text, item.key});
    // The three dots in these texts are the single character U+2026. Three full stops in the
    // resource would look much the same on screen but fail the comparison.
    const std::vector<Shown> expected{
        {ImportResultsItem, "Import Results\u2026", "Ctrl+O"},
        {UpdateResultsItem, "Update Results", "Ctrl+U"},
        {UndoLastChangeItem, "Undo Last Change", "Ctrl+Z"},
        {BackupsItem, "Backups\u2026", ""},
        {SeparatorItem, "", ""},
        {AboutArchiveItem, "About This Archive\u2026", ""},
        {ShowArchiveFolderItem, "Show the Archive Folder", ""},
        {SeparatorItem, "", ""},
        {CopyPictureItem, "Copy Picture", "Ctrl+C"},
        {SavePictureItem, "Save Picture\u2026", "Ctrl+S"},
        {PrintPictureItem, "Print Picture\u2026", "Ctrl+P"},
    };
    // The sizes must agree before the loop, which indexes both vectors with the same i.
    ASSERT_EQ(shown.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        // GoogleTest has no readable printer for this local struct, so equality is tested as a
        // plain condition and the message writes out the row number, text and key itself.
        EXPECT_TRUE(shown[i] == expected[i]) << i << ": " << shown[i].text << " " << shown[i].key;
    }
    // None of them is a help command or an id of the screens' own menus.
    for (int id : menuCommands(MenuResource{"", {archive}, {}})) {
        EXPECT_EQ(helpDialogFor(id), nullptr) << id;
        for (const std::string& name : AllMenus) {
            // The main menu holds the archive items itself, so comparing it would report each of
            // them as a clash. In the other bars an equal id would make one command number stand
            // for two different actions.
            if (name == "menum") continue;
            const std::vector<int> others = menuCommands(menu(name));
            EXPECT_EQ(std::count(others.begin(), others.end(), id), 0) << id << " in " << name;
        }
    }
}

// Order is left aside here: both sides are sorted, and what counts is the set of ids and that none
// is repeated. Separators and popup titles contribute nothing to the expected lists. For menu9
// that makes 34 numbers, 6 spans and 1 help id, 41 in all.
TEST(Menus, CommandsListEveryIdTheBarCanProduceOnce) {
    // Joins the parts and sorts them but keeps duplicates, so an id listed twice by mistake stays
    // visible in the expectation and does not vanish.
    auto join = [](std::vector<std::vector<int>> parts) {
        std::vector<int> all;
        for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
        std::sort(all.begin(), all.end());
        return all;
    };
    // The main menu's row also fixes the numbering of the named constants. Its help ids 109 to 118
    // plus KeyboardItem must fill 109 to 119, so KeyboardItem has to be 119. The nine archive and
    // picture commands must be consecutive, with ImportResultsItem lowest and PrintPictureItem
    // highest; a new command with a value outside that run needs this row changed.
    const std::vector<std::pair<std::string, std::vector<int>>> cases{
        {"menum", join({{12}, range(109, 119), range(ImportResultsItem, PrintPictureItem)})},
        {"menu1", {109}},
        {"menu2", join({range(601, 634), {110}})},
        {"menu3", {111}},
        {"menu4", {112}},
        {"menu5", join({range(301, 304), range(401, 404), {1131}})},
        {"menu6", {114}},
        {"menu7", {1151}},
        {"menu8", join({range(301, 304), range(401, 404), {1161}})},
        {"menu9", join({range(601, 634), range(101, 106), {117}})},
        {"menu0", {118}},
        {"menu_1", {1132}},
        {"menu_2", join({range(601, 634), {1162}})},
        {"menu_3", {1152}},
    };
    for (const auto& [name, expected] : cases) {
        std::vector<int> ids = menuCommands(menu(name));
        const std::size_t count = ids.size();
        std::sort(ids.begin(), ids.end());
        EXPECT_EQ(ids, expected) << name;
        // std::unique only finds equal neighbours, so it has to come after the sort. It returns
        // the end when nothing was removed, and it does not change the vector's size, so ids.end()
        // stays valid on both sides of the comparison.
        EXPECT_EQ(std::unique(ids.begin(), ids.end()), ids.end()) << name;
        EXPECT_EQ(count, expected.size()) << name;
    }
}

// ---------------------------------------------------------------------------------------
// Dialogs

TEST(Dialogs, EveryHelpCommandOpensItsDialog) {
    // Holds the number of texts and only the first and last of them; middle texts are compared in
    // full by the tests below for selected dialogs. Where there is a single text, as for 109 and
    // 1132, first and last are the same string.
    struct Case {
        int command;
        std::string name;
        std::string caption;
        int width;
        int height;
        std::size_t texts;
        std::string first;
        std::string last;
    };
    const std::vector<Case> cases{
        {109, "DIALOG_1", "Frequency Analyses Help", 164, 43, 1,
         "Analyze how many Times Numbers were drawn during Indicated Number of Draws.",
         "Analyze how many Times Numbers were drawn during Indicated Number of Draws."},
        {110, "DIALOG_2", "Regression Analyses Help", 274, 151, 7,
         "Analyze Frequency and Regression of Drawings for Indicated Number of Draws.",
         "To select Number for Testing use: Up/Dn Buttons, or choose a Number from Pop-Up "
         "'Number to Test' Menu."},
        {111, "DIALOG_3", "Conjunction Analyses Help", 182, 69, 2,
         "Analyze how many Times Numbers were drawn with Particular Number during Indicated "
         "Number of Draws.",
         "Select Number to test by Clicking the Left Mouse Button over the Number or Vertical "
         "Line on Graph for that Number."},
        {112, "DIALOG_4", "'OVERDUE' Chart Analyses Help", 186, 86, 2,
         "Analyze which Numbers are 'OVERDUE' for Drawing and Should be drawn in Near Future, "
         "if there is a Tendency for the Frequencies to become 'Equal'.",
         "Numbers are rated from 0 to 10, 0 meaning very 'HOT' Number, drawn very Often "
         "Recently, and 10 meaning very 'COLD' Number, 'OVERDUE' for Drawing(?)."},
        {113, "DIALOG_5", "Frequency Chart Help", 187, 52, 2,
         "Analyze Number of Times Numbers were drawn from Friday February 5, 1993 to Selected "
         "Date.",
         "First select End-Date for the Chart, then View the Chart."},
        {114, "DIALOG_6", "'PATTERNS' Analyses Help", 197, 86, 3,
         "Analyze 'Patterns' composed from Past 200 Draws.",
         "To change Indicated Number click the Left Mouse Button over the Row or Draw of "
         "Interest."},
        {115, "DIALOG_7", "Enter New or Change Old Data Help", 132, 74, 2,
         "Entering Numbers of New Draw or Changing Number(s) of Old Data.",
         "First Select Date for Input, then Enter New or Change Old Number(s), and Finally "
         "Save the Input."},
        {116, "DIALOG_8", "Archives and Trend Graph Help", 149, 63, 2,
         "Analyze Frequency Trend Graph of Number Drawing from Selected Date.",
         "First select Start-Date for Graph, then View the Graph."},
        {117, "DIALOG_9", "Skipping Habit Table Help", 217, 117, 6,
         "Analyze Skipping Habit of Drawing of Particular Number during Indicated Number of "
         "Draws.",
         "To select Number for Testing use: Up/Dn Buttons, or choose a Number from Pop-Up "
         "'Number to Test' Menu."},
        {118, "DIALOG_0", "Random Number Generator Help", 163, 61, 2,
         "Generate a Set of 5 Random Numbers.",
         "To generate New Set of Random Numbers click on 'Generate New Random Numbers' "
         "Button."},
        {1131, "DIALOG_5a", "Frequency Chart - Select Date Help", 191, 149, 6,
         "Analyze Number of Times Numbers were drawn from Friday February 5, 1993 to Selected "
         "Date.",
         "When Date is selected click on 'View Chart' Button to View the Chart."},
        {1132, "DIALOG_5b", "Frequency Chart Help", 181, 42, 1,
         "Analyze Number of Times Numbers were drawn from Friday February 5, 1993 to Selected "
         "Date.",
         "Analyze Number of Times Numbers were drawn from Friday February 5, 1993 to Selected "
         "Date."},
        {1151, "DIALOG_7a", "Enter New or Change Old Data - Select Date Help", 207, 112, 5,
         "Enter New or Change Old Number(s) (up to 200 Draws Back).",
         "When Date is selected click on 'Enter/Change Data' Button to do the Input."},
        {1152, "DIALOG_7b", "Enter New or Change Old Data Help", 280, 121, 5,
         "Enter New or Change Old Numbers for Selected Date.",
         "When done, and Input is Valid, Message: 'Data is VALID and CAN be Saved' appears. "
         "Now, save New Input by Clicking 'Save New Data and Exit' (top) Button. To abandon "
         "Entering just Click 'Exit without Saving' Button."},
        {1161, "DIALOG_8a", "Archives and Trend Graph - Select Date Help", 190, 151, 6,
         "Analyze Frequency Trend of Numbers Drawing from Selected Date.",
         "When Date is Selected click on 'View Graph' Button to View the Graph."},
        {1162, "DIALOG_8b", "Trend Graph Help", 169, 102, 3,
         "Graph shows Frequency Trend of Number Drawing between two Indicated Dates.",
         "To select Number for Testing use: Up/Dn Buttons, or choose a Number from Pop-Up "
         "'Number to Test' Menu."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        const DialogResource* d = helpDialogFor(c.command);
        ASSERT_NE(d, nullptr);
        // Compares addresses, not contents: the lookup by command and the lookup by name must end
        // at the same object, so a second copy of a dialog would fail even with equal text.
        EXPECT_EQ(d, findDialog(c.name));
        EXPECT_EQ(d->name, c.name);
        EXPECT_EQ(d->caption, c.caption);
        EXPECT_EQ(d->width, c.width);
        EXPECT_EQ(d->height, c.height);
        // Each row expects at least one text, so passing this assertion also makes front() and
        // back() below valid.
        ASSERT_EQ(d->texts.size(), c.texts);
        EXPECT_EQ(d->texts.front(), c.first);
        EXPECT_EQ(d->texts.back(), c.last);
    }
}

// Long texts are written as several adjacent literals, which the compiler joins; only the commas
// separate one element from the next. A comma lost or added while editing changes the number of
// texts, and the vector comparison fails.
TEST(Dialogs, MultiPartTextsStandInOrder) {
    const DialogResource* regression = findDialog("DIALOG_2");
    ASSERT_NE(regression, nullptr);
    EXPECT_EQ(regression->texts, (std::vector<std::string>{
        "Analyze Frequency and Regression of Drawings for Indicated Number of Draws.",
        "Colored Text show Regression Factor, Correlation Coefficient, and Frequency (Expected "
        "Frequency in Brackets) of Drawing for Indicated Number.",
        "Each Color is attributed to a Particular Number of Tested Draws.",
        "Positive Regression Factor means Increasing the Number Drawing Frequency in Tested "
        "Drawings, Negative means Decreasing.",
        "Correlation Coefficient indicates how Closely the Line of Regression is Related to "
        "Actual Increasing or Decreasing of Drawing Frequency. In Brackets Correlation "
        "Coefficient shown in Percents. The Best Possible Correlation = 1 or -1 (100 %).",
        "Graphic Representation of Regression for Particular Set of Drawings is shown on Graph "
        "as a Colored Line. Vertical Lines show Actual Drawings.",
        "To select Number for Testing use: Up/Dn Buttons, or choose a Number from Pop-Up "
        "'Number to Test' Menu."}));

    // The two date-screen helps differ in small details of their step lists: the chart's
    // lacks a blank after "Ahead,", the graph's says "to the Last Entered Draw".
    const DialogResource* chartDate = findDialog("DIALOG_5a");
    const DialogResource* graphDate = findDialog("DIALOG_8a");
    ASSERT_NE(chartDate, nullptr);
    ASSERT_NE(graphDate, nullptr);
    EXPECT_EQ(chartDate->texts, (std::vector<std::string>{
        "Analyze Number of Times Numbers were drawn from Friday February 5, 1993 to Selected "
        "Date.",
        "First select End-Date for the Chart.",
        "To select Date:",
        "Use 'Go Back' or/and 'Go Forward' Pop-Up Menus. Choose: go 100, 200, 500, or 1000 "
        "Draws Back or Forward, or/and",
        "Click Left Mouse Button over Buttons Indicating to go: 1 Draw Back, 8 Draws Back, 1 "
        "Draw Ahead,8 Draws Ahead, to First Entered Draw (Friday February 5, 1993), or to Last "
        "Entered Draw.",
        "When Date is selected click on 'View Chart' Button to View the Chart."}));
    EXPECT_EQ(graphDate->texts, (std::vector<std::string>{
        "Analyze Frequency Trend of Numbers Drawing from Selected Date.",
        "First select Start-Date for the Graph.",
        "To select Date:",
        "Use 'Go Back' or/and 'Go Forward' Pop-Up Menus. Choose: go 100, 200, 500, or 1000 "
        "Draws Back or Forward, or/and",
        "Click Left Mouse Button over Buttons Indicating to go: 1 Draw Back, 8 Draws Back, 1 "
        "Draw Ahead, 8 Draws Ahead, to First Entered Draw (Friday February 5, 1993), or to the "
        "Last Entered Draw.",
        "When Date is Selected click on 'View Graph' Button to View the Graph."}));

    // The data entry screen's step list names no jump to the First Entered Draw, unlike the two
    // above, so its text cannot be replaced by either of theirs.
    const DialogResource* entryDate = findDialog("DIALOG_7a");
    ASSERT_NE(entryDate, nullptr);
    EXPECT_EQ(entryDate->texts[3],
              "Click Left Mouse Button over Buttons Indicating to go: 1 Draw Back, 8 Draws Back, "
              "1 Draw Ahead, 8 Draws Ahead, or to Last Entered Draw.");
}

// A caption does not identify a dialog: 113 and 1132 share one, and so do 115 and 1152, yet each
// command must open its own object with its own texts. Merging dialogs by caption would show the
// wrong help for one command of the pair.
TEST(Dialogs, SharedCaptionsWithDifferentTexts) {
    const DialogResource* chart = helpDialogFor(113);
    const DialogResource* chartView = helpDialogFor(1132);
    ASSERT_NE(chart, nullptr);
    ASSERT_NE(chartView, nullptr);
    EXPECT_NE(chart, chartView);
    EXPECT_EQ(chart->caption, "Frequency Chart Help");
    EXPECT_EQ(chartView->caption, "Frequency Chart Help");
    ASSERT_EQ(chart->texts.size(), 2u);
    // The chart view's help consists of exactly one text, equal to the first of the two in the
    // general help; the date selection step is left out.
    EXPECT_EQ(chartView->texts, std::vector<std::string>{chart->texts.front()});

    const DialogResource* entry = helpDialogFor(115);
    const DialogResource* entryView = helpDialogFor(1152);
    ASSERT_NE(entry, nullptr);
    ASSERT_NE(entryView, nullptr);
    EXPECT_EQ(entry->caption, "Enter New or Change Old Data Help");
    EXPECT_EQ(entryView->caption, "Enter New or Change Old Data Help");
    EXPECT_EQ(entry->texts, (std::vector<std::string>{
        "Entering Numbers of New Draw or Changing Number(s) of Old Data.",
        "First Select Date for Input, then Enter New or Change Old Number(s), and Finally Save "
        "the Input."}));
    EXPECT_EQ(entryView->texts, (std::vector<std::string>{
        "Enter New or Change Old Numbers for Selected Date.",
        "New Numbers: to enter Number click Left Mouse Button over the Number. Selected Number "
        "will be inside Red Rectangle.",
        "Old Numbers: to change Number First deselect Unwanted Number by clicking Left Mouse "
        "Button over the Number. Red Rectangle should disappear. Select New Number by Clicking "
        "Left Mouse Button over Desired Number.",
        "Selected Number will be Inside a Red Rectangle.",
        "When done, and Input is Valid, Message: 'Data is VALID and CAN be Saved' appears. Now, "
        "save New Input by Clicking 'Save New Data and Exit' (top) Button. To abandon Entering "
        "just Click 'Exit without Saving' Button."}));
}

// A tab divides a text into parts of one row. The first row has two tabs and so three parts, the
// heading and selections 1 and 2; the second has three parts, selections 3 to 5; the last holds
// selection 6 alone and needs no tab.
TEST(Dialogs, SkippingHelpSetsTheSixSelectionsInThreeRows) {
    const DialogResource* d = findDialog("DIALOG_9");
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->texts, (std::vector<std::string>{
        "Analyze Skipping Habit of Drawing of Particular Number during Indicated Number of "
        "Draws.",
        "Select Number of Draws from 'Draws to Test' Pop-Up Menu.",
        "Possible Selections:\t1. Past 200 Draws\t2. Past 100 Draws",
        "3. Past 50 Draws\t4. Past 25 Draws\t5. Past 10 Draws",
        "6. Since Friday February 5, 1993",
        "To select Number for Testing use: Up/Dn Buttons, or choose a Number from Pop-Up "
        "'Number to Test' Menu."}));

    // No other help text is a row of parts.
    for (int command : {109, 110, 111, 112, 113, 114, 115, 116, 118, 1131, 1132, 1151, 1152,
                        1161, 1162}) {
        // The list holds the other fifteen help commands, with 117 left out because it opens
        // DIALOG_9 itself. A stray tab in any of their texts would break the rule that only the
        // skipping help is laid out in rows.
        const DialogResource* other = helpDialogFor(command);
        ASSERT_NE(other, nullptr) << command;
        for (const std::string& text : other->texts) {
            EXPECT_EQ(text.find('\t'), std::string::npos) << command << ": " << text;
        }
    }
}

TEST(Dialogs, AboutBox) {
    const DialogResource* about = findDialog("ABOUT");
    ASSERT_NE(about, nullptr);
    EXPECT_EQ(about->name, "ABOUT");
    // The blank at the end belongs to the expected caption; trimming it makes the test fail.
    EXPECT_EQ(about->caption, "About ");
    EXPECT_EQ(about->width, 136);
    EXPECT_EQ(about->height, 145);
    ASSERT_EQ(about->texts.size(), 3u);
    EXPECT_EQ(about->texts[0], "Quorvane");
    EXPECT_EQ(about->texts[1], "Version 1.0");
    EXPECT_EQ(about->texts[2], "for MS-Windows 3.0 and Up");
    EXPECT_EQ(helpDialogFor(12), nullptr);  // the About item is no help command
}

// The numbers sit just outside the valid runs, such as 108 and 119 around 109 to 118, or 1130 and
// 1133 around 1131 and 1132, together with ids that other menu commands use, such as 12, 101, 301
// and 601. 119 is the Keyboard item, which has no dialog.
TEST(Dialogs, UnknownIdsAndNamesGiveNothing) {
    for (int command : {0, -109, 1, 12, 100, 101, 106, 108, 119, 120, 301, 401, 601, 634,
                        1000, 1013, 1130, 1133, 1141, 1150, 1153, 1160, 1163, 11115}) {
        EXPECT_EQ(helpDialogFor(command), nullptr) << command;
    }
    // Names must match in full and in case: "About" fails although "ABOUT" exists, and a trailing
    // blank or an unknown suffix fails too. "menum" is a valid menu name, which shows that dialogs
    // are looked up apart from menus.
    for (const char* name : {"", "DIALOG_", "DIALOG_10", "DIALOG_5c", "dialog_1", "DIALOG_1 ",
                             "About", "BITMAP_1", "menum"}) {
        EXPECT_EQ(findDialog(name), nullptr) << '"' << name << '"';
    }
}

// Each view's single Help item must open the dialog of that view; the main menu's items
// open the general help of every screen.
TEST(Dialogs, EveryMenuHelpItemOpensADialog) {
    const std::vector<std::pair<std::string, std::string>> viewHelp{
        {"menu1", "DIALOG_1"},   {"menu2", "DIALOG_2"},   {"menu3", "DIALOG_3"},
        {"menu4", "DIALOG_4"},   {"menu5", "DIALOG_5a"},  {"menu6", "DIALOG_6"},
        {"menu7", "DIALOG_7a"},  {"menu8", "DIALOG_8a"},  {"menu9", "DIALOG_9"},
        {"menu0", "DIALOG_0"},   {"menu_1", "DIALOG_5b"}, {"menu_2", "DIALOG_8b"},
        {"menu_3", "DIALOG_7b"},
    };
    for (const auto& [name, dialog] : viewHelp) {
        SCOPED_TRACE(name);
        const MenuResource& m = menu(name);
        // One item exactly, so front() below is both valid and the whole of the Help popup.
        ASSERT_EQ(m.help.items.size(), 1u);
        const DialogResource* d = helpDialogFor(m.help.items.front().id);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->name, dialog);
        // Nothing but the Help item is a help command.
        for (const MenuItem& p : m.popups) {
            // Wraps a single popup in a MenuResource with an empty help popup, so that
            // menuCommands lists that popup's ids, nested ones included, without the view's own
            // help id. For menu2 these are 601 to 634.
            for (int id : menuCommands(MenuResource{"", {p}, {}})) {
                EXPECT_EQ(helpDialogFor(id), nullptr) << id;
            }
        }
    }

    // Collecting names in a set shows that the ten items open ten different dialogs: if two items
    // led to the same one, the set would hold fewer names than expected. Order was already checked
    // with the menus.
    std::set<std::string> opened;
    for (const MenuItem& item : menu("menum").help.items) {
        if (item.isSeparator() || item.id == KeyboardItem) continue;  // the program's list of keys
        const DialogResource* d = helpDialogFor(item.id);
        ASSERT_NE(d, nullptr) << item.id;
        opened.insert(d->name);
    }
    EXPECT_EQ(opened, (std::set<std::string>{"DIALOG_1", "DIALOG_2", "DIALOG_3", "DIALOG_4",
                                             "DIALOG_5", "DIALOG_6", "DIALOG_7", "DIALOG_8",
                                             "DIALOG_9", "DIALOG_0"}));
}

// ---------------------------------------------------------------------------------------
// Artwork

// The sixteen colours, named as the artwork describes them.
constexpr std::uint32_t Black = 0x000000, DarkRed = 0x800000, DarkGreen = 0x008000, DarkYellow = 0x808000,
                        DarkBlue = 0x000080, DarkMagenta = 0x800080, DarkCyan = 0x008080, LightGrey = 0xc0c0c0,
                        DarkGrey = 0x808080, Red = 0xff0000, Green = 0x00ff00, Yellow = 0xffff00,
                        Blue = 0x0000ff, Magenta = 0xff00ff, Cyan = 0x00ffff, White = 0xffffff;

// The palette is compared in order, since a pixel stores only an index: swapping two entries would
// recolour the picture without touching its pixels. One index is kept per pixel with no padding at
// the row ends, so the emblem needs 130 × 157 = 20410 entries and the icon 32 × 32 = 1024.
TEST(Artwork, PicturesAreSixteenColourImagesOfTheirSizeInTheirOwnColours) {
    const std::array<std::uint32_t, 16> vga{Black, DarkRed, DarkGreen, DarkYellow, DarkBlue, DarkMagenta,
                                            DarkCyan, LightGrey, DarkGrey, Red, Green, Yellow,
                                            Blue, Magenta, Cyan, White};
    const struct {
        const char* name;
        IndexedPicture picture;
        int width;
        int height;
        std::set<std::uint32_t> colours;
    } cases[]{
        // The window's grey around a shield (black edge, dark blue field, yellow line), five
        // balls each in its body and rim colour with white gloss and face and black digits,
        // the white "5/34", and a ticket of light grey cells with five red ones. No dark
        // grey, no blue.
        {"emblem", emblemPicture(), 130, 157,
         {LightGrey, Black, DarkBlue, Yellow, Red, DarkRed, DarkYellow, Green, DarkGreen, Cyan, DarkCyan,
          Magenta, DarkMagenta, White}},
        // One red ball with a dark red rim, white gloss and face and a black 5, on dark blue.
        {"icon", iconPicture(), 32, 32, {DarkBlue, Red, DarkRed, White, Black}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const IndexedPicture& p = c.picture;
        EXPECT_EQ(p.width, c.width);
        EXPECT_EQ(p.height, c.height);
        ASSERT_EQ(p.pixels.size(), static_cast<std::size_t>(c.width * c.height));
        EXPECT_EQ(p.palette, vga);
        std::set<std::uint32_t> used;
        for (std::uint8_t index : p.pixels) {
            // Stops the test before an index beyond the sixteen entries is used to read the
            // palette on the next line.
            ASSERT_LT(index, 16);
            used.insert(p.palette[index]);
        }
        // Works in both directions: a colour that is listed but not drawn fails, and so does a
        // stray one. The emblem must use fourteen of the sixteen colours, all but dark grey and
        // blue.
        EXPECT_EQ(used, c.colours);
    }
}

// One probe: a position counted from the top left corner, x to the right and y downwards, the
// 0xRRGGBB colour expected there, and a note that is printed when it differs.
struct Pixel {
    int x, y;
    std::uint32_t colour;
    const char* what;
};

// Uses EXPECT, so one run reports every wrong probe of the list; the pattern of misses often shows
// whether a shape is shifted or only miscoloured.
void expectPixels(const IndexedPicture& p, const std::vector<Pixel>& pixels) {
    for (const Pixel& px : pixels) {
        EXPECT_EQ(p.rgbAt(px.x, px.y), px.colour) << px.what << " at " << px.x << "," << px.y;
    }
}

// A ball of radius r centred on the pixel corner (cx, cy): a pixel belongs to a part when
// its centre lies within that part's radius. The rim is the outermost pixel (r − 1 < d <= r),
// the gloss the ring r − 4 < d <= r − 2 at the upper left, the face d <= 0.6 r. Along the
// upper-left diagonal the pixel (cx − m, cy − m) has its centre at (m − 0.5) · √2.
std::vector<Pixel> ballPixels(int cx, int cy, std::uint32_t body, std::uint32_t rim, std::uint32_t field) {
    return {
        {cx - 16, cy - 1, field, "beside the ball"},  // d = 15.51
        {cx - 15, cy - 1, rim, "rim"},                 // d = 14.51
        {cx - 14, cy - 1, body, "body"},               // d = 13.51
        {cx - 8, cy - 1, White, "face"},               // d = 7.52, left of the digits
        {cx - 12, cy - 12, field, "beyond the rim"},   // d = 16.26
        {cx - 11, cy - 11, rim, "rim"},                // d = 14.85
        {cx - 9, cy - 9, White, "gloss"},              // d = 12.02, at 225 degrees
        {cx - 7, cy - 7, body, "body"},                // d = 9.19, just outside the face
    };
}

// The emblem is 130 wide and its axis is the corner at 65, so column x mirrors to 129 − x: the
// edge at 4 pairs with 125, the line at 9 with 120. In "5/34" a glyph takes 3 cells and 1 blank,
// 12 pixels, so the glyphs start at 43, 55, 67 and 79. On the ticket, cell n stands at x = 48 + 5
// · ((n − 1) mod 7) and y = 110 + 5 · ((n − 1) / 7), rounded down: for 24 that is (58, 125). The
// red cells repeat the balls' numbers.
TEST(Artwork, EmblemIsAShieldWithFiveBallsTheGameAndATicket) {
    const IndexedPicture p = emblemPicture();
    // The shield about the column 65: its edge one pixel wide, the field inside it, the
    // yellow line 5 pixels in (the half-widths 61, 60, 56 and 55 on the straight sides).
    expectPixels(p, {
        {64, 1, LightGrey, "above the shield"},
        {64, 2, Black, "the edge at the top"},
        {64, 3, DarkBlue, "the field"},
        {64, 6, DarkBlue, "the field"},
        {64, 7, Yellow, "the line at the top"},
        {64, 8, DarkBlue, "the field"},
        {3, 100, LightGrey, "left of the shield"},
        {4, 100, Black, "the left edge"},
        {5, 100, DarkBlue, "the field"},
        {8, 100, DarkBlue, "the field"},
        {9, 100, Yellow, "the left line"},
        {10, 100, DarkBlue, "the field"},
        {120, 100, Yellow, "the right line"},
        {121, 100, DarkBlue, "the field"},
        {125, 100, Black, "the right edge"},
        {126, 100, LightGrey, "right of the shield"},
        {64, 153, Black, "the point"},  // the field ends above it, at 152.1
        {64, 155, LightGrey, "below the point"},
    });

    // Three balls over two, radius 15: 2, 13, 18 above, 24, 33 below.
    const struct {
        // Centres are pixel corners, 34 apart in a row, which leaves 4 pixels between balls of
        // diameter 30. The lower two lie 17 to either side of the axis and 29 further down, about
        // 33.6 from their upper neighbours, so no ball covers another's probes for the field.
        int cx, cy;
        std::uint32_t body, rim;
        Pixel digit;
    } balls[] = {
        {31, 33, Red, DarkRed, {30, 28, Black, "the top of the 2"}},
        {65, 33, Yellow, DarkYellow, {60, 28, Black, "the top of the 1 of 13"}},
        {99, 33, Green, DarkGreen, {94, 28, Black, "the top of the 1 of 18"}},
        {48, 62, Cyan, DarkCyan, {41, 57, Black, "the top of the 2 of 24"}},
        {82, 62, Magenta, DarkMagenta, {75, 57, Black, "the top of the 3 of 33"}},
    };
    for (const auto& b : balls) {
        // The horizontal centre differs for all five balls, so it is enough to tell which one
        // failed.
        SCOPED_TRACE(b.cx);
        expectPixels(p, ballPixels(b.cx, b.cy, b.body, b.rim, DarkBlue));
        expectPixels(p, {b.digit});
    }
    // Digits of 3 by 5 cells of 2 pixels: the 2 alone from x = 28, a two-digit number
    // from cx − 7, the top row at cy − 5. The 1 of 13 lights only its middle cell there.
    expectPixels(p, {{28, 30, White, "the 2's second row, left cell unlit"},
                     {58, 28, White, "the 1 of 13, left cell unlit"},
                     {66, 28, Black, "the top of the 3 of 13"}});

    // "5/34" in cells of 3 pixels, 45 wide, from x = 43 (65 − 22.5, rounded up) at y = 87.
    expectPixels(p, {
        {42, 87, DarkBlue, "left of the 5"},
        {43, 87, White, "the top of the 5"},
        {51, 87, White, "the top of the 5"},
        {47, 90, DarkBlue, "the 5's second row, middle unlit"},
        {55, 87, DarkBlue, "the slash's top, left unlit"},
        {61, 87, White, "the slash's top"},
        {67, 87, White, "the top of the 3"},
        {79, 87, White, "the 4's top left"},
        {82, 87, DarkBlue, "the 4's top middle, unlit"},
        {87, 87, White, "the 4's top right"},
        {88, 87, DarkBlue, "right of the 4"},
    });

    // The ticket: 34 cells of 4 pixels, seven to a row, 5 pixels apart, from (48, 110);
    // the drawn numbers red, the others light grey.
    expectPixels(p, {
        {48, 110, LightGrey, "cell 1"},
        {52, 110, DarkBlue, "between cells 1 and 2"},
        {53, 110, Red, "cell 2"},
        {73, 115, Red, "cell 13"},
        {63, 120, Red, "cell 18"},
        {58, 125, Red, "cell 24"},
        {68, 130, Red, "cell 33"},
        {73, 130, LightGrey, "cell 34"},
        {76, 133, LightGrey, "cell 34, its last pixel"},
        {77, 133, DarkBlue, "right of cell 34"},
        {78, 130, DarkBlue, "no cell 35"},
    });
}

// The digit is 6 by 10 pixels and centred on the ball: it starts at 16 − 3 = 13 and 16 − 5 = 11,
// and its top row ends at x = 18. ballPixels does not fit here, because its rim probe 15 pixels
// left of the centre would already lie outside a ball of radius 14.
TEST(Artwork, IconIsARedBallWithAFive) {
    // Radius 14 about (16, 16): rim 13 < d <= 14, gloss 10 < d <= 12, face d <= 8.4; the 5
    // from (13, 11) in cells of 2 pixels.
    const IndexedPicture p = iconPicture();
    expectPixels(p, {
        {1, 15, DarkBlue, "beside the ball"},  // d = 14.51
        {2, 15, DarkRed, "rim"},               // d = 13.51
        {3, 15, Red, "body"},                  // d = 12.51
        {9, 15, White, "face"},                // d = 6.52
        {5, 5, DarkBlue, "beyond the rim"},    // d = 14.85
        {6, 6, DarkRed, "rim"},                // d = 13.44
        {8, 8, White, "gloss"},                // d = 10.61
        {9, 9, Red, "body"},                   // d = 9.19
        {13, 11, Black, "the top of the 5"},
        {18, 11, Black, "the top of the 5"},
        {13, 13, Black, "the 5's second row, left"},
        {15, 13, White, "the 5's second row, middle unlit"},
    });
}

TEST(Artwork, EmblemBlendsIntoTheWindowAndIconSitsOnDarkBlue) {
    const IndexedPicture emblem = emblemPicture();
    // The corners are the first and last column and row, 130 − 1 = 129 and 157 − 1 = 156. The
    // first pair is spelled out so that the element type of the braced list can be deduced; the
    // others then convert to it.
    for (const auto& [x, y] : {std::pair{0, 0}, {129, 0}, {0, 156}, {129, 156}}) {
        EXPECT_EQ(emblem.rgbAt(x, y), 0xc0c0c0u) << x << "," << y;
    }
    const IndexedPicture icon = iconPicture();
    for (const auto& [x, y] : {std::pair{0, 0}, {31, 0}, {0, 31}, {31, 31}}) {
        EXPECT_EQ(icon.rgbAt(x, y), 0x000080u) << x << "," << y;
    }
}

// Each side of a comparison makes its own call, so drawing must not depend on random values or on
// anything left over from an earlier call. Only the pixels are compared here; the palette has its
// fixed value checked above.
TEST(Artwork, PicturesAreTheSameOnEveryCall) {
    EXPECT_EQ(emblemPicture().pixels, emblemPicture().pixels);
    EXPECT_EQ(iconPicture().pixels, iconPicture().pixels);
}

}  // namespace
}  // namespace quorvane
