// SPDX-License-Identifier: GPL-2.0-or-later
// The program at the calendar's limit: an archive of 18,906 draws (the last one Monday
// July 17, 2084) read at start-up from the user's file, every screen opened and painted,
// every date screen moved to both ends, and draws saved at the limit, through the real
// widgets on the offscreen platform and the real archive store.
//
// The archive is sequentialDraws: draw i holds the five numbers from (i mod 30) + 1 on.
// 18,906 = 630 · 30 + 6, so the last draw, 18905, holds 6 7 8 9 10.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "analyses/SkippingHabitTable.h"
#include "data/ArchiveFormat.h"
#include "data/ProgramState.h"
#include "platform/windows/HostWindow.h"
#include "store/ArchiveStore.h"
#include "shell/ViewCommand.h"
#include "shell/ShellFixture.h"
#include "support/Fixtures.h"
#include "support/UserArchive.h"
#include "support/EntryGrid.h"

namespace quorvane {
namespace {

constexpr QRgb Purple = 0xff7f007f;
constexpr QRgb Grey = 0xffc0c0c0;

class Scale : public testing::ShellFixture {
protected:
    void SetUp() override {
        ASSERT_TRUE(home.isValid());
        qputenv("XDG_DATA_HOME", home.path().toUtf8());
    }
    void TearDown() override { qunsetenv("XDG_DATA_HOME"); }

    // Writes the user's archive of `count` draws and starts on it, as the program does.
    void startWith(int count) {
        ASSERT_TRUE(testing::writeUserArchive(writeArchive(testing::sequentialDraws(count))));

        ArchiveLoad load = loadArchive();
        ASSERT_FALSE(load.fault) << load.fault->toStdString();
        ASSERT_TRUE(load.fromUser);
        state.SaveArchive = saveArchiveOrSayWhy;
        start(std::move(load.draws));
    }
    // Opens a screen with `button` and paints it whole.
    ScreenWidget* open(int button, const char* title) {
        const int depth = host.depth();
        press(button);
        EXPECT_EQ(host.depth(), depth + 1) << title;
        EXPECT_EQ(host.windowTitle().toStdString(), title);
        ScreenWidget* screen = host.top();
        screen->flushPaint();
        EXPECT_GT(screen->paintCount(), 0) << title;
        return screen;
    }
    void clickNumber(int n) {
        QTest::mouseClick(host.top()->clientArea(), Qt::LeftButton, {},
                          testing::entryBoxCentre(n));
    }
    static std::vector<DrawRecord> savedDraws() {
        const ArchiveLoad load = loadArchive();
        EXPECT_FALSE(load.fault);
        return load.draws.DrawArchive;
    }

