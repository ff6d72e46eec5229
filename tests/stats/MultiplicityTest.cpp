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

// Figures of 34 numbers over 34 draws, each p-value as given.
std::array<ShareFigure, 35> figuresWith(std::initializer_list<std::pair<int, double>> pValues) {
    std::array<ShareFigure, 35> figures{};  // by number; 0 has no p-value
    for (int n = 1; n <= 34; ++n) figures[n] = {5, 0.5, 0.6};
    for (const auto& [n, p] : pValues) figures[n].pValue = p;
    return figures;
}

TEST(MostExtreme, IsTheSmallestExactPValueJudgedAgainstAllTheComparisons) {
    std::array<ShareFigure, 35> figures = figuresWith({{4, 0.04}, {9, 0.01}, {20, 0.002}});
    figures[4].z = -2.0;
    figures[9].z = 2.5;
    figures[20].z = -3.0;
    const MostExtreme m = mostExtreme(figures, 34, 5.0 / 34);
    ASSERT_TRUE(m.present);
    EXPECT_EQ(m.comparisons, 34);
    EXPECT_EQ(m.item, 20);
    EXPECT_EQ(m.z, -3.0);
    EXPECT_EQ(m.beyond, 3);
    EXPECT_NEAR(m.pValue, 0.002, 1e-15);
    EXPECT_NEAR(m.adjustedPValue, 34 * 0.002, 1e-12);  // the smallest p: times all 34
    // Over 34 draws sd = sqrt(145/34) = 2.0651 and ±1.96 sd is 5 ± 4.048: counts 0 and 10 or
    // more lie beyond, 0.0256 of the time, for 0.87 of the 34 numbers (not 34 x 0.05 = 1.7).
    const double beyond = test::binomialPmf(0, 34, 5.0 / 34) + test::binomialRange(10, 34, 34, 5.0 / 34);
    EXPECT_NEAR(m.expectedBeyond, 34 * beyond, 1e-10);
    EXPECT_NEAR(m.expectedBeyond, 0.8703, 1e-4);
    EXPECT_TRUE(m.tested);
}

TEST(MostExtreme, ATieGoesToTheLowestItemAndItemsWithoutAPValueAreNotCompared) {
    std::array<ShareFigure, 35> figures{};
    figures[12].pValue = 0.02;
    figures[3].pValue = 0.02;
    figures[30].pValue = 0.3;
    const MostExtreme m = mostExtreme(figures, 200, 5.0 / 34);
    EXPECT_EQ(m.item, 3);
    EXPECT_EQ(m.comparisons, 3);
    // Holm: the tied smallest p-values are scaled by 3 and 2, then kept in order.
    EXPECT_NEAR(m.adjustedPValue, 3 * 0.02, 1e-12);

    EXPECT_FALSE(mostExtreme(std::array<ShareFigure, 35>{}, 200, 5.0 / 34).present);
}

TEST(MostExtreme, IsNoTestWhereEvenTheMostExtremeCountCouldNotReachFivePercent) {
    struct Case {
        int trials;
        double smallest;  // 33 x the smallest two-sided p of Binomial(T, 4/33), at most 1
        bool tested;
    };
    // T = 1: a count of 1 has p = 4/33. T = 2: two of two, (4/33)² = 0.01469, x 33 = 0.485.
    // T = 3: three of three, (4/33)³ = 0.00178, x 33 = 0.059. T = 4: (4/33)^4 x 33 = 0.0071.
    const double q = 4.0 / 33;
    for (const Case& c : {Case{1, 1, false}, Case{2, 33 * q * q, false}, Case{3, 33 * q * q * q, false},
                          Case{4, 33 * q * q * q * q, true}}) {
        std::array<ShareFigure, 35> figures{};
        for (int n = 1; n <= 33; ++n) figures[n] = {c.trials * q, 0, 1};
        const MostExtreme m = mostExtreme(figures, c.trials, q);
        EXPECT_EQ(m.tested, c.tested) << c.trials;
        EXPECT_NEAR(m.smallestAdjusted, c.smallest, 1e-9) << c.trials;
    }
    // One draw puts exactly 4 of the 33 partners at a count of 1, z = 2.69 each.
    std::array<ShareFigure, 35> one{};
    for (int n = 1; n <= 33; ++n) one[n] = {q, 0, 1};
    EXPECT_NEAR(mostExtreme(one, 1, q).expectedBeyond, 4, 1e-12);
}

TEST(MostExtremeNote, SaysWhatChanceAloneGivesAndNamesTheItemOrWhyThereIsNoTest) {
    MostExtreme m;
    m.present = true;
    m.tested = true;
    m.comparisons = 34;
    m.trials = 200;
    m.expectedBeyond = 1.5249;
    m.beyond = 2;
    m.item = 7;
    m.z = 2.61;
    m.pValue = 0.0091;
    m.adjustedPValue = 0.3077;
    EXPECT_EQ(mostExtremeNote(m, "number"),
              "fair draws put on average 1.52 of the 34 z values beyond ±1.96, here 2; the most extreme, number 7 "
              "at z = 2.61, has p = 0.0091 (exact), p = 0.31 adjusted for the 34 comparisons (Holm)");
    m.tested = false;
    m.trials = 2;
    m.comparisons = 33;
    m.expectedBeyond = 0.4848;
    m.smallestAdjusted = 0.4848;
    EXPECT_EQ(mostExtremeNote(m, "partner"),
              "fair draws put on average 0.48 of the 33 z values beyond ±1.96, here 2; no test of the most extreme "
              "partner: even the most extreme count over 2 draws would give p = 0.48 adjusted for the 33 comparisons");
    // A number drawn once: Binomial(1, 4/33) gives its least likely count p = 4/33, 1 once
    // 33 are compared.
    m.trials = 1;
    m.smallestAdjusted = 1;
    EXPECT_EQ(mostExtremeNote(m, "partner"),
              "fair draws put on average 0.48 of the 33 z values beyond ±1.96, here 2; no test of the most extreme "
              "partner: even the most extreme count of one draw would give p = 1 adjusted for the 33 comparisons");
    EXPECT_EQ(mostExtremeNote(MostExtreme{}, "number"), "");
}

}  // namespace
}  // namespace quorvane
