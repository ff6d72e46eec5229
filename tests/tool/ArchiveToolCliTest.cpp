// SPDX-License-Identifier: GPL-2.0-or-later
// quorvane-archive as a process: exit codes, what goes to which stream, and the instance
// lock shared with the running program.
#include <QImage>
#include <QProcess>
#include <QThread>
#include <cstring>
#include <unistd.h>

#include "store/InstanceLock.h"
#include "store/SettingsFile.h"
#include "support/Fixtures.h"
#include "tool/ToolFixture.h"

namespace quorvane {
namespace {

using testing::historyText;

class Cli : public testing::ToolTest {
protected:
    testing::ToolRun spawn(const QStringList& args) {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("XDG_DATA_HOME", home.path());
        // As a desktop session has it: render's graphical application warns without one.
        env.insert("XDG_RUNTIME_DIR", runtime.path());
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(TOOL_BINARY), args);
        EXPECT_TRUE(p.waitForFinished(20000)) << args.join(' ').toStdString();
        return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, p.readAllStandardOutput().toStdString(),
                p.readAllStandardError().toStdString()};
    }

    // The real program's environment: this test's data folder, drawing offscreen, and
    // settings of its own in which the first-start message was closed.
    QProcessEnvironment programEnvironment() {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("XDG_DATA_HOME", home.path());
        env.insert("QT_QPA_PLATFORM", "offscreen");
        const QString configHome = home.path() + "/config";
        EXPECT_TRUE(rememberSampleNoticeClosed(configHome));
        env.insert("XDG_CONFIG_HOME", configHome);
        return env;
    }

    // The real program; it holds the instance lock once the lock file exists.
    void startProgram(QProcess& program) {
        program.setProcessEnvironment(programEnvironment());
        program.start(QStringLiteral(PROGRAM_BINARY), {});
        ASSERT_TRUE(program.waitForStarted());
        const QString lock = dataFolder() + "/quorvane.lock";
        for (int waited = 0; waited < 20000 && !QFile::exists(lock); waited += 20) QThread::msleep(20);
        ASSERT_TRUE(QFile::exists(lock));
    }

    QTemporaryDir runtime;
};

TEST_F(Cli, ExitCodesAndStreams) {
    const QString good = QString::fromStdString(scratchFile("good.txt", historyText(testing::sequentialDraws(300))));
    const QString bad = QString::fromStdString(scratchFile("bad.txt", "1 2 3\n"));
    struct Case {
        QStringList args;
        int code;
        const char* out;  // the start of standard output
        const char* err;  // the start of standard error
    };
    const Case cases[] = {
        {{"--help"}, 0, "Usage: quorvane-archive COMMAND", ""},
        {{"import", "--help"}, 0, "Usage: quorvane-archive COMMAND", ""},
        {{"--version"}, 0, "quorvane-archive " QUORVANE_VERSION "\n", ""},
        {{}, 2, "", "quorvane-archive: no command given\nTry 'quorvane-archive --help'.\n"},
        {{"paint"}, 2, "", "quorvane-archive: unknown command 'paint'"},
        {{"render"}, 2, "", "quorvane-archive: missing argument; usage: quorvane-archive render SCREEN"},
        {{"render", "main", "--texts", "--number", "35"}, 2, "", "quorvane-archive: --number does not change main"},
        {{"render", "regression", "--texts", "--number", "35"}, 2, "", "quorvane-archive: --number 35 is out of range"},
        {{"import"}, 2, "", "quorvane-archive: missing argument"},
        {{"import", good, good}, 2, "", "quorvane-archive: too many arguments for import"},
        {{"import", good, "--fast"}, 2, "", "quorvane-archive: unknown option '--fast' for import"},
        {{"import", good, "--newest-first", "--oldest-first"}, 2, "", "quorvane-archive: import takes"},
        {{"check", "x"}, 2, "", "quorvane-archive: too many arguments for check"},
        {{"import", "/no/such/file"}, 1, "", "quorvane-archive: cannot read /no/such/file"},
        {{"import", scratch.path()}, 1, "", "quorvane-archive: cannot read "},
        {{"import", bad}, 1, "", "no line of the first 1 holds a draw"},
        {{"import", good}, 0, "", ""},
        {{"check"}, 0, "", ""},
        {{"backups"}, 0, "No backups in ", ""},
        {{"backups", "x"}, 2, "", "quorvane-archive: too many arguments for backups"},
        {{"restore"}, 2, "", "quorvane-archive: missing argument; usage: quorvane-archive restore NAME"},
        {{"restore", "a", "b"}, 2, "", "quorvane-archive: too many arguments for restore"},
        {{"restore", "draws-20300101-000000-000.csv"}, 1, "", "quorvane-archive: there is no backup named"},
        {{"restore", "../draws.csv"}, 1, "", "quorvane-archive: \"../draws.csv\" is not the name of a backup"},
        {{"export"}, 0, "draw,date,n1,n2,n3,n4,n5\n0,1993-02-05,1,2,3,4,5\n", ""},
        {{"export", "/proc/self/draws.csv"}, 1, "", "quorvane-archive: /proc/self/draws.csv could not be written"},
    };
    for (const Case& c : cases) {
        const testing::ToolRun r = spawn(c.args);
        const std::string what = c.args.join(' ').toStdString();
        EXPECT_EQ(r.code, c.code) << what << "\n" << r.err;
        EXPECT_EQ(r.out.substr(0, std::strlen(c.out)), c.out) << what;
        EXPECT_EQ(r.err.substr(0, std::strlen(c.err)), c.err) << what;
        // A refused import still shows what it understood of the file; nothing else that
        // fails writes to standard output.
        if (c.code != 0 && !(c.args.size() == 2 && c.args[0] == "import" && c.args[1] == bad)) {
            EXPECT_EQ(r.out, "") << what;
        }
        if (c.code == 0) {
            EXPECT_EQ(r.err, "") << what;
        }
    }
}

