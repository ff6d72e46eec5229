// SPDX-License-Identifier: GPL-2.0-or-later
// The date screens and their dependent views through the real widgets on the offscreen
// platform: ScreenId transitions, greyed items, ignored commands, the panel drawn at once.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QTest>
#include <QPushButton>

#include "data/ProgramState.h"
#include "platform/windows/HostWindow.h"
#include "store/ArchiveStore.h"
#include "shell/ViewCommand.h"
#include "shell/ShellFixture.h"
#include "support/ModalDialog.h"
#include "support/Fixtures.h"
#include "support/EntryGrid.h"

namespace quorvane {
namespace {

constexpr QRgb Red = 0xffff0000;
constexpr QRgb Grey = 0xffc0c0c0;

class DateScreens : public testing::ShellFixture {
protected:
    // Whether all four sides of a day cell's frame are red in the screen's image.
    static bool framedRed(const ScreenWidget* screen, int r, int c) {
        const QImage& image = screen->image();
        const int left = 40 * c - 15, right = 40 * c + 14, top = 36 * r + 55, bottom = 36 * r + 80;
        return image.pixel(40 * c, top) == Red && image.pixel(40 * c, bottom) == Red &&
               image.pixel(left, 36 * r + 68) == Red && image.pixel(right, 36 * r + 68) == Red;
    }
    // The cells framed in red; each of the others must show a grey frame.
    static std::vector<std::pair<int, int>> redCells(const ScreenWidget* screen) {
        std::vector<std::pair<int, int>> cells;
        for (int r = 1; r <= 6; ++r) {
            for (int c = 1; c <= 7; ++c) {
                const QRgb top = screen->image().pixel(40 * c, 36 * r + 55);
                if (framedRed(screen, r, c)) cells.emplace_back(r, c);
                else EXPECT_EQ(top, Grey) << r << "," << c;
            }
        }
        return cells;
    }

    // Triggers a help item of the screen in front; returns the caption of the dialog it
    // opened, closed again with "OK".
    QString helpCaption(int id) {
        QAction* item = host.top()->menuAction(id);
        EXPECT_NE(item, nullptr) << id;
        if (item == nullptr) return {};
        return testing::dialogOpenedBy("the help of item " + std::to_string(id), [item] { item->trigger(); }).caption;
    }

