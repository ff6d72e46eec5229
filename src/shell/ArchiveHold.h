// SPDX-License-Identifier: GPL-2.0-or-later
// ArchiveHold: how the running program holds its archive: the instance lock taken at
// start-up (or, with the user's leave, not: the program then runs read-only), and the
// saves of the data-entry screen, which write only under that lock and only over the file
// the program read.
#pragma once

#include "data/ProgramState.h"
#include "store/ArchiveStore.h"
#include "store/InstanceLock.h"

namespace quorvane {

// What start-up does when the lock was not taken and no other instance of this machine
// holds it: says why and lets the user go on read-only or quit (for a lock of another
// machine's process, also remove it and go on with it). True to go on; `lock` is then the
// lock taken, or still not held for read-only.
bool goOnWithoutTheLock(InstanceLock& lock);

// The message and exit of a start refused because another instance runs here.
int refuseSecondStart(const InstanceLock& lock);

// Sets the state's SaveArchive and ReloadArchive for the archive `loaded` read at start-up,
// under `lock`, which must outlive the state's use of them.
void holdArchive(ProgramState& state, const ArchiveLoad& loaded, const InstanceLock& lock);

// The reason every save gives while the program runs without the lock.
std::string readOnlyReason(const InstanceLock& lock);

}  // namespace quorvane
