// SPDX-License-Identifier: GPL-2.0-or-later
#include "stats/SkipStats.h"

#include <array>
#include <cmath>

#include <gtest/gtest.h>

namespace quorvane {
namespace {

using Gaps = std::array<int, 100>;

// The chance that a given number is absent from a draw, as 29 of the 34 are; it is the q of the
// sums worked by hand below.
constexpr double Miss = 29.0 / 34;

TEST(FairSkipShare, IsGeometricWithTheLastCellHoldingTheWholeTail) {
    // A skip of g draws is g misses and then a hit, hence q^g · 5/34.
    EXPECT_DOUBLE_EQ(fairSkipShare(0), 5.0 / 34);
    EXPECT_DOUBLE_EQ(fairSkipShare(1), 5.0 / 34 * 29 / 34);
    EXPECT_NEAR(fairSkipShare(10), 5.0 / 34 * std::pow(Miss, 10), 1e-15);
    EXPECT_NEAR(fairSkipShare(98), 5.0 / 34 * std::pow(Miss, 98), 1e-20);
    // No factor 5/34 here: the last cell takes skips of 99 draws and longer, whose chance is just
    // that of 99 misses in a row. The value is about 1.4e-7, so the tolerance has to be far
    // tighter than the usual 1e-12 to check its digits.
    EXPECT_NEAR(fairSkipShare(99), std::pow(Miss, 99), 1e-20);
    double sum = 0;
    for (int g = 0; g < 100; ++g) sum += fairSkipShare(g);
    EXPECT_NEAR(sum, 1, 1e-12);  // (1 - q^99) + q^99
}

// 20 whole gaps: 10 of 0 draws, 5 of 3, 5 of 20.
Gaps twentyGaps() {
    Gaps g{};
    g[0] = 10;
    g[3] = 5;
    g[20] = 5;
    return g;
}

TEST(SkipStats, ExpectedCountsAreScaledToTheWholeGaps) {
    const SkipStats s = skipStats(twentyGaps(), 12);
    // The running skip of 12 passed above is not added: 20 and not 21, and the expected counts
    // scale with this 20.
    EXPECT_EQ(s.wholeGaps, 20);
    EXPECT_NEAR(s.expected[0], 20 * 5.0 / 34, 1e-12);                  // 2.941
    EXPECT_NEAR(s.expected[1], 20 * 5.0 / 34 * 29 / 34, 1e-12);        // 2.509
    EXPECT_NEAR(s.expected[99], 20 * std::pow(Miss, 99), 1e-18);
    double sum = 0;
    for (double e : s.expected) sum += e;
    EXPECT_NEAR(sum, 20, 1e-10);
}

TEST(SkipStats, PoolsCellsUntilEachGroupExpectsFiveAndTheRestJoinTheLast) {
    const SkipStats s = skipStats(twentyGaps(), std::nullopt);
    // By hand, 20·(5/34)·(29/34)^g: 2.941 + 2.509 = 5.450 (cells 0-1); 2.140 + 1.825 + 1.557
    // = 5.521 (2-4); cells 5-10 reach 5.55, but the 3.48 left from cell 11 on is under 5, so
    // 5-99 is the last group, 20·(29/34)^5 = 9.029.
    ASSERT_EQ(s.groups.size(), 3u);
    // Cells are pooled from 0 upwards and a group closes as soon as it expects at least 5. What is
    // left at the end can't stand alone, so it widens the last group instead of forming a small
    // one.
    EXPECT_EQ(s.groups[0].firstCell, 0);
    EXPECT_EQ(s.groups[0].lastCell, 1);
    EXPECT_EQ(s.groups[1].firstCell, 2);
    EXPECT_EQ(s.groups[1].lastCell, 4);
    EXPECT_EQ(s.groups[2].firstCell, 5);
    EXPECT_EQ(s.groups[2].lastCell, 99);
    EXPECT_EQ(s.groups[0].observed, 10);
    EXPECT_EQ(s.groups[1].observed, 5);
    EXPECT_EQ(s.groups[2].observed, 5);
    // The shares of cells a to b add up to q^a - q^(b+1), so the group totals need no loop; the
    // last group runs to the tail and is simply 20·q^5.
    EXPECT_NEAR(s.groups[0].expected, 20 * (1 - std::pow(Miss, 2)), 1e-12);
    EXPECT_NEAR(s.groups[1].expected, 20 * (std::pow(Miss, 2) - std::pow(Miss, 5)), 1e-12);
    EXPECT_NEAR(s.groups[2].expected, 20 * std::pow(Miss, 5), 1e-12);
}

TEST(SkipStats, TheChiSquareOverTheGroupsHasGroupsLessOneDegrees) {
    const SkipStats s = skipStats(twentyGaps(), std::nullopt);
    const double e[] = {20 * (1 - std::pow(Miss, 2)), 20 * (std::pow(Miss, 2) - std::pow(Miss, 5)),
                        20 * std::pow(Miss, 5)};
    const double x = (10 - e[0]) * (10 - e[0]) / e[0] + (5 - e[1]) * (5 - e[1]) / e[1] + (5 - e[2]) * (5 - e[2]) / e[2];
    ASSERT_TRUE(s.test.tested);
    EXPECT_NEAR(s.test.statistic, x, 1e-12);
    // Fixes the hand value itself: x is built from the same powers of q as the groups, so a wrong
    // Miss could otherwise agree with itself.
    EXPECT_NEAR(x, 5.645933, 1e-6);
    EXPECT_EQ(s.test.degreesOfFreedom, 2);
    EXPECT_NEAR(s.test.pValue, std::exp(-x / 2), 1e-12);  // chi-square with 2 degrees
    // Pooling leaves no group below 5 here, the smallest being 5.450.
    EXPECT_FALSE(s.test.rough);
}

struct Grouping {
    int gaps;          // all of 0 draws
    int groups;        // after pooling
    int firstOfLast;   // the last group's first cell
};

TEST(SkipStats, FewerThanTwoGroupsIsNoTest) {
    // 10 gaps: cells 0-4 expect 5.50, the 4.51 left joins them, one group. 11: cells 0-3
    // expect 5.18 and the 5.82 left make a second. 34: cell 0 alone expects exactly 5.
    for (const Grouping& c : {Grouping{0, 1, 0}, Grouping{4, 1, 0}, Grouping{10, 1, 0}, Grouping{11, 2, 4},
                              Grouping{34, 5, 8}}) {
        Gaps g{};
        g[0] = c.gaps;
        const SkipStats s = skipStats(g, std::nullopt);
        ASSERT_EQ(static_cast<int>(s.groups.size()), c.groups) << c.gaps;
        // For 34 gaps the groups are 0, 1-2, 3-4, 5-7 and 8-99: cells 8-12 reach 5.23, but the
        // 4.30 left from 13 on joins them. With 0 or 4 gaps the sum never reaches 5, and all the
        // cells still form one group.
        EXPECT_EQ(s.groups.back().firstCell, c.firstOfLast) << c.gaps;
        EXPECT_EQ(s.groups.back().lastCell, 99) << c.gaps;
        EXPECT_EQ(s.test.tested, c.groups >= 2) << c.gaps;
        // Cell 0 expects 34·5/34 = 5, so it closes a group alone only if the limit is inclusive
        // and rounding doesn't push the product below 5.
        if (c.gaps == 34) {
            EXPECT_EQ(s.groups[0].lastCell, 0);
        }
        if (!s.test.tested) {
            ASSERT_FALSE(s.test.notes.empty()) << c.gaps;
            // rfind with position 0 can match only at the start, which makes this a check of the
            // prefix and leaves the rest of the wording free.
            EXPECT_EQ(s.test.notes.front().rfind("no test: ", 0), 0u) << s.test.notes.front();
        }
    }
    Gaps eleven{};
    eleven[0] = 11;
    // By hand: E = 11·(1 - q^4) = 5.178 and 11·q^4 = 5.822; X = 12.3679 on 1 degree.
    const SkipStats s = skipStats(eleven, std::nullopt);
    EXPECT_EQ(s.test.degreesOfFreedom, 1);
    // All 11 gaps fall in the first group and none in the second: 5.822²/5.178 + 5.822²/5.822.
    EXPECT_NEAR(s.test.statistic, 12.367903, 1e-6);
    // On 1 degree the chi-square is a squared normal, so its tail is the two-sided normal tail of
    // sqrt(X), here about 0.0004.
    EXPECT_NEAR(s.test.pValue, std::erfc(std::sqrt(s.test.statistic / 2)), 1e-12);
}

TEST(SkipStats, TheRunningSkipIsLeftOutOfTheTestAndTheResultSaysSo) {
    const SkipStats without = skipStats(twentyGaps(), std::nullopt);
    const SkipStats with = skipStats(twentyGaps(), 40);
    EXPECT_EQ(with.wholeGaps, 20);
    EXPECT_EQ(with.runningSkip, 40);
    EXPECT_EQ(with.test.statistic, without.test.statistic);
    // A gap of 40 would belong to the last group, cells 5-99; counted in, it would make this 6.
    EXPECT_EQ(with.groups.back().observed, 5);
    ASSERT_EQ(with.test.notes.size(), 1u);
    EXPECT_EQ(with.test.notes.front(),
              "the running skip of 40 draws is cut off at the newest draw, not a whole gap: it is left out of the test");
    EXPECT_TRUE(without.test.notes.empty());

    // Only a running skip: no whole gap, no test, and both are said.
    const SkipStats alone = skipStats(Gaps{}, 7);
    EXPECT_FALSE(alone.test.tested);
    // The reason for no test comes first, and the note on the running skip follows it.
    ASSERT_EQ(alone.test.notes.size(), 2u);
    EXPECT_EQ(alone.test.notes[0], "no test: there is no whole skip to count");
}

}  // namespace
}  // namespace quorvane
