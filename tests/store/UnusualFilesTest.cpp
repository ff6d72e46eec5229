// SPDX-License-Identifier: GPL-2.0-or-later
// What the store does with what is not a regular file where it reads or writes one: a link
// to a file elsewhere (saved beside its target), a link to anything else, a FIFO, a device,
// a socket, a folder, a backups folder that is a link, a file too large to be an archive;
// and what an import's report says of an archive place that cannot be written.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <cstring>
#include <sys/socket.h>
#include <sys/sysmacros.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include "data/ArchiveFormat.h"
#include "store/ArchiveBackups.h"
#include "store/ArchiveStore.h"
#include "store/ImportReport.h"
#include "store/InstanceLock.h"
#include "support/FaultyFiles.h"
#include "support/Fixtures.h"
#include "support/UserArchive.h"

namespace quorvane {
namespace {

using testing::sequentialDraws;

class UnusualFiles : public testing::DataHomeTest {
protected:
    void SetUp() override {
        DataHomeTest::SetUp();
        ASSERT_TRUE(QDir().mkpath(dataFolder()));
        lock = takeInstanceLock();
        ASSERT_TRUE(lock.held());
    }
    static void writeFile(const QString& path, const std::string& text) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text.data(), static_cast<qint64>(text.size()));
    }
    static QStringList backups() { return QDir(backupFolder()).entryList(QDir::Files | QDir::Hidden, QDir::Name); }

    InstanceLock lock;
    QTemporaryDir elsewhere;
};

TEST_F(UnusualFiles, ALinkToAFileElsewhereIsSavedBesideItsTarget) {
    const QString target = elsewhere.filePath("archive.csv");
    writeFile(target, writeArchive(sequentialDraws(250)));
    ASSERT_TRUE(QFile::link(target, userArchivePath()));
    // Left there by a save that was killed, and a file of the user's that only looks alike.
    writeFile(elsewhere.filePath("archive.csv.Ab12Cd"), "half");
    writeFile(elsewhere.filePath("notes.txt.Ab12Cd"), "mine");
    removeStraySaveFiles();
    EXPECT_FALSE(QFile::exists(elsewhere.filePath("archive.csv.Ab12Cd")));
    EXPECT_TRUE(QFile::exists(elsewhere.filePath("notes.txt.Ab12Cd")));

    testing::FaultyFiles watch;
    const ArchiveWrite w = replaceArchive(sequentialDraws(300), lock);
    ASSERT_FALSE(w.failure) << w.failure->toStdString();
    EXPECT_TRUE(QFileInfo(userArchivePath()).isSymLink());
    EXPECT_EQ(fileBytes(target).toStdString(), writeArchive(sequentialDraws(300)));
    // The temporary file was made beside the target, and that folder synced after the rename.
    const QString there = QFileInfo(elsewhere.path()).canonicalFilePath();
    const auto madeThere = std::count_if(watch.made.begin(), watch.made.end(),
                                         [&](const QString& p) { return p.startsWith(there + "/archive.csv."); });
    EXPECT_EQ(madeThere, 1) << watch.made.join(", ").toStdString();
    EXPECT_TRUE(watch.syncedFolders.contains(there)) << watch.syncedFolders.join(", ").toStdString();
    // The backup stays beside the link.
    EXPECT_EQ(backups(), QStringList{w.backup});
    EXPECT_EQ(fileBytes(backupFolder() + "/" + w.backup).toStdString(), writeArchive(sequentialDraws(250)));
    EXPECT_EQ(QDir(elsewhere.path()).entryList(QDir::Files), (QStringList{"archive.csv", "notes.txt.Ab12Cd"}));
}

