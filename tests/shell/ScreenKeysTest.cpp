// SPDX-License-Identifier: GPL-2.0-or-later
// The keyboard on every screen, through the real widgets on the offscreen platform: each
// key is sent to the widget that has the keyboard (the focused button, or an open menu) and
// must do what the button or menu item it stands for does.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <functional>
#include <string>
#include <vector>

#include "data/ProgramState.h"
#include "pictures/ScreenRender.h"
#include "shell/ShellFixture.h"
#include "support/ModalDialog.h"
#include "support/EntryGrid.h"

namespace quorvane {
namespace {

constexpr std::uint64_t Second = 1'000'000;  // the program's clock counts microseconds

// The main-window buttons and the date screens' "View"/"Enter" button.
constexpr int Frequency = 1000, Regression = 1001, Conjunction = 1002, Overdue = 1003, ChartDates = 1004,
              Patterns = 1005, EntryDates = 1006, GraphDates = 1007, Skipping = 1008, Random = 1009;
constexpr int OpenDependent = 1020;

// A step taken before the key under test: a key, then how far the clock moves after it.
struct Typed {
    Qt::Key key;
    std::uint64_t thenWait = 0;
};

class Keys : public testing::ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        state.Clock = [this] { return clock; };
        state.SaveArchive = [this](const std::vector<DrawRecord>& draws) {
            saved.push_back(draws);
            return std::string();
        };
        host.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&host));
    }

    // What has the keyboard: an open menu, else the focused widget.
    static QWidget* keyboard() {
        if (QWidget* popup = QApplication::activePopupWidget()) return popup;
        return QApplication::focusWidget();
    }
    void key(Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QWidget* target = keyboard();
        ASSERT_NE(target, nullptr) << "nothing has the keyboard";
        QTest::keyClick(target, k, modifiers);
        QApplication::processEvents();
    }
    void type(const std::vector<Typed>& keys) {
        for (const Typed& t : keys) {
            key(t.key);
            clock += t.thenWait;
        }
    }
    // Presses buttons from the main window on, as the mouse does.
    void openBy(const std::vector<int>& buttons) {
        for (int id : buttons) press(id);
    }
    // The id of the front screen's button that has the focus, or 0.
    int focusedButton() const {
        for (const ButtonDef& def : host.top()->table().buttons) {
            if (host.top()->button(def.id) == QApplication::focusWidget()) return def.id;
        }
        return 0;
    }
    // The title of the open menu (the bar's item that opened it), or "".
    static std::string openMenu() {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        return menu == nullptr ? std::string() : menu->title().toStdString();
    }
    // Runs the event loop until `done` holds (2 s at most).
    static void waitFor(const std::function<bool()>& done) { (void)QTest::qWaitFor(done, 2000); }
    static void closeMenus() {
        while (QWidget* popup = QApplication::activePopupWidget()) popup->close();
        QApplication::processEvents();
    }
    void TearDown() override { closeMenus(); }

    std::uint64_t clock = 5 * Second;
    std::vector<std::vector<DrawRecord>> saved;
};

// Escape presses the front screen's exit button: a first-level view goes back to the main
// window, a dependent view to its date screen; the main window stays.
TEST_F(Keys, EscapeLeavesTheFrontScreenByItsExitButton) {
    const struct {
        std::vector<int> path;
        int screenId, after;
    } cases[] = {
        {{}, 0, 0},
        {{Frequency}, 1, 0},
        {{Regression}, 2, 0},
        {{Conjunction}, 3, 0},
        {{Overdue}, 4, 0},
        {{ChartDates}, 5, 0},
        {{Patterns}, 6, 0},
        {{EntryDates}, 7, 0},
        {{GraphDates}, 8, 0},
        {{Skipping}, 9, 0},
        {{Random}, 10, 0},
        {{ChartDates, OpenDependent}, 11, 5},
        {{GraphDates, OpenDependent}, 12, 8},
        {{EntryDates, OpenDependent}, 13, 7},  // the entry as it opened
    };
    for (const auto& c : cases) {
        openBy(c.path);
        ASSERT_EQ(state.ScreenId, c.screenId);
        const int depth = host.depth();
        key(Qt::Key_Escape);
        EXPECT_EQ(state.ScreenId, c.after) << "from screen " << c.screenId;
        EXPECT_EQ(host.depth(), c.screenId == 0 ? 1 : depth - 1) << "from screen " << c.screenId;
        EXPECT_TRUE(host.isVisible()) << "from screen " << c.screenId;
        while (host.depth() > 1) key(Qt::Key_Escape);
    }
}

