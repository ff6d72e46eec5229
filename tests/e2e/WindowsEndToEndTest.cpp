// SPDX-License-Identifier: GPL-2.0-or-later
// The real program under a window manager (openbox): what a close request does on each
// screen, and which boxes the window asks the window manager for. And, with no window
// manager, the screens on a real display at a fractional scale factor.
#include <gtest/gtest.h>

#include <QFile>
#include <QThread>
#include <cmath>
#include <memory>

#include "e2e/Desktop.h"
#include "e2e/WindowManager.h"
#include "support/EntryGrid.h"

namespace quorvane::e2e {
namespace {

enum class Request { AltF4, Wmctrl };

const char* nameOf(Request r) { return r == Request::AltF4 ? "Alt+F4" : "wmctrl -c"; }

// The Motif hints a window gives the window manager: which functions (close, minimise)
// and which decorations (system menu, minimise box) it wants.
struct MotifHints {
    bool read = false;
    unsigned flags = 0, functions = 0, decorations = 0;
};

constexpr unsigned HasFunctions = 1, HasDecorations = 2;
constexpr unsigned AllBut = 1;  // in functions or decorations: all except those named
constexpr unsigned MinimiseFunction = 8, CloseFunction = 32;
constexpr unsigned MenuDecoration = 16, MinimiseDecoration = 32;

MotifHints motifHints(const QString& window) {
    // _MOTIF_WM_HINTS(_MOTIF_WM_HINTS) = 0x3, 0x2e, 0x3e, 0x0, 0x0
    const QString out = run(QStringLiteral("xprop"), {QStringLiteral("-id"), window, QStringLiteral("_MOTIF_WM_HINTS")});
    const QStringList fields = out.section(QLatin1Char('='), 1).split(QLatin1Char(','), Qt::SkipEmptyParts);
    MotifHints h;
    if (fields.size() < 3) return h;
    h.read = true;
    h.flags = fields[0].trimmed().toUInt(nullptr, 0);
    h.functions = fields[1].trimmed().toUInt(nullptr, 0);
    h.decorations = fields[2].trimmed().toUInt(nullptr, 0);
    return h;
}

// What is not stated is the window manager's to choose: it offers all.
bool wants(unsigned flags, unsigned stated, unsigned values, unsigned bit) {
    if (!(flags & stated)) return true;
    return (values & AllBut) ? !(values & bit) : (values & bit) != 0;
}
bool wantsFunction(const MotifHints& h, unsigned bit) { return wants(h.flags, HasFunctions, h.functions, bit); }
bool wantsDecoration(const MotifHints& h, unsigned bit) { return wants(h.flags, HasDecorations, h.decorations, bit); }

class WithWindowManager : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(wm.running()); }

    void start() {
        program = std::make_unique<Program>(home.path());
        ASSERT_TRUE(program->waitForWindow(QStringLiteral("Quorvane")));
    }
    void open(int x, int y, const QString& title) {
        program->click(x, y);
        ASSERT_TRUE(program->waitForWindow(title, 5000)) << title.toStdString();
    }
    void ask(Request request) {
        if (request == Request::AltF4) {
            // Alt+F4 goes to the window that has the focus.
            run(QStringLiteral("xdotool"), {QStringLiteral("windowactivate"), QStringLiteral("--sync"), program->windowId()});
            run(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("alt+F4")});
        } else {
            askToClose(program->windowId());
        }
        QThread::msleep(300);
        settle();
    }
    // Both requests, one after the other, on the screen `title` in front: the program
    // runs on with that screen in front, shown exactly as before.
    void expectRefused(const QString& title, const QString& shotName) {
        const QImage before = program->screenshot(shotName);
        for (Request request : {Request::AltF4, Request::Wmctrl}) {
            ask(request);
            ASSERT_EQ(program->process().state(), QProcess::Running) << nameOf(request) << " on " << title.toStdString();
            EXPECT_EQ(program->windowName().toStdString(), title.toStdString()) << nameOf(request);
            const QImage after = program->screenshot(shotName + QStringLiteral("-after-request"));
            EXPECT_TRUE(after == before) << nameOf(request) << " changed what " << title.toStdString() << " shows";
        }
    }
    void clickNumber(int n) { program->click(testing::entryBoxCentre(n).x(), testing::entryBoxCentre(n).y()); }
    void expectExitCode0() {
        const std::optional<int> code = program->waitForExit();
        ASSERT_TRUE(code.has_value()) << "the program did not end";
        EXPECT_EQ(*code, 0);
    }

    WindowManager wm;  // first made, last gone: the program ends before it does
    QTemporaryDir home;
    std::unique_ptr<Program> program;
};

