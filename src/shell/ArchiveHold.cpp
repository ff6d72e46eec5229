// SPDX-License-Identifier: GPL-2.0-or-later
#include "shell/ArchiveHold.h"

#include <QMessageBox>
#include <QPushButton>
#include <cstdio>

#include "store/ArchiveBackups.h"

namespace quorvane {
namespace {

const QString Title = QStringLiteral("Quorvane");

// Drops one closing full stop so that a reason can be set inside a longer sentence whose
// punctuation the caller supplies: "x." and "x" both give "x". Empty text passes through
// unchanged.
std::string withoutStop(QString text) {
    if (text.endsWith(u'.')) text.chop(1);
    return text.toStdString();
}

}  // namespace

// The terminal gets the bare reason, the box the reason with the advice. Nothing here ends the
// process: the call blocks until the box is closed, and the caller must leave with the 1 it
// returns.
int refuseSecondStart(const InstanceLock& lock) {
    const QString text = lock.why + QStringLiteral("\n\nOnly one Quorvane runs at a time over an archive; this one "
                                                   "ends. Use the one that runs, or close it and start again.");
    std::fprintf(stderr, "quorvane: %s\n", qPrintable(lock.why));
    QMessageBox::critical(nullptr, Title, text);
    return 1;
}

// Asks once or twice. A lock of another machine gets the box with three answers first; if its
// removal is chosen but the lock is still not held afterwards, control falls through to the plain
// read-only question below.
bool goOnWithoutTheLock(InstanceLock& lock) {
    if (lock.elsewhere) {
        std::fprintf(stderr, "quorvane: %s\n", qPrintable(lock.why));
        QMessageBox box(QMessageBox::Warning, Title,
                        lock.why + QStringLiteral("\n\nRemove the lock only if Quorvane no longer runs on %1: "
                                                  "two programs writing one archive lose draws. Or go on "
                                                  "read-only: every screen can be seen, nothing can be saved.")
                                       .arg(lock.holderHost));
        QPushButton* remove = box.addButton(QStringLiteral("Remove the Lock"), QMessageBox::DestructiveRole);
        QPushButton* readOnly = box.addButton(QStringLiteral("Go On Read-Only"), QMessageBox::AcceptRole);
        QPushButton* quit = box.addButton(QStringLiteral("Quit"), QMessageBox::RejectRole);
        // Enter goes on read-only and Escape quits, so neither key removes the other machine's
        // lock by accident.
        box.setDefaultButton(readOnly);
        box.setEscapeButton(quit);
        box.exec();
        if (box.clickedButton() == quit) return false;
        if (box.clickedButton() != remove) return true;
        // The caller's lock is overwritten even when the removal fails, so the reason printed and
        // shown below is that of this attempt and not of the first one.
        lock = removeLockOfElsewhere(lock);
        if (lock.held()) return true;
    }
    std::fprintf(stderr, "quorvane: %s\n", qPrintable(lock.why));
    QMessageBox box(QMessageBox::Warning, Title,
                    lock.why + QStringLiteral("\n\nWithout its lock Quorvane cannot keep another program from "
                                              "writing the archive at the same time, so it can go on read-only: "
                                              "every screen can be seen, but no draw can be saved or imported "
                                              "until it is started again with the lock."));
    QPushButton* readOnly = box.addButton(QStringLiteral("Go On Read-Only"), QMessageBox::AcceptRole);
    QPushButton* quit = box.addButton(QStringLiteral("Quit"), QMessageBox::RejectRole);
    box.setDefaultButton(readOnly);
    box.setEscapeButton(quit);
    box.exec();
    return box.clickedButton() == readOnly;
}

// Ends without a full stop, because it is used as a refusal's text. A `why` of "L." ends up as
// "(L)" inside the brackets.
std::string readOnlyReason(const InstanceLock& lock) {
    return "Quorvane runs read-only, as it was started without its lock (" + withoutStop(lock.why) + ")";
}

// The identity of the file read at start-up is remembered before a save can run, since saves may
// go only over that file. The save handler keeps a reference to the lock, not a copy, and so sees
// its state at the moment of each save.
void holdArchive(ProgramState& state, const ArchiveLoad& loaded, const InstanceLock& lock) {
    if (loaded.identity) rememberArchive(*loaded.identity);
    state.SaveArchive = [&lock](const std::vector<DrawRecord>& draws) {
        ArchiveSaveResult result;
        if (!lock.held()) {
            result.refused = readOnlyReason(lock);
            result.advice = "Close Quorvane, and start it again once it can take its lock.";
            return result;
        }
        const ArchiveWrite written = saveEntry(draws, lock);
        if (written.failure) {
            result.refused = withoutStop(*written.failure);
            result.changedOnDisk = written.changedOnDisk;
            return result;
        }
        // The file is already in place here, so this is a warning and `refused` stays empty: the
        // caller must treat the draw as saved.
        if (written.unconfirmed) {
            result.warning = "the archive was " + written.unconfirmed->toStdString() +
                             ". It is the archive now; if the computer loses power soon, the draw may be lost.";
        }
        // Added after a blank line when the text above is there too. Taking the stop off and
        // putting one back leaves a single stop whether or not the warning brought its own.
        if (written.warning) result.warning += (result.warning.empty() ? "" : "\n\n") + withoutStop(*written.warning) + ".";
        return result;
    };
    // An empty string means success. On a fault the function returns before touching anything, so
    // the draws in memory and the remembered identity stay a matching pair.
    state.ReloadArchive = [](ProgramState& s) -> std::string {
        ArchiveLoad load = loadArchive();
        if (load.fault) return load.fault->toStdString();
        if (load.identity) rememberArchive(*load.identity);
        s.Draws = std::move(load.draws);
        return {};
    };
}

}  // namespace quorvane
