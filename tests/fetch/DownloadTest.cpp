// SPDX-License-Identifier: GPL-2.0-or-later
// Downloads against servers of the test's own on 127.0.0.1: what is taken, what is refused
// and how each refusal is named. The HTTPS server's certificates are made for the test and
// trusted only here, through QUORVANE_TEST_EXTRA_CA.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include "fetch/Download.h"
#include "support/TestServer.h"

namespace quorvane {
namespace {

using testing::ServedAnswer;
using testing::TestServer;
using Outcome = DownloadResult::Outcome;

class Downloads : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        folder = new QTemporaryDir;
        ours = testing::makeTestCertificate(folder->path(), "ours", "IP:127.0.0.1,DNS:localhost");
        otherName = testing::makeTestCertificate(folder->path(), "other", "DNS:results.example");
        // Both are trusted: the one for another name fails on its name alone.
        QFile trusted(folder->filePath("trusted.pem"));
        if (ours && otherName && trusted.open(QIODevice::WriteOnly)) {
            for (const QString& path : {ours->certificate, otherName->certificate}) {
                QFile pem(path);
                if (pem.open(QIODevice::ReadOnly)) trusted.write(pem.readAll());
            }
        }
    }
    static void TearDownTestSuite() {
        delete folder;
        folder = nullptr;
    }
    void SetUp() override {
        ASSERT_TRUE(ours && otherName) << "openssl could not make the test's certificates";
        qputenv("QUORVANE_TEST_EXTRA_CA", folder->filePath("trusted.pem").toUtf8());
        qputenv("QUORVANE_TEST_STALL_MS", "400");
    }
    void TearDown() override {
        qunsetenv("QUORVANE_TEST_EXTRA_CA");
        qunsetenv("QUORVANE_TEST_STALL_MS");
    }

    static DownloadResult get(const QString& url, const Validators& validators = {}) {
        return downloadNow(QUrl(url), validators, {});
    }

    static inline QTemporaryDir* folder = nullptr;
    static inline std::optional<testing::TestCertificate> ours, otherName;
};

const QByteArray History = "draw,date,n1,n2,n3,n4,n5\n0,1993-02-05,1,2,3,4,5\n";

TEST_F(Downloads, AFileComesWholeOverHttpAndHttps) {
    TestServer http, https(ours);
    for (TestServer* server : {&http, &https}) {
        server->serve("/draws.csv", ServedAnswer::file(History, "\"v1\"", "Mon, 04 Jan 2027 04:00:00 GMT"));
        const DownloadResult result = get(server->url("/draws.csv"));
        ASSERT_EQ(result.outcome, Outcome::Downloaded) << result.failure.toStdString();
        EXPECT_EQ(result.bytes, History);
        EXPECT_EQ(result.validators.etag, "\"v1\"");
        EXPECT_EQ(result.validators.lastModified, "Mon, 04 Jan 2027 04:00:00 GMT");
    }
    // Without a length the file ends where the connection does.
    ServedAnswer unannounced = ServedAnswer::file(History);
    unannounced.announceLength = false;
    http.serve("/plain.csv", unannounced);
    EXPECT_EQ(get(http.url("/plain.csv")).bytes, History);
}

