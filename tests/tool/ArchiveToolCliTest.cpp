// SPDX-License-Identifier: GPL-2.0-or-later
// quorvane-archive as a process: exit codes, what goes to which stream, and the instance
// lock shared with the running program.
#include <QImage>
#include <QProcess>
#include <QThread>
#include <cstring>
#include <fstream>
#include <iterator>
#include <unistd.h>

#include "store/InstanceLock.h"
#include "store/SettingsFile.h"
#include "import/KindFiles.h"
#include "support/Fixtures.h"
#include "tool/ToolFixture.h"

namespace quorvane {
namespace {

using testing::historyText;

// Runs the built tool and the real program as child processes, with the test's data folder in
// their environment. spawn gives back a tool run's exit code and both its streams; startProgram
// brings the program up and waits for its lock, so that a later spawn meets a locked folder. The
// tests then compare the streams and look at what was left in the data folder.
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
        // A run that crashed counts as -1, which is none of the codes the tests expect, so it
        // cannot pass for an ordinary refusal.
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
        // The settings lie inside the test's temporary folder, so they go when it goes, and those
        // of whoever runs the tests are neither read nor changed.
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
        // Looks every 20 ms for up to 20 s: waitForStarted tells only that the process runs, and
        // an import begun before the lock file exists might not be refused.
        for (int waited = 0; waited < 20000 && !QFile::exists(lock); waited += 20) QThread::msleep(20);
        ASSERT_TRUE(QFile::exists(lock));
    }

    QTemporaryDir runtime;
};

