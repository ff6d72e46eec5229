// SPDX-License-Identifier: GPL-2.0-or-later
#include "shell/ScreenKeys.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>

#include "analyses/ConjunctionAnalyzer.h"
#include "analyses/Patterns.h"
#include "data/ProgramState.h"
#include "dates/DataEntry.h"
#include "dates/EntryTyping.h"
#include "platform/windows/ScreenWidget.h"
#include "resources/Menus.h"
#include "shell/MenuKeys.h"

namespace quorvane {
namespace {

constexpr int SaveEntry = 1000;
constexpr int ExitView = 1013;
constexpr int ExitDependentView = 1017;
constexpr int NumberDown = 1015;
constexpr int NumberUp = 1016;
constexpr int DrawBack = 1021;
constexpr int DrawAhead = 1022;
constexpr int EightBack = 1023;
constexpr int EightAhead = 1024;
constexpr int FirstEnteredDraw = 1025;
constexpr int LastEnteredDraw = 1026;
constexpr int FirstNumberItem = 601;

// How often a digit that waits for a second one looks at the clock, in milliseconds.
constexpr int TypingLook = 50;

bool inMenuBar(const QWidget* w) {
    for (; w != nullptr; w = w->parentWidget()) {
        if (qobject_cast<const QMenuBar*>(w) != nullptr) return true;
    }
    return false;
}

class ScreenKeys : public QObject {
public:
    ScreenKeys(ScreenWidget& screen, CommandSink& sink);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool key(const QKeyEvent& event);
    bool typingKey(int key, bool repeat);
    bool press(int id);
    bool stepByClick(int by);
    int exitButton() const;
    void escape();
    void help();
    void home();
    void pick(int n);
    void lookAtTyping();
    std::uint64_t now() const;
    ProgramState& state() { return screen_.state(); }

    ScreenWidget& screen_;
    // Kept apart: events still come while the screen is being destroyed, when it is no
    // longer a ScreenWidget to ask.
    QWidget* clientArea_ = nullptr;
    CommandSink& sink_;
    MenuKeys* menus_ = nullptr;
    bool entry_ = false;
    bool numbers_ = false;
    bool dates_ = false;
    // Where a click tests number n, on the screens that choose it by a click alone.
    ClientPoint (*numberPoint_)(int) = nullptr;
    FiveNumbers opened_{};
    NumberTyping typing_;
    PickOrder picks_;
    QTimer typingTimer_;
};

ScreenKeys::ScreenKeys(ScreenWidget& screen, CommandSink& sink)
    : QObject(&screen), screen_(screen), clientArea_(screen.clientArea()), sink_(sink) {
    const ScreenTable& table = screen.table();
    entry_ = &table == &dataEntryScreen();
    numbers_ = screen.menuAction(FirstNumberItem) != nullptr && screen.button(NumberUp) != nullptr &&
               screen.button(NumberDown) != nullptr;
    dates_ = screen.button(DrawBack) != nullptr && screen.button(DrawAhead) != nullptr;
    if (&table == &conjunctionAnalyzerScreen()) numberPoint_ = conjunctionNumberPoint;
    if (&table == &patternsScreen()) numberPoint_ = patternsNumberPoint;
    if (entry_) {
        opened_ = state().EntryNumbers;
        picks_.follow(opened_);
        screen.clientArea()->installEventFilter(this);
    }
    menus_ = new MenuKeys(*screen.menuBar(), this);

    screen.installEventFilter(this);
    for (const ButtonDef& def : table.buttons) {
        if (QPushButton* b = screen.button(def.id)) b->installEventFilter(this);
    }
    if (!table.buttons.empty()) screen.setFocusProxy(screen.button(table.buttons.front().id));

    typingTimer_.setInterval(TypingLook);
    connect(&typingTimer_, &QTimer::timeout, this, [this] { lookAtTyping(); });
}

bool ScreenKeys::eventFilter(QObject* watched, QEvent* event) {
    // Only presses matter here; the others (a child removed while the screen is destroyed,
    // say) go on untouched.
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::KeyPress) return false;
    if (watched == clientArea_) {
        // The order of picks follows the mouse too: each click is counted before the next.
        if (type == QEvent::MouseButtonPress) picks_.follow(state().EntryNumbers);
        return false;
    }
    if (type != QEvent::KeyPress) return false;
    // A key that reaches the screen from its menu bar (a bar with the keyboard) is the bar's.
    if (inMenuBar(QApplication::focusWidget())) return false;
    return key(*static_cast<const QKeyEvent*>(event));
}

// Whether the key is the screen's; one that is not is left to Qt and has done nothing here.
bool ScreenKeys::key(const QKeyEvent& event) {
    // Shift is part of "+" on most keyboards; keypad keys count as their main ones.
    if ((event.modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier)) != Qt::NoModifier) return false;
    const int k = event.key();
    // A held key repeats moves, never a command that opens, closes or picks.
    const bool repeat = event.isAutoRepeat();
    if (entry_ && typingKey(k, repeat)) return true;

