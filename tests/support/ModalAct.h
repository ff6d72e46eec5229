// SPDX-License-Identifier: GPL-2.0-or-later
// Acts in the next modal window that comes up, as the user would (a key, a click), for
// tests of the program's real dialogs on the offscreen platform.
#pragma once

#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <functional>

namespace quorvane::testing {

// Runs `act` once on the modal window that comes up next; a window `act` leaves open is
// closed `limitMs` after it, and a watch that sees no window in a minute ends, so that a
// test never hangs (and a loaded machine, slow to bring the window up, fails nothing).
inline void inNextModal(std::function<void(QWidget*)> act, int limitMs = 2000) {
    // Owned by the application, so that a watch still running when the test ends (its
    // window gone, the last tick not yet come) goes with it.
    auto* poll = new QTimer(QCoreApplication::instance());
    poll->setInterval(5);
    QElapsedTimer clock;
    clock.start();
    const auto end = [poll] {
        poll->stop();
        poll->deleteLater();
    };
    QObject::connect(poll, &QTimer::timeout, [clock, end, act = std::move(act), limitMs, done = false, acted = QPointer<QWidget>()]() mutable {
        QWidget* modal = QApplication::activeModalWidget();
        if (!done) {
            if (modal != nullptr) {
                done = true;
                acted = modal;
                clock.restart();
                act(modal);
            } else if (clock.elapsed() > 60000) {
                end();
            }
            return;
        }
        // Once the window acted on has gone, the next one is another watch's.
        if (modal == nullptr || modal != acted) {
            end();
        } else if (clock.elapsed() > limitMs) {
            modal->close();
            end();
        }
    });
    poll->start();
}

// A key typed in the next modal window, at its focused widget as the keyboard sends it.
inline void keyInNextModal(Qt::Key key) {
    inNextModal([key](QWidget* modal) {
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus != nullptr && modal->isAncestorOf(focus) ? focus : modal, key);
    });
}

}  // namespace quorvane::testing
