// SPDX-License-Identifier: GPL-2.0-or-later
// The corrected statistics against simulation at the 200-draw span: archives of fair draws
// (five different numbers, uniformly) made from a fixed seed, and archives in which one
// number is favoured.
#include <array>
#include <cstdint>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "stats/ShareStats.h"

namespace quorvane {
namespace {

constexpr int Draws = 200;
constexpr int Archives = 400;
constexpr int Tested = 1;

using Draw = std::array<int, 5>;

// Uniform in 0..bound-1 by rejection from the engine's own output, so the archives are the
// same with every standard library (its distributions are not).
int below(std::mt19937& engine, int bound) {
    const std::uint32_t limit = std::uint32_t(-1) - std::uint32_t(-1) % static_cast<std::uint32_t>(bound);
    std::uint32_t value;
    do value = engine(); while (value >= limit);
    return static_cast<int>(value % static_cast<std::uint32_t>(bound));
}

// Five different numbers; `favoured` (0 for none) is among them with probability
// `favouredShare`, the others fill the draw uniformly.
Draw drawFrom(std::mt19937& engine, int favoured, double favouredShare) {
    std::vector<int> pool;
    for (int n = 1; n <= 34; ++n) {
        if (n != favoured) pool.push_back(n);
    }
    Draw d{};
    int taken = 0;
    if (favoured != 0 && engine() < favouredShare * 4294967296.0) d[taken++] = favoured;
    for (; taken < 5; ++taken) {
        const int k = below(engine, static_cast<int>(pool.size()));
        d[taken] = pool[static_cast<std::size_t>(k)];
        pool.erase(pool.begin() + k);
    }
    return d;
}

struct ArchiveCounts {
    std::array<int, 35> frequency{};
    std::array<int, 35> partners{};  // of the number Tested
    int timesDrawn = 0;
};

ArchiveCounts archive(std::mt19937& engine, int favoured = 0, double favouredShare = 0) {
    ArchiveCounts a;
    for (int i = 0; i < Draws; ++i) {
        const Draw d = drawFrom(engine, favoured, favouredShare);
        bool holdsTested = false;
        for (int n : d) {
            ++a.frequency[n];
            holdsTested |= n == Tested;
        }
        if (!holdsTested) continue;
        ++a.timesDrawn;
        for (int n : d) {
            if (n != Tested) ++a.partners[n];
        }
    }
    return a;
}

struct Outcomes {
    int below005 = 0;
    double meanStatistic = 0;
};

template <class Test>
Outcomes overFairArchives(unsigned seed, Test test) {
    std::mt19937 engine(seed);
    Outcomes o;
    for (int k = 0; k < Archives; ++k) {
        const ChiSquareTest t = test(archive(engine));
        EXPECT_TRUE(t.tested);
        o.below005 += t.pValue < 0.05;
        o.meanStatistic += t.statistic / Archives;
    }
    return o;
}

TEST(FairArchives, TheFrequencyTestRejectsAboutOneInTwentyAndAveragesItsDegrees) {
    const Outcomes o = overFairArchives(20240517u, [](const ArchiveCounts& a) {
        return frequencyStats(a.frequency, Draws).test;
    });
    EXPECT_GE(o.below005, Archives * 2 / 100);
    EXPECT_LE(o.below005, Archives * 9 / 100);
    // The plain statistic averages 34 · (29/34) = 29 exactly; corrected, 33, the degrees of
    // freedom. 400 archives give the mean a standard error of sqrt(66/400) = 0.41.
    EXPECT_NEAR(o.meanStatistic, 33, 1.6);
}

TEST(FairArchives, TheConjunctionTestRejectsAboutOneInTwentyAndAveragesItsDegrees) {
    const Outcomes o = overFairArchives(19930205u, [](const ArchiveCounts& a) {
        return conjunctionStats(a.partners, Tested, a.timesDrawn, {999, 0}).test;
    });
    EXPECT_GE(o.below005, Archives * 2 / 100);
    EXPECT_LE(o.below005, Archives * 9 / 100);
    // 33 · (29/33) = 29 plain, 32 corrected, whatever the times drawn.
    EXPECT_NEAR(o.meanStatistic, 32, 1.6);
}

TEST(FairArchives, ANumberDrawnThreeTimesAsOftenAsFairIsFoundInEveryArchive) {
    // Fair is 5/34 a draw; three times that, 15/34. (Twice as often is not enough at 200
    // draws to be sure of it.)
    std::mt19937 engine(7u);
    for (int k = 0; k < 100; ++k) {
        const ArchiveCounts a = archive(engine, 17, 15.0 / 34);
        const FrequencyStats f = frequencyStats(a.frequency, Draws);
        EXPECT_LT(f.test.pValue, 0.001) << "archive " << k;
        EXPECT_EQ(f.extreme.item, 17) << "archive " << k;
    }
}

TEST(FairArchives, PartnersStayFairForANumberDrawnThreeTimesAsOften) {
    // The favoured number's draws hold four partners uniformly: whatever its times drawn, the
    // test compares with T·4/33 and must find nothing more than chance.
    std::mt19937 engine(31u);
    int below005 = 0;
    for (int k = 0; k < Archives; ++k) {
        const ArchiveCounts a = archive(engine, Tested, 15.0 / 34);
        below005 += conjunctionStats(a.partners, Tested, a.timesDrawn, {999, 0}).test.pValue < 0.05;
    }
    EXPECT_GE(below005, Archives * 2 / 100);
    EXPECT_LE(below005, Archives * 9 / 100);
}

}  // namespace
}  // namespace quorvane