// A screen opens, and is uncovered, with its first button focused; Tab walks the buttons in
// the order they are made and comes round again.
TEST_F(Keys, TheFirstButtonHasTheFocusAndTabFollowsTheButtonsInOrder) {
    const struct {
        std::vector<int> path;
        std::vector<int> order;
    } cases[] = {
        {{}, {1000, 1001, 1002, 1003, 1004, 1005, 1008, 1007, 1006, 1009, 1010}},
        {{Regression}, {1015, 1016, 1013}},
        {{Frequency}, {717, 718, 719, 720, 721, 1013}},
        {{EntryDates}, {1020, 1013, 1021, 1023, 1022, 1024, 1026}},
        {{EntryDates, OpenDependent}, {1000, 1017}},
        {{GraphDates, OpenDependent}, {1015, 1016, 1017}},
    };
    for (const auto& c : cases) {
        openBy(c.path);
        for (std::size_t i = 0; i <= c.order.size(); ++i) {
            EXPECT_EQ(focusedButton(), c.order[i % c.order.size()]) << "screen " << state.ScreenId << ", tab " << i;
            key(Qt::Key_Tab);
        }
        while (host.depth() > 1) key(Qt::Key_Escape);
    }
}

TEST_F(Keys, AnUncoveredScreenHasItsFirstButtonFocused) {
    press(GraphDates);
    key(Qt::Key_Tab);
    key(Qt::Key_Tab);
    EXPECT_EQ(focusedButton(), 1021);
    press(OpenDependent);
    key(Qt::Key_Escape);
    ASSERT_EQ(state.ScreenId, 8);
    EXPECT_EQ(focusedButton(), 1020);
    key(Qt::Key_Escape);
    ASSERT_EQ(state.ScreenId, 0);
    EXPECT_EQ(focusedButton(), 1000);
}