TEST_F(UnusualFiles, WhatIsNoRegularFileIsRefusedByEveryReaderAndWriter) {
    const QString fifo = elsewhere.filePath("fifo");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0644), 0);
    const QString socket = elsewhere.filePath("socket");
    const int s = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, QFile::encodeName(socket).constData(), sizeof address.sun_path - 1);
    ASSERT_EQ(::bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    const QString folder = elsewhere.filePath("folder");
    ASSERT_TRUE(QDir().mkpath(folder));
    // Devices of the test's own, as /dev/zero and /dev/null are: a writer that went wrong
    // would replace these, never the system's. Making one needs root; without it, the
    // device cases are left out.
    const QString zero = elsewhere.filePath("zero"), null = elsewhere.filePath("null");
    const bool devices = ::mknod(QFile::encodeName(zero).constData(), S_IFCHR | 0666, makedev(1, 5)) == 0 &&
                         ::mknod(QFile::encodeName(null).constData(), S_IFCHR | 0666, makedev(1, 3)) == 0;

    struct Case {
        const char* what;
        QString linkTo;  // draws.csv a link to it, or, when empty, draws.csv is `make`'s
        bool makeFifo = false;
        bool makeFolder = false;
        QString kind;
    };
    const Case cases[] = {
        {"a link to a device like /dev/zero", zero, false, false, "a character device"},
        {"a link to a device like /dev/null", null, false, false, "a character device"},
        {"a link to a FIFO", fifo, false, false, "a FIFO"},
        {"a link to a socket", socket, false, false, "a socket"},
        {"a link to a folder", folder, false, false, "a folder"},
        {"a FIFO", {}, true, false, "a FIFO"},
        {"a folder", {}, false, true, "a folder"},
    };
    const QString path = userArchivePath();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if ((c.linkTo == zero || c.linkTo == null) && !devices) continue;
        QFile::remove(path);
        if (!QFileInfo(path).isSymLink()) QDir(path).removeRecursively();
        if (!c.linkTo.isEmpty()) {
            ASSERT_TRUE(QFile::link(c.linkTo, path));
        }
        if (c.makeFifo) {
            ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0644), 0);
        }
        if (c.makeFolder) {
            ASSERT_TRUE(QDir().mkpath(path));
        }

        // Read: refused, never blocking on the FIFO nor reading the device.
        const ArchiveLoad load = loadArchive();
        ASSERT_TRUE(load.fault);
        EXPECT_EQ(*load.fault, "The archive " + path + " could not be read: it is " + c.kind + ", not a regular file.");
        std::string why;
        EXPECT_FALSE(readImportFile(path.toStdString(), why));
        EXPECT_EQ(why, "cannot read " + path.toStdString() + ": it is " + c.kind.toStdString() + ", not a regular file");

        // Written: refused, by the plain save and by a change, and nothing is kept or made.
        const QString place = c.linkTo.isEmpty()
                                  ? path + " is " + c.kind
                                  : path + " is a symbolic link to " + c.linkTo + ", which is " + c.kind;
        const QString refused = place + ", not a regular file; Quorvane keeps its archive only in a regular file";
        EXPECT_EQ(saveArchive(sequentialDraws(250)), std::optional<QString>(refused));
        const ArchiveWrite w = replaceArchive(sequentialDraws(250), lock);
        EXPECT_EQ(w.failure, std::optional<QString>(refused + "; the archive is unchanged."));
        EXPECT_EQ(backups(), QStringList{});
        EXPECT_EQ(QDir(dataFolder()).entryList({"draws.csv.*"}, QDir::Files | QDir::Hidden), QStringList{});
    }
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(fifo).constData(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode)) << "nothing was put in the FIFO's place";
    if (devices) {
        ASSERT_EQ(::stat(QFile::encodeName(zero).constData(), &st), 0);
        EXPECT_TRUE(S_ISCHR(st.st_mode)) << "nothing was put in the device's place";
    }
    ::close(s);
}

TEST_F(UnusualFiles, AFileTooLargeForAnArchiveIsRefusedUnread) {
    {
        QFile big(userArchivePath());
        ASSERT_TRUE(big.open(QIODevice::WriteOnly));
        ASSERT_TRUE(big.resize(MaxArchiveBytes + 1));  // sparse: no disk is filled
    }
    const ArchiveLoad load = loadArchive();
    ASSERT_TRUE(load.fault);
    EXPECT_EQ(*load.fault, QStringLiteral("The archive %1 could not be read: it is %2 bytes long, longer than any "
                                          "archive or history.")
                               .arg(userArchivePath())
                               .arg(MaxArchiveBytes + 1));
}

// A file looked at and found regular, then replaced by a FIFO before it is opened, is
// refused for what was opened.
TEST_F(UnusualFiles, AFileReplacedByAFifoBetweenLookAndOpenIsRefused) {
    ASSERT_TRUE(testing::writeUserArchive(writeArchive(sequentialDraws(250))));
    const QString path = userArchivePath();
    testing::FaultyFiles faults;
    faults.beforeOpen = [path](const QString& opened) {
        if (opened != path || !QFile::exists(path) || !QFileInfo(path).isFile()) return;
        QFile::remove(path);
        ::mkfifo(QFile::encodeName(path).constData(), 0644);
    };
    const ArchiveLoad load = loadArchive();
    ASSERT_TRUE(load.fault);
    EXPECT_EQ(*load.fault, "The archive " + path + " could not be read: it is a FIFO, not a regular file.");
}

