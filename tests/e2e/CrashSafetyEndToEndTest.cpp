// SPDX-License-Identifier: GPL-2.0-or-later
// The archive through faults of the machine, with the real program: killed in the middle
// of saving a draw entered on the data-entry screen, and a disk that fills up during a
// save.
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>
#include <cstring>
#include <memory>
#include <sys/mount.h>
#include <unistd.h>

#include "data/ArchiveFormat.h"
#include "e2e/Desktop.h"
#include "e2e/ScreenText.h"
#include "support/Fixtures.h"
#include "support/EntryGrid.h"
#include "support/FileContents.h"

namespace quorvane::e2e {
namespace {

const QString EntryDateTitle = QStringLiteral("Enter New or Change Old Data - Select Date");

using testing::fileBytes;
using testing::writeWholeFile;

// The files of the data folder, the lock aside.
QStringList archiveFiles(const QString& folder) {
    QStringList files = QDir(folder).entryList(QDir::Files | QDir::Hidden);
    files.removeAll(QStringLiteral("quorvane.lock"));
    return files;
}

class CrashSafety : public ::testing::Test {
protected:
    // Starts the program on the archive in `dataHome` and brings up the data-entry screen
    // for the next draw with the numbers 3 9 17 25 33 selected.
    void enterNextDraw(const QString& dataHome, const QStringList& environment = {}) {
        program = std::make_unique<Program>(dataHome, qEnvironmentVariable("QUORVANE_BINARY"), QStringList{},
                                            environment);
        ASSERT_TRUE(program->waitForWindow(QStringLiteral("Quorvane")));
        program->click(339 + 114, 365 + 17);  // "Enter New or Change Old Data"
        ASSERT_TRUE(program->waitForWindow(EntryDateTitle, 5000));
        program->click(160 + 75, 310 + 20);  // "1 Draw Ahead": the next draw
        program->click(318 + 155, 310 + 30);  // "Enter/Change Data"
        ASSERT_TRUE(program->waitForWindow(QStringLiteral("Enter New Data"), 5000));
        for (int n : Entered) program->clickNow(testing::entryBoxCentre(n).x(), testing::entryBoxCentre(n).y());
        settle();
    }
    static constexpr int SaveX = 353 + 139, SaveY = 140 + 40;  // "Save New Data and Exit"
    static constexpr int Entered[] = {3, 9, 17, 25, 33};

