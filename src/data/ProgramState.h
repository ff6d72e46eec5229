// SPDX-License-Identifier: GPL-2.0-or-later
// ProgramState: everything the screens share, in one object passed to them.
//
// The screens read and write these values by the names the program has always used; a
// test makes its own state and so needs no globals. The clock is the only outside input a
// screen's behaviour depends on, and it comes in here.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "data/DrawData.h"
#include "data/RandomSet.h"

namespace quorvane {

struct ProgramState {
    DrawData Draws;
    std::int16_t ScreenId = 0;
    std::int16_t TestedNumber = 1;
    std::int16_t DrawsToTest = 1;
    std::int16_t SelectedDraw = 0;
    std::int16_t RecentPosition = 200;
    std::string SelectedDateText;
    std::string SelectedSpanText;
    FiveNumbers RandomSet{};
    // Microseconds of the time of day, or whatever a test fixes.
    std::function<std::uint64_t()> Clock;

    // The data-entry screen's working values, loaded when it opens.
    FiveNumbers EntryNumbers{};
    bool EntryValid = false;
    int EntryClickX = 0;
    int EntryClickY = 0;

    // Makes an archive last: writes it where the next start finds it and returns why that
    // failed, or an empty text. The program sets it; a save is applied only after it.
    std::function<std::string(const std::vector<DrawRecord>&)> SaveArchive;
    // Asked before SaveArchive with the archive to be written: false leaves the entry
    // unsaved and the screen as it stands. The program asks before the first save onto the
    // shipped sample; unset, every save goes ahead.
    std::function<bool(const std::vector<DrawRecord>&)> ConfirmSave;

    // A new random set, seeded from the clock.
    void GenerateRandomSet();
};

// The clock the program runs with.
std::uint64_t systemClockReading();

// The state the program starts with over these draws: the system clock, the first random
// set made from it, number 1 tested. Saving is left to the caller.
ProgramState startingState(DrawData draws);

}  // namespace quorvane
