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
    // A number can't repeat within a draw, so its count varies less than the chi-square assumes:
    // the plain sum averages 34 · 29/34 = 29 under fair draws. The factor 33/29 brings that mean
    // to the 33 degrees of freedom, without which the p-value would come out too large.
    EXPECT_NEAR(f.test.statistic, 49.6 * 33 / 29, 1e-12);
    EXPECT_EQ(f.test.degreesOfFreedom, 33);
    EXPECT_NEAR(f.test.pValue, test::chiSquareTail(49.6 * 33 / 29, 33), 1e-12);
    // Between the printed 0.01 (54.776) and 0.005 (57.648) critical values of 33 degrees.
    EXPECT_GT(f.test.pValue, 0.005);
    EXPECT_LT(f.test.pValue, 0.01);
    // The limit is exclusive: an expected count of 5 is still good enough, while 3.53 in the
    // 24-draw test is not.
    EXPECT_FALSE(f.test.rough);  // expected exactly 5
}

TEST(FrequencyStats, NamesTheMostExtremeNumberWithItsHolmAdjustedPValue) {
    const FrequencyStats f = frequencyStats(unevenOver34Draws(), 34);
    ASSERT_TRUE(f.extreme.present);
    EXPECT_EQ(f.extreme.item, 1);
    EXPECT_EQ(f.extreme.comparisons, 34);
    // With sd = 2.065, numbers 1 and 2 are at 4.84 and 3.87. Number 5, at -3/2.065 = -1.45, stays
    // inside ±1.96 and isn't counted.
    EXPECT_EQ(f.extreme.beyond, 5);  // numbers 1, 2 above; 3, 4, 6 at -2.42 below
    const double alone = test::normalTail2(10 / std::sqrt(145.0 / 34));
    EXPECT_NEAR(f.extreme.pValue, alone, 1e-15);
    EXPECT_NEAR(f.extreme.adjustedPValue, 34 * alone, 1e-13);
    ASSERT_FALSE(f.test.notes.empty());
    // The note on the extreme is the last one added, after any about the approximation. A part of
    // the text is enough here, as the full wording is pinned in the tests of mostExtremeNote.
    EXPECT_NE(f.test.notes.back().find("about 1.7 of the 34 z values lie beyond ±1.96 by chance alone, here 5"),
              std::string::npos)
        << f.test.notes.back();
    EXPECT_NE(f.test.notes.back().find("number 1 at z = 4.84"), std::string::npos) << f.test.notes.back();
}

TEST(FrequencyStats, ShortSpansCarryTheNoteThatTheApproximationIsRough) {
    // The 25- and 10-draw spans expect 3.68 and 1.47 a number; 34 draws is the first with 5.
    Counts c{};
    // The total must be 24·5 = 120, or the result would be the mismatch note instead of the one on
    // roughness. Each count is a whole number next to the expected 5·24/34 = 3.53.
    for (int n = 1; n <= 34; ++n) c[n] = n <= 16 ? 3 : 4;  // 16·3 + 18·4 = 120 numbers: 24 draws
    const FrequencyStats f = frequencyStats(c, 24);
    ASSERT_TRUE(f.test.tested);
    EXPECT_TRUE(f.test.rough);
    ASSERT_FALSE(f.test.notes.empty());
    EXPECT_EQ(f.test.notes.front(), "expected counts are below 5 (3.53 each): the chi-square and z approximations are rough");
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
    // The same correction with four partners out of 33: the plain sum averages 33 · 29/33 = 29,
    // and 32/29 brings it to the 32 degrees.
    EXPECT_NEAR(c.test.statistic, 24.0 * 32 / 29, 1e-12);
    EXPECT_EQ(c.test.degreesOfFreedom, 32);
    EXPECT_NEAR(c.test.pValue, test::chiSquareTail(24.0 * 32 / 29, 32), 1e-12);
    EXPECT_TRUE(c.test.rough);  // 4 a partner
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