    void expectDateScreenItems(ScreenWidget* screen, int help, bool enabled) {
        for (int id : {301, 302, 303, 304, 401, 402, 403, 404}) EXPECT_EQ(screen->menuItemEnabled(id), enabled) << id;
        EXPECT_EQ(screen->menuItemEnabled(help), enabled) << help;
    }
};

TEST_F(DateScreens, ChartDateScreenToTheChartAndBackKeepsTheSelection) {
    state.DrawsToTest = 3;
    press(1004);
    ScreenWidget* dates = host.top();
    EXPECT_EQ(state.ScreenId, 5);
    EXPECT_EQ(host.windowTitle(), "Frequency Chart - Select Date");
    EXPECT_EQ(state.SelectedDraw, 662);
    EXPECT_EQ(state.DrawsToTest, 3);
    EXPECT_FALSE(main->menuItemEnabled(113));
    press(1021);
    choose(301);  // Go Back 100
    EXPECT_EQ(state.SelectedDraw, 561);
    expectDateScreenItems(dates, 1131, true);

    press(1020);
    EXPECT_EQ(state.ScreenId, 11);
    EXPECT_EQ(host.depth(), 3);
    EXPECT_EQ(host.windowTitle(), "Frequency Chart");
    expectDateScreenItems(dates, 1131, false);
    ASSERT_NE(host.top()->button(1017), nullptr);

    // The covered date screen ignores its commands, its "Exit" included.
    for (int id : {1013, 1020, 1021, 1022, 1023, 1024, 1025, 1026}) commands.command(*dates, CommandKind::Control, id);
    for (int id : {301, 304, 401, 404}) commands.command(*dates, CommandKind::Menu, id);
    EXPECT_EQ(state.ScreenId, 11);
    EXPECT_EQ(host.depth(), 3);
    EXPECT_EQ(state.SelectedDraw, 561);
    // Draw 561 = 182 + 4 · 94 + 3: the Monday 94 weeks and 5 days after November 2, 1994.
    EXPECT_EQ(state.SelectedSpanText, "Monday August 26, 1996        (562 Draws)");

    press(1017);
    EXPECT_EQ(state.ScreenId, 5);
    EXPECT_EQ(host.depth(), 2);
    EXPECT_EQ(host.top(), dates);
    EXPECT_EQ(host.windowTitle(), "Frequency Chart - Select Date");
    expectDateScreenItems(dates, 1131, true);
    EXPECT_EQ(state.SelectedDraw, 561);
    // Uncovered, it repaints with the same day framed: August 1, 1996 was a Thursday, so
    // the 26th, a Monday, stands in row 5.
    dates->flushPaint();
    EXPECT_EQ(redCells(dates), (std::vector<std::pair<int, int>>{{5, 2}}));

    press(1020);  // "View Chart" works again
    EXPECT_EQ(state.ScreenId, 11);
    press(1017);
    press(1013);
    EXPECT_EQ(state.ScreenId, 0);
    EXPECT_EQ(host.depth(), 1);
    EXPECT_TRUE(main->menuItemEnabled(113));
    press(1004);  // reopening starts again from the last draw
    EXPECT_EQ(state.SelectedDraw, 662);
}

TEST_F(DateScreens, GraphDateScreenToTheGraphAndBack) {
    press(1007);
    ScreenWidget* dates = host.top();
    EXPECT_EQ(state.ScreenId, 8);
    EXPECT_EQ(host.windowTitle(), "Archives - Trend Graph Select Date");
    EXPECT_EQ(state.SelectedDraw, 0);
    press(1024);
    choose(402);  // Go Forward 200
    EXPECT_EQ(state.SelectedDraw, 208);

    press(1020);
    ScreenWidget* graph = host.top();
    EXPECT_EQ(state.ScreenId, 12);
    EXPECT_EQ(host.windowTitle(), "Trend Graph");
    expectDateScreenItems(dates, 1161, false);
    commands.command(*dates, CommandKind::Control, 1013);
    commands.command(*dates, CommandKind::Control, 1025);
    EXPECT_EQ(state.ScreenId, 12);
    EXPECT_EQ(state.SelectedDraw, 208);

    // The tested number changes through the shared table and repaints the graph.
    state.TestedNumber = 34;
    graph->flushPaint();
    const int paints = graph->paintCount();
    press(1016);
    EXPECT_EQ(state.TestedNumber, 1);
    press(1015);
    EXPECT_EQ(state.TestedNumber, 34);
    choose(617);
    EXPECT_EQ(state.TestedNumber, 17);
    graph->flushPaint();
    EXPECT_GT(graph->paintCount(), paints);

    press(1017);
    EXPECT_EQ(state.ScreenId, 8);
    EXPECT_EQ(host.top(), dates);
    expectDateScreenItems(dates, 1161, true);
    EXPECT_EQ(state.SelectedDraw, 208);
    EXPECT_EQ(state.TestedNumber, 17);
    press(1013);
    EXPECT_EQ(state.ScreenId, 0);
}

TEST_F(DateScreens, EntryDateScreenReachesTheNextDrawAndOpensDataEntryOverIt) {
    press(1006);
    ScreenWidget* dates = host.top();
    EXPECT_EQ(state.ScreenId, 7);
    EXPECT_EQ(host.windowTitle(), "Enter New or Change Old Data - Select Date");
    EXPECT_EQ(state.RecentPosition, 200);
    EXPECT_EQ(state.SelectedDraw, 662);
    EXPECT_EQ(dates->button(1025), nullptr);
    EXPECT_EQ(dates->button(1026)->geometry(), QRect(10, 390, 300, 40));
    EXPECT_EQ(dates->menuAction(301), nullptr);  // "menu7" has no Go Back or Go Forward

    press(1022);
    EXPECT_EQ(state.RecentPosition, 201);
    EXPECT_EQ(state.SelectedDraw, 663);
    EXPECT_EQ(state.SelectedDateText, "Friday February 21, 1997");
    EXPECT_EQ(redCells(dates), (std::vector<std::pair<int, int>>{{4, 6}}));

    press(1020);
    EXPECT_EQ(state.ScreenId, 13);
    EXPECT_EQ(host.depth(), 3);
    EXPECT_EQ(host.windowTitle(), "Enter New Data");
    EXPECT_FALSE(dates->menuItemEnabled(1151));
    EXPECT_EQ(state.EntryNumbers, (FiveNumbers{}));  // the next draw: five empty slots
    commands.command(*dates, CommandKind::Control, 1013);  // the date screen's Exit is ignored now
    EXPECT_EQ(state.ScreenId, 13);
    press(1017);  // "Exit without Saving"
    EXPECT_EQ(state.ScreenId, 7);
    EXPECT_EQ(host.depth(), 2);
    EXPECT_TRUE(dates->menuItemEnabled(1151));
    EXPECT_EQ(state.RecentPosition, 201);
    press(1013);
    EXPECT_EQ(state.ScreenId, 0);
}

TEST_F(DateScreens, AMoveRedrawsThePanelAtOnceWithoutAPaint) {
    press(1007);
    ScreenWidget* dates = host.top();
    // Monday October 31, 1994 (draw 181): October 1 was a Saturday, the 31st in row 6.
    state.SelectedDraw = 181;
    dates->repaintAll();
    dates->flushPaint();
    EXPECT_EQ(redCells(dates), (std::vector<std::pair<int, int>>{{6, 2}}));
    const int paints = dates->paintCount();

    press(1022);  // Wednesday November 2, 1994: November 1 was a Tuesday
    EXPECT_EQ(state.SelectedDraw, 182);
    EXPECT_FALSE(dates->paintPending());
    EXPECT_EQ(dates->paintCount(), paints);
    EXPECT_EQ(redCells(dates), (std::vector<std::pair<int, int>>{{1, 4}}));
    EXPECT_EQ(state.SelectedDateText, "Wednesday November  2, 1994");

    press(1021);  // and back: the whole sheet of October again
    EXPECT_EQ(dates->paintCount(), paints);
    EXPECT_EQ(redCells(dates), (std::vector<std::pair<int, int>>{{6, 2}}));
}

TEST_F(DateScreens, EachScreenShowsItsOwnHelp) {
    press(1004);
    EXPECT_EQ(helpCaption(1131), "Frequency Chart - Select Date Help");
    press(1020);
    EXPECT_EQ(helpCaption(1132), "Frequency Chart Help");
    press(1017);
    press(1013);
    press(1007);
    EXPECT_EQ(helpCaption(1161), "Archives and Trend Graph - Select Date Help");
    press(1020);
    EXPECT_EQ(helpCaption(1162), "Trend Graph Help");
    press(1017);
    press(1013);
    press(1006);
    EXPECT_EQ(helpCaption(1151), "Enter New or Change Old Data - Select Date Help");
    EXPECT_EQ(state.ScreenId, 7);
}

TEST(DateScreensLongArchive, FromThe28thToThe1stLeavesNoRedFrameBehind) {
    // Draw 667 is Friday February 28, 1997 and 668 Saturday March 1: both months begin on
    // a Saturday, so the 28th stands in row 5, column 6 and the 1st in row 1, column 7.
    ProgramState state;
    state.Draws = DrawData::fromArchive(testing::sequentialDraws(700));
    HostWindow host;
    ViewCommand commands{state, host};
    commands.openMainWindow();
    host.show();
    QApplication::processEvents();
    host.top()->button(1004)->click();
    QApplication::processEvents();
    ScreenWidget* dates = host.top();
    for (int id : {301, 304}) commands.command(*dates, CommandKind::Menu, id);  // to draw 0
    EXPECT_EQ(state.SelectedDraw, 0);
    state.SelectedDraw = 667;
    dates->repaintAll();
    dates->flushPaint();
    EXPECT_EQ(dates->image().pixel(40 * 6, 36 * 5 + 55), Red);
    dates->button(1022)->click();
    QApplication::processEvents();
    EXPECT_EQ(state.SelectedDraw, 668);
    EXPECT_EQ(state.SelectedDateText, "Saturday March  1, 1997");
    for (int r = 1; r <= 6; ++r) {
        for (int c = 1; c <= 7; ++c) {
            const bool selected = r == 1 && c == 7;
            EXPECT_EQ(dates->image().pixel(40 * c, 36 * r + 55), selected ? Red : Grey) << r << "," << c;
            EXPECT_EQ(dates->image().pixel(40 * c - 15, 36 * r + 68), selected ? Red : Grey) << r << "," << c;
        }
    }
}

}  // namespace
}  // namespace quorvane

