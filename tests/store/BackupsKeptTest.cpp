// SPDX-License-Identifier: GPL-2.0-or-later
// Which backups a change keeps: none for a change that fails, the newest distinct archives
// of each kind's group once one succeeds, and never a file overwritten by a new backup's
// name; and what a failed sync of a file or a folder makes of a change.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>

#include "data/ArchiveFormat.h"
#include "store/ArchiveBackups.h"
#include "store/ArchiveStore.h"
#include "store/ArchiveUndo.h"
#include "store/InstanceLock.h"
#include "support/FaultyFiles.h"
#include "support/Fixtures.h"
#include "support/UserArchive.h"

namespace quorvane {
namespace {

using testing::sequentialDraws;

QString errnoText(int e) { return QString::fromLocal8Bit(std::strerror(e)); }

class BackupsKept : public testing::DataHomeTest {
protected:
    void SetUp() override {
        DataHomeTest::SetUp();
        lock = takeInstanceLock();
        ASSERT_TRUE(lock.held());
    }

    static QStringList backups() { return QDir(backupFolder()).entryList(QDir::Files | QDir::Hidden, QDir::Name); }
    // The number of draws in each backup, in the order of their names.
    static std::vector<int> backupDraws() {
        std::vector<int> draws;
        for (const QString& name : backups()) {
            const QByteArray bytes = fileBytes(backupFolder() + "/" + name);
            draws.push_back(static_cast<int>(readArchive(bytes.toStdString()).draws.size()));
        }
        return draws;
    }
    static void putBackup(const QString& name, int draws) {
        ASSERT_TRUE(QDir().mkpath(backupFolder()));
        QFile f(backupFolder() + "/" + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        const std::string text = writeArchive(sequentialDraws(draws));
        f.write(text.data(), static_cast<qint64>(text.size()));
    }
    static QStringList strays(const QString& folder) {
        return QDir(folder).entryList({"*.??????"}, QDir::Files | QDir::Hidden);
    }

    InstanceLock lock;
};

TEST_F(BackupsKept, FailedWritesAddNoBackupAndTheNextSuccessKeepsTheDistinctOnesBefore) {
    ASSERT_TRUE(testing::writeUserArchive(writeArchive(sequentialDraws(200))));
    for (int k = 1; k <= 10; ++k) ASSERT_FALSE(replaceArchive(sequentialDraws(200 + k), lock).failure);
    ASSERT_EQ(backupDraws(), (std::vector<int>{200, 201, 202, 203, 204, 205, 206, 207, 208, 209}));
    const QStringList before = backups();
    {
        // The disk takes the backup, not the archive's temporary file.
        testing::FaultyFiles faults;
        faults.writeErrno = ENOSPC;
        faults.writeFailsIn = "/draws.csv.";
        for (int attempt = 0; attempt < 20; ++attempt) {
            const ArchiveWrite w = replaceArchive(sequentialDraws(300), lock);
            ASSERT_TRUE(w.failure);
            EXPECT_EQ(*w.failure, "the archive could not be written: " + errnoText(ENOSPC) + "; it is unchanged.");
            EXPECT_TRUE(w.backup.isEmpty());
        }
    }
    EXPECT_EQ(backups(), before);
    EXPECT_EQ(strays(dataFolder()), QStringList{});
    EXPECT_EQ(fileBytes(userArchivePath()).toStdString(), writeArchive(sequentialDraws(210)));

    ASSERT_FALSE(replaceArchive(sequentialDraws(300), lock).failure);
    EXPECT_EQ(backupDraws(), (std::vector<int>{201, 202, 203, 204, 205, 206, 207, 208, 209, 210}));
}

TEST_F(BackupsKept, EachGroupKeepsItsNewestDistinctArchivesAndCopiesCountOnce) {
    // Imports, restores and undos: twelve distinct archives, then two copies of the newest.
    for (int k = 0; k < 12; ++k) putBackup(QString::asprintf("draws-20200101-0000%02d-000.csv", k), 250 + k);
    putBackup("draws-20200101-000020-000-restore.csv", 261);
    putBackup("draws-20200101-000021-000-undo.csv", 261);
    // Entry saves: twenty-one distinct ones, newer than all of those.
    for (int k = 0; k < 21; ++k) putBackup(QString::asprintf("draws-20200102-0000%02d-000-entry.csv", k), 400 + k);
    ASSERT_TRUE(testing::writeUserArchive(writeArchive(sequentialDraws(500))));

    const ArchiveWrite w = replaceArchive(sequentialDraws(600), lock, BackupKind::Entry);
    ASSERT_FALSE(w.failure) << w.failure->toStdString();
    EXPECT_TRUE(w.backup.endsWith("-entry.csv")) << w.backup.toStdString();

    // Ten distinct of the first group (261 once, with its copies), twenty of entries.
    std::vector<int> expected;
    for (int k = 2; k < 12; ++k) expected.push_back(250 + k);
    expected.push_back(261);
    expected.push_back(261);
    for (int k = 2; k < 21; ++k) expected.push_back(400 + k);
    expected.push_back(500);  // the new backup, named now, sorts last
    EXPECT_EQ(backupDraws(), expected);
    EXPECT_EQ(backups().back(), w.backup);

    // An import's backup does not push out an entry save's: the entry group stays whole.
    ASSERT_FALSE(replaceArchive(sequentialDraws(700), lock).failure);
    const std::vector<int> after = backupDraws();
    EXPECT_EQ(std::count_if(after.begin(), after.end(), [](int d) { return (d >= 400 && d < 500) || d == 500; }), 20);
    EXPECT_EQ(after.back(), 600);
}

// Archives of one size but other draws are other archives; copies of one archive stay up to
// twice the group's number and no further, the newest of them first.
TEST_F(BackupsKept, SameSizedArchivesAreToldApartAndCopiesStayUpToTwiceTheGroupsNumber) {
    // The last of 300 draws (30..34) replaced by another of two-digit numbers: the same bytes
    // long, other bytes.
    const auto variant = [](int k) {
        std::vector<DrawRecord> draws = sequentialDraws(300);
        draws.back() = testing::draw(10 + k, 11 + k, 12 + k, 13 + k, 14 + k);
        return draws;
    };
    ASSERT_EQ(writeArchive(variant(0)).size(), writeArchive(variant(11)).size());
    struct Group {
        const char* what;
        BackupKind kind;
        const char* suffix;
        int kept;
    };
    const Group groups[] = {
        {"imports", BackupKind::Import, "", KeptBackups},
        {"entry saves", BackupKind::Entry, "-entry", KeptEntryBackups},
    };
    const auto nameAt = [](int k, const char* suffix) {
        return QString::asprintf("draws-20200101-00%02d%02d-000%s.csv", k / 60, k % 60, suffix);
    };
    for (const Group& g : groups) {
        SCOPED_TRACE(g.what);
        // Two more distinct archives than the group keeps, all of one size.
        QDir(backupFolder()).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(backupFolder()));
        for (int k = 0; k < g.kept + 2; ++k) {
            ASSERT_TRUE(testing::writeWholeFile(backupFolder() + "/" + nameAt(k, g.suffix), writeArchive(variant(k))));
        }
        ASSERT_TRUE(testing::writeUserArchive(writeArchive(sequentialDraws(500))));
        const ArchiveWrite distinct = replaceArchive(sequentialDraws(501), lock, g.kind);
        ASSERT_FALSE(distinct.failure) << distinct.failure->toStdString();
        QStringList expected;
        for (int k = 3; k < g.kept + 2; ++k) expected.push_back(nameAt(k, g.suffix));
        expected.push_back(distinct.backup);
        EXPECT_EQ(backups(), expected);

        // Five more copies of one archive than twice the group's number.
        QDir(backupFolder()).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(backupFolder()));
        const int copies = 2 * g.kept + 5;
        for (int k = 0; k < copies; ++k) {
            ASSERT_TRUE(testing::writeWholeFile(backupFolder() + "/" + nameAt(k, g.suffix), writeArchive(variant(0))));
        }
        const ArchiveWrite copied = replaceArchive(sequentialDraws(502), lock, g.kind);
        ASSERT_FALSE(copied.failure) << copied.failure->toStdString();
        // The new backup and the newest copies, twice the group's number in all.
        expected.clear();
        for (int k = copies - (2 * g.kept - 1); k < copies; ++k) expected.push_back(nameAt(k, g.suffix));
        expected.push_back(copied.backup);
        EXPECT_EQ(backups(), expected);

