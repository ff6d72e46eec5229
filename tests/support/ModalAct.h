// SPDX-License-Identifier: GPL-2.0-or-later
// Acts in the next modal window that comes up, as the user would (a key, a click), for
// tests of the program's real dialogs on the offscreen platform.
#pragma once

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <functional>

namespace quorvane::testing {

// Runs `act` once on the modal window that comes up next; a window `act` leaves open is
// closed after `limitMs`, so that a test never hangs.
inline void inNextModal(std::function<void(QWidget*)> act, int limitMs = 2000) {
    auto* poll = new QTimer;
    poll->setInterval(5);
    auto* clock = new QElapsedTimer;
    clock->start();
    QObject::connect(poll, &QTimer::timeout, [poll, clock, act = std::move(act), limitMs, done = false]() mutable {
        QWidget* modal = QApplication::activeModalWidget();
        if (clock->elapsed() > limitMs) {
            if (modal != nullptr) modal->close();
            poll->stop();
            poll->deleteLater();
            delete clock;
            return;
        }
        if (modal == nullptr || done) {
            if (done && modal == nullptr) {
                poll->stop();
                poll->deleteLater();
                delete clock;
            }
            return;
        }
        done = true;
        act(modal);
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