    std::unique_ptr<Program> program;
};

// Killed inside the save for certain: the program waits at each stage of the save in turn
// and is killed there. Before the new archive is in place the old one is on the disk, after
// it the new one; either way the next start finds a whole archive and no leftover.
TEST_F(CrashSafety, AKillAtEachStageOfTheSaveLeavesTheOldOrTheNewArchive) {
    QTemporaryDir home;
    const QString folder = home.path() + QStringLiteral("/quorvane");
    const QString archive = folder + QStringLiteral("/draws.csv");
    const QString mark = home.path() + QStringLiteral("/paused");
    std::vector<DrawRecord> draws = testing::sequentialDraws(1000);
    ASSERT_TRUE(writeWholeFile(archive, writeArchive(draws)));
    const struct {
        const char* stage;
        bool newInPlace;
    } cases[] = {{"half-written", false}, {"written", false}, {"in-place", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stage);
        const QByteArray before = QByteArray::fromStdString(writeArchive(draws));
        enterNextDraw(home.path(), {QStringLiteral("QUORVANE_PAUSE_IN_SAVE=%1:%2").arg(QLatin1String(c.stage), mark)});
        program->clickNow(SaveX, SaveY);
        bool paused = false;
        for (int waited = 0; !paused && waited < 10000; waited += 10) {
            paused = QFileInfo::exists(mark);
            if (!paused) QThread::msleep(10);
        }
        ASSERT_TRUE(paused) << "the save did not reach the stage";
        program->process().kill();  // SIGKILL, inside the save
        program->process().waitForFinished();
        ASSERT_TRUE(QFile::remove(mark));

        if (c.newInPlace) draws.push_back(testing::draw(3, 9, 17, 25, 33));
        EXPECT_EQ(fileBytes(archive).toStdString(), c.newInPlace ? writeArchive(draws) : before.toStdString());
        // The next start: the archive is read and nothing of the save is left beside it.
        program = std::make_unique<Program>(home.path());
        ASSERT_TRUE(program->waitForWindow(QStringLiteral("Quorvane")));
        EXPECT_EQ(archiveFiles(folder), QStringList{QStringLiteral("draws.csv")});
        program.reset();
    }
}

// Killed at a random moment around the save, many times over: the archive on the disk is
// always whole, the old one or the old one with the new draw, and the program starts on
// it. A long archive makes the save long enough to be hit; a first save, not killed,
// tells when after the click the new archive is in place on this machine.
TEST_F(CrashSafety, AKillDuringASaveLeavesTheOldOrTheNewArchive) {
    QTemporaryDir home;
    const QString folder = home.path() + QStringLiteral("/quorvane");
    const QString archive = folder + QStringLiteral("/draws.csv");
    std::vector<DrawRecord> draws = testing::sequentialDraws(18000);
    auto withNewDraw = [](std::vector<DrawRecord> d) {
        d.push_back(testing::draw(3, 9, 17, 25, 33));
        return QByteArray::fromStdString(writeArchive(d));
    };

    // Sends the click on "Save New Data and Exit" without waiting for it.
    QProcess click;
    auto clickSave = [&] {
        const QPoint at = program->clientOrigin() + QPoint(SaveX, SaveY);
        click.start(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QString::number(at.x()),
                                                QString::number(at.y()), QStringLiteral("click"), QStringLiteral("1")});
    };

    // The new file is written unnamed and linked in place only when whole, so from outside
    // the save shows only as the moment the new archive appears.
    ASSERT_TRUE(writeWholeFile(archive, writeArchive(draws)));
    enterNextDraw(home.path());
    QElapsedTimer clock;
    clock.start();
    clickSave();
    const qint64 newSize = withNewDraw(draws).size();
    qint64 saved = -1;
    while (saved < 0 && clock.elapsed() < 10000) {
        if (QFileInfo(archive).size() == newSize) saved = clock.nsecsElapsed() / 1000;
    }
    click.waitForFinished();
    ASSERT_GE(saved, 0) << "the save did not happen";
    program->process().kill();
    program->process().waitForFinished();
    draws.push_back(testing::draw(3, 9, 17, 25, 33));

