// SPDX-License-Identifier: GPL-2.0-or-later
#include "figures/SetMatches.h"

#include <bit>

namespace quorvane {

// Turns the set, and then each draw, into a 64-bit mask in which bit n stands for number n, so the
// matches are the bits common to both and order plays no part. Each count is kept under its draw's
// index and also tallied by size. matchSet checks nothing itself; setFault words the reason a list
// is no set.
SetMatches matchSet(const std::vector<DrawRecord>& draws, const std::array<int, NumbersPerDraw>& set) {
    // One bit per number of the set: a draw's matches are the bits its numbers hit.
    std::uint64_t wanted = 0;
    for (const int n : set) wanted |= std::uint64_t{1} << n;
    SetMatches m;
    m.matches.resize(draws.size());
    for (std::size_t i = 0; i < draws.size(); ++i) {
        std::uint64_t drawn = 0;
        for (const std::uint8_t n : draws[i].numbers) drawn |= std::uint64_t{1} << n;
        const int hits = std::popcount(drawn & wanted);
        m.matches[i] = static_cast<std::uint8_t>(hits);
        // At most five bits can be common, so hits stays within the slots 0..5.
        ++m.drawsMatching[static_cast<std::size_t>(hits)];
    }
    return m;
}

std::optional<std::string> setFault(const std::vector<int>& numbers) {
    if (numbers.size() != NumbersPerDraw) {
        return "a set is five different numbers from 1 to 34, not " + std::to_string(numbers.size()) +
               (numbers.size() == 1 ? " number" : " numbers");
    }
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        if (numbers[i] < 1 || numbers[i] > HighestNumber) {
            return std::to_string(numbers[i]) + " is not a number of the game: a set is five different numbers "
                                                 "from 1 to 34";
        }
        // Looks back at earlier entries only: 7, 3, 7 is reported at the second 7.
        for (std::size_t j = 0; j < i; ++j) {
            if (numbers[j] == numbers[i]) {
                return std::to_string(numbers[i]) + " is given twice: a set is five different numbers from 1 to 34";
            }
        }
    }
    return std::nullopt;
}

}  // namespace quorvane