TEST_F(Downloads, AskWhetherTheFileChangedWithWhatTheServerSaidOfIt) {
    TestServer server;
    server.serve("/draws.csv", ServedAnswer::file(History, "\"v1\""));
    server.serve("/dated.csv", ServedAnswer::file(History, {}, "Mon, 04 Jan 2027 04:00:00 GMT"));
    const DownloadResult same = get(server.url("/draws.csv"), {"\"v1\"", {}});
    EXPECT_EQ(same.outcome, Outcome::NotModified);
    EXPECT_TRUE(same.bytes.isEmpty());
    EXPECT_EQ(get(server.url("/dated.csv"), {{}, "Mon, 04 Jan 2027 04:00:00 GMT"}).outcome, Outcome::NotModified);
    // An old tag gets the file in full; no tag asks unconditionally.
    EXPECT_EQ(get(server.url("/draws.csv"), {"\"v0\"", {}}).bytes, History);
    EXPECT_EQ(get(server.url("/draws.csv")).bytes, History);
    // Both said, both asked with.
    EXPECT_EQ(get(server.url("/draws.csv"), {"\"v1\"", "Mon, 04 Jan 2027 04:00:00 GMT"}).outcome, Outcome::NotModified);
    const QList<testing::ServedRequest> requests = server.requests();
    ASSERT_EQ(requests.size(), 5);
    EXPECT_EQ(requests[4].headers.value("if-none-match"), "\"v1\"");
    EXPECT_EQ(requests[4].headers.value("if-modified-since"), "Mon, 04 Jan 2027 04:00:00 GMT");
    EXPECT_EQ(requests[0].headers.value("if-none-match"), "\"v1\"");
    EXPECT_EQ(requests[1].headers.value("if-modified-since"), "Mon, 04 Jan 2027 04:00:00 GMT");
    EXPECT_FALSE(requests[3].headers.contains("if-none-match"));
    EXPECT_FALSE(requests[3].headers.contains("if-modified-since"));
}

TEST_F(Downloads, EveryRefusalIsNamedAndBringsNoBytes) {
    TestServer http, https(ours), wrongName(otherName);
    http.serve("/gone.csv", ServedAnswer::error(404, "Not Found"));
    http.serve("/broken.csv", ServedAnswer::error(500, "Internal Server Error"));
    http.serve("/loop.csv", ServedAnswer::redirect("/loop.csv"));
    ServedAnswer stall = ServedAnswer::file(History);
    stall.stallAfter = 10;
    http.serve("/stall.csv", stall);
    ServedAnswer closed = stall;
    closed.closeAtStall = true;
    http.serve("/closed.csv", closed);
    http.serve("/bad.csv", ServedAnswer::error(400, "Bad Request"));
    http.serve("/forbidden.csv", ServedAnswer::error(403, "Forbidden"));
    http.serve("/new.csv", ServedAnswer::file(History));
    https.serve("/down.csv", ServedAnswer::redirect(http.url("/new.csv")));
    wrongName.serve("/draws.csv", ServedAnswer::file(History));
    // A page that only says where the file is: followed, however it says it.
    http.serve("/moved.csv", ServedAnswer::redirect("/new.csv"));
    // A success that is no file.
    http.serve("/empty.csv", ServedAnswer::error(204, "No Content"));

    struct Case {
        QString url;
        QString failure;  // part of the message
    };
    const Case cases[] = {
        {http.url("/bad.csv"), "127.0.0.1 answered 400 Bad Request"},
        {http.url("/forbidden.csv"), "127.0.0.1 answered 403 Forbidden"},
        {http.url("/gone.csv"), "127.0.0.1 answered 404 Not Found"},
        {http.url("/closed.csv"), "127.0.0.1 closed the connection before the whole file came"},
        {http.url("/broken.csv"), "127.0.0.1 answered 500 Internal Server Error"},
        {http.url("/empty.csv"), "127.0.0.1 answered 204, which is not a file"},
        {http.url("/loop.csv"), "127.0.0.1 redirected more than 5 times"},
        {http.url("/stall.csv"), "127.0.0.1 sent nothing for 0.4 s"},
        {https.url("/down.csv"), "redirected from https to an unencrypted address"},
        {wrongName.url("/draws.csv"), "the certificate of 127.0.0.1 does not verify"},
        {QString("http://127.0.0.1:%1/draws.csv").arg(testing::closedPort()), "127.0.0.1 refused the connection"},
        {"http://no-such-host.invalid/draws.csv",
         "no-such-host.invalid was not found: the computer may be offline, or the address mistyped"},
    };
    for (const Case& c : cases) {
        QElapsedTimer took;
        took.start();
        const DownloadResult result = get(c.url);
        // The stall is given up after the time set for it (0.4 s here), not the usual 30 s.
        if (c.url.endsWith("/stall.csv")) {
            EXPECT_LT(took.elapsed(), 10000);
        }
        EXPECT_EQ(result.outcome, Outcome::Failed) << c.url.toStdString();
        EXPECT_TRUE(result.failure.contains(c.failure)) << c.url.toStdString() << ": " << result.failure.toStdString();
        EXPECT_TRUE(result.bytes.isEmpty()) << c.url.toStdString();
    }
    // Five redirects are followed, and a sixth is not: /hopK leads on to /hop(K+1), and the
    // file is at /hop6.
    for (int hop = 0; hop < 6; ++hop) {
        http.serve("/hop" + QByteArray::number(hop), ServedAnswer::redirect(QString("/hop%1").arg(hop + 1)));
    }
    http.serve("/hop6", ServedAnswer::file(History));
    EXPECT_EQ(get(http.url("/hop1")).bytes, History);
    const DownloadResult sixth = get(http.url("/hop0"));
    EXPECT_EQ(sixth.outcome, Outcome::Failed);
    EXPECT_TRUE(sixth.failure.contains("redirected more than 5 times")) << sixth.failure.toStdString();
    EXPECT_EQ(get(http.url("/moved.csv")).bytes, History);
    // The certificate for another name names that: the text is Qt's, the host ours.
    EXPECT_TRUE(get(wrongName.url("/draws.csv")).failure.contains("host name")) << "no word of the name";
    // The test's own certificate is good only while the test trusts it.
    https.serve("/draws.csv", ServedAnswer::file(History));
    qunsetenv("QUORVANE_TEST_EXTRA_CA");
    const DownloadResult untrusted = get(https.url("/draws.csv"));
    EXPECT_EQ(untrusted.outcome, Outcome::Failed);
    EXPECT_TRUE(untrusted.failure.contains("the certificate of 127.0.0.1 does not verify")) << untrusted.failure.toStdString();
}

