// SPDX-License-Identifier: GPL-2.0-or-later
// quorvane-archive backups and restore, in-process against a data folder of the test's own.
#include <QDateTime>
#include <QRegularExpression>
#include <QTimeZone>
#include <cerrno>
#include <cstring>

#include "store/ArchiveSummary.h"
#include "store/InstanceLock.h"
#include "support/FaultyFiles.h"
#include "support/Fixtures.h"
#include "tool/ToolFixture.h"
#include "support/FileContents.h"

namespace quorvane {
namespace {

using testing::historyText;
using testing::sequentialDraws;
using testing::linesOf;
using testing::ToolTest;


class Backups : public ToolTest {
protected:
    void importDraws(const std::vector<DrawRecord>& draws) {
        const testing::ToolRun r = tool({"import", scratchFile("h.txt", historyText(draws)), "--replace"});
        ASSERT_EQ(r.code, 0) << r.err;
    }
    static void writeFile(const QString& path, const std::string& text) { ASSERT_TRUE(testing::writeWholeFile(path, text)); }
};

// Dates by hand from the calendar: draw 249 is Monday 1995-02-27 (16 weeks and three draws
// after Wednesday 1994-11-02, draw 182), draw 299 Friday 1995-05-26 (29 weeks and a draw
// after it); draw 662 is Wednesday 1997-02-19.
TEST_F(Backups, ListsNameTimeDrawsAndLastDrawOldestFirst) {
    const testing::ToolRun none = tool({"backups"});
    EXPECT_EQ(none.code, 0);
    EXPECT_EQ(none.out, "No backups in " + backupFolder().toStdString() +
                            " yet: an import, a restore or a saved entry keeps the archive it replaces there.\n");

    // An unsound file named as a backup, from 2020, and an earlier version's draws.csv.bak
    // last written in 2021.
    writeFile(backupFolder() + "/draws-20200101-120000-000.csv", "not an archive\n");
    writeFile(earlierBackupPath(), writeArchive(sequentialDraws(250)));
    {
        QFile bak(earlierBackupPath());
        ASSERT_TRUE(bak.open(QIODevice::ReadWrite));
        ASSERT_TRUE(bak.setFileTime(QDateTime(QDate(2021, 6, 1), QTime(9, 30)), QFileDevice::FileModificationTime));
    }
    writeUserArchive(writeArchive(sequentialDraws(300)));
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    importDraws(testing::shippedDraws());
    importDraws(sequentialDraws(700));
    const QDateTime after = QDateTime::currentDateTime().addSecs(1);

    const testing::ToolRun r = tool({"backups"});
    ASSERT_EQ(r.code, 0) << r.err;
    const std::vector<std::string> lines = linesOf(r.out);
    ASSERT_EQ(lines.size(), 5u) << r.out;
    EXPECT_EQ(lines[0], "Backups in " + backupFolder().toStdString() + ", oldest first:");
    EXPECT_EQ(lines[1], "  draws-20200101-120000-000.csv  " +
                            QDateTime(QDate(2020, 1, 1), QTime(12, 0), QTimeZone::utc())
                                .toLocalTime()
                                .toString("yyyy-MM-dd HH:mm:ss")
                                .toStdString() +
                            "  import  not a sound archive: line 1: the header must be \"draw,date,n1,n2,n3,n4,n5\", found "
                            "\"not an archive\"");
    EXPECT_EQ(lines[2], "  draws.csv.bak  2021-06-01 09:30:00  import  250 draws, the last draw 249 on 1995-02-27"
                            "  (kept beside the archive by an earlier version)");

    // The two the imports made, in the order they were made, named as they sort.
    const QStringList names = backupFiles();
    ASSERT_EQ(names.size(), 3);
    const QRegularExpression made(R"(^  (draws-\d{8}-\d{6}-\d{3}\.csv)  (\S+ \S+)  import  (.*)$)");
    const std::string described[] = {"300 draws, the last draw 299 on 1995-05-26",
                                     "663 draws, the last draw 662 on 1997-02-19"};
    for (int k = 0; k < 2; ++k) {
        SCOPED_TRACE(lines[3 + k]);
        const QRegularExpressionMatch m = made.match(QString::fromStdString(lines[3 + k]));
        ASSERT_TRUE(m.hasMatch());
        EXPECT_EQ(m.captured(1), names[1 + k]);
        const QDateTime time = QDateTime::fromString(m.captured(2), "yyyy-MM-dd HH:mm:ss");
        EXPECT_TRUE(time >= before && time <= after) << m.captured(2).toStdString();
        // The name is stamped in UTC, whatever the zone the listing shows it in.
        const QDateTime stamp(QDate::fromString(names[1 + k].mid(6, 8), "yyyyMMdd"),
                              QTime::fromString(names[1 + k].mid(15, 6), "HHmmss"), QTimeZone::utc());
        EXPECT_TRUE(stamp >= before.toUTC().addSecs(-1) && stamp <= after.toUTC()) << names[1 + k].toStdString();
        EXPECT_EQ(m.captured(3).toStdString(), described[k]);
    }
}

TEST_F(Backups, TheNewestTenAreKept) {
    // Each import adds a draw, and keeps the archive before it: the first keeps 200 draws,
    // the twelfth 211. All within a second or two, so the names must differ within one.
    writeUserArchive(writeArchive(sequentialDraws(200)));
    writeFile(backupFolder() + "/notes.txt", "mine\n");
    writeFile(earlierBackupPath(), writeArchive(sequentialDraws(250)));
    // Twelve backups are made and ten stay, so those of 200 and 201 draws go and those of 202..211
    // remain.
    for (int k = 1; k <= 12; ++k) importDraws(sequentialDraws(200 + k));

    std::vector<std::string> expected;
    for (int draws = 202; draws <= 211; ++draws) expected.push_back(writeArchive(sequentialDraws(draws)));
    QStringList names = backupFiles();
    // removeOne also takes the name out of the list, so the count that follows covers the backups
    // alone.
    ASSERT_TRUE(names.removeOne("notes.txt")) << "a file not named as a backup is left alone";
    ASSERT_EQ(names.size(), 10);
    for (int k = 0; k < 10; ++k) {
        // Names are matched to contents by position, so two backups of the same second that
        // clashed or sorted the wrong way round would show up here.
        EXPECT_EQ(bytesOf(backupFolder() + "/" + names[k]), expected[static_cast<std::size_t>(k)]) << k;
    }
    // The earlier version's file is neither counted among the ten nor deleted.
    EXPECT_EQ(bytesOf(earlierBackupPath()), writeArchive(sequentialDraws(250)));
    EXPECT_EQ(bytesOf(userArchivePath()), writeArchive(sequentialDraws(212)));
}

TEST_F(Backups, RestorePutsABackupBackAndKeepsTheArchiveItReplaces) {
    const std::string mine = writeArchive(sequentialDraws(300));
    writeUserArchive(mine);
    importDraws(testing::shippedDraws());
    ASSERT_EQ(backupFiles().size(), 1);
    const std::string name = backupFiles()[0].toStdString();

    const testing::ToolRun r = tool({"restore", name});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(bytesOf(userArchivePath()), mine);
    const QStringList names = backupFiles();
    ASSERT_EQ(names.size(), 2);
    EXPECT_EQ(names[0].toStdString(), name);  // the restored one stays a backup
    EXPECT_EQ(backupTexts(), (std::vector<std::string>{mine, testing::shippedArchiveText()}));
    EXPECT_EQ(r.out, "Restored " + name + " (300 draws, the last draw 299 on 1995-05-26) as " +
                         userArchivePath().toStdString() + "; the archive before is kept as backups/" +
                         names[1].toStdString() + ".\n");

    // An earlier version's single backup is restored by its name, and stays where it is.
    const std::string older = writeArchive(sequentialDraws(250));
    writeFile(earlierBackupPath(), older);
    ASSERT_EQ(tool({"restore", "draws.csv.bak"}).code, 0);
    EXPECT_EQ(bytesOf(userArchivePath()), older);
    EXPECT_EQ(bytesOf(earlierBackupPath()), older);
    EXPECT_EQ(backupTexts(), (std::vector<std::string>{mine, testing::shippedArchiveText(), mine}));
}

// What a save cut short left (FILE.XXXXXX beside the archive and its backups) is cleared by
// every command that changes the archive, before it writes.
TEST_F(Backups, EveryChangeClearsWhatASaveCutShortLeft) {
    writeUserArchive(writeArchive(sequentialDraws(300)));
    importDraws(sequentialDraws(310));
    const std::string first = backupFiles()[0].toStdString();
    const std::string history = scratchFile("more.txt", historyText(sequentialDraws(320)));
    const std::vector<std::vector<std::string>> changes{{"import", history}, {"restore", first}, {"undo"}};
    for (const std::vector<std::string>& change : changes) {
        SCOPED_TRACE(change[0]);
        const QStringList strays{userArchivePath() + ".a1B2c3", backupFolder() + "/" + QString::fromStdString(first) + ".XyZ789"};
        for (const QString& stray : strays) writeFile(stray, "cut short");
        const testing::ToolRun r = tool(change);
        ASSERT_EQ(r.code, 0) << r.err;
        for (const QString& stray : strays) EXPECT_FALSE(QFile::exists(stray)) << stray.toStdString();
    }
}

// A backups folder that is a link is not Quorvane's: listing it is refused as writing to it
// is, not taken for a folder with no backups.
TEST_F(Backups, ABackupsFolderThatIsALinkIsRefusedNotListedEmpty) {
    const QString theirs = scratch.filePath("theirs");
    ASSERT_TRUE(QDir().mkpath(theirs));
    writeFile(theirs + "/draws-20200101-000000-000.csv", writeArchive(sequentialDraws(250)));
    ASSERT_TRUE(QDir().mkpath(dataFolder()));
    ASSERT_TRUE(QFile::link(theirs, backupFolder()));
    const testing::ToolRun r = tool({"backups"});
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "quorvane-archive: the backups folder " + backupFolder().toStdString() +
                         " is a symbolic link to " + theirs.toStdString() +
                         "; Quorvane keeps its backups only in a folder of its own, where it removes old ones.\n");
}

// About This Archive gives the time of the last change by the user's clock (these tests run
// in time zones east and west of UTC too).
TEST_F(Backups, TheSummaryGivesTheLastChangeInLocalTime) {
    writeUserArchive(writeArchive(sequentialDraws(300)));
    const QDateTime then(QDate(2021, 6, 1), QTime(9, 30), QTimeZone::utc());
    {
        QFile archive(userArchivePath());
        ASSERT_TRUE(archive.open(QIODevice::ReadWrite));
        ASSERT_TRUE(archive.setFileTime(then, QFileDevice::FileModificationTime));
    }
    const QString text = summarizeArchive(sequentialDraws(300)).text();
    EXPECT_TRUE(text.contains("\nLast change: " + then.toLocalTime().toString("yyyy-MM-dd HH:mm:ss") + "\n"))
        << text.toStdString();
}

// A change whose folder sync failed still names the old backup it could not remove.
TEST_F(Backups, AFailedSyncStillNamesAnOldBackupThatCouldNotBeRemoved) {
    for (int k = 0; k < KeptBackups; ++k) {
        writeFile(backupFolder() + QString::asprintf("/draws-20200101-0000%02d-000.csv", k), writeArchive(sequentialDraws(250 + k)));
    }
    writeUserArchive(writeArchive(sequentialDraws(300)));
    const std::string history = scratchFile("h.txt", historyText(sequentialDraws(320)));
    testing::FaultyFiles faults;
    faults.folderSyncErrno = EIO;
    faults.onlyFolder = dataFolder();
    faults.unlinkErrno = EACCES;
    faults.unlinkFailsIn = "/backups/draws-20200101-000000-000.csv";
    const testing::ToolRun r = tool({"import", history});
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("written, but not confirmed on disk: " + std::string(std::strerror(EIO))), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("the old backups draws-20200101-000000-000.csv (" + std::string(std::strerror(EACCES)) +
                         ") could not be removed.\n"),
              std::string::npos)
        << r.err;
}