// The caps are the largest sizes taken, not the first refused: a file of the cap is read.
TEST_F(UnusualFiles, AFileOfTheCapIsReadAndOneByteMoreIsNot) {
    const auto sparse = [](const QString& path, qint64 size) {
        QFile f(path);
        return f.open(QIODevice::WriteOnly) && f.resize(size);
    };
    ASSERT_TRUE(QDir().mkpath(dataFolder()));
    ASSERT_TRUE(sparse(userArchivePath(), MaxArchiveBytes));
    const ArchiveLoad atCap = loadArchive();
    ASSERT_TRUE(atCap.fault);
    EXPECT_TRUE(atCap.fault->startsWith("The archive " + userArchivePath() + " is not sound: line 1:"))
        << atCap.fault->toStdString();

    const QString history = elsewhere.filePath("history.txt");
    ASSERT_TRUE(sparse(history, MaxImportBytes));
    std::string why;
    const std::optional<QByteArray> read = readImportFile(history.toStdString(), why);
    ASSERT_TRUE(read) << why;
    EXPECT_EQ(read->size(), MaxImportBytes);
    ASSERT_TRUE(sparse(history, MaxImportBytes + 1));
    EXPECT_FALSE(readImportFile(history.toStdString(), why));
    EXPECT_EQ(why, history.toStdString() + " is larger than " + std::to_string(MaxImportBytes >> 20) +
                       " MB; a history of every draw is far smaller, so it was not read");
}

TEST_F(UnusualFiles, ABackupsFolderThatIsALinkIsNeverWrittenNorPruned) {
    const QString theirs = elsewhere.filePath("theirs");
    ASSERT_TRUE(QDir().mkpath(theirs));
    for (int k = 0; k < KeptBackups + 2; ++k) {
        writeFile(theirs + QString::asprintf("/draws-20200101-0000%02d-000.csv", k), writeArchive(sequentialDraws(250 + k)));
    }
    // Named as a backup's temporary file is: not cleaned away through the link either.
    writeFile(theirs + "/draws-20200101-000000-000.csv.Ab12Cd", "theirs");
    const QStringList before = QDir(theirs).entryList(QDir::Files);
    ASSERT_TRUE(QFile::link(theirs, backupFolder()));
    removeStraySaveFiles();
    ASSERT_TRUE(testing::writeUserArchive(writeArchive(sequentialDraws(300))));

    const QString why = "the backups folder " + backupFolder() + " is a symbolic link to " + theirs +
                        "; Quorvane keeps its backups only in a folder of its own, where it removes old ones";
    EXPECT_EQ(backupFolderFault(), std::optional<QString>(why));
    EXPECT_EQ(replaceArchive(sequentialDraws(301), lock).failure, std::optional<QString>(why + "; the archive is unchanged."));
    EXPECT_EQ(restoreBackup("draws-20200101-000001-000.csv", lock).failure, std::optional<QString>(why + "; the archive is unchanged."));
    EXPECT_EQ(makeBackup(BackupKind::Undo, lock).failure, std::optional<QString>(why + "; no backup was made."));
    EXPECT_TRUE(listBackups().empty());
    EXPECT_FALSE(newestBackup());
    EXPECT_EQ(QDir(theirs).entryList(QDir::Files), before);
    EXPECT_EQ(fileBytes(userArchivePath()).toStdString(), writeArchive(sequentialDraws(300)));
}

// The report of an import states the one outcome that happens: an archive place that
// cannot be written is not promised a whole history.
TEST_F(UnusualFiles, TheReportOfAnImportIntoAPlaceThatCannotBeWrittenSaysOnlyThat) {
    const std::string history = writeArchive(sequentialDraws(300));  // a result file too
    struct Case {
        const char* what;
        bool folder;
    };
    for (const Case c : {Case{"a folder", true}, Case{"a dangling link", false}}) {
        SCOPED_TRACE(c.what);
        QFile::remove(userArchivePath());
        QDir(userArchivePath()).removeRecursively();
        if (c.folder) {
            ASSERT_TRUE(QDir().mkpath(userArchivePath()));
        } else {
            ASSERT_TRUE(QFile::link(elsewhere.filePath("gone.csv"), userArchivePath()));
        }
        const ImportReport report = reportImport("h.txt", QByteArray::fromStdString(history), {}, true);
        ASSERT_TRUE(report.plan);
        EXPECT_TRUE(report.refused());
        const std::string text = report.text();
        EXPECT_EQ(text.find("a whole history replaces it"), std::string::npos) << text;
        EXPECT_NE(text.find("The archive now cannot be used ("), std::string::npos) << text;
        const std::string place =
            c.folder ? userArchivePath().toStdString() + " is a folder, not a regular file; Quorvane keeps its archive "
                                                        "only in a regular file"
                     : userArchivePath().toStdString() + " is a symbolic link to " +
                           elsewhere.filePath("gone.csv").toStdString() +
                           ", which does not exist; Quorvane does not write through it. Remove the link, or put "
                           "the archive where it points";
        EXPECT_EQ(report.refusalLines(), "the archive cannot be written: " + place + ".\n");
        EXPECT_NE(text.find("h.txt was not imported; the archive is unchanged."), std::string::npos) << text;
    }
}

}  // namespace
}  // namespace quorvane
