#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>

#include "data/ArchiveFormat.h"
#include "shell/ArchiveStore.h"
#include "support/Fixtures.h"

namespace quorvane {
namespace {

class Save : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(home.isValid());
        qputenv("XDG_DATA_HOME", home.path().toUtf8());
    }
    void TearDown() override { qunsetenv("XDG_DATA_HOME"); }

    static QByteArray fileBytes(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QTemporaryDir home;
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
    EXPECT_TRUE(said.startsWith("failed: ")) << said.toStdString();
    EXPECT_EQ(fileBytes(userArchivePath()), before);
    EXPECT_EQ(QDir(dataFolder()).entryList(QDir::Files), QStringList{"draws.csv"});
}

// The real save, in a child process killed at a random moment, many times over: the next
// start always finds a whole archive, the old one or the new one.
TEST_F(Save, AKillDuringASaveLeavesTheOldOrTheNewArchive) {
    const std::vector<DrawRecord> a = loadArchiveFile(":/draws.csv").draws.DrawArchive;
    std::vector<DrawRecord> b = a;
    b.push_back(testing::draw(3, 9, 17, 25, 33));
    int sawA = 0, sawB = 0;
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
        const bool isA = load.draws.DrawArchive == a, isB = load.draws.DrawArchive == b;
        ASSERT_TRUE(isA || isB) << "round " << round;
        sawA += isA;
        sawB += isB;
        EXPECT_EQ(QDir(dataFolder()).entryList(QDir::Files), QStringList{"draws.csv"});
    }
    EXPECT_GT(sawA + sawB, 0);
}

}  // namespace
}  // namespace quorvane