TEST_F(Backups, RestoreRefusesAnythingButASoundListedBackup) {
    const std::string mine = writeArchive(sequentialDraws(300));
    writeUserArchive(mine);
    importDraws(testing::shippedDraws());
    writeUserArchive(mine);
    const QString good = backupFiles()[0];
    const std::string unsound = "draws-20200101-120000-000.csv";
    writeFile(backupFolder() + "/" + QString::fromStdString(unsound), "draw,date,n1,n2,n3,n4,n5\n0,1993-02-05,1,2,3\n");
    writeFile(backupFolder() + "/notes.txt", writeArchive(sequentialDraws(250)));
    writeFile(home.filePath("outside.csv"), writeArchive(sequentialDraws(250)));
    const QStringList backupsBefore = backupFiles();

    const std::string notAName = "is not the name of a backup: a backup is given by its name alone";
    const struct {
        std::string name;
        std::string said;
    } cases[] = {
        {"draws-20300101-000000-000.csv", "there is no backup named draws-20300101-000000-000.csv in " +
                                              backupFolder().toStdString() + "; the archive is unchanged."},
        {"notes.txt", "there is no backup named notes.txt in " + backupFolder().toStdString() +
                          "; the archive is unchanged."},
        {"draws.csv.bak", "there is no backup named draws.csv.bak in " + backupFolder().toStdString() +
                              "; the archive is unchanged."},
        {unsound, "the backup " + unsound +
                      " is not a sound archive (line 2: expected 7 comma-separated fields, found 5); the archive is "
                      "unchanged."},
        {"../outside.csv", "\"../outside.csv\" " + notAName},
        {"..", "\"..\" " + notAName},
        {(backupFolder() + "/" + good).toStdString(), "\"" + (backupFolder() + "/" + good).toStdString() + "\" " + notAName},
        {"backups/" + good.toStdString(), "\"backups/" + good.toStdString() + "\" " + notAName},
        {"..\\outside.csv", "\"..\\outside.csv\" " + notAName},
        {"", "\"\" " + notAName},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const testing::ToolRun r = tool({"restore", c.name});
        EXPECT_EQ(r.code, 1);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err.substr(0, 18 + c.said.size()), "quorvane-archive: " + c.said) << r.err;
        EXPECT_EQ(bytesOf(userArchivePath()), mine);
        EXPECT_EQ(backupFiles(), backupsBefore);
    }

    // While Quorvane runs it holds the lock: nothing is restored.
    const InstanceLock running = takeInstanceLock();
    ASSERT_TRUE(running.held());
    const testing::ToolRun r = tool({"restore", good.toStdString()});
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.err, "quorvane-archive: Quorvane is running; close it, then restore again. The archive is unchanged.\n");
    EXPECT_EQ(bytesOf(userArchivePath()), mine);
    EXPECT_EQ(backupFiles(), backupsBefore);
    // Listing them is harmless meanwhile.
    EXPECT_EQ(tool({"backups"}).code, 0);
}