TEST_F(Downloads, ARedirectLeadsToTheFileWhereverItIsAndItsOwnPageIsNoPartOfIt) {
    // Servers send a short page with a redirect; a results site may send its file from
    // another host. That host, not the first, is named when it fails.
    TestServer first, other;
    const auto onLocalhost = [&other](const char* path) {
        return QString("http://localhost:%1%2").arg(other.port()).arg(path);
    };
    other.serve("/draws.csv", ServedAnswer::file(History));
    other.serve("/gone.csv", ServedAnswer::error(404, "Not Found"));
    ServedAnswer away = ServedAnswer::redirect(onLocalhost("/draws.csv"));
    away.body = "<html><body>The file has moved.</body></html>";
    first.serve("/draws.csv", away);
    first.serve("/gone.csv", ServedAnswer::redirect(onLocalhost("/gone.csv")));
    ServedAnswer here = ServedAnswer::redirect("/new.csv");
    here.body = "<html><body>Moved here.</body></html>";
    first.serve("/moved.csv", here);
    first.serve("/new.csv", ServedAnswer::file(History));

    const DownloadResult moved = get(first.url("/moved.csv"));
    ASSERT_EQ(moved.outcome, Outcome::Downloaded) << moved.failure.toStdString();
    EXPECT_EQ(moved.bytes, History);
    const DownloadResult elsewhere = get(first.url("/draws.csv"));
    ASSERT_EQ(elsewhere.outcome, Outcome::Downloaded) << elsewhere.failure.toStdString();
    EXPECT_EQ(elsewhere.bytes, History);
    const DownloadResult gone = get(first.url("/gone.csv"));
    EXPECT_EQ(gone.outcome, Outcome::Failed);
    EXPECT_TRUE(gone.failure.startsWith("localhost answered 404 Not Found")) << gone.failure.toStdString();
}

