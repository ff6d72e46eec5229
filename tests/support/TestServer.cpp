// SPDX-License-Identifier: GPL-2.0-or-later
#include "support/TestServer.h"

#include <QFile>
#include <QProcess>
#include <QSemaphore>
#include <QSslCertificate>
#include <QSslKey>
#include <QSslSocket>
#include <QTcpServer>
#include <QTcpSocket>

namespace quorvane::testing {

ServedAnswer ServedAnswer::file(QByteArray body, QByteArray etag, QByteArray lastModified) {
    ServedAnswer answer;
    answer.body = std::move(body);
    if (!etag.isEmpty()) answer.headers.append({"ETag", etag});
    if (!lastModified.isEmpty()) answer.headers.append({"Last-Modified", lastModified});
    return answer;
}

ServedAnswer ServedAnswer::error(int status, QByteArray reason) {
    ServedAnswer answer;
    answer.status = status;
    answer.reason = std::move(reason);
    answer.body = "<html><body>" + answer.reason + "</body></html>";
    return answer;
}

ServedAnswer ServedAnswer::redirect(const QString& to) {
    ServedAnswer answer;
    answer.status = 302;
    answer.reason = "Found";
    answer.headers.append({"Location", to.toUtf8()});
    return answer;
}

std::optional<TestCertificate> makeTestCertificate(const QString& folder, const QString& file, const QString& names) {
    TestCertificate made{folder + "/" + file + ".pem", folder + "/" + file + ".key"};
    QProcess openssl;
    // -nodes leaves the key without a pass phrase, so the TestServer constructor can read it with
    // none; rsa matches the QSsl::Rsa given there.
    openssl.start("openssl", {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2", "-subj", "/CN=Quorvane test",
                              "-addext", "subjectAltName=" + names, "-keyout", made.key, "-out", made.certificate});
    if (!openssl.waitForFinished(60000) || openssl.exitStatus() != QProcess::NormalExit || openssl.exitCode() != 0) {
        return std::nullopt;
    }
    return made;
}

// Works in TestServer's thread: a connection comes in at incomingConnection, its bytes gather
// until the blank line that ends the headers, and answer() then looks up the path and writes the
// reply. The test's thread reaches answers, requests and sent too, so these three are touched
// under `lock`; certificate, key and tls are set before the thread starts and only read after
// that.
class ServerWorker : public QTcpServer {
public:
    std::mutex lock;
    QMap<QByteArray, ServedAnswer> answers;
    QList<ServedRequest> requests;
    qint64 sent = 0;
    QSslCertificate certificate;
    QSslKey key;
    bool tls = false;

protected:
    void incomingConnection(qintptr descriptor) override {
        QTcpSocket* socket = nullptr;
        if (tls) {
            auto* secure = new QSslSocket(this);
            secure->setSocketDescriptor(descriptor);
            secure->setLocalCertificate(certificate);
            secure->setPrivateKey(key);
            secure->setPeerVerifyMode(QSslSocket::VerifyNone);
            connect(secure, &QSslSocket::sslErrors, secure, [] {});
            secure->startServerEncryption();
            socket = secure;
        } else {
            socket = new QTcpSocket(this);
            socket->setSocketDescriptor(descriptor);
        }
        // Shared by the calls of the readyRead handler, since the headers may arrive in several
        // pieces. A request body is not waited for.
        auto request = std::make_shared<QByteArray>();
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QTcpSocket::errorOccurred, socket, [socket] { socket->close(); });
        connect(socket, &QTcpSocket::readyRead, socket, [this, socket, request] {
            if (request->contains("\r\n\r\n")) return;  // answered already
            *request += socket->readAll();
            if (request->contains("\r\n\r\n")) answer(socket, *request);
        });
    }

private:
    void answer(QTcpSocket* socket, const QByteArray& text) {
        ServedRequest got;
        // Splitting at the newline leaves a carriage return at the end of a line, which trimmed()
        // takes off. value() gives an empty array for a missing word, so a malformed first line
        // leaves the path empty instead of reading out of range.
        const QList<QByteArray> lines = text.left(text.indexOf("\r\n\r\n")).split('\n');
        const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
        got.path = first.value(1);
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const qsizetype colon = lines[i].indexOf(':');
            if (colon > 0) got.headers.insert(lines[i].left(colon).trimmed().toLower(), lines[i].mid(colon + 1).trimmed());
        }
        ServedAnswer answer = ServedAnswer::error(404, "Not Found");
        {
            std::lock_guard<std::mutex> guard(lock);
            // Recorded before the reply is written, so a client that has its answer finds its
            // request in requests(). A path nobody served keeps the 404 set above.
            requests.append(got);
            if (answers.contains(got.path)) answer = answers.value(got.path);
        }
        QByteArray etag, modified;
        for (const auto& [name, value] : answer.headers) {
            if (name == "ETag") etag = value;
            if (name == "Last-Modified") modified = value;
        }
        // When the answer has an ETag, its date is not consulted. Both are compared as exact
        // bytes, so a request date merely later than Last-Modified still gets the full body.
        const bool unchanged = answer.status == 200 &&
                               ((!etag.isEmpty() && got.headers.value("if-none-match") == etag) ||
                                (etag.isEmpty() && !modified.isEmpty() && got.headers.value("if-modified-since") == modified));
        QByteArray head;
        if (unchanged) {
            head = "HTTP/1.1 304 Not Modified\r\nConnection: close\r\n";
            if (!etag.isEmpty()) head += "ETag: " + etag + "\r\n";
            socket->write(head + "\r\n");
            socket->disconnectFromHost();
            return;
        }
        head = "HTTP/1.1 " + QByteArray::number(answer.status) + " " + answer.reason + "\r\nConnection: close\r\n";
        for (const auto& [name, value] : answer.headers) head += name + ": " + value + "\r\n";
        // The length announced is that of the whole answer, stall or not. A body of 1000 bytes
        // with repeat 3 and stallAfter 1500 announces 3000; `more` then writes 1000 bytes, starts
        // the body again, writes 500 and stops.
        const qint64 length = answer.body.size() * answer.repeat;
        if (answer.announceLength) head += "Content-Length: " + QByteArray::number(length) + "\r\n";
        socket->write(head + "\r\n");
        // The body goes out as the socket takes it, so a large one is never held whole.
        auto left = std::make_shared<qint64>(answer.stallAfter >= 0 ? std::min(answer.stallAfter, length) : length);
        auto offset = std::make_shared<qint64>(0);
        const bool stalls = answer.stallAfter >= 0 && !answer.closeAtStall;
        const QByteArray body = answer.body;
        // connect keeps a copy of this lambda and the direct call below uses another; left and
        // offset are shared pointers so that both count down the same answer.
        auto more = [this, socket, left, offset, body, stalls] {
            // Filling stops once 1 MiB waits in the socket; bytesWritten calls this again as the
            // data drains.
            while (*left > 0 && socket->bytesToWrite() < (1 << 20)) {
                const qint64 at = *offset % body.size();
                const qint64 n = std::min<qint64>({*left, body.size() - at, 1 << 16});
                socket->write(body.constData() + at, n);
                *left -= n;
                *offset += n;
                std::lock_guard<std::mutex> guard(lock);
                sent += n;
            }
            // An answer that stalls stays open with 0 left. Otherwise -1 marks the end as handled,
            // so that bytesWritten signals still to come do not disconnect a second time.
            if (*left == 0 && !stalls) {
                *left = -1;
                socket->disconnectFromHost();
            }
        };
        if (body.isEmpty()) *left = 0;
        connect(socket, &QTcpSocket::bytesWritten, socket, more);
        more();
    }
};

