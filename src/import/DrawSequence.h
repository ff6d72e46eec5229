// SPDX-License-Identifier: GPL-2.0-or-later
// DrawSequence: the dated draws of a file, in the file's order, checked to follow each
// other without gaps or repeats, and placed in the calendar.
//
// The first and the last draw tell whether the newest comes first, so that one wrong date
// at either end cannot turn the whole file around. A file may begin at any draw. A faulty
// line between two dated ones may stand for a draw, so a gap is only reported when it is
// wider than the faulty lines in it; each gap and each repeat is reported once, on the
// line where the sequence breaks.
#pragma once

#include <vector>

#include "data/DrawRecord.h"
#include "import/FileHistory.h"
#include "import/LineFaults.h"

namespace quorvane {

enum class HistoryOrder { OldestFirst, NewestFirst };

struct DatedDraw {
    int line = 0;
    int ordinal = 0;    // its place among the lines of the draws, faulty ones counted
    int drawIndex = 0;  // from its date
    DrawRecord record;
};

// Adds the breaks to faults; the history is only filled when nothing broke.
struct Sequence {
    HistoryOrder order = HistoryOrder::OldestFirst;
    FileHistory history;
};
Sequence checkSequence(const std::vector<DatedDraw>& draws, LineFaults& faults);

}  // namespace quorvane
