// SPDX-License-Identifier: GPL-2.0-or-later
// Importing from the running program as a user does it: Ctrl+O, the path typed into the
// real file chooser, the import dialog answered from the keyboard; and the first-start
// message, once across two starts.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include "data/ArchiveFormat.h"
#include "e2e/Desktop.h"
#include "support/Fixtures.h"
#include "support/FileContents.h"

namespace quorvane::e2e {
namespace {

QString xdotool(const QStringList& args) { return run(QStringLiteral("xdotool"), args); }

// The visible window of the program with exactly this name (one without metacharacters),
// once it is up; empty after the timeout.
QString windowNamed(Program& program, const QString& name, int timeoutMs = 20000) {
    const QString pid = QString::number(program.process().processId());
    for (int waited = 0;; waited += 100) {
        const QStringList ids = xdotool({QStringLiteral("search"), QStringLiteral("--all"),
                                         QStringLiteral("--onlyvisible"), QStringLiteral("--pid"), pid,
                                         QStringLiteral("--name"), '^' + name + '$'})
                                    .split('\n', Qt::SkipEmptyParts);
        if (!ids.isEmpty()) return ids.last();
        if (waited >= timeoutMs || program.process().state() == QProcess::NotRunning) return {};
        QThread::msleep(100);
    }
}

// Keys pressed in the window, as a user at its keyboard. The window is given a moment
// after it comes up, as a user's eye takes it, before its keyboard focus is relied on.
void keys(const QString& window, const QStringList& names) {
    QThread::msleep(200);
    xdotool({QStringLiteral("windowfocus"), window});
    QThread::msleep(150);
    xdotool(QStringList{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("50")} + names);
}

// Waits until no window of the name is up; whether it went.
bool gone(Program& program, const QString& name) {
    for (int waited = 0; waited < 10000; waited += 100) {
        if (windowNamed(program, name, 0).isEmpty()) return true;
        QThread::msleep(100);
    }
    return false;
}

QByteArray bytesOf(const QString& path) { return testing::fileBytes(path, "(none)"); }
using testing::writeWholeFile;

class ImportEndToEnd : public ::testing::Test {
protected:
    QString archivePath() const { return home.path() + QStringLiteral("/quorvane/draws.csv"); }
    QStringList backups() const {
        return QDir(home.path() + QStringLiteral("/quorvane/backups")).entryList(QDir::Files);
    }

    // Ctrl+O on the main window, the path typed into the chooser, Return; the import
    // dialog's window once it is up.
    QString chooseWithCtrlO(Program& program, const QString& path) {
        const QString main = windowNamed(program, QStringLiteral("Quorvane"));
        EXPECT_FALSE(main.isEmpty());
        keys(main, {QStringLiteral("ctrl+o")});
        const QString chooser = windowNamed(program, QStringLiteral("Open a Result File"));
        EXPECT_FALSE(chooser.isEmpty()) << "no file chooser after Ctrl+O";
        if (chooser.isEmpty()) return {};
        QThread::msleep(200);
        xdotool({QStringLiteral("windowfocus"), chooser});
        QThread::msleep(150);
        xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("20"), path});
        keys(chooser, {QStringLiteral("Return")});
        const QString dialog = windowNamed(program, QStringLiteral("Import Results"));
        EXPECT_FALSE(dialog.isEmpty()) << "no import dialog for " << path.toStdString();
        return dialog;
    }

    QTemporaryDir home;
    QTemporaryDir files;
};

