// SPDX-License-Identifier: GPL-2.0-or-later
#include "data/ProgramState.h"

#include <chrono>

namespace quorvane {

void ProgramState::GenerateRandomSet() {
    // The qualifier reaches the free function, whose name the member hides; while no Clock is set,
    // the system clock gives the seed.
    quorvane::GenerateRandomSet(RandomSet, Clock ? Clock() : systemClockReading());
}

std::uint64_t systemClockReading() {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::microseconds>(now).count());
}

}  // namespace quorvane
