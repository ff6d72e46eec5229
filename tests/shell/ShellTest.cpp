// SPDX-License-Identifier: GPL-2.0-or-later
// The shell driven through its real widgets on the offscreen platform.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <algorithm>

#include "data/ProgramState.h"
#include "platform/windows/HostWindow.h"
#include "store/ArchiveStore.h"
#include "shell/ViewCommand.h"
#include "shell/ShellFixture.h"
#include "support/ModalDialog.h"

namespace quorvane {
namespace {

using Shell = testing::ShellFixture;
using testing::dialogOpenedBy;

// Presses the shell's buttons and menu items on real widgets and checks what moves: the screen id
// in the state, the depth and title of the host window, and which main menu items are enabled. The
// fixture opens the main window on the shipped archive before a test body runs, so a body starts
// at depth 1 with screen id 0. Three tests push a screen built from a table of their own; they set
// the screen id by hand first, since no button of the main window opened it.
TEST_F(Shell, StartsOnTheMainWindow) {
    EXPECT_EQ(state.ScreenId, 0);
    EXPECT_EQ(state.TestedNumber, 1);
    EXPECT_EQ(host.windowTitle(), "Quorvane");
    EXPECT_EQ(main->clientArea()->size(), QSize(640, 440));
    // The list below follows the parent's child order, so the comparison pins that too: 1008
    // stands before 1007 and 1006.
    const int order[] = {1000, 1001, 1002, 1003, 1004, 1005, 1008, 1007, 1006, 1009, 1010};
    const QList<QPushButton*> buttons = main->clientArea()->findChildren<QPushButton*>(Qt::FindDirectChildrenOnly);
    ASSERT_EQ(buttons.size(), 11);
    for (int i = 0; i < 11; ++i) EXPECT_EQ(buttons[i], main->button(order[i])) << i;
    EXPECT_EQ(main->button(1010)->geometry(), QRect(259, 260, 120, 70));
    EXPECT_EQ(main->button(1006)->text(), "Enter New or Change Old Data");
}

TEST_F(Shell, OpeningAndClosingAViewMovesScreenIdAndGreysTheMainMenu) {
    press(1000);
    EXPECT_EQ(state.ScreenId, 1);
    EXPECT_EQ(host.depth(), 2);
    EXPECT_EQ(host.windowTitle(), "Frequency Analyzer");
    EXPECT_FALSE(main->menuItemEnabled(12));
    for (int id = 109; id <= 118; ++id) EXPECT_FALSE(main->menuItemEnabled(id)) << id;

    // The main window's buttons do nothing while a view is open.
    main->button(1005)->click();
    // Clicked on the button itself, since press() goes to the screen in front; 1010 would close
    // the window if it still worked.
    main->button(1010)->click();
    QApplication::processEvents();
    EXPECT_EQ(state.ScreenId, 1);
    EXPECT_EQ(host.depth(), 2);
    EXPECT_TRUE(host.isVisible());

    press(1013);
    EXPECT_EQ(state.ScreenId, 0);
    EXPECT_EQ(host.depth(), 1);
    EXPECT_EQ(host.windowTitle(), "Quorvane");
    EXPECT_TRUE(main->menuItemEnabled(12));
    for (int id = 109; id <= 118; ++id) EXPECT_TRUE(main->menuItemEnabled(id)) << id;

    press(1000);
    EXPECT_EQ(state.ScreenId, 1);
}

TEST_F(Shell, SpanButtonsSetTheSpanAndRepaintAndReopeningStartsAt200) {
    press(1000);
    ScreenWidget* view = host.top();
    // The paint owed from opening the view is done before the count is read, so the difference
    // below counts the presses alone.
    view->flushPaint();
    const int paints = view->paintCount();
    press(721);
    EXPECT_EQ(state.DrawsToTest, 5);
    view->flushPaint();
    EXPECT_EQ(view->paintCount(), paints + 1);
    press(721);  // the same span again repaints all the same
    view->flushPaint();
    EXPECT_EQ(view->paintCount(), paints + 2);
    press(1013);
    press(1000);
    // The 5 set by button 721 does not outlive the view: reopening sets 1.
    EXPECT_EQ(state.DrawsToTest, 1);
}

TEST_F(Shell, WhileAScreenIsInFrontTheMainButtonsDoNothing) {
    // Every screen the main window leads to, by the buttons that reach it.
    const struct {
        // Pressed in order: {1004, 1020} passes through screen 5 to reach screen 11.
        std::vector<int> path;
        int screenId;
        const char* title;
    } screens[] = {
        {{1000}, 1, "Frequency Analyzer"},
        {{1001}, 2, "Regression Analyzer"},
        {{1002}, 3, "Conjunction Analyzer"},
        {{1003}, 4, "'OVERDUE' Chart"},
        {{1004}, 5, "Frequency Chart - Select Date"},
        {{1005}, 6, "Patterns"},
        {{1006}, 7, "Enter New or Change Old Data - Select Date"},
        {{1007}, 8, "Archives - Trend Graph Select Date"},
        {{1008}, 9, "Skipping Habit Table"},
        {{1009}, 10, "Random Numbers Generator"},
        {{1004, 1020}, 11, "Frequency Chart"},
        {{1007, 1020}, 12, "Trend Graph"},
        {{1006, 1020}, 13, "Enter New Data"},
    };
    for (const auto& s : screens) {
        SCOPED_TRACE(s.title);
        for (int id : s.path) press(id);
        // A path that ends elsewhere stops the test, for the checks below would then describe the
        // wrong screen.
        ASSERT_EQ(state.ScreenId, s.screenId);
        ASSERT_EQ(host.windowTitle(), s.title);
        ScreenWidget* front = host.top();
        const int depth = host.depth();
        // Copies taken before the clicks, to catch a button that changes the state while the
        // screen stays put.
        const FiveNumbers randomSet = state.RandomSet;
        const auto selected = state.SelectedDraw;

        // Pressed as the mouse would, had it reached them: "Exit Program" included.
        for (int id = 1000; id <= 1010; ++id) {
            QPushButton* b = main->button(id);
            ASSERT_NE(b, nullptr) << id;
            b->click();
            QApplication::processEvents();
            EXPECT_EQ(state.ScreenId, s.screenId) << id;
            EXPECT_EQ(host.depth(), depth) << id;
            EXPECT_EQ(host.top(), front) << id;
            EXPECT_TRUE(host.isVisible()) << id;
        }
        EXPECT_EQ(state.RandomSet, randomSet);
        EXPECT_EQ(state.SelectedDraw, selected);
        EXPECT_FALSE(main->menuItemEnabled(12));  // still greyed: no view was opened or closed

        // Back to the main window, whose buttons work again.
        if (s.screenId >= 11) press(1017);
        // Screens 1 to 10 are left by 1013 alone; 11 to 13, two presses deep, need 1017 first.
        press(1013);
        // The next path starts from the main window's buttons, so the loop cannot go on from
        // elsewhere.
        ASSERT_EQ(state.ScreenId, 0);
        ASSERT_EQ(host.depth(), 1);
    }
}

TEST_F(Shell, EveryMainHelpItemOpensItsDialogAndOkClosesIt) {
    const std::pair<int, const char*> items[] = {
        {109, "Frequency Analyses Help"},     {110, "Regression Analyses Help"},
        {111, "Conjunction Analyses Help"},   {112, "'OVERDUE' Chart Analyses Help"},
        {113, "Frequency Chart Help"},        {114, "'PATTERNS' Analyses Help"},
        {115, "Enter New or Change Old Data Help"}, {116, "Archives and Trend Graph Help"},
        {117, "Skipping Habit Table Help"},   {118, "Random Number Generator Help"},
        {12, "About "},
    };
    for (const auto& [id, caption] : items) {
        QAction* item = main->menuAction(id);
        ASSERT_NE(item, nullptr) << id;
        // The trigger is handed over as a callable, so that the helper is in place before the
        // dialog opens.
        EXPECT_EQ(dialogOpenedBy("the dialog of item " + std::to_string(id), [item] { item->trigger(); }).caption,
                  QString::fromUtf8(caption))
            << id;
        // A help dialog is no screen: it neither joins the host's stack nor moves the screen id.
        EXPECT_EQ(state.ScreenId, 0);
        EXPECT_EQ(host.depth(), 1);
    }
    press(1000);
    // The view has an item 109 in its own menu; the main window's is greyed while the view is
    // open.
    QAction* viewHelp = host.top()->menuAction(109);
    ASSERT_NE(viewHelp, nullptr);
    EXPECT_EQ(dialogOpenedBy("the view's help", [viewHelp] { viewHelp->trigger(); }).caption, "Frequency Analyses Help");
    EXPECT_EQ(state.ScreenId, 1);
}

TEST_F(Shell, InternalCommandsReachTheScreenInFrontOnly) {
    std::vector<const ViewContext*> reached;
    ScreenTable probe;
    probe.title = "Probe";
    probe.screenId = 6;
    // The handler notes which screen it was run on, so both the number of runs and the receiver
    // can be checked.
    probe.commands[11116] = [&reached](ViewContext& view, ProgramState&) { reached.push_back(&view); };
    // The main window answers no internal command.
    commands.internalCommand(11116);
    EXPECT_TRUE(reached.empty());

    state.ScreenId = 6;
    auto* front = new ScreenWidget(probe, state, commands);
    host.push(front);
    main->sendCommand(11116);  // whoever sends it, the screen in front runs it
    ASSERT_EQ(reached.size(), 1u);
    EXPECT_EQ(reached[0], static_cast<ViewContext*>(front));
}

TEST_F(Shell, NumberCommandsWrapAround) {
    ScreenTable view;
    view.title = "Numbers";
    view.screenId = 2;
    view.buttons = {{1015, "Number DOWN", 7, 395, 208, 40}, {1016, "Number UP", 215, 395, 208, 40}};
    state.ScreenId = 2;
    host.push(new ScreenWidget(view, state, commands));
    state.TestedNumber = 1;
    press(1015);
    // The tested number runs from 1 to 34 as a ring: down from 1 gives 34, and up from 34 gives 1.
    EXPECT_EQ(state.TestedNumber, 34);
    press(1016);
    EXPECT_EQ(state.TestedNumber, 1);
    state.TestedNumber = 17;
    press(1016);
    EXPECT_EQ(state.TestedNumber, 18);
}

TEST_F(Shell, GenerateMakesANewSetFromTheClockAndRepaints) {
    ScreenTable view;
    view.title = "Random";
    view.screenId = 10;
    view.buttons = {{1019, "Generate New Random Numbers", 7, 386, 410, 50}};
    FiveNumbers painted{};
    view.paint = [&painted](Canvas&, ProgramState& s) { painted = s.RandomSet; };
    state.ScreenId = 10;
    auto* screen = new ScreenWidget(view, state, commands);
    host.push(screen);
    screen->flushPaint();
    const FiveNumbers before = state.RandomSet;
    state.Clock = [] { return std::uint64_t{4242}; };
    FiveNumbers drawn{};
    // The same reading gives the same set, so the expected numbers can be worked out here before
    // the button is pressed.
    GenerateRandomSet(drawn, 4242);
    // Were the two sets equal, a button that did nothing would pass.
    ASSERT_NE(drawn, before);
    // An ordered set could not show whether the command sorts.
    ASSERT_FALSE(std::is_sorted(drawn.begin(), drawn.end())) << "pick a reading that draws out of order";
    press(1019);
    screen->flushPaint();
    // The set of that clock reading, as drawn: sorting is the Random Numbers screen's paint's.
    EXPECT_EQ(state.RandomSet, drawn);
    EXPECT_EQ(painted, drawn);  // the paint came after the new set
}

TEST_F(Shell, ExitProgramClosesTheWindowOnlyFromTheMainWindow) {
    // At depth 1 the press reaches the main window itself, where 1010 works.
    press(1010);
    EXPECT_FALSE(host.isVisible());
}

}  // namespace
}  // namespace quorvane
