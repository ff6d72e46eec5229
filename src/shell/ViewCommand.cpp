// SPDX-License-Identifier: GPL-2.0-or-later
#include "shell/ViewCommand.h"

#include "data/ProgramState.h"
#include "dates/DateScreens.h"
#include "platform/windows/DialogWindows.h"
#include "platform/windows/HostWindow.h"
#include "screens/ScreenDirectory.h"
#include "shell/AnalysisView.h"
#include "shell/ProgramIcon.h"

namespace quorvane {
namespace {

// Turns the commands of every screen into state changes, repaints, dialogs, or screens pushed onto
// and popped off the host. The sending screen's own table is asked first, then the shared handling
// here. The main window lies at the bottom with ScreenId 0, a first-level view above it, and a
// dependent view above a date screen, with ids from 11 up. Opening disables menu items of the
// screen beneath, and the matching close enables them and restores ScreenId, so the item lists on
// both sides must agree.
constexpr int AboutItem = 12;
constexpr int SkipTableScreen = 9;
constexpr int RedrawSkipTableBody = 11117;

// showHelp() dereferences the same lookup unchecked, so this test has to come before it.
bool isHelpCommand(int id) { return helpDialogFor(id) != nullptr; }

// The help item of a date screen, greyed while its dependent view is open.
int dateScreenHelpItem(int screenId) {
    // The items must be those closeDependentView() enables again. The 0 for other screens makes
    // openDependentView() refuse.
    switch (screenId) {
    case ChartDateScreenId: return 1131;
    case EntryDateScreenId: return 1151;
    case GraphDateScreenId: return 1161;
    default: return 0;
    }
}

}  // namespace

ViewCommand::ViewCommand(ProgramState& state, HostWindow& host) : state_(state), host_(host) {}

// Has to run before any view is opened, since mainWindow() takes whatever lies at the bottom of
// the host to be the main window.
ScreenWidget* ViewCommand::openMainWindow() {
    state_.ScreenId = 0;
    auto* main = new MainWindow(state_, *this);
    host_.push(main);
    // A close request at the main window is its "Exit Program".
    host_.onCloseRequest([this] {
        // While a view covers the main window, the request is dropped here and nothing closes.
        if (ScreenWidget* front = mainWindow(); front != nullptr && front == host_.top()) {
            command(*front, CommandKind::Control, 1010);
        }
    });
    return main;
}

ScreenWidget* ViewCommand::mainWindow() const { return host_.depth() > 0 ? host_.screenAt(0) : nullptr; }

void ViewCommand::command(ScreenWidget& from, CommandKind kind, int id) {
    // A screen's own handler replaces the shared one completely, even for an id handled below.
    if (const auto own = from.table().commands.find(id); own != from.table().commands.end()) {
        own->second(from, state_);
        return;
    }
    if (kind == CommandKind::Menu) {
        // Registered handlers are looked up before the built-in items, so one set through
        // onMenuItem() takes over an id such as About.
        if (const auto handler = menuHandlers_.find(id); handler != menuHandlers_.end()) {
            // Copies: a handler may set another in its place while it runs.
            const std::function<void()> run = handler->second;
            run();
        } else if (id == AboutItem) {
            showAbout(from);
        } else if (isHelpCommand(id)) {
            showHelp(from, id);
        } else if (id >= 101 && id <= 106) {
            // Items 101 to 106 stand for 1 to 6 draws, so 104 sets 4.
            state_.DrawsToTest = static_cast<std::int16_t>(id - 100);
            showChange(from);
        } else if (id >= 601 && id <= 634) {
            // Items 601 to 634 stand for the numbers 1 to 34, so 617 sets 17.
            state_.TestedNumber = static_cast<std::int16_t>(id - 600);
            showChange(from);
        }
        // Menu ids end here even when unknown, so they cannot fall into the control ids below.
        return;
    }
    switch (id) {
    case 717: case 718: case 719: case 720: case 721:
        // Controls 717 to 721 give 1 to 5 draws; 6 can be set here only from the menu.
        state_.DrawsToTest = static_cast<std::int16_t>(id - 716);
        from.repaintView();
        break;
    case 1000: case 1001: case 1002: case 1003: case 1004:
    case 1005: case 1006: case 1007: case 1008: case 1009:
        if (&from == mainWindow()) openView(id);
        break;
    case 1010:
        if (state_.ScreenId == 0) host_.closeForExit();
        break;
    case 1013:
        closeView();
        break;
    case 1015:
        // Stepping wraps round: below 1 comes 34, and the next command goes from 34 to 1.
        state_.TestedNumber = static_cast<std::int16_t>(state_.TestedNumber <= 1 ? 34 : state_.TestedNumber - 1);
        showChange(from);
        break;
    case 1016:
        state_.TestedNumber = static_cast<std::int16_t>(state_.TestedNumber >= 34 ? 1 : state_.TestedNumber + 1);
        showChange(from);
        break;
    case 1017:
        closeDependentView();
        break;
    case 1020:
        openDependentView(from);
        break;
    case 1019:
        // The paint runs later, from the message loop, so it shows the new set.
        from.repaintView();
        state_.GenerateRandomSet();
        break;
    default:
        break;
    }
}

void ViewCommand::internalCommand(int id) {
    ScreenWidget* front = host_.top();
    if (front == nullptr) return;
    const auto own = front->table().commands.find(id);
    // An id the front screen does not handle is dropped; the shared handlers in command() are not
    // tried.
    if (own != front->table().commands.end()) own->second(*front, state_);
}

void ViewCommand::leftButton(ScreenWidget& from, int x, int y) {
    if (from.table().leftButton) from.table().leftButton(from, state_, x, y);
}

// Needs the main window on the host, since the pointer is used unchecked.
void ViewCommand::setMainItemsEnabled(bool enabled) {
    ScreenWidget* main = mainWindow();
    main->enableMenuItem(AboutItem, enabled);
    for (int id = 109; id <= 118; ++id) main->enableMenuItem(id, enabled);
}

void ViewCommand::openView(int button) {
    if (state_.ScreenId != 0) return;
    const ScreenTable* view = firstLevelView(button);
    // Nothing has been changed yet, so an unknown button leaves the menu and the state as they
    // were.
    if (view == nullptr) return;
    setMainItemsEnabled(false);
    // Set before open() and the view's constructor, so both find the new screen's id in the state.
    state_.ScreenId = view->screenId;
    if (view->open) view->open(state_);
    host_.push(new AnalysisView(*view, state_, *this));
}

void ViewCommand::openDependentView(ScreenWidget& dateScreen) {
    // A date screen already covered by another screen may not open a second view.
    if (&dateScreen != host_.top()) return;
    const int helpItem = dateScreenHelpItem(state_.ScreenId);
    const ScreenTable* view = dependentView(state_.ScreenId);
    if (helpItem == 0 || view == nullptr) return;
    for (int id : {301, 302, 303, 304, 401, 402, 403, 404}) dateScreen.enableMenuItem(id, false);
    dateScreen.enableMenuItem(helpItem, false);
    state_.ScreenId = view->screenId;
    if (view->open) view->open(state_);
    host_.push(new AnalysisView(*view, state_, *this));
}

void ViewCommand::closeView() {
    // Handles first-level views only: 0 is the main window, and 11 and up belong to
    // closeDependentView().
    if (state_.ScreenId >= 11 || state_.ScreenId == 0) return;
    setMainItemsEnabled(true);
    state_.ScreenId = 0;
    host_.pop();
}

void ViewCommand::closeDependentView() {
    // A dependent view needs three screens: the main window, the date screen and itself. At depth
    // 3 the date screen is at index 1, just under the top.
    if (state_.ScreenId < 11 || host_.depth() < 3) return;
    ScreenWidget* dateScreen = host_.screenAt(host_.depth() - 2);
    for (int id : {301, 302, 303, 304, 401, 402, 403, 404}) dateScreen->enableMenuItem(id, true);
    // Each dependent view leads back to one date screen and its help item: closing 12 restores
    // screen 8 and enables 1161. An unknown id returns without a pop.
    switch (state_.ScreenId) {
    case 11: state_.ScreenId = 5; dateScreen->enableMenuItem(1131, true); break;
    case 12: state_.ScreenId = 8; dateScreen->enableMenuItem(1161, true); break;
    case 13: state_.ScreenId = 7; dateScreen->enableMenuItem(1151, true); break;
    default: return;
    }
    host_.pop();
}

void ViewCommand::showChange(ScreenWidget& view) {
    // The skip table is sent a redraw command for its body in place of the full repaint other
    // screens get.
    if (state_.ScreenId == SkipTableScreen) {
        view.sendCommand(RedrawSkipTableBody);
    } else {
        view.repaintView();
    }
}

void ViewCommand::showHelp(ScreenWidget& from, int id) {
    HelpDialog dialog(*helpDialogFor(id), &from);
    dialog.exec();
}

void ViewCommand::showAbout(ScreenWidget& from) {
    // A request from any other screen is ignored, and so is one for which no dialog resource is
    // found.
    if (&from != mainWindow()) return;
    if (const DialogResource* about = findDialog("ABOUT")) {
        AboutDialog dialog(*about, iconImage(), &from);
        dialog.exec();
    }
}

}  // namespace quorvane
