#include <gtest/gtest.h>

#include <algorithm>

#include "data/ProgramState.h"

namespace quorvane {
namespace {

TEST(RandomSet, FiveDistinctNumbersInRangeForManyClocks) {
    for (std::uint64_t clock = 0; clock < 5000; ++clock) {
        FiveNumbers set{};
        GenerateRandomSet(set, clock * 7919);
        FiveNumbers sorted = set;
        std::sort(sorted.begin(), sorted.end());
        ASSERT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end()) << clock;
        ASSERT_GE(sorted.front(), 1);
        ASSERT_LE(sorted.back(), 34);
    }
}

TEST(RandomSet, TheSameClockGivesTheSameSetAndTheStateUsesItsClock) {
    ProgramState a, b;
    a.Clock = b.Clock = [] { return std::uint64_t{123456789}; };
    a.GenerateRandomSet();
    b.GenerateRandomSet();
    EXPECT_EQ(a.RandomSet, b.RandomSet);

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
