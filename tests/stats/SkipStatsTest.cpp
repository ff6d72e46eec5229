// SPDX-License-Identifier: GPL-2.0-or-later
#include "stats/SkipStats.h"

#include <array>
#include <cmath>
#include <optional>
#include <vector>

#include <gtest/gtest.h>

namespace quorvane {
namespace {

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

// Where the drawings fall decides the skips; the expected cells are a description.
TEST(SkipStats, ExpectedCountsAreScaledToTheWholeSkips) {
    SkipHistory h;
    h.spanDraws = 200;
    for (int i = 0; i < 20; ++i) h.drawings.push_back(10 * i);
    const SkipStats s = skipStats(h, {200, 1});
    EXPECT_EQ(s.wholeGaps, 20);
    EXPECT_NEAR(s.expected[0], 20 * 5.0 / 34, 1e-12);            // 2.941
    EXPECT_NEAR(s.expected[1], 20 * 5.0 / 34 * 29 / 34, 1e-12);  // 2.509
    EXPECT_NEAR(s.expected[99], 20 * std::pow(Miss, 99), 1e-18);
    double sum = 0;
    for (double e : s.expected) sum += e;
    EXPECT_NEAR(sum, 20, 1e-10);
}

TEST(SkipStats, TheSkipsAreTheTablesTheRunningOneLast) {
    struct Case {
        int spanDraws;
        int lead;
        std::vector<int> drawings;
        std::vector<int> skips;
        std::optional<int> running;
    };
    for (const Case& c : {
             // The first skip reaches back over the 3 draws before the span.
             Case{12, 3, {0, 1, 5, 9}, {3, 0, 3, 3, 2}, 2},
             Case{12, 0, {2, 11}, {2, 8}, std::nullopt},      // drawn in the newest draw
             Case{10, 4, {}, {14}, 14},                       // never in the span
         }) {
        const SkipHistory h{c.spanDraws, c.drawings, c.lead};
        EXPECT_EQ(skipsOf(h), c.skips) << c.spanDraws << " " << c.lead;
        const SkipStats s = skipStats(h, {100, 1});
        EXPECT_EQ(s.runningSkip, c.running) << c.spanDraws << " " << c.lead;
        EXPECT_EQ(s.wholeGaps, static_cast<int>(c.drawings.size()));
        double squares = 0;
        for (int k : c.skips) squares += k * k;
        EXPECT_EQ(s.test.statistic, squares);
    }
}

TEST(SkipStats, ASingleLongSkipByHand) {
    // Drawn in the first and the newest of 100 draws: skips 0 and 98, squares 9604. Given two
    // drawings, the 4950 pairs are equally likely; the three that leave one skip of 98
    // ({0, 1}, {0, 99}, {98, 99}, the running skip counted) are the largest: p = 3/4950.
    const SkipStats s = skipStats({100, {0, 99}, 0}, {40000, 0});
    ASSERT_TRUE(s.test.tested);
    EXPECT_EQ(s.test.statistic, 98 * 98);
    EXPECT_EQ(s.test.method, PMethod::Simulated);
    const double exact = 3.0 / 4950;
    EXPECT_NEAR(s.test.pValue, exact, 4 * std::sqrt(exact * (1 - exact) / 40000) + 1.0 / 40001);
    EXPECT_EQ(s.test.evenPValue, 1);  // nothing is larger
    // Every draw a skip of 1 apart, as even as 50 of 100 can be: the other side.
    std::vector<int> everyOther;
    for (int i = 1; i < 100; i += 2) everyOther.push_back(i);
    const SkipStats even = skipStats({100, everyOther, 0}, {4000, 0});
    EXPECT_EQ(even.test.pValue, 1);
    EXPECT_LT(even.test.evenPValue, 0.01);
}

TEST(SkipStats, TooFewWaysToPlaceTheDrawingsIsNoTestAndSaysWhy) {
    struct Case {
        int spanDraws;
        int drawings;
        bool tested;
        const char* start;
    };
    // C(D, K) at most 40: even the rarest placement has a chance of 1/40 or more on a side.
    for (const Case& c : {Case{10, 0, false, "no test: the number was not drawn"},
                          Case{10, 10, false, "no test: the number was drawn in every draw"},
                          Case{10, 1, false, "no test: 1 drawing in 10 draws"},
                          Case{40, 1, false, "no test: 1 drawing in 40 draws"}, Case{41, 1, true, ""},
                          Case{9, 2, false, "no test: 2 drawings in 9 draws"}, Case{10, 2, true, ""}}) {
        SkipHistory h{c.spanDraws, {}, 0};
        for (int i = 0; i < c.drawings; ++i) h.drawings.push_back(i);
        const SkipStats s = skipStats(h, {100, 1});
        EXPECT_EQ(s.test.tested, c.tested) << c.spanDraws << " " << c.drawings;
        if (!c.tested) {
            ASSERT_FALSE(s.test.notes.empty());
            EXPECT_EQ(s.test.notes.front().rfind(c.start, 0), 0u) << s.test.notes.front();
        }
    }
}

TEST(SkipStats, TheRunningSkipIsOneOfTheSkipsTested) {
    // Drawn once in 50 draws, first or last: skips 0 and 49 either way, the same statistic
    // and the same p; only the first has a running skip, and says so.
    const SkipStats first = skipStats({50, {0}, 0}, {1000, 1});
    const SkipStats last = skipStats({50, {49}, 0}, {1000, 3});
    EXPECT_EQ(first.test.statistic, 49 * 49);
    EXPECT_EQ(last.test.statistic, 49 * 49);
    EXPECT_EQ(first.test.pValue, last.test.pValue);
    EXPECT_EQ(first.runningSkip, 49);
    EXPECT_FALSE(last.runningSkip);
    ASSERT_EQ(first.test.notes.size(), 1u);
    EXPECT_EQ(first.test.notes.front(), "the running skip of 49 draws is one of the skips tested");
    EXPECT_TRUE(last.test.notes.empty());
    // Drawn in 10 and 48 of 50: the newest draw alone has run since, one draw.
    const SkipStats one = skipStats({50, {10, 48}, 0}, {1000, 1});
    ASSERT_TRUE(one.test.tested);
    EXPECT_EQ(one.runningSkip, 1);
    EXPECT_EQ(one.test.statistic, 10 * 10 + 37 * 37 + 1);
    EXPECT_EQ(one.test.notes, std::vector<std::string>{"the running skip of 1 draw is one of the skips tested"});
}

}  // namespace
}  // namespace quorvane
