// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

#include "data/ArchiveFormat.h"
#include "store/ArchiveStore.h"
#include "support/FaultyFiles.h"
#include "support/Fixtures.h"
#include "support/UserArchive.h"

namespace quorvane {
namespace {

class Save : public testing::DataHomeTest {
protected:


};

TEST_F(Save, WritesTheArchiveThatTheNextStartReads) {
    const std::vector<DrawRecord> draws = testing::sequentialDraws(321);
    ASSERT_FALSE(saveArchive(draws));
    EXPECT_EQ(fileBytes(userArchivePath()).toStdString(), writeArchive(draws));
    const ArchiveLoad load = loadArchive();
    ASSERT_FALSE(load.fault);
    EXPECT_TRUE(load.fromUser);
    EXPECT_EQ(load.draws.DrawArchive, draws);
    // Nothing but the archive is left in the folder.
    EXPECT_EQ(QDir(dataFolder()).entryList(QDir::Files), QStringList{"draws.csv"});
}

// As an editor's save would: the permissions the user gave the archive stay, whatever they are.
TEST_F(Save, TheArchiveKeepsThePermissionsItHad) {
    for (const mode_t mode : {mode_t(0600), mode_t(0640), mode_t(0604), mode_t(0755)}) {
        SCOPED_TRACE(mode);
        ASSERT_TRUE(testing::writeUserArchive(writeArchive(testing::sequentialDraws(200))));
        const QByteArray path = QFile::encodeName(userArchivePath());
        ASSERT_EQ(::chmod(path.constData(), mode), 0);
        ASSERT_FALSE(saveArchive(testing::sequentialDraws(201)));
        struct stat st {};
        ASSERT_EQ(::stat(path.constData(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, mode);
        EXPECT_EQ(fileBytes(userArchivePath()).toStdString(), writeArchive(testing::sequentialDraws(201)));
    }
}

// A temporary file that cannot be closed whole, or put in the archive's place, is no save:
// the old archive stays and the temporary one goes.
TEST_F(Save, ACloseOrARenameThatFailsLeavesTheOldArchiveAlone) {
    struct Case {
        const char* what;
        int renameErrno, closeErrno;
    };
    for (const Case& c : {Case{"rename", EXDEV, 0}, Case{"close", 0, EIO}}) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(testing::writeUserArchive(writeArchive(testing::sequentialDraws(200))));
        std::optional<QString> why;
        {
            testing::FaultyFiles faults;
            faults.renameErrno = c.renameErrno;
            faults.closeErrno = c.closeErrno;
            faults.closeFailsIn = "/draws.csv.";
            why = saveArchive(testing::sequentialDraws(201));
        }
        ASSERT_TRUE(why);
        EXPECT_EQ(*why, QString::fromLocal8Bit(std::strerror(c.renameErrno != 0 ? c.renameErrno : c.closeErrno)));
        EXPECT_EQ(fileBytes(userArchivePath()).toStdString(), writeArchive(testing::sequentialDraws(200)));
        EXPECT_EQ(QDir(dataFolder()).entryList(QDir::Files | QDir::Hidden), QStringList{"draws.csv"});
    }
}

TEST_F(Save, AFolderThatCannotBeWrittenFailsAndSaysWhy) {
    // /proc refuses new folders even to root, which a permission bit would not.
    qputenv("XDG_DATA_HOME", "/proc/self");
    const std::optional<QString> why = saveArchive(testing::sequentialDraws(200));
    ASSERT_TRUE(why);
    EXPECT_FALSE(why->isEmpty());
}

TEST_F(Save, AWriteCutShortFailsAndLeavesTheOldFileWhole) {
    ASSERT_FALSE(saveArchive(testing::sequentialDraws(250)));
    const QByteArray before = fileBytes(userArchivePath());
    // The child may write no file longer than 4000 bytes; the new archive is far longer.
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_DATA_HOME", home.path());
    child.setProcessEnvironment(env);
    child.start(QStringLiteral(SAVE_CHILD), {"--file-size-limit", "4000"});
    ASSERT_TRUE(child.waitForFinished(10000));
    const QString said = QString::fromUtf8(child.readAllStandardOutput());
    // In the system's words, never Qt's "Unknown error" for a write cut short.
    EXPECT_EQ(said, "failed: " + QString::fromLocal8Bit(std::strerror(EFBIG)) + "\n");
    EXPECT_EQ(fileBytes(userArchivePath()), before);
    EXPECT_EQ(QDir(dataFolder()).entryList(QDir::Files), QStringList{"draws.csv"});
}

// A copy, as a backup is made, is a file of its own whether the file system clones the
// original's blocks or the bytes are written: writing the original in place afterwards,
// as an editor may, leaves the copy as it was, as it would not a second name of the file.
TEST_F(Save, ACopyIsAFileOfItsOwn) {
    const std::string text = writeArchive(testing::sequentialDraws(250));
    const QString original = home.filePath("original.csv"), copy = home.filePath("copy.csv");
    {
        QFile f(original);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(text.data(), static_cast<qint64>(text.size())), static_cast<qint64>(text.size()));
    }
    QFile from(original);
    ASSERT_TRUE(from.open(QIODevice::ReadOnly));
    const std::optional<QString> why = copyFileAtomically(copy, from.handle(), text);
    ASSERT_FALSE(why) << why->toStdString();
    from.close();
    EXPECT_EQ(fileBytes(copy).toStdString(), text);

    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(original).constData(), &st), 0);
    EXPECT_EQ(st.st_nlink, 1u);
    const std::string other(text.size(), 'x');
    {
        QFile f(original);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_EQ(f.write(other.data(), static_cast<qint64>(other.size())), static_cast<qint64>(other.size()));
    }
    EXPECT_EQ(fileBytes(original).toStdString(), other);
    EXPECT_EQ(fileBytes(copy).toStdString(), text);
}

