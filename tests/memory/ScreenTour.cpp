// SPDX-License-Identifier: GPL-2.0-or-later
// A tour of every screen of the program, for memory checkers: the real command table,
// host window and archive store on the offscreen platform. Every screen is opened and
// painted, every menu item and button of it used (help dialogs opened and closed), the
// mouse pressed across it, a draw entered and one corrected and saved, and the program
// left through "Exit Program". Run it under valgrind:
//   valgrind --leak-check=full --errors-for-leak-kinds=definite --error-exitcode=1 screen_tour
// It prints what it visited and ends with 0 when every step did what it should.
#include <QApplication>
#include <QMouseEvent>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <set>

#include "data/ProgramState.h"
#include "platform/windows/HostWindow.h"
#include "platform/raster/RasterCanvas.h"
#include "resources/Dialogs.h"
#include "resources/Menus.h"
#include "store/ArchiveStore.h"
#include "shell/ViewCommand.h"
#include "support/EntryGrid.h"

namespace quorvane {
namespace {

int failures = 0;
int dialogsAsked = 0;  // help items and About used

// Sends a menu item of the screen in front as its menu would.
void useItem(ViewCommand& commands, ScreenWidget& screen, int id) {
    if (helpDialogFor(id) != nullptr || id == 12) ++dialogsAsked;
    commands.command(screen, CommandKind::Menu, id);
}

void check(bool holds, const char* what) {
    if (!holds) {
        std::fprintf(stderr, "screen_tour: %s\n", what);
        ++failures;
    }
}

class Tour {
public:
    Tour(ProgramState& state, HostWindow& host, ViewCommand& commands) : state_(state), host_(host), commands_(commands) {}

    void press(int id) {
        if (QPushButton* b = host_.top()->button(id)) b->click();
        settle();
    }
    void settle() {
        QApplication::processEvents();
        // Closed screens go as they would in the message loop.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        host_.top()->flushPaint();
    }
    void clickAt(int x, int y) {
        QWidget* area = host_.top()->clientArea();
        const QPointF at(x, y);
        QMouseEvent down(QEvent::MouseButtonPress, at, area->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, {});
        QApplication::sendEvent(area, &down);
        QMouseEvent up(QEvent::MouseButtonRelease, at, area->mapToGlobal(at), Qt::LeftButton, Qt::NoButton, {});
        QApplication::sendEvent(area, &up);
        settle();
    }
    // Opens the screen of `button` from the screen in front and paints it.
    void open(int button, int screenId) {
        press(button);
        check(state_.ScreenId == screenId, "a button opens its screen");
        std::printf("screen %d: %s\n", screenId, host_.windowTitle().toUtf8().constData());
    }
    // Every item of the screen's menu, then every button that stays on the screen, then
    // a sweep of mouse presses across the client area.
    void useEverything(const std::set<int>& leaving) {
        ScreenWidget* screen = host_.top();
        if (const MenuResource* menu = findMenu(screen->table().menu)) {
            for (int id : menuCommands(*menu)) {
                useItem(commands_, *screen, id);
                settle();
            }
        }
        for (const ButtonDef& b : screen->table().buttons) {
            if (!leaving.count(b.id)) press(b.id);
        }
        for (int y = 10; y < 440; y += 37) {
            for (int x = 5; x < 640; x += 53) clickAt(x, y);
        }
        check(host_.top() == screen, "the screen stays in front while it is used");
    }

private:
    ProgramState& state_;
    HostWindow& host_;
    ViewCommand& commands_;
};

int run(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    qputenv("XDG_DATA_HOME", home.path().toUtf8());
    QApplication app(argc, argv);
    QApplication::setFont(RasterCanvas::screenFont());

    ArchiveLoad archive = loadArchive();
    check(!archive.fault, "the shipped archive loads");
    if (archive.fault) return 1;
    ProgramState state;
    state.Draws = std::move(archive.draws);
    state.Clock = systemClockReading;
    state.SaveArchive = saveArchiveOrSayWhy;
    state.GenerateRandomSet();

    HostWindow host;
    ViewCommand commands(state, host);
    commands.openMainWindow();
    host.show();

    // Help and About are modal: each one is closed as soon as it is up.
    int dialogs = 0;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&dialogs] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            modal->close();
            ++dialogs;
        }
    });
    closer.start(10);

    Tour tour(state, host, commands);
    tour.settle();
    std::printf("screen 0: %s\n", host.windowTitle().toUtf8().constData());
    if (const MenuResource* menu = findMenu(host.top()->table().menu)) {
        for (int id : menuCommands(*menu)) {
            useItem(commands, *host.top(), id);
            tour.settle();
        }
    }

    // The analyses.
    for (const auto& [button, screenId] : {std::pair{1000, 1}, {1001, 2}, {1002, 3}, {1003, 4}, {1005, 6},
                                          {1008, 9}, {1009, 10}}) {
        tour.open(button, screenId);
        tour.useEverything({1013});
        tour.press(1013);
        check(state.ScreenId == 0, "Exit returns to the main window");
    }
    // The date screens and the views over them.
    // "Save New Data and Exit" is left for the entry below.
    for (const auto& [button, dateId, viewId] : {std::tuple{1004, 5, 11}, {1007, 8, 12}, {1006, 7, 13}}) {
        tour.open(button, dateId);
        tour.useEverything({1013, 1020});
        tour.open(1020, viewId);
        tour.useEverything({1017, 1000});
        tour.press(1017);
        check(state.ScreenId == dateId, "the view closes over its date screen");
        tour.press(1013);
    }
    // A new draw entered and saved, then the last one corrected.
    const int before = state.Draws.DrawCount;
    tour.open(1006, 7);
    tour.press(1022);
    tour.open(1020, 13);
    for (int n : {3, 9, 17, 25, 33}) tour.clickAt(testing::entryBoxCentre(n).x(), testing::entryBoxCentre(n).y());
    tour.press(1000);
    check(state.Draws.DrawCount == before + 1, "the new draw is saved");
    tour.open(1020, 13);
    tour.clickAt(testing::entryBoxCentre(33).x(), testing::entryBoxCentre(33).y());  // 33 out
    tour.clickAt(testing::entryBoxCentre(34).x(), testing::entryBoxCentre(34).y());  // 34 in
    tour.press(1000);
    check(state.ScreenId == 7, "the correction is saved");
    tour.press(1013);
    check(loadArchive().draws.DrawArchive == state.Draws.DrawArchive, "the saved archive reads back");

    std::printf("dialogs: %d\n", dialogs);
    check(dialogs == dialogsAsked, "every help item and About opened its dialog");
    tour.press(1010);  // "Exit Program"
    check(!host.isVisible(), "Exit Program closes the window");
    std::printf("%s\n", failures == 0 ? "tour done" : "tour FAILED");
    return failures == 0 ? 0 : 1;
}

}  // namespace
}  // namespace quorvane

int main(int argc, char** argv) { return quorvane::run(argc, argv); }
