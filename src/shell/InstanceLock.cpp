/*
 * Makes the data folder and tries once, without waiting, for its lock file; the result holds
 * either the lock, the news that another program has it, or a reason in words.
 */
#include "shell/InstanceLock.h"

#include <QDir>

#include "shell/ArchiveStore.h"

namespace quorvane {

InstanceLock takeInstanceLock() {
    InstanceLock lock;
    const QString folder = dataFolder();
    QDir().mkpath(folder);
    const QString path = folder + QStringLiteral("/quorvane.lock");
    auto file = std::make_unique<QLockFile>(path);
    // Zero means that age alone never makes a lock stale, however long its holder has been
    // running.
    file->setStaleLockTime(0);
    if (file->tryLock(0)) {
        lock.file = std::move(file);
    } else if (file->error() == QLockFile::LockFailedError) {
        lock.anotherRuns = true;
    } else {
        lock.why = QStringLiteral("The lock file %1 could not be made.").arg(path);
    }
    return lock;
}

}  // namespace quorvane