        // Backups that cannot be read (here too large) are each unlike any other, though
        // they are alike in size and in what could be read of them: nothing.
        QDir(backupFolder()).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(backupFolder()));
        for (int k = 0; k < g.kept + 2; ++k) {
            QFile big(backupFolder() + "/" + nameAt(k, g.suffix));
            ASSERT_TRUE(big.open(QIODevice::WriteOnly));
            ASSERT_TRUE(big.resize(MaxArchiveBytes + 1));  // sparse: no disk is filled
        }
        const ArchiveWrite unread = replaceArchive(sequentialDraws(503), lock, g.kind);
        ASSERT_FALSE(unread.failure) << unread.failure->toStdString();
        expected.clear();
        for (int k = 3; k < g.kept + 2; ++k) expected.push_back(nameAt(k, g.suffix));
        expected.push_back(unread.backup);
        EXPECT_EQ(backups(), expected);
    }
}

TEST_F(BackupsKept, AnOldBackupThatCannotBeRemovedIsNamedAndTheChangeStands) {
    for (int k = 0; k < KeptBackups; ++k) putBackup(QString::asprintf("draws-20200101-0000%02d-000.csv", k), 250 + k);
    ASSERT_TRUE(testing::writeUserArchive(writeArchive(sequentialDraws(300))));
    ArchiveWrite w;
    {
        testing::FaultyFiles faults;
        faults.unlinkErrno = EACCES;
        faults.unlinkFailsIn = "/backups/draws-20200101-000000-000.csv";
        w = replaceArchive(sequentialDraws(301), lock);
    }
    ASSERT_FALSE(w.failure) << w.failure->toStdString();
    ASSERT_TRUE(w.warning);
    EXPECT_EQ(*w.warning, "the archive was written, but the old backups draws-20200101-000000-000.csv (" +
                              errnoText(EACCES) + ") could not be removed");
    EXPECT_EQ(fileBytes(userArchivePath()).toStdString(), writeArchive(sequentialDraws(301)));
    EXPECT_EQ(backups().size(), KeptBackups + 1);
    EXPECT_EQ(backups().back(), w.backup);
}

