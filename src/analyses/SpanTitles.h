// SPDX-License-Identifier: GPL-2.0-or-later
// The titles of the five spans of recent draws, as the analyses write them.
#pragma once

#include <string_view>

namespace quorvane {

// "Past 200 Draws" .. "Past 10 Draws" for span 1..5; empty for any other span.
inline std::string_view spanTitle(int span) {
    constexpr std::string_view titles[] = {"Past 200 Draws", "Past 100 Draws", "Past 50 Draws",
                                           "Past 25 Draws", "Past 10 Draws"};
    return span >= 1 && span <= 5 ? titles[span - 1] : std::string_view{};
}

}  // namespace quorvane
