// Start-up: one instance only, the archive read and checked, the main window shown, the
// message loop run.
#pragma once

namespace quorvane {

// The whole program; returns its exit code.
int runProgram(int argc, char** argv);

}  // namespace quorvane
