// SPDX-License-Identifier: GPL-2.0-or-later
#include "shell/ArchiveMenu.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QTimer>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

#include "platform/windows/HostWindow.h"
#include "platform/windows/ScreenWidget.h"
#include "resources/KeyTable.h"
#include "resources/Menus.h"
#include "store/ArchiveStore.h"
#include "store/ArchiveSummary.h"
#include "store/ArchiveUndo.h"
#include "store/SettingsFile.h"
#include "store/ImportReport.h"
#include "shell/ImportCommand.h"
#include "shell/ViewCommand.h"

namespace quorvane {
namespace {

const QString UndoTitle = QStringLiteral("Undo Last Change");
const QString BackupsTitle = QStringLiteral("Backups");

// Raises the first letter of a reason that may start in lower case, such as "there is nothing to
// write". The test for empty text is needed because there is then no first character to index.
QString sentence(QString text) {
    if (!text.isEmpty()) text[0] = text[0].toUpper();
    return text;
}

// Serves both as the row in the list and as the description in the question before a restore, so
// the user sees the same words twice. A backup with a fault shows the reason in place of its
// draws.
QString backupLine(const BackupEntry& b) {
    QString line = b.name + QStringLiteral("  ") + b.time.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) +
                   QStringLiteral("  ") +
                   (b.fault ? QStringLiteral("not a sound archive: ") + *b.fault
                            : QString::fromStdString(lastDrawText(b.draws)));
    if (b.fromEarlierVersion) line += QStringLiteral("  (kept beside the archive by an earlier version)");
    return line;
}

// The list, newest first (the one undo would put back at the top), "Restore" and "Close".
std::optional<QString> backupsDialog(QWidget* parent, const std::vector<BackupEntry>& backups) {
    QDialog dialog(parent);
    dialog.setWindowTitle(BackupsTitle);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(new QLabel(
        backups.empty() ? QStringLiteral("No backups in %1 yet: every change to the archive keeps the archive it "
                                         "replaces there.")
                              .arg(QDir::toNativeSeparators(backupFolder()))
                        : QStringLiteral("Backups in %1, newest first:").arg(QDir::toNativeSeparators(backupFolder())),
        &dialog));
    auto* list = new QListWidget(&dialog);
    // The vector runs from oldest to newest, so it is walked backwards to put the newest on top.
    for (auto b = backups.rbegin(); b != backups.rend(); ++b) {
        auto* item = new QListWidgetItem(backupLine(*b), list);
        // The row's text also holds the time and the draws, so the bare name travels with the
        // item; backups() looks the entry up by it.
        item->setData(Qt::UserRole, b->name);
        // An unsound backup stays visible with its reason but is disabled, and the handler below
        // keeps "Restore" off for it.
        if (b->fault) item->setFlags(item->flags() & ~Qt::ItemIsEnabled);
    }
    list->setMinimumWidth(560);
    layout->addWidget(list);
    auto* buttons = new QDialogButtonBox(&dialog);
    QPushButton* restore = buttons->addButton(QStringLiteral("Restore"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QDialogButtonBox::Close);
    // Off until a sound row becomes current, which the connection below watches for.
    restore->setEnabled(false);
    QObject::connect(list, &QListWidget::currentItemChanged, restore, [restore](QListWidgetItem* now) {
        restore->setEnabled(now != nullptr && (now->flags() & Qt::ItemIsEnabled));
    });
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);
    // Closing the dialog and accepting it without a current row both mean that nothing was chosen.
    // The name is copied out before the dialog, which owns the list, is destroyed.
    if (dialog.exec() != QDialog::Accepted || list->currentItem() == nullptr) return std::nullopt;
    return list->currentItem()->data(Qt::UserRole).toString();
}

// What a change made from the menu adds to its message: the backup kept, a write not
// confirmed on the disk, a warning of the pruning.
QString afterChange(const ArchiveWrite& written) {
    QString text;
    // An empty name means that no backup was kept, and then the message must not promise that undo
    // can bring the old archive back.
    if (!written.backup.isEmpty()) {
        text += QStringLiteral(" The archive before is kept as backup %1; Undo Last Change puts it back.").arg(written.backup);
    }
    if (written.unconfirmed) {
        text += QStringLiteral("\n\nThe archive was ") + *written.unconfirmed +
                QStringLiteral(". It is the archive now; if the computer loses power soon, the change may be lost.");
    }
    if (written.warning) text += QStringLiteral("\n\n") + sentence(*written.warning) + u'.';
    return text;
}

}  // namespace

