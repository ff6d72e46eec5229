// SPDX-License-Identifier: GPL-2.0-or-later
// ScreenKeys: the keyboard of one screen.
//
// Every key does what a button or a menu item of the screen does, by pressing that button
// or choosing that item, so nothing is computed here and the screens' own clamps and
// checks hold:
// - Escape presses the screen's exit button; on the data-entry screen only while the entry
//   is what the screen opened with, so no single key drops an entry. The main window has
//   no exit button for it: Escape never ends the program.
// - Return and Enter press the focused button; on the data-entry screen with no button
//   focused they press "Save New Data and Exit", which saves only a valid entry.
// - F1 chooses the screen's help item (opens the "Help" menu where there are several);
//   F10 opens the first menu (MenuKeys walks the menus).
// - Up/Down and +/- press "Number UP"/"Number DOWN" where the screen tests a number; on the
//   Conjunction Analyzer and Patterns, which have no such buttons, they click the next or
//   previous number (34 and 1 going round).
// - On the date screens Left/Right, Page Up/Page Down, Home and End press the move buttons.
// - On the data-entry screen typed numbers are picked and unpicked as clicks on them.
// A push button keeps the arrow keys for moving the focus, so the keys are taken from the
// screen's buttons before they see them. Keys in the menus are left to the menus.
//
// The screen's first button has the focus whenever the screen gets it (opened or
// uncovered); Tab follows the order in which the buttons are made.
#pragma once

namespace quorvane {

class CommandSink;
class ScreenWidget;

// Gives `screen` its keys; they send what they do to `sink`, as the screen's clicks do.
// Call it once the screen's settings are opened and before it is shown.
void attachScreenKeys(ScreenWidget& screen, CommandSink& sink);

}  // namespace quorvane
