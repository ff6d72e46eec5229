// SPDX-License-Identifier: GPL-2.0-or-later
#include "stats/TestSentences.h"

#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "stats/StatText.h"

namespace quorvane {
namespace {

// Pairs a number with the exact wording wanted for it, so a new case is one more row. The tests of
// pValueText and oneInText share it.
struct Text {
    double value;
    const char* text;
};

// Two digits are kept unless they would round onto a level the p is not at. 0.0499 would read
// 0.050, so it gets a third digit; 0.04999 still reads 0.0500 in three, so it gets a fourth;
// 0.0451 is clear of the level as 0.045. Trailing zeros are dropped, and below 0.0001 a bound
// stands in for the number.
TEST(StatText, PValuesInTwoSignificantDigitsOrAsManyAsShowTheirSideOfTheLevels) {
    for (const Text& c : {Text{0.36, "p = 0.36"}, Text{0.0004, "p = 0.0004"}, Text{0.000432, "p = 0.00043"},
                          Text{0.3, "p = 0.3"}, Text{0.999, "p = 1"}, Text{1, "p = 1"},
                          Text{0.0001, "p = 0.0001"}, Text{0.00009, "p < 0.0001"}, Text{0, "p < 0.0001"},
                          // Near 0.05 and 0.01, enough digits to show the side.
                          Text{0.0499, "p = 0.0499"}, Text{0.0496, "p = 0.0496"}, Text{0.04999, "p = 0.04999"},
                          Text{0.0504, "p = 0.0504"}, Text{0.05, "p = 0.05"}, Text{0.0451, "p = 0.045"},
                          Text{0.00996, "p = 0.00996"}, Text{0.0102, "p = 0.0102"}, Text{0.011, "p = 0.011"},
                          // No more digits than that, however many the p has.
                          Text{0.04961234, "p = 0.0496"}, Text{0.0100123, "p = 0.01001"}}) {
        EXPECT_EQ(pValueText(c.value), c.text) << c.value;
    }
}

// The last decimal shown is the place of the error's leading digit: 0.0014 stops at the third
// decimal, 0.0156 at the second, 0.15 at the first. Zeros up to that place stay, so 0.5 reads
// 0.500 here but would lose them in pValueText.
TEST(StatText, SimulatedPValuesInTheDigitsTheirErrorSupports) {
    struct Simulated {
        double p;
        double error;
        long long count;
        const char* text;
    };
    for (const Simulated& c : {Simulated{0.0423, 0.0014, 20000, "p = 0.042"}, Simulated{0.5, 0.0035, 20000, "p = 0.500"},
                               Simulated{0.4196, 0.0156, 1000, "p = 0.42"}, Simulated{0.31, 0.15, 10, "p = 0.3"},
                               // None as extreme of 20000: three in 20001 is 0.00015, rounded up.
                               Simulated{1.0 / 20001, 0.00005, 20000, "p < 0.0002"}}) {
        EXPECT_EQ(simulatedPText(c.p, c.error, c.count), c.text) << c.p;
    }
    // The interval of ±1.96 errors: 0.048 ± 0.0029 reaches 0.05, 0.046 ± 0.0029 does not.
    EXPECT_EQ(spannedLevel(0.048, 0.0015), 0.05);
    EXPECT_EQ(spannedLevel(0.046, 0.0015), std::nullopt);
    // The level can also be reached from above: 0.0521 - 1.96 x 0.0015 = 0.0492, just under 0.05.
    EXPECT_EQ(spannedLevel(0.0521, 0.0015), 0.05);
    // The second level works the same way: 0.0105 - 1.96 x 0.0007 = 0.0091, so the interval holds
    // 0.01.
    EXPECT_EQ(spannedLevel(0.0105, 0.0007), 0.01);
}

// The count is 1/p rounded to two digits: 1/0.0123 = 81.3 gives 81, and 1/0.00043 = 2326 gives
// 2300. A p of 1 in 10 million gets the bound instead, and so does 0, which has no reciprocal.
TEST(StatText, OneInSoManyFairHistoriesToTwoSignificantDigits) {
    for (const Text& c : {Text{0.0004, "1 of 2500"}, Text{0.0123, "1 of 81"}, Text{0.00043, "1 of 2300"},
                          Text{0.04, "1 of 25"}, Text{0.0000031, "1 of 320000"}, Text{0.0000001, "fewer than 1 of 1000000"},
                          Text{0, "fewer than 1 of 1000000"}}) {
        EXPECT_EQ(oneInText(c.value), c.text) << c.value;
    }
}

TEST(StatText, FixedDecimalsWithAPointAndNoNegativeZero) {
    EXPECT_EQ(fixedText(35.2149, 1), "35.2");
    EXPECT_EQ(fixedText(-2.4211, 2), "-2.42");
    // Rounding leaves zero here, and plain printf formatting would keep the sign and print -0.00.
    EXPECT_EQ(fixedText(-0.001, 2), "0.00");
    EXPECT_EQ(fixedText(12345.6, 0), "12346");
}

// Fills in a result by hand, so the wording is tested apart from the statistics. The method stays
// at its default, which the sentences call approximate, and an evenP of 0.5 is too common to bring
// in the clause about being too even.
ChiSquareTest chiSquare(double statistic, int degrees, double p, double evenP = 0.5) {
    ChiSquareTest t;
    t.tested = true;
    t.statistic = statistic;
    t.degreesOfFreedom = degrees;
    t.pValue = p;
    t.evenPValue = evenP;
    return t;
}

// The standard error has to fit p and count, because it sets both the digits shown and whether the
// margin of error is mentioned: 0.048 over 20000 gives 0.0015. The count must be above zero, as it
// is the divisor.
ChiSquareTest simulated(double statistic, int degrees, double p, long long count) {
    ChiSquareTest t = chiSquare(statistic, degrees, p);
    t.method = PMethod::Simulated;
    t.simulations = count;
    t.standardError = std::sqrt(p * (1 - p) / count);
    return t;
}

TEST(SummarySentence, SaysWhatTheChiSquarePValueMeansAndHowItWasFound) {
    FrequencyStats f;
    f.test = chiSquare(35.2, 33, 0.36);
    EXPECT_EQ(summarySentence(f),
              "chi-square 35.2 on 33 degrees of freedom, p = 0.36 (approximate): no more uneven than fair draws are");
    f.test = chiSquare(65.71, 33, 0.0004);
    EXPECT_EQ(summarySentence(f), "chi-square 65.7 on 33 degrees of freedom, p = 0.0004 (approximate): as uneven as "
                                  "this in 1 of 2500 fair histories");
    // At the conventional line: 0.05 is common, just under it is rare, and each says its side.
    f.test = chiSquare(47.4, 33, 0.05);
    EXPECT_EQ(summarySentence(f),
              "chi-square 47.4 on 33 degrees of freedom, p = 0.05 (approximate): no more uneven than fair draws are");
    // 1/0.0496 = 20.2 is worded as 1 of 20, which is also what 0.05 would give, so the third digit
    // of p is what shows the side.
    f.test = chiSquare(47.5, 33, 0.0496);
    EXPECT_EQ(summarySentence(f), "chi-square 47.5 on 33 degrees of freedom, p = 0.0496 (approximate): as uneven as "
                                  "this in 1 of 20 fair histories");
    // Both sides: p = 0.99 is as even as only 1 fair history in 100.
    f.test = chiSquare(16.9, 33, 0.99, 0.01);
    EXPECT_EQ(summarySentence(f), "chi-square 16.9 on 33 degrees of freedom, p = 0.99 (approximate): no more uneven "
                                  "than fair draws are, but as even as this in only 1 of 100 fair histories");

    ConjunctionStats c;
    c.test = simulated(30.04, 32, 0.566, 20000);
    EXPECT_EQ(summarySentence(c), "chi-square 30.0 on 32 degrees of freedom, p = 0.566 (simulated over 20000 fair "
                                  "histories): no more uneven than fair draws are");
    // 0.048 ± 1.96 x 0.0015 reaches 0.05: the sentence says so.
    c.test = simulated(46.1, 32, 0.048, 20000);
    // The second argument gives the number of tests on the screen and how it comes about. The
    // closing figure is that number times p: 170 x 0.048 = 8.16, worded as about 8.
    EXPECT_EQ(summarySentence(c, {170, "34 numbers x 5 spans"}),
              "chi-square 46.1 on 32 degrees of freedom, p = 0.048 (simulated over 20000 fair histories; its margin "
              "of error reaches either side of 0.05): as uneven as this in 1 of 21 fair histories; one of 170 tests "
              "on this screen (34 numbers x 5 spans): fair draws give about 8 as small");
}

TEST(SummarySentence, SaysWhatTheSkipAndCorrelationPValuesMean) {
    SkipStats s;
    s.drawings = 8;
    s.spanDraws = 50;
    // Squared skips have no degrees of freedom, so 0 is passed and the sentence names drawings and
    // draws instead.
    s.test = simulated(324, 0, 0.915, 20000);
    s.test.evenPValue = 0.09;
    EXPECT_EQ(summarySentence(s), "squared skips 324 for 8 drawings in 50 draws, p = 0.915 (simulated over 20000 fair "
                                  "histories): skips no more bunched than fair draws give");
    // Building the test anew also puts evenPValue back to 0.5. Here 1/0.0003 = 3333 becomes 3300,
    // and 204 x 0.0003 = 0.0612 becomes 0.061.
    s.test = simulated(1600, 0, 0.0003, 20000);
    EXPECT_EQ(summarySentence(s, {204, "34 numbers x 6 spans"}),
              "squared skips 1600 for 8 drawings in 50 draws, p = 0.0003 (simulated over 20000 fair histories): "
              "skips as bunched as these in 1 of 3300 fair histories; one of 204 tests on this screen (34 numbers "
              "x 6 spans): fair draws give about 0.061 as small");

    CorrelationStats r;
    r.tested = true;
    r.draws = 200;
    r.correlation = 0.2;
    // Consistent with the fields around it: 0.2 x sqrt(198 / (1 - 0.04)) = 2.8723, on 200 - 2
    // degrees of freedom.
    r.t = 2.8723;
    r.degreesOfFreedom = 198;
    r.pValue = 0.0045;
    r.simulations = 20000;
    r.standardError = 0.00047;
    EXPECT_EQ(summarySentence(r), "correlation 0.2000 over 200 draws (t = 2.87), p = 0.0045 (simulated over 20000 fair "
                                  "histories): hits leaning as far to one end in 1 of 220 fair histories");
    r.correlation = -0.0312;
    r.t = -0.44;
    r.pValue = 0.66;
    // The error must change along with p: the earlier 0.00047 would ask for a fourth decimal,
    // while 0.0033 gives 0.660.
    r.standardError = 0.0033;
    EXPECT_EQ(summarySentence(r), "correlation -0.0312 over 200 draws (t = -0.44), p = 0.660 (simulated over 20000 "
                                  "fair histories): the hits lean to one end no more than fair draws' do");
    // A perfect fit has no finite t; its sign is the correlation's.
    for (const double sign : {1.0, -1.0}) {
        r.correlation = sign;
        r.t = sign * std::numeric_limits<double>::infinity();
        // Just the opening is compared, since the p-value and its error are left over from the
        // case before and do not belong to a perfect fit.
        EXPECT_TRUE(summarySentence(r).starts_with(sign > 0 ? "correlation 1.0000 over 200 draws (t = +infinity), "
                                                            : "correlation -1.0000 over 200 draws (t = -infinity), "))
            << summarySentence(r);
    }
}

// These results come from the statistics functions themselves, because the reason is written there
// and the sentence passes it on. The last case has just 25 places for its one drawing.
TEST(SummarySentence, WithoutATestSaysWhy) {
    EXPECT_EQ(summarySentence(conjunctionStats(std::array<int, 35>{}, 5, 0)),
              "no test: the tested number was not drawn in these draws");
    EXPECT_EQ(summarySentence(correlationStats({200, 1, {}}, std::nullopt)),
              "no test: the correlation is undefined (no hit, or a hit in every draw)");
    EXPECT_EQ(summarySentence(skipStats({25, {3}, 0})),
              "no test: 1 drawing in 25 draws can fall in so few ways that not even the most unusual could reach "
              "p < 0.05");
}

TEST(SummarySentence, NeverSpeaksOfTheDrawsToCome) {
    // From real results: a fair-looking and a far-out one of every kind.
    std::array<int, 35> even{}, uneven{};
    // Slot 0 stays zero, as the numbers run from 1 to 34.
    for (int n = 1; n <= 34; ++n) even[n] = n <= 20 ? 29 : 30;  // 20·29 + 14·30 = 1000: 200 draws
    uneven = even;
    uneven[1] += 40;
    // Takes 5 from each of eight numbers, 40 in all, to balance the 40 added to number 1, so the
    // total still fits 200 draws of five.
    for (int n = 2; n <= 9; ++n) uneven[n] -= 5;
    // Drawn in the first 30 draws and then not for 170: far out both as skips and as a lean to one
    // end.
    std::vector<int> bunched;
    for (int i = 0; i < 30; ++i) bunched.push_back(i);
    const HitPattern early{200, 1, bunched};
    const std::string sentences[] = {
        summarySentence(frequencyStats(even, 200)),
        summarySentence(frequencyStats(uneven, 200)),
        summarySentence(skipStats({200, bunched, 0}, {500, 1})),
        summarySentence(correlationStats(early, -0.4, {500, 1})),
        summarySentence(correlationStats({200, 1, {50, 150}}, 0.0, {500, 1})),
    };
    for (const std::string& s : sentences) {
        // The search is for substrings, so a longer word such as "unlikely" or "expected" fails
        // the test too. Any new wording of a sentence has to avoid these letters altogether.
        for (const char* word : {"will", "next", "future", "predict", "due", "likely", "expect"}) {
            EXPECT_EQ(s.find(word), std::string::npos) << s;
        }
    }
}

}  // namespace
}  // namespace quorvane
