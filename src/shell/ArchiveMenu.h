// SPDX-License-Identifier: GPL-2.0-or-later
// ArchiveMenu: what the main window's "Archive" menu and Help's "Keyboard" do, and Ctrl+Z.
//
// - Undo Last Change (Ctrl+Z): the question says what undoing changes (ArchiveUndo), then
//   the archive before the last change is put back and shown.
// - Backups…: the backups as quorvane-archive backups lists them; "Restore" puts the one
//   chosen back, after a question, the archive it replaces kept as a backup too.
// - About This Archive…: which archive is shown (ArchiveSummary).
// - Show the Archive Folder: the desktop's file manager on the data folder.
// - Keyboard: every key, as the README's table lists them.
// - The first draw saved onto the shipped sample asks first whether it is to be added to
//   the sample or the real results imported first.
// Import and the picture items are ImportCommand's and PictureOut's; the program sets
// their handlers where it puts the window together.
//
// What changes the archive runs only with the main window in front, as the import does,
// and under the instance lock the program holds. Dialogs are hooks, so a test can answer
// them without a modal loop.
#pragma once

#include <QObject>
#include <QString>
#include <QUrl>
#include <functional>
#include <optional>
#include <vector>

#include "data/ProgramState.h"
#include "store/ArchiveBackups.h"
#include "store/InstanceLock.h"

class QWidget;

namespace quorvane {

class HostWindow;
class ViewCommand;

struct ArchiveHooks {
    // A question with a button that does it (`yes`) and "Cancel"; true for `yes`.
    std::function<bool(QWidget* parent, const QString& title, const QString& text, const QString& yes)> ask;
    // A message the user closes.
    std::function<void(QWidget* parent, const QString& title, const QString& text, bool fault)> tell;
    // The backups listed; the name of the one to restore, or nothing.
    std::function<std::optional<QString>(QWidget* parent, const std::vector<BackupEntry>& backups)> chooseBackup;
    // Opens the folder in the desktop's file manager; false when nothing could.
    std::function<bool(const QUrl& folder)> openFolder;
    // A question with several answers, the first the default; the one chosen, or -1 for
    // none (Escape).
    std::function<int(QWidget* parent, const QString& title, const QString& text, const QStringList& answers)> choose;
};

// Message boxes, the backups dialog and Qt's desktop services.
ArchiveHooks archiveDialogs();

// The text of Help > Keyboard: every row of the key table, one a line.
QString keyboardText();

enum class ArchiveOutcome { NotInFront, Nothing, Cancelled, Failed, Done };

class ArchiveMenu : public QObject {
public:
    ArchiveMenu(ProgramState& state, HostWindow& host, ViewCommand& commands, const InstanceLock& lock,
                ArchiveHooks hooks = archiveDialogs());

    ArchiveOutcome undo();
    ArchiveOutcome backups();
    void aboutArchive();
    bool showFolder();
    void keyboard();

    // The data-entry screen's question before the first save onto the shipped sample (the
    // state's ConfirmSave): add the draw to the sample, or import the real results first,
    // which leaves the entry screens and opens the import. Once the draw is added it is not
    // asked again (remembered in the settings file); otherwise asked once a run.
    bool confirmSave(const std::vector<DrawRecord>& draws);

private:
    bool mainInFront() const;
    // Without the lock nothing is written: says so under `title`, the change's own.
    bool lockFails(const QString& title);
    // The archive now on disk taken in, as at start-up.
    void reload();

    ProgramState& state_;
    HostWindow& host_;
    const InstanceLock& lock_;
    ViewCommand& commands_;
    ArchiveHooks hooks_;
    bool busy_ = false;
    bool askedOntoSample_ = false;
};

}  // namespace quorvane