// The first change onto the shipped sample marks it for undo; a change that fails takes
// its mark back, and leaves nothing to undo.
TEST_F(BackupsKept, AFailedFirstChangeOntoTheSampleLeavesNothingToUndo) {
    ASSERT_FALSE(QFileInfo::exists(userArchivePath()));
    {
        testing::FaultyFiles faults;
        faults.writeErrno = ENOSPC;
        faults.writeFailsIn = "/draws.csv.";
        ASSERT_TRUE(replaceArchive(sequentialDraws(300), lock).failure);
    }
    EXPECT_FALSE(QFileInfo::exists(userArchivePath()));
    EXPECT_EQ(QDir(backupFolder() + "/undo").entryList(QDir::Files | QDir::Hidden), QStringList{});
    const UndoPlan nothing = planUndo();
    EXPECT_EQ(nothing.kind, UndoPlan::Kind::Nothing);
    EXPECT_FALSE(nothing.fault) << nothing.fault->toStdString();

    // The same change once it succeeds is undone by showing the sample again.
    ASSERT_FALSE(replaceArchive(sequentialDraws(300), lock).failure);
    EXPECT_EQ(planUndo().kind, UndoPlan::Kind::BackToSample);

    // After a change of the user's archive, what a mark's write cut short left, named later
    // still, is no mark: the change undone is the one kept as a backup.
    const ArchiveWrite next = replaceArchive(sequentialDraws(301), lock);
    ASSERT_FALSE(next.failure);
    ASSERT_TRUE(testing::writeWholeFile(backupFolder() + "/undo/sample-29990101-000000-000.AbC123", "cut short"));
    const UndoPlan plan = planUndo();
    EXPECT_EQ(plan.kind, UndoPlan::Kind::Restore);
    EXPECT_EQ(plan.backup, next.backup);
}

