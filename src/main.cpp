// SPDX-License-Identifier: GPL-2.0-or-later
#include "shell/Application.h"
#include "shell/PictureOut.h"

// Passes the arguments and addPictureOut to runProgram, whose result becomes the exit code.
int main(int argc, char** argv) { return quorvane::runProgram(argc, argv, quorvane::addPictureOut); }