// Where nothing can be cloned the bytes are written, over any file of that name, and what
// is left is exactly them.
TEST_F(Save, ACopyThatCannotBeClonedWritesTheBytes) {
    const std::string text = writeArchive(testing::sequentialDraws(250));
    int pipeEnds[2];
    ASSERT_EQ(::pipe(pipeEnds), 0);
    // A file of other bytes, longer than the text: nothing of it may be left at the end.
    const QString longer = home.filePath("longer.csv");
    {
        QFile f(longer);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(static_cast<qsizetype>(text.size()) + 5000, 'x'));
    }
    QFile longerFile(longer);
    ASSERT_TRUE(longerFile.open(QIODevice::ReadOnly));
    const struct {
        const char* what;
        int from;
    } cases[] = {
        {"no file to clone", -1},
        {"a pipe", pipeEnds[0]},
        {"a file that does not hold the bytes", longerFile.handle()},
    };
    const QString copy = home.filePath("copy.csv");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        {
            QFile f(copy);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("an older file of that name");
        }
        const std::optional<QString> why = copyFileAtomically(copy, c.from, text);
        ASSERT_FALSE(why) << why->toStdString();
        EXPECT_EQ(fileBytes(copy).toStdString(), text);
        EXPECT_EQ(QDir(home.path()).entryList(QDir::Files), (QStringList{"copy.csv", "longer.csv"}));
    }
    ::close(pipeEnds[0]);
    ::close(pipeEnds[1]);
}

// The real save in a child process that waits at each stage of the save and is killed
// there: before the new text is in place the next start finds the old archive, after it
// the new one, and never a leftover once the start has tidied up.
TEST_F(Save, AKillAtEachStageOfASaveLeavesTheOldOrTheNewArchive) {
    const std::vector<DrawRecord> a = loadArchiveFile(":/draws.csv").draws.DrawArchive;
    std::vector<DrawRecord> b = a;
    b.push_back(testing::draw(3, 9, 17, 25, 33));
    const struct {
        SaveStage stage;
        bool newInPlace;
    } cases[] = {{SaveStage::HalfWritten, false}, {SaveStage::Written, false}, {SaveStage::InPlace, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(saveStageName(c.stage));
        ASSERT_FALSE(saveArchive(a));
        const QString mark = home.filePath(QStringLiteral("paused"));
        QFile::remove(mark);
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("XDG_DATA_HOME", home.path());
        env.insert("QUORVANE_PAUSE_IN_SAVE", QString::fromLatin1(saveStageName(c.stage)) + ':' + mark);
        child.setProcessEnvironment(env);
        child.start(QStringLiteral(SAVE_CHILD), {"--once"});
        ASSERT_TRUE(child.waitForStarted(10000));
        // The child waits inside the save until it is killed; it must never finish.
        bool paused = false;
        for (int waited = 0; !paused && waited < 10000 && child.state() == QProcess::Running; waited += 10) {
            paused = QFileInfo::exists(mark);
            if (!paused) QThread::msleep(10);
        }
        ASSERT_TRUE(paused) << "the save did not stop at the stage: " << child.readAll().toStdString();
        child.kill();  // SIGKILL
        child.waitForFinished();
        EXPECT_TRUE(child.readAllStandardOutput().isEmpty()) << "the save went on past the stage";
        QFile::remove(mark);

        removeStraySaveFiles();  // as the next start does
        const ArchiveLoad load = loadArchive();
        ASSERT_FALSE(load.fault) << load.fault->toStdString();
        EXPECT_TRUE(load.fromUser) << "the archive is gone";  // A is also the shipped archive
        EXPECT_EQ(load.draws.DrawArchive, c.newInPlace ? b : a);
        EXPECT_EQ(QDir(dataFolder()).entryList(QDir::Files), QStringList{"draws.csv"});
    }
}

// The real save, in a child process killed at a random moment, many times over: the next
// start always finds a whole archive, the old one or the new one.
TEST_F(Save, AKillDuringASaveLeavesTheOldOrTheNewArchive) {
    const std::vector<DrawRecord> a = loadArchiveFile(":/draws.csv").draws.DrawArchive;
    std::vector<DrawRecord> b = a;
    b.push_back(testing::draw(3, 9, 17, 25, 33));
    for (int round = 0; round < 40; ++round) {
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("XDG_DATA_HOME", home.path());
        child.setProcessEnvironment(env);
        child.start(QStringLiteral(SAVE_CHILD), {});
        ASSERT_TRUE(child.waitForReadyRead(10000)) << "round " << round;
        QThread::usleep(QRandomGenerator::global()->bounded(1000, 30000));
        child.kill();  // SIGKILL
        child.waitForFinished();

        removeStraySaveFiles();  // as the next start does
        const ArchiveLoad load = loadArchive();
        ASSERT_FALSE(load.fault) << "round " << round << ": " << load.fault->toStdString();
        ASSERT_TRUE(load.fromUser) << "round " << round << ": the archive is gone";
        const bool isA = load.draws.DrawArchive == a, isB = load.draws.DrawArchive == b;
        ASSERT_TRUE(isA || isB) << "round " << round;
        EXPECT_EQ(QDir(dataFolder()).entryList(QDir::Files), QStringList{"draws.csv"});
    }
}

}  // namespace
}  // namespace quorvane
