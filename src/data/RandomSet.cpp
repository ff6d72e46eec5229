// SPDX-License-Identifier: GPL-2.0-or-later
#include "data/RandomSet.h"

#include <random>

namespace quorvane {

void GenerateRandomSet(FiveNumbers& set, std::uint64_t clockReading) {
    std::mt19937_64 source(clockReading);
    std::uniform_int_distribution<int> pick(1, 34);
    for (std::size_t i = 0; i < set.size(); ++i) {
        bool repeated = true;
        while (repeated) {
            set[i] = static_cast<std::uint8_t>(pick(source));
            repeated = false;
            // Only earlier places are compared, so values left in `set` from last time do not
            // matter: after 9, another 9 is drawn again.
            for (std::size_t j = 0; j < i; ++j) repeated = repeated || set[j] == set[i];
        }
    }
}

}  // namespace quorvane
