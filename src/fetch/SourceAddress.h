// SPDX-License-Identifier: GPL-2.0-or-later
// SourceAddress: the address of a result file as the user gives it: an http or https URL,
// a file: URL or a local path. Anything else (ftp, a mail address, a bare host name) is
// refused with why, so a typing slip is not fetched from somewhere unexpected.
#pragma once

#include <QString>
#include <QUrl>
#include <optional>

namespace quorvane {

struct SourceAddress {
    QUrl url;          // http or https; empty for a local file
    QString localPath; // absolute; empty for a URL

    bool isLocal() const { return !localPath.isEmpty(); }
    // As it is kept and shown: the URL, or the absolute path.
    QString text() const { return isLocal() ? localPath : url.toString(); }
    // The host the messages name, or the path.
    QString place() const { return isLocal() ? localPath : url.host(); }
};

// `text` read as an address; nothing, with `why` said, when it is none Quorvane fetches.
// A relative path is taken from the current folder.
std::optional<SourceAddress> readSourceAddress(const QString& text, QString& why);

}  // namespace quorvane
