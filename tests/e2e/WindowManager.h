// SPDX-License-Identifier: GPL-2.0-or-later
// A window manager on the test's display, for a test that runs "with a window manager".
//
// Without one (the end-to-end tests' usual case) windows stand undecorated at (0, 0) and
// nothing ever asks them to close. With openbox they get frames and focus, Alt+F4 asks the
// window in front to close, and so does `wmctrl -c`. openbox runs on a configuration of
// the test's own, so that what the user has set up does not change what the keys do.
#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

namespace quorvane::e2e {

class WindowManager {
public:
    // Starts openbox and waits until it manages windows; running() says whether it does.
    WindowManager();
    // Ends the openbox it started; windows that are still up stand unmanaged again.
    ~WindowManager();
    WindowManager(const WindowManager&) = delete;
    WindowManager& operator=(const WindowManager&) = delete;

    bool running() const { return running_; }

private:
    QTemporaryDir config_;
    QProcess process_;
    bool running_ = false;
};

// Asks the window manager to close a window (`wmctrl -c`), as a task bar or pager does.
void askToClose(const QString& windowId);

}  // namespace quorvane::e2e
