// SPDX-License-Identifier: GPL-2.0-or-later
#include "stats/CorrelationStats.h"

#include <cmath>

#include <gtest/gtest.h>

namespace quorvane {
namespace {

// `hits` among places 1..length, the real draws from `firstReal`.
HitPattern pattern(int length, std::vector<int> hits, int firstReal = 1) { return {length, firstReal, std::move(hits)}; }

TEST(CorrelationStats, TIsADescriptionOfRWithNLessTwoDegrees) {
    struct Case {
        int length;
        double r;
        double t;
    };
    for (const Case& c : {Case{50, 0.5, 0.5 * std::sqrt(48 / 0.75)}, Case{50, -0.8, -0.8 * std::sqrt(48 / 0.36)},
                          Case{200, 0.2, 0.2 * std::sqrt(198 / 0.96)}, Case{200, 0, 0}}) {
        const CorrelationStats s = correlationStats(pattern(c.length, {1, 2}), c.r, {100, 1});
        ASSERT_TRUE(s.tested) << c.length << " " << c.r;
        EXPECT_EQ(s.degreesOfFreedom, c.length - 2);
        EXPECT_NEAR(s.t, c.t, 1e-9) << c.length << " " << c.r;
    }
    const CorrelationStats perfect = correlationStats(pattern(10, {1, 2, 3, 4, 5}), -1.0000000000000002, {100, 1});
    EXPECT_EQ(perfect.correlation, -1);
    EXPECT_TRUE(std::isinf(perfect.t) && perfect.t < 0);
}

TEST(CorrelationStats, ThePValueIsWhereTheHitsFallGivenTheirCountByHand) {
    // Two hits in 10 draws: 45 placements, equally likely. The sum of the places lies 8 from
    // its mean 11 only for {1, 2} and {9, 10}: p = 2/45, whichever end. The archive shorter
    // than a span of 200, its 10 real draws at 191..200, is the same test.
    const double exact = 2.0 / 45;
    for (const HitPattern& h : {pattern(10, {1, 2}), pattern(10, {9, 10}), pattern(200, {191, 192}, 191)}) {
        const CorrelationStats s = correlationStats(h, 0.5, {20000, 0});
        ASSERT_TRUE(s.tested);
        EXPECT_EQ(s.method, PMethod::Simulated);
        EXPECT_EQ(s.simulations, 20000);
        EXPECT_NEAR(s.pValue, exact, 4 * std::sqrt(exact * (1 - exact) / 20000));
        EXPECT_NEAR(s.standardError, std::sqrt(s.pValue * (1 - s.pValue) / 20000), 1e-15);
    }
    // Hits in the middle are as common as can be: every placement is at least as far out.
    EXPECT_EQ(correlationStats(pattern(10, {5, 6}), 0.0, {1000, 0}).pValue, 1);
}

TEST(CorrelationStats, NoCoefficientOrTooFewWaysIsNoTestAndSaysWhy) {
    struct Case {
        HitPattern hits;
        std::optional<double> r;
        const char* note;
    };
    for (const Case& c : {
             Case{pattern(200, {}), std::nullopt, "no test: the correlation is undefined (no hit, or a hit in every draw)"},
             Case{pattern(2, {1}), 1.0, "no test: a correlation over fewer than 3 draws says nothing"},
             // 10 ways for one hit in 10 draws, 36 for two in 9: none can reach p < 0.05.
             Case{pattern(10, {3}), 0.1, "no test: 1 hit in 10 draws can fall in so few ways that not even the most "
                                         "one-sided could reach p < 0.05"},
             Case{pattern(200, {195, 196}, 192), 0.1, "no test: 2 hits in 9 draws can fall in so few ways that not "
                                                       "even the most one-sided could reach p < 0.05"},
         }) {
        const CorrelationStats s = correlationStats(c.hits, c.r, {100, 1});
        EXPECT_FALSE(s.tested) << c.note;
        ASSERT_EQ(s.notes.size(), 1u);
        EXPECT_EQ(s.notes.front(), c.note);
    }
}

}  // namespace
}  // namespace quorvane