TEST_F(Downloads, StopAsSoonAsTheAnswerPassesTheLimit) {
    TestServer server;
    const QByteArray line(1 << 16, 'x');
    ServedAnswer announced = ServedAnswer::file(line);
    announced.repeat = MaxDownloadBytes / line.size() + 1;
    server.serve("/announced.csv", announced);
    ServedAnswer silent = announced;
    silent.announceLength = false;
    server.serve("/silent.csv", silent);
    // Twice the limit, announced: its size is said beside the limit's.
    ServedAnswer twice = announced;
    twice.repeat = 2 * MaxDownloadBytes / line.size();
    server.serve("/twice.csv", twice);
    // Exactly the limit is still a file.
    ServedAnswer limit = ServedAnswer::file(line);
    limit.repeat = MaxDownloadBytes / line.size();
    server.serve("/limit.csv", limit);

    const DownloadResult told = get(server.url("/announced.csv"));
    EXPECT_EQ(told.outcome, Outcome::Failed);
    EXPECT_TRUE(told.failure.contains("more than the 64 MB")) << told.failure.toStdString();
    // Refused on its announced size, long before the body was sent.
    EXPECT_LT(server.bodyBytesSent(), MaxDownloadBytes / 2);

    const DownloadResult doubled = get(server.url("/twice.csv"));
    EXPECT_EQ(doubled.failure, "the answer of 127.0.0.1 is 128 MB, more than the 64 MB a result file may have");

    const DownloadResult counted = get(server.url("/silent.csv"));
    EXPECT_EQ(counted.outcome, Outcome::Failed);
    EXPECT_TRUE(counted.failure.contains("more than the 64 MB")) << counted.failure.toStdString();
    EXPECT_TRUE(counted.bytes.isEmpty());

    const DownloadResult whole = get(server.url("/limit.csv"));
    ASSERT_EQ(whole.outcome, Outcome::Downloaded) << whole.failure.toStdString();
    EXPECT_EQ(whole.bytes.size(), MaxDownloadBytes);
}

TEST_F(Downloads, ACancelledDownloadFinishesOnceWithNothing) {
    TestServer server;
    ServedAnswer stall = ServedAnswer::file(History);
    stall.stallAfter = 10;
    server.serve("/stall.csv", stall);
    qputenv("QUORVANE_TEST_STALL_MS", "20000");
    Download download(QUrl(server.url("/stall.csv")), {});
    int finished = 0;
    DownloadResult seen;
    qint64 progressed = 0;
    QEventLoop loop;
    download.start([&](qint64 received, qint64 total) {
        progressed = received;
        EXPECT_EQ(total, History.size());
        download.cancel();
    }, [&](const DownloadResult& result) {
        ++finished;
        seen = result;
        loop.quit();
    });
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    loop.exec();
    EXPECT_EQ(progressed, 10);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(seen.outcome, Outcome::Cancelled);
    EXPECT_TRUE(seen.bytes.isEmpty());
}

TEST(ProgressText, SaysBytesAndAShareWhenTheSizeIsKnown) {
    EXPECT_EQ(progressText(800, -1), "800 bytes");
    EXPECT_EQ(progressText(12 * 1024, 40 * 1024), "12 KB of 40 KB (30%)");
    EXPECT_EQ(progressText(20 << 20, 64 << 20), "20 MB of 64 MB (31%)");
    // Past an announced size (a compressed answer, unpacked): the bytes alone.
    EXPECT_EQ(progressText(50 * 1024, 40 * 1024), "50 KB");
    // Each unit from ten of it: the figure has two digits or more, and never rounds to 0.
    const struct {
        qint64 bytes;
        const char* text;
    } sizes[] = {
        {0, "0 bytes"}, {1023, "1023 bytes"}, {10 * 1024 - 1, "10239 bytes"}, {10 * 1024, "10 KB"},
        {10 * 1024 * 1024 - 1, "10239 KB"}, {10 * 1024 * 1024, "10 MB"}, {MaxDownloadBytes, "64 MB"},
    };
    for (const auto& s : sizes) EXPECT_EQ(sizeText(s.bytes), s.text) << s.bytes;
}

}  // namespace
}  // namespace quorvane
