// SPDX-License-Identifier: GPL-2.0-or-later
// ArchiveTool: quorvane-archive, the command-line companion of the program. It imports a
// result history into the user's archive, exports the archive and checks it, paints any
// screen of the program without a display, writes the figures behind the analysis screens
// and checks a set of five numbers against the archive.
//
// The whole tool is one function of its arguments and two streams, so tests run it in
// their own process; main() only hands it the process's arguments and streams. Each
// subcommand lives in a file of its own and brings its row of the command table
// (ToolCommands.h); ArchiveTool.cpp only finds the row, and answers --help and --version.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace quorvane {

enum ToolExit { ToolDone = 0, ToolRefused = 1, ToolMisuse = 2 };

// Whether the command paints, and so needs a QGuiApplication rather than a core one.
bool archiveToolPaints(const std::vector<std::string>& args);

// `args` without the program name.
int runArchiveTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace quorvane