// Return and keypad Enter press the focused button, which a button does not do by itself.
TEST_F(Keys, ReturnAndEnterPressTheFocusedButton) {
    key(Qt::Key_Tab);  // "Regression Analyses"
    key(Qt::Key_Return);
    EXPECT_EQ(state.ScreenId, 2);
    key(Qt::Key_Tab);  // "Number UP"
    key(Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(state.TestedNumber, 2);
    key(Qt::Key_Tab);  // "Exit"
    key(Qt::Key_Return);
    EXPECT_EQ(state.ScreenId, 0);
    for (int i = 0; i < 10; ++i) key(Qt::Key_Tab);  // "Exit Program"
    ASSERT_EQ(focusedButton(), 1010);
    key(Qt::Key_Return);
    EXPECT_FALSE(host.isVisible());  // as a click on it ends the program
}

// The keys that step a number, on the main keys and the keypad, each at the ends where
// the number goes round: from `from` to `to`.
struct NumberStep {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    int from, to;
};
const NumberStep NumberSteps[] = {
    {Qt::Key_Up, Qt::NoModifier, 7, 8},         {Qt::Key_Up, Qt::NoModifier, 34, 1},
    {Qt::Key_Down, Qt::NoModifier, 7, 6},       {Qt::Key_Down, Qt::NoModifier, 1, 34},
    {Qt::Key_Plus, Qt::ShiftModifier, 33, 34},  {Qt::Key_Plus, Qt::KeypadModifier, 34, 1},
    {Qt::Key_Minus, Qt::NoModifier, 2, 1},      {Qt::Key_Minus, Qt::KeypadModifier, 1, 34},
};

// Up/Down and +/- (main keys and keypad) step the tested number as "Number UP" and
// "Number DOWN" do, wrapping at 34 and 1.
TEST_F(Keys, UpDownPlusMinusStepTheTestedNumberWithTheButtonsWrap) {
    const auto& steps = NumberSteps;
    for (const std::vector<int>& path : {std::vector<int>{Regression}, std::vector<int>{Skipping},
                                         std::vector<int>{GraphDates, OpenDependent}}) {
        openBy(path);
        const int screen = state.ScreenId;
        for (const auto& s : steps) {
            state.TestedNumber = static_cast<std::int16_t>(s.from);
            const int paints = host.top()->paintCount();
            key(s.key, s.modifiers);
            EXPECT_EQ(state.TestedNumber, s.to) << "screen " << screen << " key " << s.key << " from " << s.from;
            EXPECT_EQ(state.ScreenId, screen);
            EXPECT_EQ(focusedButton(), host.top()->table().buttons.front().id) << "the focus stays";
            // The change shows as after a click: a paint, or on the skip table its body
            // drawn at once, leaving the image a whole paint of the new number would make.
            if (screen != 9) {
                EXPECT_GT(host.top()->paintCount(), paints) << "screen " << screen;
            } else {
                ProgramState fresh = state;
                EXPECT_TRUE(host.top()->image() == paintClientArea(host.top()->table(), fresh))
                    << "the skip table shows " << s.to;
            }
        }
        while (host.depth() > 1) key(Qt::Key_Escape);
    }
}

// Where no number is tested, Up and Down are the buttons' own: they move the focus.
TEST_F(Keys, UpAndDownLeaveTheNumberAloneWhereNoneIsTested) {
    state.TestedNumber = 7;
    press(Frequency);
    key(Qt::Key_Down);
    EXPECT_EQ(state.TestedNumber, 7);
    EXPECT_EQ(focusedButton(), 718);
    key(Qt::Key_Plus, Qt::ShiftModifier);
    EXPECT_EQ(state.TestedNumber, 7);
}

// A key held with Ctrl or Alt is not the screen's key: it leaves the screen and its
// settings as they were, on every screen whose plain key would change them. (Where Qt
// moves the focus between the buttons with an arrow, it may still do so.)
TEST_F(Keys, KeysWithCtrlOrAltDoNothingThePlainKeyDoes) {
    const struct {
        std::vector<int> path;
        Qt::Key key;
    } cases[] = {
        {{Frequency}, Qt::Key_Escape},
        {{Regression}, Qt::Key_Up},
        {{Regression}, Qt::Key_Down},
        {{Conjunction}, Qt::Key_Plus},
        {{Skipping}, Qt::Key_Minus},
        {{ChartDates}, Qt::Key_Left},
        {{GraphDates}, Qt::Key_Right},
        {{EntryDates}, Qt::Key_PageUp},
        {{GraphDates, OpenDependent}, Qt::Key_Up},
        {{}, Qt::Key_Return},
    };
    const auto settings = [this] {
        return std::vector<int>{state.ScreenId, state.TestedNumber, state.DrawsToTest, state.SelectedDraw,
                                state.RecentPosition, host.depth()};
    };
    for (const Qt::KeyboardModifiers modifiers :
         {Qt::KeyboardModifiers(Qt::ControlModifier), Qt::KeyboardModifiers(Qt::AltModifier),
          Qt::ControlModifier | Qt::AltModifier}) {
        for (const auto& c : cases) {
            openBy(c.path);
            state.TestedNumber = 7;
            const std::vector<int> before = settings();
            key(c.key, modifiers);
            closeMenus();
            EXPECT_EQ(settings(), before) << "screen " << state.ScreenId << " key " << c.key << " modifiers "
                                          << modifiers.toInt();
            while (host.depth() > 1) key(Qt::Key_Escape);
        }
    }
}

// The date screens' keys press their move buttons, with the screens' own clamps. The chart
// date screen opens on the last draw (662), the graph date screen on the first (0), the
// entry date screen on position 200 (draw 662; 201, draw 663, is the next draw, and the
// first position is 1, draw 663 - 200 = 463).
TEST_F(Keys, DateKeysMoveThroughTheScreensOwnButtons) {
    const struct {
        int screen;
        std::vector<Typed> before;
        Qt::Key key;
        int selected;
    } cases[] = {
        {ChartDates, {}, Qt::Key_Left, 661},
        {ChartDates, {}, Qt::Key_Right, 662},  // no draw after the last
        {ChartDates, {}, Qt::Key_PageUp, 654},
        {ChartDates, {{Qt::Key_PageUp}, {Qt::Key_PageUp}}, Qt::Key_PageDown, 654},
        {ChartDates, {{Qt::Key_Left}, {Qt::Key_Left}}, Qt::Key_PageDown, 662},
        {ChartDates, {}, Qt::Key_Home, 0},
        {ChartDates, {{Qt::Key_Home}}, Qt::Key_End, 662},
        {GraphDates, {}, Qt::Key_Left, 0},
        {GraphDates, {{Qt::Key_Right}}, Qt::Key_Right, 2},
        {GraphDates, {{Qt::Key_Right}}, Qt::Key_PageUp, 0},
        {GraphDates, {{Qt::Key_PageDown}, {Qt::Key_Right}}, Qt::Key_Home, 0},
        {GraphDates, {}, Qt::Key_End, 662},
        {EntryDates, {}, Qt::Key_Right, 663},
        {EntryDates, {{Qt::Key_Right}}, Qt::Key_Right, 663},
        {EntryDates, {}, Qt::Key_PageUp, 654},
        {EntryDates, {{Qt::Key_PageUp}}, Qt::Key_PageDown, 662},
        {EntryDates, {{Qt::Key_Left}}, Qt::Key_PageDown, 663},
        {EntryDates, {}, Qt::Key_Home, 463},
        {EntryDates, {{Qt::Key_Home}}, Qt::Key_Left, 463},
        {EntryDates, {{Qt::Key_Right}}, Qt::Key_End, 662},
    };
    for (const auto& c : cases) {
        press(c.screen);
        type(c.before);
        key(c.key);
        EXPECT_EQ(state.SelectedDraw, c.selected) << "screen " << state.ScreenId << " key " << c.key;
        if (c.screen == EntryDates) {
            EXPECT_EQ(state.RecentPosition, c.selected - 462) << "key " << c.key;
        }
        key(Qt::Key_Escape);
        ASSERT_EQ(state.ScreenId, 0);
    }
}

// F1 chooses the front screen's help item; on the main window, which lists every screen's
// help, it opens that list.
TEST_F(Keys, F1OpensTheFrontScreensHelp) {
    const struct {
        std::vector<int> path;
        const char* caption;
    } cases[] = {
        {{Regression}, "Regression Analyses Help"},
        {{Overdue}, "'OVERDUE' Chart Analyses Help"},
    };
    for (const auto& c : cases) {
        openBy(c.path);
        const int screen = state.ScreenId;
        EXPECT_EQ(testing::dialogOpenedBy(c.caption, [this] { key(Qt::Key_F1); }).caption, c.caption);
        EXPECT_EQ(state.ScreenId, screen);
        // The offscreen platform does not hand the activation back when a dialog closes.
        host.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&host));
        key(Qt::Key_Escape);
    }
    key(Qt::Key_F1);
    EXPECT_EQ(openMenu(), "Help");
}

