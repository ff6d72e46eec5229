// SPDX-License-Identifier: GPL-2.0-or-later
#include "store/InstanceLock.h"

#include <QFileInfo>
#include <cerrno>

#include "store/ArchiveStore.h"
#include "store/SystemReason.h"

namespace quorvane {

QString instanceLockPath() { return dataFolder() + QStringLiteral("/quorvane.lock"); }

InstanceLock takeInstanceLock() {
    InstanceLock lock;
    const QString path = instanceLockPath();
    if (const std::optional<QString> why = folderFault(dataFolder())) {
        lock.why = QStringLiteral("The lock file %1 could not be made: %2.").arg(path, *why);
        return lock;
    }
    auto file = std::make_unique<QLockFile>(path);
    file->setStaleLockTime(0);
    errno = 0;
    if (file->tryLock(0)) {
        lock.file = std::move(file);
        return lock;
    }
    const int saved = errno;
    // QLockFile takes a folder in its place for a lock held by another process.
    if (QFileInfo(path).isDir()) {
        lock.why = QStringLiteral("The lock file %1 could not be made: a folder of that name is in the way.").arg(path);
        return lock;
    }
    if (file->error() == QLockFile::LockFailedError) {
        lock.anotherRuns = true;
        return lock;
    }
    // QLockFile keeps no text of its own; the errno of its failed open says why.
    const QString reason =
        systemReason(saved == 0 && file->error() == QLockFile::PermissionError ? EACCES : saved);
    lock.why = QStringLiteral("The lock file %1 could not be made: %2.").arg(path, reason);
    return lock;
}

}  // namespace quorvane
