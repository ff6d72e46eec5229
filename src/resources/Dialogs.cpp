// SPDX-License-Identifier: GPL-2.0-or-later
#include "resources/Dialogs.h"

#include <utility>

namespace quorvane {
namespace {

// Holds the text and size of each help box and of the About box, and finds one by its name or by
// the command that asks for it. The table is built once and not changed afterwards, and both
// lookups hand out pointers into it, so callers share the entries and own nothing. A command is
// first turned into a dialog name by a small route table, and that name then goes through the same
// search as a direct request. Names therefore tie the two tables together: renaming an entry in
// one means renaming it in the other.
const std::vector<DialogResource>& dialogs() {
    // Built on the first call and kept until the program ends; a plain local would leave the
    // pointers from findDialog dangling. The values follow the member order of DialogResource:
    // name, caption, width, height, texts. Within the texts a comma starts a new entry, while
    // adjacent literals without one are joined into a single paragraph, so a lost comma silently
    // merges two of them. DIALOG_2, for example, has seven entries although it spans many more
    // literals. In DIALOG_9 the tabs split "Possible Selections:" and the line after it into three
    // parts each.
    static const std::vector<DialogResource> all{
        {"DIALOG_1", "Frequency Analyses Help", 164, 43,
         {"Analyze how many Times Numbers were drawn during Indicated Number of Draws."}},
        {"DIALOG_2", "Regression Analyses Help", 274, 151,
         {"Analyze Frequency and Regression of Drawings for Indicated Number of Draws.",
          "Colored Text show Regression Factor, Correlation Coefficient, and Frequency "
          "(Expected Frequency in Brackets) of Drawing for Indicated Number.",
          "Each Color is attributed to a Particular Number of Tested Draws.",
          "Positive Regression Factor means Increasing the Number Drawing Frequency in Tested "
          "Drawings, Negative means Decreasing.",
          "Correlation Coefficient indicates how Closely the Line of Regression is Related to "
          "Actual Increasing or Decreasing of Drawing Frequency. In Brackets Correlation "
          "Coefficient shown in Percents. The Best Possible Correlation = 1 or -1 (100 %).",
          "Graphic Representation of Regression for Particular Set of Drawings is shown on "
          "Graph as a Colored Line. Vertical Lines show Actual Drawings.",
          "To select Number for Testing use: Up/Dn Buttons, or choose a Number from Pop-Up "
          "'Number to Test' Menu."}},
        {"DIALOG_3", "Conjunction Analyses Help", 182, 69,
         {"Analyze how many Times Numbers were drawn with Particular Number during Indicated "
          "Number of Draws.",
          "Select Number to test by Clicking the Left Mouse Button over the Number or Vertical "
          "Line on Graph for that Number."}},
        {"DIALOG_4", "'OVERDUE' Chart Analyses Help", 186, 86,
         {"Analyze which Numbers are 'OVERDUE' for Drawing and Should be drawn in Near Future, "
          "if there is a Tendency for the Frequencies to become 'Equal'.",
          "Numbers are rated from 0 to 10, 0 meaning very 'HOT' Number, drawn very Often "
          "Recently, and 10 meaning very 'COLD' Number, 'OVERDUE' for Drawing(?)."}},
        {"DIALOG_5", "Frequency Chart Help", 187, 52,
         {"Analyze Number of Times Numbers were drawn from Friday February 5, 1993 to Selected "
          "Date.",
          "First select End-Date for the Chart, then View the Chart."}},
        {"DIALOG_5a", "Frequency Chart - Select Date Help", 191, 149,
         {"Analyze Number of Times Numbers were drawn from Friday February 5, 1993 to Selected "
          "Date.",
          "First select End-Date for the Chart.",
          "To select Date:",
          "Use 'Go Back' or/and 'Go Forward' Pop-Up Menus. Choose: go 100, 200, 500, or 1000 "
          "Draws Back or Forward, or/and",
          "Click Left Mouse Button over Buttons Indicating to go: 1 Draw Back, 8 Draws Back, 1 "
          "Draw Ahead,8 Draws Ahead, to First Entered Draw (Friday February 5, 1993), or to "
          "Last Entered Draw.",
          "When Date is selected click on 'View Chart' Button to View the Chart."}},
        {"DIALOG_5b", "Frequency Chart Help", 181, 42,
         {"Analyze Number of Times Numbers were drawn from Friday February 5, 1993 to Selected "
          "Date."}},
        {"DIALOG_6", "'PATTERNS' Analyses Help", 197, 86,
         {"Analyze 'Patterns' composed from Past 200 Draws.",
          "Each Small Vertical Magenta Line represents one Draw of a Number. Numbers are each "
          "in One Row of Magenta Lines. Indicated Number is Highlighted with Yellow Color.",
          "To change Indicated Number click the Left Mouse Button over the Row or Draw of "
          "Interest."}},
        {"DIALOG_7", "Enter New or Change Old Data Help", 132, 74,
         {"Entering Numbers of New Draw or Changing Number(s) of Old Data.",
          "First Select Date for Input, then Enter New or Change Old Number(s), and Finally "
          "Save the Input."}},
        {"DIALOG_7a", "Enter New or Change Old Data - Select Date Help", 207, 112,
         {"Enter New or Change Old Number(s) (up to 200 Draws Back).",
          "First select Date for Changes.",
          "To select Date:",
          "Click Left Mouse Button over Buttons Indicating to go: 1 Draw Back, 8 Draws Back, 1 "
          "Draw Ahead, 8 Draws Ahead, or to Last Entered Draw.",
          "When Date is selected click on 'Enter/Change Data' Button to do the Input."}},
        {"DIALOG_7b", "Enter New or Change Old Data Help", 280, 121,
         {"Enter New or Change Old Numbers for Selected Date.",
          "New Numbers: to enter Number click Left Mouse Button over the Number. Selected "
          "Number will be inside Red Rectangle.",
          "Old Numbers: to change Number First deselect Unwanted Number by clicking Left Mouse "
          "Button over the Number. Red Rectangle should disappear. Select New Number by "
          "Clicking Left Mouse Button over Desired Number.",
          "Selected Number will be Inside a Red Rectangle.",
          "When done, and Input is Valid, Message: 'Data is VALID and CAN be Saved' appears. "
          "Now, save New Input by Clicking 'Save New Data and Exit' (top) Button. To abandon "
          "Entering just Click 'Exit without Saving' Button."}},
        {"DIALOG_8", "Archives and Trend Graph Help", 149, 63,
         {"Analyze Frequency Trend Graph of Number Drawing from Selected Date.",
          "First select Start-Date for Graph, then View the Graph."}},
        {"DIALOG_8a", "Archives and Trend Graph - Select Date Help", 190, 151,
         {"Analyze Frequency Trend of Numbers Drawing from Selected Date.",
          "First select Start-Date for the Graph.",
          "To select Date:",
          "Use 'Go Back' or/and 'Go Forward' Pop-Up Menus. Choose: go 100, 200, 500, or 1000 "
          "Draws Back or Forward, or/and",
          "Click Left Mouse Button over Buttons Indicating to go: 1 Draw Back, 8 Draws Back, 1 "
          "Draw Ahead, 8 Draws Ahead, to First Entered Draw (Friday February 5, 1993), or to "
          "the Last Entered Draw.",
          "When Date is Selected click on 'View Graph' Button to View the Graph."}},
        {"DIALOG_8b", "Trend Graph Help", 169, 102,
         {"Graph shows Frequency Trend of Number Drawing between two Indicated Dates.",
          "When Red Line goes Up, it means the Frequency of Drawing a Particular Number was "
          "Increasing, when it goes Down, Frequency was Decreasing.",
          "To select Number for Testing use: Up/Dn Buttons, or choose a Number from Pop-Up "
          "'Number to Test' Menu."}},
        {"DIALOG_9", "Skipping Habit Table Help", 217, 117,
         {"Analyze Skipping Habit of Drawing of Particular Number during Indicated Number of "
          "Draws.",
          "Select Number of Draws from 'Draws to Test' Pop-Up Menu.",
          "Possible Selections:\t1. Past 200 Draws\t2. Past 100 Draws",
          "3. Past 50 Draws\t4. Past 25 Draws\t5. Past 10 Draws",
          "6. Since Friday February 5, 1993",
          "To select Number for Testing use: Up/Dn Buttons, or choose a Number from Pop-Up "
          "'Number to Test' Menu."}},
        {"DIALOG_0", "Random Number Generator Help", 163, 61,
         {"Generate a Set of 5 Random Numbers.",
          "To generate New Set of Random Numbers click on 'Generate New Random Numbers' Button."}},
        {"ABOUT", "About ", 136, 145,
         {"Quorvane",
          "Version 1.0",
          "for MS-Windows 3.0 and Up"}},
    };
    return all;
}

}  // namespace

// Compares whole names in table order, with case counting, so "DIALOG_5" finds its own entry and
// not "DIALOG_5a" or "DIALOG_5b". A linear search is enough for seventeen entries. The names must
// stay unique, because the first match wins and a later duplicate could not be reached.
const DialogResource* findDialog(std::string_view name) {
    // The loop variable has to be a reference: its address is returned, and the address of a copy
    // would be invalid as soon as the function ended.
    for (const DialogResource& dialog : dialogs()) {
        if (dialog.name == name) return &dialog;
    }
    // An unknown name is an ordinary result and not an error, so the caller has to check the
    // pointer before using it.
    return nullptr;
}

// Looks the id up in the route table and passes the name found there to findDialog. For 1131 the
// walk goes past the ten general ids, stops at "DIALOG_5a" and returns the entry of 191 by 149
// units. The sixteen routes cover every dialog in the table but "ABOUT", which can be had only by
// name; the About command, 12, gives nullptr here. The ids are the ones that the menus in
// Menus.cpp send, so a new help command needs a menu item, a route and a dialog.
const DialogResource* helpDialogFor(int command) {
    // 109..118 are the general help of each screen, as the main menu lists them; a date
    // screen (1131, 1151, 1161) and its dependent view (1132, 1152, 1162) have their own.
    static const std::pair<int, std::string_view> routes[]{
        {109, "DIALOG_1"},   {110, "DIALOG_2"},   {111, "DIALOG_3"},   {112, "DIALOG_4"},
        {113, "DIALOG_5"},   {114, "DIALOG_6"},   {115, "DIALOG_7"},   {116, "DIALOG_8"},
        {117, "DIALOG_9"},   {118, "DIALOG_0"},   {1131, "DIALOG_5a"}, {1132, "DIALOG_5b"},
        {1151, "DIALOG_7a"}, {1152, "DIALOG_7b"}, {1161, "DIALOG_8a"}, {1162, "DIALOG_8b"},
    };
    // The order of the routes does not affect the result as long as each id occurs once. The names
    // are views of string literals, which last as long as the program, so keeping them in a static
    // table is sound.
    for (const auto& [id, name] : routes) {
        // A route whose name is absent from the dialog table would also end in nullptr, and the
        // caller could not tell that from an unknown id. Check the spelling of both when changing
        // either, the small letter of names such as "DIALOG_7a" included.
        if (id == command) return findDialog(name);
    }
    return nullptr;
}

}  // namespace quorvane
