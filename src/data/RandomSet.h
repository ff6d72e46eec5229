// SPDX-License-Identifier: GPL-2.0-or-later
// The random set: five distinct numbers 1..34 in the order they were drawn.
#pragma once

#include <array>
#include <cstdint>

namespace quorvane {

using FiveNumbers = std::array<std::uint8_t, 5>;

// Reseeds the random source from the clock reading and fills `set`, drawing again for a
// place whenever a value repeats an earlier one. The same reading gives the same set.
void GenerateRandomSet(FiveNumbers& set, std::uint64_t clockReading);

}  // namespace quorvane
