// SPDX-License-Identifier: GPL-2.0-or-later
#include "data/ProgramState.h"

#include <chrono>
#include <utility>

namespace quorvane {

// Makes random sets from a clock reading and assembles the starting state, which takes over the
// draws it is given.
void ProgramState::GenerateRandomSet() {
    // Calling an empty std::function would throw, so the system clock stands in when none is set.
    quorvane::GenerateRandomSet(RandomSet, Clock ? Clock() : systemClockReading());
}

std::uint64_t systemClockReading() {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::microseconds>(now).count());
}

ProgramState startingState(DrawData draws) {
    ProgramState state;
    state.Draws = std::move(draws);
    state.Clock = systemClockReading;
    state.GenerateRandomSet();
    state.TestedNumber = 1;
    return state;
}

}  // namespace quorvane
