// SPDX-License-Identifier: GPL-2.0-or-later
#include "shell/ImportCommand.h"

#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>
#include <QUrl>

#include "platform/windows/HostWindow.h"
#include "platform/windows/ScreenWidget.h"
#include "shell/ImportDialog.h"
#include "store/ArchiveUndo.h"

namespace quorvane {
namespace {

const QString FailedTitle = QStringLiteral("Import Failed");

// The tool's texts begin in lower case after its name; a message begins a sentence.
QString sentence(QString text) {
    // Indexing an empty QString is not allowed, so the check has to come first. The text is taken
    // by value, so the caller's string keeps its lower case.
    if (!text.isEmpty()) text[0] = text[0].toUpper();
    return text;
}

// The one local file a drag carries, or an empty text: several files, or anything else,
// are not one result file.
QString droppedFile(const QMimeData* mime) {
    // A null `mime` gives an empty path too, so callers need only test for empty.
    if (mime == nullptr || !mime->hasUrls()) return {};
    const QList<QUrl> urls = mime->urls();
    // A link dragged from a browser also arrives as a URL but is not a local file, so it is turned
    // down here.
    if (urls.size() != 1 || !urls.front().isLocalFile()) return {};
    return urls.front().toLocalFile();
}

}  // namespace

ImportHooks importDialogs() {
    ImportHooks hooks;
    // A chooser closed without a choice returns a null string, which chooseAndImport() reports as
    // NotChosen.
    hooks.chooseFile = [](QWidget* parent, const QString& folder) {
        return QFileDialog::getOpenFileName(parent, QStringLiteral("Open a Result File"), folder,
                                            QStringLiteral("Result files (*.csv *.txt *.tsv);;All files (*)"));
    };
    hooks.confirmImport = [](QWidget* parent, ImportOffer& offer) {
        ImportDialog dialog(offer, parent);
        const bool accepted = dialog.exec() == QDialog::Accepted;
        // Copied back even when the dialog was cancelled: Read Again may have replaced the offer,
        // and runImportBytes() tests the offer before it looks at the answer.
        offer = dialog.offer();
        return accepted;
    };
    hooks.confirmReplace = [](QWidget* parent, const QString& question) {
        QMessageBox box(QMessageBox::Warning, QStringLiteral("Replace the Archive"), question, QMessageBox::NoButton,
                        parent);
        QPushButton* replace = box.addButton(QStringLiteral("Replace"), QMessageBox::AcceptRole);
        QPushButton* cancel = box.addButton(QStringLiteral("Cancel"), QMessageBox::RejectRole);
        // Losing stored draws is never what a stray Return does.
        box.setDefaultButton(cancel);
        // Escape or closing the box then counts as Cancel, so only a click on Replace itself gives
        // true.
        box.setEscapeButton(cancel);
        box.exec();
        return box.clickedButton() == replace;
    };
    hooks.tell = [](QWidget* parent, const QString& title, const QString& text, bool fault) {
        QMessageBox box(fault ? QMessageBox::Warning : QMessageBox::Information, title, text, QMessageBox::Ok, parent);
        box.exec();
    };
    hooks.keepEntered = [](QWidget* parent, const QString& question) {
        QMessageBox box(QMessageBox::Question, QStringLiteral("Draws Entered onto the Sample"), question,
                        QMessageBox::NoButton, parent);
        QPushButton* keep = box.addButton(QStringLiteral("Keep Them"), QMessageBox::AcceptRole);
        // As the only button with the reject role, this is also what Escape picks, so closing the
        // box leaves the entered draws out.
        box.addButton(QStringLiteral("Leave Them Out"), QMessageBox::RejectRole);
        box.setDefaultButton(keep);
        box.exec();
        return box.clickedButton() == keep;
    };
    return hooks;
}

// The host window is the QObject parent and so deletes this command with itself. The state and the
// lock are held by reference and must outlive it.
ImportCommand::ImportCommand(ProgramState& state, HostWindow& host, const InstanceLock& lock, ImportHooks hooks)
    : QObject(&host), state_(state), host_(host), lock_(lock), hooks_(std::move(hooks)) {
    auto* open = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_O), &host_);
    open->setContext(Qt::WindowShortcut);
    connect(open, &QShortcut::activated, this, [this] {
        if (mainInFront()) chooseAndImport();
    });
    host_.setAcceptDrops(true);
    host_.installEventFilter(this);
}

// The dialogs run their own event loops, so a shortcut, a queued drop or another caller can get
// here while an import is under way. `busy_` turns those away, and a depth other than 1 means that
// the main window is not the only screen up.
bool ImportCommand::mainInFront() const { return !busy_ && host_.depth() == 1; }

