// SPDX-License-Identifier: GPL-2.0-or-later
// A history brought into the user's archive: the plan, and what applying it leaves on the
// disk.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <sys/stat.h>

#include "data/ArchiveFormat.h"
#include "store/ArchiveImport.h"
#include "store/ArchiveStore.h"
#include "store/ImportOptions.h"
#include "support/Fixtures.h"
#include "support/UserArchive.h"
#include "support/FileContents.h"

namespace quorvane {
namespace {

class ArchiveImport : public testing::DataHomeTest {
protected:

    static std::string fileText(const QString& path) { return testing::fileBytes(path, "(none)").toStdString(); }
    static QStringList backupFiles() { return QDir(backupFolder()).entryList(QDir::Files); }

    // Draws first..last of the sequential test history.
    static FileHistory historyOf(int first, int last) {
        const std::vector<DrawRecord> all = testing::sequentialDraws(last + 1);
        return {std::vector<DrawRecord>(all.begin() + first, all.end()), first};
    }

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
    ASSERT_EQ(backupFiles(), QStringList{written.backup});
    EXPECT_EQ(fileText(backupFolder() + '/' + written.backup), before);
}

// New draws go onto the end of the archive as it was read only when it is in its written
// form; any other form a hand edit leaves is written whole, so the file never mixes them.
TEST_F(ArchiveImport, AddedDrawsLeaveTheArchiveInItsWrittenFormWhateverFormItWasIn) {
    const std::string asWritten = writeArchive(testing::sequentialDraws(250));
    std::string crlf;
    for (char c : asWritten) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    std::string leadingZero = asWritten;
    const std::string tenth = "\n10,1993-03-12,";
    leadingZero.replace(leadingZero.find(tenth), tenth.size(), "\n010,1993-03-12,");
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"as written", asWritten},
        {"CRLF line ends", crlf},
        {"a byte order mark", "\xEF\xBB\xBF" + asWritten},
        {"no newline after the last draw", asWritten.substr(0, asWritten.size() - 1)},
        {"blank lines at the end", asWritten + "\n\n"},
        {"an index with a leading zero", leadingZero},
    };
    const InstanceLock lock = takeInstanceLock();
    ASSERT_TRUE(lock.held());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(testing::writeUserArchive(c.text));
        const ImportPlan plan = planImport(historyOf(245, 259), false);
        ASSERT_EQ(plan.join.added, 10);
        const ArchiveWrite written = applyImport(plan, lock);
        ASSERT_FALSE(written.failure) << written.failure->toStdString();
        EXPECT_EQ(fileText(userArchivePath()), writeArchive(testing::sequentialDraws(260)));
        EXPECT_EQ(fileText(backupFolder() + '/' + written.backup), c.text);
    }
}

// A history that replaces the archive may change or remove stored draws as well as add
// some: the archive is then written whole, as the history has it.
TEST_F(ArchiveImport, AReplacementIsWrittenWhole) {
    std::vector<DrawRecord> changed = testing::sequentialDraws(260);
    changed[100] = testing::draw(2, 9, 17, 25, 33);
    const std::vector<DrawRecord> shorter = testing::sequentialDraws(240);
    const struct {
        const char* what;
        std::vector<DrawRecord> history;
        int changed, added, removed;
    } cases[] = {
        {"a stored draw changed, ten added", changed, 1, 10, 0},
        {"ten removed", shorter, 0, 0, 10},
    };
    const std::string before = writeArchive(testing::sequentialDraws(250));
    const InstanceLock lock = takeInstanceLock();
    ASSERT_TRUE(lock.held());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(testing::writeUserArchive(before));
        const ImportPlan plan = planImport({c.history, 0}, true);
        ASSERT_FALSE(plan.join.refused);
        EXPECT_EQ(plan.join.changed, c.changed);
        EXPECT_EQ(plan.join.added, c.added);
        EXPECT_EQ(plan.join.removed, c.removed);
        const ArchiveWrite written = applyImport(plan, lock);
        ASSERT_FALSE(written.failure) << written.failure->toStdString();
        EXPECT_EQ(fileText(userArchivePath()), writeArchive(c.history));
        EXPECT_EQ(fileText(backupFolder() + '/' + written.backup), before);
    }
}

