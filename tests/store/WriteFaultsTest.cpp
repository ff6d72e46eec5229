// SPDX-License-Identifier: GPL-2.0-or-later
// What the archive's writers say when they cannot write, and what they leave: a disk that
// cuts the write short after the backup, a symbolic link to nothing at the archive's
// place, a lock file that cannot be made, a change made without the lock.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "data/ArchiveFormat.h"
#include "store/ArchiveBackups.h"
#include "store/ArchiveStore.h"
#include "store/InstanceLock.h"
#include "support/Fixtures.h"
#include "support/UserArchive.h"
#include "support/FileContents.h"

namespace quorvane {
namespace {

QString errnoText(int e) { return QString::fromLocal8Bit(std::strerror(e)); }

using testing::errnoOfMakingAFileIn;
using testing::errnoOfMakingATemporaryFileIn;

class WriteFaults : public testing::DataHomeTest {
protected:

    static QStringList backups() { return QDir(backupFolder()).entryList(QDir::Files | QDir::Hidden, QDir::Name); }

    // The save child replacing the archive with a longer one, no file longer than `limit`.
    QString replaceInAChildWithFilesUpTo(int limit) {
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("XDG_DATA_HOME", home.path());
        child.setProcessEnvironment(env);
        child.start(QStringLiteral(SAVE_CHILD), {"--replace-file-size-limit", QString::number(limit)});
        EXPECT_TRUE(child.waitForFinished(10000));
        return QString::fromUtf8(child.readAllStandardOutput()).trimmed();
    }

};

TEST_F(WriteFaults, AWriteCutShortAfterTheBackupKeepsTheArchiveAndEveryBackupAndAddsNone) {
    // An archive of 250 draws and a backup of it, made by a change of the archive to 260.
    const std::string first = writeArchive(testing::sequentialDraws(250));
    const std::string second = writeArchive(testing::sequentialDraws(260));
    ASSERT_TRUE(testing::writeUserArchive(first));
    {
        const InstanceLock lock = takeInstanceLock();
        ASSERT_TRUE(lock.held());
        const ArchiveWrite w = replaceArchive(testing::sequentialDraws(260), lock);
        ASSERT_FALSE(w.failure) << w.failure->toStdString();
    }
    ASSERT_EQ(backups().size(), 1);
    const QString earlier = backups()[0];
    // Nine older ones besides: the folder is full, and the next backup would push the
    // oldest out, but only once the new archive is in place.
    for (int k = 0; k < KeptBackups - 1; ++k) {
        QFile f(backupFolder() + QString::asprintf("/draws-20200101-0000%02d-000.csv", k));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(first.data(), static_cast<qint64>(first.size()));
    }
    const QStringList full = backups();
    ASSERT_EQ(full.size(), KeptBackups);

    // The child's archive (664 draws, about 18 kB) does not fit in 10 kB; its backup of
    // the 260 draws (7 kB) does.
    ASSERT_LT(second.size(), 10000u);
    const QString said = replaceInAChildWithFilesUpTo(10000);
    EXPECT_EQ(said, "failed: the archive could not be written: " + errnoText(EFBIG) + "; it is unchanged.");
    EXPECT_EQ(fileBytes(userArchivePath()).toStdString(), second);
    // The backup made for the failed write is gone again: it held the archive as it still is.
    EXPECT_EQ(backups(), full);
    EXPECT_EQ(fileBytes(backupFolder() + "/" + earlier).toStdString(), first);

    // Not even the backup fits in 3 kB: nothing is left of it, and nothing else changes.
    const QString cut = replaceInAChildWithFilesUpTo(3000);
    EXPECT_TRUE(cut.startsWith("failed: the archive could not be kept as the backup draws-")) << cut.toStdString();
    EXPECT_TRUE(cut.endsWith(": " + errnoText(EFBIG) + "; it is unchanged.")) << cut.toStdString();
    EXPECT_EQ(backups(), full);
    EXPECT_EQ(fileBytes(userArchivePath()).toStdString(), second);
}

TEST_F(WriteFaults, ADanglingLinkAtTheArchivesPlaceIsNeverWrittenThrough) {
    ASSERT_TRUE(QDir().mkpath(dataFolder()));
    const QString target = home.filePath("elsewhere.csv");  // its folder exists; the file does not
    ASSERT_TRUE(QFile::link(target, userArchivePath()));
    const QString dangling = userArchivePath() + " is a symbolic link to " + target + ", which does not exist";

    // Not taken for "no archive yet": the shipped sample would stand in for the user's own.
    const ArchiveLoad load = loadArchive();
    ASSERT_TRUE(load.fault);
    EXPECT_EQ(*load.fault, "The archive cannot be read: " + dangling + ".");

    const std::optional<QString> saved = saveArchive(testing::sequentialDraws(250));
    ASSERT_TRUE(saved);
    EXPECT_EQ(*saved, dangling + "; Quorvane does not write through it. Remove the link, or put the archive where "
                                 "it points");
    {
        const InstanceLock lock = takeInstanceLock();
        ASSERT_TRUE(lock.held());
        const ArchiveWrite w = replaceArchive(testing::sequentialDraws(250), lock);
        ASSERT_TRUE(w.failure);
        EXPECT_TRUE(w.failure->startsWith(dangling)) << w.failure->toStdString();
        EXPECT_TRUE(w.failure->endsWith("; the archive is unchanged.")) << w.failure->toStdString();
    }
    EXPECT_FALSE(QFile::exists(target));
    EXPECT_TRUE(QFileInfo(userArchivePath()).isSymLink());
    EXPECT_EQ(backups(), QStringList{});

    // A link to an archive that is there is the user's way of keeping it elsewhere: it is
    // written through, and stays a link.
    const std::string text = writeArchive(testing::sequentialDraws(250));
    {
        QFile f(target);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text.data(), static_cast<qint64>(text.size()));
    }
    ASSERT_FALSE(saveArchive(testing::sequentialDraws(300)));
    EXPECT_EQ(fileBytes(target).toStdString(), writeArchive(testing::sequentialDraws(300)));
    EXPECT_TRUE(QFileInfo(userArchivePath()).isSymLink());
}

// /proc refuses new files and folders even to root, which a permission bit would not.
TEST_F(WriteFaults, ALockFileThatCannotBeMadeSaysWhy) {
    qputenv("XDG_DATA_HOME", "/proc/self");
    errno = 0;
    const int folderErrno = ::mkdir("/proc/self/quorvane", 0755) == 0 ? 0 : errno;
    ASSERT_NE(folderErrno, 0);
    const InstanceLock noFolder = takeInstanceLock();
    EXPECT_FALSE(noFolder.held());
    EXPECT_FALSE(noFolder.anotherRuns);
    EXPECT_EQ(noFolder.why, "The lock file /proc/self/quorvane/quorvane.lock could not be made: the folder "
                            "/proc/self/quorvane could not be made: " + errnoText(folderErrno) + ".");

    // The data folder is there, but no file can be made in it.
    qputenv("XDG_DATA_HOME", home.path().toUtf8());
    ASSERT_TRUE(QFile::link("/proc/self", dataFolder()));
    const int fileErrno = errnoOfMakingAFileIn(dataFolder());
    ASSERT_NE(fileErrno, 0);
    const InstanceLock noFile = takeInstanceLock();
    EXPECT_FALSE(noFile.held());
    EXPECT_FALSE(noFile.anotherRuns);
    EXPECT_EQ(noFile.why, "The lock file " + instanceLockPath() + " could not be made: " + errnoText(fileErrno) + ".");

    // A folder where the lock file goes is not another Quorvane running.
    qputenv("XDG_DATA_HOME", home.filePath("other").toUtf8());
    ASSERT_TRUE(QDir().mkpath(instanceLockPath()));
    const InstanceLock folderInTheWay = takeInstanceLock();
    EXPECT_FALSE(folderInTheWay.held());
    EXPECT_FALSE(folderInTheWay.anotherRuns);
    EXPECT_EQ(folderInTheWay.why,
              "The lock file " + instanceLockPath() + " could not be made: a folder of that name is in the way.");
    qputenv("XDG_DATA_HOME", home.path().toUtf8());

    // A save into that folder fails too, and says why.
    const int saveErrno = errnoOfMakingAFileIn(dataFolder());  // as the save makes its temporary file
    ASSERT_NE(saveErrno, 0);
    const std::optional<QString> saved = saveArchive(testing::sequentialDraws(250));
    ASSERT_TRUE(saved);
    EXPECT_EQ(*saved, errnoText(saveErrno));
}

TEST_F(WriteFaults, ChangesAreRefusedWithoutTheLockOfTheirDataFolder) {
    const std::string text = writeArchive(testing::sequentialDraws(250));
    ASSERT_TRUE(testing::writeUserArchive(text));
    const ArchiveWrite unlocked = replaceArchive(testing::sequentialDraws(300), InstanceLock{});
    ASSERT_TRUE(unlocked.failure);
    EXPECT_EQ(*unlocked.failure, "the instance lock is not held; the archive is unchanged.");
    const ArchiveWrite restored = restoreBackup("draws.csv.bak", InstanceLock{});
    ASSERT_TRUE(restored.failure);
    EXPECT_EQ(*restored.failure, "the instance lock is not held; the archive is unchanged.");

    // The lock of another data folder proves nothing about this one.
    const InstanceLock other = takeInstanceLock();
    ASSERT_TRUE(other.held());
    QTemporaryDir elsewhere;
    qputenv("XDG_DATA_HOME", elsewhere.path().toUtf8());
    const ArchiveWrite wrongLock = replaceArchive(testing::sequentialDraws(300), other);
    ASSERT_TRUE(wrongLock.failure);
    EXPECT_TRUE(wrongLock.failure->startsWith("the instance lock held is ")) << wrongLock.failure->toStdString();
    EXPECT_FALSE(QFile::exists(userArchivePath()));

    qputenv("XDG_DATA_HOME", home.path().toUtf8());
    EXPECT_EQ(fileBytes(userArchivePath()).toStdString(), text);
    EXPECT_EQ(backups(), QStringList{});
}

TEST_F(WriteFaults, ANewBackupAlwaysSortsAfterThoseBefore) {
    // A backup stamped far in the future, as a clock set wrong once would leave.
    ASSERT_TRUE(QDir().mkpath(backupFolder()));
    const QString future = "draws-29991231-235959-999.csv";
    {
        QFile f(backupFolder() + "/" + future);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    ASSERT_TRUE(testing::writeUserArchive(writeArchive(testing::sequentialDraws(250))));
    const InstanceLock lock = takeInstanceLock();
    ASSERT_TRUE(lock.held());
    const ArchiveWrite w = replaceArchive(testing::sequentialDraws(300), lock);
    ASSERT_FALSE(w.failure) << w.failure->toStdString();
    // One millisecond after it.
    EXPECT_EQ(w.backup, "draws-30000101-000000-000.csv");
    EXPECT_EQ(backups(), (QStringList{future, w.backup}));
}

}  // namespace
}  // namespace quorvane