// Every kind of result file through the tool as a user gives it, under names that do
// not tell (or mislead about) what it is: read by what it is, the same draws each time.
TEST_F(Cli, ADryRunImportReadsEveryKindOfFile) {
    // The same 300 draws go into JSON, an HTML table, tab-separated text and a sheet packed both
    // as xlsx and as ods, so that the format differs and the content does not. The old .xls format
    // comes from a fixture file instead.
    const std::vector<DrawRecord> draws = testing::sequentialDraws(300);
    // Joins the numbers of draw i: draw 0 with a comma is "1,2,3,4,5".
    const auto numbers = [&](std::size_t i, const char* sep) {
        std::string out;
        for (std::size_t k = 0; k < NumbersPerDraw; ++k) out += (k ? sep : "") + std::to_string(draws[i].numbers[k]);
        return out;
    };
    std::string json = "[", html = "<html><head><meta charset=\"utf-8\"></head><body><table><tr><th>Date</th><th>Numbers</th></tr>", tabs;
    testing::Sheet sheet{"Results", {{testing::text("Date"), testing::text("N1"), testing::text("N2"), testing::text("N3"),
                                      testing::text("N4"), testing::text("N5")}}};
    std::vector<std::string> days;
    for (std::size_t i = 0; i < draws.size(); ++i) {
        const std::string date = isoDate(static_cast<int>(i));
        json += std::string(i ? "," : "") + "{\"date\":\"" + date + "\",\"numbers\":[" + numbers(i, ",") + "]}";
        // Each number has a span of its own with no space between them, so a reader that merely
        // dropped the tags would see 12345 for the first draw.
        html += "<tr><td>" + date + "</td><td><span>" + numbers(i, "</span><span>") + "</span></td></tr>";
        tabs += date + "\t" + numbers(i, "\t") + "\n";
        // A spreadsheet stores a date as the number of days since 1899-12-30, hence the
        // subtraction: 1993-02-05 becomes 34005.
        std::vector<testing::SheetCell> row{testing::day(daysFromCivil(DrawDate(static_cast<int>(i)).year, DrawDate(static_cast<int>(i)).month,
                                                                        DrawDate(static_cast<int>(i)).day) - daysFromCivil(1899, 12, 30))};
        for (std::size_t k = 0; k < NumbersPerDraw; ++k) row.push_back(testing::number(draws[i].numbers[k]));
        sheet.rows.push_back(row);
        days.push_back(date);
    }
    json += "]";
    html += "</table></body></html>";
    std::ifstream in(QUORVANE_SOURCE_DIR "/tests/import/fixtures/results.xls", std::ios::binary);
    const std::string xls((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Apart from results.json the names mislead or say nothing: the HTML page and the tabbed text
    // are called .xls, the xlsx ends in .csv, the ods has no extension and the real .xls ends in
    // .txt. Going by the name would misread them.
    const struct {
        const char* name;
        std::string bytes;
        const char* kind;  // the summary's first line
    } cases[] = {
        {"results.json", json, "JSON: 300 records, UTF-8"},
        {"results.xls", html, "HTML page: 1 table, UTF-8, as the page declares"},
        {"download.xls", tabs, "text: UTF-8, tab-separated"},
        {"results.xlsx.csv", testing::xlsxOf({sheet}), "Excel workbook (.xlsx): sheet \"Results\""},
        {"results", testing::odsOf({sheet}, days), "OpenDocument spreadsheet (.ods): sheet \"Results\""},
        {"results.txt", xls, "Excel 97-2003 workbook (.xls): sheets \"1993\" and \"1994\" joined"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = QString::fromStdString(scratchFile(c.name, c.bytes));
        const testing::ToolRun r = spawn({"import", "--dry-run", file});
        EXPECT_EQ(r.code, 0) << r.out << r.err;
        EXPECT_NE(r.out.find(std::string("  ") + c.kind + "\n"), std::string::npos) << r.out;
        EXPECT_NE(r.out.find("Dry run: nothing was written."), std::string::npos) << r.out;
        EXPECT_FALSE(QFile::exists(userArchivePath()));
    }
    // A kind that is not read says what the file is and what to do.
    const testing::ToolRun pdf = spawn({"import", "--dry-run", QString::fromStdString(scratchFile("results.csv", "%PDF-1.5\n"))});
    // A file that is refused gives 1; 2 stands for a wrong command line, as the table in
    // ExitCodesAndStreams shows.
    EXPECT_EQ(pdf.code, 1);
    EXPECT_NE(pdf.err.find("this is a PDF file; save the results as CSV from the site, or copy the table's text into a file\n"), std::string::npos) << pdf.err;
}

TEST_F(Cli, ExitCodesAndStreams) {
    const QString good = QString::fromStdString(scratchFile("good.txt", historyText(testing::sequentialDraws(300))));
    const QString bad = QString::fromStdString(scratchFile("bad.txt", "1 2 3\n"));
    struct Case {
        QStringList args;
        int code;
        const char* out;  // the start of standard output
        const char* err;  // the start of standard error
    };
    // Code 0 is success, 1 a sound command whose file, backup or target fails, 2 a wrong command
    // line. The rows run in order in one data folder: the one import that succeeds comes before
    // the check, backups and export rows that should succeed, and draw 0 with 1 to 5 in the export
    // comes from it. /proc/self takes no new files, so the last row fails even for root.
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
        // After "--" every word is a file's name, an option's name too.
        {{"check", "--", "--help"}, 2, "", "quorvane-archive: too many arguments for check"},
        {{"import", "--", "--version"}, 1, "", "quorvane-archive: cannot read --version"},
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
        {{"export", "-"}, 0, "draw,date,n1,n2,n3,n4,n5\n0,1993-02-05,1,2,3,4,5\n", ""},
        {{"export", "/proc/self/draws.csv"}, 1, "", "quorvane-archive: /proc/self/draws.csv could not be written"},
    };
    for (const Case& c : cases) {
        const testing::ToolRun r = spawn(c.args);
        const std::string what = c.args.join(' ').toStdString();
        EXPECT_EQ(r.code, c.code) << what << "\n" << r.err;
        // Only as many characters as the table gives are compared, so an empty string there asks
        // nothing of the stream; the two checks below demand emptiness where it is due.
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

// Starts the process itself, since spawn has no way to give it a standard input. The file must be
// set before start, and its end is the end of the input the tool reads.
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
    // A platform or display inherited from the session that runs the tests would let render
    // succeed without choosing a platform by itself.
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
    // Byte for byte the same picture: a message such as the "Wrote" line above would spoil a PNG
    // sent to standard output.
    EXPECT_EQ(piped.out, bytesOf(file));

    // The lambda holds env by reference, so this reaches the next run.
    env.insert("QT_QPA_PLATFORM", "no-such-platform");
    // Qt aborts when it cannot load the platform asked for, which counts as -1 here, so the check
    // is for anything but 0. A tool that replaced the chosen platform with its own would succeed
    // and fail this test.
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
    // No such backup exists, yet the answer is about the lock, so the lock is tried first. In
    // ExitCodesAndStreams, with no program running, the same name gives "there is no backup
    // named".
    const testing::ToolRun restore = spawn({"restore", "draws-20300101-000000-000.csv"});
    EXPECT_EQ(restore.code, 1);
    EXPECT_EQ(restore.err,
              "quorvane-archive: Quorvane is running; close it, then restore again. The archive is unchanged.\n");

    program.kill();  // SIGKILL: the lock file stays behind
    // On Unix a killed child keeps its process number until its parent waits for it, so without
    // this the owner of the lock could still seem alive to the import.
    program.waitForFinished();
    // Without the file left behind, the import below would have nothing to take over and would
    // prove nothing.
    ASSERT_TRUE(QFile::exists(dataFolder() + "/quorvane.lock"));
    const testing::ToolRun taken = spawn({"import", file});
    EXPECT_EQ(taken.code, 0) << taken.err;
    EXPECT_EQ(bytesOf(userArchivePath()), writeArchive(testing::sequentialDraws(300)));
}

TEST_F(Cli, TheProgramDoesNotStartWhileAnImportHoldsTheLockAndSaysWhy) {
    // The test's own process plays the part of the import, so the program has to name getpid() as
    // the holder of the lock.
    const InstanceLock importing = takeInstanceLock();
    ASSERT_TRUE(importing.held());
    QProcess program;
    program.setProcessEnvironment(programEnvironment());
    program.start(QStringLiteral(PROGRAM_BINARY), {});
    const std::string expected = "quorvane: Quorvane is running (process " + std::to_string(::getpid()) +
                                 "); the lock file " + dataFolder().toStdString() + "/quorvane.lock is its own.\n";
    std::string said;
    // At most 400 turns of up to 50 ms. The message may come in pieces, so what is read is added
    // up and the whole of it searched in each turn.
    for (int waited = 0; waited < 20000 && said.find(expected) == std::string::npos; waited += 50) {
        program.waitForReadyRead(50);
        said += program.readAllStandardError().toStdString();
    }
    EXPECT_NE(said.find(expected), std::string::npos) << said;
    // Not a silent end: the message waits to be read (the exit that follows it is the
    // end-to-end tests' to see, where a key can close it).
    EXPECT_EQ(program.state(), QProcess::Running);
    // The program is waiting for its message to be closed, which nobody does here, so it is ended
    // by force.
    program.kill();
    program.waitForFinished();
    EXPECT_FALSE(QFile::exists(userArchivePath()));
}

}  // namespace
}  // namespace quorvane