// A sync that fails is never a saved archive: before the rename the change fails and the
// archive stays; after it, the new archive stands but the tool says it is not confirmed.
TEST_F(Backups, ImportRestoreAndUndoReportAFailedSyncAndEndWith1) {
    const std::string mine = writeArchive(sequentialDraws(300));
    const std::string eio = std::strerror(EIO);
    writeUserArchive(mine);
    {
        testing::FaultyFiles faults;
        faults.fileSyncErrno = EIO;
        faults.fileSyncFailsIn = "/draws.csv.";
        const testing::ToolRun r = tool({"import", scratchFile("h.txt", historyText(sequentialDraws(310)))});
        EXPECT_EQ(r.code, 1);
        EXPECT_EQ(r.out.find("Wrote "), std::string::npos) << r.out;
        EXPECT_EQ(r.err, "quorvane-archive: the archive could not be written: " + eio + "; it is unchanged.\n");
        EXPECT_EQ(bytesOf(userArchivePath()), mine);
        EXPECT_EQ(backupFiles(), QStringList{});
    }
    {
        testing::FaultyFiles faults;
        faults.folderSyncErrno = EIO;
        faults.onlyFolder = dataFolder();
        const testing::ToolRun r = tool({"import", scratchFile("h.txt", historyText(sequentialDraws(310)))});
        EXPECT_EQ(r.code, 1);
        ASSERT_EQ(backupFiles().size(), 1);
        EXPECT_EQ(r.err, "quorvane-archive: " + userArchivePath().toStdString() +
                             " written, but not confirmed on disk: " + eio +
                             "; it is the archive now; the archive before is kept as backups/" +
                             backupFiles()[0].toStdString() + ".\n");
        EXPECT_EQ(r.out.find("Wrote "), std::string::npos) << r.out;
        EXPECT_EQ(bytesOf(userArchivePath()), writeArchive(sequentialDraws(310)));

        const testing::ToolRun restored = tool({"restore", backupFiles()[0].toStdString()});
        EXPECT_EQ(restored.code, 1);
        EXPECT_NE(restored.err.find(" written, but not confirmed on disk: " + eio + "; it is the archive now"),
                  std::string::npos)
            << restored.err;
        EXPECT_EQ(bytesOf(userArchivePath()), mine);

        // Undone, the restore's backup (the 310 draws) is put back: written, not confirmed.
        const testing::ToolRun undone = tool({"undo"});
        EXPECT_EQ(undone.code, 1);
        EXPECT_NE(undone.err.find(" written, but not confirmed on disk: " + eio + "; it is the archive now"),
                  std::string::npos)
            << undone.err;
        EXPECT_EQ(undone.out.find("Undone: "), std::string::npos) << undone.out;
        EXPECT_EQ(bytesOf(userArchivePath()), writeArchive(sequentialDraws(310)));
    }
}

}  // namespace
}  // namespace quorvane