// Each message hook runs its own modal loop and returns once the user has answered. Events are
// still handled meanwhile, which is why ArchiveMenu guards its changes with `busy_`.
ArchiveHooks archiveDialogs() {
    ArchiveHooks hooks;
    hooks.ask = [](QWidget* parent, const QString& title, const QString& text, const QString& yes) {
        QMessageBox box(QMessageBox::Question, title, text, QMessageBox::NoButton, parent);
        QPushButton* doIt = box.addButton(yes, QMessageBox::AcceptRole);
        QPushButton* cancel = box.addButton(QStringLiteral("Cancel"), QMessageBox::RejectRole);
        box.setDefaultButton(doIt);
        box.setEscapeButton(cancel);
        box.exec();
        return box.clickedButton() == doIt;
    };
    hooks.tell = [](QWidget* parent, const QString& title, const QString& text, bool fault) {
        QMessageBox box(fault ? QMessageBox::Warning : QMessageBox::Information, title, text, QMessageBox::Ok, parent);
        box.exec();
    };
    hooks.chooseBackup = backupsDialog;
    hooks.openFolder = [](const QUrl& folder) { return QDesktopServices::openUrl(folder); };
    hooks.choose = [](QWidget* parent, const QString& title, const QString& text, const QStringList& answers) {
        QMessageBox box(QMessageBox::Question, title, text, QMessageBox::NoButton, parent);
        std::vector<QPushButton*> buttons;
        for (const QString& answer : answers) buttons.push_back(box.addButton(answer, QMessageBox::AcceptRole));
        // Left out of `buttons`, so that clicking it is not found in the search below and gives
        // -1. As the one button with the reject role it is also what Escape presses. With two
        // answers, a click on the second gives 1.
        box.addButton(QStringLiteral("Cancel"), QMessageBox::RejectRole);
        if (!buttons.empty()) box.setDefaultButton(buttons.front());
        box.exec();
        const auto chosen = std::find(buttons.begin(), buttons.end(), box.clickedButton());
        return chosen == buttons.end() ? -1 : static_cast<int>(chosen - buttons.begin());
    };
    return hooks;
}

QString keyboardText() {
    QStringList lines;
    for (const KeyRow& row : keyTable()) {
        QString what = QString::fromStdString(row.what);
        // The table's text marks keys with backticks, which would show as they are in a plain
        // message. A row with key K, place P and text `x` becomes "K (P): x".
        what.remove(u'`');
        lines << QString::fromStdString(row.key) + QStringLiteral(" (") + QString::fromStdString(row.where) +
                     QStringLiteral("): ") + what;
    }
    return lines.join(u'\n');
}

// The host is the QObject parent and deletes this object. The handlers set here, in `commands` and
// in the state's ConfirmSave, capture `this`, so they must not be called after the host is gone.
// The state, the commands and the lock are held by reference and must outlive this object.
ArchiveMenu::ArchiveMenu(ProgramState& state, HostWindow& host, ViewCommand& commands, const InstanceLock& lock,
                         ArchiveHooks hooks)
    : QObject(&host), state_(state), host_(host), lock_(lock), commands_(commands), hooks_(std::move(hooks)) {
    commands.onMenuItem(UndoLastChangeItem, [this] { undo(); });
    commands.onMenuItem(BackupsItem, [this] { backups(); });
    commands.onMenuItem(AboutArchiveItem, [this] { aboutArchive(); });
    commands.onMenuItem(ShowArchiveFolderItem, [this] { showFolder(); });
    commands.onMenuItem(KeyboardItem, [this] { keyboard(); });
    state_.ConfirmSave = [this](const std::vector<DrawRecord>& draws) { return confirmSave(draws); };
    auto* undoKey = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z), &host_);
    // The shortcut works anywhere in the host window, also with another screen on top; undo()
    // itself turns such a press away through mainInFront().
    undoKey->setContext(Qt::WindowShortcut);
    connect(undoKey, &QShortcut::activated, this, [this] { undo(); });
}

