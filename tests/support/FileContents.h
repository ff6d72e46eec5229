// SPDX-License-Identifier: GPL-2.0-or-later
// Whole files for the tests that write a file for the program to read or read back what it
// wrote, and what the system answers when a file is made in a folder (to tell a refusal
// the tests rely on from a machine that allows everything).
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <cerrno>
#include <fcntl.h>
#include <string_view>
#include <unistd.h>

namespace quorvane::testing {

// The file's bytes, or `unreadable` when it cannot be read.
inline QByteArray fileBytes(const QString& path, const QByteArray& unreadable = {}) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : unreadable;
}

// Writes `text` as the whole file, making its folder first; whether all of it was written.
inline bool writeWholeFile(const QString& path, std::string_view text) {
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) return false;
    QFile f(path);
    return f.open(QIODevice::WriteOnly) &&
           f.write(text.data(), static_cast<qint64>(text.size())) == static_cast<qint64>(text.size());
}

// What the system answers when a file is made in `folder`, as the lock file is: 0 or errno.
inline int errnoOfMakingAFileIn(const QString& folder) {
    const QByteArray path = QFile::encodeName(folder + "/probe");
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return errno;
    ::close(fd);
    ::unlink(path.constData());
    return 0;
}

// The same for a save's temporary file, which is made beside the archive under a name of its
// own, exclusively.
inline int errnoOfMakingATemporaryFileIn(const QString& folder) { return errnoOfMakingAFileIn(folder); }

}  // namespace quorvane::testing
