// SPDX-License-Identifier: GPL-2.0-or-later
// The generator and the simulation engine: the same numbers for the same seed and stream,
// uniform choices, and shares that do not depend on the threads.
#include "stats/Simulation.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <set>
#include <vector>

#include <gtest/gtest.h>

namespace quorvane {
namespace {

TEST(RandomStream, TheSameSeedAndStreamGiveTheSameNumbersAndOthersDoNot) {
    RandomStream a(7, 3), b(7, 3), otherStream(7, 4), otherSeed(8, 3);
    int sameAsStream = 0, sameAsSeed = 0;
    for (int i = 0; i < 1000; ++i) {
        const std::uint64_t x = a.next();
        EXPECT_EQ(x, b.next());
        sameAsStream += x == otherStream.next();
        sameAsSeed += x == otherSeed.next();
    }
    EXPECT_EQ(sameAsStream, 0);
    EXPECT_EQ(sameAsSeed, 0);
}

// SplitMix64 and xoshiro256** as published, each checked against its published first
// outputs: the stream is to give the same numbers on every machine and in every version.
struct PublishedGenerators {
    static std::uint64_t rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
    static std::uint64_t splitMix(std::uint64_t& state) {
        std::uint64_t z = (state += 0x9e3779b97f4a7c15ULL);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        return z ^ (z >> 31);
    }
    std::array<std::uint64_t, 4> s;
    std::uint64_t next() {
        const std::uint64_t result = rotl(s[1] * 5, 7) * 9;
        const std::uint64_t t = s[1] << 17;
        s[2] ^= s[0];
        s[3] ^= s[1];
        s[1] ^= s[2];
        s[0] ^= s[3];
        s[2] ^= t;
        s[3] = rotl(s[3], 45);
        return result;
    }
};

TEST(RandomStream, IsXoshiro256StarStarSeededBySplitMix64) {
    std::uint64_t zero = 0;
    EXPECT_EQ(PublishedGenerators::splitMix(zero), 0xe220a8397b1dcdafULL);
    PublishedGenerators small{{1, 2, 3, 4}};
    EXPECT_EQ(small.next(), 11520u);  // rotl(2 * 5, 7) * 9
    EXPECT_EQ(small.next(), 0u);      // s[1] is 2 ^ 2 after the first step
    for (const auto& [seed, stream] : {std::pair<std::uint64_t, std::uint64_t>{0, 0}, {7, 3}, {~0ULL, 12345}}) {
        std::uint64_t state = mixSeed(seed, stream);
        PublishedGenerators reference{};
        for (std::uint64_t& word : reference.s) word = PublishedGenerators::splitMix(state);
        RandomStream r(seed, stream);
        for (int i = 0; i < 1000; ++i) ASSERT_EQ(r.next(), reference.next()) << seed << "/" << stream << " #" << i;
    }
}

TEST(RandomStream, BelowIsUniformOverEveryBound) {
    // 34 values, 68000 draws: 2000 each expected; Pearson's statistic on 33 degrees of
    // freedom is above 63.9 one time in a thousand.
    for (std::uint32_t bound : {1u, 2u, 3u, 34u, 33u}) {
        RandomStream r(20240517, bound);
        std::vector<int> counts(bound);
        const int draws = 2000 * static_cast<int>(bound);
        for (int i = 0; i < draws; ++i) {
            const std::uint32_t v = r.below(bound);
            ASSERT_LT(v, bound);
            ++counts[v];
        }
        double x = 0;
        for (int c : counts) x += (c - 2000.0) * (c - 2000.0) / 2000;
        EXPECT_LT(x, bound == 34 ? 63.9 : bound == 33 ? 62.5 : 14) << bound;
    }
}

TEST(RandomSubset, GivesDifferentPlacesInOrderEachEquallyOften) {
    RandomStream r(11, 0);
    std::vector<std::uint64_t> marks;
    std::vector<int> positions;
    // A few and most of 130 places, across word edges; each place is taken count/130 of the
    // time, 30·400/130 = 92.3 and 100·400/130 = 307.7.
    for (int count : {30, 100}) {
        std::vector<int> taken(130);
        for (int k = 0; k < 400; ++k) {
            randomSubset(r, 130, count, marks, positions);
            ASSERT_EQ(static_cast<int>(positions.size()), count);
            ASSERT_TRUE(std::is_sorted(positions.begin(), positions.end()));
            ASSERT_EQ(std::set<int>(positions.begin(), positions.end()).size(), positions.size());
            for (int p : positions) {
                ASSERT_GE(p, 0);
                ASSERT_LT(p, 130);
                ++taken[static_cast<std::size_t>(p)];
            }
        }
        const double expected = count * 400.0 / 130;
        const double sd = std::sqrt(400 * (count / 130.0) * (1 - count / 130.0));
        for (int p = 0; p < 130; ++p) EXPECT_NEAR(taken[static_cast<std::size_t>(p)], expected, 4.5 * sd) << count << " at " << p;
    }
    randomSubset(r, 64, 64, marks, positions);
    EXPECT_EQ(positions.size(), 64u);
    EXPECT_EQ(positions.back(), 63);
}

TEST(Simulate, TheSharesAreTheSameForAnyNumberOfThreads) {
    // The sum of three dice: P(sum >= 15) = 20/216 = 0.0926.
    const SimulatedStatistic dice = [](RandomStream& r) {
        return static_cast<long long>(r.below(6) + r.below(6) + r.below(6) + 3);
    };
    const SimulationCounts one = simulate(15, 99, {10007, 1}, dice);
    EXPECT_EQ(one.simulations, 10007);
    for (unsigned threads : {2u, 3u, 8u, 0u}) {
        const SimulationCounts many = simulate(15, 99, {10007, threads}, dice);
        EXPECT_EQ(many.atLeast, one.atLeast) << threads;
        EXPECT_EQ(many.atMost, one.atMost) << threads;
    }
    const double p = simulatedShare(one.atLeast, one.simulations);
    EXPECT_NEAR(p, 20.0 / 216, 4 * std::sqrt(20.0 / 216 * 196 / 216 / 10007));
    // At most 15: 1 - P(sum >= 16) = 1 - 10/216.
    EXPECT_NEAR(simulatedShare(one.atMost, one.simulations), 206.0 / 216, 4 * std::sqrt(0.0463 * 0.9537 / 10007));
    EXPECT_NE(simulate(15, 100, {10007, 1}, dice).atLeast, one.atLeast);  // another seed, other dice
}

TEST(Simulate, LongSpansGetFewerSimulationsButNeverFewerThan2000) {
    // A budget of 15 million steps: 100 steps a simulation leave the 20000 asked for, 3000
    // allow 5000, and 10000 steps would allow 1500, below the floor.
    EXPECT_EQ(withinBudget({20000, 3}, 100).simulations, 20000);
    EXPECT_EQ(withinBudget({20000, 3}, 3000).simulations, 5000);
    EXPECT_EQ(withinBudget({20000, 3}, 10000).simulations, 2000);
    EXPECT_EQ(withinBudget({500, 3}, 10000).simulations, 500);  // fewer asked, fewer given
    EXPECT_EQ(withinBudget({20000, 3}, 3000).threads, 3u);
}

TEST(Simulate, TheArchiveCountsAsOneOfTheOutcomes) {
    EXPECT_DOUBLE_EQ(simulatedShare(0, 999), 1.0 / 1000);
    EXPECT_DOUBLE_EQ(simulatedShare(49, 999), 50.0 / 1000);
    EXPECT_DOUBLE_EQ(simulatedShare(999, 999), 1);
    EXPECT_DOUBLE_EQ(simulatedError(0.5, 10000), 0.005);
    EXPECT_EQ(simulatedError(0.5, 0), 0);
}

}  // namespace
}  // namespace quorvane