// A backup is known by its name alone: what is named otherwise, however near, is the user's
// and is never listed, counted nor removed.
TEST_F(BackupsKept, OnlyFilesNamedAsBackupsAreListedAndPruned) {
    const char* const backupNames[] = {
        "draws-20240229-235959-999.csv",  // a leap day, the last moment of it
        "draws-00010101-000000-000.csv",  "draws-20240101-120000-000-update.csv",
        "draws-20240101-120000-000-restore.csv", "draws-20240101-120000-000-undo.csv",
        "draws-20240101-120000-000-entry.csv",
    };
    const char* const otherNames[] = {
        "draws-20230229-120000-000.csv",        // no leap year
        "draws-20241301-120000-000.csv",        // month 13
        "draws-20240001-120000-000.csv",        // month 0
        "draws-20240100-120000-000.csv",        // day 0
        "draws-20240431-120000-000.csv",        // April 31
        "draws-20240101-240000-000.csv",        // hour 24
        "draws-20240101-126000-000.csv",        // minute 60
        "draws-20240101-120060-000.csv",        // second 60
        "draws-2024010a-120000-000.csv",        // a letter for a digit
        "draws-20240101-120000-00.csv",         // two digits of milliseconds
        "draws-20240101-120000-0000.csv",       // four
        "draws-20240101_120000-000.csv",        // another separator
        "draws-20240101-120000-000-x.csv",      // no kind
        "draws-20240101-120000-000-e.csv",
        "draws-20240101-120000-000-entr.csv",
        "draws-20240101-120000-000-Entry.csv",
        "draws-20240101-120000-000-entry-2.csv",
        "draws-20240101-120000-000.csv.bak",
        "draws-20240101-120000-000.CSV",
        "Draws-20240101-120000-000.csv",
    };
    for (const char* name : backupNames) EXPECT_TRUE(isBackupName(QString::fromLatin1(name))) << name;
    for (const char* name : otherNames) EXPECT_FALSE(isBackupName(QString::fromLatin1(name))) << name;

    // Among more distinct backups than are kept, old ones are pruned and the others stay.
    for (int k = 0; k < KeptBackups + 2; ++k) putBackup(QString::asprintf("draws-20000101-0000%02d-000.csv", k), 250 + k);
    for (const char* name : otherNames) putBackup(QString::fromLatin1(name), 100);
    ASSERT_TRUE(testing::writeUserArchive(writeArchive(sequentialDraws(500))));
    ASSERT_FALSE(replaceArchive(sequentialDraws(501), lock).failure);
    EXPECT_FALSE(QFileInfo::exists(backupFolder() + "/draws-20000101-000002-000.csv"));
    EXPECT_TRUE(QFileInfo::exists(backupFolder() + "/draws-20000101-000003-000.csv"));
    for (const char* name : otherNames) EXPECT_TRUE(QFileInfo::exists(backupFolder() + "/" + name)) << name;
    for (const BackupEntry& listed : listBackups()) {
        EXPECT_TRUE(listed.name.startsWith("draws-20000101-") || listed.draws == 500) << listed.name.toStdString();
    }
}

