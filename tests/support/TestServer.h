// SPDX-License-Identifier: GPL-2.0-or-later
// TestServer: an HTTP or HTTPS server on 127.0.0.1 in a thread of the test, answering each
// path as the test tells it: a file, an error, a redirect, an answer that stalls part way,
// one far larger than it says. It records the requests it got. For HTTPS it takes a
// certificate made for the test (makeTestCertificate), which the test trusts alone through
// QUORVANE_TEST_EXTRA_CA.
#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <QThread>
#include <memory>
#include <mutex>
#include <optional>

namespace quorvane::testing {

struct ServedAnswer {
    int status = 200;
    QByteArray reason = "OK";
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray body;
    // The body sent `repeat` times in all, as one answer (for answers too large to hold).
    qint64 repeat = 1;
    bool announceLength = true;
    // After this many bytes of the body, nothing more, and the connection kept open (or
    // closed, with closeAtStall: an answer that ends before its announced length).
    qint64 stallAfter = -1;
    bool closeAtStall = false;

    static ServedAnswer file(QByteArray body, QByteArray etag = {}, QByteArray lastModified = {});
    static ServedAnswer error(int status, QByteArray reason);
    static ServedAnswer redirect(const QString& to);
};

struct ServedRequest {
    QByteArray path;
    QMap<QByteArray, QByteArray> headers;  // names in lower case
};

struct TestCertificate {
    QString certificate;  // PEM files
    QString key;
};

// A self-signed certificate for `names` ("IP:127.0.0.1,DNS:localhost") made with openssl in
// `folder`; nothing when openssl fails.
std::optional<TestCertificate> makeTestCertificate(const QString& folder, const QString& file, const QString& names);

class ServerWorker;

class TestServer {
public:
    // HTTP, or HTTPS with `tls`.
    explicit TestServer(std::optional<TestCertificate> tls = std::nullopt);
    ~TestServer();

    quint16 port() const { return port_; }
    // "http://127.0.0.1:PORT" + path, or https.
    QString url(const QString& path) const;

    // ETag and Last-Modified of a served file are answered with 304 when the request names them.
    void serve(const QByteArray& path, ServedAnswer answer);
    QList<ServedRequest> requests() const;
    // Bytes of bodies written so far, over every answer.
    qint64 bodyBytesSent() const;

private:
    QThread thread_;
    ServerWorker* worker_ = nullptr;
    quint16 port_ = 0;
    bool tls_ = false;
};

// A port on 127.0.0.1 on which nothing listens (bound and closed again).
quint16 closedPort();

}  // namespace quorvane::testing
