// SPDX-License-Identifier: GPL-2.0-or-later
// A button pressed and a menu item chosen on the screen in front of the host window, as the
// mouse does them, with the events they cause handled before the test goes on.
#pragma once

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QPushButton>

#include "platform/windows/HostWindow.h"

namespace quorvane::testing {

inline void pressButton(HostWindow& host, int id) {
    QPushButton* b = host.top()->button(id);
    ASSERT_NE(b, nullptr) << "no button " << id;
    b->click();
    QApplication::processEvents();
}

inline void chooseMenuItem(HostWindow& host, int id) {
    QAction* a = host.top()->menuAction(id);
    ASSERT_NE(a, nullptr) << "no menu item " << id;
    a->trigger();
    QApplication::processEvents();
}

}  // namespace quorvane::testing