// The lock keeps other Quorvanes out, not an editor: what the backup keeps is the file as
// it is when the archive is replaced, not as the plan read it.
TEST_F(ArchiveImport, TheBackupIsTheArchiveAsItIsWhenReplaced) {
    ASSERT_TRUE(testing::writeUserArchive(writeArchive(testing::sequentialDraws(250))));
    const InstanceLock lock = takeInstanceLock();
    ASSERT_TRUE(lock.held());
    const ImportPlan plan = planImport(historyOf(245, 259), false);
    ASSERT_EQ(plan.join.added, 10);

    // Written in place, as an editor saving over the file does: the same length, another draw.
    std::string edited = writeArchive(testing::sequentialDraws(250));
    const std::string third = "\n2,1993-02-12,3,4,5,6,7\n";
    edited.replace(edited.find(third), third.size(), "\n2,1993-02-12,3,4,5,6,8\n");
    {
        QFile f(userArchivePath());
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_EQ(f.write(edited.data(), static_cast<qint64>(edited.size())), static_cast<qint64>(edited.size()));
    }
    const auto inodeOf = [](const QString& path) {
        struct stat st {};
        return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_ino : 0;
    };
    const ino_t archiveFile = inodeOf(userArchivePath());
    const ArchiveWrite written = applyImport(plan, lock);
    ASSERT_FALSE(written.failure) << written.failure->toStdString();
    EXPECT_EQ(fileText(backupFolder() + '/' + written.backup), edited);
    EXPECT_EQ(fileText(userArchivePath()), writeArchive(testing::sequentialDraws(260)));
    // A copy, not a second name of the file the archive was: that one an editor may
    // still hold open and write in place.
    EXPECT_NE(inodeOf(backupFolder() + '/' + written.backup), archiveFile);
}

TEST_F(ArchiveImport, APlanThatIsRefusedOrChangesNothingWritesNothing) {
    const std::string before = writeArchive(testing::sequentialDraws(250));
    ASSERT_TRUE(testing::writeUserArchive(before));
    const InstanceLock lock = takeInstanceLock();
    ASSERT_TRUE(lock.held());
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
    damaged.replace(damaged.find("\n4,1993-02-19,"), 14, "\n4,1993-02-20,");
    ASSERT_TRUE(testing::writeUserArchive(damaged));
    const InstanceLock lock = takeInstanceLock();
    ASSERT_TRUE(lock.held());

    EXPECT_TRUE(planImport(historyOf(240, 300), false).join.refused);
    const ImportPlan plan = planImport(historyOf(0, 300), false);
    EXPECT_TRUE(plan.archiveFault);
    ASSERT_FALSE(plan.join.refused);
    const ArchiveWrite written = applyImport(plan, lock);
    ASSERT_FALSE(written.failure) << written.failure->toStdString();
    EXPECT_EQ(fileText(userArchivePath()), writeArchive(testing::sequentialDraws(301)));
    EXPECT_EQ(fileText(backupFolder() + '/' + written.backup), damaged);
}

// The import's options as a saved source keeps them, word by word: a flag is a word alone.
TEST_F(ArchiveImport, ImportOptionWordsAreReadAsTheToolReadsThem) {
    struct Case {
        QStringList words;
        std::string why;  // empty: read
    };
    const Case cases[] = {
        {{"--newest-first", "--date-order", "DMY", "--columns=1,2,3,4,5,6"}, ""},
        {{"--newest-first=yes"}, "'--newest-first=yes' is no option of the import"},
        {{"--oldest-first", "x"}, "'x' is no option of the import"},
        {{"--columns"}, "--columns needs a value"},
        {{"--newest-first", "--oldest-first"}, "source takes --newest-first or --oldest-first, not both"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.words.join(' ').toStdString());
        HistoryReadOptions options;
        const std::optional<std::string> why = readImportOptionWords(c.words, options, "source");
        EXPECT_EQ(why.value_or(""), c.why);
    }
}

}  // namespace
}  // namespace quorvane
