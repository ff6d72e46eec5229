// SPDX-License-Identifier: GPL-2.0-or-later
// The Patterns, Skipping Habit Table and Random Numbers Generator screens driven through
// their real widgets on the offscreen platform.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <set>

#include "analyses/Patterns.h"
#include "analyses/RandomNumbersGenerator.h"
#include "analyses/SkippingHabitTable.h"
#include "data/ProgramState.h"
#include "platform/windows/HostWindow.h"
#include "platform/raster/RasterCanvas.h"
#include "store/ArchiveStore.h"
#include "shell/ViewCommand.h"
#include "shell/ShellFixture.h"
#include "support/ModalDialog.h"
#include "support/DigitReader.h"

namespace quorvane {
namespace {

constexpr QRgb Grey = 0xffc0c0c0;
constexpr QRgb Yellow = 0xffffff00;
constexpr QRgb Purple = 0xff7f007f;

class Screens : public testing::ShellFixture {
protected:
    ScreenWidget* open(int button) {
        main->button(button)->click();
        QApplication::processEvents();
        ScreenWidget* view = host.top();
        view->flushPaint();
        return view;
    }

    void choose(int menuItem) {
        QAction* item = host.top()->menuAction(menuItem);
        ASSERT_NE(item, nullptr) << menuItem;
        item->trigger();
        QApplication::processEvents();
    }

