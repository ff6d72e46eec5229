// SPDX-License-Identifier: GPL-2.0-or-later
#include "stats/Distributions.h"

#include <cmath>
#include <limits>
#include <numbers>

#include <gtest/gtest.h>

#include "stats/ClosedForms.h"

namespace quorvane {
namespace {

struct Tail {
    double x;
    int df;
};

TEST(ChiSquareUpperTail, AgreesWithTheClosedFormSeriesForEvenAndOddDegrees) {
    // The degrees of freedom of the screens' tests (32, 33, and a few groups of skips) and
    // statistics from well inside to far out in the tail.
    for (const Tail& c : {Tail{0.5, 1}, Tail{3.0, 1}, Tail{4.2, 2}, Tail{7.0, 3}, Tail{9.5, 6}, Tail{20, 32},
                          Tail{32, 32}, Tail{50, 32}, Tail{80, 32}, Tail{20, 33}, Tail{33, 33}, Tail{48, 33},
                          Tail{90, 33}}) {
        const double expected = test::chiSquareTail(c.x, c.df);
        EXPECT_NEAR(chiSquareUpperTail(c.x, c.df), expected, 1e-10 + 1e-9 * expected) << c.x << " on " << c.df;
    }
}

struct Critical {
    double x;
    int df;
    double p;
};

TEST(ChiSquareUpperTail, GivesThePublishedCriticalValuesTheirLevels) {
    // Upper critical values of chi-square as printed, to three decimals.
    for (const Critical& c : {Critical{3.841, 1, 0.05}, Critical{6.635, 1, 0.01}, Critical{5.991, 2, 0.05},
                              Critical{46.194, 32, 0.05}, Critical{53.486, 32, 0.01}, Critical{47.400, 33, 0.05},
                              Critical{54.776, 33, 0.01}, Critical{63.870, 33, 0.001}}) {
        EXPECT_NEAR(chiSquareUpperTail(c.x, c.df), c.p, c.p * 0.002) << c.x << " on " << c.df;
    }
}

TEST(ChiSquareUpperTail, OutsideTheDomainGivesNoEvidenceOrCertainty) {
    EXPECT_EQ(chiSquareUpperTail(0, 33), 1);
    EXPECT_EQ(chiSquareUpperTail(-2, 33), 1);
    EXPECT_EQ(chiSquareUpperTail(5, 0), 1);
    EXPECT_EQ(chiSquareUpperTail(std::numeric_limits<double>::quiet_NaN(), 3), 1);
    EXPECT_EQ(chiSquareUpperTail(std::numeric_limits<double>::infinity(), 3), 0);
}

TEST(NormalTwoSided, GivesTheFamiliarLevels) {
    EXPECT_NEAR(normalTwoSided(1.96), 0.05, 0.0001);
    EXPECT_NEAR(normalTwoSided(-2.5758), 0.01, 0.00001);
    EXPECT_NEAR(normalTwoSided(3.2905), 0.001, 0.000001);
    EXPECT_EQ(normalTwoSided(0), 1);
    // Far out, where 1 - cdf would have lost every digit.
    EXPECT_NEAR(normalTwoSided(9), test::normalTail2(9), 1e-6 * test::normalTail2(9));
}

TEST(StudentTwoSided, AgreesWithTheClosedFormsOfOneAndTwoDegrees) {
    for (double t : {0.3, 1.0, 2.5, -4.0, 30.0}) {
        // One degree: the Cauchy distribution. Two: 1 - |t| / sqrt(2 + t²).
        EXPECT_NEAR(studentTwoSided(t, 1), 1 - 2 / std::numbers::pi * std::atan(std::fabs(t)), 1e-12) << t;
        EXPECT_NEAR(studentTwoSided(t, 2), 1 - std::fabs(t) / std::sqrt(2 + t * t), 1e-12) << t;
    }
}

TEST(StudentTwoSided, GivesThePublishedCriticalValuesTheirLevels) {
    EXPECT_NEAR(studentTwoSided(2.228, 10), 0.05, 0.0002);
    EXPECT_NEAR(studentTwoSided(3.169, 10), 0.01, 0.00005);
    EXPECT_NEAR(studentTwoSided(1.972, 198), 0.05, 0.0002);
    EXPECT_EQ(studentTwoSided(std::numeric_limits<double>::infinity(), 5), 0);
    EXPECT_EQ(studentTwoSided(1, 0), 1);
}

}  // namespace
}  // namespace quorvane
