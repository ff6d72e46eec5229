// SPDX-License-Identifier: GPL-2.0-or-later
// A user at an X display: starts the program, finds its window, clicks, takes screenshots.
#pragma once

#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRect>
#include <QString>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace quorvane::e2e {

// Where the desktop's own troubles go (a tool that cannot be started, a screen that never
// settles): to standard error unless a handler is set; the tests make each a failure.
void onTrouble(std::function<void(const QString&)> handler);
void reportTrouble(const QString& what);

// Runs a command to its end and returns what it printed (empty on failure; a command that
// cannot be started at all fails the test, naming it).
QString run(const QString& program, const QStringList& args, int timeoutMs = 20000);

// Waits until the screen stops changing (two grabs in a row alike), so that a test reads
// what the program shows after its reaction however loaded the machine is. A screen that
// never settles, or cannot be grabbed, fails the test.
bool settle();

// Where a window's own area (inside any frame) stands on the screen, in screen pixels.
QRect windowGeometry(const QString& window);

// The environment the program is started in: the test's own, with its data folder in
// `dataHome`, its settings in `dataHome`/config with the first-start message closed, the
// display's platform, and `settings` ("NAME=value") on top.
QProcessEnvironment programEnvironment(const QString& dataHome, const QStringList& settings = {});

class Program {
public:
    // Starts the program (QUORVANE_BINARY) with its data folder in `dataHome`.
    explicit Program(const QString& dataHome);
    // Starts `binary` with `args` in the same way, with the variables of `environment`
    // ("NAME=value") set on top of the test's own.
    Program(const QString& dataHome, const QString& binary, const QStringList& args = {},
            const QStringList& environment = {});
    ~Program();

    // Waits until a window with this exact name is shown; false after the timeout.
    bool waitForWindow(const QString& name, int timeoutMs = 20000);
    // The position on the screen of the client area's top-left corner.
    QPoint clientOrigin() const { return origin_; }
    void click(int clientX, int clientY);
    // Clicks and returns as soon as the click is sent, without waiting for what it does.
    void clickNow(int clientX, int clientY);
    // Types keys as xdotool names them ("Escape", "F10", "Up") to the window the keyboard is
    // in, and waits for what they do.
    void key(const QString& keys);
    // The client area of the window found last (saved whole under QUORVANE_SHOTS as
    // `saveAs`.png); wholeScreen is all of the screen, as saved.
    QImage screenshot(const QString& saveAs = {});
    QImage wholeScreen(const QString& saveAs = {});
    QString windowName();
    // The X window id of the window found last, as xdotool, xprop and wmctrl take it.
    QString windowId() const { return window_; }
    // Waits for the program to end; its exit code, or nullopt if it did not end in time.
    std::optional<int> waitForExit(int timeoutMs = 10000);
    QProcess& process() { return process_; }

private:
    QProcess process_;
    QString window_;
    QPoint origin_;
};

// What `quorvane-archive render ARGS -o FILE` (QUORVANE_TOOL) paints over the archive of
// `dataHome`, as RGB32; a null image, and a trouble reported, when it does not end well.
QImage renderedByTool(const QString& dataHome, const QStringList& args);

// The count of each number over the newest `span` draws of an archive file, counted
// straight from its lines.
std::array<int, 35> countNewest(const QString& archivePath, int span);

// The five numbers of each of the newest `count` draws of an archive file, oldest first.
std::vector<std::array<int, 5>> newestDraws(const QString& archivePath, int count);

}  // namespace quorvane::e2e