// F10 opens the first menu; Left and Right walk every menu of the screen round, crossing
// between the main bar and the "Help" bar in its corner.
TEST_F(Keys, F10OpensTheFirstMenuAndTheArrowsWalkEveryMenuWithHelp) {
    const struct {
        std::vector<int> path;
        std::vector<std::string> menus;  // left to right
    } cases[] = {
        {{}, {"About", "Archive", "Help"}},
        {{Frequency}, {"Help"}},
        {{Regression}, {"Number to Test", "Help"}},
        {{ChartDates}, {"Go Back", "Go Forward", "Help"}},
        {{Skipping}, {"Number to Test", "Draws to Test", "Help"}},
    };
    for (const auto& c : cases) {
        openBy(c.path);
        const std::size_t n = c.menus.size();
        key(Qt::Key_F10);
        EXPECT_EQ(openMenu(), c.menus[0]) << "screen " << state.ScreenId;
        for (std::size_t i = 1; i <= n; ++i) {
            key(Qt::Key_Right);
            EXPECT_EQ(openMenu(), c.menus[i % n]) << "screen " << state.ScreenId << ", right " << i;
        }
        for (std::size_t i = 1; i <= n; ++i) {
            key(Qt::Key_Left);
            EXPECT_EQ(openMenu(), c.menus[(n - i % n) % n]) << "screen " << state.ScreenId << ", left " << i;
        }
        closeMenus();
        while (host.depth() > 1) key(Qt::Key_Escape);
    }
}

