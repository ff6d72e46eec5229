// SPDX-License-Identifier: GPL-2.0-or-later
// FileHistory: the draws a result file holds, placed in the calendar, as the reader hands
// them on to be joined to the archive.
#pragma once

#include <vector>

#include "data/DrawRecord.h"

namespace quorvane {

struct FileHistory {
    std::vector<DrawRecord> draws;  // in index order
    int firstDraw = 0;              // index of draws[0]; 0 for a file without dates
};

}  // namespace quorvane
