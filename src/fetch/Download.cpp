// SPDX-License-Identifier: GPL-2.0-or-later
#include "fetch/Download.h"

#include <QEventLoop>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslConfiguration>
#include <QSslError>
#include <QSslSocket>
#include <QTimer>

namespace quorvane {
namespace {

// Fetches one address into memory with Qt's network classes and turns its ending into one
// DownloadResult. start() sends the request and connects the reply's signals; onReadyRead gathers
// the body in bytes_. A stop from this side takes two steps, a mark in cancelled_ or over_ and
// then abort(), and onFinished reads those marks before the reply's own error to pick the outcome.
// finish() then lets go of reply_, which is set only while a transfer is under way, and calls the
// caller back. downloadNow wraps all this in a local event loop.
constexpr qint64 ReadAhead = 1 << 20;

// Unset, unreadable, zero or negative values fall back to 30 * 1000 = 30000 ms.
int stallMilliseconds() {
    bool ok = false;
    const int ms = qEnvironmentVariableIntValue("QUORVANE_TEST_STALL_MS", &ok);
    return ok && ms > 0 ? ms : StallSeconds * 1000;
}

QSslConfiguration tlsConfiguration() {
    // This is a copy, so an added certificate counts only for requests given this configuration.
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    const QString extra = qEnvironmentVariable("QUORVANE_TEST_EXTRA_CA");
    if (!extra.isEmpty()) tls.addCaCertificates(extra, QSsl::Pem);
    return tls;
}

}  // namespace

// Divisions round down, and a larger unit starts only at ten of it: 10239 stays in bytes, 10240
// becomes 10 KB.
QString sizeText(qint64 bytes) {
    if (bytes < 10 * 1024) return QStringLiteral("%1 bytes").arg(bytes);
    if (bytes < 10 * 1024 * 1024) return QStringLiteral("%1 KB").arg(bytes / 1024);
    return QStringLiteral("%1 MB").arg(bytes / (1024 * 1024));
}

QString progressText(qint64 received, qint64 total) {
    // A compressed answer announces its compressed size; past it, only the bytes are known.
    if (total <= 0 || received > total) return sizeText(received);
    return QStringLiteral("%1 of %2 (%3%)").arg(sizeText(received), sizeText(total)).arg(received * 100 / total);
}

Download::Download(QUrl url, Validators validators, QObject* parent)
    : QObject(parent), url_(std::move(url)), validators_(std::move(validators)),
      network_(new QNetworkAccessManager(this)) {}

Download::~Download() {
    // abort() makes the reply emit finished; disconnecting first keeps that from calling
    // onFinished on an object being destroyed.
    if (reply_) {
        reply_->disconnect(this);
        reply_->abort();
    }
}

void Download::start(Progress progress, Finished finished) {
    progress_ = std::move(progress);
    finished_ = std::move(finished);
    stallMs_ = stallMilliseconds();

    if (url_.scheme() == QStringLiteral("https") && !QSslSocket::supportsSsl()) {
        // Without Qt's OpenSSL backend (or the OpenSSL library) there is no verified TLS.
        QTimer::singleShot(0, this, [this] {
            // The outcome keeps its default, Failed. reply_ is still null here, so finished_ is
            // called directly, as finish() needs a reply.
            DownloadResult result;
            result.failure = QStringLiteral("https is not available: Qt's OpenSSL backend or the OpenSSL library is missing");
            if (finished_) finished_(result);
        });
        return;
    }
    QNetworkRequest request(url_);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setMaximumRedirectsAllowed(MaxRedirects);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setTransferTimeout(stallMs_);
    request.setSslConfiguration(tlsConfiguration());
    request.setHeader(QNetworkRequest::UserAgentHeader, QStringLiteral("Quorvane"));
    if (!validators_.etag.isEmpty()) request.setRawHeader("If-None-Match", validators_.etag);
    if (!validators_.lastModified.isEmpty()) request.setRawHeader("If-Modified-Since", validators_.lastModified);

    reply_ = network_->get(request);
    // Qt reads on in a thread of its own; a bounded buffer keeps it from running far past
    // the limit before the answer's size or bytes are seen here.
    reply_->setReadBufferSize(ReadAhead);
    // Without an announced length total_ is -1, which passes the limit check, and the count in
    // onReadyRead has to catch an oversized body. over_ is set before abort(), because onFinished
    // can run inside that call.
    connect(reply_, &QNetworkReply::metaDataChanged, this, [this] {
        const QVariant length = reply_->header(QNetworkRequest::ContentLengthHeader);
        total_ = length.isValid() ? length.toLongLong() : -1;
        if (total_ > MaxDownloadBytes) {
            over_ = QStringLiteral("the answer of %1 is %2, more than the %3 a result file may have")
                        .arg(url_.host(), sizeText(total_), sizeText(MaxDownloadBytes));
            reply_->abort();
        }
    });
    connect(reply_, &QNetworkReply::readyRead, this, &Download::onReadyRead);
    // The errors are only noted for failureText; the handshake still fails, since ignoreSslErrors
    // is not called.
    connect(reply_, &QNetworkReply::sslErrors, this, [this](const QList<QSslError>& errors) {
        QStringList texts;
        for (const QSslError& error : errors) texts << error.errorString();
        sslErrors_ = texts.join(QStringLiteral("; "));
    });
    connect(reply_, &QNetworkReply::finished, this, &Download::onFinished);
}

void Download::cancel() {
    if (!reply_) return;
    // The mark comes before abort(), which can run onFinished at once; otherwise the ending would
    // be read as a stall.
    cancelled_ = true;
    reply_->abort();
}

void Download::onReadyRead() {
    if (!reply_ || !over_.isEmpty()) return;
    // A redirect's or an error page's own body is not the file.
    const int status = reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // Status 0 means that none is known and lets the bytes through; onFinished still demands 200.
    // Other bodies are read and dropped, since an unread one could fill the bounded buffer and
    // hold up the transfer.
    if (status != 200 && status != 0) {
        reply_->readAll();
        return;
    }
    const QByteArray chunk = reply_->readAll();
    // Checked before the chunk is added, so bytes_ never exceeds the limit; a body of exactly
    // MaxDownloadBytes passes.
    if (bytes_.size() + chunk.size() > MaxDownloadBytes) {
        over_ = QStringLiteral("the answer of %1 is more than the %2 a result file may have")
                    .arg(url_.host(), sizeText(MaxDownloadBytes));
        bytes_.clear();
        reply_->abort();
        return;
    }
    bytes_ += chunk;
    if (progress_) progress_(bytes_.size(), total_);
}

QString Download::failureText() const {
    const QString host = reply_->url().host().isEmpty() ? url_.host() : reply_->url().host();
    const int status = reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // Checked before the error code, because Qt sets one for these answers too and the server's
    // own status and phrase say more.
    if (status >= 400) {
        const QString phrase = reply_->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
        return QStringLiteral("%1 answered %2%3").arg(host).arg(status).arg(phrase.isEmpty() ? QString() : QLatin1Char(' ') + phrase);
    }
    switch (reply_->error()) {
    case QNetworkReply::ConnectionRefusedError:
        return QStringLiteral("%1 refused the connection").arg(host);
    case QNetworkReply::HostNotFoundError:
        return QStringLiteral("%1 was not found: the computer may be offline, or the address mistyped").arg(host);
    case QNetworkReply::RemoteHostClosedError:
        return QStringLiteral("%1 closed the connection before the whole file came").arg(host);
    // A stall of 30000 ms reads as 30 s, and a shortened one of 250 ms as 0.25 s.
    case QNetworkReply::OperationCanceledError:
        // Not cancelled by the user, so by the transfer timeout.
        return QStringLiteral("%1 sent nothing for %2 s").arg(host).arg(stallMs_ / 1000.0);
    case QNetworkReply::TimeoutError:
        return QStringLiteral("%1 did not answer").arg(host);
    case QNetworkReply::SslHandshakeFailedError:
        return QStringLiteral("the certificate of %1 does not verify%2")
            .arg(host, sslErrors_.isEmpty() ? QString() : QStringLiteral(": ") + sslErrors_);
    case QNetworkReply::TooManyRedirectsError:
        return QStringLiteral("%1 redirected more than %2 times").arg(host).arg(MaxRedirects);
    case QNetworkReply::InsecureRedirectError:
        return QStringLiteral("%1 redirected from https to an unencrypted address, which is refused").arg(host);
    default:
        return QStringLiteral("%1: %2").arg(host, reply_->errorString());
    }
}

void Download::onFinished() {
    if (!reply_) return;
    DownloadResult result;
    const int status = reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // The order matters: an abort from here also leaves an error on the reply, so the marks must
    // be tested before it.
    if (cancelled_) {
        result.outcome = DownloadResult::Outcome::Cancelled;
    } else if (!over_.isEmpty()) {
        result.failure = over_;
    } else if (reply_->error() == QNetworkReply::NoError && status == 304) {
        result.outcome = DownloadResult::Outcome::NotModified;
    } else if (reply_->error() == QNetworkReply::NoError && status == 200) {
        result.outcome = DownloadResult::Outcome::Downloaded;
        result.bytes = std::move(bytes_);
        result.validators.etag = reply_->rawHeader("ETag");
        result.validators.lastModified = reply_->rawHeader("Last-Modified");
    } else if (reply_->error() == QNetworkReply::NoError) {
        result.failure = QStringLiteral("%1 answered %2, which is not a file").arg(url_.host()).arg(status);
    } else {
        result.failure = failureText();
    }
    bytes_.clear();
    finish(std::move(result));
}

void Download::finish(DownloadResult result) {
    // This runs inside the reply's own finished signal, so the reply is deleted later, from the
    // event loop. reply_ is cleared before the callback, so running() is already false there.
    reply_->deleteLater();
    reply_ = nullptr;
    if (result.outcome != DownloadResult::Outcome::Downloaded) result.bytes.clear();
    if (finished_) finished_(result);
}

DownloadResult downloadNow(const QUrl& url, const Validators& validators, const Download::Progress& progress) {
    QEventLoop loop;
    DownloadResult outcome;
    bool done = false;
    Download download(url, validators);
    download.start(progress, [&](const DownloadResult& result) {
        outcome = result;
        done = true;
        loop.quit();
    });
    // A quit() before exec() would be lost and the loop would wait for ever, so done is checked
    // first.
    if (!done) loop.exec();
    return outcome;
}

}  // namespace quorvane
