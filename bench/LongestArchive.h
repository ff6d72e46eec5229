// SPDX-License-Identifier: GPL-2.0-or-later
// The largest archive the calendar holds, 18,906 draws, for the benchmarks that walk the
// whole archive: five distinct numbers a draw, ascending, from a small generator (which
// ones does not matter here).
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "data/ArchiveFormat.h"
#include "data/DrawRecord.h"

namespace quorvane {

inline std::vector<DrawRecord> longestArchive() {
    std::vector<DrawRecord> draws(MaximumDraws);
    std::uint32_t seed = 12345;
    for (DrawRecord& d : draws) {
        int k = 0;
        while (k < NumbersPerDraw) {
            seed = seed * 1103515245u + 12345u;
            const auto n = static_cast<std::uint8_t>((seed >> 16) % 34 + 1);
            if (!d.holds(n)) d.numbers[static_cast<std::size_t>(k++)] = n;
        }
        // Five numbers put in order by hand: GCC 12 takes std::sort over a std::array of bytes
        // for an overflow (a false warning).
        for (std::size_t a = 1; a < d.numbers.size(); ++a) {
            for (std::size_t b = a; b > 0 && d.numbers[b - 1] > d.numbers[b]; --b) {
                const std::uint8_t lower = d.numbers[b];
                d.numbers[b] = d.numbers[b - 1];
                d.numbers[b - 1] = lower;
            }
        }
    }
    return draws;
}

}  // namespace quorvane