TEST_F(WithWindowManager, ACloseRequestIsRefusedOnEveryScreenButTheMainWindow) {
    start();
    open(10 + 114, 260 + 17, QStringLiteral("Frequency Analyzer"));
    expectRefused(QStringLiteral("Frequency Analyzer"), QStringLiteral("wm-frequency"));
    open(527 + 52, 395 + 20, QStringLiteral("Quorvane"));  // "Exit"

    open(90 + 114, 400 + 17, QStringLiteral("Frequency Chart - Select Date"));
    expectRefused(QStringLiteral("Frequency Chart - Select Date"), QStringLiteral("wm-chart-date"));
    open(318 + 155, 310 + 30, QStringLiteral("Frequency Chart"));
    expectRefused(QStringLiteral("Frequency Chart"), QStringLiteral("wm-chart"));
    open(403 + 115, 396 + 20, QStringLiteral("Frequency Chart - Select Date"));
    open(318 + 155, 370 + 30, QStringLiteral("Quorvane"));

    // A new draw half entered: what is picked stays picked, and the entry can be finished
    // and saved.
    open(339 + 114, 365 + 17, QStringLiteral("Enter New or Change Old Data - Select Date"));
    program->click(160 + 75, 310 + 20);  // "1 Draw Ahead"
    open(318 + 155, 310 + 30, QStringLiteral("Enter New Data"));
    clickNumber(3);
    clickNumber(30);
    expectRefused(QStringLiteral("Enter New Data"), QStringLiteral("wm-data-entry"));
    for (int n : {11, 17, 24}) clickNumber(n);
    open(353 + 139, 140 + 40, QStringLiteral("Enter New or Change Old Data - Select Date"));  // save
    open(318 + 155, 370 + 30, QStringLiteral("Quorvane"));

    // At the main window the same request ends the program, as "Exit Program" does.
    ask(Request::AltF4);
    expectExitCode0();
    QFile archive(home.path() + QStringLiteral("/quorvane/draws.csv"));
    ASSERT_TRUE(archive.open(QIODevice::ReadOnly));
    EXPECT_TRUE(archive.readAll().endsWith("\n663,1997-02-21,3,11,17,24,30\n"));
}

// Whether the window is mapped and shown, as xwininfo tells it.
bool viewable(const QString& window) {
    return run(QStringLiteral("xwininfo"), {QStringLiteral("-id"), window}).contains(QStringLiteral("IsViewable"));
}
// The window that has the focus, as xdotool names windows.
QString activeWindow() { return run(QStringLiteral("xdotool"), {QStringLiteral("getactivewindow")}).trimmed(); }

// A second start ends at once with code 0 and brings the running window to the front,
// shown and active, whether it was minimised or behind another window (a Quorvane of
// another data folder, which the lock does not hold back); the first runs on.
TEST_F(WithWindowManager, ASecondStartBringsTheRunningWindowToTheFrontAndEnds) {
    start();
    for (const bool minimised : {true, false}) {
        SCOPED_TRACE(minimised ? "minimised" : "behind another window");
        QTemporaryDir otherHome;
        std::unique_ptr<Program> other;
        if (minimised) {
            run(QStringLiteral("xdotool"), {QStringLiteral("windowminimize"), QStringLiteral("--sync"), program->windowId()});
            settle();
            ASSERT_FALSE(viewable(program->windowId()));
        } else {
            other = std::make_unique<Program>(otherHome.path());
            ASSERT_TRUE(other->waitForWindow(QStringLiteral("Quorvane")));
            run(QStringLiteral("xdotool"), {QStringLiteral("windowactivate"), QStringLiteral("--sync"), other->windowId()});
            settle();
        }
        ASSERT_NE(activeWindow(), program->windowId());

        Program second(home.path());
        const std::optional<int> code = second.waitForExit(5000);
        ASSERT_TRUE(code.has_value());
        EXPECT_EQ(*code, 0);
        bool front = false;
        for (int i = 0; i < 50 && !front; ++i) {
            QThread::msleep(100);
            front = viewable(program->windowId()) && activeWindow() == program->windowId();
        }
        EXPECT_TRUE(front) << "active: " << activeWindow().toStdString() << ", ours " << program->windowId().toStdString();
        EXPECT_EQ(program->process().state(), QProcess::Running);
        EXPECT_EQ(program->windowName(), "Quorvane");
    }
}

