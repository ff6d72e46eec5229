// SPDX-License-Identifier: GPL-2.0-or-later
#include "stats/ShareStats.h"

#include <array>
#include <cmath>

#include <gtest/gtest.h>

#include "stats/ClosedForms.h"

namespace quorvane {
namespace {

using Counts = std::array<int, 35>;

// 34 draws, so each number is expected 5 times: every count 5 but for six numbers, and still
// 170 numbers in all.
Counts partnersOver33Draws();

// The six changes are +10, +8, -5, -5, -3 and -5, which cancel out. Keep them balanced when
// editing: frequencyStats gives no test for counts that don't add up to five a draw. Their squares
// add up to 248, the numerator of the chi-square below.
Counts unevenOver34Draws() {
    Counts c{};
    for (int n = 1; n <= 34; ++n) c[n] = 5;
    c[1] = 15;
    c[2] = 13;
    c[3] = 0;
    c[4] = 0;
    c[5] = 2;
    c[6] = 0;
    return c;
}

TEST(FrequencyStats, ExpectedCountsAndZFollowTheBinomialOfFiveIn34) {
    const FrequencyStats f = frequencyStats(unevenOver34Draws(), 34);
    // Expected 5·34/34 = 5; sd = sqrt(34 · 5/34 · 29/34) = sqrt(145/34) = 2.065116.
    const double sd = std::sqrt(145.0 / 34);
    struct Case {
        int number;
        double z;
    };
    // Counts above, below and exactly at the expected 5 are covered, so a lost sign or a wrong
    // offset would show; 34 also checks the last index.
    for (const Case& c : {Case{1, 10 / sd}, Case{2, 8 / sd}, Case{3, -5 / sd}, Case{5, -3 / sd}, Case{7, 0},
                          Case{34, 0}}) {
        EXPECT_DOUBLE_EQ(f.number[c.number].expected, 5) << c.number;
        // z is optional and is dereferenced on the next line, so a missing one must end the test
        // here.
        ASSERT_TRUE(f.number[c.number].z) << c.number;
        EXPECT_NEAR(*f.number[c.number].z, c.z, 1e-12) << c.number;
    }
    // A literal worked out apart from sd, so that a slip in the formula shared by the cases above
    // can't hide.
    EXPECT_NEAR(*f.number[1].z, 4.842342, 1e-6);
}

TEST(FrequencyStats, TheChiSquareIsCorrectedForFiveDifferentNumbersADraw) {
    const FrequencyStats f = frequencyStats(unevenOver34Draws(), 34);
    // (100 + 64 + 25 + 25 + 9 + 25) / 5 = 49.6; times 33/29 = 56.441379 on 33 degrees.
    ASSERT_TRUE(f.test.tested);
    EXPECT_NEAR(f.test.plainStatistic, 49.6, 1e-12);
    EXPECT_NEAR(f.test.statistic, 49.6 * 33 / 29, 1e-12);
    EXPECT_EQ(f.test.degreesOfFreedom, 33);
    EXPECT_NEAR(f.test.pValue, test::chiSquareTail(49.6 * 33 / 29, 33), 1e-12);
    // Between the printed 0.01 (54.776) and 0.005 (57.648) critical values of 33 degrees.
    EXPECT_GT(f.test.pValue, 0.005);
    EXPECT_LT(f.test.pValue, 0.01);
    // Expected exactly 5: the approximation is used, and it gives the even side too.
    EXPECT_EQ(f.test.method, PMethod::Approximate);
    EXPECT_NEAR(f.test.evenPValue, 1 - f.test.pValue, 1e-12);
}

TEST(FrequencyStats, NamesTheMostExtremeNumberWithItsExactAndHolmAdjustedPValue) {
    const FrequencyStats f = frequencyStats(unevenOver34Draws(), 34);
    ASSERT_TRUE(f.extreme.present);
    EXPECT_EQ(f.extreme.item, 1);
    EXPECT_EQ(f.extreme.comparisons, 34);
    EXPECT_EQ(f.extreme.beyond, 5);  // numbers 1, 2 above; 3, 4, 6 at -2.42 below
    // 15 of Binomial(34, 5/34): P(15) = 2.9e-5, and every count below it is more likely
    // (P(0) = (29/34)^34 = 0.0045), so the two-sided p is the upper tail from 15.
    const double alone = test::binomialRange(15, 34, 34, 5.0 / 34);
    EXPECT_NEAR(f.number[1].pValue.value_or(-1), alone, 1e-15);
    EXPECT_NEAR(f.extreme.pValue, alone, 1e-15);
    EXPECT_NEAR(f.extreme.adjustedPValue, 34 * alone, 1e-13);
    ASSERT_FALSE(f.test.notes.empty());
    EXPECT_NE(f.test.notes.back().find("fair draws put on average 0.87 of the 34 z values beyond ±1.96, here 5"),
              std::string::npos)
        << f.test.notes.back();
    EXPECT_NE(f.test.notes.back().find("number 1 at z = 4.84"), std::string::npos) << f.test.notes.back();
}

// `special` at `count`, the other 33 numbers sharing the rest of `draws`·5 as evenly as
// they can, the lower numbers one more.
Counts oneApart(int special, int count, int draws) {
    Counts c{};
    const int rest = 5 * draws - count;
    int others = 0;
    for (int n = 1; n <= 34; ++n) {
        if (n == special) continue;
        c[n] = rest / 33 + (others < rest % 33 ? 1 : 0);
        ++others;
    }
    c[special] = count;
    return c;
}

TEST(FrequencyStats, ANumberAbsentFromFiftyDrawsAndAHotOneOverTen) {
    // Absent from 50 draws: P(0) = (29/34)^50 = 3.5e-4. The counts above that are no more
    // likely are 18 and up (P(17) = 3.6e-4 is more likely, P(18) = 1.2e-4 is not). The
    // others hold 7 or 8, near the 7.35 expected.
    const FrequencyStats cold = frequencyStats(oneApart(13, 0, 50), 50);
    const double absent = std::pow(29.0 / 34, 50);
    EXPECT_NEAR(absent, 3.5152e-4, 1e-8);
    const double coldP = absent + test::binomialRange(18, 50, 50, 5.0 / 34);
    EXPECT_NEAR(cold.number[13].pValue.value_or(-1), coldP, 1e-15);
    EXPECT_EQ(cold.extreme.item, 13);
    EXPECT_NEAR(cold.extreme.adjustedPValue, 34 * coldP, 1e-12);  // 0.017
    EXPECT_LT(cold.extreme.adjustedPValue, 0.05);

    // 6 of 10 draws: every lower count is more likely than P(6) = 0.0011, so p = P(X >= 6)
    // = 0.00124, and 0.042 for the most extreme of 34. The others hold 1 or 2.
    const FrequencyStats hot = frequencyStats(oneApart(1, 6, 10), 10);
    ASSERT_TRUE(hot.test.tested);
    EXPECT_EQ(hot.extreme.item, 1);
    const double tail = test::binomialRange(6, 10, 10, 5.0 / 34);
    EXPECT_NEAR(tail, 0.0012424, 1e-6);
    EXPECT_NEAR(hot.extreme.pValue, tail, 1e-15);
    EXPECT_NEAR(hot.extreme.adjustedPValue, 34 * tail, 1e-13);
}

TEST(FrequencyStats, ShortSpansAreSimulatedOnBothSides) {
    // 24 draws expect 3.53 a number. 16 numbers at 3 and 18 at 4 is as even as 120 numbers
    // can be: every fair history is at least as uneven (p = 1 exactly), and few are as even.
    Counts c{};
    for (int n = 1; n <= 34; ++n) c[n] = n <= 16 ? 3 : 4;
    const FrequencyStats f = frequencyStats(c, 24, {4000, 2});
    ASSERT_TRUE(f.test.tested);
    EXPECT_EQ(f.test.method, PMethod::Simulated);
    EXPECT_EQ(f.test.simulations, 4000);
    EXPECT_EQ(f.test.pValue, 1);
    EXPECT_EQ(f.test.standardError, 0);
    EXPECT_LT(f.test.evenPValue, 0.01);
    // One draw is always 5 of 1 and 29 of 0: nothing to test.
    const FrequencyStats one = frequencyStats(oneApart(1, 1, 1), 1);
    EXPECT_FALSE(one.test.tested);
    EXPECT_EQ(one.test.notes.front().rfind("no test: one draw", 0), 0u) << one.test.notes.front();
}

TEST(FrequencyStats, NoDrawsIsNoTestAndSaysSo) {
    // All-zero counts do agree with 0 draws, so the reason given is the lack of draws and not a
    // mismatch. With an expected count and an sd of 0 there is nothing to divide by, and z stays
    // empty.
    const FrequencyStats f = frequencyStats(Counts{}, 0);
    EXPECT_FALSE(f.test.tested);
    EXPECT_FALSE(f.extreme.present);
    EXPECT_FALSE(f.number[1].z);
    EXPECT_EQ(f.number[1].expected, 0);
    ASSERT_EQ(f.test.notes.size(), 1u);
    EXPECT_EQ(f.test.notes.front(), "no test: there are no draws to count");
}

TEST(FrequencyStats, CountsOfOtherDrawsThanTheGivenAreNoTest) {
    // The 170 numbers of 34 draws given as 40 draws: every figure would be wrong.
    const FrequencyStats f = frequencyStats(unevenOver34Draws(), 40);
    EXPECT_FALSE(f.test.tested);
    EXPECT_FALSE(f.number[1].z);
    ASSERT_EQ(f.test.notes.size(), 1u);
    EXPECT_EQ(f.test.notes.front(), "no test: the counts hold 170 numbers, not 5 in each of 40 draws");
    Counts partners = partnersOver33Draws();
    // The partners add up to 33·4 = 132; one more makes 133, and a difference of one is already
    // enough to refuse the test.
    partners[5] += 1;
    EXPECT_FALSE(conjunctionStats(partners, 7, 33).test.tested);
}

TEST(FrequencyStats, TakesTheScreensSixteenBitCounts) {
    std::array<std::int16_t, 35> narrow{};
    const Counts wide = unevenOver34Draws();
    for (int n = 0; n <= 34; ++n) narrow[n] = static_cast<std::int16_t>(wide[n]);
    // Exact equality is meant: the element type may change how the counts are read, but not one
    // step of the arithmetic after that.
    EXPECT_EQ(frequencyStats(narrow, 34).test.statistic, frequencyStats(wide, 34).test.statistic);
}

// The tested number 7 in 33 draws: each of its 33 partners expected 33·4/33 = 4 times.
Counts partnersOver33Draws() {
    Counts c{};
    for (int n = 1; n <= 34; ++n) c[n] = n == 7 ? 0 : 4;
    // The 8 added here are taken from numbers 2 and 3, 4 from each, which keeps the total at 33·4
    // = 132 as conjunctionStats requires.
    c[1] = 12;
    c[2] = 0;
    c[3] = 0;
    return c;
}

TEST(ConjunctionStats, ExpectedCountsAndZFollowTheBinomialOfFourIn33) {
    const ConjunctionStats c = conjunctionStats(partnersOver33Draws(), 7, 33);
    // sd = sqrt(33 · 4/33 · 29/33) = sqrt(116/33) = 1.874874.
    const double sd = std::sqrt(116.0 / 33);
    EXPECT_DOUBLE_EQ(c.partner[1].expected, 4);
    // 8/1.874874 = 4.27 for the favoured partner, and -4/1.874874 = -2.13 for the two that never
    // appear.
    EXPECT_NEAR(*c.partner[1].z, 8 / sd, 1e-12);
    EXPECT_NEAR(*c.partner[2].z, -4 / sd, 1e-12);
    EXPECT_NEAR(*c.partner[34].z, 0, 1e-12);
    // The tested number is nobody's partner.
    EXPECT_EQ(c.partner[7].expected, 0);
    EXPECT_FALSE(c.partner[7].z);
    // One fewer than for the frequencies: the tested number has no z, so it doesn't enter the Holm
    // factor either.
    EXPECT_EQ(c.extreme.comparisons, 33);
    EXPECT_EQ(c.extreme.item, 1);
}

TEST(ConjunctionStats, TheChiSquareIsCorrectedForFourDifferentPartnersADraw) {
    const ConjunctionStats c = conjunctionStats(partnersOver33Draws(), 7, 33);
    // (64 + 16 + 16) / 4 = 24; times 32/29 = 26.482759 on 32 degrees.
    ASSERT_TRUE(c.test.tested);
    EXPECT_NEAR(c.test.plainStatistic, 24, 1e-12);
    EXPECT_NEAR(c.test.statistic, 24.0 * 32 / 29, 1e-12);
    EXPECT_EQ(c.test.degreesOfFreedom, 32);
    // Simulated over 33 draws of 4 partners whatever the expected counts.
    EXPECT_EQ(c.test.method, PMethod::Simulated);
    EXPECT_EQ(c.test.simulations, SimulationPlan{}.simulations);
    EXPECT_NEAR(c.test.standardError, std::sqrt(c.test.pValue * (1 - c.test.pValue) / c.test.simulations), 1e-15);
}

TEST(ConjunctionStats, OneAndTwoDrawsOfTheTestedNumberByHand) {
    // T = 1: 4 partners at 1, 29 at 0 whatever the draw: no test of either kind, and exactly
    // 4 z values beyond ±1.96 (z = 2.69 for a count of 1).
    Counts one{};
    for (int n : {2, 9, 24, 30}) one[n] = 1;
    const ConjunctionStats c1 = conjunctionStats(one, 14, 1);
    EXPECT_FALSE(c1.test.tested);
    EXPECT_FALSE(c1.extreme.tested);
    EXPECT_EQ(c1.extreme.beyond, 4);
    EXPECT_NEAR(c1.extreme.expectedBeyond, 4, 1e-12);

    // T = 2: the statistic grows with the partners the two draws share, and some partner is
    // shared in 1 - C(29,4)/C(33,4) = 0.42 of fair pairs; two or more in
    // 1 - (C(29,4) + 4·C(29,3))/C(33,4) = 0.062.
    const double pairs = test::choose(33, 4);
    struct Case {
        std::array<int, 4> second;  // the first draw's partners are 2, 9, 24, 30
        double p;
    };
    for (const Case& k : {Case{{24, 31, 32, 33}, 1 - test::choose(29, 4) / pairs},
                          Case{{24, 30, 32, 33}, 1 - (test::choose(29, 4) + 4 * test::choose(29, 3)) / pairs}}) {
        Counts two{};
        for (int n : {2, 9, 24, 30}) two[n] = 1;
        for (int n : k.second) two[n] += 1;
        const ConjunctionStats c2 = conjunctionStats(two, 14, 2);
        ASSERT_TRUE(c2.test.tested) << k.p;
        EXPECT_NEAR(c2.test.pValue, k.p, 4 * c2.test.standardError) << k.p;
        EXPECT_FALSE(c2.extreme.tested) << k.p;  // 33 x (4/33)² = 0.48 at best
    }
    EXPECT_NEAR(1 - test::choose(29, 4) / pairs, 0.4196, 1e-4);
}

TEST(ConjunctionStats, ACountAtTheTestedNumberItselfIsNotAPartner) {
    Counts withSelf = partnersOver33Draws();
    withSelf[7] = 33;  // as a count of every number in the draws would have it
    const ConjunctionStats c = conjunctionStats(withSelf, 7, 33);
    // The 33 at number 7 must be left out of the total as well as the sum. Counted in, the total
    // would be 165 instead of 132 and the test would be refused.
    EXPECT_NEAR(c.test.plainStatistic, 24, 1e-12);
    EXPECT_FALSE(c.partner[7].z);
}

TEST(ConjunctionStats, ATestedNumberNeverDrawnIsNoTestAndSaysSo) {
    // Zero partners match zero times drawn, so this too is reported by its own reason and not as
    // counts that disagree.
    const ConjunctionStats c = conjunctionStats(Counts{}, 12, 0);
    EXPECT_FALSE(c.test.tested);
    EXPECT_FALSE(c.extreme.present);
    EXPECT_EQ(c.partner[1].expected, 0);
    EXPECT_FALSE(c.partner[1].z);
    ASSERT_EQ(c.test.notes.size(), 1u);
    EXPECT_EQ(c.test.notes.front(), "no test: the tested number was not drawn in these draws");
}

}  // namespace
}  // namespace quorvane