// From inside a sub-menu ("Number to Test" holds its numbers in groups of seven), Right on
// a number moves on to the next menu, here across to "Help"; the items work from the keys.
TEST_F(Keys, TheArrowsLeaveASubMenuForHelpAndReturnChoosesAnItem) {
    openBy({GraphDates, OpenDependent});
    key(Qt::Key_F10);
    ASSERT_EQ(openMenu(), "Number to Test");
    key(Qt::Key_Down);   // the first group, 1..7
    key(Qt::Key_Right);  // opens it
    EXPECT_EQ(openMenu(), "   1    2    3    4    5    6    7");
    key(Qt::Key_Right);
    EXPECT_EQ(openMenu(), "Help");
    key(Qt::Key_Left);
    EXPECT_EQ(openMenu(), "Number to Test");
    key(Qt::Key_Down);
    key(Qt::Key_Down);   // 8..14
    key(Qt::Key_Right);  // opens it on 8
    key(Qt::Key_Down);   // 9
    key(Qt::Key_Return);
    EXPECT_EQ(openMenu(), "");
    EXPECT_EQ(state.TestedNumber, 9);
}

// Keys that reach a screen while its menu bar has the keyboard are the bar's, not the
// screen's: Escape out of a menu first leaves the bar, and only then the screen.
TEST_F(Keys, EscapeClosesAnOpenMenuBeforeItLeavesTheScreen) {
    press(Regression);
    key(Qt::Key_F10);
    ASSERT_EQ(openMenu(), "Number to Test");
    key(Qt::Key_Escape);
    EXPECT_EQ(openMenu(), "");
    ASSERT_EQ(QApplication::focusWidget(), host.top()->menuBar());  // the bar keeps the keyboard
    key(Qt::Key_Up);  // the bar's: it opens the menu again, the number stays
    EXPECT_EQ(openMenu(), "Number to Test");
    EXPECT_EQ(state.TestedNumber, 1);
    key(Qt::Key_Escape);
    key(Qt::Key_Escape);  // the bar lets go of the keyboard
    EXPECT_EQ(state.ScreenId, 2);
    EXPECT_EQ(focusedButton(), 1015);
    key(Qt::Key_Escape);
    EXPECT_EQ(state.ScreenId, 0);
}

// A held key repeats the moves and steps, never a key that leaves, opens or picks.
TEST_F(Keys, AHeldKeyRepeatsMovesOnly) {
    const auto held = [](Qt::Key k) {
        QKeyEvent repeat(QEvent::KeyPress, k, Qt::NoModifier, QString(), /*autorep=*/true);
        QApplication::sendEvent(QApplication::focusWidget(), &repeat);
        QApplication::processEvents();
    };
    press(ChartDates);
    key(Qt::Key_Left);
    held(Qt::Key_Left);
    held(Qt::Key_Left);
    EXPECT_EQ(state.SelectedDraw, 659);
    held(Qt::Key_Escape);
    held(Qt::Key_Return);  // on "View Chart"
    EXPECT_EQ(state.ScreenId, 5);
}

class EntryKeys : public Keys {
protected:
    // Opens the data-entry screen on the next draw (empty) or on the last one.
    void openEntry(bool nextDraw) {
        press(EntryDates);
        if (nextDraw) press(1022);
        press(OpenDependent);
        ASSERT_EQ(state.ScreenId, 13);
    }
    void click(int n) {
        QTest::mouseClick(host.top()->clientArea(), Qt::LeftButton, {},
                          testing::entryBoxCentre(n));
    }
    std::vector<int> picked() const {
        std::vector<int> numbers;
        for (std::uint8_t v : state.EntryNumbers) {
            if (v != 0) numbers.push_back(v);
        }
        return numbers;
    }
};

// Typing a digit or Backspace with Ctrl or Alt on data entry picks and unpicks nothing.
TEST_F(EntryKeys, DigitsAndBackspaceWithCtrlOrAltPickNothing) {
    for (const Qt::KeyboardModifiers modifiers :
         {Qt::KeyboardModifiers(Qt::ControlModifier), Qt::KeyboardModifiers(Qt::AltModifier)}) {
        openEntry(true);
        click(12);
        for (const Qt::Key k : {Qt::Key_7, Qt::Key_2, Qt::Key_Backspace}) {
            key(k, modifiers);
            clock += 2 * Second;
            QTest::qWait(50);
        }
        EXPECT_EQ(picked(), std::vector<int>{12}) << modifiers.toInt();
        press(1017);  // "Exit without Saving"
        press(1013);
        ASSERT_EQ(state.ScreenId, 0);
    }
}

