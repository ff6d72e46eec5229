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

// What a save of the archive came to. A text alone is a save refused for that reason (or,
// when empty, one that was written).
struct ArchiveSaveResult {
    ArchiveSaveResult(std::string why = {}) : refused(std::move(why)) {}  // NOLINT: a reason is a result
    std::string refused;         // why nothing was written; empty when it was
    std::string warning;         // written, and current, but with this to tell
    bool changedOnDisk = false;  // refused because another program changed the archive's file
    std::string advice;          // what to do about a refusal, when the usual advice does not fit
};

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

    // Makes an archive last: writes it where the next start finds it, or says why not. The
    // program sets it; a save is applied only after it.
    std::function<ArchiveSaveResult(const std::vector<DrawRecord>&)> SaveArchive;
    // Reads the archive again from its file into Draws, after a save found it changed
    // there; why it could not, or an empty text. The program sets it.
    std::function<std::string(ProgramState&)> ReloadArchive;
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
