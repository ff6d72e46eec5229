// SPDX-License-Identifier: GPL-2.0-or-later
// source and update, in-process against HTTP and HTTPS servers of the test's own, and the
// binary killed in the middle of a download.
#include <QElapsedTimer>
#include <QProcess>
#include <QThread>

#include "store/InstanceLock.h"
#include "store/SettingsFile.h"
#include "store/UpdateSource.h"
#include "support/Fixtures.h"
#include "support/TestServer.h"
#include "tool/ToolFixture.h"

namespace quorvane {
namespace {

using testing::historyText;
using testing::ServedAnswer;
using testing::TestServer;
using testing::ToolRun;

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

class Update : public testing::UpdateTest {
protected:
    // The requests for `path` that asked whether it changed.
    static int conditional(const TestServer& server, const QByteArray& path) {
        int n = 0;
        for (const testing::ServedRequest& r : server.requests()) {
            n += r.path == path && (r.headers.contains("if-none-match") || r.headers.contains("if-modified-since"));
        }
        return n;
    }
};

TEST_F(Update, AddsTheNewDrawsThenAsksOnlyWhetherTheFileChanged) {
    TestServer server;
    server.serve("/latest.csv", ServedAnswer::file(latest, "\"v1\""));
    ASSERT_EQ(tool({"source", server.url("/latest.csv").toStdString()}).code, 0);

    const ToolRun added = tool({"update"});
    ASSERT_EQ(added.code, 0) << added.err;
    // Not a terminal: no progress, only the import's report.
    EXPECT_EQ(added.err, "");
    EXPECT_TRUE(contains(added.out, "adds 10 draws: 300..309, 1995-05-27 to 1995-06-12")) << added.out;
    EXPECT_FALSE(contains(added.out, "Up to date")) << added.out;
    EXPECT_EQ(bytesOf(userArchivePath()), writeArchive(all));
    EXPECT_EQ(backupTexts(), std::vector<std::string>{before});

    const ToolRun same = tool({"update"});
    ASSERT_EQ(same.code, 0) << same.err;
    EXPECT_TRUE(contains(same.out, server.url("/latest.csv").toStdString() + " is unchanged since the last update.\n")) << same.out;
    EXPECT_TRUE(contains(same.out, "Up to date: 310 draws, the last draw 309 on 1995-06-12.")) << same.out;
    EXPECT_EQ(conditional(server, "/latest.csv"), 1);
    EXPECT_EQ(bytesOf(userArchivePath()), writeArchive(all));
    EXPECT_EQ(backupFiles().size(), 1);

    // Once the archive is not the one the update left (an undo here), the file is fetched
    // and imported in full again.
    writeUserArchive(before);
    const ToolRun again = tool({"update"});
    ASSERT_EQ(again.code, 0) << again.err;
    EXPECT_EQ(conditional(server, "/latest.csv"), 1);
    EXPECT_EQ(bytesOf(userArchivePath()), writeArchive(all));
}

TEST_F(Update, WhatTheServerSaidIsKeptOnlyWhenTheArchiveHoldsTheWholeDownload) {
    TestServer server;
    server.serve("/latest.csv", ServedAnswer::file(latest, {}, "Sun, 03 Jan 2027 20:00:00 GMT"));
    ASSERT_EQ(tool({"source", server.url("/latest.csv").toStdString()}).code, 0);

    const ToolRun dry = tool({"update", "--dry-run"});
    ASSERT_EQ(dry.code, 0) << dry.err;
    EXPECT_TRUE(contains(dry.out, "Dry run: nothing was written.")) << dry.out;
    EXPECT_EQ(bytesOf(userArchivePath()), before);
    ASSERT_EQ(tool({"update"}).code, 0);
    EXPECT_EQ(conditional(server, "/latest.csv"), 0) << "a dry run left something to ask with";
    EXPECT_EQ(bytesOf(userArchivePath()), writeArchive(all));

    // A stored draw changed at the source: refused, and what was kept is forgotten.
    std::vector<DrawRecord> changed = all;
    changed[295] = testing::draw(1, 2, 3, 4, 5);
    const QByteArray corrected = QByteArray::fromStdString(historyText({changed.begin() + 290, changed.end()}, 290));
    server.serve("/latest.csv", ServedAnswer::file(corrected, "\"v2\""));
    const ToolRun refused = tool({"update"});
    EXPECT_EQ(refused.code, 1);
    EXPECT_TRUE(contains(refused.err, "1 2 3 4 5")) << refused.err;
    EXPECT_TRUE(contains(refused.err, "--replace")) << refused.err;
    EXPECT_EQ(bytesOf(userArchivePath()), writeArchive(all));
    EXPECT_EQ(backupFiles().size(), 1);
    EXPECT_EQ(conditional(server, "/latest.csv"), 1);  // with the Last-Modified kept before
    const ToolRun full = tool({"update"});
    EXPECT_EQ(full.code, 1);
    EXPECT_EQ(conditional(server, "/latest.csv"), 1) << "asked with what a refused update left";

    // A dry run writes nothing, the settings file included: what was kept from the last
    // update stays, even when the file has changed since.
    server.serve("/latest.csv", ServedAnswer::file(latest, "\"v3\""));
    ASSERT_EQ(tool({"update"}).code, 0);
    ASSERT_TRUE(validatorsFor(server.url("/latest.csv")));
    const std::string settings = bytesOf(settingsFile());
    server.serve("/latest.csv", ServedAnswer::file(latest, "\"v4\""));
    const ToolRun dryChanged = tool({"update", "--dry-run"});
    ASSERT_EQ(dryChanged.code, 0) << dryChanged.err;
    EXPECT_EQ(bytesOf(settingsFile()), settings);
    EXPECT_EQ(bytesOf(userArchivePath()), writeArchive(all));

    // Downloaded again (its tag changed), and nothing new: said as up to date.
    const ToolRun retagged = tool({"update"});
    ASSERT_EQ(retagged.code, 0) << retagged.err;
    EXPECT_TRUE(contains(retagged.out, "Up to date: 310 draws, the last draw 309 on 1995-06-12.")) << retagged.out;

    // With --replace the archive becomes the file's whole history, its changed draw too.
    server.serve("/latest.csv", ServedAnswer::file(QByteArray::fromStdString(historyText(changed, 0)), "\"v5\""));
    const ToolRun replaced = tool({"update", "--replace"});
    ASSERT_EQ(replaced.code, 0) << replaced.err;
    EXPECT_EQ(bytesOf(userArchivePath()), writeArchive(changed));
}

TEST_F(Update, TheSourceKeepsTheImportsOptionsAndAnAddressGivenOnceIsNotKept) {
    // A whole history without dates, oldest first: only its order option makes it a file.
    const std::vector<DrawRecord> shipped = readArchive(testing::shippedArchiveText()).draws;
    std::vector<DrawRecord> grown = shipped;
    grown.push_back(testing::draw(7, 8, 9, 10, 11));
    const QByteArray undated = QByteArray::fromStdString(testing::undatedText(grown));
    writeUserArchive(writeArchive(shipped));
    TestServer server;
    server.serve("/undated.csv", ServedAnswer::file(undated));
    const std::string url = server.url("/undated.csv").toStdString();

    const ToolRun none = tool({"source"});
    EXPECT_EQ(none.code, 0) << "showing that nothing is set is no failure";
    EXPECT_TRUE(contains(none.out, "No source is set")) << none.out;
    const ToolRun refused = tool({"update"});
    EXPECT_EQ(refused.code, 1);
    EXPECT_TRUE(contains(refused.err, "no source is set")) << refused.err;

    // Once, without the order: the file cannot be read, and nothing is kept.
    EXPECT_EQ(tool({"update", url}).code, 1);
    EXPECT_TRUE(contains(tool({"source"}).out, "No source is set"));

    // Typed with its scheme in capitals: kept, and said, as the address it is.
    const ToolRun set = tool({"source", "HTTP" + url.substr(4), "--oldest-first"});
    ASSERT_EQ(set.code, 0) << set.err;
    EXPECT_EQ(set.out, "update fetches " + url + " with --oldest-first.\n");
    const ToolRun shown = tool({"source"});
    EXPECT_EQ(shown.out, url + "\n  with --oldest-first\n");
    // Options given to update stand instead of the source's.
    EXPECT_EQ(tool({"update", "--newest-first", "--dry-run"}).code, 1);
    const ToolRun added = tool({"update"});
    ASSERT_EQ(added.code, 0) << added.err;
    EXPECT_EQ(bytesOf(userArchivePath()), writeArchive(grown));

    // Options with blanks are shown as they would be typed.
    ASSERT_EQ(tool({"source", url, "--columns", "Date,Ball 1,N2,N3,N4,N5"}).code, 0);
    EXPECT_EQ(tool({"source"}).out, url + "\n  with '--columns=Date,Ball 1,N2,N3,N4,N5'\n");
    ASSERT_EQ(tool({"source", url, "--columns", "Date,Ball's 1,N2,N3,N4,N5"}).code, 0);
    EXPECT_EQ(tool({"source"}).out, url + "\n  with '--columns=Date,Ball'\\''s 1,N2,N3,N4,N5'\n");
    ASSERT_EQ(tool({"source", url, "--columns", "Date,Ball\t1,N2,N3,N4,N5"}).code, 0);
    EXPECT_EQ(tool({"source"}).out, url + "\n  with '--columns=Date,Ball\t1,N2,N3,N4,N5'\n");
    ASSERT_EQ(tool({"source", url, "--columns", "Date,\"N1\",N2,N3,N4,N5"}).code, 0);
    EXPECT_EQ(tool({"source"}).out, url + "\n  with '--columns=Date,\"N1\",N2,N3,N4,N5'\n");
    // What a shell reads as more than a letter is quoted too, and only that.
    for (const char* name : {"N(1)", "N$1", "N;1", "N&1", "N|1", "N*1", "N<1", "N#1", "N!1", "N`1", "N\\1"}) {
        const std::string columns = std::string("Date,") + name + ",N2,N3,N4,N5";
        ASSERT_EQ(tool({"source", url, "--columns", columns}).code, 0) << name;
        EXPECT_EQ(tool({"source"}).out, url + "\n  with '--columns=" + columns + "'\n") << name;
    }
    ASSERT_EQ(tool({"source", url, "--columns", "Date,N_1,N-2,N.3,N:4,N/5", "--date-format", "%d/%m/%Y"}).code, 0);
    EXPECT_EQ(tool({"source"}).out, url + "\n  with --columns=Date,N_1,N-2,N.3,N:4,N/5 --date-format=%d/%m/%Y\n");
    // Several options, each a word of its own.
    const ToolRun two = tool({"source", url, "--oldest-first", "--date-order", "DMY"});
    ASSERT_EQ(two.code, 0) << two.err;
    EXPECT_EQ(two.out, "update fetches " + url + " with --oldest-first --date-order=DMY.\n");
    EXPECT_EQ(tool({"source"}).out, url + "\n  with --oldest-first --date-order=DMY\n");
    ASSERT_EQ(tool({"source", url, "--oldest-first"}).code, 0);
    for (const std::vector<std::string>& misuse :
         {std::vector<std::string>{"source", url, "--oldest-first", "--newest-first"},
          {"source", "ftp://results.example/x.csv"}, {"source", "--clear", url}, {"source", "--oldest-first"},
          {"update", "ftp://results.example/x.csv"},
          {"update", "--date-order", "XYZ"}}) {
        EXPECT_EQ(tool(misuse).code, 2) << misuse[1];
    }
    EXPECT_EQ(tool({"source"}).out, url + "\n  with --oldest-first\n");
    // Options kept in the settings that no longer read are the source's fault, not the
    // command's: refused, naming them.
    ASSERT_TRUE(storeSource({QString::fromStdString(url), {"--date-order=XYZ"}}));
    const ToolRun badOptions = tool({"update"});
    EXPECT_EQ(badOptions.code, 1);
    EXPECT_TRUE(contains(badOptions.err, "the source's options: ")) << badOptions.err;
    // So is a kept address that is none update fetches.
    ASSERT_TRUE(storeSource({"ftp://results.example/x.csv", {}}));
    const ToolRun badAddress = tool({"update"});
    EXPECT_EQ(badAddress.code, 1);
    EXPECT_TRUE(contains(badAddress.err, "the source: 'ftp://results.example/x.csv' is a ftp address")) << badAddress.err;
    // Settings that cannot be written: said, and nothing claimed.
    {
        const QString ini = settingsFile();
        ASSERT_TRUE(QFile::remove(ini));
        ASSERT_TRUE(QDir().mkpath(ini));  // a folder where the file goes
        const ToolRun unwritable = tool({"source", url});
        EXPECT_EQ(unwritable.code, 1);
        EXPECT_TRUE(contains(unwritable.err, "could not write " + ini.toStdString())) << unwritable.err;
        EXPECT_EQ(unwritable.out, "");
        const ToolRun uncleared = tool({"source", "--clear"});
        EXPECT_EQ(uncleared.code, 1);
        EXPECT_TRUE(contains(uncleared.err, "could not write " + ini.toStdString())) << uncleared.err;
        EXPECT_EQ(uncleared.out, "");
        ASSERT_TRUE(QDir(ini).removeRecursively());
        ASSERT_TRUE(storeSource({QString::fromStdString(url), {"--oldest-first"}}));
    }
    const ToolRun cleared = tool({"source", "--clear"});
    ASSERT_EQ(cleared.code, 0) << cleared.err;
    EXPECT_EQ(cleared.out, "No source is set now.\n");
    EXPECT_TRUE(contains(tool({"source"}).out, "No source is set"));

    // An address given once, read whole into the archive: what its server said is not
    // kept, as the address is not.
    server.serve("/tagged.csv", ServedAnswer::file(undated, "\"once\""));
    const ToolRun once = tool({"update", server.url("/tagged.csv").toStdString(), "--oldest-first"});
    ASSERT_EQ(once.code, 0) << once.err;
    EXPECT_EQ(bytesOf(userArchivePath()), writeArchive(grown));
    EXPECT_FALSE(validatorsFor(server.url("/tagged.csv")));
    // Nor while a source is set: what is kept is the source's alone.
    ASSERT_EQ(tool({"source", url, "--oldest-first"}).code, 0);
    const ToolRun beside = tool({"update", server.url("/tagged.csv").toStdString(), "--oldest-first"});
    ASSERT_EQ(beside.code, 0) << beside.err;
    EXPECT_FALSE(validatorsFor(server.url("/tagged.csv")));
}

TEST_F(Update, AFailedDownloadIsNamedAndChangesNothing) {
    TestServer http;
    http.serve("/gone.csv", ServedAnswer::error(404, "Not Found"));
    http.serve("/broken.csv", ServedAnswer::error(500, "Internal Server Error"));
    ServedAnswer stall = ServedAnswer::file(latest);
    stall.stallAfter = 100;
    http.serve("/stall.csv", stall);
    http.serve("/page.html", ServedAnswer::file("<!DOCTYPE html>\n<html><head><title>Results</title></head><body>"
                                                "<table><tr><td>5/27/1995</td><td>1</td></tr></table></body></html>\n"));
    http.serve("/loop.csv", ServedAnswer::redirect("/loop.csv"));
    ServedAnswer huge = ServedAnswer::file(QByteArray(1 << 20, '1'));
    huge.repeat = 65;
    huge.announceLength = false;
    http.serve("/huge.csv", huge);
    struct Case {
        std::string url;
        std::string err;  // part of what is said
    };
    const Case cases[] = {
        {http.url("/gone.csv").toStdString(), ": 127.0.0.1 answered 404 Not Found. The archive is unchanged."},
        {http.url("/broken.csv").toStdString(), ": 127.0.0.1 answered 500 Internal Server Error. The archive is unchanged."},
        {http.url("/stall.csv").toStdString(), ": 127.0.0.1 sent nothing for 0.4 s. The archive is unchanged."},
        {QString("http://127.0.0.1:%1/x.csv").arg(testing::closedPort()).toStdString(), "127.0.0.1 refused the connection"},
        {http.url("/loop.csv").toStdString(), "127.0.0.1 redirected more than 5 times"},
        {http.url("/huge.csv").toStdString(), "more than the 64 MB a result file may have"},
        // The page is handed to the import, which refuses it as it refuses the saved file.
        {http.url("/page.html").toStdString(), "was not imported; the archive is unchanged"},
        // A local file that is not there is as much a failure.
        {scratch.filePath("gone.txt").toStdString(), "gone.txt"},
    };
    for (const Case& c : cases) {
        const ToolRun r = tool({"update", c.url});
        EXPECT_EQ(r.code, 1) << c.url;
        EXPECT_TRUE(contains(r.err, c.err)) << c.url << "\n" << r.err;
        if (c.url.starts_with("http") && !c.url.ends_with(".html")) {
            EXPECT_TRUE(contains(r.err, "could not download " + c.url + ": ")) << r.err;
        }
        EXPECT_EQ(bytesOf(userArchivePath()), before) << c.url;
        EXPECT_EQ(backupFiles(), QStringList{}) << c.url;
        EXPECT_EQ(QDir(dataFolder()).entryList(QDir::Files | QDir::Hidden), QStringList{"draws.csv"}) << c.url;
    }
}

TEST_F(Update, KilledInTheMiddleOfADownloadLeavesEveryFileAsItWas) {
    TestServer server;
    ServedAnswer stall = ServedAnswer::file(latest);
    stall.stallAfter = 200;
    server.serve("/latest.csv", stall);
    ASSERT_EQ(tool({"source", server.url("/latest.csv").toStdString()}).code, 0);
    const QString settings = config.filePath("quorvane/quorvane.ini");
    const QByteArray settingsBefore = fileBytes(settings);

    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QUORVANE_TEST_STALL_MS", "60000");
    child.setProcessEnvironment(env);
    child.start(TOOL_BINARY, {"update"});
    ASSERT_TRUE(child.waitForStarted());
    QElapsedTimer waited;
    waited.start();
    while (server.bodyBytesSent() < 200 && waited.elapsed() < 20000) QThread::msleep(10);
    ASSERT_EQ(server.bodyBytesSent(), 200);
    EXPECT_EQ(child.state(), QProcess::Running);
    child.kill();
    ASSERT_TRUE(child.waitForFinished());

    EXPECT_EQ(bytesOf(userArchivePath()), before);
    EXPECT_EQ(backupFiles(), QStringList{});
    // The lock it held stays behind, and the next command takes it over as stale.
    QStringList left = QDir(dataFolder()).entryList(QDir::Files | QDir::Hidden);
    left.removeAll("quorvane.lock");
    EXPECT_EQ(left, QStringList{"draws.csv"});
    EXPECT_EQ(fileBytes(settings), settingsBefore);
    // And the next update brings the draws.
    server.serve("/latest.csv", ServedAnswer::file(latest));
    ASSERT_EQ(tool({"update"}).code, 0);
    EXPECT_EQ(bytesOf(userArchivePath()), writeArchive(all));
}

TEST_F(Update, WhileQuorvaneRunsOnlyADryRunDownloads) {
    TestServer server;
    server.serve("/latest.csv", ServedAnswer::file(latest));
    ASSERT_EQ(tool({"source", server.url("/latest.csv").toStdString()}).code, 0);
    {
        const InstanceLock running = takeInstanceLock();
        ASSERT_TRUE(running.held());
        const ToolRun r = tool({"update"});
        EXPECT_EQ(r.code, 1);
        EXPECT_TRUE(contains(r.err, "Quorvane is running; close it, then update again.")) << r.err;
        EXPECT_TRUE(server.requests().isEmpty()) << "downloaded only to be refused";
        EXPECT_EQ(tool({"update", "--dry-run"}).code, 0);
        EXPECT_EQ(server.requests().size(), 1);
    }
    EXPECT_EQ(bytesOf(userArchivePath()), before);
    ASSERT_EQ(tool({"update"}).code, 0);
    EXPECT_EQ(bytesOf(userArchivePath()), writeArchive(all));
}

TEST_F(Update, ShowsProgressOnATerminalOnly) {
    TestServer server;
    server.serve("/latest.csv", ServedAnswer::file(latest));
    const QString url = server.url("/latest.csv");
    // script(1) gives the tool a terminal; the plain run has a pipe.
    QProcess onTerminal;
    onTerminal.start("script", {"-qec", QString("'%1' update --dry-run '%2'").arg(TOOL_BINARY, url), "/dev/null"});
    ASSERT_TRUE(onTerminal.waitForFinished(30000));
    const QString seen = QString::fromUtf8(onTerminal.readAllStandardOutput());
    EXPECT_EQ(onTerminal.exitCode(), 0) << seen.toStdString();
    const QString whole = QString("%1 bytes of %1 bytes (100%)").arg(latest.size());
    // Each figure over the one before, on one line.
    EXPECT_TRUE(seen.contains("\rDownloading 127.0.0.1: " + whole)) << seen.toStdString();

    // What is written to a file or a pipe does not matter: the progress is on standard error.
    QProcess outToFile;
    outToFile.start("script", {"-qec", QString("'%1' update --dry-run '%2' > /dev/null").arg(TOOL_BINARY, url), "/dev/null"});
    ASSERT_TRUE(outToFile.waitForFinished(30000));
    const QString progressOnly = QString::fromUtf8(outToFile.readAllStandardOutput());
    EXPECT_TRUE(progressOnly.contains("\rDownloading 127.0.0.1: " + whole)) << progressOnly.toStdString();
    EXPECT_FALSE(progressOnly.contains("Dry run")) << progressOnly.toStdString();

    QProcess piped;
    piped.start(TOOL_BINARY, {"update", "--dry-run", url});
    ASSERT_TRUE(piped.waitForFinished(30000));
    EXPECT_EQ(piped.exitCode(), 0);
    EXPECT_EQ(piped.readAllStandardError(), "");
    EXPECT_TRUE(piped.readAllStandardOutput().contains("Dry run: nothing was written."));
}

TEST_F(Update, OverHttpsAndFromALocalFile) {
    QTemporaryDir folder;
    const std::optional<testing::TestCertificate> ours =
        testing::makeTestCertificate(folder.path(), "ours", "IP:127.0.0.1");
    ASSERT_TRUE(ours);
    qputenv("QUORVANE_TEST_EXTRA_CA", ours->certificate.toUtf8());
    TestServer https(ours);
    https.serve("/latest.csv", ServedAnswer::file(latest));
    const ToolRun secure = tool({"update", https.url("/latest.csv").toStdString(), "--dry-run"});
    qunsetenv("QUORVANE_TEST_EXTRA_CA");
    ASSERT_EQ(secure.code, 0) << secure.err;
    EXPECT_TRUE(contains(secure.out, "adds 10 draws")) << secure.out;

    const std::string file = scratchFile("latest.txt", latest.toStdString());
    ASSERT_EQ(tool({"source", file}).code, 0);
    EXPECT_EQ(tool({"source"}).out, file + "\n");
    const ToolRun dry = tool({"update", "--dry-run"});
    ASSERT_EQ(dry.code, 0) << dry.err;
    EXPECT_TRUE(contains(dry.out, "Dry run: nothing was written.")) << dry.out;
    EXPECT_EQ(bytesOf(userArchivePath()), before);
    const ToolRun added = tool({"update"});
    ASSERT_EQ(added.code, 0) << added.err;
    EXPECT_TRUE(contains(added.out, "adds 10 draws")) << added.out;
    EXPECT_FALSE(contains(added.out, "Up to date")) << added.out;
    EXPECT_EQ(bytesOf(userArchivePath()), writeArchive(all));
    const ToolRun same = tool({"update"});
    EXPECT_TRUE(contains(same.out, "Up to date: 310 draws, the last draw 309 on 1995-06-12.")) << same.out;
}

TEST_F(Update, ALocalSourceIsReadWithItsOptionsAndChangesStoredDrawsOnlyWithReplace) {
    // Without dates, oldest first: only the source's order option makes it a file.
    const std::string file = scratchFile("undated.txt", testing::undatedText(all));
    ASSERT_EQ(tool({"source", file, "--oldest-first"}).code, 0);
    const ToolRun added = tool({"update"});
    ASSERT_EQ(added.code, 0) << added.err;
    EXPECT_EQ(bytesOf(userArchivePath()), writeArchive(all));

    std::vector<DrawRecord> changed = all;
    changed[295] = testing::draw(1, 2, 3, 4, 5);
    scratchFile("undated.txt", testing::undatedText(changed));
    const ToolRun refused = tool({"update"});
    EXPECT_EQ(refused.code, 1);
    EXPECT_TRUE(contains(refused.err, "--replace")) << refused.err;
    EXPECT_EQ(bytesOf(userArchivePath()), writeArchive(all));
    const ToolRun replaced = tool({"update", "--replace"});
    ASSERT_EQ(replaced.code, 0) << replaced.err;
    EXPECT_EQ(bytesOf(userArchivePath()), writeArchive(changed));
}

}  // namespace
}  // namespace quorvane