// A digit starts a number; a second digit within a second completes it when the two make
// 10..34; otherwise the first stands alone (if 1..9) and the second starts anew.
TEST_F(EntryKeys, TypedDigitsPickNumbersAsClicksWould) {
    const struct {
        const char* what;
        std::vector<Typed> keys;
        std::vector<int> picked;
    } cases[] = {
        {"one digit no second can follow", {{Qt::Key_7}}, {7}},
        {"two digits within a second", {{Qt::Key_1, Second * 9 / 10}, {Qt::Key_2}}, {12}},
        {"two digits a second apart", {{Qt::Key_1, Second * 11 / 10}, {Qt::Key_2, 2 * Second}}, {1, 2}},
        {"the largest number", {{Qt::Key_3}, {Qt::Key_4}}, {34}},
        {"two digits past 34", {{Qt::Key_3}, {Qt::Key_5}}, {3, 5}},
        {"ten", {{Qt::Key_1}, {Qt::Key_0}}, {10}},
        {"a leading zero", {{Qt::Key_0}, {Qt::Key_5}}, {5}},
        {"a number typed twice", {{Qt::Key_2}, {Qt::Key_8}, {Qt::Key_2}, {Qt::Key_8}}, {}},
        {"a sixth number", {{Qt::Key_4}, {Qt::Key_5}, {Qt::Key_6}, {Qt::Key_7}, {Qt::Key_8}, {Qt::Key_9}},
         {4, 5, 6, 7, 8}},
        {"three digits", {{Qt::Key_1}, {Qt::Key_1}, {Qt::Key_1, 2 * Second}}, {1, 11}},
    };
    for (const auto& c : cases) {
        openEntry(true);
        ASSERT_EQ(picked(), std::vector<int>{});
        type(c.keys);
        // A digit still waiting stands alone once its second is over.
        clock += 2 * Second;
        waitFor([&] { return picked() == c.picked; });
        EXPECT_EQ(picked(), c.picked) << c.what;
        press(1017);  // "Exit without Saving"; Escape would be refused
        press(1013);
        ASSERT_EQ(state.ScreenId, 0);
    }
}

// A first digit that could begin a number waits: nothing is picked while the clock stands,
// and once its second has passed it is picked with no further key.
TEST_F(EntryKeys, AWaitingDigitStandsAloneOnceItsSecondHasPassed) {
    openEntry(true);
    key(Qt::Key_2);
    QTest::qWait(200);  // several looks at the clock
    EXPECT_EQ(picked(), std::vector<int>{});
    clock += Second * 9 / 10;
    QTest::qWait(200);
    EXPECT_EQ(picked(), std::vector<int>{});
    clock += Second * 2 / 10;
    waitFor([&] { return !picked().empty(); });
    EXPECT_EQ(picked(), std::vector<int>{2});
}

// Backspace takes back the number picked last, whether typed or clicked; a digit still
// waiting for a second goes first.
TEST_F(EntryKeys, BackspaceUnpicksTheNumberPickedLast) {
    openEntry(true);
    type({{Qt::Key_2}, {Qt::Key_0}, {Qt::Key_7}});  // 20, 7
    click(31);
    click(4);
    key(Qt::Key_Backspace);
    EXPECT_EQ(picked(), (std::vector<int>{7, 20, 31}));
    key(Qt::Key_Backspace);
    EXPECT_EQ(picked(), (std::vector<int>{7, 20}));
    key(Qt::Key_1);  // waits
    key(Qt::Key_Backspace);
    key(Qt::Key_9);
    EXPECT_EQ(picked(), (std::vector<int>{7, 9, 20}));
    key(Qt::Key_Backspace);
    key(Qt::Key_Backspace);
    EXPECT_EQ(picked(), (std::vector<int>{20}));
}

