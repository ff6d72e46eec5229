// SPDX-License-Identifier: GPL-2.0-or-later
// The program's one window as the desktop sees it, on the offscreen platform: close
// requests on each screen, the boxes offered to the window manager, the About box's font.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QWindow>
#include <vector>

#include "data/ProgramState.h"
#include "platform/windows/DialogWindows.h"
#include "platform/windows/HostWindow.h"
#include "platform/raster/RasterCanvas.h"
#include "shell/ShellFixture.h"
#include "support/EntryGrid.h"

namespace quorvane {
namespace {

constexpr Qt::WindowFlags Boxes = Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint;

// A screen other than the main window, reached from it by pressing `way` in turn, and
// left again by pressing `back`.
struct Screen {
    const char* title;
    std::vector<int> way;
    std::vector<int> back;
};

const Screen screens[] = {
    {"Frequency Analyzer", {1000}, {1013}},
    {"Skipping Habit Table", {1008}, {1013}},
    {"Frequency Chart - Select Date", {1004}, {1013}},
    {"Frequency Chart", {1004, 1020}, {1017, 1013}},
    {"Archives - Trend Graph Select Date", {1007}, {1013}},
    {"Trend Graph", {1007, 1020}, {1017, 1013}},
    {"Enter New or Change Old Data - Select Date", {1006}, {1013}},
    {"Enter New Data", {1006, 1020}, {1017, 1013}},
};

class Window : public testing::ShellFixture {
protected:
    void go(const std::vector<int>& presses) {
        for (int id : presses) press(id);
    }
    // A close request as the close box, Alt+F4 or the window manager's delete message
    // makes one: through the native window to the window's close handling.
    bool requestClose() {
        const bool closed = host.close();
        QApplication::processEvents();
        return closed;
    }
    void clickNumber(int n) {
        QTest::mouseClick(host.top()->clientArea(), Qt::LeftButton, {},
                          testing::entryBoxCentre(n));
    }
};

TEST_F(Window, ACloseRequestIsRefusedOnEveryScreenButTheMainWindow) {
    for (const Screen& s : screens) {
        go(s.way);
        ASSERT_EQ(host.windowTitle().toStdString(), s.title);
        ScreenWidget* front = host.top();
        const int screenId = state.ScreenId;
        const int depth = host.depth();

        EXPECT_FALSE(requestClose()) << s.title;
        EXPECT_FALSE(requestClose()) << s.title;  // and again: the first left nothing behind
        EXPECT_TRUE(host.isVisible()) << s.title;
        EXPECT_EQ(host.top(), front) << s.title;
        EXPECT_EQ(host.depth(), depth) << s.title;
        EXPECT_EQ(state.ScreenId, screenId) << s.title;
        EXPECT_EQ(host.windowTitle().toStdString(), s.title);

        go(s.back);  // the screen's own way out still works
        ASSERT_EQ(host.depth(), 1) << s.title;
    }
    EXPECT_TRUE(host.isVisible());
}

TEST_F(Window, AnEntryBeingMadeOutlivesACloseRequest) {
    go({1006, 1022, 1020});  // the next draw, still to be entered
    ASSERT_EQ(host.windowTitle(), "Enter New Data");
    clickNumber(3);
    clickNumber(30);
    host.top()->flushPaint();
    const FiveNumbers entry = state.EntryNumbers;
    const QImage shown = host.top()->image().copy();
    const int draws = state.Draws.DrawCount;

    EXPECT_FALSE(requestClose());
    host.top()->flushPaint();
    EXPECT_EQ(host.windowTitle(), "Enter New Data");
    EXPECT_EQ(state.EntryNumbers, entry);
    EXPECT_TRUE(host.top()->image() == shown) << "the entry screen was drawn otherwise after the request";
    EXPECT_EQ(state.Draws.DrawCount, draws);

    // The entry carries on where it was: three more make it whole.
    for (int n : {11, 17, 24}) clickNumber(n);
    EXPECT_EQ(state.EntryNumbers, (FiveNumbers{3, 11, 17, 24, 30}));
    EXPECT_TRUE(state.EntryValid);
}

TEST_F(Window, AtTheMainWindowACloseRequestEndsTheProgramAsExitProgramDoes) {
    // After a view was open and closed again, so that the state is that of the main window.
    go({1000, 1013});
    requestClose();
    QApplication::processEvents();
    EXPECT_FALSE(host.isVisible());
}

TEST_F(Window, OnlyTheMainWindowOffersCloseMinimiseAndSystemMenuBoxes) {
    ASSERT_NE(host.windowHandle(), nullptr);
    EXPECT_EQ(host.windowHandle()->flags() & Boxes, Boxes);
    for (const Screen& s : screens) {
        for (std::size_t i = 0; i < s.way.size(); ++i) {
            press(s.way[i]);
            const Qt::WindowFlags flags = host.windowHandle()->flags();
            EXPECT_EQ(flags & Boxes, Qt::WindowFlags()) << host.windowTitle().toStdString();
            // Without it a window manager would add every box it has.
            EXPECT_TRUE(flags & Qt::CustomizeWindowHint) << host.windowTitle().toStdString();
            EXPECT_TRUE(flags & Qt::WindowTitleHint) << host.windowTitle().toStdString();
            EXPECT_EQ(host.windowFlags(), flags) << host.windowTitle().toStdString();
            // Changing the boxes must not take the window off the screen.
            EXPECT_TRUE(host.isVisible()) << host.windowTitle().toStdString();
        }
        go(s.back);
        EXPECT_EQ(host.windowHandle()->flags() & Boxes, Boxes) << "back from " << s.title;
        EXPECT_FALSE(host.windowHandle()->flags() & Qt::WindowMaximizeButtonHint);
        EXPECT_TRUE(host.isVisible());
    }
}

// The window manager learns from the size hints that the window cannot be resized: its
// smallest and largest size are its size, on every screen and back at the main window.
// The client area stays the 640 by 440 pixels the screens paint, with the menu bar above.
TEST_F(Window, OffersNoResizingOnAnyScreen) {
    const auto expectFixed = [this](const std::string& where) {
        QApplication::processEvents();
        QWindow* native = host.windowHandle();
        ASSERT_NE(native, nullptr) << where;
        EXPECT_EQ(native->minimumSize(), host.size()) << where;
        EXPECT_EQ(native->maximumSize(), host.size()) << where;
        EXPECT_EQ(host.minimumSize(), host.maximumSize()) << where;
        EXPECT_EQ(host.width(), 640) << where;
        EXPECT_EQ(host.top()->clientArea()->size(), QSize(640, 440)) << where;
        EXPECT_GT(host.height(), 440) << where;
    };
    expectFixed("the main window");
    for (const Screen& s : screens) {
        for (std::size_t i = 0; i < s.way.size(); ++i) {
            press(s.way[i]);
            expectFixed(host.windowTitle().toStdString());
        }
        go(s.back);
        expectFixed(std::string("back from ") + s.title);
    }
}

// Puts the application's font back however the test ends.
class ApplicationFont {
public:
    explicit ApplicationFont(const QFont& font) : before_(QApplication::font()) { QApplication::setFont(font); }
    ~ApplicationFont() { QApplication::setFont(before_); }

private:
    QFont before_;
};

TEST(AboutBox, WritesInTheScreensFontWhateverTheApplicationsFont) {
    const ApplicationFont other(QFont(QStringLiteral("DejaVu Serif"), 20));
    const DialogResource* resource = findDialog("ABOUT");
    ASSERT_NE(resource, nullptr);
    AboutDialog about(*resource, QImage(32, 32, QImage::Format_RGB32), nullptr);

    const QFont screen = RasterCanvas::screenFont();
    std::vector<QWidget*> parts;
    for (QLabel* label : about.findChildren<QLabel*>()) {
        if (!label->text().isEmpty()) parts.push_back(label);
    }
    ASSERT_EQ(parts.size(), 3u);  // name, version, platform line
    for (QPushButton* button : about.findChildren<QPushButton*>()) parts.push_back(button);
    ASSERT_EQ(parts.size(), 4u);  // and "OK"
    for (const QWidget* part : parts) {
        const QFont font = part->font();
        const std::string name = part->objectName().toStdString() + " " + font.toString().toStdString();
        EXPECT_EQ(font.family(), screen.family()) << name;
        EXPECT_EQ(font.pixelSize(), 13) << name;
        EXPECT_TRUE(font.bold()) << name;
        EXPECT_EQ(font.hintingPreference(), QFont::PreferFullHinting) << name;
        EXPECT_TRUE(font.styleStrategy() & QFont::NoAntialias) << name;
    }
}

// Only the left button picks, tests or moves on a screen: the right and middle ones do
// nothing, as on every screen of the program.
TEST_F(Window, OnlyTheLeftButtonClicksOnAScreen) {
    go({1006, 1020});
    ASSERT_EQ(host.windowTitle(), "Enter New Data");
    // A number of the draw shown: a left click takes it off.
    const auto before = state.EntryNumbers;
    const int n = before[0];
    ASSERT_GE(n, 1);
    for (const Qt::MouseButton button : {Qt::RightButton, Qt::MiddleButton}) {
        QTest::mouseClick(host.top()->clientArea(), button, {}, testing::entryBoxCentre(n));
        QApplication::processEvents();
        EXPECT_EQ(state.EntryNumbers, before) << button;
    }
    clickNumber(n);
    EXPECT_NE(state.EntryNumbers, before);
}

// A help box is as wide as its resource says, whatever its texts, and cannot be widened;
// texts side by side in one row stand as texts of their own, in order.
TEST(HelpBox, KeepsItsWidthAndSplitsARowAtItsTabs) {
    const DialogResource resource{.name = "DIALOG_T",
                                  .caption = "Test Help",
                                  .width = 150,
                                  .height = 40,
                                  .texts = {"Alone on its line", "Possible Selections:\t1. Past 200 Draws\t2. Past 100 Draws"}};
    HelpDialog help(resource, nullptr);
    EXPECT_EQ(help.windowTitle(), "Test Help");
    const int width = 150 * PixelsPerDialogUnit;
    EXPECT_EQ(help.minimumWidth(), width);
    EXPECT_EQ(help.maximumWidth(), width);
    EXPECT_EQ(help.width(), width);
    EXPECT_GE(help.height(), 40 * PixelsPerDialogUnit);
    QStringList texts;
    for (const QLabel* label : help.findChildren<QLabel*>()) texts << label->text();
    EXPECT_EQ(texts, (QStringList{"Alone on its line", "Possible Selections:", "1. Past 200 Draws", "2. Past 100 Draws"}));
}

}  // namespace
}  // namespace quorvane