TestServer::TestServer(std::optional<TestCertificate> tls) : tls_(tls.has_value()) {
    worker_ = new ServerWorker;
    if (tls) {
        QFile certificate(tls->certificate), key(tls->key);
        if (certificate.open(QIODevice::ReadOnly)) worker_->certificate = QSslCertificate(certificate.readAll(), QSsl::Pem);
        if (key.open(QIODevice::ReadOnly)) worker_->key = QSslKey(key.readAll(), QSsl::Rsa, QSsl::Pem);
        worker_->tls = true;
    }
    worker_->moveToThread(&thread_);
    thread_.start();
    QSemaphore listening;
    // Runs in the worker's thread, where the listening socket has to live; port 0 lets the system
    // choose a free one. The semaphore holds the constructor back until port_ is set, and so keeps
    // the captured local alive as well.
    QMetaObject::invokeMethod(worker_, [this, &listening] {
        worker_->listen(QHostAddress::LocalHost, 0);
        port_ = worker_->serverPort();
        listening.release();
    });
    listening.acquire();
}

TestServer::~TestServer() {
    // The worker is deleted in its own thread, and the sockets, its children, go with it. This has
    // to come before quit(): with the event loop ended, the blocking call would wait for ever.
    QMetaObject::invokeMethod(worker_, [this] {
        worker_->close();
        delete worker_;
    }, Qt::BlockingQueuedConnection);
    thread_.quit();
    thread_.wait();
}

QString TestServer::url(const QString& path) const {
    // The path is filled in last, so that a percent sign in it, as in "/a%20b", is not taken for a
    // placeholder.
    return QString("%1://127.0.0.1:%2%3").arg(tls_ ? "https" : "http").arg(port_).arg(path);
}

void TestServer::serve(const QByteArray& path, ServedAnswer answer) {
    std::lock_guard<std::mutex> guard(worker_->lock);
    worker_->answers.insert(path, std::move(answer));
}

QList<ServedRequest> TestServer::requests() const {
    std::lock_guard<std::mutex> guard(worker_->lock);
    return worker_->requests;
}

qint64 TestServer::bodyBytesSent() const {
    std::lock_guard<std::mutex> guard(worker_->lock);
    return worker_->sent;
}

quint16 closedPort() {
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    const quint16 port = probe.serverPort();
    probe.close();
    return port;
}

}  // namespace quorvane::testing
