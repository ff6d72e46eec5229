// SPDX-License-Identifier: GPL-2.0-or-later
// ComeForward: a second start of the program brings the running window to the front.
//
// The running program keeps a file quorvane-KEY.front (KEY from the data folder's path) in
// the user's runtime folder and watches it; a
// second start, which finds the instance lock held, adds a line to that file. The running
// program then raises and activates its window (shown again if minimised) and empties the
// file, which tells the second start that it may end quietly. A file needs nothing beyond Qt Core, and its name reaches only the
// program that holds the same data folder, which is the one the lock is about.
#pragma once

#include <QFileSystemWatcher>
#include <QObject>
#include <QString>

class QWidget;

namespace quorvane {

QString comeForwardPath();

// The second start's part: asks the running program to come forward and waits up to
// `waitMs` for it to say its window is in front. False when it did not (or the request
// could not be written): the caller then says why it ends.
bool askRunningToComeForward(int waitMs = 3000);

class ComeForward : public QObject {
public:
    // Watches for second starts and brings `window` forward at each.
    explicit ComeForward(QWidget& window);

    int requests() const { return requests_; }

private:
    void look();

    QWidget& window_;
    QFileSystemWatcher watcher_;
    int requests_ = 0;
};

}  // namespace quorvane