// Depth 1 is the main window with no screen above it. `busy_` covers what depth does not show: a
// question of undo() or backups() still open, during which a second change must not start.
bool ArchiveMenu::mainInFront() const { return !busy_ && host_.depth() == 1; }

// Called after the user's yes and just before the write, so that a read-only run can still list
// the backups and read what an undo would change.
bool ArchiveMenu::lockFails(const QString& title) {
    if (lock_.held() || lock_.why.isEmpty()) return false;
    hooks_.tell(&host_, title, lock_.why + QStringLiteral(" The archive is unchanged."), true);
    return true;
}

// Reads the file again instead of reusing what was written, so the window shows what the disk
// holds. An archive that cannot be read is shown as having no draws.
void ArchiveMenu::reload() {
    ArchiveLoad now = loadArchive();
    showArchive(state_, host_, now.fault ? std::vector<DrawRecord>{} : now.draws.DrawArchive);
}

// The plan is made first and the same plan is both shown in the question and carried out, so what
// is written is what the user agreed to. Each way out has its own outcome for the caller; the menu
// item and the shortcut ignore it.
ArchiveOutcome ArchiveMenu::undo() {
    if (!mainInFront()) return ArchiveOutcome::NotInFront;
    busy_ = true;
    // Clears `busy_` on every return below. Without it one early exit would leave undo and restore
    // refused for the rest of the run.
    const struct Done {
        bool& busy;
        ~Done() { busy = false; }
    } done{busy_};
    const UndoPlan plan = planUndo();
    if (plan.kind == UndoPlan::Kind::Nothing) {
        hooks_.tell(&host_, UndoTitle, QStringLiteral("There is no change to undo."), false);
        return ArchiveOutcome::Nothing;
    }
    // Told before the question, so the user is not asked to confirm an undo that cannot be done.
    if (plan.fault) {
        hooks_.tell(&host_, UndoTitle, sentence(*plan.fault), true);
        return ArchiveOutcome::Failed;
    }
    if (!hooks_.ask(&host_, UndoTitle, plan.text(), QStringLiteral("Undo"))) return ArchiveOutcome::Cancelled;
    if (lockFails(UndoTitle)) return ArchiveOutcome::Failed;
    const ArchiveWrite written = applyUndo(plan, lock_);
    if (written.failure) {
        hooks_.tell(&host_, UndoTitle, sentence(*written.failure), true);
        return ArchiveOutcome::Failed;
    }
    reload();
    QString text = plan.kind == UndoPlan::Kind::BackToSample
                       ? QStringLiteral("Undone: the shipped sample is shown again (%1).")
                       : QStringLiteral("Undone: the archive holds %1 again.");
    // Filled in before afterChange() is appended, so a percent sign in the added text is not taken
    // for a place marker.
    text = text.arg(QString::fromStdString(lastDrawText(written.draws)));
    // A write that was not confirmed on the disk is shown as a warning, yet still counts as Done,
    // because the archive has been replaced.
    hooks_.tell(&host_, UndoTitle, text + afterChange(written), written.unconfirmed.has_value());
    return ArchiveOutcome::Done;
}

// Follows the same course as undo(), with the chosen backup in place of the plan: guard, question,
// lock, write, reload, message. The menu is marked busy while the list is open too, so an undo
// cannot change the backups under it.
ArchiveOutcome ArchiveMenu::backups() {
    if (!mainInFront()) return ArchiveOutcome::NotInFront;
    busy_ = true;
    const struct Done {
        bool& busy;
        ~Done() { busy = false; }
    } done{busy_};
    const std::vector<BackupEntry> list = listBackups();
    const std::optional<QString> chosen = hooks_.chooseBackup(&host_, list);
    if (!chosen) return ArchiveOutcome::Cancelled;
    const auto entry = std::find_if(list.begin(), list.end(), [&](const BackupEntry& b) { return b.name == *chosen; });
    // Falls back to the bare name when a hook returns one that is not in the list.
    const QString what = entry == list.end() ? *chosen : backupLine(*entry);
    // Both markers are replaced in one call, so a "%2" within the backup's description would stay
    // as it is. The count for the archive now comes from the draws in memory, not from a fresh
    // read.
    const QString question =
        QStringLiteral("Put the backup %1 back in the archive's place?\n\nThe archive now (%2) is kept as a backup, so "
                       "Undo Last Change takes this back.")
            .arg(what, QString::fromStdString(lastDrawText(static_cast<int>(state_.Draws.DrawArchive.size()))));
    if (!hooks_.ask(&host_, BackupsTitle, question, QStringLiteral("Restore"))) return ArchiveOutcome::Cancelled;
    if (lockFails(BackupsTitle)) return ArchiveOutcome::Failed;
    const ArchiveWrite written = restoreBackup(*chosen, lock_);
    if (written.failure) {
        hooks_.tell(&host_, BackupsTitle, sentence(*written.failure), true);
        return ArchiveOutcome::Failed;
    }
    reload();
    const QString text = QStringLiteral("Restored %1 (%2).").arg(*chosen, QString::fromStdString(lastDrawText(written.draws)));
    hooks_.tell(&host_, BackupsTitle, text + afterChange(written), written.unconfirmed.has_value());
    return ArchiveOutcome::Done;
}

