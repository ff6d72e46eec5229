// A history brought into the user's archive: the plan, and what applying it leaves on the
// disk.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "data/ArchiveFormat.h"
#include "shell/ArchiveImport.h"
#include "shell/ArchiveStore.h"
#include "support/Fixtures.h"
#include "support/UserArchive.h"

namespace quorvane {
namespace {

// Runs an import in its two steps against real files in a temporary data folder. planImport
// compares a history with the archive on disk and says whether and how they join; applyImport
// takes that plan with a held lock, writes the result and names the backup it made. Since the plan
// depends on what is on disk, a test writes its archive before planning. Results are compared byte
// for byte with what writeArchive gives for the expected draws.
class ArchiveImport : public ::testing::Test {
protected:
    void SetUp() override {
        // The path of a temporary folder that could not be made is empty, and an empty
        // XDG_DATA_HOME counts as unset, which would point the test at the user's real data. A
        // fatal failure here keeps the test body from running.
        ASSERT_TRUE(home.isValid());
        qputenv("XDG_DATA_HOME", home.path().toUtf8());
    }
    void TearDown() override { qunsetenv("XDG_DATA_HOME"); }

    // A file that cannot be opened gives "(none)", so a missing file is not mistaken for an empty
    // one.
    static std::string fileText(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll().toStdString() : std::string("(none)");
    }
    static QStringList backupFiles() { return QDir(backupFolder()).entryList(QDir::Files); }

    // Draws first..last of the sequential test history.
    static FileHistory historyOf(int first, int last) {
        // Builds the history from draw 0 and cuts off its front, so a draw is the same in
        // whichever range it appears. historyOf(245, 259) makes 260 draws and keeps the last 15,
        // with 245 as the number of the first.
        const std::vector<DrawRecord> all = testing::sequentialDraws(last + 1);
        return {std::vector<DrawRecord>(all.begin() + first, all.end()), first};
    }

    QTemporaryDir home;
};

TEST_F(ArchiveImport, TheLatestResultsAreAddedAndTheArchiveBeforeIsKept) {
    const std::string before = writeArchive(testing::sequentialDraws(250));
    ASSERT_TRUE(testing::writeUserArchive(before));
    const InstanceLock lock = takeInstanceLock();
    ASSERT_TRUE(lock.held());

    // Draws 245..259: five the archive holds, ten after its newest (249).
    const ImportPlan plan = planImport(historyOf(245, 259), false);
    EXPECT_FALSE(plan.archiveIsSample);
    EXPECT_EQ(plan.archiveDraws, 250);
    ASSERT_FALSE(plan.join.refused);
    EXPECT_EQ(plan.join.added, 10);
    const ArchiveWrite written = applyImport(plan, lock);
    ASSERT_FALSE(written.failure) << written.failure->toStdString();
    EXPECT_EQ(fileText(userArchivePath()), writeArchive(testing::sequentialDraws(260)));
    // Exactly one backup, under the name the import reported.
    ASSERT_EQ(backupFiles(), QStringList{written.backup});
    EXPECT_EQ(fileText(backupFolder() + '/' + written.backup), before);
}

TEST_F(ArchiveImport, APlanThatIsRefusedOrChangesNothingWritesNothing) {
    const std::string before = writeArchive(testing::sequentialDraws(250));
    ASSERT_TRUE(testing::writeUserArchive(before));
    const InstanceLock lock = takeInstanceLock();
    ASSERT_TRUE(lock.held());
    // The archive ends at draw 249. A history from 255 leaves 250..254 unknown and is refused;
    // 100..249 joins but adds nothing, so its plan is not refused and yet applying it must still
    // report a failure.
    const struct {
        const char* what;
        FileHistory history;
        bool refused;
    } cases[] = {
        {"a gap after the archive", historyOf(255, 300), true},
        {"draws the archive holds already", historyOf(100, 249), false},
    };
    for (const auto& c : cases) {
        const ImportPlan plan = planImport(c.history, false);
        EXPECT_EQ(plan.join.refused, c.refused) << c.what;
        EXPECT_TRUE(applyImport(plan, lock).failure) << c.what;
        EXPECT_EQ(fileText(userArchivePath()), before) << c.what;
        EXPECT_TRUE(backupFiles().isEmpty()) << c.what;
    }
}

TEST_F(ArchiveImport, WithoutAnArchiveOfTheUsersOwnTheWholeHistoryReplacesTheSample) {
    const InstanceLock lock = takeInstanceLock();
    ASSERT_TRUE(lock.held());
    // The sample is constructed: the latest results alone cannot be joined to it.
    EXPECT_TRUE(planImport(historyOf(600, 700), false).join.refused);

    // A history that starts at draw 0 stands alone. Its 400 draws replace the sample although the
    // sample is longer.
    const ImportPlan plan = planImport(historyOf(0, 399), false);
    EXPECT_TRUE(plan.archiveIsSample);
    ASSERT_FALSE(plan.join.refused);
    const ArchiveWrite written = applyImport(plan, lock);
    ASSERT_FALSE(written.failure) << written.failure->toStdString();
    EXPECT_EQ(fileText(userArchivePath()), writeArchive(testing::sequentialDraws(400)));
    EXPECT_TRUE(written.backup.isEmpty());  // the sample lives inside the program
}

TEST_F(ArchiveImport, AnArchiveThatCannotBeReadIsReplacedByAWholeHistoryAndKept) {
    std::string damaged = writeArchive(testing::sequentialDraws(250));
    // Moves the date of draw 4 by one day, with 14 characters in and 14 out, so the other rows
    // stay as they were. If the row were not there, find would give npos and replace would throw,
    // so the test cannot go on with an undamaged archive.
    damaged.replace(damaged.find("\n4,1993-02-19,"), 14, "\n4,1993-02-20,");
    ASSERT_TRUE(testing::writeUserArchive(damaged));
    const InstanceLock lock = takeInstanceLock();
    ASSERT_TRUE(lock.held());

    // Draws 240..300 need an archive to join, and this one cannot be read; only a history from
    // draw 0 can take its place.
    EXPECT_TRUE(planImport(historyOf(240, 300), false).join.refused);
    const ImportPlan plan = planImport(historyOf(0, 300), false);
    EXPECT_TRUE(plan.archiveFault);
    ASSERT_FALSE(plan.join.refused);
    const ArchiveWrite written = applyImport(plan, lock);
    ASSERT_FALSE(written.failure) << written.failure->toStdString();
    EXPECT_EQ(fileText(userArchivePath()), writeArchive(testing::sequentialDraws(301)));
    // The backup holds the damaged bytes as they were, so nothing of the unreadable archive is
    // lost.
    EXPECT_EQ(fileText(backupFolder() + '/' + written.backup), damaged);
}

}  // namespace
}  // namespace quorvane