TEST_F(BackupsKept, ANewBackupNeverTakesTheNameOfAFileThere) {
    struct Case {
        const char* what;
        QString inTheWay;      // a backup whose name the next one would follow
        QString occupied;      // a folder at the name after it, or nothing
        QString expectedName;  // the new backup's name, or empty where it follows the clock
    };
    const Case cases[] = {
        {"the last name there can be", "draws-99991231-235959-999.csv", {}, {}},
        {"the last name there can be taken, the one before it there", "draws-99991231-235959-998.csv",
         "draws-99991231-235959-999.csv", {}},
        {"a folder at the next name", "draws-29991231-235959-999.csv", "draws-30000101-000000-000.csv",
         "draws-30000101-000000-001.csv"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QDir(backupFolder()).removeRecursively();
        putBackup(c.inTheWay, 150);
        if (!c.occupied.isEmpty()) {
            ASSERT_TRUE(QDir().mkpath(backupFolder() + "/" + c.occupied));
        }
        ASSERT_TRUE(testing::writeUserArchive(writeArchive(sequentialDraws(200))));

        const ArchiveWrite first = replaceArchive(sequentialDraws(201), lock);
        const ArchiveWrite second = replaceArchive(sequentialDraws(202), lock);
        ASSERT_FALSE(first.failure) << first.failure->toStdString();
        ASSERT_FALSE(second.failure) << second.failure->toStdString();
        if (!c.expectedName.isEmpty()) {
            EXPECT_EQ(first.backup, c.expectedName);
        }
        EXPECT_NE(first.backup, second.backup);
        // Named as backups are, so that they are listed and can be restored.
        EXPECT_TRUE(isBackupName(first.backup)) << first.backup.toStdString();
        EXPECT_TRUE(isBackupName(second.backup)) << second.backup.toStdString();
        EXPECT_EQ(fileBytes(backupFolder() + "/" + c.inTheWay).toStdString(), writeArchive(sequentialDraws(150)));
        EXPECT_EQ(fileBytes(backupFolder() + "/" + first.backup).toStdString(), writeArchive(sequentialDraws(200)));
        EXPECT_EQ(fileBytes(backupFolder() + "/" + second.backup).toStdString(), writeArchive(sequentialDraws(201)));
        if (!c.occupied.isEmpty()) {
            EXPECT_TRUE(QFileInfo(backupFolder() + "/" + c.occupied).isDir());
        }
    }
}

TEST_F(BackupsKept, EverySyncIsCheckedAndSaysWhatBecameOfTheChange) {
    struct Case {
        const char* what;
        int fileErrno;
        const char* fileIn;
        int folderErrno;
        bool backupsFolder;      // the folder whose sync fails: backups/, else the data folder
        bool written;            // the new archive is in place
        QString failureStart, failureEnd, unconfirmed;
    };
    const QString kept = "the archive could not be kept as the backup draws-";
    const Case cases[] = {
        {"the archive's file, EIO", EIO, "/draws.csv.", 0, false, false,
         "the archive could not be written: " + errnoText(EIO) + "; it is unchanged.", "", ""},
        {"the archive's file, ENOSPC", ENOSPC, "/draws.csv.", 0, false, false,
         "the archive could not be written: " + errnoText(ENOSPC) + "; it is unchanged.", "", ""},
        {"the backup's file", EIO, "/backups/", 0, false, false, kept, ": " + errnoText(EIO) + "; it is unchanged.", ""},
        {"the backups folder", 0, "", EIO, true, false, kept,
         ": written, but not confirmed on disk: " + errnoText(EIO) + "; it is unchanged.", ""},
        {"the data folder, after the rename", 0, "", EIO, false, true, "", "",
         "written, but not confirmed on disk: " + errnoText(EIO)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QDir(backupFolder()).removeRecursively();
        ASSERT_TRUE(testing::writeUserArchive(writeArchive(sequentialDraws(250))));
        ASSERT_TRUE(QDir().mkpath(backupFolder()));
        ArchiveWrite w;
        {
            testing::FaultyFiles faults;
            faults.fileSyncErrno = c.fileErrno;
            faults.fileSyncFailsIn = c.fileIn;
            faults.folderSyncErrno = c.folderErrno;
            faults.onlyFolder = c.backupsFolder ? backupFolder() : dataFolder();
            w = replaceArchive(sequentialDraws(300), lock);
        }
        EXPECT_EQ(fileBytes(userArchivePath()).toStdString(), writeArchive(sequentialDraws(c.written ? 300 : 250)));
        EXPECT_EQ(strays(dataFolder()), QStringList{});
        EXPECT_EQ(strays(backupFolder()), QStringList{});
        if (c.written) {
            ASSERT_FALSE(w.failure) << w.failure->toStdString();
            ASSERT_TRUE(w.unconfirmed);
            EXPECT_EQ(*w.unconfirmed, c.unconfirmed);
            EXPECT_EQ(backups(), QStringList{w.backup});
        } else {
            ASSERT_TRUE(w.failure);
            EXPECT_FALSE(w.unconfirmed);
            EXPECT_TRUE(w.failure->startsWith(c.failureStart)) << w.failure->toStdString();
            EXPECT_TRUE(w.failure->endsWith(c.failureEnd)) << w.failure->toStdString();
            EXPECT_EQ(backups(), QStringList{});
        }
    }

    // The plain save says the same in its own words.
    testing::FaultyFiles faults;
    faults.fileSyncErrno = EIO;
    const std::optional<QString> why = saveArchive(sequentialDraws(400));
    ASSERT_TRUE(why);
    EXPECT_EQ(*why, errnoText(EIO));
    faults.fileSyncErrno = 0;
    faults.folderSyncErrno = EIO;
    const std::optional<QString> unconfirmed = saveArchive(sequentialDraws(400));
    ASSERT_TRUE(unconfirmed);
    EXPECT_EQ(*unconfirmed, "written, but not confirmed on disk: " + errnoText(EIO));
    EXPECT_EQ(fileBytes(userArchivePath()).toStdString(), writeArchive(sequentialDraws(400)));
}

TEST_F(BackupsKept, TheNewestBackupIsTheOneLastMadeAndABackupCanBeMadeAlone) {
    EXPECT_FALSE(newestBackup());
    ASSERT_TRUE(testing::writeUserArchive(writeArchive(sequentialDraws(200))));
    const BackupMade made = makeBackup(BackupKind::Undo, lock);
    ASSERT_FALSE(made.failure) << made.failure->toStdString();
    EXPECT_TRUE(made.name.endsWith("-undo.csv")) << made.name.toStdString();
    const ArchiveWrite w = replaceArchive(sequentialDraws(201), lock, BackupKind::Restore);
    ASSERT_FALSE(w.failure);
    const std::optional<BackupEntry> newest = newestBackup();
    ASSERT_TRUE(newest);
    EXPECT_EQ(newest->name, w.backup);
    EXPECT_EQ(newest->kind, BackupKind::Restore);
    EXPECT_EQ(newest->draws, 200);
    EXPECT_FALSE(newest->fault);
    EXPECT_EQ(fileBytes(userArchivePath()).toStdString(), writeArchive(sequentialDraws(201)));
    // A backup made alone prunes as a change does.
    for (int k = 0; k < KeptBackups; ++k) putBackup(QString::asprintf("draws-20200101-0000%02d-000.csv", k), 250 + k);
    const BackupMade alone = makeBackup(BackupKind::Undo, lock);
    ASSERT_FALSE(alone.failure) << alone.failure->toStdString();
    // Ten distinct archives: the new one, the two of 200 draws (copies, counted once) and
    // the newest eight of those put there.
    EXPECT_EQ(backups().size(), KeptBackups + 1);
    EXPECT_FALSE(backups().contains("draws-20200101-000000-000.csv"));
    EXPECT_FALSE(backups().contains("draws-20200101-000001-000.csv"));
    EXPECT_TRUE(backups().contains("draws-20200101-000002-000.csv"));
    EXPECT_EQ(backups().back(), alone.name);
    EXPECT_EQ(makeBackup(BackupKind::Undo, InstanceLock{}).failure,
              std::optional<QString>("the instance lock is not held; no backup was made."));
}

}  // namespace
}  // namespace quorvane
