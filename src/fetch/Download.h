// SPDX-License-Identifier: GPL-2.0-or-later
// Download: one result file fetched over http or https into memory, never onto disk, so a
// download that fails, is cancelled or is killed leaves nothing behind, and the bytes go
// only to the import that asked for them.
//
// The rules are fixed, not options: a certificate that does not verify ends the download
// (Qt's default, which nothing here relaxes); at most MaxRedirects redirects, none from
// https to http; StallSeconds without a byte ends it; an answer over MaxDownloadBytes ends
// it as soon as that is known, from its announced size or from the bytes themselves.
// With a validator from an earlier download the request is conditional, and a 304 answer
// is NotModified with no bytes.
//
// Test-only settings, read from the environment when a download starts:
// QUORVANE_TEST_STALL_MS shortens the stall timeout; QUORVANE_TEST_EXTRA_CA names a PEM
// file of certificates trusted besides the system's, for the tests' own servers.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QUrl>
#include <functional>

class QNetworkAccessManager;
class QNetworkReply;

namespace quorvane {

inline constexpr qint64 MaxDownloadBytes = 64LL << 20;
inline constexpr int MaxRedirects = 5;
inline constexpr int StallSeconds = 30;

// What the server said of the bytes last time, sent back to ask whether they changed.
struct Validators {
    QByteArray etag;
    QByteArray lastModified;
    bool empty() const { return etag.isEmpty() && lastModified.isEmpty(); }
};

struct DownloadResult {
    enum class Outcome { Downloaded, NotModified, Failed, Cancelled };
    Outcome outcome = Outcome::Failed;
    QByteArray bytes;        // the whole answer, when Downloaded
    Validators validators;   // the answer's ETag and Last-Modified, when Downloaded
    QString failure;         // why, when Failed: a sentence fragment naming the host
};

class Download : public QObject {
public:
    // Progress: bytes so far and the announced size, or -1 when the server gives none.
    using Progress = std::function<void(qint64 received, qint64 total)>;
    using Finished = std::function<void(const DownloadResult&)>;

    Download(QUrl url, Validators validators, QObject* parent = nullptr);
    ~Download() override;

    // Starts; `finished` is called once, from the event loop, also after cancel().
    void start(Progress progress, Finished finished);
    // Drops what came so far; the download finishes as Cancelled.
    void cancel();
    bool running() const { return reply_ != nullptr; }

private:
    void onReadyRead();
    void onFinished();
    void finish(DownloadResult result);
    QString failureText() const;

    QUrl url_;
    Validators validators_;
    QNetworkAccessManager* network_;
    QNetworkReply* reply_ = nullptr;
    Progress progress_;
    Finished finished_;
    QByteArray bytes_;
    qint64 total_ = -1;
    QString over_;        // why the download was stopped from here, if it was
    QString sslErrors_;   // what the certificate check found
    bool cancelled_ = false;
    int stallMs_ = StallSeconds * 1000;
};

// Downloads `url` in a local event loop: for the tool, which has no other.
DownloadResult downloadNow(const QUrl& url, const Validators& validators, const Download::Progress& progress);

// "12 MB", "40 KB", "800 bytes": for progress and messages.
QString sizeText(qint64 bytes);
// "12 KB of 40 KB (30%)" when the size is known (and not passed), else "12 KB".
QString progressText(qint64 received, qint64 total);

}  // namespace quorvane