// An entry that opened with a draw's numbers loses the highest of them first.
TEST_F(EntryKeys, BackspaceOnAnOpenedDrawStartsWithItsHighestNumber) {
    openEntry(false);  // draw 662: 2, 5, 6, 20, 21
    ASSERT_EQ(picked(), (std::vector<int>{2, 5, 6, 20, 21}));
    key(Qt::Key_Backspace);
    key(Qt::Key_Backspace);
    EXPECT_EQ(picked(), (std::vector<int>{2, 5, 6}));
}

// Escape leaves the data-entry screen only while the entry is what it opened with.
TEST_F(EntryKeys, EscapeIsRefusedWhileTheEntryDiffersFromWhatItOpenedWith) {
    openEntry(false);
    key(Qt::Key_Backspace);  // 21 unpicked
    key(Qt::Key_Escape);
    EXPECT_EQ(state.ScreenId, 13);
    click(33);
    key(Qt::Key_Escape);
    EXPECT_EQ(state.ScreenId, 13);
    click(33);
    type({{Qt::Key_2}, {Qt::Key_1}});  // back to the numbers it opened with
    key(Qt::Key_3);                    // waits: Escape drops the digit and stays
    key(Qt::Key_Escape);
    EXPECT_EQ(state.ScreenId, 13);
    key(Qt::Key_Escape);
    EXPECT_EQ(state.ScreenId, 7);
    EXPECT_TRUE(saved.empty());
}

// While the menu bar has the keyboard, typed digits are the bar's.
TEST_F(EntryKeys, DigitsTypedWhileTheMenuBarHasTheKeyboardPickNothing) {
    openEntry(true);
    key(Qt::Key_F10);
    ASSERT_EQ(openMenu(), "Help");
    key(Qt::Key_Escape);
    ASSERT_EQ(QApplication::focusWidget(), host.top()->menuBar()->cornerWidget());
    key(Qt::Key_7);
    EXPECT_EQ(picked(), std::vector<int>{});
}

// Return saves a valid entry only from "Save New Data and Exit" or with no button focused;
// on "Exit without Saving" it leaves without saving, as a click there does. An invalid
// entry is not saved at all, and a digit still waiting is part of the entry.
TEST_F(EntryKeys, ReturnSavesAValidEntryOnlyFromTheSaveButtonOrNoButton) {
    const std::vector<Typed> valid{{Qt::Key_4}, {Qt::Key_1}, {Qt::Key_7}, {Qt::Key_2}, {Qt::Key_9}, {Qt::Key_3},
                                   {Qt::Key_3}, {Qt::Key_1}};  // 4, 17, 29, 33 and 1, settled by Return
    const struct {
        const char* focus;
        std::vector<Typed> keys;
        int tabs;          // from the first button, "Save New Data and Exit"; -1: no button
        bool saves;
        int screenAfter;
    } cases[] = {
        {"Save New Data and Exit", valid, 0, true, 7},
        {"no button", valid, -1, true, 7},
        {"Exit without Saving", valid, 1, false, 7},
        {"Save New Data and Exit, four numbers", {{Qt::Key_4}, {Qt::Key_1}, {Qt::Key_7}}, 0, false, 13},
        {"no button, four numbers", {{Qt::Key_4}, {Qt::Key_1}, {Qt::Key_7}}, -1, false, 13},
    };
    for (const auto& c : cases) {
        saved.clear();
        const std::size_t held = state.Draws.DrawArchive.size();
        openEntry(true);
        for (int i = 0; i < c.tabs; ++i) key(Qt::Key_Tab);
        type(c.keys);
        if (c.tabs < 0) {
            QApplication::focusWidget()->clearFocus();
            ASSERT_EQ(focusedButton(), 0);
            QTest::keyClick(host.top(), Qt::Key_Return);
            QApplication::processEvents();
        } else {
            key(Qt::Key_Return);
        }
        EXPECT_EQ(state.ScreenId, c.screenAfter) << c.focus;
        ASSERT_EQ(saved.size(), c.saves ? 1u : 0u) << c.focus;
        if (c.saves) {
            ASSERT_EQ(saved[0].size(), held + 1);
            EXPECT_EQ(saved[0].back().numbers, (FiveNumbers{1, 4, 17, 29, 33})) << c.focus;
        }
        if (state.ScreenId == 13) press(1017);
        press(1013);
        ASSERT_EQ(state.ScreenId, 0);
    }
}