ImportOutcome ImportCommand::chooseAndImport() {
    if (!mainInFront()) return ImportOutcome::NotInFront;
    busy_ = true;
    const QString path = hooks_.chooseFile(&host_, folder_.isEmpty() ? QDir::homePath() : folder_);
    // Cleared before importFile(), which makes the same mainInFront() test and would otherwise
    // answer NotInFront to the file just chosen.
    busy_ = false;
    if (path.isEmpty()) return ImportOutcome::NotChosen;
    // Remembered as soon as a file is chosen, whatever becomes of the import, so the next chooser
    // opens in the same folder.
    folder_ = QFileInfo(path).absolutePath();
    return importFile(path);
}

// Holds `busy_` across the whole run, dialogs and messages included. runImport() and
// runImportBytes() do not test it, so they must be entered only through a public method that has
// set it.
ImportOutcome ImportCommand::importFile(const QString& path) {
    if (!mainInFront()) return ImportOutcome::NotInFront;
    busy_ = true;
    const ImportOutcome outcome = runImport(path);
    busy_ = false;
    return outcome;
}

ImportOutcome ImportCommand::runImport(const QString& path) {
    // The name in the encoding the file system uses; it serves both to open the file and to name
    // it in the report.
    const std::string name = QFile::encodeName(path).toStdString();
    std::string why;
    const std::optional<QByteArray> bytes = readImportFile(name, why);
    if (!bytes) {
        const QString text = sentence(QString::fromStdString(why)) + QStringLiteral(". The archive is unchanged.");
        hooks_.tell(&host_, FailedTitle, text, true);
        return ImportOutcome::Unreadable;
    }
    // A file starts with default reading options; the user can change them in the dialog.
    return runImportBytes(name, *bytes, {});
}

// Skips only the reading step of importFile(): the same guard, dialogs and write follow, but the
// caller may set the reading options to start with.
ImportOutcome ImportCommand::importBytes(const QString& name, const QByteArray& bytes, const HistoryReadOptions& options) {
    if (!mainInFront()) return ImportOutcome::NotInFront;
    busy_ = true;
    const ImportOutcome outcome = runImportBytes(name.toStdString(), bytes, options);
    busy_ = false;
    return outcome;
}

// Runs in a fixed order: plan, dialog, the question about entered draws, the question about
// losses, write, then state and screen. Each return before applyImport() leaves both the stored
// archive and the state as they were.
ImportOutcome ImportCommand::runImportBytes(const std::string& name, const QByteArray& bytes,
                                            const HistoryReadOptions& options) {
    // The program holds the lock while it runs, so the archive planned against is the one
    // replaced however long the user looks at the dialog.
    ImportOffer offer = offerImport(name, bytes, options);
    const bool accepted = hooks_.confirmImport(&host_, offer);
    // These two tests come before `accepted` because a file that cannot be imported offers only
    // Close, which counts as not accepted. Testing the answer first would report such a file as
    // Cancelled.
    if (offer.report.refused()) return ImportOutcome::Refused;
    if (!offer.canImport()) return ImportOutcome::NothingToImport;
    if (!accepted) return ImportOutcome::Cancelled;
    // A whole history over the sample with draws entered onto it: those after the file's
    // last draw are the user's own, kept if the user says so.
    if (const ImportPlan& p = *offer.report.plan; p.canKeepEntered() && hooks_.keepEntered) {
        // Draws are numbered from 0, so the last number is the count less one. With 105 stored
        // draws, a joined archive of 102 and 3 entered after it, the text says "up to draw 101"
        // and "102..104"; with a single one entered after the file it names just draw 104.
        const QString question =
            QStringLiteral("Your archive is the shipped sample with %1 entered onto it; the file replaces the sample "
                           "with the real results, up to draw %2.\n\n%3 entered after that draw (%4) can be kept "
                           "after the file's draws.")
                .arg(p.enteredOntoSample == 1 ? QStringLiteral("1 draw") : QStringLiteral("%1 draws").arg(p.enteredOntoSample))
                .arg(p.join.archive.size() - 1)
                .arg(p.enteredAfterFile == 1 ? QStringLiteral("The 1 draw") : QStringLiteral("The %1 draws").arg(p.enteredAfterFile))
                .arg(p.enteredAfterFile == 1 ? QString::number(p.archiveDraws - 1)
                                             : QStringLiteral("%1..%2").arg(p.archiveDraws - p.enteredAfterFile).arg(p.archiveDraws - 1));
        // Plans again from the same bytes and options, now keeping the entered draws. This
        // replaces `offer`, and `p` refers into the old one, so `p` must not be used from here on.
        if (hooks_.keepEntered(&host_, question)) offer = offerImport(name, bytes, options, true);
    }
    // Asked of the final offer, after any new plan, so the losses listed are those of the import
    // about to be written.
    if (offer.replacesStored && !hooks_.confirmReplace(&host_, replaceQuestion(offer))) return ImportOutcome::Cancelled;

    // takeInstanceLock() fills `why` when the lock file could not be made. The import then stops
    // with that reason before anything is written.
    if (!lock_.held() && !lock_.why.isEmpty()) {
        hooks_.tell(&host_, FailedTitle, lock_.why + QStringLiteral(" The archive is unchanged."), true);
        return ImportOutcome::WriteFailed;
    }
    // Taken afresh from `offer`, which the answer about entered draws may have replaced.
    const ImportPlan& plan = *offer.report.plan;
    const ArchiveWrite written = applyImport(plan, lock_);
    // Returns before the state is touched, so the program goes on showing the archive it had.
    if (written.failure) {
        hooks_.tell(&host_, FailedTitle, sentence(*written.failure), true);
        return ImportOutcome::WriteFailed;
    }
    // A copy, because showArchive() replaces the draws in the state and importedText() needs both
    // the old and the new ones.
    const std::vector<DrawRecord> before = state_.Draws.DrawArchive;
    showArchive(state_, host_, plan.join.archive);
    // An import whose write is unconfirmed is shown as a warning, yet still counts as Imported.
    hooks_.tell(&host_, QStringLiteral("Results Imported"), importedText(before, plan.join.archive, written),
                written.unconfirmed.has_value());
    return ImportOutcome::Imported;
}

