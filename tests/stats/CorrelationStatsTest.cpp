// SPDX-License-Identifier: GPL-2.0-or-later
#include "stats/CorrelationStats.h"

#include <cmath>

#include <gtest/gtest.h>

#include "stats/ClosedForms.h"

namespace quorvane {
namespace {

struct Case {
    int draws;
    double r;
    double t;
    double p;
};

TEST(CorrelationStats, GivesTheTwoSidedPValueOfRByTWithNLessTwoDegrees) {
    for (const Case& c : {
             // n = 3, r = 1/sqrt 2: t = 1 on 1 degree, the Cauchy's quartile: p = 1/2.
             Case{3, 1 / std::sqrt(2.0), 1, 0.5},
             // n = 4: t = r·sqrt(2/(1 - r²)) on 2 degrees, and p = 1 - |t|/sqrt(2 + t²) = 1 - |r|.
             Case{4, 0.5, 0.5 * std::sqrt(2 / 0.75), 0.5},
             Case{4, -0.8, -0.8 * std::sqrt(2 / 0.36), 0.2},
             // n = 12: the printed two-sided 0.05 point of t on 10 degrees, 2.228, is
             // r = 2.228/sqrt(2.228² + 10) = 0.575963.
             Case{12, 2.228 / std::sqrt(2.228 * 2.228 + 10), 2.228, 0.05},
             // n = 200, r = 0.2: t = 0.2·sqrt(198/0.96) = 2.872281, p by the even-degree series.
             Case{200, 0.2, 0.2 * std::sqrt(198 / 0.96), test::studentTail2Even(0.2 * std::sqrt(198 / 0.96), 198)},
             Case{200, -0.05, -0.05 * std::sqrt(198 / 0.9975), test::studentTail2Even(0.05 * std::sqrt(198 / 0.9975), 198)},
             Case{200, 0, 0, 1},
         }) {
        const CorrelationStats s = correlationStats(c.draws, c.r);
        ASSERT_TRUE(s.tested) << c.draws << " " << c.r;
        EXPECT_EQ(s.degreesOfFreedom, c.draws - 2);
        EXPECT_NEAR(s.t, c.t, 1e-9) << c.draws << " " << c.r;
        // The printed point is good to three decimals; the others are exact.
        EXPECT_NEAR(s.pValue, c.p, c.draws == 12 ? 0.0002 : 1e-9) << c.draws << " " << c.r;
        EXPECT_TRUE(s.notes.empty());
    }
}

TEST(CorrelationStats, APerfectCorrelationHasPZero) {
    const CorrelationStats s = correlationStats(10, -1.0000000000000002);
    ASSERT_TRUE(s.tested);
    EXPECT_EQ(s.correlation, -1);
    EXPECT_TRUE(std::isinf(s.t) && s.t < 0);
    EXPECT_EQ(s.pValue, 0);
}

TEST(CorrelationStats, NoCoefficientOrTooFewDrawsIsNoTestAndSaysWhy) {
    const CorrelationStats undefined = correlationStats(200, std::nullopt);
    EXPECT_FALSE(undefined.tested);
    ASSERT_EQ(undefined.notes.size(), 1u);
    EXPECT_EQ(undefined.notes.front(), "no test: the correlation is undefined (no hit, or a hit in every draw)");

    const CorrelationStats two = correlationStats(2, 1.0);
    EXPECT_FALSE(two.tested);
    ASSERT_EQ(two.notes.size(), 1u);
    EXPECT_EQ(two.notes.front(), "no test: a correlation over fewer than 3 draws says nothing");
}

}  // namespace
}  // namespace quorvane
