// SPDX-License-Identifier: GPL-2.0-or-later
// InstanceLock: the lock file in the data folder that lets one Quorvane run at a time and
// keeps the archive tool from replacing the archive under a running program (or the
// program from starting while the tool replaces it).
//
// A lock left by a process that no longer runs is taken over; age alone never makes a
// lock stale, since the first instance may run for days.
#pragma once

#include <QLockFile>
#include <QString>
#include <memory>

namespace quorvane {

struct InstanceLock {
    std::unique_ptr<QLockFile> file;  // set while this process holds the lock
    bool anotherRuns = false;         // a running process holds it
    QString why;                      // when neither: why the lock could not be taken, in the system's words

    bool held() const { return file != nullptr; }
};

QString instanceLockPath();  // quorvane.lock in the data folder
InstanceLock takeInstanceLock();

}  // namespace quorvane
