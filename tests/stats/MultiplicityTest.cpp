// SPDX-License-Identifier: GPL-2.0-or-later
#include "stats/Multiplicity.h"

#include <array>
#include <vector>

#include <gtest/gtest.h>

#include "stats/ClosedForms.h"

namespace quorvane {
namespace {

// The size check has to come first and has to be an ASSERT: it leaves this helper on a mismatch,
// so the loop can't index past the end of the shorter vector. The calling test still carries on
// with its next line.
void expectNear(const std::vector<double>& actual, const std::vector<double>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i) EXPECT_NEAR(actual[i], expected[i], 1e-12) << i;
}

TEST(HolmAdjusted, StepsDownAndKeepsTheOrderOfThePValues) {
    // By hand: sorted 0.005·4 = 0.02, 0.01·3 = 0.03, 0.03·2 = 0.06, 0.04·1 = 0.04 -> 0.06, as
    // an adjusted p-value never falls below a smaller one's.
    const std::vector<double> p{0.01, 0.04, 0.03, 0.005};
    expectNear(holmAdjusted(p), {0.03, 0.06, 0.06, 0.02});
    // 0.4·2 = 0.8, while 0.5·1 = 0.5 is lifted to the 0.8 before it.
    expectNear(holmAdjusted(std::vector<double>{0.4, 0.5}), {0.8, 0.8});
    // Sorted, 0.3·3 = 0.9, then 0.6·2 = 1.2 is capped at 1, and 0.9·1 = 0.9 is lifted to that 1.
    // Results come back in the order of the input, so the 0.9 in the middle gets its value second.
    expectNear(holmAdjusted(std::vector<double>{0.3, 0.9, 0.6}), {0.9, 1.0, 1.0});
}

TEST(MostExtreme, IsTheLargestDistanceEitherWayJudgedAgainstAllTheComparisons) {
    std::array<ShareFigure, 35> figures{};  // by number; 0 has no z
    // A z of 0.5 lies well inside ±1.96, so these items count as comparisons but not as beyond;
    // the three set next make up the 3 expected below.
    for (int n = 1; n <= 34; ++n) figures[n] = {5, 0.5};
    figures[4].z = -2.0;
    figures[9].z = 2.5;
    figures[20].z = -3.0;
    const MostExtreme m = mostExtreme(figures);
    ASSERT_TRUE(m.present);
    EXPECT_EQ(m.comparisons, 34);
    EXPECT_EQ(m.item, 20);
    EXPECT_EQ(m.z, -3.0);
    EXPECT_EQ(m.beyond, 3);
    EXPECT_NEAR(m.expectedBeyond, 34 * 0.05, 0.001);  // "about 1.7"
    const double alone = test::normalTail2(3.0);
    EXPECT_NEAR(m.pValue, alone, 1e-12);
    EXPECT_NEAR(m.adjustedPValue, 34 * alone, 1e-10);  // the smallest p: times all 34
}

TEST(MostExtreme, ATieGoesToTheLowestItemAndItemsWithoutZAreNotCompared) {
    std::array<ShareFigure, 35> figures{};
    figures[12].z = 2.0;
    figures[3].z = -2.0;
    figures[30].z = 1.0;
    const MostExtreme m = mostExtreme(figures);
    // Item 12 is at +2.0 and item 3 at -2.0: the sign plays no part in the ranking, and the lower
    // index wins whatever the order of assignment.
    EXPECT_EQ(m.item, 3);
    EXPECT_EQ(m.comparisons, 3);
    // Holm: the tied smallest p-values are scaled by 3 and 2, then kept in order.
    EXPECT_NEAR(m.adjustedPValue, 3 * test::normalTail2(2.0), 1e-12);

    EXPECT_FALSE(mostExtreme(std::array<ShareFigure, 35>{}).present);
}

TEST(MostExtremeNote, SaysWhatChanceAloneGivesAndNamesTheItem) {
    MostExtreme m;
    m.present = true;
    m.comparisons = 34;
    m.expectedBeyond = 1.6999;
    m.beyond = 2;
    m.item = 7;
    m.z = 2.61;
    m.pValue = 0.0091;
    m.adjustedPValue = 0.3077;
    EXPECT_EQ(mostExtremeNote(m, "number"),
              "about 1.7 of the 34 z values lie beyond ±1.96 by chance alone, here 2; the most extreme, number 7 "
              "at z = 2.61, has p = 0.0091, or p = 0.31 adjusted for the 34 comparisons (Holm)");
    EXPECT_EQ(mostExtremeNote(MostExtreme{}, "number"), "");
}

}  // namespace
}  // namespace quorvane
