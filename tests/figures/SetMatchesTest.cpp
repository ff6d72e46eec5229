// SPDX-License-Identifier: GPL-2.0-or-later
// A set checked against every draw: the draws matching 0..5 of it, and what is no set.
#include <gtest/gtest.h>

#include "figures/SetMatches.h"
#include "support/NoSets.h"
#include "support/Fixtures.h"

namespace quorvane {
namespace {

using testing::draw;

TEST(SetMatches, EachDrawCountsTheNumbersOfTheSetItHolds) {
    const std::vector<DrawRecord> draws{
        draw(3, 9, 17, 25, 33),   // all five
        draw(3, 9, 17, 25, 34),   // four
        draw(1, 3, 9, 17, 20),    // three
        draw(1, 2, 3, 33, 34),    // two: 3 and 33, the lowest and the highest of the set
        draw(1, 2, 4, 5, 25),     // one
        draw(1, 2, 4, 5, 6),      // none
        draw(30, 31, 32, 33, 34),  // one: 33
    };
    struct Case {
        std::array<int, 5> set;
    };
    // The same set in any order.
    for (const Case& c : {Case{{3, 9, 17, 25, 33}}, Case{{33, 25, 17, 9, 3}}, Case{{17, 3, 33, 9, 25}}}) {
        const SetMatches m = matchSet(draws, c.set);
        EXPECT_EQ(m.matches, (std::vector<std::uint8_t>{5, 4, 3, 2, 1, 0, 1}));
        EXPECT_EQ(m.drawsMatching, (std::array<int, 6>{1, 2, 1, 1, 1, 1}));
    }
    // 34 and 1, the ends of the range.
    const SetMatches ends = matchSet(draws, {1, 2, 4, 5, 34});
    EXPECT_EQ(ends.matches, (std::vector<std::uint8_t>{0, 1, 1, 3, 4, 4, 1}));
}

TEST(SetMatches, WhatIsNoSet) {
    for (const testing::NoSet& c : testing::noSets()) {
        const std::optional<std::string> fault = setFault(c.numbers);
        EXPECT_EQ(fault.value_or(""), c.fault);
    }
}

}  // namespace
}  // namespace quorvane
