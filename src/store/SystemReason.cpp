// SPDX-License-Identifier: GPL-2.0-or-later
#include "store/SystemReason.h"

#include <QDir>
#include <QFileInfo>
#include <cerrno>
#include <cstring>

namespace quorvane {

// Puts failed file operations into words, preferring Qt's text and falling back on errno, and
// checks paths for faults, where an empty result means none was found.
QString systemReason(const QString& qtSays, int savedErrno) {
    const bool saysNothing = qtSays.isEmpty() || qtSays == QLatin1String("Unknown error");
    return saysNothing ? systemReason(savedErrno) : qtSays;
}

QString systemReason(int savedErrno) {
    // strerror(0) would describe success, which is no reason for a failure.
    if (savedErrno == 0) return QStringLiteral("the system gave no reason");
    return QString::fromLocal8Bit(std::strerror(savedErrno));
}

std::optional<QString> folderFault(const QString& path) {
    errno = 0;
    if (QDir().mkpath(path)) return std::nullopt;
    // Copied at once, since building the message may itself change errno.
    const int saved = errno;
    return QStringLiteral("the folder %1 could not be made: %2").arg(path, systemReason(saved));
}

std::optional<QString> danglingLinkFault(const QString& path) {
    const QFileInfo info(path);
    // exists() follows the link; a loop of links ends nowhere too.
    if (!info.isSymLink() || info.exists()) return std::nullopt;
    return QStringLiteral("%1 is a symbolic link to %2, which does not exist").arg(path, info.symLinkTarget());
}

}  // namespace quorvane
