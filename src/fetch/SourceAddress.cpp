// SPDX-License-Identifier: GPL-2.0-or-later
#include "fetch/SourceAddress.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace quorvane {

// Sorts trimmed text into a local path or a web URL, filling just one of the address's two fields;
// each refusal writes its reason to why and returns nothing, while success leaves why untouched.
std::optional<SourceAddress> readSourceAddress(const QString& given, QString& why) {
    const QString text = given.trimmed();
    if (text.isEmpty()) {
        why = QStringLiteral("the address is empty");
        return std::nullopt;
    }
    // A scheme is two letters or more before a colon (one is a Windows drive); anything
    // else is a path.
    static const QRegularExpression scheme(QStringLiteral("^([A-Za-z][A-Za-z0-9+.-]+):"));
    const QRegularExpressionMatch match = scheme.match(text);
    const bool hasScheme = match.hasMatch();
    SourceAddress address;
    if (!hasScheme) {
        // Only the text is resolved, the file need not exist: a/../r.txt becomes r.txt in the
        // current folder.
        address.localPath = QDir::cleanPath(QFileInfo(text).absoluteFilePath());
        return address;
    }
    const QUrl url(text, QUrl::StrictMode);
    // Lower case makes HTTPS: and https: the same scheme.
    const QString name = match.captured(1).toLower();
    if (!url.isValid()) {
        why = QStringLiteral("'%1' is not a valid address: %2").arg(text, url.errorString());
        return std::nullopt;
    }
    if (name == QStringLiteral("file")) {
        if (!url.isLocalFile() || url.toLocalFile().isEmpty()) {
            why = QStringLiteral("'%1' names no local file").arg(text);
            return std::nullopt;
        }
        address.localPath = QDir::cleanPath(url.toLocalFile());
        return address;
    }
    // A host and port without a scheme end here too: localhost:8080/x is read as having the scheme
    // localhost.
    if (name != QStringLiteral("http") && name != QStringLiteral("https")) {
        why = QStringLiteral("'%1' is a %2 address; Quorvane fetches http, https and local files only").arg(text, name);
        return std::nullopt;
    }
    // http:r.txt is a well-formed URL, yet it has no host to connect to.
    if (url.host().isEmpty()) {
        why = QStringLiteral("'%1' names no host").arg(text);
        return std::nullopt;
    }
    address.url = url;
    return address;
}

}  // namespace quorvane