void ArchiveMenu::aboutArchive() {
    // Sums up the draws now shown, without reading the file, so it also works in a read-only run.
    hooks_.tell(&host_, QStringLiteral("About This Archive"), summarizeArchive(state_.Draws.DrawArchive).text(), false);
}

bool ArchiveMenu::showFolder() {
    // The folder is there once anything was written; before that, its parent shows where.
    QString folder = dataFolder();
    // Before anything has been saved the folder may be absent; it is made here, with its missing
    // parents, so that the file manager has something to open.
    if (!QDir(folder).exists()) QDir().mkpath(folder);
    if (hooks_.openFolder(QUrl::fromLocalFile(folder))) return true;
    hooks_.tell(&host_, QStringLiteral("Show the Archive Folder"),
                QStringLiteral("No file manager could be started. The archive's folder is %1.")
                    .arg(QDir::toNativeSeparators(folder)),
                true);
    return false;
}

bool ArchiveMenu::confirmSave(const std::vector<DrawRecord>& draws) {
    // No question is needed when it was already settled in this run, when the settings remember
    // the choice, or when the user has an archive file of their own, since the save then does not
    // start from the sample.
    if (askedOntoSample_ || drawsOntoSampleChosen() || QFileInfo::exists(userArchivePath())) return true;
    const QString text =
        QStringLiteral("The draws shown are the constructed sample that comes with Quorvane, not the real results of "
                       "the game. Saving this draw makes the sample and your draw your own archive (%1).\n\n"
                       "To enter draws onto the real results, import them first (Archive > Import Results, Ctrl+O) "
                       "and enter the draw then.")
            .arg(QString::fromStdString(lastDrawText(static_cast<int>(draws.size()))));
    // The answers are told apart by position: 0 adds to the sample, 1 imports first, -1 is Cancel.
    // After Cancel `askedOntoSample_` stays false, so the next save asks again.
    const int answer = hooks_.choose(&host_, QStringLiteral("Save onto the Sample"), text,
                                     {QStringLiteral("Add to the Sample"), QStringLiteral("Import Results First")});
    if (answer == 0) {
        // Chosen for good: not asked again, also after an undo back to the sample.
        askedOntoSample_ = true;
        rememberDrawsOntoSample(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
        return true;
    }
    if (answer == 1) {
        // Set for this run only: nothing goes to the settings file, so the question can return
        // after a restart.
        askedOntoSample_ = true;
        // Once the save has returned: the entry screens close by their own exits, and the
        // import starts from the main window.
        QTimer::singleShot(0, this, [this] {
            // The top screen is looked up afresh for each press, so the second exit goes to
            // whatever the first one uncovered. Once the main window is alone, nothing more is
            // pressed.
            for (int exit : {1017, 1013}) {
                if (host_.depth() > 1) host_.top()->pressButton(exit);
            }
            // Checked again because a screen may have stayed open; the import is then not started.
            // Given `this` as context, the timer drops the call if the menu is destroyed first.
            if (host_.depth() == 1) commands_.command(*host_.screenAt(0), CommandKind::Menu, ImportResultsItem);
        });
    }
    // Reached for the import as well as for Cancel: in both cases this draw must not be saved now.
    return false;
}

// Not held to mainInFront(), as it changes nothing in the archive.
void ArchiveMenu::keyboard() { hooks_.tell(&host_, QStringLiteral("Keyboard"), keyboardText(), false); }

}  // namespace quorvane