// On every screen, Return and keypad Enter press the button that has the focus, whichever it
// is: each button in turn, reached by Tab, is clicked and no other.
TEST_F(Keys, ReturnPressesTheFocusedButtonOnEveryScreen) {
    const std::vector<std::vector<int>> screens{
        {}, {Frequency}, {Regression}, {Conjunction}, {Overdue}, {ChartDates}, {Patterns}, {EntryDates},
        {GraphDates}, {Skipping}, {Random}, {ChartDates, OpenDependent}, {GraphDates, OpenDependent},
        {EntryDates, OpenDependent}};
    for (const std::vector<int>& path : screens) {
        openBy(path);
        const int screen = state.ScreenId;
        const std::vector<ButtonDef> buttons = host.top()->table().buttons;
        for (std::size_t i = 0; i < buttons.size(); ++i) {
            if (screen == 0 && buttons[i].id == 1010) continue;  // ends the program
            while (host.depth() > 1) key(Qt::Key_Escape);
            openBy(path);
            for (std::size_t t = 0; t < i; ++t) key(Qt::Key_Tab);
            ASSERT_EQ(focusedButton(), buttons[i].id) << "screen " << screen;
            std::vector<QSignalSpy*> spies;
            for (const ButtonDef& def : buttons) spies.push_back(new QSignalSpy(host.top()->button(def.id), &QPushButton::clicked));
            key(i % 2 == 0 ? Qt::Key_Return : Qt::Key_Enter, i % 2 == 0 ? Qt::NoModifier : Qt::KeypadModifier);
            for (std::size_t b = 0; b < buttons.size(); ++b) {
                EXPECT_EQ(spies[b]->count(), b == i ? 1 : 0)
                    << "screen " << screen << ", focus on " << buttons[i].id << ", button " << buttons[b].id;
            }
            for (QSignalSpy* spy : spies) delete spy;
        }
        while (host.depth() > 1) key(Qt::Key_Escape);
    }
}

// On the Conjunction Analyzer and Patterns, Up/+ and Down/- test the next and the previous
// number, going round at 34 and 1, and the screen shows what a click on that number shows:
// a click on its label (x = 17n + 35, y = 363) or on its row of marks (y = 9n + 28).
TEST_F(Keys, UpDownPlusMinusStepTheClickedNumberOnConjunctionAndPatterns) {
    const auto& steps = NumberSteps;
    const struct {
        int button;
        QPoint (*clickOn)(int n);
    } screens[] = {
        {Conjunction, [](int n) { return QPoint(17 * n + 35, 363); }},
        {Patterns, [](int n) { return QPoint(100, 9 * n + 28); }},
    };
    const auto shown = [this] {
        ScreenWidget* front = host.top();
        front->flushPaint();
        QApplication::processEvents();
        return front->image().copy();
    };
    for (const auto& screen : screens) {
        press(screen.button);
        for (const auto& s : steps) {
            // The screen as it shows `from`, then as the key leaves it.
            state.TestedNumber = static_cast<std::int16_t>(s.from);
            host.top()->repaintAll();
            const QImage before = shown();
            key(s.key, s.modifiers);
            EXPECT_EQ(state.TestedNumber, s.to) << "screen " << state.ScreenId << " key " << s.key << " from " << s.from;
            const QImage byKey = shown();
            EXPECT_NE(byKey, before) << "screen " << state.ScreenId << " from " << s.from;
            EXPECT_EQ(focusedButton(), host.top()->table().buttons.front().id) << "the focus stays";
            // The same from a click on the number.
            state.TestedNumber = static_cast<std::int16_t>(s.from);
            host.top()->repaintAll();
            (void)shown();
            QTest::mouseClick(host.top()->clientArea(), Qt::LeftButton, {}, screen.clickOn(s.to));
            ASSERT_EQ(state.TestedNumber, s.to);
            EXPECT_EQ(shown(), byKey) << "screen " << state.ScreenId << " from " << s.from << " to " << s.to;
        }
        key(Qt::Key_Escape);
        ASSERT_EQ(state.ScreenId, 0);
    }
}

}  // namespace
}  // namespace quorvane
