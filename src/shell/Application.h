// SPDX-License-Identifier: GPL-2.0-or-later
// Start-up: one instance only, the archive read and checked, the main window shown, the
// message loop run.
#pragma once

#include "data/ProgramState.h"

namespace quorvane {

class HostWindow;
class ViewCommand;

// The whole program; returns its exit code. `addToWindow`, when given, adds to the window
// before it is shown what only the program links (printing), not quorvane-archive, with
// the handlers of its menu items.
int runProgram(int argc, char** argv, void (*addToWindow)(HostWindow&, ViewCommand&) = nullptr);

}  // namespace quorvane
