// SPDX-License-Identifier: GPL-2.0-or-later
// SetMatches: a set of five numbers checked against every draw of an archive, the
// question every player asks of a history: how often would these numbers have won?
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/DrawRecord.h"

namespace quorvane {

struct SetMatches {
    std::array<int, NumbersPerDraw + 1> drawsMatching{};  // by how many of the set a draw holds, 0..5
    std::vector<std::uint8_t> matches;                    // by draw index
};

// `set`: five different numbers 1..34, in any order.
SetMatches matchSet(const std::vector<DrawRecord>& draws, const std::array<int, NumbersPerDraw>& set);

// Why `numbers` are no set of the game (five different numbers from 1 to 34), or nothing.
std::optional<std::string> setFault(const std::vector<int>& numbers);

}  // namespace quorvane
