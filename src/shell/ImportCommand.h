// SPDX-License-Identifier: GPL-2.0-or-later
// ImportCommand: result files brought into the archive from the program. Ctrl+O on the
// main window opens a file chooser; a file dropped on the main window is taken as chosen.
// Either shows the ImportDialog, and "Import" applies the import as quorvane-archive does
// (planImport/applyImport: the same merge rules, backup and atomic save) under the
// instance lock the program holds. A file that would change or remove stored draws asks
// a second time first. Once written, the state holds the new archive, everything derived
// from it built as at start-up, and the main window is painted again.
//
// Only while the main window is in front, and one import at a time: over a view the draws
// would change under a screen that shows the old ones.
//
// The chooser and the dialogs are hooks, so a test can answer them without a modal loop.
#pragma once

#include <QObject>
#include <QString>
#include <functional>

#include "data/ProgramState.h"
#include "store/ImportReport.h"
#include "store/InstanceLock.h"

class QWidget;

namespace quorvane {

class HostWindow;

struct ImportHooks {
    // The file to import, or an empty text when none was chosen; `folder` to start in.
    std::function<QString(QWidget* parent, const QString& folder)> chooseFile;
    // The import dialog for the offer; true when "Import" was chosen.
    // May read the file again with other choices: the offer is then the one it ends with.
    std::function<bool(QWidget* parent, ImportOffer& offer)> confirmImport;
    // The second question (replaceQuestion); true to replace.
    std::function<bool(QWidget* parent, const QString& question)> confirmReplace;
    // Over the sample with draws entered onto it: whether to keep those entered after the
    // file's last draw; true to keep them.
    std::function<bool(QWidget* parent, const QString& question)> keepEntered;
    // A message the user closes: what was written, or what went wrong.
    std::function<void(QWidget* parent, const QString& title, const QString& text, bool fault)> tell;
};

// The file chooser, the ImportDialog, and message boxes.
ImportHooks importDialogs();

// Takes a new archive into the state, everything derived from it built as at start-up, and
// paints the main window again: after an import, an undo or a restore.
void showArchive(ProgramState& state, HostWindow& host, const std::vector<DrawRecord>& draws);

// What a finished import says: what it changed, the backup of the archive before, and that
// Undo Last Change puts that back.
QString importedText(const std::vector<DrawRecord>& before, const std::vector<DrawRecord>& after,
                     const ArchiveWrite& written);

enum class ImportOutcome {
    NotInFront, NotChosen, Unreadable, Refused, NothingToImport, Cancelled, WriteFailed, Imported
};

class ImportCommand : public QObject {
public:
    ImportCommand(ProgramState& state, HostWindow& host, const InstanceLock& lock, ImportHooks hooks = importDialogs());

    // Ctrl+O: the chooser, then the file chosen as importFile takes it.
    ImportOutcome chooseAndImport();
    // A file dropped, or chosen: the dialog, the second question where stored draws would
    // change, and the import.
    ImportOutcome importFile(const QString& path);
    // The same for a result file's bytes already in memory (a download), named `name`.
    ImportOutcome importBytes(const QString& name, const QByteArray& bytes, const HistoryReadOptions& options = {});
    // Whether an import could start now: the main window in front, no import under way.
    bool canStart() const { return mainInFront(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool mainInFront() const;
    ImportOutcome runImport(const QString& path);
    ImportOutcome runImportBytes(const std::string& name, const QByteArray& bytes, const HistoryReadOptions& options);

    ProgramState& state_;
    HostWindow& host_;
    const InstanceLock& lock_;
    ImportHooks hooks_;
    QString folder_;     // where the chooser opens: the folder of the file chosen last
    bool busy_ = false;  // an import is under way: its dialogs are up
};

}  // namespace quorvane
