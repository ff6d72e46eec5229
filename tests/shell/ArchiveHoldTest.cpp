// SPDX-License-Identifier: GPL-2.0-or-later
// The program's hold on its archive: the saves the data-entry screen makes through the
// state, without the lock (read-only) and over a file another program changed.
#include <gtest/gtest.h>

#include <QDir>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include "data/ArchiveFormat.h"
#include "shell/ArchiveHold.h"
#include "store/ArchiveBackups.h"
#include "store/ArchiveStore.h"
#include "store/InstanceLock.h"
#include "support/Fixtures.h"
#include "support/ModalAct.h"
#include "support/UserArchive.h"

namespace quorvane {
namespace {

using testing::sequentialDraws;

// Checks when the archive on disk may be overwritten from the program, and what a refused save
// leaves behind. Each save test writes an archive, loads it, makes a state from its draws and
// joins state, load and lock with holdArchive; from then on saves go through state.SaveArchive,
// whose result carries the reason for a refusal. The file is then replaced behind the program's
// back, so the load and the disk differ. The last test covers the step before that, where a lock
// left by another machine is answered in a message box.
class ArchiveHold : public testing::DataHomeTest {
protected:
    // forgetArchive takes no argument, so what it clears lies outside the test object and would
    // otherwise reach the next test.
    void TearDown() override {
        forgetArchive();
        DataHomeTest::TearDown();
    }
};

TEST_F(ArchiveHold, WithoutTheLockEverySaveIsRefusedWithTheReasonAndNothingIsWritten) {
    const std::string mine = writeArchive(sequentialDraws(300));
    ASSERT_TRUE(testing::writeUserArchive(mine));
    const ArchiveLoad load = loadArchive();
    ASSERT_FALSE(load.fault);
    // A lock that was never taken: only the reason is filled in, and that text has to come back in
    // the refusal.
    InstanceLock none;
    none.why = "The lock file " + instanceLockPath() + " could not be made: No space left on device.";
    ProgramState state = startingState(load.draws);
    holdArchive(state, load, none);

    // Meanwhile the tool, which could take the lock, imports draws.
    const std::string imported = writeArchive(sequentialDraws(1206));
    ASSERT_TRUE(testing::writeUserArchive(imported));
    // 301 is one draw more than was loaded and 1207 one more than is on disk now. Both get the
    // same refusal, so the missing lock decides before the changed file does.
    for (int draws : {301, 1207}) {
        const ArchiveSaveResult result = state.SaveArchive(sequentialDraws(draws));
        // The reason's closing full stop is dropped when it is put in brackets: "left on device."
        // becomes "left on device)".
        EXPECT_EQ(result.refused, "Quorvane runs read-only, as it was started without its lock (The lock file " +
                                      instanceLockPath().toStdString() +
                                      " could not be made: No space left on device)");
    }
    EXPECT_EQ(fileBytes(userArchivePath()).toStdString(), imported);
    // Not even the folder is made, so the refusal comes before any backup is begun.
    EXPECT_FALSE(QDir(backupFolder()).exists());
}

TEST_F(ArchiveHold, ASaveOverAChangedFileIsRefusedAndTheReloadedArchiveIsSavedOver) {
    ASSERT_TRUE(testing::writeUserArchive(writeArchive(sequentialDraws(300))));
    const ArchiveLoad load = loadArchive();
    const InstanceLock lock = takeInstanceLock();
    ASSERT_TRUE(lock.held());
    ProgramState state = startingState(load.draws);
    holdArchive(state, load, lock);

    // Written by hand, say, while the program ran.
    const std::string edited = writeArchive(sequentialDraws(1206));
    ASSERT_TRUE(testing::writeUserArchive(edited));
    // 301 draws would be a plain next entry after the 300 loaded, but would wipe out the 1206 now
    // on disk.
    const ArchiveSaveResult refused = state.SaveArchive(sequentialDraws(301));
    EXPECT_TRUE(refused.changedOnDisk);
    // rfind with position 0 matches only at the start, so this fixes how the message begins and
    // leaves its end free.
    EXPECT_EQ(refused.refused.rfind("the archive " + userArchivePath().toStdString() + " was changed by another program", 0), 0u)
        << refused.refused;
    EXPECT_EQ(fileBytes(userArchivePath()).toStdString(), edited);

    // An empty string means success. The reload makes the 1206 draws the new base, which is why
    // the next save, of 1207, is accepted.
    ASSERT_EQ(state.ReloadArchive(state), "");
    EXPECT_EQ(state.Draws.DrawCount, 1206);
    const ArchiveSaveResult saved = state.SaveArchive(sequentialDraws(1207));
    EXPECT_EQ(saved.refused, "");
    EXPECT_FALSE(saved.changedOnDisk);
    EXPECT_EQ(fileBytes(userArchivePath()).toStdString(), writeArchive(sequentialDraws(1207)));
    // The newest backup must be the edited file the save replaced, with 1206 draws, not the 300
    // loaded at the start.
    const std::optional<BackupEntry> kept = newestBackup();
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->kind, BackupKind::Entry);
    EXPECT_EQ(kept->draws, 1206);
}

// The lock of another machine's Quorvane, answered in the real message box: Return and
// "Go On Read-Only" leave it be, Escape quits, only "Remove the Lock" removes it.
TEST_F(ArchiveHold, TheLockOfAnotherMachineGoesOnlyWhenTheUserRemovesIt) {
    // The lock file is written directly here, so its folder has to exist first.
    ASSERT_TRUE(QDir().mkpath(dataFolder()));
    const QByteArray theirs = "4242\n\nfar-away-host\n";
    ASSERT_TRUE(testing::writeWholeFile(instanceLockPath(), theirs.toStdString()));
    // "Remove the Lock" has to stay last: the other answers leave the file in place for the case
    // after them, and this one takes it away.
    const struct {
        const char* answer;  // a key, or the button clicked
        bool goesOn;
        bool removed;
    } cases[] = {{"Return", true, false}, {"Escape", false, false}, {"Go On Read-Only", true, false},
                 {"Quit", false, false}, {"Remove the Lock", true, true}};
    for (const auto& c : cases) {
        InstanceLock lock = takeInstanceLock();
        ASSERT_TRUE(lock.elsewhere) << lock.why.toStdString();
        QString text;
        // Set up before the call that opens the box, since a modal box does not return until it is
        // answered.
        testing::inNextModal([&](QWidget* box) {
            text = qobject_cast<QMessageBox*>(box)->text();
            const QString answer = QString::fromUtf8(c.answer);
            if (answer == "Return" || answer == "Escape") {
                QTest::keyClick(box, answer == "Return" ? Qt::Key_Return : Qt::Key_Escape);
                return;
            }
            for (QPushButton* b : box->findChildren<QPushButton*>()) {
                // Qt marks a button's shortcut letter with '&' in its text; it is taken out of a
                // copy, so captions compare as the user reads them.
                if (b->text().remove(u'&') == answer) b->click();
            }
        });
        EXPECT_EQ(goOnWithoutTheLock(lock), c.goesOn) << c.answer;
        EXPECT_TRUE(text.contains("far-away-host")) << text.toStdString();
        // Removing the other lock must also leave this same object holding the lock, not just
        // delete the file.
        EXPECT_EQ(lock.held(), c.removed) << c.answer;
        if (!c.removed) {
            EXPECT_EQ(fileBytes(instanceLockPath()), theirs) << c.answer;
        }
    }
}

}  // namespace
}  // namespace quorvane
