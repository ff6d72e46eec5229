// SPDX-License-Identifier: GPL-2.0-or-later
// The instance lock: which lock files are stale and taken over, which name a running
// holder or another machine's, a kill at any moment of making one; and the data-entry
// save, which writes only over the archive the program read.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QSysInfo>
#include <QThread>
#include <fcntl.h>
#include <functional>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utime.h>

#include "data/ArchiveFormat.h"
#include "store/ArchiveBackups.h"
#include "store/ArchiveStore.h"
#include "store/InstanceLock.h"
#include "support/Fixtures.h"
#include "support/UserArchive.h"

namespace quorvane {
namespace {

using testing::sequentialDraws;

QByteArray bootId() {
    QFile f("/proc/sys/kernel/random/boot_id");
    return f.open(QIODevice::ReadOnly) ? f.readAll().trimmed() : QByteArray();
}

// A process id that no process has now: a child's, once it has ended.
long long deadPid() {
    const pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return child;
}

class Lock : public testing::DataHomeTest {
protected:
    void SetUp() override {
        DataHomeTest::SetUp();
        ASSERT_TRUE(QDir().mkpath(dataFolder()));
    }
    static void writeLock(const QByteArray& text, int ageSeconds) {
        QFile f(instanceLockPath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
        f.close();
        const time_t then = ::time(nullptr) - ageSeconds;
        const utimbuf times{then, then};
        ASSERT_EQ(::utime(QFile::encodeName(instanceLockPath()).constData(), &times), 0);
    }
};

TEST_F(Lock, AStaleLockIsTakenOverAndOneThatMayBeInUseIsNot) {
    const QByteArray host = QSysInfo::machineHostName().toUtf8();
    const QByteArray me = QByteArray::number(static_cast<qlonglong>(::getpid()));
    const QByteArray gone = QByteArray::number(deadPid());
    enum Outcome { Taken, Runs, Elsewhere };
    struct Case {
        const char* what;
        QByteArray text;
        int age;
        Outcome outcome;
    };
    const Case cases[] = {
        {"empty, just made", "", 0, Runs},
        {"empty, left by a kill", "", StaleLockSeconds + 5, Taken},
        {"unreadable, just made", "\x01\x02 no id", 1, Runs},
        {"unreadable, old", "\x01\x02 no id", 3600, Taken},
        // A clock put back since: no lock is made in the future.
        {"unreadable, dated an hour ahead", "\x01\x02 no id", -3600, Taken},
        {"of a process that is gone", gone + "\nquorvane\n" + host + "\n", 0, Taken},
        {"of a process that runs", me + "\nstore_tests\n" + host + "\nmachine\n" + bootId() + "\n", 3600 * 24, Runs},
        {"of an earlier boot", me + "\nquorvane\n" + host + "\nmachine\nnot-this-boot\n", 0, Taken},
        {"of another machine, however old", gone + "\nquorvane\nfar-away\n", 3600 * 24 * 365, Elsewhere},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeLock(c.text, c.age);
        const InstanceLock lock = takeInstanceLock();
        EXPECT_EQ(lock.held(), c.outcome == Taken);
        EXPECT_EQ(lock.anotherRuns, c.outcome == Runs);
        EXPECT_EQ(lock.elsewhere, c.outcome == Elsewhere);
        if (c.outcome == Taken) {
            // Its own, whole: this process's id first.
            EXPECT_TRUE(testing::DataHomeTest::fileBytes(instanceLockPath()).startsWith(me + "\n"));
        } else {
            EXPECT_EQ(fileBytes(instanceLockPath()), c.text) << "a lock that may be in use is left as it is";
        }
        if (c.outcome == Elsewhere) {
            EXPECT_EQ(lock.why, "The archive is locked by process " + QString::fromLatin1(gone) +
                                    " on the machine far-away, which may still use it; if Quorvane no longer runs "
                                    "there, remove the lock file " + instanceLockPath() + ".");
            // Held there by another process since the user was asked: not the lock they let go.
            const QByteArray other = "7\nquorvane\nfar-away\n";
            writeLock(other, 0);
            const InstanceLock still = removeLockOfElsewhere(lock);
            EXPECT_FALSE(still.held());
            EXPECT_TRUE(still.elsewhere);
            EXPECT_EQ(fileBytes(instanceLockPath()), other);
            // Removed once the user says so, and then this process holds it.
            const InstanceLock taken = removeLockOfElsewhere(still);
            EXPECT_TRUE(taken.held());
            EXPECT_TRUE(fileBytes(instanceLockPath()).startsWith(me + "\n"));
        }
    }
}

// What a taker killed while making its lock leaves (quorvane.lock.XXXXXX) goes once it is
// older than making a lock takes; a younger one may be another taker's, being made now.
TEST_F(Lock, OnlyOldLeftoversOfALockBeingMadeAreRemoved) {
    const QString old = instanceLockPath() + ".AbC123", young = instanceLockPath() + ".XyZ789";
    const QString notOne = instanceLockPath() + ".AbC1234";
    for (const QString& path : {old, young, notOne}) ASSERT_TRUE(testing::writeWholeFile(path, "1\n"));
    for (const QString& path : {old, notOne}) {
        const time_t then = ::time(nullptr) - StaleLockSeconds - 5;
        const utimbuf times{then, then};
        ASSERT_EQ(::utime(QFile::encodeName(path).constData(), &times), 0);
    }
    const InstanceLock lock = takeInstanceLock();
    ASSERT_TRUE(lock.held()) << lock.why.toStdString();
    EXPECT_FALSE(QFile::exists(old));
    EXPECT_TRUE(QFile::exists(young));
    EXPECT_TRUE(QFile::exists(notOne));
}

TEST_F(Lock, TheLockFileGoesWithItsHolderButNeverAnotherOne) {
    {
        const InstanceLock lock = takeInstanceLock();
        ASSERT_TRUE(lock.held());
        EXPECT_TRUE(QFile::exists(instanceLockPath()));
    }
    EXPECT_FALSE(QFile::exists(instanceLockPath()));
    {
        const InstanceLock lock = takeInstanceLock();
        ASSERT_TRUE(lock.held());
        // Removed by hand and taken by another process meanwhile: that one's stays.
        ASSERT_TRUE(QFile::remove(instanceLockPath()));
        writeLock("1\nquorvane\nfar-away\n", 0);
    }
    EXPECT_EQ(fileBytes(instanceLockPath()), "1\nquorvane\nfar-away\n");
    {
        // Another's lock in the same file (as a new file given the same inode would be):
        // told apart by what it says.
        ASSERT_TRUE(QFile::remove(instanceLockPath()));
        const InstanceLock lock = takeInstanceLock();
        ASSERT_TRUE(lock.held()) << lock.why.toStdString();
        QFile same(instanceLockPath());
        ASSERT_TRUE(same.open(QIODevice::WriteOnly | QIODevice::Truncate));
        same.write("1\nquorvane\nfar-away\n");
    }
    EXPECT_EQ(fileBytes(instanceLockPath()), "1\nquorvane\nfar-away\n");
}

// The child takes and gives back the lock as fast as it can and is killed at a random
// moment, again and again: the next taker always gets the lock, and never finds an empty
// lock file in its way.
TEST_F(Lock, AKillWhileTheLockIsMadeNeverBlocksTheNextTaker) {
    for (int round = 0; round < 30; ++round) {
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("XDG_DATA_HOME", home.path());
        child.setProcessEnvironment(env);
        child.start(QStringLiteral(SAVE_CHILD), {"--lock-loop"});
        ASSERT_TRUE(child.waitForReadyRead(10000)) << "round " << round << ": " << child.readAllStandardError().toStdString();
        QThread::usleep(QRandomGenerator::global()->bounded(0, 20000));
        child.kill();
        child.waitForFinished();
        if (QFile::exists(instanceLockPath())) {
            EXPECT_FALSE(fileBytes(instanceLockPath()).isEmpty()) << "round " << round;
        }
        const InstanceLock next = takeInstanceLock();
        ASSERT_TRUE(next.held()) << "round " << round << ": " << next.why.toStdString();
    }
}

// The data-entry save writes only over the file the program read (or last wrote).
TEST_F(Lock, AnEntrySaveRefusesAnArchiveChangedSinceItWasRead) {
    const InstanceLock lock = takeInstanceLock();
    ASSERT_TRUE(lock.held());
    const std::string read = writeArchive(sequentialDraws(300));
    struct Case {
        const char* what;
        bool userFileAtStart;
        std::function<void()> change;  // what another program does; nothing for none
        QString why;                   // how the refusal starts; empty: written
    };
    const QString path = userArchivePath();
    const auto sameSizeOtherBytes = [&] {
        // One number changed for another of as many digits, the time of change put back.
        struct stat st {};
        ::stat(QFile::encodeName(path).constData(), &st);
        std::string text = read;
        text.replace(text.rfind(",1,2,3,4,5\n"), 11, ",1,2,3,4,6\n");
        ASSERT_TRUE(testing::writeUserArchive(text));
        const timespec times[2] = {st.st_atim, st.st_mtim};
        ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0), 0);
    };
    const Case cases[] = {
        {"unchanged", true, nullptr, {}},
        {"the same size, other bytes, the same time", true, sameSizeOtherBytes,
         "the archive " + path + " was changed by another program since Quorvane read it"},
        {"draws imported meanwhile", true,
         [&] { ASSERT_TRUE(testing::writeUserArchive(writeArchive(sequentialDraws(1206)))); },
         QStringLiteral("the archive %1 was changed by another program since Quorvane read it (%2 bytes then, %3 now)")
             .arg(path)
             .arg(read.size())
             .arg(writeArchive(sequentialDraws(1206)).size())},
        {"removed", true, [&] { QFile::remove(path); }, "the archive " + path + " was removed since Quorvane read it"},
        {"made while the sample was shown", false,
         [&] { ASSERT_TRUE(testing::writeUserArchive(writeArchive(sequentialDraws(1206)))); },
         "an archive " + path + " was made by another program since Quorvane read the sample"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QDir(backupFolder()).removeRecursively();
        QFile::remove(path);
        if (c.userFileAtStart) {
            ASSERT_TRUE(testing::writeUserArchive(read));
        }
        const ArchiveLoad load = loadArchive();
        ASSERT_FALSE(load.fault);
        ASSERT_TRUE(load.identity);
        rememberArchive(*load.identity);
        if (c.change) c.change();
        const QByteArray before = fileBytes(path);

        const ArchiveWrite w = saveEntry(sequentialDraws(301), lock);
        if (c.why.isEmpty()) {
            ASSERT_FALSE(w.failure) << w.failure->toStdString();
            EXPECT_EQ(fileBytes(path).toStdString(), writeArchive(sequentialDraws(301)));
            EXPECT_TRUE(w.backup.endsWith("-entry.csv")) << w.backup.toStdString();
            // What it wrote is now the archive it knows: the next save goes through too.
            EXPECT_FALSE(saveEntry(sequentialDraws(302), lock).failure);
        } else {
            ASSERT_TRUE(w.failure);
            EXPECT_TRUE(w.changedOnDisk);
            EXPECT_TRUE(w.failure->startsWith(c.why)) << w.failure->toStdString();
            EXPECT_TRUE(w.failure->endsWith("; it was not written over.")) << w.failure->toStdString();
            EXPECT_EQ(fileBytes(path), before);
            EXPECT_EQ(QDir(backupFolder()).entryList(QDir::Files), QStringList{});
        }
    }
    forgetArchive();
}

}  // namespace
}  // namespace quorvane