    // What a whole paint of the screen shows on a fresh background, with the state as it is.
    QImage freshPaint(const PaintHandler& paint) {
        QImage image(ClientWidth, ClientHeight, QImage::Format_RGB32);
        image.fill(Grey);
        RasterCanvas dc(image);
        paint(dc, state);
        return image;
    }

};

TEST_F(Screens, TheMainButtonsOpenTheThreeScreensWithTheirHelp) {
    const std::tuple<int, int, const char*, int, const char*> views[] = {
        {1005, 6, "Patterns", 114, "'PATTERNS' Analyses Help"},
        {1008, 9, "Skipping Habit Table", 117, "Skipping Habit Table Help"},
        {1009, 10, "Random Numbers Generator", 118, "Random Number Generator Help"}};
    for (const auto& [button, screenId, title, helpItem, helpCaption] : views) {
        open(button);
        EXPECT_EQ(state.ScreenId, screenId);
        EXPECT_EQ(host.windowTitle(), title);
        EXPECT_EQ(host.depth(), 2);
        QAction* help = host.top()->menuAction(helpItem);
        ASSERT_NE(help, nullptr) << title;
        EXPECT_EQ(testing::dialogOpenedBy(helpCaption, [help] { help->trigger(); }).caption, helpCaption);
        press(1013);
        EXPECT_EQ(state.ScreenId, 0);
        EXPECT_EQ(host.depth(), 1);
    }
}

// Each column of the grid, read from the pixels: the rows of its marks and their colour.
void expectMarks(const QImage& image, const ProgramState& s) {
    for (int k = 1; k <= 200; ++k) {
        const int x = 3 * k + 17;
        const auto& numbers = s.Draws.RecentDraws[k].numbers;
        int marks = 0;
        for (int y = 34; y <= 339; ++y) {
            const int n = (y - 34) / 9 + 1;
            const bool drawn = std::find(numbers.begin(), numbers.end(), n) != numbers.end();
            const bool inMark = y >= 9 * n + 28 && y <= 9 * n + 33;
            const QRgb expected = drawn && inMark ? (n == s.TestedNumber ? Yellow : Purple) : Grey;
            ASSERT_EQ(image.pixel(x, y), expected) << "column " << k << " row " << y;
            if (drawn && y == 9 * n + 28) ++marks;
            EXPECT_EQ(image.pixel(x + 1, y), Grey);
        }
        EXPECT_EQ(marks, 5) << k;
    }
}

TEST_F(Screens, PatternsPressRedrawsTheGridAtOnceWithoutAPaint) {
    state.TestedNumber = 1;
    ScreenWidget* view = open(1005);
    expectMarks(view->image(), state);
    const int paints = view->paintCount();

    QTest::mouseClick(view->clientArea(), Qt::LeftButton, {}, QPoint(300, 9 * 20 + 30));
    EXPECT_EQ(state.TestedNumber, 20);
    EXPECT_FALSE(view->paintPending());
    EXPECT_EQ(view->paintCount(), paints);
    expectMarks(view->image(), state);  // 20 in yellow, 1 back in purple
    // Over the earlier output the grid leaves exactly what a whole paint would show.
    EXPECT_EQ(view->image(), freshPaint(paintPatterns));

    // Presses above and below the band change nothing, also at a later repaint.
    const QImage before = view->image();
    for (int y : {33, 340, 360}) {
        QTest::mouseClick(view->clientArea(), Qt::LeftButton, {}, QPoint(300, y));
        EXPECT_EQ(state.TestedNumber, 20) << y;
        EXPECT_EQ(view->image(), before) << y;
    }
    view->repaintView();
    view->flushPaint();
    EXPECT_EQ(state.TestedNumber, 20);
    EXPECT_EQ(view->image(), before);

    press(1013);
    EXPECT_EQ(state.TestedNumber, 20);  // the chosen number stays for the other screens
}

TEST_F(Screens, SkipTableChangesRedrawTheBodyAndNotTheGrid) {
    state.TestedNumber = 17;
    ScreenWidget* view = open(1008);
    EXPECT_EQ(state.DrawsToTest, 1);
    EXPECT_EQ(view->image(), freshPaint(paintSkippingHabitTable));
    const int paints = view->paintCount();

    struct Step {
        const char* what;
        bool menu;
        int id;
        int tested;
        int span;
    };
    // 7 after 17, the longest span and back, and the wrap at 34.
    const Step steps[] = {
        {"menu number 7", true, 607, 7, 1},   {"Number UP", false, 1016, 8, 1},
        {"Number DN", false, 1015, 7, 1},     {"since the first draw", true, 106, 7, 6},
        {"past 10 draws", true, 105, 7, 5},   {"menu number 34", true, 634, 34, 5},
        {"Number UP from 34", false, 1016, 1, 5}, {"past 200 draws", true, 101, 1, 1},
    };
    for (const Step& step : steps) {
        const QImage before = view->image();
        if (step.menu) {
            choose(step.id);
        } else {
            press(step.id);
        }
        EXPECT_EQ(state.TestedNumber, step.tested) << step.what;
        EXPECT_EQ(state.DrawsToTest, step.span) << step.what;
        // No paint was asked for or run: the body was drawn at once by the command.
        EXPECT_FALSE(view->paintPending()) << step.what;
        EXPECT_EQ(view->paintCount(), paints) << step.what;
        EXPECT_NE(view->image(), before) << step.what;
        // Drawn over the old body, it leaves nothing of it: the same as a whole paint.
        EXPECT_EQ(view->image(), freshPaint(paintSkippingHabitTable)) << step.what;
    }
}

TEST_F(Screens, SkipTableBodyAloneLeavesTheGridAsItWas) {
    ScreenWidget* view = open(1008);
    // Paint the grid lines over in another colour; a body redraw must leave that alone.
    view->drawNow([](Canvas& dc) {
        const ObjectHandle pen = dc.createPen(PenStyle::Solid, 1, {0, 255, 0});
        const ObjectHandle old = dc.selectObject(pen);
        dc.moveTo(102, 93);
        dc.lineTo(536, 93);
        dc.selectObject(old);
        dc.deleteObject(pen);
    });
    choose(602);
    EXPECT_EQ(state.TestedNumber, 2);
    EXPECT_EQ(view->image().pixel(320, 93), qRgb(0, 255, 0));
    EXPECT_EQ(view->image().pixel(320, 94), qRgb(0, 0, 255));  // the rest of the 2-pixel line
}

std::array<std::optional<int>, 5> shownNumbers(const QImage& image) {
    return testing::readRandomNumbers([&image](int x, int y) {
        const QRgb p = image.pixel(x, y);
        return testing::Rgb{qRed(p), qGreen(p), qBlue(p)};
    });
}

std::array<std::optional<int>, 5> asShown(const FiveNumbers& set) {
    std::array<std::optional<int>, 5> out;
    for (std::size_t i = 0; i < 5; ++i) out[i] = set[i];
    return out;
}

TEST_F(Screens, RandomNumbersShowTheSortedSetAndGenerateShowsTheNewOne) {
    state.RandomSet = {30, 2, 17, 5, 9};
    ScreenWidget* view = open(1009);
    EXPECT_EQ(state.RandomSet, (FiveNumbers{2, 5, 9, 17, 30}));
    EXPECT_EQ(shownNumbers(view->image()), asShown(state.RandomSet));

    const FiveNumbers before = state.RandomSet;
    state.Clock = [] { return std::uint64_t{777}; };
    FiveNumbers drawn{};
    GenerateRandomSet(drawn, 777);
    ASSERT_FALSE(std::is_sorted(drawn.begin(), drawn.end())) << "pick a reading that draws out of order";
    // The command makes the set in the order drawn and asks for a paint, which sorts it.
    view->button(1019)->click();
    EXPECT_EQ(state.RandomSet, drawn);
    EXPECT_TRUE(view->paintPending());
    view->flushPaint();
    FiveNumbers ascending = drawn;
    std::sort(ascending.begin(), ascending.end());
    EXPECT_NE(ascending, before);
    EXPECT_EQ(state.RandomSet, ascending);
    EXPECT_EQ(shownNumbers(view->image()), asShown(ascending));

    // Reopening shows the same set.
    const FiveNumbers shown = state.RandomSet;
    press(1013);
    view = open(1009);
    EXPECT_EQ(state.RandomSet, shown);
    EXPECT_EQ(shownNumbers(view->image()), asShown(shown));
}

}  // namespace
}  // namespace quorvane