    switch (k) {
    case Qt::Key_Escape:
        if (exitButton() == 0) return false;
        if (!repeat) escape();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter: {
        auto* focused = qobject_cast<QPushButton*>(screen_.focusWidget());
        if (focused != nullptr && focused->parentWidget() != screen_.clientArea()) focused = nullptr;
        // With no button focused the entry screen's Return is its save, which keeps to
        // valid entries; any focused button is pressed as it stands.
        if (focused == nullptr && entry_) focused = screen_.button(SaveEntry);
        if (focused == nullptr) return false;
        if (!repeat) focused->click();
        return true;
    }
    case Qt::Key_F1:
        if (!repeat) help();
        return true;
    case Qt::Key_F10:
        if (!repeat) menus_->openFirst();
        return true;
    case Qt::Key_Up:
    case Qt::Key_Plus:
        if (numberPoint_) return stepByClick(+1);
        return numbers_ && press(NumberUp);
    case Qt::Key_Down:
    case Qt::Key_Minus:
        if (numberPoint_) return stepByClick(-1);
        return numbers_ && press(NumberDown);
    case Qt::Key_Left: return dates_ && press(DrawBack);
    case Qt::Key_Right: return dates_ && press(DrawAhead);
    case Qt::Key_PageUp: return dates_ && press(EightBack);
    case Qt::Key_PageDown: return dates_ && press(EightAhead);
    case Qt::Key_Home:
        if (!dates_) return false;
        home();
        return true;
    case Qt::Key_End: return dates_ && press(LastEnteredDraw);
    default: return false;
    }
}

// The keys of the data-entry screen's typing; other keys first settle a waiting digit
// when they are the screen's.
bool ScreenKeys::typingKey(int key, bool repeat) {
    if (key >= Qt::Key_0 && key <= Qt::Key_9) {
        if (!repeat) {
            for (int n : typing_.digit(key - Qt::Key_0, now())) pick(n);
            if (typing_.waiting()) typingTimer_.start();
        }
        return true;
    }
    if (key == Qt::Key_Backspace) {
        if (repeat) return true;
        if (typing_.waiting()) {
            typing_.cancel();  // the digit typed last goes first, as in any text
        } else {
            picks_.follow(state().EntryNumbers);
            if (const int n = picks_.last()) pick(n);
        }
        return true;
    }
    if (key == Qt::Key_Escape && typing_.waiting()) {
        typing_.cancel();  // Escape drops the half-typed number, not the screen
        return true;
    }
    if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_F1 || key == Qt::Key_F10) {
        if (const int n = typing_.settle()) pick(n);
    }
    return false;
}

bool ScreenKeys::press(int id) {
    QPushButton* b = screen_.button(id);
    if (b == nullptr) return false;
    b->click();
    return true;
}

// The next or previous tested number, 34 and 1 going round, chosen by the click on it.
bool ScreenKeys::stepByClick(int by) {
    const int n = (state().TestedNumber - 1 + by + 34) % 34 + 1;
    const ClientPoint at = numberPoint_(n);
    sink_.leftButton(screen_, at.x, at.y);
    return true;
}

int ScreenKeys::exitButton() const {
    for (int id : {ExitDependentView, ExitView}) {
        if (screen_.button(id) != nullptr) return id;
    }
    return 0;
}

void ScreenKeys::escape() {
    if (entry_ && state().EntryNumbers != opened_) return;
    press(exitButton());
}

void ScreenKeys::help() {
    const MenuResource* menu = findMenu(screen_.table().menu);
    if (menu == nullptr) return;
    if (menu->help.items.size() != 1) {
        menus_->openHelp();  // the main window's list of every screen's help
        return;
    }
    QAction* item = screen_.menuAction(menu->help.items.front().id);
    if (item != nullptr && item->isEnabled()) item->trigger();
}

void ScreenKeys::home() {
    if (press(FirstEnteredDraw)) return;
    // The entry date screen has no such button: its own "8 Draws Back" clamps at the first
    // position it allows, so it is pressed until the selection stays.
    for (int guard = 0; guard < 1000; ++guard) {
        const std::int16_t before = state().SelectedDraw;
        press(EightBack);
        if (state().SelectedDraw == before) break;
    }
}

void ScreenKeys::pick(int n) {
    picks_.follow(state().EntryNumbers);
    const EntryPoint at = entryNumberCentre(n);
    sink_.leftButton(screen_, at.x, at.y);
    picks_.follow(state().EntryNumbers);
}

void ScreenKeys::lookAtTyping() {
    if (const int n = typing_.expire(now())) pick(n);
    if (!typing_.waiting()) typingTimer_.stop();
}

std::uint64_t ScreenKeys::now() const {
    const ProgramState& s = screen_.state();
    return s.Clock ? s.Clock() : systemClockReading();
}

}  // namespace

void attachScreenKeys(ScreenWidget& screen, CommandSink& sink) { new ScreenKeys(screen, sink); }

}  // namespace quorvane