void showArchive(ProgramState& state, HostWindow& host, const std::vector<DrawRecord>& draws) {
    // Rebuilds the whole draw data instead of patching it, so nothing derived from the old draws
    // stays behind.
    state.Draws = DrawData::fromArchive(draws);
    // The positions on the date screens count in draws of the old archive; each screen
    // sets them again when it opens, and until then they are as at start-up.
    const ProgramState fresh;
    state.SelectedDraw = fresh.SelectedDraw;
    state.RecentPosition = fresh.RecentPosition;
    state.SelectedDateText = fresh.SelectedDateText;
    state.SelectedSpanText = fresh.SelectedSpanText;
    state.EntryNumbers = fresh.EntryNumbers;
    state.EntryValid = fresh.EntryValid;
    // An import starts only when the main screen is the only one up, so this one repaint is enough
    // to take the old draws off the display.
    host.screenAt(0)->repaintAll();
}

QString importedText(const std::vector<DrawRecord>& before, const std::vector<DrawRecord>& after,
                     const ArchiveWrite& written) {
    QString text = sentence(changeText(before, after, Tense::Done));
    // With no backup to name, the text says instead that an undo leads back to the shipped sample.
    if (!written.backup.isEmpty()) {
        text += QStringLiteral("; the archive before is kept as backup %1; Undo Last Change puts it back").arg(written.backup);
    } else {
        text += QStringLiteral("; Undo Last Change shows the shipped sample again");
    }
    // The two-argument arg() fills both places in one pass, so a path that itself contains "%2" is
    // not taken for a placeholder. It applies to this literal alone, not to the text gathered so
    // far.
    text += QStringLiteral(".\n\nThe archive is %1 (%2).")
                .arg(QDir::toNativeSeparators(userArchivePath()), QString::fromStdString(lastDrawText(written.draws)));
    if (written.unconfirmed) {
        text += QStringLiteral("\n\nThe archive was ") + *written.unconfirmed +
                QStringLiteral(". It is the archive now; if the computer loses power soon, the import may be lost.");
    }
    if (written.warning) text += QStringLiteral("\n\n") + sentence(*written.warning) + QLatin1Char('.');
    return text;
}

// Returning true ends the event here, so the host's own handlers do not see drags or drops, even
// those turned down. Everything else passes through.
bool ImportCommand::eventFilter(QObject* watched, QEvent* event) {
    if (watched != &host_) return false;
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        // The cast holds for both cases, since QDragEnterEvent derives from QDragMoveEvent.
        auto* drag = static_cast<QDragMoveEvent*>(event);
        if (mainInFront() && !droppedFile(drag->mimeData()).isEmpty()) {
            drag->acceptProposedAction();
        } else {
            drag->ignore();
        }
        return true;
    }
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        const QString path = droppedFile(drop->mimeData());
        // Tested again at the drop, because an import may have begun or a view opened since the
        // drag was accepted.
        if (!mainInFront() || path.isEmpty()) {
            drop->ignore();
            return true;
        }
        // The path is copied into the queued call because the event is gone by then. importFile()
        // repeats the mainInFront() test when it runs, and having `this` as the timer's context
        // cancels the call if the command is destroyed first.
        drop->acceptProposedAction();
        // The dialog waits until the drop is over: a modal loop inside it would keep the
        // program the file came from waiting for the drop to finish.
        QTimer::singleShot(0, this, [this, path] { importFile(path); });
        return true;
    }
    default:
        return false;
    }
}

}  // namespace quorvane
