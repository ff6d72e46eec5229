// SPDX-License-Identifier: GPL-2.0-or-later
// Whether the p-values keep their promise: over fair archives made in-process from a fixed
// seed, a test may say p < 0.05 in at most 5% of them (plus three standard errors of the
// share), for every screen with tests, every span and the most extreme item's adjusted p;
// and over archives in which one number comes three times as often as fair, the frequency
// tests find it. The counts come from the screens' own functions, as figures takes them.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <iostream>
#include <map>
#include <numeric>
#include <string>
#include <thread>
#include <vector>

#include "analyses/ConjunctionAnalyzer.h"
#include "analyses/FrequencyAnalyzer.h"
#include "analyses/RegressionAnalyzer.h"
#include "data/DrawData.h"
#include "figures/ScreenStatistics.h"
#include "stats/RandomStream.h"

namespace quorvane {
namespace {

constexpr int Archives = 2000;
constexpr int ArchiveDraws = 260;  // the longest span of 200 and draws before it
constexpr int Tested = 7;
// (k + 1)/(1199 + 1) is below 0.05 at most 5% of the time, as for any count; fewer
// simulations than the figures' keep 2000 archives fast, and still run in three blocks.
constexpr SimulationPlan Plan{1199, 1};

// Five different numbers of 1..34, every set equally likely; `favoured` (0 for none) is
// among them with probability `share` and the others fill the draw evenly.
DrawRecord drawFrom(RandomStream& random, int favoured = 0, double share = 0) {
    std::array<int, 34> pool{};
    std::iota(pool.begin(), pool.end(), 1);
    int size = 34;
    DrawRecord d;
    int taken = 0;
    if (favoured != 0) {
        std::swap(pool[static_cast<std::size_t>(favoured - 1)], pool[33]);
        --size;  // the favoured number is not among the rest
        if (static_cast<double>(random.next() >> 11) * 0x1p-53 < share) d.numbers[taken++] = static_cast<std::uint8_t>(favoured);
    }
    for (; taken < 5; ++taken) {
        const int k = static_cast<int>(random.below(static_cast<std::uint32_t>(size)));
        d.numbers[static_cast<std::size_t>(taken)] = static_cast<std::uint8_t>(pool[static_cast<std::size_t>(k)]);
        pool[static_cast<std::size_t>(k)] = pool[static_cast<std::size_t>(size - 1)];
        --size;
    }
    std::sort(d.numbers.begin(), d.numbers.end());
    return d;
}

DrawData archiveFrom(RandomStream& random, int draws, int favoured = 0, double share = 0) {
    std::vector<DrawRecord> archive;
    for (int i = 0; i < draws; ++i) archive.push_back(drawFrom(random, favoured, share));
    return DrawData::fromArchive(archive);
}

struct Share {
    int tested = 0;
    int below = 0;
};

using Shares = std::map<std::string, Share>;

void count(Shares& shares, const std::string& name, bool tested, double p) {
    Share& s = shares[name];
    s.tested += tested;
    s.below += tested && p < 0.05;
}

// Every test of the four screens on one archive, by name and span.
void testArchive(const DrawData& data, Shares& shares) {
    for (int span = 1; span <= 5; ++span) {
        const std::string at = " span " + std::to_string(span);
        const FrequencyStats f = frequencyTest(countFrequencies(data, span), data, span, Plan);
        count(shares, "frequency chi-square" + at, f.test.tested, f.test.pValue);
        count(shares, "frequency most extreme" + at, f.extreme.tested, f.extreme.adjustedPValue);
        const ConjunctionStats c = conjunctionTest(countConjunctions(data, Tested, span), Tested, Plan);
        count(shares, "conjunction chi-square" + at, c.test.tested, c.test.pValue);
        count(shares, "conjunction most extreme" + at, c.extreme.tested, c.extreme.adjustedPValue);
    }
    for (int span = 1; span <= 6; ++span) {
        const SkipStats s = skipTest(data, Tested, span, Plan);
        count(shares, "skipping span " + std::to_string(span), s.test.tested, s.test.pValue);
    }
    const RegressionFigures r = computeRegression(data, Tested);
    for (int span = 1; span <= 5; ++span) {
        const SpanCorrelation c = correlationTest(r, data, span, Plan);
        count(shares, "regression span " + std::to_string(span), c.stats.tested, c.stats.pValue);
    }
}

// The archives in blocks of their own streams, on every core: the same shares for any count.
Shares overFairArchives() {
    const unsigned threads = std::max(1u, std::min(8u, std::thread::hardware_concurrency()));
    std::vector<Shares> parts(threads);
    std::vector<std::thread> pool;
    for (unsigned t = 0; t < threads; ++t) {
        pool.emplace_back([t, threads, &parts] {
            for (int k = static_cast<int>(t); k < Archives; k += static_cast<int>(threads)) {
                RandomStream random(0xca1b7a7e, static_cast<std::uint64_t>(k));
                testArchive(archiveFrom(random, ArchiveDraws), parts[t]);
            }
        });
    }
    for (std::thread& t : pool) t.join();
    Shares all;
    for (const Shares& part : parts) {
        for (const auto& [name, s] : part) {
            all[name].tested += s.tested;
            all[name].below += s.below;
        }
    }
    return all;
}

TEST(Calibration, FairArchivesSayPBelowFivePercentAtMostOneTimeInTwenty) {
    const Shares shares = overFairArchives();
    // 4 screens: frequency and conjunction with a chi-square and a most extreme item at 5
    // spans, skipping at 6, regression at 5.
    ASSERT_EQ(shares.size(), 4u * 5 + 6 + 5);
    for (const auto& [name, s] : shares) {
        const double share = s.tested > 0 ? static_cast<double>(s.below) / s.tested : 0;
        std::cout << "  " << name << ": " << s.below << " of " << s.tested << " tested below 0.05 ("
                  << 100 * share << "%)\n";
        if (s.tested == 0) continue;
        const double bound = 0.05 + 3 * std::sqrt(0.05 * 0.95 / s.tested);
        EXPECT_LE(share, bound) << name;
    }
    // Where a test is possible it is given: every archive has a frequency test at every span,
    // and 200 draws leave every number enough drawings for its skip and trend tests.
    for (int span = 1; span <= 5; ++span) {
        EXPECT_EQ(shares.at("frequency chi-square span " + std::to_string(span)).tested, Archives) << span;
        EXPECT_EQ(shares.at("frequency most extreme span " + std::to_string(span)).tested, Archives) << span;
    }
    EXPECT_GT(shares.at("skipping span 1").tested, Archives * 99 / 100);
    EXPECT_GT(shares.at("regression span 1").tested, Archives * 99 / 100);
    EXPECT_GT(shares.at("conjunction chi-square span 1").tested, Archives * 99 / 100);
    // And a test that is given must be able to reject: not one that never says p < 0.05.
    EXPECT_GT(shares.at("frequency chi-square span 1").below, Archives * 2 / 100);
    EXPECT_GT(shares.at("skipping span 1").below, Archives * 2 / 100);
    EXPECT_GT(shares.at("regression span 1").below, Archives * 2 / 100);
}

TEST(Calibration, ANumberDrawnThreeTimesAsOftenIsFoundOverTwoHundredDraws) {
    // Fair is 5/34 a draw; three times that, 15/34: 88 of 200 where 29 are expected.
    int chiSquare = 0, extreme = 0, named = 0, partner = 0;
    constexpr int Loaded = 200;
    for (int k = 0; k < Loaded; ++k) {
        RandomStream random(0x10aded, static_cast<std::uint64_t>(k));
        const int favoured = 1 + k % 34;
        const DrawData data = archiveFrom(random, 200, favoured, 15.0 / 34);
        const FrequencyStats f = frequencyTest(countFrequencies(data, 1), data, 1, Plan);
        chiSquare += f.test.pValue < 0.05;
        extreme += f.extreme.adjustedPValue < 0.05;
        named += f.extreme.item == favoured;
        // As a partner of another number it is found too.
        const int tested = favoured == Tested ? Tested + 1 : Tested;
        const ConjunctionStats c = conjunctionTest(countConjunctions(data, tested, 1), tested, {999, 1});
        partner += c.test.pValue < 0.05;
    }
    std::cout << "  loaded: chi-square " << chiSquare << ", most extreme " << extreme << ", named " << named
              << ", partner chi-square " << partner << " of " << Loaded << "\n";
    EXPECT_GE(chiSquare, Loaded * 90 / 100);
    EXPECT_GE(extreme, Loaded * 90 / 100);
    EXPECT_GE(named, Loaded * 90 / 100);
}

}  // namespace
}  // namespace quorvane