    QTemporaryDir home;
};

TEST_F(Scale, EveryScreenOpensAndPaintsOnTheLargestArchive) {
    startWith(MaximumDraws);
    EXPECT_EQ(state.Draws.DrawCount, 18906);
    // Entry 200 is the last draw, 18905; entry 1 is draw 18706: 18706 − 623 · 30 = 16.
    EXPECT_EQ(state.Draws.RecentDraws[200], testing::draw(6, 7, 8, 9, 10));
    EXPECT_EQ(state.Draws.RecentDraws[1], testing::draw(17, 18, 19, 20, 21));
    EXPECT_TRUE(state.Draws.RecentDraws[201].empty());

    const std::pair<int, const char*> views[] = {
        {1000, "Frequency Analyzer"}, {1001, "Regression Analyzer"}, {1002, "Conjunction Analyzer"},
        {1003, "'OVERDUE' Chart"},    {1005, "Patterns"},            {1008, "Skipping Habit Table"},
        {1009, "Random Numbers Generator"}};
    for (const auto& [button, title] : views) {
        open(button, title);
        // Every span, where the screen has the span menu.
        for (int span = 101; span <= 106; ++span) {
            if (QAction* item = host.top()->menuAction(span)) item->trigger();
            host.top()->flushPaint();
        }
        press(1013);
        EXPECT_EQ(state.ScreenId, 0) << title;
    }
}

TEST_F(Scale, TheSkipTableCountsTheWholeArchive) {
    startWith(MaximumDraws);
    // Number 1 is drawn in the draws 0, 30, .., 18900: since the first draw, the drawing
    // in draw 0 is not counted, then 630 skips of 29, and the 5 draws 18901..18905 still
    // running.
    const SkipCounts skips = countSkips(state.Draws, 1, 6);
    EXPECT_EQ(skips.counter[29], 630);
    EXPECT_EQ(skips.counter[5], 1);
    int total = 0;
    for (std::int16_t c : skips.counter) total += c;
    EXPECT_EQ(total, 631);
}

TEST_F(Scale, TheChartDateScreenReachesBothEndsAndChartsAllDraws) {
    startWith(MaximumDraws);
    ScreenWidget* dates = open(1004, "Frequency Chart - Select Date");
    EXPECT_EQ(state.SelectedDraw, 18905);
    EXPECT_EQ(state.SelectedSpanText, "Monday July 17, 2084          (18906 Draws)");
    for (int id : {1022, 1024}) press(id);
    for (int id : {401, 402, 403, 404}) choose(id);
    EXPECT_EQ(state.SelectedDraw, 18905);
    press(1025);
    EXPECT_EQ(state.SelectedDraw, 0);
    choose(404);  // Go Forward 1000
    EXPECT_EQ(state.SelectedDraw, 1000);
    choose(304);
    choose(303);
    EXPECT_EQ(state.SelectedDraw, 0);
    press(1026);
    EXPECT_EQ(state.SelectedDraw, 18905);

    // Over every draw, number n is counted 630 times for each first number (i mod 30) + 1
    // in max(1, n − 4)..min(30, n), and once more for each of those in 1..6 (the draws
    // 18900..18905): number 34 630 times (the lowest), 5 and 6 3155 times (the highest).
    // Scale 331 / 2525. Number 2: 1260 + 2 = 1262, height (1262 − 630) · 331 / 2525 =
    // 82.8, so its bar (x = 73) tops out at y = 355 − 82 = 273; number 4: 2520 + 4 = 2524,
    // height 248.3, top at 107.
    ScreenWidget* chart = open(1020, "Frequency Chart");
    const QImage& image = chart->image();
    EXPECT_EQ(image.pixel(73, 276), Purple);
    EXPECT_EQ(image.pixel(73, 270), Grey);
    EXPECT_EQ(image.pixel(107, 110), Purple);
    EXPECT_EQ(image.pixel(107, 104), Grey);
    press(1017);
    EXPECT_EQ(host.top(), dates);
    press(1025);
    open(1020, "Frequency Chart");
    press(1017);
    press(1013);
    EXPECT_EQ(state.ScreenId, 0);
}

TEST_F(Scale, TheGraphDateScreenReachesBothEndsAndGraphsFromEither) {
    startWith(MaximumDraws);
    open(1007, "Archives - Trend Graph Select Date");
    EXPECT_EQ(state.SelectedDraw, 0);
    for (int id : {1021, 1023}) press(id);
    for (int id : {301, 302, 303, 304}) choose(id);
    EXPECT_EQ(state.SelectedDraw, 0);
    open(1020, "Trend Graph");
    for (int id : {1015, 1016}) press(id);
    host.top()->flushPaint();
    press(1017);
    press(1026);
    EXPECT_EQ(state.SelectedDraw, 18905);
    EXPECT_EQ(state.SelectedDateText, "Monday July 17, 2084");
    for (int id : {1022, 1024}) press(id);
    choose(404);
    EXPECT_EQ(state.SelectedDraw, 18905);
    open(1020, "Trend Graph");
    press(1017);
    press(1013);
}

// With 18,906 draws there is no next draw: the entry date screen stops at the last one,
// position 200, and reaches back to position 1; a correction there is saved and read back.
TEST_F(Scale, AtTheLimitTheEntryDateScreenStopsAtTheLastDrawAndCorrectsIt) {
    startWith(MaximumDraws);
    open(1006, "Enter New or Change Old Data - Select Date");
    EXPECT_EQ(state.RecentPosition, 200);
    EXPECT_EQ(state.SelectedDraw, 18905);
    for (int id : {1022, 1024, 1022}) {
        press(id);
        EXPECT_EQ(state.RecentPosition, 200) << id;
        EXPECT_EQ(state.SelectedDraw, 18905) << id;
    }
    for (int i = 0; i < 26; ++i) press(1023);
    press(1021);
    EXPECT_EQ(state.RecentPosition, 1);
    EXPECT_EQ(state.SelectedDraw, 18706);
    EXPECT_EQ(state.SelectedDateText, DateText(18706));

    // Draw 18706 holds 17 18 19 20 21: 21 out, 34 in.
    open(1020, "Enter New Data");
    EXPECT_EQ(state.EntryNumbers, (FiveNumbers{17, 18, 19, 20, 21}));
    clickNumber(21);
    clickNumber(34);
    ASSERT_TRUE(state.EntryValid);
    press(1000);
    EXPECT_EQ(state.ScreenId, 7);
    EXPECT_EQ(state.Draws.DrawCount, 18906);
    EXPECT_EQ(state.RecentPosition, 1);
    EXPECT_EQ(state.Draws.RecentDraws[1], testing::draw(17, 18, 19, 20, 34));

    press(1026);
    open(1020, "Enter New Data");
    clickNumber(10);
    clickNumber(11);
    press(1000);
    EXPECT_EQ(state.Draws.RecentDraws[200], testing::draw(6, 7, 8, 9, 11));

    std::vector<DrawRecord> expected = testing::sequentialDraws(MaximumDraws);
    expected[18706] = testing::draw(17, 18, 19, 20, 34);
    expected[18905] = testing::draw(6, 7, 8, 9, 11);
    EXPECT_EQ(savedDraws(), expected);
    EXPECT_EQ(state.Draws.DrawArchive, expected);
}

// One short of the limit, the next draw is the calendar's last: it is saved, and then
// the screen can go no further.
TEST_F(Scale, TheLastDrawTheCalendarHoldsIsSavedAndIsTheEnd) {
    startWith(MaximumDraws - 1);
    open(1006, "Enter New or Change Old Data - Select Date");
    press(1022);
    EXPECT_EQ(state.RecentPosition, 201);
    EXPECT_EQ(state.SelectedDraw, 18905);
    EXPECT_EQ(state.SelectedDateText, "Monday July 17, 2084");
    open(1020, "Enter New Data");
    for (int n : {34, 1, 12, 23, 30}) clickNumber(n);
    press(1000);
    EXPECT_EQ(state.ScreenId, 7);
    EXPECT_EQ(state.Draws.DrawCount, 18906);
    EXPECT_EQ(state.RecentPosition, 200);
    EXPECT_EQ(state.SelectedDraw, 18905);
    press(1022);
    EXPECT_EQ(state.RecentPosition, 200);

    std::vector<DrawRecord> expected = testing::sequentialDraws(MaximumDraws - 1);
    expected.push_back(testing::draw(1, 12, 23, 30, 34));
    EXPECT_EQ(savedDraws(), expected);
}

}  // namespace
}  // namespace quorvane
