// SPDX-License-Identifier: GPL-2.0-or-later
// The commands of quorvane-archive, one file each, each as the row of the command table
// that describes it and runs it. ArchiveTool.cpp puts them in the order the help lists them.
#pragma once

#include "tool/ToolArguments.h"

namespace quorvane {

// import FILE: a result file's draws brought into the archive (ImportToolCommand.cpp).
const Subcommand& importToolCommand();

// export [FILE]: the archive in Quorvane's own form (ExportCommand.cpp).
const Subcommand& exportCommand();

// check: whether the archive is sound, and its last draw (CheckCommand.cpp).
const Subcommand& checkCommand();

// backups: the archives that imports and restores replaced (BackupsCommand.cpp).
const Subcommand& backupsCommand();

// restore NAME: a backup put back in the archive's place (RestoreCommand.cpp).
const Subcommand& restoreCommand();

// undo: the last change to the archive taken back (UndoCommand.cpp).
const Subcommand& undoCommand();

// render SCREEN: a screen painted as a PNG, or its texts (RenderCommand.cpp).
const Subcommand& renderCommand();

// figures SCREEN: the figures behind an analysis screen, as CSV or JSON (FiguresCommand.cpp).
const Subcommand& figuresCommand();

// hits N1 N2 N3 N4 N5: a set checked against every draw of the archive (HitsCommand.cpp).
const Subcommand& hitsCommand();

}  // namespace quorvane