    // Each round starts the program on what the kill before left.
    int sawOld = 0, sawNew = 0, interrupted = 0;
    qint64 aim = saved;  // microseconds after the click
    for (int round = 0; round < 20; ++round) {
        const QByteArray oldText = QByteArray::fromStdString(writeArchive(draws));
        const QByteArray newText = withNewDraw(draws);
        enterNextDraw(home.path());
        EXPECT_EQ(archiveFiles(folder), QStringList{QStringLiteral("draws.csv")}) << "round " << round;
        clickSave();
        // Aimed at the moment the new archive replaces the old, which moves from run to
        // run: a kill that left the new one comes sooner the next time, one that left the
        // old one later, and each is shifted at random by up to 3 ms either way.
        const qint64 jitter = QRandomGenerator::global()->bounded(-3000, 3001);
        QThread::usleep(static_cast<unsigned long>(std::max<qint64>(0, aim + jitter)));
        program->process().kill();  // SIGKILL
        program->process().waitForFinished();
        click.waitForFinished();

        const QByteArray onDisk = fileBytes(archive);
        ASSERT_TRUE(onDisk == oldText || onDisk == newText)
            << "round " << round << ": " << onDisk.size() << " bytes on the disk";
        sawOld += onDisk == oldText;
        sawNew += onDisk == newText;
        if (onDisk == newText) draws.push_back(testing::draw(3, 9, 17, 25, 33));
        aim += onDisk == newText ? -2000 : 2000;
        interrupted += archiveFiles(folder).size() > 1;  // killed between link and rename
    }
    program = std::make_unique<Program>(home.path());
    ASSERT_TRUE(program->waitForWindow(QStringLiteral("Quorvane")));
    EXPECT_EQ(archiveFiles(folder), QStringList{QStringLiteral("draws.csv")});
    std::printf("new archive in place %lld us after the click; kills: %d left the old archive, %d the new, %d a "
                "linked temporary file\n",
                static_cast<long long>(saved), sawOld, sawNew, interrupted);
}

// A small file system of its own, filled up before the save.
class FullDisk : public CrashSafety {
protected:
    void SetUp() override {
        if (geteuid() != 0) GTEST_SKIP() << "mounting a small tmpfs for a full disk needs root";
        ASSERT_TRUE(mountPoint.isValid());
        if (::mount("tmpfs", mountPoint.path().toLocal8Bit().constData(), "tmpfs", 0, "size=512k") != 0) {
            GTEST_SKIP() << "tmpfs could not be mounted: " << std::strerror(errno);
        }
        mounted = true;
    }
    void TearDown() override {
        program.reset();  // nothing may keep a file open on it
        if (mounted) ::umount2(mountPoint.path().toLocal8Bit().constData(), MNT_DETACH);
    }
    // Fills the file system to the last byte.
    void fill() {
        QFile filler(mountPoint.path() + QStringLiteral("/filler"));
        ASSERT_TRUE(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        const QByteArray block(4096, 'x');
        while (filler.write(block) == block.size()) {
        }
        for (qint64 n = 1; filler.write(block.constData(), n) == n;) {
        }
    }

    QTemporaryDir mountPoint;
    bool mounted = false;
};

TEST_F(FullDisk, ASaveThatDoesNotFitShowsTheMessageAndLosesNothing) {
    const QString folder = mountPoint.path() + QStringLiteral("/quorvane");
    const QString archive = folder + QStringLiteral("/draws.csv");
    const std::vector<DrawRecord> before = testing::sequentialDraws(663);
    std::vector<DrawRecord> after = before;
    after.push_back(testing::draw(3, 9, 17, 25, 33));
    const QByteArray oldText = QByteArray::fromStdString(writeArchive(before));
    ASSERT_TRUE(writeWholeFile(archive, oldText.toStdString()));

    enterNextDraw(mountPoint.path());
    fill();
    program->click(SaveX, SaveY);
    // The message box, over the data-entry screen, which stays.
    ASSERT_TRUE(program->waitForWindow(QStringLiteral("Quorvane"), 5000));
    // What it says, read off the screen: why, and that nothing changed.
    EXPECT_EQ(wordsNotShown(program->wholeScreen(QStringLiteral("full-disk-message")),
                            QStringLiteral("The draw was not saved: No space left on device "
                                           "The archive is unchanged. Free some space or make the data "
                                           "folder writable, then save again. OK"))
                  .join(QLatin1Char(' '))
                  .toStdString(),
              "")
        << "the words above are not on the screen";
    EXPECT_EQ(fileBytes(archive), oldText);
    EXPECT_EQ(archiveFiles(folder), QStringList{QStringLiteral("draws.csv")});
    run(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("Return")});
    ASSERT_TRUE(program->waitForWindow(QStringLiteral("Enter New Data"), 5000));

    // With room again the same entry is saved: nothing was lost.
    ASSERT_TRUE(QFile::remove(mountPoint.path() + QStringLiteral("/filler")));
    program->click(SaveX, SaveY);
    ASSERT_TRUE(program->waitForWindow(EntryDateTitle, 5000));
    EXPECT_EQ(fileBytes(archive).toStdString(), writeArchive(after));
    program->click(318 + 155, 370 + 30);  // "Exit"
    program->click(259 + 60, 260 + 35);   // "Exit Program"
    const std::optional<int> code = program->waitForExit();
    ASSERT_TRUE(code.has_value());
    EXPECT_EQ(*code, 0);
}

}  // namespace
}  // namespace quorvane::e2e
