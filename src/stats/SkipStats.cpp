// SPDX-License-Identifier: GPL-2.0-or-later
#include "stats/SkipStats.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "stats/StatText.h"

namespace quorvane {
namespace {

// Tests where a number's drawings fall within a span by comparing their sum of squared skips with
// that of random placements of equally many drawings. skipStats first describes the skips and the
// expected cells, then leaves with a note when placement can show nothing, and otherwise
// simulates. The observed history and the simulated ones go through the same squaredSkips with the
// same lead, so both count the skip reaching back before the span and the one still running.
constexpr double Miss = 29.0 / 34;
constexpr std::uint64_t SkipSeed = 0x5c1b5eed00d15ea5ULL;
constexpr double FewestPlacements = 40;

// `skips` times the share of `cell`, divided last so that an expectation that is 5 on paper
// (34 skips in cell 0) is exactly 5.
double fairSkips(double skips, int cell) {
    if (cell < 0 || cell >= SkipCells) return 0;
    // The last cell takes the whole tail: the geometric shares from this cell on add up to
    // Miss^cell, so the expected values of all cells add up to skips.
    if (cell == SkipCells - 1) return skips * std::pow(Miss, cell);
    return skips * 5 * std::pow(Miss, cell) / 34;
}

long long squaredSkips(const std::vector<int>& drawings, int spanDraws, int lead) {
    long long sum = 0;
    // A negative start makes the first skip reach back before the span. With lead 3, drawings at 2
    // and 5 and 8 draws, the skips are 5, 2 and a running 2, and the sum is 25 + 4 + 4 = 33. The
    // drawings must be in increasing order.
    int next = -lead;
    for (int i : drawings) {
        const long long skip = i - next;
        sum += skip * skip;
        next = i + 1;
    }
    // A drawing on the newest draw leaves next equal to spanDraws, so there is no running skip to
    // add.
    if (next < spanDraws) sum += static_cast<long long>(spanDraws - next) * (spanDraws - next);
    return sum;
}

}  // namespace

double fairSkipShare(int cell) { return fairSkips(1, cell); }

bool tooFewPlacements(int draws, int count) {
    if (count <= 0 || count >= draws) return true;
    // C(draws, count), stopped as soon as it passes the bound.
    const int k = std::min(count, draws - count);
    double ways = 1;
    for (int i = 1; i <= k; ++i) {
        // Each step is itself a binomial coefficient and they only grow, so stopping early is
        // sound. Two drawings in 10 draws give 9, then 45, which is enough; in 9 draws they give
        // 8, then 36, which is too few.
        ways = ways * (draws - k + i) / i;
        if (ways > FewestPlacements) return false;
    }
    return ways <= FewestPlacements;
}

std::vector<int> skipsOf(const SkipHistory& h) {
    std::vector<int> skips;
    // The same walk as in squaredSkips; the two must change together, or the skips shown would no
    // longer be those tested.
    int next = -h.lead;
    for (int i : h.drawings) {
        skips.push_back(i - next);
        next = i + 1;
    }
    if (next < h.spanDraws) skips.push_back(h.spanDraws - next);
    return skips;
}

SkipStats skipStats(const SkipHistory& h, const SimulationPlan& plan) {
    SkipStats s;
    s.spanDraws = h.spanDraws;
    s.drawings = static_cast<int>(h.drawings.size());
    s.wholeGaps = s.drawings;
    const std::vector<int> skips = skipsOf(h);
    // Each drawing ends one skip, so an extra entry at the end can only be the running one.
    if (static_cast<int>(skips.size()) > s.wholeGaps) s.runningSkip = skips.back();
    for (int g = 0; g < SkipCells; ++g) s.expected[static_cast<std::size_t>(g)] = fairSkips(s.wholeGaps, g);

    ChiSquareTest& t = s.test;
    const long long observed = squaredSkips(h.drawings, h.spanDraws, h.lead);
    // Set ahead of the exits below, so the statistic is there even when no test is made.
    t.plainStatistic = static_cast<double>(observed);
    t.statistic = t.plainStatistic;
    if (h.spanDraws <= 0) {
        t.notes.push_back("no test: the span holds no draws");
        return s;
    }
    if (s.drawings == 0) {
        t.notes.push_back("no test: the number was not drawn in the span, so there is nothing to place");
        return s;
    }
    if (s.drawings == h.spanDraws) {
        t.notes.push_back("no test: the number was drawn in every draw of the span");
        return s;
    }
    if (tooFewPlacements(h.spanDraws, s.drawings)) {
        t.notes.push_back("no test: " + std::to_string(s.drawings) + (s.drawings == 1 ? " drawing" : " drawings") +
                          " in " + std::to_string(h.spanDraws) +
                          " draws can fall in so few ways that not even the most unusual could reach p < 0.05");
        return s;
    }
    // The spread of the statistic under fair draws depends on the span, the number of drawings and
    // the lead, so these three make up the seed.
    const std::uint64_t seed = mixSeed(mixSeed(mixSeed(SkipSeed, static_cast<std::uint64_t>(h.spanDraws)),
                                               static_cast<std::uint64_t>(s.drawings)),
                                       static_cast<std::uint64_t>(h.lead));
    const int draws = h.spanDraws;
    const int count = s.drawings;
    const int lead = h.lead;
    // The steps estimate marking with its repeated tries, one pass over the positions, and the
    // words of the bit set. For 735 drawings in 5000 draws that is 1470 + 735 + 78 = 2283 steps,
    // which allows 6570 simulations.
    const SimulationPlan budget = withinBudget(plan, 2LL * std::min(count, draws - count) + count + draws / 64);
    const SimulationCounts c = simulate(observed, seed, budget, [draws, count, lead](RandomStream& random) {
        // Each thread keeps its own buffers from one simulation to the next, which spares
        // allocations without sharing them between threads. randomSubset resets both when it
        // starts.
        thread_local std::vector<std::uint64_t> marks;
        thread_local std::vector<int> positions;
        randomSubset(random, draws, count, marks, positions);
        return squaredSkips(positions, draws, lead);
    });
    t.tested = true;
    t.method = PMethod::Simulated;
    t.simulations = c.simulations;
    t.pValue = simulatedShare(c.atLeast, c.simulations);
    t.evenPValue = simulatedShare(c.atMost, c.simulations);
    t.standardError = simulatedError(t.pValue, c.simulations);
    if (s.runningSkip) {
        t.notes.push_back("the running skip of " + std::to_string(*s.runningSkip) +
                          (*s.runningSkip == 1 ? " draw" : " draws") + " is one of the skips tested");
    }
    return s;
}

}  // namespace quorvane