// An archive of draws 0..299; the file holds 290..309 in Quorvane's own form.
TEST_F(ImportEndToEnd, CtrlOImportsTheChosenFileWhileCancelAndARefusedFileChangeNothing) {
    const std::vector<DrawRecord> all = testing::sequentialDraws(310);
    const std::string before = writeArchive(std::vector<DrawRecord>(all.begin(), all.begin() + 300));
    ASSERT_TRUE(writeWholeFile(archivePath(), before));
    const std::string whole = writeArchive(all);
    std::string latest = whole.substr(0, whole.find('\n') + 1);
    latest += whole.substr(whole.find("\n290,") + 1);
    const QString latestPath = files.filePath(QStringLiteral("latest.csv"));
    const QString refusedPath = files.filePath(QStringLiteral("refused.csv"));
    ASSERT_TRUE(writeWholeFile(latestPath, latest));
    ASSERT_TRUE(writeWholeFile(refusedPath, "Results\nnone this week\n"));

    Program program(home.path());
    ASSERT_TRUE(program.waitForWindow(QStringLiteral("Quorvane")));

    // A refused file offers only "Close", which Return presses.
    const QString refused = chooseWithCtrlO(program, refusedPath);
    ASSERT_FALSE(refused.isEmpty());
    keys(refused, {QStringLiteral("Return")});
    ASSERT_TRUE(gone(program, QStringLiteral("Import Results")));
    EXPECT_EQ(bytesOf(archivePath()), QByteArray::fromStdString(before));
    EXPECT_EQ(backups(), QStringList{});

    const QString cancelled = chooseWithCtrlO(program, latestPath);
    ASSERT_FALSE(cancelled.isEmpty());
    keys(cancelled, {QStringLiteral("Escape")});
    ASSERT_TRUE(gone(program, QStringLiteral("Import Results")));
    EXPECT_EQ(bytesOf(archivePath()), QByteArray::fromStdString(before));
    EXPECT_EQ(backups(), QStringList{});

    // "Import" is the default.
    const QString dialog = chooseWithCtrlO(program, latestPath);
    ASSERT_FALSE(dialog.isEmpty());
    keys(dialog, {QStringLiteral("Return")});
    const QString done = windowNamed(program, QStringLiteral("Results Imported"));
    ASSERT_FALSE(done.isEmpty());
    EXPECT_EQ(bytesOf(archivePath()), QByteArray::fromStdString(whole));
    ASSERT_EQ(backups().size(), 1);
    EXPECT_EQ(bytesOf(home.path() + QStringLiteral("/quorvane/backups/") + backups()[0]),
              QByteArray::fromStdString(before));
    keys(done, {QStringLiteral("Return")});
    EXPECT_TRUE(gone(program, QStringLiteral("Results Imported")));
    EXPECT_EQ(program.process().state(), QProcess::Running);
}

TEST_F(ImportEndToEnd, TheFirstStartMessageComesOnceAcrossTwoStarts) {
    // Settings of this test's own, in which nothing was closed yet.
    const QStringList settings{QStringLiteral("XDG_CONFIG_HOME=") + home.path() + QStringLiteral("/own-config")};
    const QString binary = qEnvironmentVariable("QUORVANE_BINARY");
    {
        Program first(home.path(), binary, {}, settings);
        ASSERT_TRUE(first.waitForWindow(QStringLiteral("Quorvane")));
        const QString message = windowNamed(first, QStringLiteral("Sample Draws"));
        ASSERT_FALSE(message.isEmpty()) << "no first-start message";
        keys(message, {QStringLiteral("Return")});
        ASSERT_TRUE(gone(first, QStringLiteral("Sample Draws")));
        first.click(259 + 60, 260 + 35);  // "Exit Program"
        EXPECT_EQ(first.waitForExit(), 0);
    }
    EXPECT_TRUE(QFile::exists(home.path() + QStringLiteral("/own-config/quorvane/quorvane.ini")));

    Program second(home.path(), binary, {}, settings);
    ASSERT_TRUE(second.waitForWindow(QStringLiteral("Quorvane")));
    // It would have come up by now: the first start's came at once.
    QThread::msleep(1500);
    EXPECT_TRUE(windowNamed(second, QStringLiteral("Sample Draws"), 0).isEmpty());
}

}  // namespace
}  // namespace quorvane::e2e
