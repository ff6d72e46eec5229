// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>

#include "data/ProgramState.h"

namespace quorvane {
namespace {

// Sets made through the state, its clock read once per set.
TEST(RandomSet, ManySetsAreFiveDistinctNumbersThatReachEveryNumberInEveryPlace) {
    ProgramState s;
    std::uint64_t now = 0;
    s.Clock = [&now] { return now; };
    std::array<std::set<int>, 5> byPlace;
    std::array<int, 35> times{};
    int unsorted = 0;
    int sharing = 0;
    FiveNumbers previous{};
    constexpr int Sets = 5000;
    for (int k = 0; k < Sets; ++k) {
        now = 1'000'003ull * static_cast<std::uint64_t>(k);
        s.GenerateRandomSet();
        const FiveNumbers& set = s.RandomSet;
        for (std::size_t i = 0; i < 5; ++i) {
            ASSERT_GE(set[i], 1) << k;
            ASSERT_LE(set[i], 34) << k;
            for (std::size_t j = 0; j < i; ++j) ASSERT_NE(set[i], set[j]) << k;
            byPlace[i].insert(set[i]);
            ++times[set[i]];
        }
        unsorted += !std::is_sorted(set.begin(), set.end());
        sharing += std::any_of(set.begin(), set.end(), [&previous](std::uint8_t n) {
            return std::find(previous.begin(), previous.end(), n) != previous.end();
        });
        previous = set;
    }
    // The set keeps the order the numbers were drawn in: 34 can come first and 1 last,
    // and only about one set in 120 happens to be ascending.
    for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(byPlace[i].size(), 34u) << "place " << i;
    EXPECT_GT(unsorted, Sets * 9 / 10);
    // Uniform over 1..34: 25000 numbers, about 735 each; a skewed source strays far.
    for (int n = 1; n <= 34; ++n) {
        EXPECT_GT(times[n], 600) << n;
        EXPECT_LT(times[n], 870) << n;
    }
    // A new set owes nothing to the one before: it often shares a number with it
    // (1 − C(29,5)/C(34,5), about 58 % of the time).
    EXPECT_GT(sharing, Sets / 2);
    EXPECT_LT(sharing, Sets * 2 / 3);
}

TEST(RandomSet, TheSameClockGivesTheSameSetAndTheStateUsesItsClock) {
    ProgramState a, b;
    a.Clock = b.Clock = [] { return std::uint64_t{123456789}; };
    a.GenerateRandomSet();
    b.GenerateRandomSet();
    EXPECT_EQ(a.RandomSet, b.RandomSet);
    FiveNumbers direct{};
    GenerateRandomSet(direct, 123456789);
    EXPECT_EQ(a.RandomSet, direct);

    std::uint64_t now = 1;
    a.Clock = [&now] { return now; };
    a.GenerateRandomSet();
    const FiveNumbers first = a.RandomSet;
    int differing = 0;
    for (now = 2; now < 12; ++now) {
        a.GenerateRandomSet();
        differing += a.RandomSet != first;
    }
    EXPECT_GE(differing, 9);  // another reading, another set (a repeat is possible, not likely)
}

}  // namespace
}  // namespace quorvane