namespace quorvane {
namespace {

// A save that cannot land: the message box says so, and the data-entry screen stays with
// the numbers still selected and the archive as it was.
TEST_F(DateScreens, AFailedSaveShowsWhyAndKeepsTheEntry) {
    qputenv("XDG_DATA_HOME", "/proc/self");  // no folder can be made there, even by root
    state.SaveArchive = saveArchiveOrSayWhy;
    press(1006);
    press(1022);  // position 201
    press(1020);
    ASSERT_EQ(state.ScreenId, 13);
    ScreenWidget* entry = host.top();
    for (int n : {3, 9, 17, 25, 33}) {
        // The centre of number n's box.
        QTest::mouseClick(entry->clientArea(), Qt::LeftButton, {}, testing::entryBoxCentre(n));
    }
    ASSERT_TRUE(state.EntryValid);
    const QString shown = testing::dialogOpenedBy("the message that the save failed", [this] { press(1000); }).text;
    qunsetenv("XDG_DATA_HOME");
    EXPECT_TRUE(shown.contains("not saved")) << shown.toStdString();
    EXPECT_EQ(state.ScreenId, 13);
    EXPECT_EQ(host.top(), entry);
    EXPECT_EQ(state.Draws.DrawCount, 663);
    EXPECT_EQ(state.EntryNumbers, (FiveNumbers{3, 9, 17, 25, 33}));
}

}  // namespace
}  // namespace quorvane
