// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "data/ArchiveFormat.h"
#include "store/ArchiveBackups.h"
#include "store/ArchiveStore.h"
#include "store/ArchiveSummary.h"
#include "support/Fixtures.h"
#include "support/UserArchive.h"

namespace quorvane {
namespace {

// Checks which archive of draws is loaded, how faults in it are reported, which leftover files are
// cleared away and what the summary counts, using real files under the fixture's home. A test puts
// a user archive in place first and then calls loadArchive(), whose fromUser flag and draws show
// which source was read. The first two tests write nothing, so they rely on a data folder that
// holds no archive yet.
class Store : public testing::DataHomeTest {
protected:

    // ASSERT_TRUE returns from the function it stands in, so this helper must return void, and a
    // failed write ends the helper, not the calling test. Without the testing:: qualifier the call
    // would find this member and recurse.
    static void writeUserArchive(const std::string& text) { ASSERT_TRUE(testing::writeUserArchive(text)); }

};

TEST_F(Store, TheUserArchiveLivesInTheDataFolder) {
    // The path is spelled out rather than built from dataFolder(), so a change of the folder's
    // location shows up here.
    EXPECT_EQ(userArchivePath(), home.path() + "/quorvane/draws.csv");
}

TEST_F(Store, WithoutAUserArchiveTheShippedOneIsRead) {
    const ArchiveLoad load = loadArchive();
    // The message is evaluated only when the assertion fails, that is when a fault is set, so the
    // dereference is never of an empty optional.
    ASSERT_FALSE(load.fault) << load.fault->toStdString();
    EXPECT_FALSE(load.fromUser);
    // Tied to the shipped data: this number has to change whenever draws are added there.
    EXPECT_EQ(load.draws.DrawCount, 663);
}

TEST_F(Store, TheUserArchiveWinsOverTheShippedOne) {
    writeUserArchive(writeArchive(testing::sequentialDraws(250)));
    const ArchiveLoad load = loadArchive();
    ASSERT_FALSE(load.fault);
    EXPECT_TRUE(load.fromUser);
    EXPECT_EQ(load.draws.DrawCount, 250);
}

// An archive edited by hand on another system: read, and left byte for byte as it was.
TEST_F(Store, AHandEditedArchiveIsReadAndLeftAsItIs) {
    // A UTF-8 byte order mark, then CRLF line ends and two extra line ends at the close.
    std::string text = "\xEF\xBB\xBF";
    for (char c : writeArchive(testing::sequentialDraws(250))) text += c == '\n' ? std::string("\r\n") : std::string(1, c);
    text += "\r\n\r\n";
    writeUserArchive(text);
    const ArchiveLoad load = loadArchive();
    ASSERT_FALSE(load.fault) << load.fault->toStdString();
    EXPECT_TRUE(load.fromUser);
    EXPECT_EQ(load.draws.DrawArchive, testing::sequentialDraws(250));
    QFile after(userArchivePath());
    // Opened without QIODevice::Text, which could translate the CRLFs and hide a rewritten file.
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(after.readAll().toStdString(), text);
}

TEST_F(Store, AFaultNamesTheFileTheLineAndTheReason) {
    std::string text = writeArchive(testing::sequentialDraws(250));
    // Both strings are 14 characters, so only the date changes. The leading newline ties the match
    // to the start of a row: draw 14 or 24 cannot match.
    text.replace(text.find("\n4,1993-02-19,"), 14, "\n4,1993-02-20,");
    writeUserArchive(text);
    const ArchiveLoad load = loadArchive();
    ASSERT_TRUE(load.fault);
    EXPECT_TRUE(load.fault->contains(userArchivePath()));
    EXPECT_TRUE(load.fault->contains("line 6"));
    // Draw 4's row now says 1993-02-20, so this date has to come from the loader's own
    // expectation.
    EXPECT_TRUE(load.fault->contains("1993-02-19"));
}

TEST_F(Store, StraySaveFilesAreRemovedAndNothingElse) {
    writeUserArchive(writeArchive(testing::sequentialDraws(250)));
    const QString folder = dataFolder();
    for (const char* name :
         {"draws.csv.a1B2c3", "draws.csv.XyZ789", "draws.csv.bak.Q1w2E3", "draws.csv.bak", "notes.txt",
          "draws.csv.ab_123", "draws.csv.abc1234", "draws.csv.bak.Q1w2E"}) {
        // Opening for writing creates the file, left empty: names alone must decide what goes.
        QFile f(folder + "/" + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    removeStraySaveFiles();
    EXPECT_FALSE(QFile::exists(folder + "/draws.csv.a1B2c3"));
    EXPECT_FALSE(QFile::exists(folder + "/draws.csv.XyZ789"));
    EXPECT_FALSE(QFile::exists(folder + "/draws.csv.bak.Q1w2E3"));  // an interrupted backup
    EXPECT_TRUE(QFile::exists(folder + "/draws.csv.bak"));
    EXPECT_TRUE(QFile::exists(folder + "/notes.txt"));
    // Not what a save leaves: six letters or digits exactly.
    for (const char* kept : {"draws.csv.ab_123", "draws.csv.abc1234", "draws.csv.bak.Q1w2E"}) {
        // In turn: an underscore among the six, seven characters, and only five after ".bak.".
        EXPECT_TRUE(QFile::exists(folder + "/" + kept)) << kept;
    }
    EXPECT_TRUE(QFile::exists(userArchivePath()));

    // In the backups folder: what a backup being made leaves, and only that.
    ASSERT_TRUE(QDir().mkpath(backupFolder()));
    // A full backup name, with or without a kind, followed by a dot and six letters or digits.
    const char* const leftovers[] = {"draws-20240101-120000-000.csv.a1B2c3", "draws-20240101-120000-000-entry.csv.XyZ789"};
    // A finished backup, a suffix of seven, a month 13 that makes the stem no backup name, and a
    // stem of another kind altogether.
    const char* const others[] = {"draws-20240101-120000-000.csv", "draws-20240101-120000-000.csv.abc1234",
                                  "draws-20241301-120000-000.csv.a1B2c3", "notes.txt.a1B2c3"};
    for (const char* name : leftovers) ASSERT_TRUE(testing::writeWholeFile(backupFolder() + "/" + name, "x"));
    for (const char* name : others) ASSERT_TRUE(testing::writeWholeFile(backupFolder() + "/" + name, "x"));
    removeStraySaveFiles();
    for (const char* name : leftovers) EXPECT_FALSE(QFile::exists(backupFolder() + "/" + name)) << name;
    for (const char* name : others) EXPECT_TRUE(QFile::exists(backupFolder() + "/" + name)) << name;
}

// The backups About This Archive counts are those Quorvane keeps and prunes: not the single
// backup of an earlier version, nor a file named otherwise.
TEST_F(Store, TheSummaryCountsTheBackupsKeptAndNothingElse) {
    const std::vector<DrawRecord> draws = testing::sequentialDraws(250);
    writeUserArchive(writeArchive(draws));
    ASSERT_TRUE(QDir().mkpath(backupFolder()));
    // All three hold the same readable archive, so only the name can keep notes.csv out of the
    // count.
    for (const char* name : {"draws-20240101-120000-000.csv", "draws-20240102-120000-000-entry.csv", "notes.csv"}) {
        ASSERT_TRUE(testing::writeWholeFile(backupFolder() + "/" + name, writeArchive(draws)));
    }
    ASSERT_TRUE(testing::writeWholeFile(earlierBackupPath(), writeArchive(draws)));
    const ArchiveSummary summary = summarizeArchive(draws);
    EXPECT_EQ(summary.backups, 2);
    // The leading newline and endsWith require this to be the whole last line of the text.
    EXPECT_TRUE(summary.text().endsWith("\nBackups kept: 2, in " + backupFolder())) << summary.text().toStdString();
}

}  // namespace
}  // namespace quorvane
