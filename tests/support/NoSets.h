// SPDX-License-Identifier: GPL-2.0-or-later
// What is no set of the game, and the words that say why: one table for the set check
// itself and for the tool that takes a set on its command line.
#pragma once

#include <string>
#include <vector>

namespace quorvane::testing {

struct NoSet {
    std::vector<int> numbers;
    std::string fault;  // empty: a set
};

inline const std::vector<NoSet>& noSets() {
    static const std::vector<NoSet> cases{
        {{1, 2, 3, 4, 5}, ""},
        {{34, 1, 17, 2, 33}, ""},
        {{1, 2, 3, 4}, "a set is five different numbers from 1 to 34, not 4 numbers"},
        {{1, 2, 3, 4, 5, 6}, "a set is five different numbers from 1 to 34, not 6 numbers"},
        {{7}, "a set is five different numbers from 1 to 34, not 1 number"},
        {{}, "a set is five different numbers from 1 to 34, not 0 numbers"},
        {{1, 2, 3, 4, 35}, "35 is not a number of the game: a set is five different numbers from 1 to 34"},
        {{0, 2, 3, 4, 5}, "0 is not a number of the game: a set is five different numbers from 1 to 34"},
        {{1, 2, -3, 4, 5}, "-3 is not a number of the game: a set is five different numbers from 1 to 34"},
        {{1, 2, 3, 2, 5}, "2 is given twice: a set is five different numbers from 1 to 34"},
        {{1, 2, 3, 3, 5}, "3 is given twice: a set is five different numbers from 1 to 34"},
    };
    return cases;
}

}  // namespace quorvane::testing
