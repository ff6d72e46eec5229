// SPDX-License-Identifier: GPL-2.0-or-later
// Real key presses (xdotool, through the X server) reach the program and do what the
// buttons and menus they stand for do.
#include <gtest/gtest.h>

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

}  // namespace
}  // namespace quorvane::e2e