TEST_F(Cli, ImportReadsStandardInputForADash) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_DATA_HOME", home.path());
    p.setProcessEnvironment(env);
    p.setStandardInputFile(QString::fromStdString(scratchFile("h.txt", historyText(testing::sequentialDraws(250)))));
    p.start(QStringLiteral(TOOL_BINARY), {"import", "-"});
    ASSERT_TRUE(p.waitForFinished(20000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    EXPECT_EQ(bytesOf(userArchivePath()), writeArchive(testing::sequentialDraws(250)));
}

TEST_F(Cli, RenderNeedsNoDisplayAndKeepsAChosenPlatform) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_DATA_HOME", home.path());
    env.insert("XDG_RUNTIME_DIR", runtime.path());
    for (const char* display : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}) env.remove(display);
    const auto render = [&env](const QStringList& args) {
        QProcess p;
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(TOOL_BINARY), QStringList{"render"} + args);
        EXPECT_TRUE(p.waitForFinished(20000));
        return testing::ToolRun{p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
                                p.readAllStandardOutput().toStdString(), p.readAllStandardError().toStdString()};
    };
    const QString file = scratch.filePath("chart.png");
    const testing::ToolRun wrote = render({"frequency-chart", "-o", file});
    EXPECT_EQ(wrote.code, 0) << wrote.err;
    EXPECT_EQ(wrote.err, "");
    EXPECT_EQ(wrote.out, "Wrote " + file.toStdString() + " (frequency-chart, 640 by 440 pixels).\n");
    EXPECT_EQ(QImage(file).size(), QSize(640, 440));

    const testing::ToolRun piped = render({"frequency-chart", "-o", "-"});
    EXPECT_EQ(piped.code, 0) << piped.err;
    EXPECT_EQ(piped.out, bytesOf(file));

    env.insert("QT_QPA_PLATFORM", "no-such-platform");
    EXPECT_NE(render({"main", "-o", file}).code, 0);
}

TEST_F(Cli, ImportWaitsForTheRunningProgramAndTakesOverAStaleLock) {
    const QString file = QString::fromStdString(scratchFile("h.txt", historyText(testing::sequentialDraws(300))));
    QProcess program;
    startProgram(program);
    const testing::ToolRun refused = spawn({"import", file});
    EXPECT_EQ(refused.code, 1);
    EXPECT_NE(refused.err.find("Quorvane is running"), std::string::npos) << refused.err;
    EXPECT_FALSE(QFile::exists(userArchivePath()));
    const testing::ToolRun restore = spawn({"restore", "draws-20300101-000000-000.csv"});
    EXPECT_EQ(restore.code, 1);
    EXPECT_EQ(restore.err,
              "quorvane-archive: Quorvane is running; close it, then restore again. The archive is unchanged.\n");

    program.kill();  // SIGKILL: the lock file stays behind
    program.waitForFinished();
    ASSERT_TRUE(QFile::exists(dataFolder() + "/quorvane.lock"));
    const testing::ToolRun taken = spawn({"import", file});
    EXPECT_EQ(taken.code, 0) << taken.err;
    EXPECT_EQ(bytesOf(userArchivePath()), writeArchive(testing::sequentialDraws(300)));
}

TEST_F(Cli, TheProgramDoesNotStartWhileAnImportHoldsTheLockAndSaysWhy) {
    const InstanceLock importing = takeInstanceLock();
    ASSERT_TRUE(importing.held());
    QProcess program;
    program.setProcessEnvironment(programEnvironment());
    program.start(QStringLiteral(PROGRAM_BINARY), {});
    const std::string expected = "quorvane: Quorvane is running (process " + std::to_string(::getpid()) +
                                 "); the lock file " + dataFolder().toStdString() + "/quorvane.lock is its own.\n";
    std::string said;
    for (int waited = 0; waited < 20000 && said.find(expected) == std::string::npos; waited += 50) {
        program.waitForReadyRead(50);
        said += program.readAllStandardError().toStdString();
    }
    EXPECT_NE(said.find(expected), std::string::npos) << said;
    // Not a silent end: the message waits to be read (the exit that follows it is the
    // end-to-end tests' to see, where a key can close it).
    EXPECT_EQ(program.state(), QProcess::Running);
    program.kill();
    program.waitForFinished();
    EXPECT_FALSE(QFile::exists(userArchivePath()));
}

}  // namespace
}  // namespace quorvane
