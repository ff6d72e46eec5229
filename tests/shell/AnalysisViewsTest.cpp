// SPDX-License-Identifier: GPL-2.0-or-later
// The Regression, Conjunction and 'OVERDUE' views driven through their real widgets and
// the shared command table, on the offscreen platform.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QPushButton>

#include "data/ProgramState.h"
#include "platform/windows/HostWindow.h"
#include "store/ArchiveStore.h"
#include "shell/ViewCommand.h"
#include "shell/ShellFixture.h"
#include "support/ModalDialog.h"

namespace quorvane {
namespace {

// Drives three analysis views through the main window's buttons, their menus and the command
// table, and reads the outcome from the shared state, the window title and the view's paint count.
// open() clicks a main button, runs the event loop so that the first paint is done, and hands back
// the screen now on top of the host. The tested number and the span of draws live in the state,
// not in a view, so tests set them directly before a step and can follow them from one view to the
// next.
class AnalysisViews : public testing::ShellFixture {
protected:
    // Opens a view from the main window and lets its first paint run.
    ScreenWidget* open(int button) {
        main->button(button)->click();
        QApplication::processEvents();
        return host.top();
    }

};

TEST_F(AnalysisViews, EachMainButtonOpensItsViewWithItsMenuAndHelp) {
    const struct {
        int button, screenId;
        const char* title;
        int helpItem;
        const char* helpCaption;
    } views[] = {
        {1001, 2, "Regression Analyzer", 110, "Regression Analyses Help"},
        {1002, 3, "Conjunction Analyzer", 111, "Conjunction Analyses Help"},
        {1003, 4, "'OVERDUE' Chart", 112, "'OVERDUE' Chart Analyses Help"},
    };
    for (const auto& v : views) {
        // A value other than the 1 expected below, so the check fails if opening a view leaves the
        // span alone.
        state.DrawsToTest = 5;
        ScreenWidget* view = open(v.button);
        EXPECT_EQ(state.ScreenId, v.screenId) << v.title;
        EXPECT_EQ(host.windowTitle(), v.title);
        EXPECT_EQ(state.DrawsToTest, 1) << v.title;
        EXPECT_GE(view->paintCount(), 1) << v.title;
        QAction* help = view->menuAction(v.helpItem);
        // Fatal, because the next step calls through this pointer.
        ASSERT_NE(help, nullptr) << v.title;
        EXPECT_EQ(testing::dialogOpenedBy(v.helpCaption, [help] { help->trigger(); }).caption, v.helpCaption);
        // The help dialog must leave its view in front; 1013 then closes the view, and a depth of
        // 1 shows that only the main window is left.
        EXPECT_EQ(state.ScreenId, v.screenId);
        press(1013);
        EXPECT_EQ(state.ScreenId, 0) << v.title;
        EXPECT_EQ(host.depth(), 1);
    }
}

TEST_F(AnalysisViews, RegressionNumberButtonsWrapAndTheMenuChoosesAndEveryChangeRepaints) {
    ScreenWidget* view = open(1001);
    for (int id = 601; id <= 634; ++id) ASSERT_NE(view->menuAction(id), nullptr) << id;
    // 1016 steps up and 1015 steps down within 1..34, so 34 goes up to 1 and 1 goes down to 34. A
    // menu item chooses its id less 600: 615 gives 15 whatever the start. The last step chooses
    // the number already tested, which must still repaint.
    const struct {
        int start;
        int command;  // a button, or a menu item above 600
        int tested;
    } steps[] = {{34, 1016, 1}, {1, 1015, 34}, {17, 1016, 18}, {17, 1015, 16}, {5, 615, 15}, {15, 615, 15}};
    for (const auto& step : steps) {
        state.TestedNumber = static_cast<std::int16_t>(step.start);
        // Read anew for each step, so that the check below means exactly one repaint per command,
        // not one or more.
        const int paints = view->paintCount();
        if (step.command > 1000) {
            press(step.command);
        } else {
            view->menuAction(step.command)->trigger();
            QApplication::processEvents();
        }
        EXPECT_EQ(state.TestedNumber, step.tested) << step.start << " " << step.command;
        EXPECT_EQ(view->paintCount(), paints + 1) << step.start << " " << step.command;
    }
}

TEST_F(AnalysisViews, AConjunctionClickTestsItsNumberWhichTheNextViewKeeps) {
    ScreenWidget* view = open(1002);
    // A known start other than 20, so that both the new highlight and the loss of the old one can
    // be checked.
    state.TestedNumber = 1;
    int paints = view->paintCount();
    commands.leftButton(*view, 17 * 20 + 39, 200);  // the bar of 20
    QApplication::processEvents();
    EXPECT_EQ(state.TestedNumber, 20);
    EXPECT_EQ(view->paintCount(), paints + 1);
    // The label of 20 is yellow now, that of 1 no longer.
    auto hasYellow = [&](int n) {
        // Scans the 9 by 13 pixel box of a label for pure yellow. For 20 the columns are 375..383,
        // with the click above at x = 379 in their middle; for 1 they are 52..60.
        for (int y = 376; y < 376 + 13; ++y) {
            for (int x = 17 * n + 35; x < 17 * n + 44; ++x) {
                if (view->image().pixel(x, y) == qRgb(255, 255, 0)) return true;
            }
        }
        return false;
    };
    EXPECT_TRUE(hasYellow(20));
    EXPECT_FALSE(hasYellow(1));

    paints = view->paintCount();
    // The label rows end at y = 388, so 393 is under them, while x = 300 is still within the
    // chart's width. An ignored click must not cost a repaint either.
    commands.leftButton(*view, 300, 393);  // below the chart: ignored
    QApplication::processEvents();
    EXPECT_EQ(state.TestedNumber, 20);
    EXPECT_EQ(view->paintCount(), paints);

    press(721);  // a span button keeps the tested number
    EXPECT_EQ(state.DrawsToTest, 5);
    EXPECT_EQ(state.TestedNumber, 20);
    // The conjunction view is closed before the regression view opens, so the 20 can only have
    // come through the state.
    press(1013);
    open(1001);
    EXPECT_EQ(state.TestedNumber, 20);
}

}  // namespace
}  // namespace quorvane
