// SPDX-License-Identifier: GPL-2.0-or-later
// The program's shell on the offscreen platform, started on the shipped archive (or on
// draws of the test's own) with a fixed clock: the state, the host window, the command
// table and the main window.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>

#include "data/ProgramState.h"
#include "platform/windows/HostWindow.h"
#include "store/ArchiveStore.h"
#include "shell/ViewCommand.h"
#include "support/HostClicks.h"

namespace quorvane::testing {

class ShellFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ArchiveLoad load = loadArchiveFile(QStringLiteral(":/draws.csv"));
        ASSERT_FALSE(load.fault);
        start(std::move(load.draws));
    }

    // Opens the main window on `draws`, as the program does once it has read them.
    void start(DrawData draws) {
        state.Draws = std::move(draws);
        state.Clock = [] { return std::uint64_t{42}; };
        state.GenerateRandomSet();
        main = commands.openMainWindow();
        host.show();
        QApplication::processEvents();
    }

    // Presses a button of the screen in front, as the mouse does.
    void press(int id) { pressButton(host, id); }
    // Chooses a menu item of the screen in front.
    void choose(int id) { chooseMenuItem(host, id); }

    ProgramState state;
    HostWindow host;
    ViewCommand commands{state, host};
    ScreenWidget* main = nullptr;
};

}  // namespace quorvane::testing
