// SPDX-License-Identifier: GPL-2.0-or-later
#include "stats/TestSentences.h"

#include <array>
#include <string>

#include <gtest/gtest.h>

#include "stats/StatText.h"

namespace quorvane {
namespace {

// Checks how statistics are put into words: first the number formatters alone, then whole summary
// sentences. The chi-square and correlation sentences get results filled in by hand, so a p-value
// can sit right where the wording changes. The later tests pass counts through the real statistics
// functions instead, to reach the untested cases and to search finished sentences for forbidden
// words.
struct Text {
    double value;
    const char* text;
};

TEST(StatText, PValuesInTwoSignificantDigitsAndNoFinerThanOneInTenThousand) {
    for (const Text& c : {Text{0.36, "p = 0.36"}, Text{0.0004, "p = 0.0004"}, Text{0.000432, "p = 0.00043"},
                          Text{0.3, "p = 0.3"}, Text{0.0499, "p = 0.05"}, Text{0.999, "p = 1"}, Text{1, "p = 1"},
                          Text{0.0001, "p = 0.0001"}, Text{0.00009, "p < 0.0001"}, Text{0, "p < 0.0001"}}) {
        // 0.0499 rounds to 0.050 and loses its last zero, giving 0.05. 0.0001 is still printed as
        // a value, while 0.00009 falls below the floor.
        EXPECT_EQ(pValueText(c.value), c.text) << c.value;
    }
}

TEST(StatText, OneInSoManyFairHistoriesToTwoSignificantDigits) {
    for (const Text& c : {Text{0.0004, "1 of 2500"}, Text{0.0123, "1 of 81"}, Text{0.00043, "1 of 2300"},
                          Text{0.04, "1 of 25"}, Text{0.0000031, "1 of 320000"}, Text{0.0000001, "fewer than 1 of 1000000"},
                          Text{0, "fewer than 1 of 1000000"}}) {
        // 1 / 0.0123 = 81.3 gives 81, and 1 / 0.00043 = 2325.6 gives 2300. 0.0000001 would give
        // 10000000, beyond the cap, and 0 has no reciprocal, so both take the capped text.
        EXPECT_EQ(oneInText(c.value), c.text) << c.value;
    }
}

TEST(StatText, FixedDecimalsWithAPointAndNoNegativeZero) {
    EXPECT_EQ(fixedText(35.2149, 1), "35.2");
    EXPECT_EQ(fixedText(-2.4211, 2), "-2.42");
    // Rounds to zero from below, where plain printf formatting would keep the sign and write
    // -0.00.
    EXPECT_EQ(fixedText(-0.001, 2), "0.00");
    EXPECT_EQ(fixedText(12345.6, 0), "12346");
}

// Nothing here ties the p-value to the statistic, so a test can pair them freely to reach a
// wording.
ChiSquareTest chiSquare(double statistic, int degrees, double p) {
    ChiSquareTest t;
    t.tested = true;
    t.statistic = statistic;
    t.degreesOfFreedom = degrees;
    t.pValue = p;
    return t;
}

TEST(SummarySentence, SaysWhatTheChiSquarePValueMeans) {
    FrequencyStats f;
    f.test = chiSquare(35.2, 33, 0.36);
    EXPECT_EQ(summarySentence(f), "chi-square 35.2 on 33 degrees of freedom, p = 0.36: no more uneven than fair draws are");
    f.test = chiSquare(65.71, 33, 0.0004);
    EXPECT_EQ(summarySentence(f),
              "chi-square 65.7 on 33 degrees of freedom, p = 0.0004: as uneven as this in 1 of 2500 fair histories");
    // At the conventional line: 0.05 is common, just under it is rare.
    f.test = chiSquare(47.4, 33, 0.05);
    EXPECT_EQ(summarySentence(f), "chi-square 47.4 on 33 degrees of freedom, p = 0.05: no more uneven than fair draws are");
    // 1 / 0.0489 = 20.4, hence 1 of 20.
    f.test = chiSquare(47.5, 33, 0.0489);
    EXPECT_EQ(summarySentence(f),
              "chi-square 47.5 on 33 degrees of freedom, p = 0.049: as uneven as this in 1 of 20 fair histories");

    ConjunctionStats c;
    c.test = chiSquare(30.04, 32, 0.566);
    EXPECT_EQ(summarySentence(c), "chi-square 30.0 on 32 degrees of freedom, p = 0.57: no more uneven than fair draws are");

    SkipStats s;
    // Just above 0.05, so it counts as common although it prints as 0.05. One degree also needs
    // the singular noun.
    s.test = chiSquare(3.84, 1, 0.05001);
    EXPECT_EQ(summarySentence(s), "chi-square 3.8 on 1 degree of freedom, p = 0.05: skips no more unusual than fair draws give");
    s.test = chiSquare(25.3, 6, 0.0003);
    EXPECT_EQ(summarySentence(s),
              "chi-square 25.3 on 6 degrees of freedom, p = 0.0003: skips as unusual as these in 1 of 3300 fair histories");
}

TEST(SummarySentence, SaysWhatTheCorrelationPValueMeans) {
    CorrelationStats r;
    r.tested = true;
    r.draws = 200;
    r.correlation = 0.2;
    r.t = 2.8723;
    r.degreesOfFreedom = 198;
    // Printed as 0.0045, but the history count comes from 1 / 0.00452 = 221, rounded to 220.
    r.pValue = 0.00452;
    EXPECT_EQ(summarySentence(r), "correlation 0.2000 over 200 draws, t = 2.87 on 198 degrees of freedom, p = 0.0045: "
                                  "a trend as strong as this in 1 of 220 fair histories");
    // The draws and degrees of freedom stay as set above; only the three values that differ are
    // replaced.
    r.correlation = -0.0312;
    r.t = -0.44;
    r.pValue = 0.66;
    EXPECT_EQ(summarySentence(r), "correlation -0.0312 over 200 draws, t = -0.44 on 198 degrees of freedom, p = 0.66: "
                                  "no more of a trend than fair draws show");
}

TEST(SummarySentence, WithoutATestSaysWhy) {
    EXPECT_EQ(summarySentence(conjunctionStats(std::array<int, 35>{}, 5, 0)),
              "no test: the tested number was not drawn in these draws");
    EXPECT_EQ(summarySentence(correlationStats(200, std::nullopt)),
              "no test: the correlation is undefined (no hit, or a hit in every draw)");
    std::array<int, 100> fewGaps{};
    // Two skips in total, the 2 of the sentence. Two groups expecting 5 each would need at least
    // 10.
    fewGaps[3] = 2;
    EXPECT_EQ(summarySentence(skipStats(fewGaps, 5)),
              "no test: 2 whole skips are too few for two groups that each expect at least 5");
}

TEST(SummarySentence, NeverSpeaksOfTheDrawsToCome) {
    // From real results: a fair-looking and a far-out one of every kind.
    std::array<int, 35> even{}, uneven{};
    for (int n = 1; n <= 34; ++n) even[n] = n <= 20 ? 29 : 30;  // 20·29 + 14·30 = 1000: 200 draws
    uneven = even;
    uneven[1] += 40;
    // Takes 8 · 5 = 40 away again, so the counts still sum to 1000, as 200 draws of five numbers
    // require.
    for (int n = 2; n <= 9; ++n) uneven[n] -= 5;
    std::array<int, 100> gaps{};
    // Must be enough skips for a test: the sentence for too few skips itself contains "expect" and
    // would fail below.
    gaps[0] = 60;
    const std::string sentences[] = {
        summarySentence(frequencyStats(even, 200)), summarySentence(frequencyStats(uneven, 200)),
        summarySentence(skipStats(gaps, 3)),        summarySentence(correlationStats(200, 0.01)),
        summarySentence(correlationStats(200, 0.4)),
    };
    for (const std::string& s : sentences) {
        for (const char* word : {"will", "next", "future", "predict", "due", "likely", "expect"}) {
            // Finds substrings too, so "expected" or "unlikely" would also fail.
            EXPECT_EQ(s.find(word), std::string::npos) << s;
        }
    }
}

}  // namespace
}  // namespace quorvane