TEST_F(WithWindowManager, WmctrlCloseAtTheMainWindowEndsTheProgram) {
    start();
    ask(Request::Wmctrl);
    expectExitCode0();
}

// openbox itself keeps its close action (and Alt+F4) for every ordinary window, whatever
// the hints say; the window's own refusal is what holds there. A window manager that
// heeds the hints reads them from _MOTIF_WM_HINTS, so that is what is checked.
TEST_F(WithWindowManager, OnlyTheMainWindowAsksForCloseMinimiseAndSystemMenu) {
    start();
    const auto expectMainBoxes = [this](const char* when) {
        const MotifHints h = motifHints(program->windowId());
        ASSERT_TRUE(h.read) << when;
        EXPECT_TRUE(wantsFunction(h, CloseFunction)) << when;
        EXPECT_TRUE(wantsFunction(h, MinimiseFunction)) << when;
        EXPECT_TRUE(wantsDecoration(h, MenuDecoration)) << when;
        EXPECT_TRUE(wantsDecoration(h, MinimiseDecoration)) << when;
    };
    const auto expectNoBoxes = [this](const QString& title) {
        ASSERT_TRUE(program->waitForWindow(title, 5000)) << title.toStdString();
        const MotifHints h = motifHints(program->windowId());
        ASSERT_TRUE(h.read) << title.toStdString();
        EXPECT_FALSE(wantsFunction(h, CloseFunction)) << title.toStdString();
        EXPECT_FALSE(wantsFunction(h, MinimiseFunction)) << title.toStdString();
    };
    expectMainBoxes("at the start");
    program->click(10 + 114, 260 + 17);
    expectNoBoxes(QStringLiteral("Frequency Analyzer"));
    open(527 + 52, 395 + 20, QStringLiteral("Quorvane"));
    expectMainBoxes("back from the Frequency Analyzer");

    program->click(359 + 114, 330 + 17);
    expectNoBoxes(QStringLiteral("Archives - Trend Graph Select Date"));
    program->click(318 + 155, 310 + 30);
    expectNoBoxes(QStringLiteral("Trend Graph"));
    open(423 + 104, 395 + 20, QStringLiteral("Archives - Trend Graph Select Date"));
    expectNoBoxes(QStringLiteral("Archives - Trend Graph Select Date"));
    open(318 + 155, 370 + 30, QStringLiteral("Quorvane"));
    expectMainBoxes("back from the trend graph");
}

class ScaledEndToEnd : public ::testing::Test {
protected:
    QTemporaryDir home;
};

// At 1.5 on a real display the Frequency Analyzer's bars, three pixels wide in the
// picture, all have the ink of 4.5 device columns (row 533 shows only the picture's row
// 355, through the foot of every bar); stretched unevenly they would have 4 or 5.
TEST_F(ScaledEndToEnd, AtOneAndAHalfEveryBarHasTheSameWidth) {
    const double f = 1.5;
    Program program(home.path(), qEnvironmentVariable("QUORVANE_BINARY"), {}, {QStringLiteral("QT_SCALE_FACTOR=1.5")});
    ASSERT_TRUE(program.waitForWindow(QStringLiteral("Quorvane")));
    const QRect window = windowGeometry(program.windowId());
    ASSERT_EQ(window.width(), 960);
    const QPoint client(window.x(), window.bottom() + 1 - 660);
    run(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QString::number(client.x() + std::lround(124 * f)),
                                    QString::number(client.y() + std::lround(277 * f)), QStringLiteral("click"),
                                    QStringLiteral("1")});  // "Frequency Analyses"
    ASSERT_TRUE(program.waitForWindow(QStringLiteral("Frequency Analyzer"), 5000));
    const QImage shot = program.wholeScreen(QStringLiteral("scaled-frequency")).copy(client.x(), client.y(), 960, 660);
    for (int n = 1; n <= 34; ++n) {
        const int x = 17 * n + 39;
        double ink = 0;
        for (int d = static_cast<int>(std::floor((x - 3) * f)); d < static_cast<int>(std::ceil((x + 4) * f)); ++d) {
            ink += (192 - qGreen(shot.pixel(d, 533))) / 192.0;  // green: 192 on grey, 0 on purple
        }
        EXPECT_NEAR(ink, 4.5, 0.02) << "number " << n;
    }
}

}  // namespace
}  // namespace quorvane::e2e
