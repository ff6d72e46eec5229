// SPDX-License-Identifier: GPL-2.0-or-later
// quorvane-archive undo and the program's entry save, in-process against a data folder of
// the test's own: every kind of change is taken back, an undo is itself undone, and the
// first change onto the shipped sample goes back to the sample.
#include <QDateTime>
#include <QTimeZone>

#include "store/ArchiveUndo.h"
#include "store/InstanceLock.h"
#include "support/Fixtures.h"
#include "tool/ToolFixture.h"

namespace quorvane {
namespace {

using testing::historyText;
using testing::sequentialDraws;
using testing::ToolTest;

class Undo : public ToolTest {
public:
    void importDraws(const std::vector<DrawRecord>& draws) {
        const testing::ToolRun r = tool({"import", scratchFile("h.txt", historyText(draws)), "--replace"});
        ASSERT_EQ(r.code, 0) << r.err;
    }
    void undo() {
        const testing::ToolRun r = tool({"undo"});
        ASSERT_EQ(r.code, 0) << r.err;
        ASSERT_NE(r.out.find("Undone"), std::string::npos) << r.out;
    }
    static bool userFile() { return QFileInfo::exists(userArchivePath()); }
    std::string archive() const { return bytesOf(userArchivePath()); }
};

// Whatever changed the archive, undo puts the file back byte for byte, and a second undo
// puts back what the first replaced.
TEST_F(Undo, EachKindOfChangeIsTakenBackAndAnUndoIsUndoneByTheNext) {
    const std::string first = writeArchive(sequentialDraws(300));
    const struct {
        const char* change;
        std::function<void(Undo&)> make;
    } changes[] = {
        {"an import", [](Undo& t) { t.importDraws(sequentialDraws(320)); }},
        {"a restore",
         [](Undo& t) {
             t.importDraws(sequentialDraws(310));  // keeps the 300 as a backup
             t.importDraws(sequentialDraws(300));  // and the 310, the newest backup: restored next
             const QStringList kept = backupFiles();
             ASSERT_GE(kept.size(), 2);
             const testing::ToolRun r = t.tool({"restore", kept.back().toStdString()});
             ASSERT_EQ(r.code, 0) << r.err;
         }},
        {"an entry save",
         [](Undo&) {
             InstanceLock lock = takeInstanceLock();
             ASSERT_TRUE(lock.held());
             EXPECT_EQ(testing::saveEntered(sequentialDraws(301), lock), "");
         }},
    };
    for (const auto& c : changes) {
        ASSERT_TRUE(QDir(backupFolder()).removeRecursively());
        writeUserArchive(first);
        c.make(*this);
        const std::string changed = archive();
        ASSERT_TRUE(changed != first) << c.change;
        undo();
        EXPECT_TRUE(archive() == first) << c.change;
        undo();
        EXPECT_TRUE(archive() == changed) << "undoing the undo of " << c.change;
        undo();
        EXPECT_TRUE(archive() == first) << "and again, after " << c.change;
    }
}

// The first change onto the shipped sample is undone by removing the user's archive, kept
// as a backup; undoing that brings it back, and a third undo removes it again.
TEST_F(Undo, TheFirstChangeOntoTheSampleIsUndoneByShowingTheSampleAgain) {
    for (const bool byEntry : {false, true}) {
        ASSERT_FALSE(userFile());
        if (byEntry) {
            InstanceLock lock = takeInstanceLock();
            std::vector<DrawRecord> draws = readArchive(testing::shippedArchiveText()).draws;
            draws.push_back(DrawRecord{{1, 2, 3, 4, 5}});
            EXPECT_EQ(testing::saveEntered(draws, lock), "");
        } else {
            importDraws(sequentialDraws(700));
        }
        ASSERT_TRUE(userFile());
        const std::string mine = archive();
        const QStringList before = backupFiles();

        const testing::ToolRun dry = tool({"undo", "--dry-run"});
        EXPECT_EQ(dry.code, 0);
        EXPECT_NE(dry.out.find("the first onto the shipped sample"), std::string::npos) << dry.out;
        // Which archive goes and which comes: the shipped sample's last draw is 662, of 1997-02-19.
        const int mineDraws = byEntry ? 664 : 700;
        EXPECT_NE(dry.out.find("your archive (" + std::to_string(mineDraws) + " draws, the last draw " +
                               std::to_string(mineDraws - 1) + " on " + isoDate(mineDraws - 1) +
                               ") is removed and the sample is shown again (663 draws, the last draw 662 on "
                               "1997-02-19)"),
                  std::string::npos)
            << dry.out;
        EXPECT_TRUE(userFile()) << "a dry run changes nothing";

        undo();
        EXPECT_FALSE(userFile());
        const QStringList after = backupFiles();
        ASSERT_EQ(after.size(), before.size() + 1);
        EXPECT_TRUE(bytesOf(backupFolder() + "/" + after.back()) == mine) << "the user's archive is kept";
        // The mark of the change undone goes with it; bringing the archive back onto the
        // sample marks it anew, once.
        const QString marks = backupFolder() + "/undo";
        EXPECT_EQ(QDir(marks).entryList(QDir::Files | QDir::Hidden), QStringList{});

        undo();
        EXPECT_TRUE(archive() == mine);
        EXPECT_EQ(QDir(marks).entryList(QDir::Files | QDir::Hidden).size(), 1);
        undo();
        EXPECT_FALSE(userFile());
        const testing::ToolRun check = tool({"check"});
        EXPECT_NE(check.out.find("No archive of yours"), std::string::npos) << check.out;
        // Nothing before the sample: the next undo brings the user's archive back again,
        // which is the change made last.
        QDir(backupFolder()).removeRecursively();
    }
}

// The backup is named by the time in UTC; the question names the change by the time the
// user's clock showed (the tests run in time zones east and west of UTC too).
TEST_F(Undo, TheDryRunNamesTheChangeByItsLocalTime) {
    writeUserArchive(writeArchive(sequentialDraws(300)));
    importDraws(sequentialDraws(320));
    const QStringList kept = backupFiles();
    ASSERT_EQ(kept.size(), 1);
    QDateTime stamped = QDateTime::fromString(kept[0].mid(6, 19), QStringLiteral("yyyyMMdd-HHmmss-zzz"));
    ASSERT_TRUE(stamped.isValid()) << kept[0].toStdString();
    stamped.setTimeZone(QTimeZone::utc());
    const std::string local = stamped.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toStdString();
    const testing::ToolRun dry = tool({"undo", "--dry-run"});
    ASSERT_EQ(dry.code, 0) << dry.err;
    EXPECT_EQ(dry.out.rfind("Undo the change of " + local + ": ", 0), 0u) << dry.out;
}

// Undo refuses what it cannot do and changes nothing then.
TEST_F(Undo, RefusesWithNothingToUndoAnUnsoundBackupOrQuorvaneRunning) {
    const testing::ToolRun none = tool({"undo"});
    EXPECT_EQ(none.code, 0);
    EXPECT_EQ(none.out, "There is no change to undo.\n");

    // The first change onto the sample, its archive since removed by hand: the sample is
    // shown already, and there is nothing to take back.
    importDraws(sequentialDraws(700));
    ASSERT_TRUE(QFile::remove(userArchivePath()));
    for (const std::vector<std::string>& args : {std::vector<std::string>{"undo", "--dry-run"}, std::vector<std::string>{"undo"}}) {
        const testing::ToolRun shown = tool(args);
        EXPECT_EQ(shown.code, 0) << args.size();
        EXPECT_EQ(shown.out, "There is no change to undo.\n");
        EXPECT_EQ(shown.err, "");
    }
    EXPECT_FALSE(userFile());
    ASSERT_TRUE(QDir(backupFolder()).removeRecursively());

    writeUserArchive(writeArchive(sequentialDraws(300)));
    importDraws(sequentialDraws(320));
    const std::string now = archive();
    {
        InstanceLock running = takeInstanceLock();
        ASSERT_TRUE(running.held());
        const testing::ToolRun r = tool({"undo"});
        EXPECT_EQ(r.code, 1);
        EXPECT_NE(r.err.find("Quorvane is running"), std::string::npos) << r.err;
        EXPECT_TRUE(archive() == now);
    }
    // A plan made before another change is refused: it would undo the wrong one.
    {
        const UndoPlan stale = planUndo();
        ASSERT_TRUE(stale.possible());
        importDraws(sequentialDraws(330));
        const ArchiveWrite w = applyUndo(stale, takeInstanceLock());
        ASSERT_TRUE(w.failure.has_value());
        EXPECT_NE(w.failure->indexOf("changed meanwhile"), -1) << w.failure->toStdString();
        EXPECT_EQ(archive(), writeArchive(sequentialDraws(330)));
        undo();
    }
    ASSERT_TRUE(archive() == now);
    ASSERT_TRUE(QDir(backupFolder()).removeRecursively());
    writeUserArchive(writeArchive(sequentialDraws(300)));
    importDraws(sequentialDraws(320));
    const QStringList kept = backupFiles();
    ASSERT_EQ(kept.size(), 1);
    {
        QFile broken(backupFolder() + "/" + kept[0]);
        ASSERT_TRUE(broken.open(QIODevice::WriteOnly | QIODevice::Truncate));
        broken.write("draw,date,n1,n2,n3,n4,n5\n0,1993-02-05,9,1,2,3,4\n");
    }
    const testing::ToolRun dry = tool({"undo", "--dry-run"});
    EXPECT_EQ(dry.code, 1);
    EXPECT_EQ(dry.out, "");
    EXPECT_NE(dry.err.find("is not a sound archive"), std::string::npos) << dry.err;
    const testing::ToolRun r = tool({"undo"});
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("is not a sound archive"), std::string::npos) << r.err;
    EXPECT_TRUE(archive() == now);
    EXPECT_EQ(backupFiles().size(), 1);
}

// What the question before an undo says of the draws.
TEST(ChangeText, SaysWhichDrawsComeGoOrChange) {
    const std::vector<DrawRecord> ten = sequentialDraws(10);
    std::vector<DrawRecord> oneChanged = ten;
    oneChanged[4].numbers = {1, 2, 3, 4, 34};
    std::vector<DrawRecord> changedAndShorter(oneChanged.begin(), oneChanged.begin() + 8);
    // The dates are the draw calendar's, tested on its own.
    const std::string d0 = isoDate(0), d2 = isoDate(2), d8 = isoDate(8), d9 = isoDate(9);
    const struct {
        std::vector<DrawRecord> before, after;
        std::string toCome, done;
    } cases[] = {
        {ten, ten, "changes no draw", "changed no draw"},
        {sequentialDraws(8), ten, "adds 2 draws: 8..9, " + d8 + " to " + d9, "added 2 draws: 8..9, " + d8 + " to " + d9},
        {ten, sequentialDraws(9), "removes 1 draw: 9, " + d9, "removed 1 draw: 9, " + d9},
        {ten, oneChanged, "changes 1 draw", "changed 1 draw"},
        {ten, changedAndShorter, "changes 1 draw and removes 2 draws: 8..9, " + d8 + " to " + d9,
         "changed 1 draw and removed 2 draws: 8..9, " + d8 + " to " + d9},
        {{}, sequentialDraws(3), "adds 3 draws: 0..2, " + d0 + " to " + d2, "added 3 draws: 0..2, " + d0 + " to " + d2},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(changeText(c.before, c.after).toStdString(), c.toCome);
        EXPECT_EQ(changeText(c.before, c.after, Tense::Done).toStdString(), c.done);
    }
}

}  // namespace
}  // namespace quorvane
