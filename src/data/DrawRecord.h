// SPDX-License-Identifier: GPL-2.0-or-later
// DrawRecord: the five numbers of one draw, ascending; five zeros stand for a draw that has
// not been entered yet.
#pragma once

#include <array>
#include <cstdint>

namespace quorvane {

inline constexpr int NumbersPerDraw = 5;
inline constexpr int HighestNumber = 34;

struct DrawRecord {
    std::array<std::uint8_t, NumbersPerDraw> numbers{};

    bool holds(int n) const {
        for (std::uint8_t v : numbers) {
            if (v == n) return true;
        }
        return false;
    }
    bool empty() const { return numbers == std::array<std::uint8_t, NumbersPerDraw>{}; }
    friend bool operator==(const DrawRecord&, const DrawRecord&) = default;
};

}  // namespace quorvane
