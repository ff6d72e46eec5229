// SPDX-License-Identifier: GPL-2.0-or-later
#include "stats/CorrelationStats.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "stats/SkipStats.h"

namespace quorvane {
namespace {

// Judges by simulation whether hits lie earlier or later than chance would put them.
// correlationStats() first turns away patterns that cannot be tested, leaving a note, then works
// out t as a description only. The p-value comes from measuring the observed places with spread()
// and comparing them with random placements of as many hits, measured the same way. The seed
// depends on the draws, the hits and the first place, so equal patterns start from the same seed.
constexpr std::uint64_t TrendSeed = 0x7e4d5eedc0441a7eULL;

// |2·sum - K·(first + last)|: twice the distance of the places' sum from its mean.
long long spread(long long sum, int count, int first, int last) {
    // Doubling avoids the half in the mean K·(first + last)/2, so comparisons stay exact in
    // integers. For places 1 to 10, hits at 8, 9, 10 give |54 - 33| = 21, and hits at 1, 2, 3 give
    // |12 - 33| = 21 as well, which makes the test two-sided.
    return std::llabs(2 * sum - static_cast<long long>(count) * (first + last));
}

}  // namespace

CorrelationStats correlationStats(const HitPattern& h, std::optional<double> correlation, const SimulationPlan& plan) {
    CorrelationStats c;
    // Both ends count: length 10 with firstReal 4 leaves 7 draws. A first place beyond the length
    // gives 0.
    const int real = std::max(0, h.length - h.firstReal + 1);
    const int count = static_cast<int>(h.hits.size());
    c.draws = real;
    if (!correlation || !std::isfinite(*correlation)) {
        c.notes.push_back("no test: the correlation is undefined (no hit, or a hit in every draw)");
        return c;
    }
    if (real < 3) {
        c.notes.push_back("no test: a correlation over fewer than 3 draws says nothing");
        return c;
    }
    if (tooFewPlacements(real, count)) {
        c.notes.push_back("no test: " + std::to_string(count) + (count == 1 ? " hit" : " hits") + " in " +
                          std::to_string(real) +
                          " draws can fall in so few ways that not even the most one-sided could reach p < 0.05");
        return c;
    }
    // A fit's rounding may put r a hair beyond 1.
    const double r = std::clamp(*correlation, -1.0, 1.0);
    c.tested = true;
    c.correlation = r;
    c.degreesOfFreedom = real - 2;
    const double rest = 1 - r * r;
    // With r = 0.6 over 27 draws, t = 0.6·sqrt(25 / 0.64) = 3.75. At r = ±1 the division would be
    // by zero, so t becomes an infinity with the sign of r.
    c.t = rest > 0 ? r * std::sqrt(c.degreesOfFreedom / rest) : std::copysign(std::numeric_limits<double>::infinity(), r);

    long long sum = 0;
    for (int x : h.hits) sum += x;
    const int first = h.firstReal;
    const int last = h.length;
    const long long observed = spread(sum, count, first, last);
    const std::uint64_t seed = mixSeed(mixSeed(mixSeed(TrendSeed, static_cast<std::uint64_t>(real)),
                                               static_cast<std::uint64_t>(count)),
                                       static_cast<std::uint64_t>(first));
    // The figure grows with the smaller of hits and misses: 20 hits in 100 draws give 40 + 20 + 1
    // = 61.
    const SimulationPlan budget = withinBudget(plan, 2LL * std::min(count, real - count) + count + real / 64);
    const SimulationCounts s = simulate(observed, seed, budget, [real, count, first, last](RandomStream& random) {
        // Each thread reuses its own buffers from one placement to the next, so threads share
        // nothing and allocations stay few.
        thread_local std::vector<std::uint64_t> marks;
        thread_local std::vector<int> positions;
        randomSubset(random, real, count, marks, positions);
        long long total = 0;
        // The shift puts position 0 on the first real place, the scale on which the observed sum
        // was taken.
        for (int p : positions) total += p + first;
        return spread(total, count, first, last);
    });
    c.simulations = s.simulations;
    c.pValue = simulatedShare(s.atLeast, s.simulations);
    c.standardError = simulatedError(c.pValue, s.simulations);
    return c;
}

}  // namespace quorvane
