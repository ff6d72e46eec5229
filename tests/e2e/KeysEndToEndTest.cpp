// SPDX-License-Identifier: GPL-2.0-or-later
// Real key presses (xdotool, through the X server) reach the program and do what the
// buttons and menus they stand for do.
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "e2e/Desktop.h"

namespace quorvane::e2e {
namespace {

// Pixels that differ between two client-area pictures inside `area`.
int differing(const QImage& a, const QImage& b, const QRect& area) {
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            n += (a.pixel(x, y) | 0xff000000u) != (b.pixel(x, y) | 0xff000000u);
        }
    }
    return n;
}

// What a change of the number repaints: (3, 3) to (637, 394), above the band of push
// buttons (widgets, not in the picture) and inside the frame, which keeps what the first
// paint drew over it.
const QRect Drawing(QPoint(3, 3), QPoint(636, 393));
// Where the first menu opens, below the left end of the bar.
const QRect FirstMenu(0, 0, 230, 115);

TEST(KeysEndToEnd, RealKeysStepTheNumberOpenTheMenuAndLeaveTheView) {
    QTemporaryDir home;
    Program program(home.path());
    ASSERT_TRUE(program.waitForWindow(QStringLiteral("Quorvane")));
    program.click(30 + 114, 295 + 17);  // "Regression Analyses"
    ASSERT_EQ(program.windowName(), "Regression Analyzer");
    const QImage one = program.screenshot(QStringLiteral("keys-regression-1"));

    program.key(QStringLiteral("Up"));
    const QImage two = program.screenshot(QStringLiteral("keys-regression-up"));
    const QImage picture =
        renderedByTool(home.path(), {QStringLiteral("regression"), QStringLiteral("--number"), QStringLiteral("2")});
    ASSERT_EQ(picture.size(), QSize(640, 440));
    EXPECT_GT(differing(one, two, Drawing), 1000) << "Up did not change the screen";
    EXPECT_EQ(differing(picture, two, Drawing), 0) << "the screen is not number 2's";

    program.key(QStringLiteral("F10"));
    const QImage menu = program.screenshot(QStringLiteral("keys-regression-menu"));
    EXPECT_GT(differing(two, menu, FirstMenu), 2000) << "no menu opened";
    EXPECT_EQ(differing(two, menu, QRect(300, 0, 340, 395)), 0) << "more than a menu changed";

    program.key(QStringLiteral("Escape"));  // closes the menu; the bar keeps the keyboard
    program.key(QStringLiteral("Escape"));  // the bar lets go
    EXPECT_EQ(program.windowName(), "Regression Analyzer");
    EXPECT_EQ(differing(two, program.screenshot(QStringLiteral("keys-regression-menu-closed")), Drawing), 0);

    program.key(QStringLiteral("Escape"));
    EXPECT_EQ(program.windowName(), "Quorvane");
    program.key(QStringLiteral("Escape"));  // never ends the program
    EXPECT_FALSE(program.waitForExit(500).has_value());
    EXPECT_EQ(program.windowName(), "Quorvane");
}

// Return on "Enter New Data" presses the focused button, with real keys: on "Exit without
// Saving" the entry is left unsaved; on "Save New Data and Exit" (the first button) it is
// saved. 5 to 9 typed one after another are five numbers: no two make one.
TEST(KeysEndToEnd, ReturnOnEnterNewDataPressesTheFocusedButton) {
    QTemporaryDir home;
    Program program(home.path());
    ASSERT_TRUE(program.waitForWindow(QStringLiteral("Quorvane")));
    const QString archive = home.path() + QStringLiteral("/quorvane/draws.csv");
    const QString dates = QStringLiteral("Enter New or Change Old Data - Select Date");
    program.click(339 + 114, 365 + 17);
    ASSERT_TRUE(program.waitForWindow(dates, 5000));
    program.click(160 + 75, 310 + 20);  // "1 Draw Ahead": the next draw, 663
    for (const bool save : {false, true}) {
        SCOPED_TRACE(save ? "on Save New Data and Exit" : "on Exit without Saving");
        program.click(318 + 155, 310 + 30);  // "Enter/Change Data"
        ASSERT_TRUE(program.waitForWindow(QStringLiteral("Enter New Data"), 5000));
        program.key(QStringLiteral("5"));
        program.key(QStringLiteral("6"));
        program.key(QStringLiteral("7"));
        program.key(QStringLiteral("8"));
        program.key(QStringLiteral("9"));
        if (!save) program.key(QStringLiteral("Tab"));
        program.key(QStringLiteral("Return"));
        ASSERT_TRUE(program.waitForWindow(dates, 5000));
        QFile file(archive);
        if (!save) {
            EXPECT_FALSE(file.exists()) << "Return on Exit without Saving saved the draw";
            continue;
        }
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_TRUE(file.readAll().endsWith("\n663,1997-02-21,5,6,7,8,9\n"));
    }
}

}  // namespace
}  // namespace quorvane::e2e
