// SPDX-License-Identifier: GPL-2.0-or-later
// InstanceLock: the lock file in the data folder that lets one Quorvane run at a time and
// keeps the archive tool from replacing the archive under a running program (or the
// program from starting while the tool replaces it).
//
// The lock file holds the holder's process id, its program, its machine's name and id and
// the boot it runs in, one a line, as earlier versions wrote it. It is written whole under another name and then linked into place,
// so that a kill at any moment leaves either no lock file or a whole one, never an empty
// one. A lock is stale, and taken over, when its process is gone (on this machine, in this
// boot), or when the file is empty or cannot be read and is older than StaleLockSeconds (an
// instance just starting, of a version that made it empty first, writes it within that
// time). Age alone never makes a whole lock stale, since the first instance may run for
// days. A lock of another machine's process is never taken over: whether it runs cannot be
// told from here, so the lock names the machine, and only the user removes it.
#pragma once

#include <QString>
#include <memory>

namespace quorvane {

inline constexpr int StaleLockSeconds = 5;

// The lock file while this process holds it: removed when it ends.
class HeldLockFile;

struct InstanceLock {
    std::shared_ptr<HeldLockFile> file;  // set while this process holds the lock
    QString path;                        // the lock file held
    bool anotherRuns = false;            // a running process of this machine holds it
    bool elsewhere = false;              // a process of another machine holds it
    long long holderPid = 0;             // who holds it, when anotherRuns or elsewhere
    QString holderHost;
    QString why;                         // when not held: why, whole, in the system's words where it has some

    bool held() const { return file != nullptr; }
};

QString instanceLockPath();  // quorvane.lock in the data folder
InstanceLock takeInstanceLock();

// Removes the lock file of a process of another machine, once the user has said that it no
// longer runs, and takes the lock. Refuses a lock of this machine or one that changed.
InstanceLock removeLockOfElsewhere(const InstanceLock& refused);

}  // namespace quorvane
