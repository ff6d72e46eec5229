// SPDX-License-Identifier: GPL-2.0-or-later
// The two kinds of window the program makes: the main window and the views over it.
//
// Both are screens of the host; what tells them apart is their table. A view lies over
// the window that opened it and covers it exactly, so it is pushed on the host's stack.
#pragma once

#include "platform/windows/ScreenWidget.h"
#include "screens/MainWindow.h"
#include "shell/ScreenKeys.h"

namespace quorvane {

class MainWindow : public ScreenWidget {
    Q_OBJECT
public:
    MainWindow(ProgramState& state, CommandSink& sink) : ScreenWidget(mainWindowScreen(), state, sink) {
        attachScreenKeys(*this, sink);
    }
};

class AnalysisView : public ScreenWidget {
    Q_OBJECT
public:
    AnalysisView(const ScreenTable& view, ProgramState& state, CommandSink& sink)
        : ScreenWidget(view, state, sink) {
        attachScreenKeys(*this, sink);
    }
};

}  // namespace quorvane
