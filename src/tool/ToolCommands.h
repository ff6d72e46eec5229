// SPDX-License-Identifier: GPL-2.0-or-later
// The commands of quorvane-archive, one file each, each as the row of the command table
// that describes it and runs it. ArchiveTool.cpp puts them in the order the help lists them.
#pragma once

#include <QByteArray>
#include <QStringList>
#include <iosfwd>
#include <string>

#include "import/HistoryReader.h"
#include "tool/ToolArguments.h"

namespace quorvane {

struct InstanceLock;

// import FILE: a result file's draws brought into the archive (ImportToolCommand.cpp).
const Subcommand& importToolCommand();

// The bytes of a result file imported as `import` does, saying on `out` and `err` what
// import says (ImportToolCommand.cpp). Unless `dryRun`, the caller holds `lock`
// (lockForChange). `holdsAll`: the archive now holds every draw of the file, written or
// already there; not after a dry run.
struct ImportRun {
    int status = ToolRefused;
    bool holdsAll = false;
    bool wrote = false;
};
ImportRun importBytes(const std::string& name, QByteArray bytes, const HistoryReadOptions& options, bool replace,
                      bool dryRun, const InstanceLock& lock, std::ostream& out, std::ostream& err,
                      bool keepEntered = false);

// `own` and the import's options without a value, for a command that takes them.
std::vector<std::string_view> withImportFlags(std::vector<std::string_view> own);
// The import's options that `call` gives, as the words kept with the source (SourceCommand.cpp).
QStringList importOptionWords(const Invocation& call);

// source [URL [OPTIONS] | --clear]: where update fetches from (SourceCommand.cpp).
const Subcommand& sourceCommand();

// update [URL]: the source downloaded and imported (UpdateToolCommand.cpp).
const Subcommand& updateCommand();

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
