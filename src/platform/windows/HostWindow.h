// SPDX-License-Identifier: GPL-2.0-or-later
// HostWindow: the one top-level window; the screens are stacked in it.
//
// A view that lies over the window that opened it is pushed; closing it pops it and the
// screen underneath is uncovered and painted again. The window title follows the screen in
// front. The window has a fixed size: the menu bar above a client area of 640 by 440.
//
// Only the main window (the bottom screen) can be closed: while any other screen is in
// front a close request is refused, and the window manager is told there is no close,
// minimise or system menu box to offer. At the main window a close request is handed to
// whoever set onCloseRequest, so that it ends the program the way its own exit does.
#pragma once

#include <QWidget>
#include <functional>
#include <vector>

class QStackedLayout;

namespace quorvane {

class ScreenWidget;

class HostWindow : public QWidget {
    Q_OBJECT
public:
    explicit HostWindow(QWidget* parent = nullptr);

    // Takes ownership and shows the screen in front.
    void push(ScreenWidget* screen);
    // Destroys the screen in front and uncovers the one below (never the last one).
    void pop();
    ScreenWidget* top() const { return screens_.empty() ? nullptr : screens_.back(); }
    ScreenWidget* screenAt(int depth) const { return screens_.at(static_cast<std::size_t>(depth)); }
    int depth() const { return static_cast<int>(screens_.size()); }

    // What a close request (close box, Alt+F4, the window manager's) at the main window
    // does; without one it closes the window.
    void onCloseRequest(std::function<void()> request) { closeRequest_ = std::move(request); }
    // Closes the window as the program's own exit: the one close that is not a request.
    void closeForExit();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void follow();

    QStackedLayout* stack_ = nullptr;
    std::vector<ScreenWidget*> screens_;
    std::function<void()> closeRequest_;
    bool exiting_ = false;
};

}  // namespace quorvane
